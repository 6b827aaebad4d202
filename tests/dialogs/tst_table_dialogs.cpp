/*
 * Qt Test cases for the table, row and cell tag dialogs and for the text builders behind them. The
 * data-driven cases call `tableText`, `rowText` and `cellText` directly with field sets and
 * compare the markup. The other cases drive the dialogs through `TestWindow` and the helpers from
 * the two included testing headers. They click named controls and check what lands in the active
 * document. Color-picker showings are scripted through `w.dialogs.colorAnswers`, which each
 * showing consumes in order, and `w.dialogs.colorInitials` records the starting color of every
 * showing. The modal table dialog is run inside `runModal`'s callback, which must close it; the
 * row and cell dialogs are modeless, so their tests keep working with the main window while they
 * stay open.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/tables/table_texts.h"
#include "workspace/fixed_dialog.h"
#include "text/html_colors.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>

using namespace surimaru;
using namespace surimaru::testing;

// Each private slot is one test; a slot with the `_data` suffix feeds rows to the slot of the same
// name without it, as Qt Test requires.
class TableDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void tableText_data();
    void tableText();
    void rowAndCellText_data();
    void rowAndCellText();

    void tableDialogDefaults();
    void tableDialogInsertsItsText();
    void tableDialogColorButtonsShareOneColorDialog();
    void tableDialogColorDialogStartsAfreshEachOpening();
    void colorKeptWhileUnchecked();
    void namePickedFromListRepaintsSwatchTypingDoesNot();
    void cancelledColorDialogChangesNothing();

    void rowAndCellDialogDefaults_data();
    void rowAndCellDialogDefaults();
    void rowDialogOpensOnceAndKeepsEntries();
    void rowDialogWritesIntoDocumentActiveAtOk();
    void cellDialogAfterLastDocumentClosed();
    void cancelDestroysAndNextOpeningStartsFromDefaults();
    void rowDialogUsesMainColorDialog();
};

void TableDialogsTest::tableText_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("border");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("withBorderColor");
    QTest::addColumn<QString>("borderColor");
    QTest::addColumn<QString>("text");
    // With both boxes unchecked, only `align` and `border` appear, and they appear even when
    // empty; the builder joins lines with CRLF.
    QTest::newRow("untouched") << "" << "" << false << "" << false << ""
                               << "<table align=\"\" border=\"\">\r\n\r\n</table>";
    QTest::newRow("center 1 white") << "center" << "1" << true << "white" << false << ""
                                    << "<table align=\"center\" border=\"1\" bgcolor=\"white\">\r\n\r\n</table>";
    QTest::newRow("both colors") << "left" << "2" << true << "#FF0000" << true << "gray"
                                 << "<table align=\"left\" border=\"2\" bgcolor=\"#FF0000\" bordercolor=\"gray\">"
                                    "\r\n\r\n</table>";
    // Color text typed while its box is unchecked is dropped from the output, not just left empty.
    QTest::newRow("colors unchecked") << "right" << "" << false << "red" << false << "blue"
                                      << "<table align=\"right\" border=\"\">\r\n\r\n</table>";
    // A checked box with an empty color still emits the attribute with an empty value, so the
    // check box alone decides whether `bordercolor` appears.
    QTest::newRow("border only, checked empty") << "" << "" << false << "" << true << ""
                                                << "<table align=\"\" border=\"\" bordercolor=\"\">\r\n\r\n</table>";
    // The border is copied verbatim, including a leading space and a unit, so no trimming or
    // number parsing happens.
    QTest::newRow("border as typed") << "" << " 1.5px" << false << "" << false << ""
                                     << "<table align=\"\" border=\" 1.5px\">\r\n\r\n</table>";
}

void TableDialogsTest::tableText()
{
    QFETCH(QString, align);
    QFETCH(QString, border);
    QFETCH(bool, withBackground);
    QFETCH(QString, background);
    QFETCH(bool, withBorderColor);
    QFETCH(QString, borderColor);
    QFETCH(QString, text);
    // The braced list must follow the field order of the builder's argument struct: align, border,
    // background flag, background, border-color flag, border color.
    QCOMPARE(surimaru::tableText({align, border, withBackground, background, withBorderColor, borderColor}), text);
}

void TableDialogsTest::rowAndCellText_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("valign");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("cell");
    QTest::newRow("untouched") << "" << "" << false << ""
                               << "<tr align=\"\" valign=\"\">\r\n\r\n</tr>"
                               << "<td align=\"\" valign=\"\">\r\n\r\n</td>";
    QTest::newRow("center top yellow") << "center" << "top" << true << "yellow"
                                       << "<tr align=\"center\" valign=\"top\" bgcolor=\"yellow\">\r\n\r\n</tr>"
                                       << "<td align=\"center\" valign=\"top\" bgcolor=\"yellow\">\r\n\r\n</td>";
    QTest::newRow("color unchecked") << "right" << "bottom" << false << "#00FF00"
                                     << "<tr align=\"right\" valign=\"bottom\">\r\n\r\n</tr>"
                                     << "<td align=\"right\" valign=\"bottom\">\r\n\r\n</td>";
}

void TableDialogsTest::rowAndCellText()
{
    QFETCH(QString, align);
    QFETCH(QString, valign);
    QFETCH(bool, withBackground);
    QFETCH(QString, background);
    QFETCH(QString, row);
    QFETCH(QString, cell);
    // One field set feeds both builders, so these rows also show that row and cell markup differ
    // only in the tag name.
    const RowCellFields fields{align, valign, withBackground, background};
    QCOMPARE(surimaru::rowText(fields), row);
    QCOMPARE(surimaru::cellText(fields), cell);
}

void TableDialogsTest::tableDialogDefaults()
{
    TestWindow w;
    // `runModal` opens the dialog through the menu item name and hands it to the callback while
    // its modal loop runs; the callback has to close the dialog itself or the test would block.
    runModal(w, QStringLiteral("TagTABLE2"), [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form12"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("表作成(<TABLE>)"));
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // The fixed size (minimum equals maximum) goes with the missing minimize and maximize
        // buttons.
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(listOf(combo(dialog, "Combo1")), QStringList({"left", "center", "right"}));
        QVERIFY(!combo(dialog, "Combo1")->isEditable());
        QCOMPARE(combo(dialog, "Combo1")->currentText(), QString());
        // Both color combos are editable and start disabled, so a color can only be entered after
        // its check box enables the combo.
        for (const char *name : {"Combo2", "Combo3"}) {
            QComboBox *colors = combo(dialog, name);
            QVERIFY(colors->isEditable());
            QCOMPARE(colors->currentText(), QString());
            QCOMPARE(listOf(colors), QStringList({"black", "blue", "cyan", "gray", "green", "red", "white", "yellow"}));
            QVERIFY(!colors->isEnabled());
        }
        // Each color-reference button starts disabled, like the combo it fills.
        QVERIFY(!button(dialog, "Command1")->isEnabled());
        QVERIFY(!button(dialog, "Command4")->isEnabled());
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("色の参照"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("キャンセル"));
        QCOMPARE(checkBox(dialog, "Check1")->text(), QStringLiteral("背景色を指定"));
        QCOMPARE(checkBox(dialog, "Check2")->text(), QStringLiteral("枠の色を指定"));
        // Before any color is chosen, the swatch shows the dialog's own window background color
        // rather than a default such as black.
        QCOMPARE(swatch(dialog, "Picture1")->color(), dialog->palette().color(QPalette::Window));
        // The main window takes no input meanwhile.
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        button(dialog, "Command3")->click();
    });
    QVERIFY(!findDialog(w, QStringLiteral("Form12")));
    // Cancel leaves the document text empty.
    QCOMPARE(w.active()->text(), QString());
}

void TableDialogsTest::tableDialogInsertsItsText()
{
    TestWindow w;
    // Selecting "lost" (start 6, length 4) checks that OK replaces the current selection instead
    // of inserting beside it.
    w.active()->loadText(QStringLiteral("<body>lost</body>"));
    w.active()->setSelStart(6);
    w.active()->setSelLength(4);
    runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
        pickFromList(combo(dialog, "Combo1"), QStringLiteral("center"));
        QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("Text1")), QStringLiteral("1"));
        checkBox(dialog, "Check1")->click();
        pickFromList(combo(dialog, "Combo2"), QStringLiteral("white"));
        button(dialog, "Command2")->click();
    });
    QVERIFY(!findDialog(w, QStringLiteral("Form12")));
    // In the document the table uses LF line breaks, where `tableText` produces CRLF.
    verifyInsertedOnce(w.active(),
                       QStringLiteral("<body><table align=\"center\" border=\"1\" bgcolor=\"white\">\n\n</table>|</body>"),
                       QStringLiteral("<body>lost</body>"));
}

void TableDialogsTest::tableDialogColorButtonsShareOneColorDialog()
{
    TestWindow w;
    const QColor chosen(0x11, 0x22, 0x33);
    // Two scripted answers, one for each color-reference button, consumed in click order.
    w.dialogs.colorAnswers << chosen << QColor(0x44, 0x55, 0x66);
    runModal(w, QStringLiteral("TagTABLE2"), [&](QDialog *dialog) {
        checkBox(dialog, "Check1")->click();
        checkBox(dialog, "Check2")->click();
        button(dialog, "Command1")->click();
        // A color from the picker is written into the combo as uppercase `#RRGGBB`.
        QCOMPARE(combo(dialog, "Combo2")->currentText(), QStringLiteral("#112233"));
        QCOMPARE(swatch(dialog, "Picture1")->color(), chosen);
        button(dialog, "Command4")->click();
        QCOMPARE(combo(dialog, "Combo3")->currentText(), QStringLiteral("#445566"));
        QCOMPARE(swatch(dialog, "Picture2")->color(), QColor(0x44, 0x55, 0x66));
        button(dialog, "Command2")->click();
    });
    // The first showing starts with no color, and the second starts at the first pick, so both
    // buttons share one picker that remembers its last result during this opening.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), chosen}));
    QCOMPARE(w.active()->text(), QStringLiteral("<table align=\"\" border=\"\" bgcolor=\"#112233\" "
                                                "bordercolor=\"#445566\">\n\n</table>"));
    // Its own color dialog: the main one was not touched.
    QVERIFY(!w->colorDialog().startAtCurrent);
}

void TableDialogsTest::tableDialogColorDialogStartsAfreshEachOpening()
{
    TestWindow w;
    w.dialogs.colorAnswers << QColor(Qt::red) << QColor(Qt::blue);
    // Opening the dialog twice checks that the remembered picker color does not survive into a new
    // opening.
    for (int opening = 0; opening < 2; ++opening) {
        runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
            checkBox(dialog, "Check1")->click();
            button(dialog, "Command1")->click();
        });
    }
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), QColor()}));
}

void TableDialogsTest::colorKeptWhileUnchecked()
{
    TestWindow w;
    w.dialogs.colorAnswers << QColor(Qt::red);
    runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
        checkBox(dialog, "Check1")->click();
        button(dialog, "Command1")->click();
        // Unchecking disables the combo but keeps its text and swatch; only the output drops the
        // attribute.
        checkBox(dialog, "Check1")->click();
        QVERIFY(!combo(dialog, "Combo2")->isEnabled());
        QCOMPARE(combo(dialog, "Combo2")->currentText(), QStringLiteral("#FF0000"));
        QCOMPARE(swatch(dialog, "Picture1")->color(), QColor(Qt::red));
        button(dialog, "Command2")->click();
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<table align=\"\" border=\"\">\n\n</table>"));

    // The document is cleared so the second run's insertion can be compared on its own.
    w.active()->loadText(QString());
    w.dialogs.colorAnswers << QColor(Qt::red);
    runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
        checkBox(dialog, "Check1")->click();
        button(dialog, "Command1")->click();
        checkBox(dialog, "Check1")->click();
        // Checking the box again restores the kept red, which then reaches the output.
        checkBox(dialog, "Check1")->click();
        QVERIFY(combo(dialog, "Combo2")->isEnabled());
        button(dialog, "Command2")->click();
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<table align=\"\" border=\"\" bgcolor=\"#FF0000\">\n\n</table>"));
}

void TableDialogsTest::namePickedFromListRepaintsSwatchTypingDoesNot()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
        checkBox(dialog, "Check2")->click();
        QComboBox *borderColor = combo(dialog, "Combo3");
        ColorSwatch *sample = swatch(dialog, "Picture2");
        pickFromList(borderColor, QStringLiteral("gray"));
        // Picking "gray" from the list repaints the swatch as RGB 192,192,192.
        QCOMPARE(sample->color(), QColor(192, 192, 192));
        // Typing a color name or hex code does not repaint the swatch, yet the typed value still
        // reaches the output.
        typeInto(borderColor, QStringLiteral("red"));
        QCOMPARE(sample->color(), QColor(192, 192, 192));
        typeInto(borderColor, QStringLiteral("#0000FF"));
        QCOMPARE(sample->color(), QColor(192, 192, 192));
        // Typed entries are not added to the list, so it keeps its eight names.
        QCOMPARE(borderColor->count(), 8);
        // The background swatch is another box.
        QCOMPARE(swatch(dialog, "Picture1")->color(), dialog->palette().color(QPalette::Window));
        button(dialog, "Command2")->click();
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<table align=\"\" border=\"\" bordercolor=\"#0000FF\">\n\n</table>"));
}

void TableDialogsTest::cancelledColorDialogChangesNothing()
{
    TestWindow w;
    // A `std::nullopt` answer scripts a cancelled picker.
    w.dialogs.colorAnswers << std::nullopt;
    runModal(w, QStringLiteral("TagTABLE2"), [](QDialog *dialog) {
        checkBox(dialog, "Check1")->click();
        pickFromList(combo(dialog, "Combo2"), QStringLiteral("yellow"));
        button(dialog, "Command1")->click();
        QCOMPARE(combo(dialog, "Combo2")->currentText(), QStringLiteral("yellow"));
        // The earlier list pick had already painted yellow; the cancel leaves both the combo and
        // the swatch as they were.
        QCOMPARE(swatch(dialog, "Picture1")->color(), QColor(255, 255, 0));
        button(dialog, "Command1")->click();   // unscripted: cancelled too
        QCOMPARE(combo(dialog, "Combo2")->currentText(), QStringLiteral("yellow"));
    });
    // Both showings started without a preset color.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), QColor()}));
}

void TableDialogsTest::rowAndCellDialogDefaults_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("inserted");
    // Each row gives the menu item, the dialog's object name, its caption, and the text expected
    // after an untouched OK.
    QTest::newRow("TagTR") << "TagTR" << "Form13" << "<TR>タグの設定" << "<tr align=\"\" valign=\"\">\n\n</tr>";
    QTest::newRow("TagTD") << "TagTD" << "Form14" << "<TD>タグ設定" << "<td align=\"\" valign=\"\">\n\n</td>";
}

void TableDialogsTest::rowAndCellDialogDefaults()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, inserted);
    TestWindow w;
    // The whole text is selected so the test can check that OK replaces it with the inserted
    // markup.
    w.active()->loadText(QStringLiteral("[gone]"));
    w.active()->setSelStart(0);
    w.active()->setSelLength(6);
    // `openModeless` triggers the item and returns the dialog found by object name, or null.
    QDialog *dialog = openModeless(w, item, name);
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(listOf(combo(dialog, "Combo1")), QStringList({"left", "center", "right"}));
    QCOMPARE(listOf(combo(dialog, "Combo2")), QStringList({"top", "middle", "bottom"}));
    // The row and cell dialogs use the shared color-name list instead of a literal.
    QCOMPARE(listOf(combo(dialog, "Combo3")), colorComboNames());
    QCOMPARE(checkBox(dialog, "Check1")->text(), QStringLiteral("背景色の指定をする："));
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("参照"));
    QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QVERIFY(!combo(dialog, "Combo3")->isEnabled());
    QVERIFY(!button(dialog, "Command1")->isEnabled());

    // OK on a modeless dialog inserts and closes it. `QTRY_` is needed because the dialog goes
    // away and focus returns to the editor only after later event processing.
    button(dialog, "Command2")->click();
    QCOMPARE(w.active()->text(), inserted);
    QTRY_VERIFY(!findDialog(w, name));
    QTRY_COMPARE(QApplication::focusWidget(), w.active()->textControl());
}

void TableDialogsTest::rowDialogOpensOnceAndKeepsEntries()
{
    TestWindow w;
    QDialog *row = openModeless(w, QStringLiteral("TagTR"), QStringLiteral("Form13"));
    pickFromList(combo(row, "Combo1"), QStringLiteral("right"));
    checkBox(row, "Check1")->click();
    typeInto(combo(row, "Combo3"), QStringLiteral("#ABCDEF"));

    // The main window stays usable, and the item brings the same dialog back.
    w.run(QStringLiteral("TagBR"));
    // Triggering the item again while the dialog is open brings back the same instance, with its
    // entries kept; it never builds a second one.
    QCOMPARE(openModeless(w, QStringLiteral("TagTR"), QStringLiteral("Form13")), row);
    QCOMPARE(w->findChildren<QDialog *>(QStringLiteral("Form13")).size(), 1);
    QCOMPARE(combo(row, "Combo1")->currentText(), QStringLiteral("right"));

    // The cell dialog is another dialog, open beside it.
    QDialog *cell = openModeless(w, QStringLiteral("TagTD"), QStringLiteral("Form14"));
    // The row and cell dialogs can be open at the same time.
    QVERIFY(cell && cell != row);

    button(row, "Command2")->click();
    // `<br>` came from the item run while the row dialog was open, so the main window stayed
    // usable and the row markup follows it.
    QCOMPARE(w.active()->text(), QStringLiteral("<br><tr align=\"right\" valign=\"\" bgcolor=\"#ABCDEF\">\n\n</tr>"));
}

void TableDialogsTest::rowDialogWritesIntoDocumentActiveAtOk()
{
    TestWindow w;
    DocumentWindow *first = w.active();
    QDialog *cell = openModeless(w, QStringLiteral("TagTD"), QStringLiteral("Form14"));
    pickFromList(combo(cell, "Combo2"), QStringLiteral("middle"));
    // The cell dialog is opened while the first document is active, and the active document is
    // switched afterwards.
    DocumentWindow *second = w->createDocument(QStringLiteral("無題1"));
    w->mdiArea()->setActiveSubWindow(second);
    w->mdiArea()->setActiveSubWindow(first);
    QCOMPARE(w.active(), first);
    // The target is the document that is active when OK is clicked, not the one that was active
    // when the dialog opened.
    w->mdiArea()->setActiveSubWindow(second);
    button(cell, "Command2")->click();
    QCOMPARE(second->text(), QStringLiteral("<td align=\"\" valign=\"middle\">\n\n</td>"));
    QCOMPARE(first->text(), QString());
    // One undo removes the whole insertion, so it is a single edit step.
    second->textControl()->undo();
    QCOMPARE(second->text(), QString());
}

void TableDialogsTest::cellDialogAfterLastDocumentClosed()
{
    TestWindow w;
    QDialog *cell = openModeless(w, QStringLiteral("TagTD"), QStringLiteral("Form14"));
    QPointer<QDialog> alive = cell;
    // The only document is closed while the cell dialog stays open.
    w.active()->closeWithoutAsking();
    QTRY_COMPARE(w->documentCount(), 0);
    // OK with no document open still closes the dialog and creates no new document.
    button(cell, "Command2")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w->documentCount(), 0);
}

void TableDialogsTest::cancelDestroysAndNextOpeningStartsFromDefaults()
{
    TestWindow w;
    QDialog *row = openModeless(w, QStringLiteral("TagTR"), QStringLiteral("Form13"));
    QPointer<QDialog> alive = row;
    pickFromList(combo(row, "Combo1"), QStringLiteral("left"));
    // Cancel destroys the dialog instead of hiding it, so the next opening starts again from
    // defaults.
    button(row, "Command3")->click();
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());

    row = openModeless(w, QStringLiteral("TagTR"), QStringLiteral("Form13"));
    // The "left" picked before the cancel is gone.
    QCOMPARE(combo(row, "Combo1")->currentText(), QString());
    alive = row;
    row->close();   // the close box
    QTRY_VERIFY(!alive);
    QCOMPARE(w.active()->text(), QString());
}

void TableDialogsTest::rowDialogUsesMainColorDialog()
{
    TestWindow w;
    const QColor chosen(0xC0, 0xFF, 0xEE);
    w.dialogs.colorAnswers << chosen << QColor(Qt::white);
    // `TagColorGet` uses the main window's color picker and consumes the first answer.
    w.run(QStringLiteral("TagColorGet"));
    QDialog *row = openModeless(w, QStringLiteral("TagTR"), QStringLiteral("Form13"));
    checkBox(row, "Check1")->click();
    button(row, "Command1")->click();
    // The row dialog then consumes the second answer and writes it as `#FFFFFF`.
    QCOMPARE(combo(row, "Combo3")->currentText(), QStringLiteral("#FFFFFF"));
    QCOMPARE(swatch(row, "Picture1")->color(), QColor(Qt::white));
    // Its showing started at the main picker's last color, so the row dialog shares the main
    // picker, unlike the table dialog.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), chosen}));
    // The row dialog's pick also becomes the main picker's current color.
    QCOMPARE(w->colorDialog().current, QColor(Qt::white));
}

// `QTEST_MAIN` builds the application object that the widget tests need, and the moc include
// provides the meta-object code that the slots need.
QTEST_MAIN(TableDialogsTest)
#include "tst_table_dialogs.moc"
