/*
 * Wires the View menu's highlighting, line-number and live-preview items, and keeps the Edit
 * menu's redo item in step with the active document. The constructor makes the three View items
 * checkable and registers a handler for each. It restores the two stored switches from the
 * settings and then follows each activation in the document area. A switch change is applied to
 * every open document and written back as "1" or "0". followActiveDocument keeps a single
 * connection from the active document's redo state to the redo item, and moves it whenever another
 * document becomes active.
 */
#include "shell/editor_view_commands.h"

#include "preview/live_preview.h"
#include "settings/user_tags.h"
#include "shell/main_window.h"
#include "workspace/command_registry.h"
#include "workspace/document_window.h"
#include "workspace/html_highlighting.h"

#include <QAction>
#include <QMdiArea>

namespace surimaru {

namespace {

const QString kSection = QStringLiteral("View");
const QString kHighlightingKey = QStringLiteral("Highlighting");
const QString kLineNumbersKey = QStringLiteral("LineNumbers");

// A switch of the settings file: on unless it says "0".
bool switchValue(UserTags &settings, const QString &key)
{
    // Only the exact text "0" turns a switch off; "1" or any other stored text reads as on.
    return settings.storedValue(kSection, key) != QLatin1String("0");
}

QString switchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

EditorViewCommands::EditorViewCommands(MainWindow &window, UserTags &settings)
    : QObject(&window)
    , m_window(window)
    , m_settings(settings)
    , m_livePreview(new LivePreview(window, &window, window.mdiArea()))
{
    CommandRegistry &commands = window.commands();
    for (CommandId id : {ids::ViewHighlighting, ids::ViewLineNumbers, ids::ViewLivePreview})
        window.menuItem(id)->setCheckable(true);
    // Redo gets two shortcuts, so either Ctrl+Y or Ctrl+Shift+Z triggers it.
    window.menuItem(ids::EditRedo)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")),
                                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});

    // The handler runs after the checkable item has already flipped its check mark, so isChecked()
    // is the new state.
    commands.add(ids::ViewHighlighting,
                 [this] { setHighlighting(m_window.menuItem(ids::ViewHighlighting)->isChecked()); });
    commands.add(ids::ViewLineNumbers,
                 [this] { setLineNumbers(m_window.menuItem(ids::ViewLineNumbers)->isChecked()); });
    commands.add(ids::ViewLivePreview, [this] { m_livePreview->toggle(); });
    // The preview's own shown state drives the check mark, so the item stays correct however the
    // preview is opened or closed.
    connect(m_livePreview, &LivePreview::shownChanged, window.menuItem(ids::ViewLivePreview), &QAction::setChecked);

    const bool highlighting = switchValue(settings, kHighlightingKey);
    window.menuItem(ids::ViewHighlighting)->setChecked(highlighting);
    // Highlighting is pushed into the open documents here. Line numbers only set the check mark,
    // because followActiveDocument applies that switch to each document as it becomes active.
    setHighlightingInAllDocuments(highlighting);
    window.menuItem(ids::ViewLineNumbers)->setChecked(switchValue(settings, kLineNumbersKey));

    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *active) { followActiveDocument(qobject_cast<DocumentWindow *>(active)); });
    followActiveDocument(window.activeDocument());
}

void EditorViewCommands::setHighlighting(bool on)
{
    setHighlightingInAllDocuments(on);
    m_settings.setStoredValue(kSection, kHighlightingKey, switchText(on));
}

void EditorViewCommands::setLineNumbers(bool on)
{
    for (DocumentWindow *document : m_window.documents())
        document->setLineNumbersShown(on);
    m_settings.setStoredValue(kSection, kLineNumbersKey, switchText(on));
}

void EditorViewCommands::followActiveDocument(DocumentWindow *document)
{
    QAction *redo = m_window.menuItem(ids::EditRedo);
    // The previous document's connection is dropped first, so an inactive document can no longer
    // enable or disable redo; on the first call the connection is empty and nothing is
    // disconnected.
    disconnect(m_redoWatch);
    // No active document, for instance after the last one closed: redo is disabled and no new
    // connection is made.
    if (!document) {
        redo->setEnabled(false);
        return;
    }
    // A document opened after the switch was turned off starts without numbers.
    document->setLineNumbersShown(m_window.menuItem(ids::ViewLineNumbers)->isChecked());
    redo->setEnabled(document->isRedoAvailable());
    m_redoWatch = connect(document, &DocumentWindow::redoAvailable, redo, &QAction::setEnabled);
}

} // namespace surimaru
