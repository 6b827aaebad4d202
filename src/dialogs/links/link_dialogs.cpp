/*
 * Implements the link and image dialogs and the file link command. LinkDialog shows the link kinds
 * as option buttons, and choosing one writes its prefix into the address box. ImageDialog
 * remembers the path last picked with its own file dialog state and redraws the file box from it
 * when the name-only box changes. On OK, each dialog inserts the text that linkText or imageText
 * builds from its fields. linkToFile instead uses the caller's shared open-dialog state and wraps
 * the selection in an anchor to the picked file.
 */
#include "dialogs/links/link_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include "workspace/insertion.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// One entry per link kind option: object name, shown caption, address prefix and tool tip, all as
// UTF-8 literals.
struct LinkKind {
    const char *option;
    const char *caption;
    const char *prefix;   // what choosing it puts into the address
    const char *toolTip;
};

// In display order: the first five on the first row, the rest on the second.
constexpr LinkKind kLinkKinds[] = {
    {"Option1", "http://", "http://",
     "一般のURL(http://www....)というように入力します。するとそのアドレスへとリンクします。"},
    {"Option6", "https://", "https://", "httpsのリンクです。"},
    {"Option2", "Mailto:", "mailto:", "メールアドレスへのリンクです。"},
    {"Option3", "file://", "file://", "ファイルのリンクです。"},
    {"Option7", "ftp://", "ftp://", "ftpサーバーへのリンクです。"},
    {"Option8", "news:", "news:", "newsサーバーへのリンクです。"},
    {"Option4", "その他", "", "その他のリンクです。"},
    {"Option5", "ユーザー定義", "", "ユーザー独自のリンクです。何でも可能。"},
};
// There are eight kinds at five per row, so index 6 lands at row 6/5 = 1, column 6%5 = 1.
constexpr int kLinkKindsOnFirstRow = 5;

QString utf8(const char *text)
{
    // The table's narrow literals hold Japanese text, so they are decoded as UTF-8.
    return QString::fromUtf8(text);
}

} // namespace

