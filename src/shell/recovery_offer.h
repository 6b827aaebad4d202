#pragma once

#include <QString>

namespace surimaru {

class DocumentWindow;
class MainWindow;

// At start: offers what runs that ended without closing their documents left
// in the recovery folder (unsaved documents and interrupted in-place saves),
// restores the chosen ones as modified documents, discards the ones the user
// discards and keeps the rest for the next start. Damaged recovery files are
// reported and set aside. Nothing is written over a file on disk.
// Call it while this run holds the single-instance lock: the lock is what
// makes the files of earlier runs this run's to take.
void offerLeftDocuments(MainWindow &window);

// When a file is opened: if a save of it was interrupted, offers to open the
// version being saved and the old one instead of the file on disk. Returns
// the document of the version being saved, or nullptr when the user would
// rather open the file as it is (what the save left stays for later).
DocumentWindow *offerInterruptedSavesOf(MainWindow &window, const QString &path);

} // namespace surimaru
