#include "files/file_commands.h"

#include "files/disk_change_commands.h"
#include "files/charset_declaration.h"
#include "files/document_file.h"
#include "shell/document_journal.h"
#include "shell/document_window.h"
#include "shell/main_window.h"
#include "shell/status_panels.h"

#include <QAction>
#include <QTextCursor>

namespace surimaru {

namespace {

QString untitledCaption(qint64 number)
{
    return QStringLiteral("無題") + QString::number(number);
}

// "U+301C 〜 (3行目)" for each character, at most a handful of them.
QString describeUnencodable(const QList<UnencodableCharacter> &characters)
{
    constexpr int kShown = 10;
    QStringList lines;
    for (qsizetype i = 0; i < characters.size() && i < kShown; ++i) {
        const auto &c = characters[i];
        lines << QStringLiteral("「%1」(U+%2) %3行目")
                     .arg(QString::fromUcs4(&c.codePoint, 1))
                     .arg(QString::number(uint(c.codePoint), 16).toUpper().rightJustified(4, u'0'))
                     .arg(c.line);
    }
    if (characters.size() > kShown)
        lines << QStringLiteral("ほか %1 文字").arg(characters.size() - kShown);
    return lines.join(u'\n');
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

} // namespace

FileCommands::FileCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_diskChanges(new DiskChangeCommands(window, this))
{
    m_openDialog.filter = QStringLiteral("HTMLファイル|*.htm;*.html|テキスト文書|*.txt|すべてのファイル|*.*|");
    m_saveDialog.filter = QStringLiteral("HTML文書|*.htm*|テキスト文書|*.txt|すべてのファイル|*.*|");
    m_saveDialog.defaultSuffix = QStringLiteral("htm");

    const std::pair<const char *, void (FileCommands::*)()> commands[] = {
        {"FileNew", &FileCommands::fileNew},       {"FileOpen", &FileCommands::fileOpen},
        {"FileClose", &FileCommands::fileClose},   {"FileSave", &FileCommands::fileSave},
        {"FileSaveAs", &FileCommands::fileSaveAs},
    };
    for (const auto &[name, slot] : commands)
        connect(window.command(QString::fromLatin1(name)), &QAction::triggered, this, slot);
}

void FileCommands::fileNew()
{
    m_window.createDocument(nextUntitledCaption());
}

QString FileCommands::nextUntitledCaption()
{
    ++m_untitledCount;
    return untitledCaption(m_untitledCount);
}

void FileCommands::fileOpen()
{
    const QString path = m_window.dialogs().openFileName(&m_window, m_openDialog);
    if (path.isEmpty())
        return;
    openPath(path);
}

DocumentWindow *FileCommands::openPath(const QString &path)
{
    if (m_interruptedSaveOffer)
        if (DocumentWindow *restored = m_interruptedSaveOffer(path))
            return restored;
    // Taken before the bytes are read: a change in between shows later.
    const DiskSnapshot onDisk = DiskSnapshot::ofFile(path);
    ReadOutcome outcome = readDocumentFile(path);
    if (outcome.status == ReadOutcome::Failed || outcome.status == ReadOutcome::NotText) {
        showError(QStringLiteral("ファイル「%1」を開けませんでした。\n%2").arg(path, outcome.reason));
        return nullptr;
    }
    DocumentWindow *document = m_window.createDocument(path);
    // A name that does not exist yet opens an empty document; the file
    // appears at its first save.
    if (outcome.status == ReadOutcome::Read) {
        document->loadText(outcome.document.text);
        document->setFileFormat(outcome.document.format);
    }
    document->setChanged(false);
    m_diskChanges->record(document, onDisk);
    m_window.setModifiedPanel(QString());
    if (outcome.document.mixedLineEndings)
        tellMixedLineEndings(path, outcome.document.format.lineEnding);
    emit fileOpened(path);
    return document;
}

void FileCommands::fileClose()
{
    if (DocumentWindow *document = m_window.activeDocument())
        document->close();
}

void FileCommands::fileSave()
{
    DocumentWindow *document = m_window.activeDocument();
    if (!document || !document->isChanged())
        return;
    if (document->isUntitled()) {
        fileSaveAs();
        return;
    }
    if (saveProc(document, document->caption()))
        m_window.setModifiedPanel(QString());
}

void FileCommands::fileSaveAs()
{
    DocumentWindow *document = m_window.activeDocument();
    if (!document)
        return;
    const QString name = getSaveFileName();
    if (name.isEmpty())
        return;
    if (!saveProc(document, name))
        return;
    document->setCaption(name);
    m_window.setModifiedPanel(QString());
    // The status bar names the document by its new name at once.
    if (m_window.activeDocument() == document)
        m_window.statusPanels()->setPanelText(1, name);
}

QString FileCommands::getSaveFileName()
{
    return m_window.dialogs().saveFileName(&m_window, m_saveDialog);
}

bool FileCommands::saveProc(DocumentWindow *document, const QString &fileName)
{
    FileFormat format = document->fileFormat();
    EncodedDocument encoded = encodeDocument(document->text(), format);
    if (!encoded.unencodable.isEmpty()) {
        const QString utf8 = QStringLiteral("UTF-8");
        const auto otherCharsets = otherDeclaredCharsets(document->text(), utf8);
        if (!confirmUtf8Instead(fileName, encodingName(format.encoding),
                                describeUnencodable(encoded.unencodable),
                                otherCharsets.isEmpty() ? QString() : otherCharsets[0].name))
            return false;
        // The page must not go on declaring the old charset.
        setDeclaredCharsets(document, otherCharsets, utf8);
        format.encoding = Encoding::Utf8;
        format.byteOrderMark = false;
        encoded = encodeDocument(document->text(), format);
    }
    // Asked last, right before the write, so that the disk is compared as
    // late as it can be.
    if (!m_diskChanges->confirmSave(document, fileName))
        return false;
    const QString failure = writeFileSafely(fileName, encoded.bytes, m_window.options().recoveryFolder);
    if (!failure.isEmpty()) {
        showError(QStringLiteral("ファイル「%1」を保存できませんでした。\n%2").arg(fileName, failure));
        return false;
    }
    m_diskChanges->record(document, DiskSnapshot::ofWrittenFile(fileName, encoded.bytes));
    document->setFileFormat(format);
    document->setChanged(false);
    m_window.documentJournal()->documentSaved(document);
    emit fileSaved(fileName);
    return true;
}

bool FileCommands::queryClose(DocumentWindow *document)
{
    if (m_window.documentCount() == 1)
        m_window.setDocumentCommands(false);
    if (!document->isChanged())
        return true;

    auto refuse = [this] {
        m_window.setDocumentCommands(true);
        m_window.setModifiedPanel(modifiedMarker());
        return false;
    };
    const auto answer = m_window.dialogs().message(
        &m_window, QMessageBox::Question, QStringLiteral("保存の確認"),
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
    return true;
}

void FileCommands::showError(const QString &text)
{
    m_window.dialogs().message(&m_window, QMessageBox::Critical, QStringLiteral("エラー"), text,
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
    return m_window.dialogs().message(&m_window, QMessageBox::Warning, QStringLiteral("保存の確認"),
                                      text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void FileCommands::tellMixedLineEndings(const QString &fileName, LineEnding savedAs)
{
    m_window.dialogs().message(&m_window, QMessageBox::Information, QStringLiteral("改行コード"),
                               QStringLiteral("ファイル「%1」には種類の違う改行コードが混在しています。\n"
                                              "保存すると、すべての改行が %2 になります。")
                                   .arg(fileName, lineEndingName(savedAs)),
                               QMessageBox::Ok);
}

} // namespace surimaru
