/*
 * Builds the three page dialogs and the command that inserts the beginner skeleton. BodyDialog and
 * PageSkeletonDialog each pair a PageColorSample with a PageColorRows, which is given the sample
 * and the shared color dialog state. On OK they read their fields, turn them into text through the
 * page_texts functions and insert it before accepting. MetaDialog reads a name from an editable
 * list and a content box. installPageDialogs registers each dialog command with a factory that
 * builds a fresh dialog when the dialog is shown.
 */
#include "dialogs/pages/page_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/dialog_command.h"
#include "workspace/editable_combo.h"
#include "workspace/insertion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// The values 1 to 7 as text, which are the choices for the base font size.
QStringList baseFontSizes()
{
    QStringList sizes;
    for (int size = 1; size <= 7; ++size)
        sizes << QString::number(size);
    return sizes;
}

// The usual meta names, in alphabetical order whatever their case.
QStringList metaNames()
{
    return {QStringLiteral("author"),    QStringLiteral("description"), QStringLiteral("editor"),
            QStringLiteral("GENERATOR"), QStringLiteral("keywords"),    QStringLiteral("wwwc")};
}

} // namespace

BodyDialog::BodyDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form9"), QStringLiteral("<BODY>タグ初期設定"))
{
    // The strip is a label; the text caption starts in the plain text color.
    auto *sample = new PageColorSample(
        QStringLiteral("Label6"),
        {QStringLiteral("Label7"), QStringLiteral("Label8"), QStringLiteral("Label9"), QStringLiteral("Label10")},
        palette().color(QPalette::WindowText), PageColorSample::Captions::Transparent, this);
    const PageColorRows::Captions captions{
        {QStringLiteral("背景："), QStringLiteral("テキスト："), QStringLiteral("リンク："),
         QStringLiteral("アクティブ："), QStringLiteral("一度見た：")},
        QStringLiteral("色の参照")};
    // The rows number their boxes from Text1, so Text1 to Text5 hold background through visited
    // link. The color buttons take Command1 to Command5, leaving Command6 and Command7 for the two
    // buttons below.
    m_colors = std::make_unique<PageColorRows>(this, captions, 1, sample, colorDialog);

    QPushButton *ok = makeButton(this, QStringLiteral("Command6"), QStringLiteral("作成"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command7"), QStringLiteral("キャンセル"));
    connect(ok, &QPushButton::clicked, this, &BodyDialog::insertBody);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // The grid built by the rows is handed to this layout, which takes it over.
    layout->addLayout(m_colors->layout());
    layout->addWidget(sample);
    layout->addLayout(okCancelRow(ok, cancel));
}

void BodyDialog::insertBody()
{
    // The dialog closes right after the insertion.
    insertText(bodyText(fields()));
    accept();
}

// Text1 is the title box, so the color rows start at Text2 and run to Text6, and the author box is
// Text7.
PageSkeletonDialog::PageSkeletonDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form16"), QStringLiteral("初期ページ設定(HTML)"))
    , m_title(makeTextBox(this, QStringLiteral("Text1"), QStringLiteral("無題標準ページ")))
    , m_baseFontSize(makeChoiceCombo(this, QStringLiteral("Combo1"), baseFontSizes()))
    , m_withAuthor(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("ページの作者名を指定：")))
    , m_author(makeTextBox(this, QStringLiteral("Text7")))
{
    auto *samples = new QGroupBox(QStringLiteral("色見本："), this);
    // An opaque sample whose text caption starts black, the same as the text row's swatch.
    auto *sample = new PageColorSample(
        QStringLiteral("Picture2"),
        {QStringLiteral("Label9"), QStringLiteral("Label10"), QStringLiteral("Label11"), QStringLiteral("Label12")},
        QColor(Qt::black), PageColorSample::Captions::Opaque, samples);
    (new QVBoxLayout(samples))->addWidget(sample);

    auto *colorGroup = new QGroupBox(QStringLiteral("ページ設定(&BODY)："), this);
    const PageColorRows::Captions captions{
        {QStringLiteral("背景色(&B)："), QStringLiteral("テキスト(&T)："), QStringLiteral("リンク(&L)："),
         QStringLiteral("アクティブ(&A)："), QStringLiteral("一度見た(&V)：")},
        QStringLiteral("色を参照")};
    m_colors = std::make_unique<PageColorRows>(this, captions, 2, sample, colorDialog);
    // setLayout gives the grid to the group box.
    colorGroup->setLayout(m_colors->layout());

    m_baseFontSize->setMinimumWidth(60);
    // The author line is switched on when the dialog opens.
    m_withAuthor->setChecked(true);
    enableWithCheckBox(m_withAuthor, {m_author});

    QPushButton *ok = makeButton(this, QStringLiteral("Command6"), QStringLiteral("タグの作成"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command7"), QStringLiteral("ｷｬﾝｾﾙ"));
    connect(ok, &QPushButton::clicked, this, &PageSkeletonDialog::insertSkeleton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(buddyLabel(this, QStringLiteral("ページタイトル(&T)："), m_title));
    titleRow->addWidget(m_title, 1);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(buddyLabel(this, QStringLiteral("ページの基本文字サイズ："), m_baseFontSize));
    sizeRow->addWidget(m_baseFontSize);
    sizeRow->addStretch();

    auto *authorRow = new QHBoxLayout;
    authorRow->addWidget(buddyLabel(this, QStringLiteral("作者(&A)："), m_author));
    authorRow->addWidget(m_author, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(colorGroup);
    layout->addLayout(sizeRow);
    layout->addWidget(samples);
    layout->addWidget(m_withAuthor);
    layout->addLayout(authorRow);
    layout->addLayout(okCancelRow(ok, cancel));
}

PageSkeletonFields PageSkeletonDialog::fields() const
{
    // The values follow the field order of PageSkeletonFields: title, colors, size, author switch,
    // author. The size is the chosen text, from 1 to 7.
    return {m_title->text(), m_colors->colors(), m_baseFontSize->currentText(), m_withAuthor->isChecked(),
            m_author->text()};
}

void PageSkeletonDialog::insertSkeleton()
{
    // Five pieces one after another at the caret, taken back by one Undo.
    insertPieces(workspace(), pageSkeletonPieces(fields()));
    accept();
}

MetaDialog::MetaDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form3"), QStringLiteral("ページ情報<META>タグ"),
                Lifetime::DestroyedOnClose, TitleBar::WithoutCloseBox)
    , m_name(new EditableCombo(this))
    , m_content(makeTextBox(this, QStringLiteral("Text2")))
{
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->addItems(metaNames());
    // With no item chosen and the edit text cleared, the name starts empty instead of on the first
    // name in the list.
    m_name->setCurrentIndex(-1);
    m_name->clearEditText();
    m_name->setToolTip(QStringLiteral("meta変数の名前を決めます。"));

    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル"));
    connect(ok, &QPushButton::clicked, this, &MetaDialog::insertMeta);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(this, QStringLiteral("名前(name)："), m_name), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(buddyLabel(this, QStringLiteral("値(content)"), m_content), 1, 0);
    grid->addWidget(m_content, 1, 1);
    grid->setColumnMinimumWidth(1, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(ok, cancel));
}

MetaFields MetaDialog::fields() const
{
    // currentText gives the name as it stands in the box, whether chosen or typed.
    return {m_name->currentText(), m_content->text()};
}

void MetaDialog::insertMeta()
{
    insertText(metaText(fields()));
    accept();
}

// Each factory keeps references to workspace and colorDialog, which must outlive the commands; all
// three dialogs are shown modal.
void installPageDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog)
{
    addDialogCommand(commands, ids::TagHTMLAlways, Showing::Modal,
                     [&workspace, &colorDialog] { return new PageSkeletonDialog(workspace, colorDialog); });
    addDialogCommand(commands, ids::TagBODY, Showing::Modal,
                     [&workspace, &colorDialog] { return new BodyDialog(workspace, colorDialog); });
    addDialogCommand(commands, ids::TagMetaName, Showing::Modal, [&workspace] { return new MetaDialog(workspace); });
    // This command has no dialog: it writes the fixed skeleton straight at the caret.
    commands.add(ids::TagBegginerHTML, [&workspace] { insertAtCaret(workspace, beginnerSkeletonText()); });
}

} // namespace surimaru
