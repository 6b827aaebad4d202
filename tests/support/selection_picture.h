#pragma once

// Documents drawn as small pictures: "ab[cd]ef" has cd selected, "ab|cd" has
// the caret after ab and nothing selected. Tables of cases read as what the
// user sees.

#include "workspace/document_window.h"

#include <QTextCursor>

namespace surimaru::testing {

inline void setPicture(DocumentWindow *document, const QString &picture)
{
    QString text = picture;
    qsizetype start = text.indexOf(u'[');
    qsizetype end = -1;
    if (start >= 0) {
        text.remove(start, 1);
        end = text.indexOf(u']');
        text.remove(end, 1);
    } else {
        start = text.indexOf(u'|');
        if (start >= 0)
            text.remove(start, 1);
        else
            start = 0;
        end = start;
    }
    document->loadText(text);
    QTextCursor cursor = document->textControl()->textCursor();
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    document->textControl()->setTextCursor(cursor);
}

inline QString picture(const DocumentWindow *document)
{
    QString text = document->text();
    const int start = document->selStart();
    const int length = document->selLength();
    if (length == 0)
        return text.insert(start, u'|');
    text.insert(start + length, u']');
    return text.insert(start, u'[');
}

} // namespace surimaru::testing
