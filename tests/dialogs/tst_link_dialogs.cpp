/*
 * Tests the link, image and link-to-file features. It checks the builders linkText, imageText and
 * linkPathOfFile, the Form5 link dialog opened by TagLinkForm5, the Form33 image dialog opened by
 * TagIMG, and TagLinkFile, which goes straight to an open-file request. Tests that involve
 * browsing queue their file answers in openAnswers before running. Each request is recorded in
 * openRequests with its filter and last file name, so a test can check both what was asked and
 * what was inserted. The anonymous namespace holds helpers that act the way a user would, plus the
 * exact filter strings that requests are compared with.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/links/link_dialogs.h"
#include "dialogs/links/link_texts.h"
#include "files/file_commands.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextDocument>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

QRadioButton *option(QWidget *dialog, const QString &name)
{
    // Looks up a radio button by its object name inside the dialog.
    return control<QRadioButton>(dialog, name);
}

// Clicks an option button on its round indicator, as a user would; the
// middle of a stretched button may lie beyond its caption.
void clickOption(QRadioButton *choice)
{
    // The style option is built from this button, so subElementRect returns the indicator
    // rectangle for the button's own geometry and style.
    QStyleOptionButton option;
    option.initFrom(choice);
    const QRect indicator = choice->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, choice);
    // The indicator's center is in the button's local coordinates, which is what mouseClick
    // expects for this widget.
    QTest::mouseClick(choice, Qt::LeftButton, {}, indicator.center());
}

// Selecting everything first makes any typing replace the old text. An empty string would type
// nothing and leave the old text selected, so Delete clears the box instead.
void typeOver(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// "x [sel] y": the text with the middle word selected.
// The text a widget's tool tip shows: Qt draws a tool tip that might be rich
// text as rich text.
QString shownToolTip(QWidget *widget)
{
    // A tip that is escaped and a tip written in markup both compare by their visible characters,
    // because the check uses the plain text of the document that was built.
    const QString tip = widget->toolTip();
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    return shown.toPlainText();
}

void selectMiddleWord(DocumentWindow *document)
{
    // Selection start 2 and length 3 cover "sel" in "x sel y": "x" is at 0, the space at 1, and
    // "sel" at 2 to 4.
    document->loadText(QStringLiteral("x sel y"));
    document->setSelStart(2);
    document->setSelLength(3);
}

// These are the checks shared by Form5 and Form33. The dialog is modal, it is the active modal
// widget, it is parented to the main window, it has a close button but no minimize or maximize
// button, and its size is fixed.
void verifyTagDialogFrame(TestWindow &w, QDialog *dialog, const char *name, const QString &caption)
{
    QCOMPARE(dialog->objectName(), QString::fromLatin1(name));
    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(dialog->isModal());
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->parentWidget(), w.window.get());
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
}

// Each filter is a run of description|pattern pairs with a trailing bar, and each is compared as
// an exact string. kImageFilter is for the image dialog's browse. kLinkFilter is for TagLinkFile
// and for any Open after it. kOpenFilter is for Open before any link to a file.
const QString kImageFilter = QStringLiteral(
    "GIF及びJPEGファイル(*.gif;*.jpg)|*.gif;*.jpg|ビットマップファイル(*.bmp)|*.bmp|PCXファイル(*.pcx)|*.pcx|"
    "TIFF(*.tif)|*.tif|メタファイル(*wmf)|*.wmf|Targa(*.tga)|*.tga|すべてのファイル(*.*)|*.*|");
const QString kLinkFilter = QStringLiteral(
    "HTMLファイル|*.htm;*.html|アーカイブ|*.lzh;*.zip;*.cab;*.rar|画像ファイル|*.gif;*.jpg;*.bmp;*.pcx|"
    "すべてのファイル|*.*|");
const QString kOpenFilter = QStringLiteral("HTMLファイル|*.htm;*.html|テキスト文書|*.txt|すべてのファイル|*.*|");

} // namespace

class LinkDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void linkText_data();
    void linkText();
    void imageText_data();
    void imageText();
    void linkPathOfFile_data();
    void linkPathOfFile();

    void linkDialogDefaults();
    void linkKindReplacesAddress_data();
    void linkKindReplacesAddress();
    void linkDialogInsertsAnchor_data();
    void linkDialogInsertsAnchor();
    void linkDialogCancelAndCloseBoxInsertNothing();

    void imageDialogDefaults();
    void browsedImageInserted_data();
    void browsedImageInserted();
    void nameOnlyFollowsLastBrowsedFile();
    void nameOnlyBeforeBrowsingEmptiesFile();
    void cancelledBrowseChangesNothing();
    void imageFileDialogForgetsWhenClosed();
    void imageDialogCancelInsertsNothing();

    void linkToFile_data();
    void linkToFile();
    void linkToFileRefusesMissingFolder();
    void cancelledLinkToFileInsertsNothing();
    void openShowsLinkFileTypesFromThenOn();
};

void LinkDialogsTest::linkText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lineBreakTag");
    QTest::addColumn<bool>("newLine");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("http:// Top, new line") << "http://" << "Top" << false << true
                                           << "<a href=\"http://\">\r\nTop\r\n</a>\r\n";
    QTest::newRow("<br>, no new line") << "http://a.jp/" << "A" << true << false
                                       << "<a href=\"http://a.jp/\">\r\nA\r\n</a><br>";
    QTest::newRow("<br> and new line") << "mailto:me@a.jp" << "me" << true << true
                                       << "<a href=\"mailto:me@a.jp\">\r\nme\r\n</a><br>\r\n";
    QTest::newRow("all empty") << "" << "" << false << false << "<a href=\"\">\r\n\r\n</a>";
    QTest::newRow("values as typed") << "a\"b" << "<i>x</i>" << false << false
                                     << "<a href=\"a\"b\">\r\n<i>x</i>\r\n</a>";
}

void LinkDialogsTest::linkText()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(bool, lineBreakTag);
    QFETCH(bool, newLine);
    QFETCH(QString, inserted);
    QCOMPARE(surimaru::linkText({address, text, lineBreakTag, newLine}), inserted);
}

void LinkDialogsTest::imageText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("nameOnly");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("border");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("full path, border 0") << "/img/p.gif" << false << "" << "0" << false
                                         << "<img src=\"file:///img/p.gif\" alt=\"\" border=\"0\">";
    QTest::newRow("name only") << "p.gif" << true << "" << "0" << false << "<img src=\"p.gif\" alt=\"\" border=\"0\">";
    QTest::newRow("no border") << "p.gif" << true << "写真" << "" << false << "<img src=\"p.gif\" alt=\"写真\">";
    QTest::newRow("centred") << "/img/p.gif" << false << "P" << "2" << true
                             << "<center><img src=\"file:///img/p.gif\" alt=\"P\" border=\"2\"></center>";
    QTest::newRow("typed name, box unchecked") << "p.gif" << false << "" << "" << false
                                               << "<img src=\"file://p.gif\" alt=\"\">";
    QTest::newRow("all empty") << "" << false << "" << "" << false << "<img src=\"file://\" alt=\"\">";
}

void LinkDialogsTest::imageText()
{
    QFETCH(QString, file);
    QFETCH(bool, nameOnly);
    QFETCH(QString, alt);
    QFETCH(QString, border);
    QFETCH(bool, centered);
    QFETCH(QString, inserted);
    QCOMPARE(surimaru::imageText({file, nameOnly, alt, border, centered}), inserted);
}

// Characters that would change the meaning of a URL or split the attribute are percent-encoded: #,
// %, ?, the double quote, &, backslash and newline. Slashes, spaces and non-ASCII text pass
// through, and a bare file name comes back unchanged.
void LinkDialogsTest::linkPathOfFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("link");
    QTest::newRow("/web/doc/a.htm") << "/web/doc/a.htm" << "/web/doc/a.htm";
    QTest::newRow("spaces kept") << "/web/My Pages/a b.htm" << "/web/My Pages/a b.htm";
    QTest::newRow("Japanese kept") << "/ホーム/写真/夏.jpg" << "/ホーム/写真/夏.jpg";
    QTest::newRow("a#1: not a fragment") << "/web/a#1.htm" << "/web/a%231.htm";
    QTest::newRow("100%: not an escape") << "/web/100%.htm" << "/web/100%25.htm";
    QTest::newRow("q?: not a query") << "/web/q?.htm" << "/web/q%3F.htm";
    QTest::newRow("quote: attribute stays whole") << "/web/\"hi\".htm" << "/web/%22hi%22.htm";
    QTest::newRow("&copy: no character reference") << "/web/&copy.htm" << "/web/%26copy.htm";
    QTest::newRow("backslash in a name") << "/web/a\\b.htm" << "/web/a%5Cb.htm";
    QTest::newRow("line break in a name") << "/web/a\nb.htm" << "/web/a%0Ab.htm";
    QTest::newRow("name alone") << "p.gif" << "p.gif";
}

void LinkDialogsTest::linkPathOfFile()
{
    QFETCH(QString, path);
    QFETCH(QString, link);
    QCOMPARE(surimaru::linkPathOfFile(path), link);
}

void LinkDialogsTest::linkDialogDefaults()
{
    struct Kind {
        const char *name;
        QString caption;
        QString toolTip;
    };
    // The kinds are listed in the expected on-screen order, not in the order of their option
    // names; Option6 comes second, for example.
    const QList<Kind> kinds = {
        {"Option1", "http://",
         "一般のURL(http://www....)というように入力します。するとそのアドレスへとリンクします。"},
        {"Option6", "https://", "httpsのリンクです。"},
        {"Option2", "Mailto:", "メールアドレスへのリンクです。"},
        {"Option3", "file://", "ファイルのリンクです。"},
        {"Option7", "ftp://", "ftpサーバーへのリンクです。"},
        {"Option8", "news:", "newsサーバーへのリンクです。"},
        {"Option4", "その他", "その他のリンクです。"},
        {"Option5", "ユーザー定義", "ユーザー独自のリンクです。何でも可能。"},
    };
    TestWindow w;
    runModal(w, QStringLiteral("TagLinkForm5"), [&](QDialog *dialog) {
        verifyTagDialogFrame(w, dialog, "Form5", QStringLiteral("リンクの設定"));
        QCOMPARE(control<QGroupBox>(dialog, QStringLiteral("Frame1"))->title(), QStringLiteral("リンクの種類"));
        QRadioButton *previous = nullptr;
        // Index 5 is the first kind on the second row, so its top must lie below the previous
        // button's bottom. Every other kind after the first shares the row of the one before it,
        // which means its top is above the previous bottom and it sits further right.
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            QRadioButton *kind = option(dialog, QString::fromLatin1(kinds[i].name));
            QCOMPARE(kind->text(), kinds[i].caption);
            QCOMPARE(kind->toolTip(), kinds[i].toolTip);
            QCOMPARE(kind->isChecked(), i == 0);
            // Two rows: five kinds on the first, three on the second, each
            // row from left to right.
            if (i == 5) {
                QVERIFY(kind->y() > previous->geometry().bottom());
            } else if (i > 0) {
                QVERIFY(kind->y() < previous->geometry().bottom());
                QVERIFY(kind->x() > previous->x());
            }
            previous = kind;
        }
        QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("リンクのアドレス："));
        QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label2"))->text(), QStringLiteral("リンクする文字列："));
        QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("http://"));
        QCOMPARE(textBox(dialog, "Text1")->toolTip(), QStringLiteral("リンク先のアドレスを入力して下さい。"));
        QCOMPARE(textBox(dialog, "Text2")->text(), QString());
        QCOMPARE(textBox(dialog, "Text2")->toolTip(), QStringLiteral("リンクボタンの文字列を入力して下さい。"));
        QCOMPARE(checkBox(dialog, "Check2")->text(), QStringLiteral("改行(&<br>)コード追加"));
        // The tip is compared as it would be displayed, not as raw source.
        QCOMPARE(shownToolTip(checkBox(dialog, "Check2")), QStringLiteral("<BR>タグを追加します。　"));
        QVERIFY(!checkBox(dialog, "Check2")->isChecked());
        QCOMPARE(checkBox(dialog, "Check3")->text(), QStringLiteral("カーソルの自動改行"));
        // Check3 starts on and Check2 starts off. A link made without touching either ends with a
        // new line but no <br>.
        QVERIFY(checkBox(dialog, "Check3")->isChecked());
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("キャンセル"));
        QCOMPARE(button(dialog, "Command2")->toolTip(), QStringLiteral("何も挿入しない場合は押して下さい。"));
    });
}

// Option2's caption is "Mailto:", but the address it writes is lower case. Option4 and Option5
// empty the box.
void LinkDialogsTest::linkKindReplacesAddress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("address");
    QTest::newRow("https://") << "Option6" << "https://";
    QTest::newRow("Mailto: -> mailto:") << "Option2" << "mailto:";
    QTest::newRow("file://") << "Option3" << "file://";
    QTest::newRow("ftp://") << "Option7" << "ftp://";
    QTest::newRow("news:") << "Option8" << "news:";
    QTest::newRow("その他 -> empty") << "Option4" << "";
    QTest::newRow("ユーザー定義 -> empty") << "Option5" << "";
}

void LinkDialogsTest::linkKindReplacesAddress()
{
    QFETCH(QString, kind);
    QFETCH(QString, address);
    TestWindow w;
    runModal(w, QStringLiteral("TagLinkForm5"), [&](QDialog *dialog) {
        QLineEdit *addressBox = textBox(dialog, "Text1");
        // Typing first shows that choosing a kind replaces the address rather than appending to it
        // or keeping it.
        typeOver(addressBox, QStringLiteral("www.example.jp/typed"));
        clickOption(option(dialog, kind));
        QCOMPARE(addressBox->text(), address);
        // Back to http:// as well, whatever was typed meanwhile.
        QTest::keyClicks(addressBox, QStringLiteral("more"));
        clickOption(option(dialog, QStringLiteral("Option1")));
        QCOMPARE(addressBox->text(), QStringLiteral("http://"));
    });
}

// The expected document holds \n where linkText's result has \r\n. The second row clicks Check3,
// which is on by default, so that row ends without the trailing new line.
void LinkDialogsTest::linkDialogInsertsAnchor_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clickLineBreakTag");
    QTest::addColumn<bool>("clickNewLine");
    QTest::addColumn<QString>("document");
    QTest::newRow("x [sel] y, Top at once") << "http://" << "Top" << false << false
                                            << "x <a href=\"http://\">\nTop\n</a>\n y";
    QTest::newRow("x [sel] y, <br> no new line") << "http://a.jp/" << "A" << true << true
                                                 << "x <a href=\"http://a.jp/\">\nA\n</a><br> y";
}

void LinkDialogsTest::linkDialogInsertsAnchor()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(bool, clickLineBreakTag);
    QFETCH(bool, clickNewLine);
    QFETCH(QString, document);
    TestWindow w;
    selectMiddleWord(w.active());
    runModal(w, QStringLiteral("TagLinkForm5"), [&](QDialog *dialog) {
        typeOver(textBox(dialog, "Text1"), address);
        QTest::keyClicks(textBox(dialog, "Text2"), text);
        if (clickLineBreakTag)
            checkBox(dialog, "Check2")->click();
        if (clickNewLine)
            checkBox(dialog, "Check3")->click();
        button(dialog, "Command1")->click();
    });
    QVERIFY(!findDialog(w, QStringLiteral("Form5")));
    verifyInsertedOnce(w.active(), document.chopped(2) + u'|' + document.right(2), QStringLiteral("x sel y"));
}

// The first opening is dismissed with Command2 and the second with the close box. Between them,
// the test checks that the dialog starts fresh.
void LinkDialogsTest::linkDialogCancelAndCloseBoxInsertNothing()
{
    TestWindow w;
    selectMiddleWord(w.active());
    runModal(w, QStringLiteral("TagLinkForm5"), [](QDialog *dialog) {
        QTest::keyClicks(textBox(dialog, "Text2"), QStringLiteral("Top"));
        button(dialog, "Command2")->click();
        QVERIFY(!dialog->isVisible());
    });
    runModal(w, QStringLiteral("TagLinkForm5"), [](QDialog *dialog) {
        // A fresh dialog: nothing of the last opening is left.
        QCOMPARE(textBox(dialog, "Text2")->text(), QString());
        QTest::keyClicks(textBox(dialog, "Text2"), QStringLiteral("Top"));
        dialog->close();
    });
    // QTRY_VERIFY polls until its condition holds, so the dialog may disappear only after further
    // events have been processed.
    QTRY_VERIFY(!findDialog(w, QStringLiteral("Form5")));
    QCOMPARE(w.active()->text(), QStringLiteral("x sel y"));
    QCOMPARE(w.active()->selText(), QStringLiteral("sel"));
}

void LinkDialogsTest::imageDialogDefaults()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagIMG"), [&](QDialog *dialog) {
        verifyTagDialogFrame(w, dialog, "Form33", QStringLiteral("画像の表示"));
        auto *fileFrame = control<QGroupBox>(dialog, QStringLiteral("Frame1"));
        auto *otherFrame = control<QGroupBox>(dialog, QStringLiteral("Frame2"));
        QCOMPARE(fileFrame->title(), QStringLiteral("画像ファイル"));
        QCOMPARE(otherFrame->title(), QStringLiteral("その他設定"));
        // Looking up each child inside its own group box checks the grouping as well as the
        // control.
        for (const char *name : {"Text1", "Command3", "Check2"})
            QVERIFY(fileFrame->findChild<QWidget *>(QString::fromLatin1(name)));
        for (const char *name : {"Text2", "Text3", "Check1", "Label1", "Label2"})
            QVERIFY(otherFrame->findChild<QWidget *>(QString::fromLatin1(name)));
        QCOMPARE(textBox(dialog, "Text1")->text(), QString());
        QCOMPARE(textBox(dialog, "Text2")->text(), QString());
        // Text3 starts at "0", so a border="0" attribute appears unless the user clears it.
        QCOMPARE(textBox(dialog, "Text3")->text(), QStringLiteral("0"));
        QCOMPARE(button(dialog, "Command3")->text(), QStringLiteral("参照"));
        QCOMPARE(checkBox(dialog, "Check2")->text(), QStringLiteral("ファイル名のみ取得"));
        QVERIFY(!checkBox(dialog, "Check2")->isChecked());
        QCOMPARE(checkBox(dialog, "Check1")->text(), QStringLiteral("画像を中央に表示"));
        QVERIFY(!checkBox(dialog, "Check1")->isChecked());
        QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label1"))->text(),
                 QStringLiteral("画像が表示されるまでの替わりの文字："));
        QCOMPARE(control<QLabel>(dialog, QStringLiteral("Label2"))->text(), QStringLiteral("画像の周りの線の幅"));
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    });
}

// The shown column is what Text1 holds after browsing. With name only, the box gets just the file
// name, encoded as linkPathOfFile does, so "/img/#1.gif" shows "%231.gif". With an empty border,
// the attribute is dropped.
void LinkDialogsTest::browsedImageInserted_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("nameOnly");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("border");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<QString>("document");
    QTest::newRow("/img/p.gif, defaults") << "/img/p.gif" << false << "/img/p.gif" << "0" << false
                                          << "x <img src=\"file:///img/p.gif\" alt=\"\" border=\"0\"> y";
    QTest::newRow("name only") << "/img/p.gif" << true << "p.gif" << "0" << false
                               << "x <img src=\"p.gif\" alt=\"\" border=\"0\"> y";
    QTest::newRow("no border, centred") << "/img/p.gif" << false << "/img/p.gif" << "" << true
                                        << "x <center><img src=\"file:///img/p.gif\" alt=\"\"></center> y";
    QTest::newRow("#1.gif, name only") << "/img/#1.gif" << true << "%231.gif" << "0" << false
                                       << "x <img src=\"%231.gif\" alt=\"\" border=\"0\"> y";
}

void LinkDialogsTest::browsedImageInserted()
{
    QFETCH(QString, chosen);
    QFETCH(bool, nameOnly);
    QFETCH(QString, shown);
    QFETCH(QString, border);
    QFETCH(bool, centered);
    QFETCH(QString, document);
    TestWindow w;
    selectMiddleWord(w.active());
    // One queued answer serves the single browse that the callback makes.
    w.dialogs.openAnswers << chosen;
    runModal(w, QStringLiteral("TagIMG"), [&](QDialog *dialog) {
        if (nameOnly)
            checkBox(dialog, "Check2")->click();
        button(dialog, "Command3")->click();
        QCOMPARE(textBox(dialog, "Text1")->text(), shown);
        typeOver(textBox(dialog, "Text3"), border);
        if (centered)
            checkBox(dialog, "Check1")->click();
        button(dialog, "Command1")->click();
    });
    QVERIFY(!findDialog(w, QStringLiteral("Form33")));
    QCOMPARE(w.active()->text(), document);
    // The caret lands right after the inserted tag, that is, before the last two characters " y".
    QCOMPARE(w.active()->selStart(), document.size() - 2);
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    QCOMPARE(w.dialogs.openRequests[0].filter, kImageFilter);
    // The image dialog has a file dialog of its own.
    QCOMPARE(w->fileDialogs().open.filter, kOpenFilter);
}

void LinkDialogsTest::nameOnlyFollowsLastBrowsedFile()
{
    TestWindow w;
    w.dialogs.openAnswers << QStringLiteral("/img/old.jpg") << QStringLiteral("/photos/夏/p.gif");
    runModal(w, QStringLiteral("TagIMG"), [&](QDialog *dialog) {
        QLineEdit *file = textBox(dialog, "Text1");
        QCheckBox *nameOnly = checkBox(dialog, "Check2");
        button(dialog, "Command3")->click();
        button(dialog, "Command3")->click();
        QCOMPARE(file->text(), QStringLiteral("/photos/夏/p.gif"));
        typeOver(file, QStringLiteral("typed.gif"));
        nameOnly->click();
        QCOMPARE(file->text(), QStringLiteral("p.gif"));
        nameOnly->click();
        QCOMPARE(file->text(), QStringLiteral("/photos/夏/p.gif"));
        // The second browse started where the first one ended.
        QCOMPARE(w.dialogs.openRequests[1].lastFileName, QStringLiteral("/img/old.jpg"));
        button(dialog, "Command1")->click();
    });
    QCOMPARE(w.active()->text(), QStringLiteral("<img src=\"file:///photos/夏/p.gif\" alt=\"\" border=\"0\">"));
}

// Before any browse there is no remembered file, so toggling Check2 either way empties the box and
// discards whatever was typed.
void LinkDialogsTest::nameOnlyBeforeBrowsingEmptiesFile()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) {
        QLineEdit *file = textBox(dialog, "Text1");
        QTest::keyClicks(file, QStringLiteral("p.gif"));
        checkBox(dialog, "Check2")->click();
        QCOMPARE(file->text(), QString());
        QTest::keyClicks(file, QStringLiteral("q.gif"));
        checkBox(dialog, "Check2")->click();
        QCOMPARE(file->text(), QString());
    });
}

void LinkDialogsTest::cancelledBrowseChangesNothing()
{
    TestWindow w;
    // The second queued answer is empty. After it, Text1 keeps what was typed and /img/p.gif stays
    // remembered, so Check2 then shows "p.gif".
    w.dialogs.openAnswers << QStringLiteral("/img/p.gif") << QString();
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) {
        QLineEdit *file = textBox(dialog, "Text1");
        button(dialog, "Command3")->click();
        typeOver(file, QStringLiteral("typed.gif"));
        button(dialog, "Command3")->click();
        QCOMPARE(file->text(), QStringLiteral("typed.gif"));
        // The file chosen before the cancel is still the one the box follows.
        checkBox(dialog, "Check2")->click();
        QCOMPARE(file->text(), QStringLiteral("p.gif"));
    });
}

// The remembered file lasts only for one opening of the dialog. The next opening starts with an
// empty box, Check2 has no file to reduce, and its browse request carries no last file name.
void LinkDialogsTest::imageFileDialogForgetsWhenClosed()
{
    TestWindow w;
    w.dialogs.openAnswers << QStringLiteral("/img/p.gif");
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) { button(dialog, "Command3")->click(); });
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) {
        QCOMPARE(textBox(dialog, "Text1")->text(), QString());
        checkBox(dialog, "Check2")->click();
        QCOMPARE(textBox(dialog, "Text1")->text(), QString());
        button(dialog, "Command3")->click();
    });
    QCOMPARE(w.dialogs.openRequests.size(), 2);
    QCOMPARE(w.dialogs.openRequests[1].lastFileName, QString());
}

// Canceling after a successful browse and closing with the close box each leave the text and the
// selection unchanged.
void LinkDialogsTest::imageDialogCancelInsertsNothing()
{
    TestWindow w;
    selectMiddleWord(w.active());
    w.dialogs.openAnswers << QStringLiteral("/img/p.gif");
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) {
        button(dialog, "Command3")->click();
        button(dialog, "Command2")->click();
    });
    runModal(w, QStringLiteral("TagIMG"), [](QDialog *dialog) { dialog->close(); });
    QTRY_VERIFY(!findDialog(w, QStringLiteral("Form33")));
    QCOMPARE(w.active()->text(), QStringLiteral("x sel y"));
    QCOMPARE(w.active()->selText(), QStringLiteral("sel"));
}

void LinkDialogsTest::linkToFile_data()
{
    // "<dir>" stands for the test's own folder: the open dialog takes only a
    // path whose folder exists.
    QTest::addColumn<int>("selStart");
    // An empty selection gives an empty anchor with the caret after it. A selection becomes the
    // anchor's text. "Q&A #2.htm" is encoded as linkPathOfFile does, and its space is kept.
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("afterCaret");
    QTest::newRow("ab|cd") << 2 << 0 << "<dir>/doc/a.htm" << "ab<a href=\"file://<dir>/doc/a.htm\"></a>cd" << "cd";
    QTest::newRow("a[bc]d") << 1 << 2 << "<dir>/doc/a.htm" << "a<a href=\"file://<dir>/doc/a.htm\">bc</a>d"
                            << "d";
    QTest::newRow("ab|cd, Q&A #2.htm") << 2 << 0 << "<dir>/Q&A #2.htm"
                                       << "ab<a href=\"file://<dir>/Q%26A %232.htm\"></a>cd" << "cd";
}

void LinkDialogsTest::linkToFile()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, chosen);
    QFETCH(QString, document);
    QFETCH(QString, afterCaret);
    TestWindow w;
    // Creating "doc" makes the folder in the first two rows exist, so the open dialog takes the
    // path on the first try.
    QVERIFY(QDir(w.folder.path()).mkpath(QStringLiteral("doc")));
    chosen.replace(QStringLiteral("<dir>"), w.folder.path());
    document.replace(QStringLiteral("<dir>"), w.folder.path());
    w.active()->loadText(QStringLiteral("abcd"));
    w.active()->setSelStart(selStart);
    w.active()->setSelLength(selLength);
    w.dialogs.openAnswers << chosen;
    // TagLinkFile opens no form of its own; it goes straight to one open-file request.
    w.run(QStringLiteral("TagLinkFile"));
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    QCOMPARE(w.dialogs.openRequests[0].filter, kLinkFilter);
    // An empty list of refused paths shows that the chosen path was accepted on the first try.
    QCOMPARE(w.dialogs.refusedPaths, QStringList());
    // The length of afterCaret says how many trailing characters follow the caret, so the bar is
    // placed that far from the end.
    verifyInsertedOnce(w.active(), document.chopped(afterCaret.size()) + u'|' + afterCaret, QStringLiteral("abcd"));
}

void LinkDialogsTest::linkToFileRefusesMissingFolder()
{
    TestWindow w;
    selectMiddleWord(w.active());
    // The first answer's folder does not exist, so it must be refused. The second path's file is
    // never created, and the folder existing is enough here.
    const QString missing = w.path(QStringLiteral("no-such-folder/a.htm"));
    w.dialogs.openAnswers << missing << w.path(QStringLiteral("a.htm"));
    w.run(QStringLiteral("TagLinkFile"));
    // The dialog said no and stayed open; the second path was taken.
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    QCOMPARE(w.dialogs.refusedPaths, QStringList{missing});
    // The selected "sel" becomes the anchor's text, and the path is unchanged because it has no
    // characters that need encoding.
    QCOMPARE(w.active()->text(), QStringLiteral("x <a href=\"file://%1\">sel</a> y").arg(w.path(QStringLiteral("a.htm"))));
}

void LinkDialogsTest::cancelledLinkToFileInsertsNothing()
{
    TestWindow w;
    selectMiddleWord(w.active());
    // The changed flag is cleared after the text is loaded, so isChanged afterwards reflects only
    // what the command did.
    w.active()->setChanged(false);
    w.run(QStringLiteral("TagLinkFile"));
    // Nothing is queued, and the single request is expected to leave the text, the selection and
    // the changed flag as they were.
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    QCOMPARE(w.active()->text(), QStringLiteral("x sel y"));
    QCOMPARE(w.active()->selText(), QStringLiteral("sel"));
    QVERIFY(!w.active()->isChanged());
}

void LinkDialogsTest::openShowsLinkFileTypesFromThenOn()
{
    TestWindow w;
    // The requests are numbered in order: 0 is this Open, 1 is the link to a file, and 2 and 3 are
    // the two later Opens.
    w.run(QStringLiteral("FileOpen"));
    w.dialogs.openAnswers << w.path(QStringLiteral("a.htm"));
    w.run(QStringLiteral("TagLinkFile"));
    w.run(QStringLiteral("FileOpen"));
    w.run(QStringLiteral("FileOpen"));
    QCOMPARE(w.dialogs.openRequests.size(), 4);
    QCOMPARE(w.dialogs.openRequests[0].filter, kOpenFilter);
    // Both later Opens are checked, which shows the change lasts beyond the first Open after the
    // link.
    for (int later : {2, 3}) {
        QCOMPARE(w.dialogs.openRequests[later].filter, kLinkFilter);
        // Open starts at the file the link was made to.
        QCOMPARE(w.dialogs.openRequests[later].lastFileName, w.path(QStringLiteral("a.htm")));
    }
}

QTEST_MAIN(LinkDialogsTest)
#include "tst_link_dialogs.moc"
