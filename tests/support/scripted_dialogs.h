#pragma once

#include "workspace/system_dialogs.h"

#include <QList>
#include <QQueue>
#include <optional>

namespace surimaru::testing {

// A message box the program showed, as the tests see it.
struct ShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Stands in for the system dialogs: answers come from queues the test fills;
// what the program asked is recorded. An unscripted file or color dialog
// answers "cancel"; an unscripted message box answers with its first button
// of OK, Cancel, No (the safe choice). Like the real open dialog, it refuses
// an answer in a missing folder and stays open for the next answer.
class ScriptedDialogs : public SystemDialogs {
public:
    QQueue<QString> openAnswers;                  // "" = cancel
    QQueue<QString> saveAnswers;                  // "" = cancel
    // The format Save As chooses with each save answer; unscripted: the
    // document's own. It must be one saveFormatChoices offers.
    QQueue<FileFormat> saveFormatAnswers;
    QQueue<std::optional<QColor>> colorAnswers;   // nullopt = cancel
    QQueue<QMessageBox::StandardButton> messageAnswers;
    QQueue<QList<RecoveryChoice>> recoveryAnswers;  // unscripted: keep everything
    QQueue<bool> pageSetupAnswers;
    QQueue<bool> printAnswers;

    QList<ShownMessage> messages;
    QList<QColor> colorInitials;                  // initial color of each color dialog
    QList<FileDialogState> openRequests;          // state at each open dialog
    QList<FileDialogState> saveRequests;
    QList<FileFormat> saveFormatRequests;         // the format each Save As dialog started from
    QStringList refusedPaths;                     // open answers refused for a missing folder
    QList<QList<RecoveryListing>> recoveryRequests;
    int beeps = 0;
    int pageSetups = 0;
    int prints = 0;

    QString openFileName(QWidget *parent, FileDialogState &state) override;
    QString saveFileName(QWidget *parent, FileDialogState &state) override;
    QString saveFileNameAndFormat(QWidget *parent, FileDialogState &state, FileFormat &format) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QList<RecoveryChoice> recoveryChoices(QWidget *parent, const QList<RecoveryListing> &listings) override;
    bool pageSetup(QWidget *parent, QPrinter *printer) override;
    bool print(QWidget *parent, QPrinter *printer) override;
    void beep() override { ++beeps; }
};

} // namespace surimaru::testing
