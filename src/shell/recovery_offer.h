#pragma once

namespace surimaru {

class MainWindow;

// At start: offers what runs that ended without closing their documents left
// in the recovery folder (unsaved documents and interrupted in-place saves),
// restores the chosen ones as modified documents, discards the ones the user
// discards and keeps the rest for the next start. Damaged recovery files are
// reported and set aside. Nothing is written over a file on disk.
// Call it while this run holds the single-instance lock: the lock is what
// makes the files of earlier runs this run's to take.
void offerLeftDocuments(MainWindow &window);

} // namespace surimaru
