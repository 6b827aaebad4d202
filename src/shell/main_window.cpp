/*
 * Builds the main document window: the menus from the menu table, the command registry and file
 * commands, the recovery journal, recent files and the status panels. It keeps the status bar and
 * menu states in step with the active document. Documents are made only through createDocument,
 * which wires each one's close guard, journal, status updates and file drops, and records it in
 * m_documents. A window leaves that list when it reports closed, and documents() skips entries
 * that are already null. The constructor's order matters: the registry exists before buildMenus
 * connects actions to it, and the journal exists before the file commands are wired to it.
 */
#include "shell/main_window.h"

#include "files/file_commands.h"
#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "settings/snippets.h"
#include "shell/command_state.h"
#include "shell/command_wiring.h"
#include "shell/disk_watch.h"
#include "shell/document_journal.h"
#include "workspace/command_registry.h"
#include "workspace/document_window.h"
#include "shell/menu_access_keys.h"
#include "shell/menu_table.h"
#include "shell/recent_files.h"
#include "shell/recovery_offer.h"
#include "shell/status_panels.h"
#include "workspace/system_dialogs.h"
#include "workspace/twips.h"
#include "workspace/window_placement.h"
#include "shell/window_arrangement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <utility>

namespace surimaru {

namespace {
// The main window's design size in twips, turned into pixels by twipsToPixels for the first
// placement.
constexpr int kMainWidthTwips = 10125;
constexpr int kMainHeightTwips = 6225;
}

MainWindow::MainWindow(SystemDialogs &dialogs, const MainWindowOptions &options, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_options(options)
    , m_mdiArea(new QMdiArea(this))
    , m_status(new StatusPanels(this))
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(mainWindowCaption());
    setWindowIcon(QIcon(QStringLiteral(":/icons/surimaru.svg")));
    placeResizable(this, QSize(twipsToPixels(kMainWidthTwips), twipsToPixels(kMainHeightTwips)));

    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    setStatusBar(m_status);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    // Must come before the file commands: it fills in a default recovery folder that FileCommands
    // receives, and it creates the document journal that the documentSaved connection needs.
    setUpRecoveryJournal();

    // Made after the document area, so that they go after the documents.
    m_commandRegistry = new CommandRegistry(*this, this);
    m_snippets = new Snippets(this);
    buildMenus();
    connect(m_snippets, &Snippets::changed, this, &MainWindow::showSnippetCaptions);
    m_fileCommands = new FileCommands(*this, m_fileDialogs, m_options.recoveryFolder, this);
    m_fileCommands->registerCommands(*m_commandRegistry);
    // A successful save removes that document's recovery file through the document journal.
    connect(m_fileCommands, &FileCommands::documentSaved, m_documentJournal, &DocumentJournal::documentSaved);
    new DiskWatch(*this, *m_fileCommands->diskChanges());
    m_fileCommands->setInterruptedSaveOffer([this](const QString &path) { return offerInterruptedSavesOf(*this, path); });
    registerShellCommands();
    installCommands(*this);
    // Comes after every registration (shell commands and installCommands); in debug builds it
    // stops the program when a table names a command that has no handler.
    checkCommandNames();

    // All bars are shown from the start.
    for (CommandId id : {ids::ViewStatusbar, ids::ViewTbrMain, ids::ViewTbrHTML})
        menuItem(id)->setChecked(true);

    setUpRecentFiles();
    setAcceptDrops(true);
    // The first untitled document is numbered 0; when none is made, the document commands start
    // disabled.
    if (m_options.startWithUntitled)
        createDocument(QStringLiteral("無題0"));
    else
        setDocumentCommands(false);
}

MainWindow::~MainWindow()
{
    // ~QWidget destroys the children after this destructor, when this object
    // is no longer a MainWindow; the document area still reports each
    // document's deactivation as it goes. Nothing a child sends then may
    // reach this object, nor reach the helpers that ask this object for its
    // documents (the live preview, the View commands).
    m_mdiArea->disconnect();
    // findChildren searches recursively, so actions inside menus and each document's children are
    // disconnected from this object as well.
    const QList<QObject *> descendants = findChildren<QObject *>();
    for (QObject *descendant : descendants)
        descendant->disconnect(this);
}

void MainWindow::setUpRecoveryJournal()
{
    // An empty folder in the options is replaced by the default, and the options keep that value
    // for later use.
    if (m_options.recoveryFolder.isEmpty())
        m_options.recoveryFolder = defaultRecoveryFolder();
    m_recoveryJournal = new RecoveryJournal(m_options.recoveryFolder, newRecoverySession(), this);
    m_documentJournal = new DocumentJournal(*m_recoveryJournal, this);
    connect(m_recoveryJournal, &RecoveryJournal::writeFailed, this,
            [this](const QString &, const QString &reason) { tellRecoveryUnavailable(reason); });
}

void MainWindow::tellRecoveryUnavailable(const QString &reason)
{
    // Said once: the user keeps typing, and every later try fails alike.
    if (std::exchange(m_recoveryFailureShown, true))
        return;
    m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("復元用ファイル"),
                      QStringLiteral("保存されていない変更を復元用フォルダー「%1」に書き込めません。"
                                     "異常終了したときには変更が失われます。\n%2")
                          .arg(m_options.recoveryFolder, reason),
                      QMessageBox::Ok);
}

