/*
 * Checks the tag marks that a DocumentWindow's editor shows as extra selections on the tag at the
 * caret and on its partner. It covers how they follow caret moves and typing, jumpToMatchingTag,
 * and the kTagPairingReach limit on the partner search. markedTags turns the marks back into text
 * with [ ] around each marked tag, so that cases compare plain strings. The caret's line band is
 * filtered out by its FullWidthSelection property.
 */
#include "selection_picture.h"
#include "test_window.h"
#include "typing.h"

#include "workspace/caret_marks.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// The document's text with the marked tags wrapped in [ ] (the caret's line
// band left out).
QString markedTags(DocumentWindow *document)
{
    QList<QTextCursor> marks;
    for (const QTextEdit::ExtraSelection &mark : document->textControl()->extraSelections())
        if (!mark.format.boolProperty(QTextFormat::FullWidthSelection))
            marks << mark.cursor;
    // Marks are sorted from the last start backwards, so inserting brackets never shifts a mark
    // that is still to come. Within a mark, ']' is inserted at its end before '[' at its start.
    // For "<b>x</b>" with marks at 4–8 and 0–3, this gives "[<b>]x[</b>]".
    std::sort(marks.begin(), marks.end(),
              [](const QTextCursor &a, const QTextCursor &b) { return a.selectionStart() > b.selectionStart(); });
    QString text = document->text();
    for (const QTextCursor &mark : marks)
        text.insert(mark.selectionEnd(), u']').insert(mark.selectionStart(), u'[');
    return text;
}

Qt::Key keyNamed(const QString &name)
{
    static const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                              {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
                                              {"Home", Qt::Key_Home},   {"End", Qt::Key_End}};
    // A name missing from the table yields a default-constructed Qt::Key.
    return keys.value(name);
}

} // namespace

class TagMarksTest : public QObject {
    Q_OBJECT
private slots:
    void marksFollowTheCaret_data();
    void marksFollowTheCaret();
    void marksFollowTyping();
    void jumpMovesToThePartner_data();
    void jumpMovesToThePartner();
    void marksAreNoChange();
    void partnerBeyondTheReachIsNotSought();
};

void TagMarksTest::marksFollowTheCaret_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("marked");
    // The data tag doubles as the starting picture: the part before its first comma, with a
    // literal \n turned into a line break.
    QTest::newRow("<b>x</b> |y, Left") << "Left" << "[<b>]x[</b>] y";
    // Moving right past the space leaves the caret touching no tag, so nothing is marked.
    QTest::newRow("<b>x</b>| y, Right") << "Right" << "<b>x</b> y";
    QTest::newRow("<p>\\n|<br>\\n</p>, Up") << "Up" << "[<p>]\n<br>\n[</p>]";
    // Right puts the caret inside "<br>", which has no partner, so nothing is marked.
    QTest::newRow("<p>\\n|<br>\\n</p>, Right") << "Right" << "<p>\n<br>\n</p>";
    QTest::newRow("<ul>\\n<li>一\\n|<li>二</li>\\n</ul>, Down") << "Down" << "[<ul>]\n<li>一\n<li>二</li>\n[</ul>]";
    QTest::newRow("<ul>\\n<li>一\\n|<li>二</li>\\n</ul>, Up") << "Up" << "<ul>\n<li>一\n<li>二</li>\n</ul>";
    QTest::newRow("<ul>\\n<li>一\\n|<li>二</li>\\n</ul>, End") << "End" << "<ul>\n<li>一\n[<li>]二[</li>]\n</ul>";
}

void TagMarksTest::marksFollowTheCaret()
{
    QFETCH(QString, key);
    QFETCH(QString, marked);
    TestWindow w;
    DocumentWindow *document = w.active();
    // For example, "<b>x</b> |y, Left" becomes the picture "<b>x</b> |y".
    setPicture(document, QString::fromUtf8(QTest::currentDataTag()).section(u',', 0, 0).replace("\\n", "\n"));
    focusEditor(w);
    QTest::keyClick(document->textControl(), keyNamed(key));
    QCOMPARE(markedTags(document), marked);
}

