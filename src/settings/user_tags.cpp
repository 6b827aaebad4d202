/*
 * Keeps the eight user-defined tags between runs. loadIniData reads the Tags keys into Snippets
 * and remembers what the file held. saveIniData writes the current snippets back through that same
 * file object in one save. When the file was unreadable or the save fails and the texts changed,
 * they go to a new file and one warning tells the user where. installSettings makes a UserTags
 * owned by the command registry and binds T1 to T8 and the registration command to it.
 */
#include "settings/user_tags.h"

#include "storage/ini.h"
#include "settings/tag_rescue.h"
#include "workspace/command_registry.h"
#include "workspace/system_dialogs.h"
#include "workspace/fixed_dialog.h"
#include "workspace/window_placement.h"
#include "workspace/insertion.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace surimaru {

namespace {

const QString kSection = QStringLiteral("Tags");

QString keyName(int number)
{
    return QString::number(number);
}

// "１：" to "８：", full-width as the labels have always been.
QString fieldLabel(int number)
{
    // Adding number to the full-width zero gives a full-width digit: number 3 yields "３：".
    return QString(QChar(u'０' + number)) + u'：';
}

} // namespace

QString defaultSettingsFile()
{
    const QString programFolder = getAppDir();
    // A program in a folder of its own that the user may write to is a
    // portable install; the system's program folders never are, even for root.
    const bool systemFolder = programFolder.startsWith(QLatin1String("/usr/"))
        || programFolder.startsWith(QLatin1String("/bin/")) || programFolder.startsWith(QLatin1String("/sbin/"));
    // The path is joined with no slash, and the prefix checks need one too, so the code relies on
    // getAppDir ending in a separator.
    if (!systemFolder && QFileInfo(programFolder).isWritable())
        return programFolder + QStringLiteral("Data.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/surimaru/Data.ini");
}

UserTags::UserTags(Workspace &workspace, Snippets &snippets, const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_snippets(snippets)
    , m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("UserTags"));
}

UserTags::~UserTags() = default;

void UserTags::readSettingsFile()
{
    // Replaces any earlier file object; m_textsOnDisk is rebuilt with one entry for each of the
    // eight keys.
    m_file = std::make_unique<ProfileFile>(m_settingsFile);
    m_textsOnDisk.clear();
    for (int number = 1; number <= kUserTagCount; ++number)
        m_textsOnDisk << m_file->value(kSection, keyName(number));
}

void UserTags::loadIniData()
{
    readSettingsFile();
    m_snippets.setTexts(m_textsOnDisk);
}

void UserTags::saveIniData()
{
    // saveIniData may run before loadIniData; the file is then read here, so an unreadable file is
    // still caught before any write.
    if (!m_file)
        readSettingsFile();
    const QStringList current = m_snippets.texts();
    // A file that could not be read may still hold the user's tags: it is
    // left as it is.
    if (!m_file->readFailure().isEmpty()) {
        // Only texts that differ from what the file held are rescued; unchanged texts need neither
        // a new file nor a message.
        if (current != m_textsOnDisk)
            keepTextsElsewhere(current, m_file->readFailure(), true);
        return;
    }
    // Values set through setStoredValue go out in this same save.
    setTagValues(*m_file, current);
    const QString failure = m_file->save();
    // After a failed save m_textsOnDisk keeps its old value, so a later save with the same texts
    // tries the rescue again.
    if (failure.isEmpty())
        m_textsOnDisk = current;
    else if (current != m_textsOnDisk)
        keepTextsElsewhere(current, failure, false);
}

QString UserTags::storedValue(const QString &section, const QString &key)
{
    // Lazily read, as in saveIniData.
    if (!m_file)
        readSettingsFile();
    return m_file->value(section, key);
}

void UserTags::setStoredValue(const QString &section, const QString &key, const QString &value)
{
    if (!m_file)
        readSettingsFile();
    // Held in memory only until the next saveIniData writes the whole file.
    m_file->setValue(section, key, value);
}

