/*
 * Sends typed input to a document's editor, either one character event at a time or as key clicks
 * at the end of the text.
 */
#include "typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace surimaru::testing {

void typeText(DocumentWindow *document, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(document->textControl(), Qt::Key_Return);
        } else {
            // The key code is 0 and the character goes in as the event's text, so characters with
            // no key code, Japanese among them, still arrive as typed text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(document->textControl(), &press);
        }
    }
}

void typeAtEnd(DocumentWindow *document, const QString &text)
{
    document->textControl()->setFocus();
    // Ctrl+End moves the caret to the end of the text before typing starts.
    QTest::keyClick(document->textControl(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(document->textControl(), text);
}

} // namespace surimaru::testing
