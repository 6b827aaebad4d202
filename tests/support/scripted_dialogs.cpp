/*
 * Answers the program's dialog calls from queues the test fills. Each method first records what it
 * was asked, then dequeues the next scripted answer, or falls back to a cancel-like default when
 * its queue is empty. saveFileNameAndFormat calls saveFileName, so every Save As also adds to
 * saveRequests and uses up a save answer before it uses a format answer.
 */
#include "scripted_dialogs.h"

namespace surimaru::testing {

QString ScriptedDialogs::openFileName(QWidget *, FileDialogState &state)
{
    openRequests << state;
    // The loop skips refused answers. For example, with folderMustExist set and a queue holding a
    // path that folderExists rejects followed by a valid one, the first is added to refusedPaths
    // and the second is returned.
    while (!openAnswers.isEmpty()) {
        const QString answer = openAnswers.dequeue();
        // An empty answer cancels at once and leaves any later answers in the queue.
        if (answer.isEmpty())
            return {};
        if (state.folderMustExist && !folderExists(answer)) {
            refusedPaths << answer;
            continue;
        }
        // Only an accepted answer updates lastFileName.
        state.lastFileName = answer;
        return answer;
    }
    return {};
}

// A save answer in a missing folder stands for a folder that went away after
// the dialog closed: the save itself must then fail.
QString ScriptedDialogs::saveFileName(QWidget *, FileDialogState &state)
{
    saveRequests << state;
    // Unlike open, there is no folder check here, so a path in a missing folder is returned as it
    // is.
    const QString answer = saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    if (!answer.isEmpty())
        state.lastFileName = answer;
    return answer;
}

QString ScriptedDialogs::saveFileNameAndFormat(QWidget *parent, FileDialogState &state, FileFormat &format)
{
    saveFormatRequests << format;
    const QString answer = saveFileName(parent, state);
    // A cancelled dialog uses up no format answer, and with no format scripted the format stays
    // unchanged.
    if (answer.isEmpty() || saveFormatAnswers.isEmpty())
        return answer;
    const FileFormat chosen = saveFormatAnswers.dequeue();
    const SaveFormatChoices offered = saveFormatChoices(format);
    // A choice the real dialog could not make would test nothing real.
    if (!offered.encodings.contains(std::pair{chosen.encoding, chosen.byteOrderMark})
        || !offered.lineEndings.contains(chosen.lineEnding))
        qFatal("Save As scripted with a format its dialog does not offer");
    // The dialog chooses these three; the rest of the format stays the document's.
    format.encoding = chosen.encoding;
    format.byteOrderMark = chosen.byteOrderMark;
    format.lineEnding = chosen.lineEnding;
    return answer;
}

std::optional<QColor> ScriptedDialogs::color(QWidget *, const QColor &initial)
{
    colorInitials << initial;
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
}

QMessageBox::StandardButton ScriptedDialogs::message(QWidget *, QMessageBox::Icon icon,
                                                     const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    messages << ShownMessage{icon, title, text, buttons};
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // OK is tried first, then Cancel, then No; a box offering none of these three gets NoButton.
    for (auto safe : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::No})
        if (buttons.testFlag(safe))
            return safe;
    return QMessageBox::NoButton;
}

bool ScriptedDialogs::pageSetup(QWidget *, QPrinter *)
{
    ++pageSetups;
    // An unscripted page setup or print dialog counts as cancelled.
    return pageSetupAnswers.isEmpty() ? false : pageSetupAnswers.dequeue();
}

bool ScriptedDialogs::print(QWidget *, QPrinter *)
{
    ++prints;
    return printAnswers.isEmpty() ? false : printAnswers.dequeue();
}

QList<RecoveryChoice> ScriptedDialogs::recoveryChoices(QWidget *, const QList<RecoveryListing> &listings)
{
    recoveryRequests << listings;
    if (!recoveryAnswers.isEmpty())
        return recoveryAnswers.dequeue();
    // Unscripted, the answer is one Keep for each listing, in the same order.
    return QList<RecoveryChoice>(listings.size(), RecoveryChoice::Keep);
}

} // namespace surimaru::testing
