#include "files/file_commands.h"

#include "workspace/document_edits.h"
#include "files/disk_change_commands.h"
#include "files/editable_read.h"
#include "files/large_files.h"
#include "storage/charset_declaration.h"
#include "storage/document_file.h"
#include "storage/file_identity.h"
#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/document_window.h"
#include "workspace/progress_indicator.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>

namespace surimaru {

namespace {

QString untitledCaption(qint64 number)
{
    return QStringLiteral("無題") + QString::number(number);
}

// One line for each of the first ten characters, and how many more there are.
template <typename Character, typename Describe>
QString describeFirstFew(const QList<Character> &characters, Describe describeOne)
{
    constexpr int kShown = 10;
    QStringList lines;
    for (qsizetype i = 0; i < characters.size() && i < kShown; ++i)
        lines << describeOne(characters[i]);
    if (characters.size() > kShown)
        lines << QStringLiteral("ほか %1 文字").arg(characters.size() - kShown);
    return lines.join(u'\n');
}

// "「〜」(U+301C) 3行目" for each character, at most a handful of them.
QString describeUnencodable(const QList<UnencodableCharacter> &characters)
{
    return describeFirstFew(characters, [](const UnencodableCharacter &c) {
        return QStringLiteral("「%1」(U+%2) %3行目")
            .arg(QString::fromUcs4(&c.codePoint, 1))
            .arg(QString::number(uint(c.codePoint), 16).toUpper().rightJustified(4, u'0'))
            .arg(c.line);
    });
}

// "ED 40", a code as the user looks it up in a code table.
QString hexCode(const QByteArray &code)
{
    return QString::fromLatin1(code.toHex(' ').toUpper());
}

// "「纊」 3行目: ED 40 → FA 5C" for each character, at most a handful of them.
QString describeRecoded(const QList<RecodedCharacter> &characters)
{
    return describeFirstFew(characters, [](const RecodedCharacter &c) {
        return QStringLiteral("「%1」 %2行目: %3 → %4")
            .arg(QString::fromUcs4(&c.codePoint, 1))
            .arg(c.line)
            .arg(hexCode(c.readCode), hexCode(c.savedCode));
    });
}

// Sets the charset names at the spans, as one step of Undo.
void setDeclaredCharsets(DocumentWindow *document, const QList<CharsetSpan> &spans, const QString &charset)
{
    if (spans.isEmpty())
        return;
    QTextCursor cursor(document->textControl()->document());
    cursor.beginEditBlock();
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        cursor.setPosition(int(span->position));
        cursor.setPosition(int(span->position + span->length), QTextCursor::KeepAnchor);
        cursor.insertText(charset);
    }
    cursor.endEditBlock();
}

// Takes the document's file format back and forth with Undo and Redo, so
// that the text and the encoding it was read in always go together.
class FormatUndoItem : public QAbstractUndoItem {
public:
    FormatUndoItem(DocumentWindow *document, const FileFormat &before, const FileFormat &after)
        : m_document(document), m_before(before), m_after(after)
    {
    }
    void undo() override
    {
        if (m_document)
            m_document->setFileFormat(m_before);
    }
    void redo() override
    {
        if (m_document)
            m_document->setFileFormat(m_after);
    }

private:
    QPointer<DocumentWindow> m_document;
    FileFormat m_before;
    FileFormat m_after;
};

// Sets the whole text and the format as one step of Undo (setPlainText would
// clear the undo history). Only the part that differs is replaced, which
// keeps the caret near where it was.
void replaceTextAndFormatUndoably(DocumentWindow *document, const QString &text, const FileFormat &format)
{
    QPlainTextEdit *editor = document->textControl();
    const int caret = editor->textCursor().position();
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    replaceDifferingPart(document, cursor, text);
    editor->document()->appendUndoItem(new FormatUndoItem(document, document->fileFormat(), format));
    cursor.endEditBlock();
    document->setFileFormat(format);
    cursor.setPosition(std::clamp(caret, 0, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
}

} // namespace

FileCommands::FileCommands(Workspace &workspace, FileDialogStates &fileDialogs, const QString &recoveryFolder,
                           QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_openDialog(fileDialogs.open)
    , m_saveDialog(fileDialogs.save)
    , m_recoveryFolder(recoveryFolder)
    , m_diskChanges(new DiskChangeCommands(workspace, this))
{
    setObjectName(QStringLiteral("FileCommands"));
    m_openDialog.filter = QStringLiteral("HTMLファイル|*.htm;*.html|テキスト文書|*.txt|すべてのファイル|*.*|");
    m_saveDialog.filter = QStringLiteral("HTML文書|*.htm*|テキスト文書|*.txt|すべてのファイル|*.*|");
    m_saveDialog.defaultSuffix = QStringLiteral("htm");
}

void FileCommands::registerCommands(CommandRegistry &commands)
{
    commands.add(ids::FileNew, [this] { fileNew(); });
    commands.add(ids::FileOpen, [this] { fileOpen(); });
    commands.addForDocument(ids::FileClose, [this](DocumentWindow &document) { fileClose(document); });
    commands.addForDocument(ids::FileSave, [this](DocumentWindow &document) { fileSave(document); });
    commands.addForDocument(ids::FileSaveAs, [this](DocumentWindow &document) { fileSaveAs(document); });
    const std::pair<CommandId, Encoding> reopenCommands[] = {
        {ids::EditReopenUtf8, Encoding::Utf8},       {ids::EditReopenShiftJis, Encoding::ShiftJis},
        {ids::EditReopenEucJp, Encoding::EucJp},     {ids::EditReopenIso2022Jp, Encoding::Iso2022Jp},
        {ids::EditReopenUtf16LE, Encoding::Utf16LE}, {ids::EditReopenUtf16BE, Encoding::Utf16BE},
    };
    for (const auto &[id, encoding] : reopenCommands)
        commands.addForDocument(id, [this, encoding = encoding](DocumentWindow &document) {
            reopenInEncoding(document, encoding);
        });
}

void FileCommands::fileNew()
{
    m_workspace.createDocument(nextUntitledCaption());
}

QString FileCommands::nextUntitledCaption()
{
    ++m_untitledCount;
    return untitledCaption(m_untitledCount);
}

void FileCommands::fileOpen()
{
    const QString path = m_workspace.dialogs().openFileName(m_workspace.dialogOwner(), m_openDialog);
    if (path.isEmpty())
        return;
    openPath(path);
}

DocumentWindow *FileCommands::openPath(const QString &path)
{
    // A second window on the same file would let one save overwrite the
    // other's edits.
    if (DocumentWindow *open = documentOfFile(path)) {
        m_workspace.activateDocument(open);
        return open;
    }
    if (m_interruptedSaveOffer)
        if (DocumentWindow *restored = m_interruptedSaveOffer(path))
            return restored;
    // Taken before the bytes are read: a change in between shows later.
    const DiskSnapshot onDisk = DiskSnapshot::ofFile(path);
    const auto progress = progressForOpening(m_workspace.dialogOwner(), path);
    std::optional<EditableRead> read = progress ? readShowingProgress(path, *progress) : readForEditing(path);
    if (!read)
        return nullptr;   // キャンセル
    ReadOutcome outcome = std::move(read->outcome);
    if (outcome.status == ReadOutcome::Failed || outcome.status == ReadOutcome::NotText) {
        showError(QStringLiteral("ファイル「%1」を開けませんでした。\n%2").arg(path, outcome.reason));
        return nullptr;
    }
    DocumentWindow *document = m_workspace.createDocument(path);
    // A name that does not exist yet opens an empty document; the file
    // appears at its first save.
    if (outcome.status == ReadOutcome::Read) {
        if (progress && !loadShowingProgress(document, outcome.document.text, *progress)) {
            // キャンセル: the half-loaded document goes without a question.
            document->setChanged(false);
            document->close();
            return nullptr;
        }
        if (!progress)
            document->loadText(outcome.document.text);
        document->setFileFormat(outcome.document.format);
    }
    document->setChanged(false);
    m_diskChanges->record(document, onDisk);
    document->fileOnDisk().longLinesBroken = read->longLines.brokenLines > 0;
    m_workspace.setModifiedPanel(QString());
    if (outcome.document.mixedLineEndings)
        tellMixedLineEndings(path, outcome.document.format.lineEnding);
    if (!outcome.document.recodedCharacters.isEmpty())
        tellRecodedCharacters(path, outcome.document.recodedCharacters);
    if (read->longLines.brokenLines > 0)
        tellLongLinesBroken(m_workspace, path, read->longLines);
    emit fileOpened(path);
    return document;
}

DocumentWindow *FileCommands::documentOfFile(const QString &path) const
{
    for (DocumentWindow *document : m_workspace.documents())
        if (!document->isUntitled() && isSameFile(document->caption(), path))
            return document;
    return nullptr;
}

void FileCommands::fileClose(DocumentWindow &document)
{
    document.close();
}

void FileCommands::fileSave(DocumentWindow &document)
{
    if (!document.isChanged())
        return;
    if (document.isUntitled()) {
        fileSaveAs(document);
        return;
    }
    if (saveProc(&document, document.caption()))
        m_workspace.setModifiedPanel(QString());
}

void FileCommands::fileSaveAs(DocumentWindow &document)
{
    FileFormat format = document.fileFormat();
    const QString name = m_workspace.dialogs().saveFileNameAndFormat(m_workspace.dialogOwner(), m_saveDialog, format);
    if (name.isEmpty())
        return;
    if (!saveProc(&document, name, format))
        return;
    // The status bar names the document by its new caption at once.
    document.setCaption(name);
    m_workspace.setModifiedPanel(QString());
}

QString FileCommands::getSaveFileName()
{
    return m_workspace.dialogs().saveFileName(m_workspace.dialogOwner(), m_saveDialog);
}

bool FileCommands::saveProc(DocumentWindow *document, const QString &fileName)
{
    return saveProc(document, fileName, document->fileFormat());
}

bool FileCommands::saveProc(DocumentWindow *document, const QString &fileName, FileFormat format)
{
    const auto progress = progressForSaving(m_workspace.dialogOwner(), fileName, document);
    const QString text = document->text();
    std::optional<EncodedDocument> firstEncoding = encodeForSaving(progress.get(), text, format);
    if (!firstEncoding)
        return false;   // キャンセル: the document stays modified
    EncodedDocument encoded = std::move(*firstEncoding);
    // The page must declare the charset it is written in: when UTF-8 stands
    // in for characters the chosen encoding cannot hold, or when it is saved
    // in another encoding than it was read in.
    QList<CharsetSpan> changedDeclarations;
    bool utf8Instead = false;
    if (!encoded.unencodable.isEmpty()) {
        changedDeclarations = otherDeclaredCharsets(text, encodingName(Encoding::Utf8));
        if (!confirmUtf8Instead(fileName, encodingName(format.encoding),
                                describeUnencodable(encoded.unencodable),
                                changedDeclarations.isEmpty() ? QString() : changedDeclarations[0].name))
            return false;
        utf8Instead = true;
        format.encoding = Encoding::Utf8;
        format.byteOrderMark = false;
        encoded = encodeDocument(text, format);
    } else if (format.encoding != document->fileFormat().encoding) {
        changedDeclarations = otherDeclaredCharsets(text, encodingName(format.encoding));
    }
    // The file gets the new declarations, the document only once the file is
    // written: a cancelled or failed save leaves the text as it was.
    if (!changedDeclarations.isEmpty())
        encoded = encodeDocument(withDeclaredCharset(text, encodingName(format.encoding)), format);
    // The file the long lines were broken from changes only when the user says so.
    if (document->fileOnDisk().longLinesBroken && !document->isUntitled()
        && isSameFile(fileName, document->caption())
        && !confirmSavingBrokenLongLines(m_workspace, fileName))
        return false;
    // Asked last, right before the write, so that the disk is compared as
    // late as it can be.
    if (!m_diskChanges->confirmSave(document, fileName))
        return false;
    const WriteResult written = writeForSaving(progress.get(), fileName, encoded.bytes,
                                               m_recoveryFolder);
    if (written.cancelled)
        return false;   // the old file is as it was; the document stays modified
    const QString &failure = written.failure;
    if (!failure.isEmpty()) {
        showError(QStringLiteral("ファイル「%1」を保存できませんでした。\n%2").arg(fileName, failure));
        return false;
    }
    setDeclaredCharsets(document, changedDeclarations, encodingName(format.encoding));
    m_diskChanges->record(document, DiskSnapshot::ofWrittenFile(fileName, encoded.bytes));
    document->setFileFormat(format);
    document->setChanged(false);
    emit documentSaved(document);
    // The question about UTF-8 has already said that the declaration changes.
    if (!changedDeclarations.isEmpty() && !utf8Instead)
        tellDeclarationChanged(fileName, changedDeclarations[0].name, encodingName(format.encoding));
    emit fileSaved(fileName);
    return true;
}

void FileCommands::reopenInEncoding(DocumentWindow &document, Encoding encoding)
{
    const QString path = document.caption();
    if (document.isUntitled()) {
        showError(QStringLiteral("%1 はまだ保存されていないため、開き直せません。").arg(path));
        return;
    }
    if (document.isChanged() && !confirmReopenDiscardingChanges(&document, encoding))
        return;
    // Taken before the bytes are read: a change in between shows later.
    const DiskSnapshot onDisk = DiskSnapshot::ofFile(path);
    const EditableRead read = readForEditing(path, encoding);
    const ReadOutcome &outcome = read.outcome;
    if (outcome.status == ReadOutcome::NotText) {
        showError(QStringLiteral("ファイル「%1」は %2 として正しく読めません。\n"
                                 "文書はそのままです。別の文字コードを選んでください。")
                      .arg(path, encodingName(encoding)));
        return;
    }
    if (outcome.status != ReadOutcome::Read) {
        showError(QStringLiteral("ファイル「%1」を開き直せませんでした。\n%2").arg(path, outcome.reason));
        return;
    }
    replaceTextAndFormatUndoably(&document, outcome.document.text, outcome.document.format);
    document.setChanged(false);
    m_workspace.setModifiedPanel(QString());
    m_diskChanges->record(&document, onDisk);
    document.fileOnDisk().longLinesBroken = read.longLines.brokenLines > 0;
    if (read.longLines.brokenLines > 0)
        tellLongLinesBroken(m_workspace, path, read.longLines);
}

bool FileCommands::queryClose(DocumentWindow *document)
{
    const bool last = m_workspace.documentCount() == 1;
    if (last)
        m_workspace.setDocumentCommands(false);
    if (!document->isChanged())
        return true;

    auto refuse = [this] {
        m_workspace.setDocumentCommands(true);
        m_workspace.setModifiedPanel(modifiedMarker());
        return false;
    };
    const auto answer = m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Question, QStringLiteral("保存の確認"),
        document->caption() + QStringLiteral("は保存されていません。保存しますか？"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return refuse();

    QString fileName = document->caption();
    if (document->isUntitled()) {
        fileName = getSaveFileName();
        // Cancelling the file dialog keeps the document, as Cancel at the prompt does.
        if (fileName.isEmpty())
            return refuse();
    }
    // A failed save has been reported; the document stays open with its text.
    if (!saveProc(document, fileName))
        return refuse();
    // The save showed the file's format again; the last document is going.
    if (last)
        m_workspace.setDocumentCommands(false);
    return true;
}

void FileCommands::showError(const QString &text)
{
    m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Critical, QStringLiteral("エラー"), text,
        QMessageBox::Ok);
}

bool FileCommands::confirmUtf8Instead(const QString &fileName, const QString &encoding,
                                      const QString &characters, const QString &declaredCharset)
{
    const QString declaration = declaredCharset.isEmpty()
        ? QString()
        : QStringLiteral("ページの文字コードの宣言 (charset=%1) も UTF-8 に書き換えます。\n").arg(declaredCharset);
    const QString text = QStringLiteral("%1 には %2 で表せない文字があります。\n\n%3\n\n"
                                        "UTF-8 で保存しますか？\n%4"
                                        "「いいえ」を選ぶとファイルは保存されません。")
                             .arg(fileName, encoding, characters, declaration);
    return m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Warning, QStringLiteral("保存の確認"),
        text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void FileCommands::tellDeclarationChanged(const QString &fileName, const QString &oldCharset,
                                          const QString &newCharset)
{
    m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Information, QStringLiteral("文字コードの宣言"),
        QStringLiteral("ファイル「%1」を %3 で保存したので、ページの文字コードの宣言 "
                       "(charset=%2) を %3 に書き換えました。\n"
                       "「元に戻す」で宣言を元に戻せます。")
            .arg(fileName, oldCharset, newCharset),
        QMessageBox::Ok);
}

bool FileCommands::confirmReopenDiscardingChanges(DocumentWindow *document, Encoding encoding)
{
    const QString text = QStringLiteral("%1 は変更されています。\n\n"
                                        "変更を捨てて、ファイルを %2 として開き直しますか？\n"
                                        "（「元に戻す」で今の内容に戻せます。）")
                             .arg(document->caption(), encodingName(encoding));
    return m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Question, QStringLiteral("開き直しの確認"),
        text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void FileCommands::tellMixedLineEndings(const QString &fileName, LineEnding savedAs)
{
    m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Information, QStringLiteral("改行コード"),
        QStringLiteral("ファイル「%1」には種類の違う改行コードが混在しています。\n"
                       "保存すると、すべての改行が %2 になります。")
            .arg(fileName, lineEndingName(savedAs)),
        QMessageBox::Ok);
}

void FileCommands::tellRecodedCharacters(const QString &fileName, const QList<RecodedCharacter> &characters)
{
    m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Information, QStringLiteral("文字のコード"),
        QStringLiteral("ファイル「%1」では、コードを二つ持つ文字が、両方のコードで書かれています。\n"
                       "保存すると、次の文字は右のコードで書かれます（文字そのものは変わりません）。\n\n%2")
            .arg(fileName, describeRecoded(characters)),
        QMessageBox::Ok);
}

} // namespace surimaru
