#pragma once

#include "storage/disk_snapshot.h"

#include <QObject>

namespace surimaru {

class DocumentWindow;
class Workspace;

// Keeps documents and their files apart from other programs' changes: the
// question before a save over a file that changed or vanished, the notice
// of such a change, and reloading a document from its file.
class DiskChangeCommands : public QObject {
    Q_OBJECT
public:
    explicit DiskChangeCommands(Workspace &workspace, QObject *parent = nullptr);

    // Remembers the file as the document now stands for it: snapshot taken
    // before the document's bytes were read (opening), or after they were
    // written (saving).
    void record(DocumentWindow *document, const DiskSnapshot &snapshot);

    // Before a save to fileName: true when it may go ahead. A save over the
    // document's own file that another program changed or deleted asks
    // first; the answer counts as telling the user of that change.
    bool confirmSave(DocumentWindow *document, const QString &fileName);

    // Tells the user, once for each change, that another program changed or
    // deleted the document's file, and offers to reload a changed one.
    void noticeChanges(DocumentWindow *document);

    // Replaces the document's text with its file's, as one undoable edit,
    // and takes the file's format. Returns false when the file could not be
    // read (the user has been told why).
    bool reload(DocumentWindow *document);

signals:
    // A document's file was recorded (opened, saved or reloaded).
    void fileRecorded(surimaru::DocumentWindow *document);

private:
    void markDeleted(DocumentWindow *document);

    Workspace &m_workspace;
    bool m_noticing = false;
};

} // namespace surimaru
