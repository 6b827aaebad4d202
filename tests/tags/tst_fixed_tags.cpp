/*
 * Checks the fixed tag commands listed by fixedTags against the hand-written table kExpected. Each
 * row puts known text in the active document, runs one command by name and compares the result,
 * and one Undo must then restore the text. Further cases cover a one-space selection, a selection
 * over several lines, running Bold from the editor's right-click menu, and calling every tag with
 * no document open.
 */
#include "insertion_checks.h"
#include "test_window.h"

#include "tags/fixed_tags.h"

#include <QMenu>
#include <QSet>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// What each fixed tag command writes, in the editor's form ("\n" for a line
// break): in place of a selection "ab", and with nothing selected.
struct Expected {
    const char *item;
    const char *aroundAb;
    const char *withoutSelection;
};

// Both columns hold only what replaces the selection; writesItsText adds the surrounding "12" and
// "34". TagP, TagHR and TagBGSOUND write the same text either way, so with them the selected "ab"
// is replaced and lost.
const Expected kExpected[] = {
    {"TagFontNomal", "<font size=\"\" color=\"\">ab</font>\n", "<font size=\"\" color=\"\"></font>\n"},
    {"TagBASE", "<basefont size=\"\">ab", "<basefont size=\"\">"},
    {"TagBold", "<b>ab</b>", "<b></b>"},
    {"TagItalic", "<i>ab</i>", "<i></i>"},
    {"TagUnder", "<u>ab</u>", "<u></u>"},
    {"TagSlider", "<s>ab</s>", "<s></s>"},
    {"TagTT", "<tt>ab</tt>", "<tt></tt>"},
    {"TagEM", "<em>ab</em>", "<em></em>"},
    {"TagSUP", "<sup>ab</sup>", "<sup></sup>"},
    {"TagSUB", "<sub>ab</sub>", "<sub></sub>"},
    {"TagBig", "<big>ab</big>", "<big> </big>"},
    {"TagSmall", "<small>ab</small>", "<small> </small>"},
    {"TagCenter", "<center>\nab\n</center>", "<center> </center>"},
    {"TagP", "<p>", "<p>"},
    {"TagBR", "ab<br>", "<br>"},
    {"TagBLOCKQUOTE", "<blockquote>ab</blockquote>", "<blockquote></blockquote>"},
    {"TagBlink", "<blink>ab</blink>", "<blink> </blink>"},
    {"TagHR", "<hr>", "<hr>"},
    {"TagLinkNomal", "<a href=\"\">ab</a>", "<a href=\"\"></a>"},
    {"TagLabel", "<a name=\"\">ab</a>", "<a name=\"\"></a>"},
    {"TagDL", "<dl><dt>ab</dl>", "<dl><dt></dl>"},
    {"TagDT", "<dt>ab", "<dt>"},
    {"TagLIP", "<li>ab\n", "<li>\n"},
    {"TagTH", "<th>ab</th>", "<th></th>"},
    {"TagCAPTIONT", "<caption align=\"\">ab\n</caption>", "<caption align=\"\"></caption>"},
    {"TagTableRetu", "<tr>\n<td>ab</td>\n</tr>", "<tr>\n<td></td>\n</tr>"},
    {"TagTRNomal", "<tr>\nab\n</tr>", "<tr>\n\n</tr>"},
    {"TagTDNomal", "<td>ab</td>", "<td> </td>"},
    {"TagNOFRAME", "<noframes>ab</noframes>", "<noframes></noframes>"},
    {"LT", "&lt;ab", "&lt;"},
    {"GT", "&gt;ab", "&gt;"},
    {"QUOT", "&quot;ab", "&quot;"},
    {"amp", "&amp;ab", "&amp;"},
    {"nbmp", "&nbsp;ab", "&nbsp;"},
    {"TagBGSOUND", "<bgsound src=\".mid\" loop=\"infinite\">", "<bgsound src=\".mid\" loop=\"infinite\">"},
    {"TagComment", "<!-- ab -->", "<!-- -->"},
    {"TagAdress", "<address>ab</address>", "<address> </address>"},
    {"TagPre", "<pre>ab</pre>", "<pre> </pre>"},
    {"TagXMF", "<xmp>ab</xmp>", "<xmp></xmp>"},
    {"TagCITE", "<cite>ab</cite>", "<cite></cite>"},
};

// Puts "12ab34" in the document with "ab" selected, or "1234" with the
// caret after "12".
void prepare(DocumentWindow *document, bool selectAb)
{
    document->loadText(selectAb ? QStringLiteral("12ab34") : QStringLiteral("1234"));
    // Offsets count UTF-16 units, so 2 is just after "12" in both texts.
    document->setSelStart(2);
    document->setSelLength(selectAb ? 2 : 0);
    // Marked unchanged so each row starts from an unmodified document.
    document->setChanged(false);
}

} // namespace

class FixedTagsTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuItemHasItsRow();
    void writesItsText_data();
    void writesItsText();
    void selectionOfOneSpaceIsWrapped();
    void multiLineSelectionIsWrappedWhole();
    void runsFromThePopupMenu();
    void doesNothingWithoutDocument();
};