LinkDialog::LinkDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form5"), QStringLiteral("リンクの設定"))
    , m_address(makeTextBox(this, QStringLiteral("Text1")))
    , m_text(makeTextBox(this, QStringLiteral("Text2")))
    , m_lineBreakTag(makeCheckBox(this, QStringLiteral("Check2"), QStringLiteral("改行(&<br>)コード追加")))
    , m_newLine(makeCheckBox(this, QStringLiteral("Check3"), QStringLiteral("カーソルの自動改行")))
{
    auto *kinds = new QGroupBox(QStringLiteral("リンクの種類"), this);
    kinds->setObjectName(QStringLiteral("Frame1"));
    auto *kindGrid = new QGridLayout(kinds);
    QRadioButton *first = nullptr;
    int index = 0;
    for (const LinkKind &kind : kLinkKinds) {
        // All options share the group box as parent, so Qt's auto-exclusivity keeps only one of
        // them checked at a time.
        auto *option = new QRadioButton(utf8(kind.caption), kinds);
        option->setObjectName(utf8(kind.option));
        option->setToolTip(utf8(kind.toolTip));
        const QString prefix = utf8(kind.prefix);
        // The prefix is captured by value. Choosing a kind replaces the whole address, and the
        // last two kinds, whose prefixes are empty, clear it.
        connect(option, &QRadioButton::toggled, this, [this, prefix](bool chosen) {
            if (chosen)
                m_address->setText(prefix);
        });
        kindGrid->addWidget(option, index / kLinkKindsOnFirstRow, index % kLinkKindsOnFirstRow);
        // The first option is remembered so it can be checked once every option and its slot
        // exist.
        if (!first)
            first = option;
        ++index;
    }

    m_address->setToolTip(QStringLiteral("リンク先のアドレスを入力して下さい。"));
    m_text->setToolTip(QStringLiteral("リンクボタンの文字列を入力して下さい。"));
    setLiteralToolTip(m_lineBreakTag, QStringLiteral("<BR>タグを追加します。\u3000"));
    m_newLine->setToolTip(QStringLiteral("OKボタンを押した後にカーソルを次の行へと移動します。"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル"));
    cancel->setToolTip(QStringLiteral("何も挿入しない場合は押して下さい。"));

    // Choosing the first kind also fills in its prefix.
    first->setChecked(true);
    // The new line box starts checked, unlike the line break tag box.
    m_newLine->setChecked(true);
    connect(ok, &QPushButton::clicked, this, &LinkDialog::insertLink);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addWidget(makeLabel(this, QStringLiteral("Label1"), QStringLiteral("リンクのアドレス：")));
    layout->addWidget(m_address);
    layout->addWidget(makeLabel(this, QStringLiteral("Label2"), QStringLiteral("リンクする文字列：")));
    layout->addWidget(m_text);
    layout->addWidget(m_lineBreakTag);
    layout->addWidget(m_newLine);
    layout->addLayout(okCancelRow(ok, cancel));
}

LinkFields LinkDialog::fields() const
{
    // The brace order must follow the LinkFields members.
    return {m_address->text(), m_text->text(), m_lineBreakTag->isChecked(), m_newLine->isChecked()};
}

void LinkDialog::insertLink()
{
    insertText(linkText(fields()));
    accept();
}

ImageDialog::ImageDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form33"), QStringLiteral("画像の表示"))
    , m_file(makeTextBox(this, QStringLiteral("Text1")))
    , m_nameOnly(makeCheckBox(this, QStringLiteral("Check2"), QStringLiteral("ファイル名のみ取得")))
    , m_alt(makeTextBox(this, QStringLiteral("Text2")))
    , m_border(makeTextBox(this, QStringLiteral("Text3"), QStringLiteral("0")))
    , m_centered(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("画像を中央に表示")))
{
    m_fileDialog.filter = imageFileFilter();
    m_fileDialog.folderMustExist = false;   // only DLGOpen and DLGFile insist on it
    m_file->setMinimumWidth(300);
    m_border->setMaximumWidth(50);
    QPushButton *browseButton = makeButton(this, QStringLiteral("Command3"), QStringLiteral("参照"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));

    connect(browseButton, &QPushButton::clicked, this, &ImageDialog::browse);
    // Toggling name-only rewrites Text1 from the remembered path, not from the box's text. A typed
    // path is therefore replaced, and before any file is chosen the box is cleared.
    connect(m_nameOnly, &QCheckBox::toggled, this, &ImageDialog::showChosenFile);
    connect(ok, &QPushButton::clicked, this, &ImageDialog::insertImage);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fileFrame = new QGroupBox(QStringLiteral("画像ファイル"), this);
    fileFrame->setObjectName(QStringLiteral("Frame1"));
    auto *fileGrid = new QGridLayout(fileFrame);
    fileGrid->addWidget(m_file, 0, 0);
    fileGrid->addWidget(browseButton, 0, 1);
    fileGrid->addWidget(m_nameOnly, 1, 0, 1, 2);

    auto *otherFrame = new QGroupBox(QStringLiteral("その他設定"), this);
    otherFrame->setObjectName(QStringLiteral("Frame2"));
    auto *otherGrid = new QGridLayout(otherFrame);
    otherGrid->addWidget(makeLabel(otherFrame, QStringLiteral("Label1"),
                                   QStringLiteral("画像が表示されるまでの替わりの文字：")), 0, 0, 1, 2);
    otherGrid->addWidget(m_alt, 1, 0, 1, 2);
    otherGrid->addWidget(makeLabel(otherFrame, QStringLiteral("Label2"), QStringLiteral("画像の周りの線の幅")), 2, 0);
    otherGrid->addWidget(m_border, 2, 1, Qt::AlignLeft);
    otherGrid->addWidget(m_centered, 3, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileFrame);
    layout->addWidget(otherFrame);
    layout->addLayout(okCancelRow(ok, cancel));
}

ImageFields ImageDialog::fields() const
{
    return {m_file->text(), m_nameOnly->isChecked(), m_alt->text(), m_border->text(), m_centered->isChecked()};
}

void ImageDialog::browse()
{
    const QString chosen = workspace().dialogs().openFileName(this, m_fileDialog);
    // An empty result, as from cancelling, leaves both the remembered file and the box unchanged.
    if (chosen.isEmpty())
        return;
    // The full path is kept so that name-only can be switched back and forth without losing the
    // folder.
    m_chosenFile = chosen;
    showChosenFile();
}

void ImageDialog::showChosenFile()
{
    // With no file chosen yet the box is cleared. Otherwise name-only passes just the file name to
    // linkPathOfFile, for example a.gif from /pics/a.gif.
    if (m_chosenFile.isEmpty())
        m_file->clear();
    else if (m_nameOnly->isChecked())
        m_file->setText(linkPathOfFile(QFileInfo(m_chosenFile).fileName()));
    else
        m_file->setText(linkPathOfFile(m_chosenFile));
}

void ImageDialog::insertImage()
{
    insertText(imageText(fields()));
    accept();
}

QString imageFileFilter()
{
    // Descriptions and patterns alternate, separated by '|', and the list ends with a '|'.
    return QStringLiteral("GIF及びJPEGファイル(*.gif;*.jpg)|*.gif;*.jpg|"
                          "ビットマップファイル(*.bmp)|*.bmp|"
                          "PCXファイル(*.pcx)|*.pcx|"
                          "TIFF(*.tif)|*.tif|"
                          "メタファイル(*wmf)|*.wmf|"
                          "Targa(*.tga)|*.tga|"
                          "すべてのファイル(*.*)|*.*|");
}

QString fileLinkFilter()
{
    return QStringLiteral("HTMLファイル|*.htm;*.html|"
                          "アーカイブ|*.lzh;*.zip;*.cab;*.rar|"
                          "画像ファイル|*.gif;*.jpg;*.bmp;*.pcx|"
                          "すべてのファイル|*.*|");
}

void linkToFile(Workspace &workspace, FileDialogState &openDialog)
{
    // The filter is written into the shared open dialog state and stays there after this command.
    openDialog.filter = fileLinkFilter();
    const QString path = workspace.dialogs().openFileName(workspace.dialogOwner(), openDialog);
    // Cancelling the file dialog inserts nothing.
    if (path.isEmpty())
        return;
    const QString open = fileLinkOpening(linkPathOfFile(path));
    // The last argument, the opening and closing tags with nothing between them, is the text used
    // when nothing is selected.
    wrapSelection(workspace, open, fileLinkClosing(), open + fileLinkClosing());
}

void installLinkDialogs(Workspace &workspace, CommandRegistry &commands, FileDialogState &openDialog)
{
    // Each dialog command builds a fresh modal dialog per run.
    addDialogCommand(commands, ids::TagLinkForm5, Showing::Modal, [&workspace] { return new LinkDialog(workspace); });
    addDialogCommand(commands, ids::TagIMG, Showing::Modal, [&workspace] { return new ImageDialog(workspace); });
    // TagLinkFile runs directly, without a dialog of its own. openDialog is captured by reference,
    // so it must outlive the registered command.
    commands.add(ids::TagLinkFile, [&workspace, &openDialog] { linkToFile(workspace, openDialog); });
}

} // namespace surimaru
