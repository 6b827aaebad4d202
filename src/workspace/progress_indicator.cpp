#include "workspace/progress_indicator.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

namespace surimaru {

ProgressIndicator::ProgressIndicator(QWidget *owner, const QString &title, const QString &label, Cancel cancel)
    : QObject(owner)
    , m_dialog(new QProgressDialog(label, QStringLiteral("キャンセル"), 0, 100, owner))
{
    setObjectName(QStringLiteral("ProgressIndicator"));
    m_dialog->setObjectName(QStringLiteral("ProgressDialog"));
    m_dialog->setWindowTitle(title);
    if (cancel == Cancel::NotOffered)
        m_dialog->setCancelButton(nullptr);
    // Keeps the other windows of the program (a modeless find dialog too)
    // out of reach while the work changes the document.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(kShowAfterMs);
    // Closed by this object when the work ends, not on reaching 100 %.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [stop = m_stop] { stop->store(true); });
    // Starts QProgressDialog's clock for "long enough".
    m_dialog->setValue(0);
}

ProgressIndicator::~ProgressIndicator()
{
    delete m_dialog;
}

bool ProgressIndicator::advance(int percent)
{
    show(percent);
    keepWindowAlive(false);
    return !isCancelled();
}

void ProgressIndicator::show(int percent)
{
    // After キャンセル the dialog has hidden itself; a later value would
    // bring it back.
    if (percent == m_shown || isCancelled())
        return;
    m_shown = percent;
    m_dialog->setValue(percent);
    emit progressed(percent);
}

void ProgressIndicator::keepWindowAlive(bool waitForEvents)
{
    // Before the dialog is there, nothing would stop a click or a key from
    // reaching the document the work is changing: they wait until it ends.
    QEventLoop::ProcessEventsFlags flags = m_dialog->isVisible() ? QEventLoop::AllEvents
                                                                 : QEventLoop::ExcludeUserInputEvents;
    if (waitForEvents)
        flags |= QEventLoop::WaitForMoreEvents;
    QCoreApplication::processEvents(flags);
}

} // namespace surimaru
