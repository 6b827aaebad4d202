/*
 * Shows the findings of an HTML check in a window that does not block its owner. showResults fills
 * the summary label and the list, and each row keeps the text offset of its finding on its first
 * cell. Activating a row calls goToFinding, which brings the checked document forward and puts the
 * caret at that offset. showEvent places the window once, like a bottom panel of the owner.
 * resultsWindowOf finds an existing window again by the object name the constructor sets, so each
 * owner gets one window.
 */
#include "checking/check_results_window.h"

#include "workspace/document_window.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// These must stay in the order of the header labels set in the constructor and of the cell values
// built in rowOf.
enum Column { KindColumn, LineColumn, ColumnColumn, MessageColumn };
// Where in the text a row points (an int), kept on its first cell.
constexpr int kPositionRole = Qt::UserRole;

QString kindCaption(CheckMessage::Severity severity)
{
    switch (severity) {
    case CheckMessage::Severity::Error:
        return QStringLiteral("エラー");
    case CheckMessage::Severity::Warning:
        return QStringLiteral("警告");
    case CheckMessage::Severity::Info:
        break;
    }
    return QStringLiteral("情報");
}

QIcon kindIcon(const QStyle *style, CheckMessage::Severity severity)
{
    switch (severity) {
    case CheckMessage::Severity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case CheckMessage::Severity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case CheckMessage::Severity::Info:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

QTreeWidgetItem *rowOf(const QStyle *style, const CheckMessage &message)
{
    const bool placed = message.line > 0;
    auto *row = new QTreeWidgetItem({kindCaption(message.severity),
                                     placed ? QString::number(message.line) : QString(),
                                     placed ? QString::number(message.column) : QString(), message.text});
    row->setIcon(KindColumn, kindIcon(style, message.severity));
    row->setData(KindColumn, kPositionRole, message.position);
    row->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(ColumnColumn, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

// Where the window goes when first shown, as the bottom panel of other
// editors: right below the main window where the screen has room, otherwise
// over its lower part, so that the text above stays in sight.
QPoint panelPosition(const QRect &ownerFrame, const QSize &frameSize, const QRect &area)
{
    // Example: the owner's frame ends at y 799, the window's frame is 300 high and the area runs
    // from 0 to 1079. Then top is 800, and 800 + 300 > 1080, so top becomes max(0, 1080 - 300) =
    // 780, over the owner's lower part.
    int top = ownerFrame.bottom() + 1;
    if (top + frameSize.height() > area.bottom() + 1)
        top = std::max(area.top(), area.bottom() + 1 - frameSize.height());
    // The inner max keeps the clamp's range valid for a window wider than the area, which then
    // starts at area.left().
    const int left = std::clamp(ownerFrame.left(), area.left(),
                                std::max(area.left(), area.right() + 1 - frameSize.width()));
    return {left, top};
}

} // namespace

QString findingsSummary(const QList<CheckMessage> &messages)
{
    // An empty list gives this sentence, never an empty string.
    if (messages.isEmpty())
        return QStringLiteral("問題は見つかりませんでした。");
    QStringList counts;
    // The fixed order lists errors first, and a severity with no findings is left out.
    for (const auto severity : {CheckMessage::Severity::Error, CheckMessage::Severity::Warning,
                                CheckMessage::Severity::Info}) {
        const auto count = std::count_if(messages.begin(), messages.end(),
                                         [&](const CheckMessage &message) { return message.severity == severity; });
        if (count > 0)
            counts << QStringLiteral("%1 %2 件").arg(kindCaption(severity)).arg(count);
    }
    return counts.join(QStringLiteral("、"));
}

CheckResultsWindow::CheckResultsWindow(QWidget *owner)
    : QDialog(owner), m_summary(new QLabel(this)), m_list(new QTreeWidget(this))
{
    // resultsWindowOf looks the window up by this name, so it must not change.
    setObjectName(windowName());
    setWindowTitle(QStringLiteral("HTML チェック"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_list->setObjectName(QStringLiteral("Findings"));
    m_list->setHeaderLabels({QStringLiteral("種類"), QStringLiteral("行"), QStringLiteral("桁"),
                             QStringLiteral("内容")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);   // quick with thousands of rows
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemActivated, this, &CheckResultsWindow::goToFinding);

    auto *buttons = new QDialogButtonBox(this);
    m_close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAutoDefault(false);   // Enter activates a row, not the button
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(640, 240);
}

void CheckResultsWindow::showEvent(QShowEvent *event)
{
    // The window is placed only on its first show with an owner. After that, wherever the user
    // moved it is kept.
    if (!m_placed && parentWidget()) {
        m_placed = true;
        const QWidget *owner = parentWidget()->window();
        const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        resize(owner->width(), height());
        // panelPosition works with outer frames, so the frame's margins are added to the client
        // size.
        const QSize frameMargins = frameGeometry().size() - size();
        if (area.isValid())
            move(panelPosition(owner->frameGeometry(), size() + frameMargins, area));
    }
    QDialog::showEvent(event);
}

QString CheckResultsWindow::summary() const
{
    return m_summary->text();
}

void CheckResultsWindow::showResults(DocumentWindow *document, const QList<CheckMessage> &messages)
{
    m_document = document;
    setWindowTitle(QStringLiteral("HTML チェック - %1").arg(document->caption()));
    m_summary->setText(findingsSummary(messages));

    QList<QTreeWidgetItem *> rows;
    rows.reserve(messages.size());
    for (const CheckMessage &message : messages)
        rows << rowOf(style(), message);
    m_list->clear();
    m_list->addTopLevelItems(rows);
    // An empty list is disabled, and focus goes to the close button instead.
    m_list->setEnabled(!rows.isEmpty());
    for (const Column column : {KindColumn, LineColumn, ColumnColumn})
        m_list->resizeColumnToContents(column);
    if (rows.isEmpty()) {
        m_close->setFocus();
    } else {
        m_list->setCurrentItem(rows.first());
        m_list->setFocus();
    }
}

void CheckResultsWindow::goToFinding(QTreeWidgetItem *row)
{
    // m_document is a QPointer, so it is null once the checked document has been destroyed. The
    // summary line then says so.
    if (!m_document) {
        m_summary->setText(QStringLiteral("チェックした文書は閉じられています。"));
        return;
    }
    if (QMdiArea *area = m_document->mdiArea())
        area->setActiveSubWindow(m_document);
    m_document->window()->activateWindow();
    const int position = row->data(KindColumn, kPositionRole).toInt();
    // A negative position marks a finding without a place. The document is still brought forward
    // and focused.
    if (position >= 0) {
        m_document->setSelStart(position);
        m_document->textControl()->ensureCursorVisible();
    }
    m_document->textControl()->setFocus(Qt::OtherFocusReason);
}

CheckResultsWindow *resultsWindowOf(QWidget *owner)
{
    // Only direct children of the owner are searched.
    if (owner) {
        if (auto *window = owner->findChild<CheckResultsWindow *>(CheckResultsWindow::windowName(),
                                                                   Qt::FindDirectChildrenOnly))
            return window;
    }
    auto *window = new CheckResultsWindow(owner);
    // A window with no owner has no parent to delete it, so it deletes itself on close. Each call
    // without an owner makes a new one.
    if (!owner)
        window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace surimaru