// The table and the program's list must name the same items, and each item must have a command on
// the window.
void FixedTagsTest::everyMenuItemHasItsRow()
{
    TestWindow w;
    QSet<QString> expected;
    for (const Expected &row : kExpected)
        expected << QString::fromLatin1(row.item);
    QSet<QString> table;
    for (const FixedTag &tag : fixedTags()) {
        table << QString::fromLatin1(tag.item);
        // The message names the item that has no command.
        QVERIFY2(w->command(QString::fromLatin1(tag.item)), tag.item);
    }
    // Forty distinct names: a duplicated item in fixedTags would make the set smaller and fail
    // here.
    QCOMPARE(table.size(), 40);
    QCOMPARE(table, expected);
}

void FixedTagsTest::writesItsText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("selectAb");
    QTest::addColumn<QString>("inserted");
    for (const Expected &row : kExpected) {
        // Two rows per item, named with the item and a sketch of the starting text: [ab] for the
        // selection, | for the caret.
        QTest::addRow("%s 12[ab]34", row.item) << QString::fromLatin1(row.item) << true
                                              << QString::fromLatin1(row.aroundAb);
        QTest::addRow("%s 12|34", row.item) << QString::fromLatin1(row.item) << false
                                           << QString::fromLatin1(row.withoutSelection);
    }
}

void FixedTagsTest::writesItsText()
{
    QFETCH(QString, item);
    QFETCH(bool, selectAb);
    QFETCH(QString, inserted);
    TestWindow w;
    DocumentWindow *document = w.active();
    prepare(document, selectAb);

    w.run(item);

    // One Undo takes the whole insertion back, selection and all.
    verifyInsertedOnce(document, QStringLiteral("12") + inserted + QStringLiteral("|34"),
                       selectAb ? QStringLiteral("12ab34") : QStringLiteral("1234"));
    // A failed check inside the helper does not stop this function, so it returns here to report
    // only that failure.
    if (QTest::currentTestFailed())
        return;
    // After the helper's Undo nothing is left to undo, so the command made a single undo step and
    // loading the text made none.
    QVERIFY(!document->textControl()->document()->isUndoAvailable());
}

void FixedTagsTest::selectionOfOneSpaceIsWrapped()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("a b"));
    w.active()->setSelStart(1);
    w.active()->setSelLength(1);
    // Selecting just the space (offset 1, length 1) gives "<b> </b>", not the "<b></b>" written
    // with no selection, so one space counts as a selection.
    w.run(QStringLiteral("TagBold"));
    QCOMPARE(w.active()->text(), QStringLiteral("a<b> </b>b"));
}

void FixedTagsTest::multiLineSelectionIsWrappedWhole()
{
    TestWindow w;
    w.active()->loadText(QStringLiteral("one\ntwo\nthree"));
    w.active()->setSelStart(0);
    // Seven units cover "one\ntwo", leaving "\nthree" outside the selection.
    w.active()->setSelLength(7);
    w.run(QStringLiteral("TagCenter"));
    QCOMPARE(w.active()->text(), QStringLiteral("<center>\none\ntwo\n</center>\nthree"));
    // 26 is the length of "<center>\none\ntwo\n</center>" (8 + 1 + 3 + 1 + 3 + 1 + 9), so the
    // caret ends right after the closing tag.
    QCOMPARE(w.active()->selStart(), 26);
}

void FixedTagsTest::runsFromThePopupMenu()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    prepare(document, true);
    QWidget *viewport = document->textControl()->viewport();
    QMenu *tagMenu = w->menu(QStringLiteral("HTMLTag"));
    QMenu *styleMenu = w->menu(QStringLiteral("TagStyle"));

    // A right click in the middle of the text area must open the HTMLTag menu as the context menu;
    // QTRY waits because popups appear through the event loop.
    QTest::mouseClick(viewport, Qt::RightButton, {}, viewport->rect().center());
    QTRY_VERIFY(tagMenu->isVisible());
    // Clicking the TagStyle entry's row opens that submenu; Bold is then clicked by its own
    // geometry inside it.
    QTest::mouseClick(tagMenu, Qt::LeftButton, {}, tagMenu->actionGeometry(styleMenu->menuAction()).center());
    QTRY_VERIFY(styleMenu->isVisible());
    QAction *bold = w->command(QStringLiteral("TagBold"));
    QTest::mouseClick(styleMenu, Qt::LeftButton, {}, styleMenu->actionGeometry(bold).center());

    QTRY_COMPARE(document->text(), QStringLiteral("12<b>ab</b>34"));
    // Triggering the action must also close the whole popup chain.
    QTRY_VERIFY(!tagMenu->isVisible());
}

void FixedTagsTest::doesNothingWithoutDocument()
{
    TestWindow w;
    // The close may complete later, so the document count is waited for.
    w.active()->closeWithoutAsking();
    QTRY_COMPARE(w->documentCount(), 0);
    // Each tag's function is called straight with the main window, not through its action, and
    // must neither crash nor open a document.
    for (const FixedTag &tag : fixedTags())
        runFixedTag(*w, tag);
    QCOMPARE(w->documentCount(), 0);
    QVERIFY(!w.active());
}

QTEST_MAIN(FixedTagsTest)
#include "tst_fixed_tags.moc"
