#pragma once

#include "surimaru_version.h"
#include "workspace/command_id.h"
#include "workspace/pick_color.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QActionGroup;

namespace surimaru {

class CommandRegistry;
class DocumentJournal;
class FileCommands;
class RecentFiles;
class RecoveryJournal;
class Snippets;
class StatusPanels;
// Where the program keeps what it needs between runs; empty fields take the
// usual places.
struct MainWindowOptions {
    QString settingsFile;   // Data.ini
    QString recoveryFolder; // unsaved text and in-place save backups
    QString recentFiles;    // the 最近使ったファイル list
    // False when files given on the command line open instead of "無題0".
    bool startWithUntitled = true;
};

// frmMDI: the frame that holds the document windows, the menus, the toolbars
// and the status bar. It owns the command registry that its menu items,
// toolbar buttons and tag popup run, and the state that commands share.
class MainWindow : public QMainWindow, public Workspace {
    Q_OBJECT
public:
    explicit MainWindow(SystemDialogs &dialogs, const MainWindowOptions &options = {},
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // The menu item of a command, or nullptr.
    QAction *menuItem(CommandId id) const;
    // A menu item by its name ("FileSave", "TagBold", ...), or nullptr.
    QAction *command(const QString &name) const;
    // A submenu by its name ("Edit", "HTMLTag", ...), or nullptr.
    QMenu *menu(const QString &name) const;

    CommandRegistry &commands() const { return *m_commandRegistry; }
    // What the commands share: the color dialog (DLGColor) of the color
    // buttons, the open and save dialogs, the user-defined tags.
    ColorDialogState &colorDialog() { return m_colorDialog; }
    FileDialogStates &fileDialogs() { return m_fileDialogs; }
    Snippets &snippets() const { return *m_snippets; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    StatusPanels *statusPanels() const { return m_status; }
    FileCommands *fileCommands() const { return m_fileCommands; }
    DocumentJournal *documentJournal() const { return m_documentJournal; }
    const MainWindowOptions &options() const { return m_options; }
    RecentFiles &recentFiles() const { return *m_recentFiles; }

    // Opens each file as a document, as ファイル > 開く does.
    void openFiles(const QStringList &paths);
    // Shows the window in front of the others (for files handed over).
    void bringToFront();
    // Tells the user, once in a run, that unsaved changes cannot be kept in
    // the recovery folder, and why (in Japanese).
    void tellRecoveryUnavailable(const QString &reason);

    // Workspace
    DocumentWindow *activeDocument() const override;
    int documentCount() const override;
    QList<DocumentWindow *> documents() const override;
    DocumentWindow *createDocument(const QString &caption) override;
    void activateDocument(DocumentWindow *document) override;
    void setDocumentCommands(bool open) override;
    void setModifiedPanel(const QString &text) override;
    SystemDialogs &dialogs() const override { return m_dialogs; }
    QWidget *dialogOwner() const override { return const_cast<MainWindow *>(this); }

signals:
    // Emitted first when the main window is asked to close, before any save
    // prompt, whether or not the close goes ahead.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void setUpRecoveryJournal();
    void setUpRecentFiles();
    void registerShellCommands();
    void showSnippetCaptions();
    void checkCommandNames() const;
    void onSubWindowActivated(QMdiSubWindow *window);
    void onEditMenuShown();
    void fillWindowMenu();
    void toggleBars(CommandId viewItem, const QStringList &barNames);
    void showTagPopup();

    SystemDialogs &m_dialogs;
    MainWindowOptions m_options;
    CommandRegistry *m_commandRegistry = nullptr;
    ColorDialogState m_colorDialog;
    FileDialogStates m_fileDialogs;
    Snippets *m_snippets = nullptr;
    QMdiArea *m_mdiArea;
    StatusPanels *m_status;
    FileCommands *m_fileCommands;
    RecoveryJournal *m_recoveryJournal;
    DocumentJournal *m_documentJournal;
    std::unique_ptr<RecentFiles> m_recentFiles;
    bool m_recoveryFailureShown = false;
    QHash<QString, QAction *> m_commands;
    QHash<QString, QMenu *> m_menus;
    QList<QPointer<DocumentWindow>> m_documents;   // open ones, in creation order
    QList<QAction *> m_windowListActions;     // the document list under the Window items
    QPointer<QActionGroup> m_windowListGroup;
};

// The main window's caption.
inline QString mainWindowCaption()
{
    return QStringLiteral("Surimaru V" SURIMARU_VERSION);
}

} // namespace surimaru
