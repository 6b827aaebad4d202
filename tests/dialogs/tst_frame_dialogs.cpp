/*
 * Tests the frame and frameset tag builders and the two dialogs that the TagFrame and TagFRAMESET
 * items open, Form19 and Form20. The data-driven rows call frameText and frameSetText directly,
 * and each row expects every field to come out exactly as typed. The dialog tests open an item
 * through runModal and act on the dialog inside the callback. After the dialog has gone, they
 * check the active document's picture. In these pictures, brackets mark the selection and a bar
 * marks the caret.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/frames/frame_texts.h"

#include <QPushButton>

using namespace surimaru;
using namespace surimaru::testing;

class FrameDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void frameText_data();
    void frameText();
    void frameSetText_data();
    void frameSetText();

    void dialogDefaults_data();
    void dialogDefaults();
    void untouchedOkReplacesSelection_data();
    void untouchedOkReplacesSelection();
    void frameDialogWritesItsFields();
    void frameSetDialogPassesSizesOn();
    void cancelAndCloseBoxInsertNothing_data();
    void cancelAndCloseBoxInsertNothing();
};

// Empty fields still produce all three attributes with empty values. Leading and trailing spaces,
// inner spaces and non-ASCII names must reach the attribute unchanged, with no trimming or
// escaping.
void FrameDialogsTest::frameText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scrolling");
    QTest::addColumn<QString>("text");
    QTest::newRow("untouched") << "" << "" << "" << "<frame src=\"\" name=\"\" scrolling=\"\">";
    QTest::newRow("menu.html, menu, no") << "menu.html" << "menu" << "no"
                                         << "<frame src=\"menu.html\" name=\"menu\" scrolling=\"no\">";
    QTest::newRow("as typed: [ a b.html ], [日本]") << " a b.html " << "日本" << "auto"
                                                    << "<frame src=\" a b.html \" name=\"日本\" scrolling=\"auto\">";
}

void FrameDialogsTest::frameText()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, scrolling);
    QFETCH(QString, text);
    // The braced argument lists the fields in the order source, name, scrolling, which is the
    // order of the attributes in the output.
    QCOMPARE(surimaru::frameText({source, name, scrolling}), text);
}

// The closing </frameset> is always written right after the opening tag. An empty rows or cols
// value still yields its attribute, and spaces inside a value are kept.
void FrameDialogsTest::frameSetText_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<QString>("text");
    QTest::newRow("untouched") << "" << "" << "<frameset rows=\"\" cols=\"\"></frameset>";
    QTest::newRow("rows 100,*") << "100,*" << "" << "<frameset rows=\"100,*\" cols=\"\"></frameset>";
    QTest::newRow("cols 20%,80%") << "" << "20%,80%" << "<frameset rows=\"\" cols=\"20%,80%\"></frameset>";
    QTest::newRow("any text: [ abc ]") << " abc " << "*" << "<frameset rows=\" abc \" cols=\"*\"></frameset>";
}

void FrameDialogsTest::frameSetText()
{
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(QString, text);
    QCOMPARE(surimaru::frameSetText({rows, cols}), text);
}

// Each row ties a menu item to the object name and caption of the dialog that item must open.
void FrameDialogsTest::dialogDefaults_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("TagFrame") << "TagFrame" << "Form19" << "フレーム設定(FRAME)";
    QTest::newRow("TagFRAMESET") << "TagFRAMESET" << "Form20" << "フレーム設定(FRAMESET)";
}

void FrameDialogsTest::dialogDefaults()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TestWindow w;
    runModal(w, item, [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), caption);
        // The dialog must be the active modal widget while the callback runs, and it must be
        // parented to the main window.
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(textBox(dialog, "Text1")->text(), QString());
        QCOMPARE(textBox(dialog, "Text2")->text(), QString());
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        // Only Form19 has the scrolling combo. Form20 has two size boxes instead, and these are
        // checked for alignment.
        if (name == QLatin1String("Form19")) {
            QComboBox *scrolling = combo(dialog, "Combo1");
            QVERIFY(!scrolling->isEditable());
            QCOMPARE(scrolling->count(), 3);
            QCOMPARE(scrolling->itemText(0), QStringLiteral("yes"));
            QCOMPARE(scrolling->itemText(1), QStringLiteral("no"));
            QCOMPARE(scrolling->itemText(2), QStringLiteral("auto"));
            // The combo is not editable, and it starts with no current text. An untouched OK
            // therefore writes scrolling="".
            QCOMPARE(scrolling->currentText(), QString());
        } else {
            // Masking with AlignHorizontal_Mask keeps only the horizontal bits, so the vertical
            // alignment of the box cannot affect the comparison.
            for (const char *size : {"Text1", "Text2"})
                QCOMPARE(textBox(dialog, size)->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
        }
    });
}

// Both rows start from a[bc]d. Each expects the empty tag to replace "bc", with the caret right
// after the tag.
void FrameDialogsTest::untouchedOkReplacesSelection_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    QTest::newRow("Form19 on a[bc]d") << "TagFrame" << "Form19" << "a<frame src=\"\" name=\"\" scrolling=\"\">|d";
    QTest::newRow("Form20 on a[bc]d") << "TagFRAMESET" << "Form20" << "a<frameset rows=\"\" cols=\"\"></frameset>|d";
}

void FrameDialogsTest::untouchedOkReplacesSelection()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, after);
    TestWindow w;
    setPicture(w.active(), QStringLiteral("a[bc]d"));
    runModal(w, item, [](QDialog *dialog) { button(dialog, "Command1")->click(); });
    QVERIFY(!findDialog(w, name));
    verifyInsertedOnce(w.active(), after, QStringLiteral("abcd"));
}

// Text1 feeds src, Text2 feeds name and Combo1 feeds scrolling. The document starts empty, so the
// tag is the whole text and the caret follows it.
void FrameDialogsTest::frameDialogWritesItsFields()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagFrame"), [](QDialog *dialog) {
        QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("main.html"));
        QTest::keyClicks(textBox(dialog, "Text2"), QStringLiteral("body"));
        pickFromList(combo(dialog, "Combo1"), QStringLiteral("auto"));
        button(dialog, "Command1")->click();
    });
    QCOMPARE(picture(w.active()), QStringLiteral("<frame src=\"main.html\" name=\"body\" scrolling=\"auto\">|"));
}

// Text1 becomes rows and Text2 becomes cols. The spaces in " 200 ,*" are kept in the output.
void FrameDialogsTest::frameSetDialogPassesSizesOn()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagFRAMESET"), [](QDialog *dialog) {
        QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("30%,*"));
        QTest::keyClicks(textBox(dialog, "Text2"), QStringLiteral(" 200 ,*"));
        button(dialog, "Command1")->click();
    });
    QCOMPARE(picture(w.active()), QStringLiteral("<frameset rows=\"30%,*\" cols=\" 200 ,*\"></frameset>|"));
}

// The four rows cross each dialog with each way of dismissing it: the Command2 button or the
// window's close box.
void FrameDialogsTest::cancelAndCloseBoxInsertNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Form19 Cancel") << "TagFrame" << "Form19" << false;
    QTest::newRow("Form19 close box") << "TagFrame" << "Form19" << true;
    QTest::newRow("Form20 Cancel") << "TagFRAMESET" << "Form20" << false;
    QTest::newRow("Form20 close box") << "TagFRAMESET" << "Form20" << true;
}

void FrameDialogsTest::cancelAndCloseBoxInsertNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, closeBox);
    TestWindow w;
    setPicture(w.active(), QStringLiteral("x[y]z"));
    // Opening twice checks two things. Text typed during the first opening must not show up in the
    // second. Neither way of dismissing may change the picture, and that includes the selection.
    for (int opening = 0; opening < 2; ++opening) {
        runModal(w, item, [&](QDialog *dialog) {
            // Every opening starts from the defaults.
            QCOMPARE(textBox(dialog, "Text1")->text(), QString());
            QTest::keyClicks(textBox(dialog, "Text1"), QStringLiteral("typed"));
            if (closeBox)
                dialog->close();
            else
                button(dialog, "Command2")->click();
        });
        QVERIFY(!findDialog(w, name));
        QCOMPARE(picture(w.active()), QStringLiteral("x[y]z"));
    }
}

QTEST_MAIN(FrameDialogsTest)
#include "tst_frame_dialogs.moc"
