#pragma once

#include "selection_picture.h"

#include <QTest>

namespace surimaru::testing {

// What one insertion leaves in a document: it shows the picture `after`
// ("ab|cd": the caret after ab, nothing selected), counts as modified, and
// one Undo brings back the text `before`. Like QCOMPARE, a failure returns
// from this function only: a test that goes on afterwards checks
// QTest::currentTestFailed() first.
inline void verifyInsertedOnce(DocumentWindow *document, const QString &after, const QString &before)
{
    QCOMPARE(picture(document), after);
    QVERIFY(document->isChanged());
    document->textControl()->undo();
    QCOMPARE(document->text(), before);
}

} // namespace surimaru::testing