void TagMarksTest::marksFollowTyping()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    focusEditor(w);
    // "<div>" has no partner yet, and "</div" without its ">" is no tag, so nothing is marked
    // until the ">" is typed.
    typeText(document, QStringLiteral("<div>"));
    QCOMPARE(markedTags(document), QStringLiteral("<div>"));
    typeText(document, QStringLiteral("本文</div"));
    QCOMPARE(markedTags(document), QStringLiteral("<div>本文</div"));
    typeText(document, QStringLiteral(">"));
    QCOMPARE(markedTags(document), QStringLiteral("[<div>]本文[</div>]"));
    // The line break takes the caret away from "</div>", and the marks go. Backspace brings the
    // caret back and the marks return.
    typeText(document, QStringLiteral("\n"));
    QCOMPARE(markedTags(document), QStringLiteral("<div>本文</div>\n"));
    QTest::keyClick(document->textControl(), Qt::Key_Backspace);
    QCOMPARE(markedTags(document), QStringLiteral("[<div>]本文[</div>]"));
}

void TagMarksTest::jumpMovesToThePartner_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("afterJump");
    QTest::addColumn<QString>("afterSecondJump");
    QTest::newRow("<div>\\n<p|>a</p>")
        << "<div>\n<p|>a</p>\n</div>" << "<div>\n<p>a|</p>\n</div>" << "<div>\n|<p>a</p>\n</div>";
    QTest::newRow("<div>\\n<p>a</p|>")
        << "<div>\n<p>a</p|>\n</div>" << "<div>\n|<p>a</p>\n</div>" << "<div>\n<p>a|</p>\n</div>";
    QTest::newRow("<div|>\\n<p>a</p>")
        << "<div|>\n<p>a</p>\n</div>" << "<div>\n<p>a</p>\n|</div>" << "|<div>\n<p>a</p>\n</div>";
    // No partner: the caret stays.
    QTest::newRow("a|b") << "a|b" << "a|b" << "a|b";
    QTest::newRow("<br|>") << "<br|>" << "<br|>" << "<br|>";
    // An unclosed "<p>" has no partner, so jumpToMatchingTag returns false and leaves the caret
    // where it was.
    QTest::newRow("<p|>a<p>b") << "<p|>a<p>b" << "<p|>a<p>b" << "<p|>a<p>b";
}

void TagMarksTest::jumpMovesToThePartner()
{
    QFETCH(QString, before);
    QFETCH(QString, afterJump);
    QFETCH(QString, afterSecondJump);
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, before);
    // jumpToMatchingTag returns true exactly when the caret moves, which is judged by whether the
    // picture changes.
    QCOMPARE(document->jumpToMatchingTag(), afterJump != before);
    QCOMPARE(picture(document), afterJump);
    QCOMPARE(document->jumpToMatchingTag(), afterJump != before);
    QCOMPARE(picture(document), afterSecondJump);
}

void TagMarksTest::marksAreNoChange()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("<p>|a</p>"));
    document->setChanged(false);
    focusEditor(w);
    QSignalSpy edits(document, &DocumentWindow::textEdited);
    QPlainTextEdit *editor = document->textControl();
    const int undoSteps = editor->document()->availableUndoSteps();
    // Right then Left returns the caret to just after "<p>", which marks both tags.
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Left);
    QCOMPARE(markedTags(document), QStringLiteral("[<p>]a[</p>]"));
    QVERIFY(document->jumpToMatchingTag());
    QCOMPARE(editor->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(edits.count(), 0);
    QVERIFY(!document->isChanged());
}

void TagMarksTest::partnerBeyondTheReachIsNotSought()
{
    // The caret's tag is paired within a bounded reach of the text around
    // it; a partner further away is not looked for.
    TestWindow w;
    DocumentWindow *document = w.active();
    // Each filler line is 61 characters. near spans about half the reach, and far spans at least
    // one line more than the whole reach.
    const QString filler = QString(60, u'x') + u'\n';
    const QString near = filler.repeated(kTagPairingReach / 2 / filler.size());
    const QString far = filler.repeated(kTagPairingReach / filler.size() + 1);
    setPicture(document, QStringLiteral("<div>|") + near + QStringLiteral("</div>") + far + QStringLiteral("</div>"));
    // The nearer "</div>" lies within the reach, so it is found even though another one lies
    // beyond.
    QVERIFY(document->jumpToMatchingTag());
    setPicture(document, QStringLiteral("<div>|") + far + QStringLiteral("</div>"));
    // With the only partner beyond the reach, the jump fails and the caret stays at 5, right after
    // "<div>".
    QVERIFY(!document->jumpToMatchingTag());
    QCOMPARE(document->selStart(), 5);
}

QTEST_MAIN(TagMarksTest)
#include "tst_tag_marks.moc"