void MainWindow::setUpRecentFiles()
{
    // With no list in the options, RecentFiles is built with its default constructor.
    m_recentFiles = m_options.recentFiles.isEmpty() ? std::make_unique<RecentFiles>()
                                                    : std::make_unique<RecentFiles>(m_options.recentFiles);
    // Both opening and saving a file move its path into the recent list.
    connect(m_fileCommands, &FileCommands::fileOpened, this, [this](const QString &path) { m_recentFiles->add(path); });
    connect(m_fileCommands, &FileCommands::fileSaved, this, [this](const QString &path) { m_recentFiles->add(path); });
    auto *recentMenu = new RecentFilesMenu(menu(QStringLiteral("FileRecent")), *m_recentFiles, m_dialogs, this);
    // A recent file is opened through openFiles, the same path that dropped files take.
    connect(recentMenu, &RecentFilesMenu::openRequested, this, [this](const QString &path) { openFiles({path}); });
}

void MainWindow::openFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        m_fileCommands->openPath(path);
}

void MainWindow::bringToFront()
{
    // The minimized flag is cleared and the active flag set, while a maximized state is kept.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // The drag is accepted only when droppedFiles finds at least one file, so other drags are not
    // offered a drop.
    if (!droppedFiles(event->mimeData()).isEmpty())
        acceptFileDrag(event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    acceptFileDrag(event);
    // Queued, so the files open after the drop event has returned to the dragging program.
    QMetaObject::invokeMethod(this, [this, files] { openFiles(files); }, Qt::QueuedConnection);
}

void MainWindow::buildMenus()
{
    // menus[d] is the menu that takes rows of depth d + 1.
    QList<QMenu *> menus;
    for (const MenuEntry &entry : menuTable()) {
        const QString name = QString::fromLatin1(entry.name);
        // menus works as a stack: resizing to the row's depth drops deeper submenus. For rows File
        // (0), Open (1), Recent submenu (1), an item (2), Exit (1), the stack at Exit shrinks to
        // [File], so Exit goes into File.
        menus.resize(entry.depth);
        QMenu *parentMenu = entry.depth > 0 ? menus.at(entry.depth - 1) : nullptr;
        switch (entry.kind) {
        case MenuEntry::Submenu: {
            QMenu *menu = parentMenu ? parentMenu->addMenu(QString::fromUtf8(entry.caption))
                                     : menuBar()->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(name);
            cycleSharedAccessKeys(menu);
            m_menus.insert(name, menu);
            menus.append(menu);
            break;
        }
        case MenuEntry::Separator:
            // Separator and command rows need a depth of at least 1, because a depth-0 row has no
            // parent menu.
            parentMenu->addSeparator()->setObjectName(name);
            break;
        case MenuEntry::Command: {
            auto *action = new QAction(QString::fromUtf8(entry.caption), parentMenu);
            action->setObjectName(name);
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            parentMenu->addAction(action);
            m_commands.insert(name, action);
            // The action triggers by command id through the registry, so a handler registered
            // after the menus are built is still reached.
            const CommandId id(entry.name);
            connect(action, &QAction::triggered, m_commandRegistry, [this, id] { m_commandRegistry->run(id); });
            break;
        }
        }
    }
    // The captions of the View items toggle their bars.
    for (CommandId id : {ids::ViewTbrMain, ids::ViewTbrHTML, ids::ViewStatusbar})
        menuItem(id)->setCheckable(true);
    cycleSharedMenuBarKeys(menuBar());
}

void MainWindow::registerShellCommands()
{
    CommandRegistry &commands = *m_commandRegistry;
    // Exit goes through close(), so closeEvent's save prompts apply to it as well.
    commands.add(ids::FileExit, [this] { close(); });
    commands.add(ids::ViewTbrMain, [this] { toggleBars(ids::ViewTbrMain, {QStringLiteral("Toolbar1")}); });
    commands.add(ids::ViewTbrHTML, [this] {
        // The HTML item shows or hides two toolbars together.
        toggleBars(ids::ViewTbrHTML, {QStringLiteral("Toolbar3"), QStringLiteral("Toolbar2")});
    });
    commands.add(ids::ViewStatusbar, [this] { toggleBars(ids::ViewStatusbar, {QStringLiteral("StatusBar1")}); });

    commands.add(ids::WindowCascade, [this] { m_mdiArea->cascadeSubWindows(); });
    commands.add(ids::WindowHorizontal, [this] { tileHorizontally(m_mdiArea); });
    commands.add(ids::WindowVertical, [this] { tileVertically(m_mdiArea); });
    commands.add(ids::WindowArrangeIcon, [this] { arrangeIcons(m_mdiArea); });

    // The Edit and Window menus are brought up to date each time they open, rather than on every
    // change.
    connect(menu(QStringLiteral("Edit")), &QMenu::aboutToShow, this, &MainWindow::onEditMenuShown);
    connect(menu(QStringLiteral("Window")), &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
}

void MainWindow::showSnippetCaptions()
{
    // Numbers run from 1 to kUserTagCount; each snippet command's caption becomes its snippet
    // text.
    for (int number = 1; number <= kUserTagCount; ++number)
        menuItem(snippetCommand(number))->setText(m_snippets->text(number));
}

void MainWindow::checkCommandNames() const
{
#ifndef QT_NO_DEBUG
    // A table row that names no command is a fault of the program itself.
    const QStringList unknown = unknownCommandNames(*this);
    if (!unknown.isEmpty())
        qFatal("Names in the command tables reach no registered command: %s", qPrintable(unknown.join(u", ")));
#endif
}

QAction *MainWindow::menuItem(CommandId id) const
{
    // An id with no action in the table gives a null pointer.
    return m_commands.value(id.toString());
}

QAction *MainWindow::command(const QString &name) const
{
    return m_commands.value(name);
}

QMenu *MainWindow::menu(const QString &name) const
{
    return m_menus.value(name);
}

QList<DocumentWindow *> MainWindow::documents() const
{
    QList<DocumentWindow *> open;
    // A document destroyed before its closed signal is handled leaves a null entry, which is
    // skipped here.
    for (const auto &document : m_documents)
        if (document)
            open << document.data();
    return open;
}

DocumentWindow *MainWindow::activeDocument() const
{
    // currentSubWindow(): the active document stays the active one while a
    // modeless dialog of the program has the focus.
    auto *document = qobject_cast<DocumentWindow *>(m_mdiArea->currentSubWindow());
    // A current subwindow that is not in the document list, such as one already closed, counts as
    // no active document.
    return documents().contains(document) ? document : nullptr;
}

int MainWindow::documentCount() const
{
    return int(documents().size());
}

DocumentWindow *MainWindow::createDocument(const QString &caption)
{
    auto *document = new DocumentWindow(caption);
    document->setWindowIcon(windowIcon());
    // Each close of a single document asks the file commands first, normally through the save
    // prompt.
    document->setCloseGuard([this](DocumentWindow *closing) { return m_fileCommands->queryClose(closing); });
    m_documents.append(document);
    m_documentJournal->watch(document);
    // Any edit shows the modified marker in panel 4.
    connect(document, &DocumentWindow::textEdited, this, [this] { setModifiedPanel(modifiedMarker()); });
    // A new name (Save As) shows in the status bar at once.
    connect(document, &QWidget::windowTitleChanged, this, [this, document] {
        // Only the active document's caption is shown in panel 1; a rename of another document
        // changes nothing there.
        if (document == activeDocument())
            m_status->setPanelText(1, document->caption());
    });
    connect(document, &DocumentWindow::popupRequested, this, &MainWindow::showTagPopup);
    connect(document, &DocumentWindow::fileFormatChanged, this, [this](DocumentWindow *changed) {
        if (changed == activeDocument())
            m_status->setPanelText(5, fileFormatLabel(changed->fileFormat()));
    });
    // Opened after the drop has ended: a message shown inside the drop
    // would hold the dragging program waiting.
    connect(document, &DocumentWindow::filesDropped, this, &MainWindow::openFiles, Qt::QueuedConnection);
    // Removing the closed window keeps documents() and activeDocument() from returning a document
    // that is going away.
    connect(document, &DocumentWindow::closed, this, [this](DocumentWindow *closed) {
        m_documents.removeAll(closed);
    });
    // The document commands are enabled before the window is added and activated.
    setDocumentCommands(true);
    m_mdiArea->addSubWindow(document);
    activateDocument(document);
    return document;
}

void MainWindow::activateDocument(DocumentWindow *document)
{
    // A minimized document is restored rather than only shown.
    if (document->isMinimized())
        document->showNormal();
    else
        document->show();
    m_mdiArea->setActiveSubWindow(document);
    // Focus goes to the text control, so typing lands in the document at once.
    document->textControl()->setFocus();
}

void MainWindow::setDocumentCommands(bool open)
{
    applyCommandState(*this, open);
    // Back in the document-open state (a cancelled close of the last
    // document), panel 5 shows the active document's format again.
    const DocumentWindow *document = open ? activeDocument() : nullptr;
    // With no document open, panel 5 is cleared.
    m_status->setPanelText(5, document ? fileFormatLabel(document->fileFormat()) : QString());
}

void MainWindow::setModifiedPanel(const QString &text)
{
    m_status->setPanelText(4, text);
}

void MainWindow::onSubWindowActivated(QMdiSubWindow *window)
{
    auto *document = qobject_cast<DocumentWindow *>(window);
    // Activations of windows outside the document list, and the null activation after the last one
    // goes, leave the panels as they are.
    if (!document || !documents().contains(document))
        return;
    m_status->setPanelText(1, document->caption());
    m_status->setPanelText(5, fileFormatLabel(document->fileFormat()));
    // Panel 4 mirrors the newly active document's changed flag.
    setModifiedPanel(document->isChanged() ? modifiedMarker() : QString());
}

void MainWindow::onEditMenuShown()
{
    const DocumentWindow *document = activeDocument();
    // Cut, Copy and Delete are enabled only while there is a non-empty selection; with no active
    // document they are disabled.
    const bool hasSelection = document && !document->selText().isEmpty();
    for (CommandId id : {ids::EditCut, ids::EditCopy, ids::EditDelete})
        menuItem(id)->setEnabled(hasSelection);
}

void MainWindow::fillWindowMenu()
{
    QMenu *windowMenu = menu(QStringLiteral("Window"));
    // The previous list items and their group are deleted first, so repeated openings never pile
    // up entries.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    delete m_windowListGroup;
    const QList<DocumentWindow *> open = documents();
    if (open.isEmpty())
        return;
    m_windowListActions << windowMenu->addSeparator();
    auto *group = new QActionGroup(windowMenu);
    // Qt draws the items of an exclusive group with a radio mark; the active
    // document gets a check mark, and each opening marks it anew.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_windowListGroup = group;
    const DocumentWindow *active = activeDocument();
    for (qsizetype i = 0; i < open.size(); ++i) {
        DocumentWindow *document = open[i];
        QString caption = document->caption();
        // Doubling '&' keeps a path such as "a&b.htm" from being read as an access key.
        caption.replace(u'&', QStringLiteral("&&"));
        // Only the first nine documents get the access keys &1 to &9; the third, for example,
        // reads "&3" followed by its caption.
        auto *item = windowMenu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : caption);
        item->setCheckable(true);
        item->setChecked(document == active);
        group->addAction(item);
        // The QPointer lets an item survive a document closed while the menu is still open:
        // choosing it then does nothing.
        connect(item, &QAction::triggered, this, [this, document = QPointer<DocumentWindow>(document)] {
            if (document)
                m_mdiArea->setActiveSubWindow(document);
        });
        m_windowListActions << item;
    }
}

void MainWindow::toggleBars(CommandId viewItem, const QStringList &barNames)
{
    // The check mark has already been inverted by the checkable item.
    const bool shown = menuItem(viewItem)->isChecked();
    // Bars are found by object name, and a name with no matching child is skipped.
    for (const QString &name : barNames)
        if (auto *bar = findChild<QWidget *>(name))
            bar->setVisible(shown);
}

void MainWindow::showTagPopup()
{
    // The popup opens at the mouse position, also when it was raised from the keyboard.
    menu(QStringLiteral("HTMLTag"))->popup(QCursor::pos());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // closeRequested is sent before any prompt, even when the close is cancelled afterwards.
    emit closeRequested();
    // Every document is asked before any of them closes.
    const QList<DocumentWindow *> open = documents();
    for (DocumentWindow *document : open) {
        // The first refusal cancels the whole close, leaving every document open, including those
        // that already agreed.
        if (!m_fileCommands->queryClose(document)) {
            event->ignore();
            return;
        }
    }
    for (DocumentWindow *document : open)
        document->closeWithoutAsking();
    event->accept();
}

} // namespace surimaru
