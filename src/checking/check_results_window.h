#pragma once

#include "checking/html_check.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace surimaru {

class DocumentWindow;

// The findings of an HTML check, listed in a window of its own beside the
// main window (it does not block it): kind, line, column and message.
// Activating a row (double-click or Enter) brings the checked document
// forward with the caret at that place.
class CheckResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit CheckResultsWindow(QWidget *owner);

    // Lists the findings of a check of `document`, replacing earlier ones.
    void showResults(DocumentWindow *document, const QList<CheckMessage> &messages);

    QTreeWidget *list() const { return m_list; }
    // The line above the list: the counts, or that nothing was found.
    QString summary() const;

    // The window's name among its owner's children.
    static QString windowName() { return QStringLiteral("HtmlCheckResults"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void goToFinding(QTreeWidgetItem *row);

    QPointer<DocumentWindow> m_document;
    bool m_placed = false;
    QLabel *m_summary;
    QTreeWidget *m_list;
    QPushButton *m_close;
};

// The one results window of the main window `owner`, made on first use.
CheckResultsWindow *resultsWindowOf(QWidget *owner);

// "エラー 1 件、警告 2 件", or the sentence that nothing was found.
QString findingsSummary(const QList<CheckMessage> &messages);

} // namespace surimaru
