#pragma once

#include "storage/text_encoding.h"
#include "workspace/system_dialogs.h"

#include <QObject>
#include <functional>

namespace surimaru {

class DiskChangeCommands;
class DocumentWindow;
class CommandRegistry;
class Workspace;

// New, Open, Close, Save and Save As, with the save prompt that a closing
// document shows. The open and save dialogs are the main window's (shared
// with other commands); recoveryFolder keeps the backups of in-place saves.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(Workspace &workspace, FileDialogStates &fileDialogs, const QString &recoveryFolder,
                 QObject *parent);

    // Registers FileNew, FileOpen, FileClose, FileSave, FileSaveAs and the
    // EditReopen commands.
    void registerCommands(CommandRegistry &commands);

    void fileNew();
    void fileOpen();
    void fileClose(DocumentWindow &document);
    void fileSave(DocumentWindow &document);
    void fileSaveAs(DocumentWindow &document);
    // Reads the document's file again in the given encoding, for a file that
    // was detected wrongly. One Undo takes it back.
    void reopenInEncoding(DocumentWindow &document, Encoding encoding);

    // Opens the file at path in a new document window (no dialog). A file
    // that is open already (by any name for it) is brought to the front.
    DocumentWindow *openPath(const QString &path);

    // Asked first when a file is opened: offers what an interrupted save of
    // that file left and returns the document it opened instead, or nullptr
    // to open the file as it is on disk.
    using InterruptedSaveOffer = std::function<DocumentWindow *(const QString &path)>;
    void setInterruptedSaveOffer(InterruptedSaveOffer offer) { m_interruptedSaveOffer = std::move(offer); }

    // The caption of the next new document: "無題" and a number not used yet.
    QString nextUntitledCaption();

    // GetSaveFileName: the chosen full path, or the empty text on cancel.
    QString getSaveFileName();
    // SaveProc: writes the document to the file. On failure shows why and
    // leaves the file and the document as they were; returns false.
    bool saveProc(DocumentWindow *document, const QString &fileName);
    // The same in the given format. A page whose <meta> declares another
    // charset is changed to declare the one written, as one step of Undo,
    // once the file is written.
    bool saveProc(DocumentWindow *document, const QString &fileName, FileFormat format);

    // The close rule of a document window: true when it may close.
    bool queryClose(DocumentWindow *document);

    DiskChangeCommands *diskChanges() const { return m_diskChanges; }

signals:
    // A file was opened as a document, or a document was written to a file.
    void fileOpened(const QString &path);
    void fileSaved(const QString &path);
    // The document was written to its file and counts as unmodified now
    // (sent before fileSaved and before any notice about the save).
    void documentSaved(surimaru::DocumentWindow *document);

private:
    // The open document of that file, by any name for it, or nullptr.
    DocumentWindow *documentOfFile(const QString &path) const;
    void showError(const QString &text);
    // declaredCharset: the charset the page declares, which is set to UTF-8 too.
    bool confirmUtf8Instead(const QString &fileName, const QString &encoding,
                            const QString &characters, const QString &declaredCharset);
    // Tells at open which line break Save writes for a file that mixes them.
    void tellMixedLineEndings(const QString &fileName, LineEnding savedAs);
    // Tells at open which characters Save writes with another code than the
    // file holds them with (Shift_JIS characters with two codes, both used).
    void tellRecodedCharacters(const QString &fileName, const QList<RecodedCharacter> &characters);
    void tellDeclarationChanged(const QString &fileName, const QString &oldCharset, const QString &newCharset);
    bool confirmReopenDiscardingChanges(DocumentWindow *document, Encoding encoding);

    Workspace &m_workspace;
    FileDialogState &m_openDialog;   // DLGOpen
    FileDialogState &m_saveDialog;   // DLGFile
    QString m_recoveryFolder;
    DiskChangeCommands *m_diskChanges;
    // Counts New commands. Wide enough never to wrap round.
    qint64 m_untitledCount = 0;
    InterruptedSaveOffer m_interruptedSaveOffer;
};

} // namespace surimaru
