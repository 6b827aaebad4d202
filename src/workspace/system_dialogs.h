#pragma once

#include "storage/text_encoding.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace surimaru {

// A file dialog that lives as long as the main window and remembers the file
// name chosen last. The filter is kept in the "name|patterns|name|patterns|"
// form in which the commands store it.
struct FileDialogState {
    QString filter;
    QString defaultSuffix;      // added when the typed name has none
    QString lastFileName;
    bool folderMustExist = true;   // a path in a missing folder is refused, the dialog stays open
};

// The main window's two file dialogs, shared by the commands that use them:
// DLGOpen (ファイル > 開く, and the link to a file) and DLGFile (the save
// dialogs). Owned by the main window.
struct FileDialogStates {
    FileDialogState open;
    FileDialogState save;
};

// One document a program that ended without closing it left behind, as the
// start-up question lists it.
struct RecoveryListing {
    QString caption;
    QDateTime savedAt;
    QString note;               // what kind of thing it is, in Japanese
};

// What to do with one of them.
enum class RecoveryChoice { Restore, Keep, Discard };

// The one way the program reaches the system's standard dialogs and message
// boxes. The program uses QtSystemDialogs; tests substitute scripted answers.
class SystemDialogs {
public:
    virtual ~SystemDialogs() = default;

    // Each returns the chosen full path, or the empty text on cancel, and
    // stores the chosen name in state.lastFileName.
    virtual QString openFileName(QWidget *parent, FileDialogState &state) = 0;
    virtual QString saveFileName(QWidget *parent, FileDialogState &state) = 0;
    // Save As: the save dialog that also offers the encoding and the line
    // breaks of the file, starting from `format` and leaving the choice there
    // (saveFormatChoices lists what is offered).
    virtual QString saveFileNameAndFormat(QWidget *parent, FileDialogState &state, FileFormat &format) = 0;

    // The chosen color, or nothing on cancel.
    virtual std::optional<QColor> color(QWidget *parent, const QColor &initial) = 0;

    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons) = 0;

    // The start-up question about documents left behind: one choice per
    // listing, in the same order.
    virtual QList<RecoveryChoice> recoveryChoices(QWidget *parent, const QList<RecoveryListing> &listings) = 0;

    // Each returns false when the user cancelled.
    virtual bool pageSetup(QWidget *parent, QPrinter *printer) = 0;
    virtual bool print(QWidget *parent, QPrinter *printer) = 0;

    // The system beep.
    virtual void beep() = 0;
};

class QtSystemDialogs final : public SystemDialogs {
public:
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
    void beep() override;
};

// What Save As offers for a document written in `current`: the encodings
// (each with or without its byte order mark) and the line breaks. The
// document's own is always among them; CR alone only when it is its own.
struct SaveFormatChoices {
    QList<std::pair<Encoding, bool>> encodings;   // (encoding, byte order mark)
    QList<LineEnding> lineEndings;
};
SaveFormatChoices saveFormatChoices(const FileFormat &current);

// "HTMLファイル|*.htm;*.html|..." as the name filters of a QFileDialog.
QStringList nameFiltersFromPipeList(const QString &pipeList);

// Whether the folder of a chosen path exists (a relative path counts from
// the current folder).
bool folderExists(const QString &path);

// What the file dialogs say when they refuse a path in a missing folder.
QString missingFolderMessage(const QString &path);

} // namespace surimaru