void UserTags::keepTextsElsewhere(const QStringList &texts, const QString &reason, bool fileWasUnreadable)
{
    const QString settingsFile = QDir::toNativeSeparators(m_settingsFile);
    const QString why = fileWasUnreadable
        ? QStringLiteral("設定ファイル「%1」を正しく読み込めないため、ユーザー定義タグをそこには保存しませんでした。")
        : QStringLiteral("ユーザー定義タグを設定ファイル「%1」に保存できませんでした。");
    QString text = why.arg(settingsFile) + QStringLiteral("\n理由: ") + reason + QStringLiteral("\n\n");
    const RescuedTags rescued = keepTagsInNewFile(m_settingsFile, texts);
    if (!rescued.path.isEmpty()) {
        // The rescued texts now count as held on disk, so the next save with unchanged texts
        // neither writes a rescue file nor warns again.
        m_textsOnDisk = texts;
        text += QStringLiteral("登録した内容は、新しいファイル「%1」に保存しました。"
                               "元の設定ファイルの代わりにこのファイルを「%2」として置くと、次の起動から使われます。")
                    .arg(QDir::toNativeSeparators(rescued.path), settingsFile);
    } else {
        text += QStringLiteral("新しいファイルにも保存できませんでした。\n%1\n\n登録した内容は次のとおりです。\n")
                    .arg(rescued.failure);
        // With no file written, the texts are listed as number=text lines in the message so the
        // user can still copy them.
        for (int number = 1; number <= texts.size(); ++number)
            text += QStringLiteral("%1=%2\n").arg(number).arg(texts[number - 1]);
    }
    m_workspace.dialogs().message(m_workspace.dialogOwner(), QMessageBox::Warning, QStringLiteral("Surihon"), text, QMessageBox::Ok);
}

void UserTags::insertTag(int number)
{
    // An out-of-range number gives an empty text through QStringList::value.
    insertAtCaret(m_workspace, m_snippets.text(number));
}

void UserTags::showRegistration()
{
    UserTagsDialog dialog(m_snippets.texts(), m_workspace.dialogOwner());
    // Closing or rejecting changes nothing. Accepting calls setTexts, which emits changed even
    // when no text was edited.
    if (dialog.exec() == QDialog::Accepted)
        m_snippets.setTexts(dialog.texts());
}

UserTagsDialog::UserTagsDialog(const QStringList &texts, QWidget *owner)
    : QDialog(owner, fixedDialogFlags(FixedDialog::TitleBar::WithCloseBox))
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("ユーザー定義タグ登録"));

    auto *grid = new QGridLayout(this);
    for (int number = 1; number <= kUserTagCount; ++number) {
        auto *field = new QLineEdit(texts.value(number - 1), this);
        field->setObjectName(QStringLiteral("Text%1").arg(number));
        field->setToolTip(QStringLiteral("ここに登録する文を書き込んでください。"));
        field->setMinimumWidth(320);
        // A pasted line break or U+0000 would not survive the settings
        // file: the field shows at once what will be kept.
        connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
            // setText raises textChanged again; the loop stops once storableValue gives back its
            // input unchanged. The cursor is restored because setText moves it to the end.
            const QString singleLine = storableValue(text);
            if (singleLine != text) {
                const int cursor = field->cursorPosition();
                field->setText(singleLine);
                field->setCursorPosition(cursor);
            }
        });
        auto *label = new QLabel(fieldLabel(number), this);
        label->setObjectName(QStringLiteral("Label%1").arg(number));
        label->setBuddy(field);
        grid->addWidget(label, number - 1, 0);
        grid->addWidget(field, number - 1, 1);
        m_fields << field;
    }

    auto *registerButton = new QPushButton(QStringLiteral("登録"), this);
    registerButton->setObjectName(QStringLiteral("Command1"));
    registerButton->setToolTip(QStringLiteral("定義タグを登録します。"));
    auto *closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("Command2"));
    closeButton->setToolTip(QStringLiteral("登録を更新しないでダイアログを閉じます。"));
    connect(registerButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    grid->addLayout(okCancelRow(registerButton, closeButton), kUserTagCount, 0, 1, 2);

    // The size is fixed from the finished layout before the dialog is placed.
    setFixedSize(sizeHint());
    placeFixed(this);
}

QStringList UserTagsDialog::texts() const
{
    QStringList texts;
    for (const QLineEdit *field : m_fields)
        texts << field->text();
    return texts;
}

UserTags *installSettings(Workspace &workspace, CommandRegistry &commands, Snippets &snippets,
                          const QString &settingsFile)
{
    // The registry is the QObject parent and so owns tags; the returned pointer and the captured
    // ones stay valid as long as the registry.
    auto *tags = new UserTags(workspace, snippets, settingsFile, &commands);
    tags->loadIniData();
    for (int number = 1; number <= kUserTagCount; ++number)
        commands.add(snippetCommand(number), [tags, number] { tags->insertTag(number); });
    commands.add(ids::TanbunTouroku, [tags] { tags->showRegistration(); });
    return tags;
}

} // namespace surimaru
