/*
 * Checks the page-level insertion feature: the text builders for <body>, the full HTML skeleton
 * and its pieces, the beginner skeleton and <meta>. It also drives the Form16, Form9 and Form3
 * dialogs and the dialog-less beginner command, each through TestWindow. Builders are expected to
 * join lines with CRLF and copy every field verbatim. Document text is compared in "\n" form
 * through inEditor, or in the picture notation where "[...]" is the selection and "|" the caret.
 * Color buttons take scripted answers from w.dialogs.colorAnswers and log each initial color in
 * w.dialogs.colorInitials; the last chosen color is kept on the main window and shared by both
 * color-bearing dialogs.
 */
#include "insertion_checks.h"
#include "dialog_testing.h"

#include "dialogs/pages/page_texts.h"
#include "workspace/fixed_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Line separator of generated text; expectations built from line lists are joined with it when
// compared with builder output.
const QString kCrLf = QStringLiteral("\r\n");

// Thin wrapper over control<> whose default widget type lets colorOf look up any named control
// without naming its class.
template <class Control = QWidget>
Control *find(QWidget *dialog, const QString &name)
{
    return control<Control>(dialog, name);
}

QLineEdit *textBox(QWidget *dialog, const QString &name)
{
    return find<QLineEdit>(dialog, name);
}

// Takes a QString so names built with arg, such as Command%1, can be passed.
QPushButton *button(QWidget *dialog, const QString &name)
{
    return find<QPushButton>(dialog, name);
}

// Swatches form a control array, Picture1(0) to Picture1(4), one per color row: background, text,
// link, active, visited.
QColor swatchColor(QWidget *dialog, int row)
{
    return find<ColorSwatch>(dialog, QStringLiteral("Picture1(%1)").arg(row))->color();
}

// Reads the palette role, so a sample counts as repainted only if its palette changes.
QColor colorOf(QWidget *dialog, const QString &name, QPalette::ColorRole role)
{
    return find(dialog, name)->palette().color(role);
}

// The text as the editor holds it: one "\n" for each CRLF.
QString inEditor(const QStringList &lines)
{
    return lines.join(u'\n');
}

// Every Form16 skeleton carries this meta line after the title; the beginner skeleton does not.
const QString kEditorMeta = QStringLiteral("<meta name=\"editor\" content=\"Surimaru\">");
// The body tag a default-constructed PageColors produces; its alink value is pink.
const QString kDefaultBody = QStringLiteral(
    "<body bgcolor=\"white\" text=\"black\" link=\"blue\" alink=\"pink\" vlink=\"red\">");
const QColor kMagenta(255, 0, 255);
// The swatches of the five color rows as each opening shows them.
const QList<QColor> kStartSwatches = {Qt::white, Qt::black, Qt::blue, kMagenta, Qt::red};
// Default text of each color row; row 3 reads "pink" while its swatch starts as kMagenta, and both
// are checked as they stand.
const QStringList kDefaultColorTexts = {"white", "black", "blue", "pink", "red"};

} // namespace

// Registering these structs lets QTest::addColumn and QFETCH carry them as table columns.
Q_DECLARE_METATYPE(surimaru::PageColors)
Q_DECLARE_METATYPE(surimaru::PageSkeletonFields)

class PageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void bodyText_data();
    void bodyText();
    void pageSkeletonText_data();
    void pageSkeletonText();
    void pageSkeletonPieces_data();
    void pageSkeletonPieces();
    void beginnerSkeletonText();
    void metaText_data();
    void metaText();

    void skeletonDialogDefaults();
    void skeletonDialogOkWithDefaults();
    void skeletonReplacesSelectionInOneUndoStep();
    void authorCheckBoxDisablesAndKeepsName();
    void bodyDialogDefaultsAndOk();
    void colorButtonPaintsRowAndSample_data();
    void colorButtonPaintsRowAndSample();
    void typingRepaintsNothing();
    void cancelledColorDialogChangesNothing();
    void colorDialogSharedAcrossRowsAndDialogs();
    void cancelAndCloseBoxInsertNothing_data();
    void cancelAndCloseBoxInsertNothing();
    void beginnerCommandInsertsAtCaret_data();
    void beginnerCommandInsertsAtCaret();
    void metaDialogDefaults();
    void metaDialogWritesNameAsTyped_data();
    void metaDialogWritesNameAsTyped();
};

void PageDialogsTest::bodyText_data()
{
    QTest::addColumn<PageColors>("colors");
    QTest::addColumn<QString>("text");
    // The body always ends with an empty line before </body>, as the \r\n\r\n shows.
    QTest::newRow("defaults") << PageColors() << kDefaultBody + QStringLiteral("\r\n\r\n</body>");
    QTest::newRow("all empty") << PageColors{"", "", "", "", ""}
                               << QStringLiteral("<body bgcolor=\"\" text=\"\" link=\"\" alink=\"\" vlink=\"\">"
                                                 "\r\n\r\n</body>");
    QTest::newRow("#hex from buttons") << PageColors{"#FFFFFF", "#000000", "#0000FF", "#FF00FF", "#800080"}
                                       << QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" "
                                                         "alink=\"#FF00FF\" vlink=\"#800080\">\r\n\r\n</body>");
    // Values are inserted as given: spaces are kept and a quote is not escaped.
    QTest::newRow("as typed: [ gray ], [a\"b]") << PageColors{" gray ", "a\"b", "blue", "pink", "red"}
                                                << QStringLiteral("<body bgcolor=\" gray \" text=\"a\"b\" link=\"blue\" "
                                                                  "alink=\"pink\" vlink=\"red\">\r\n\r\n</body>");
}

void PageDialogsTest::bodyText()
{
    QFETCH(PageColors, colors);
    QFETCH(QString, text);
    QCOMPARE(surimaru::bodyText(colors), text);
}

void PageDialogsTest::pageSkeletonText_data()
{
    QTest::addColumn<PageSkeletonFields>("fields");
    QTest::addColumn<QStringList>("lines");
    // Fields are title, colors, basefont size, author flag and author name, in that order. Empty
    // colors {} fall back to the defaults, and an empty size still writes basefont with size="".
    QTest::newRow("defaults, no size") << PageSkeletonFields{QStringLiteral("無題標準ページ"), {}, "", true, ""}
                                       << QStringList{"<html>",
                                                      "<head>",
                                                      "<title>無題標準ページ</title>",
                                                      kEditorMeta,
                                                      "<meta name=\"author\" content=\"\">",
                                                      "</head>",
                                                      kDefaultBody,
                                                      "<basefont size=\"\">",
                                                      "",
                                                      "</body>",
                                                      "</html>"};
    // With the flag off, the author meta line is dropped entirely and the name, here "kept", is
    // ignored.
    QTest::newRow("no author") << PageSkeletonFields{QStringLiteral("無題標準ページ"), {}, "", false, "kept"}
                               << QStringList{"<html>",
                                              "<head>",
                                              "<title>無題標準ページ</title>",
                                              kEditorMeta,
                                              "</head>",
                                              kDefaultBody,
                                              "<basefont size=\"\">",
                                              "",
                                              "</body>",
                                              "</html>"};
    // Title and colors go in untrimmed; an empty alink stays an empty attribute instead of taking
    // its default.
    QTest::newRow("size 3, author, #hex, untrimmed title")
        << PageSkeletonFields{QStringLiteral(" My page "), {"#FFFFCC", "#333333", "navy", "", "purple"},
                              "3", true, QStringLiteral("山田")}
        << QStringList{"<html>",
                       "<head>",
                       "<title> My page </title>",
                       kEditorMeta,
                       "<meta name=\"author\" content=\"山田\">",
                       "</head>",
                       "<body bgcolor=\"#FFFFCC\" text=\"#333333\" link=\"navy\" alink=\"\" vlink=\"purple\">",
                       "<basefont size=\"3\">",
                       "",
                       "</body>",
                       "</html>"};
    // With every field empty, only the editor meta line keeps its content.
    QTest::newRow("all empty") << PageSkeletonFields{"", {"", "", "", "", ""}, "", true, ""}
                               << QStringList{"<html>",
                                              "<head>",
                                              "<title></title>",
                                              kEditorMeta,
                                              "<meta name=\"author\" content=\"\">",
                                              "</head>",
                                              "<body bgcolor=\"\" text=\"\" link=\"\" alink=\"\" vlink=\"\">",
                                              "<basefont size=\"\">",
                                              "",
                                              "</body>",
                                              "</html>"};
}

void PageDialogsTest::pageSkeletonText()
{
    QFETCH(PageSkeletonFields, fields);
    QFETCH(QStringList, lines);
    // Lines are joined with CRLF and no trailing line break, so the text ends at </html>.
    QCOMPARE(surimaru::pageSkeletonText(fields), lines.join(kCrLf));
}

void PageDialogsTest::pageSkeletonPieces_data()
{
    QTest::addColumn<bool>("withAuthor");
    QTest::addColumn<QString>("authorPiece");
    QTest::newRow("author [Ann]") << true << QStringLiteral("<meta name=\"author\" content=\"Ann\">\r\n");
    QTest::newRow("no author") << false << QString();
}

void PageDialogsTest::pageSkeletonPieces()
{
    QFETCH(bool, withAuthor);
    QFETCH(QString, authorPiece);
    // Five pieces whose concatenation is the text pageSkeletonText builds for these fields; the
    // author piece is an empty string when the flag is off, so the list still has five entries.
    const QStringList pieces =
        surimaru::pageSkeletonPieces({QStringLiteral("T"), {}, QStringLiteral("7"), withAuthor, QStringLiteral("Ann")});
    QCOMPARE(pieces, QStringList({
                         QStringLiteral("<html>\r\n<head>\r\n"),
                         QStringLiteral("<title>T</title>\r\n") + kEditorMeta + kCrLf,
                         authorPiece,
                         QStringLiteral("</head>\r\n"),
                         kDefaultBody + QStringLiteral("\r\n<basefont size=\"7\">\r\n\r\n</body>\r\n</html>"),
                     }));
}

// Fixed text with placeholders for title and body, the default body tag, and no meta lines.
void PageDialogsTest::beginnerSkeletonText()
{
    QCOMPARE(surimaru::beginnerSkeletonText(),
             QStringList({"<html>", "<head>", "<title>ここにタイトル</title>", "</head>", kDefaultBody,
                          "<!-- ここから下に本文、もしくはタグを挿入 -->", "", "</body>", "</html>"})
                 .join(kCrLf));
}

void PageDialogsTest::metaText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("text");
    // Empty fields are still written as empty attributes, and, as the third row shows, name and
    // content are copied without trimming or escaping.
    QTest::newRow("nothing entered") << "" << "" << "<meta name=\"\" content=\"\">";
    QTest::newRow("keywords: html, editor") << "keywords" << "html, editor"
                                            << "<meta name=\"keywords\" content=\"html, editor\">";
    QTest::newRow("as typed: [ robots ], [<x>]") << " robots " << "<x>" << "<meta name=\" robots \" content=\"<x>\">";
}

void PageDialogsTest::metaText()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, text);
    QCOMPARE(surimaru::metaText({name, content}), text);
}

void PageDialogsTest::skeletonDialogDefaults()
{
    TestWindow w;
    // Form16 comes from TagHTMLAlways and is checked while its modal loop runs.
    runModal(w, QStringLiteral("TagHTMLAlways"), [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form16"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("初期ページ設定(HTML)"));
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(textBox(dialog, "Text1")->text(), QStringLiteral("無題標準ページ"));
        // For row 0 to 4, the text boxes are Text2 to Text6 and the buttons Command1 to Command5,
        // while the swatches use the row index itself.
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(textBox(dialog, QStringLiteral("Text%1").arg(row + 2))->text(), kDefaultColorTexts[row]);
            QCOMPARE(swatchColor(dialog, row), kStartSwatches[row]);
            QCOMPARE(button(dialog, QStringLiteral("Command%1").arg(row + 1))->text(), QStringLiteral("色を参照"));
        }
        // The size list is fixed and starts with nothing chosen, which is why the default skeleton
        // writes size="".
        QComboBox *size = find<QComboBox>(dialog, "Combo1");
        QVERIFY(!size->isEditable());
        QCOMPARE(listOf(size), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
        QCOMPARE(size->currentText(), QString());

        // The sample area and its captions start on the dialog's own window color, not the white
        // of the background row. The captions fill their background, and
        // colorButtonPaintsRowAndSample expects them to take a chosen background too.
        const QColor window = dialog->palette().color(QPalette::Window);
        QCOMPARE(colorOf(dialog, "Picture2", QPalette::Window), window);
        const QStringList captions = {"基本テキスト", "リンク", "アクティブ", "一度見た"};
        const QList<QColor> captionColors = {Qt::black, Qt::blue, kMagenta, Qt::red};
        for (int i = 0; i < 4; ++i) {
            auto *caption = find<QLabel>(dialog, QStringLiteral("Label%1").arg(i + 9));
            QCOMPARE(caption->text(), captions[i]);
            QCOMPARE(caption->palette().color(QPalette::WindowText), captionColors[i]);
            QVERIFY(caption->autoFillBackground());
            QCOMPARE(caption->palette().color(QPalette::Window), window);
        }

        // The author option starts on, with an empty, enabled name box.
        QCheckBox *withAuthor = find<QCheckBox>(dialog, "Check1");
        QCOMPARE(withAuthor->text(), QStringLiteral("ページの作者名を指定："));
        QVERIFY(withAuthor->isChecked());
        QVERIFY(textBox(dialog, "Text7")->isEnabled());
        QCOMPARE(textBox(dialog, "Text7")->text(), QString());
        QCOMPARE(button(dialog, "Command6")->text(), QStringLiteral("タグの作成"));
        QCOMPARE(button(dialog, "Command7")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    });
}

void PageDialogsTest::skeletonDialogOkWithDefaults()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagHTMLAlways"),
             [](QDialog *dialog) { button(dialog, QStringLiteral("Command6"))->click(); });
    // The editor holds "\n" where the builder wrote CRLF, hence inEditor.
    QCOMPARE(w.active()->text(), inEditor({"<html>", "<head>", "<title>無題標準ページ</title>", kEditorMeta,
                                           "<meta name=\"author\" content=\"\">", "</head>", kDefaultBody,
                                           "<basefont size=\"\">", "", "</body>", "</html>"}));
    QVERIFY(!findDialog(w, QStringLiteral("Form16")));
}

void PageDialogsTest::skeletonReplacesSelectionInOneUndoStep()
{
    TestWindow w;
    // "[old]" is selected, so the skeleton must replace it.
    setPicture(w.active(), QStringLiteral("before\n[old]\nafter"));
    runModal(w, QStringLiteral("TagHTMLAlways"), [](QDialog *dialog) {
        QLineEdit *title = textBox(dialog, "Text1");
        // Select-all before typing replaces the default title instead of appending to it.
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Top"));
        pickFromList(find<QComboBox>(dialog, "Combo1"), QStringLiteral("4"));
        QTest::keyClicks(textBox(dialog, "Text7"), QStringLiteral("Ann"));
        button(dialog, "Command6")->click();
    });
    const QString skeleton =
        inEditor({"<html>", "<head>", "<title>Top</title>", kEditorMeta, "<meta name=\"author\" content=\"Ann\">",
                  "</head>", kDefaultBody, "<basefont size=\"4\">", "", "</body>", "</html>"});
    // The caret ends right after </html>, and the original text is passed so verifyInsertedOnce
    // can compare against the state before the insertion.
    verifyInsertedOnce(w.active(), QStringLiteral("before\n") + skeleton + QStringLiteral("|\nafter"),
                       QStringLiteral("before\nold\nafter"));
}

void PageDialogsTest::authorCheckBoxDisablesAndKeepsName()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagHTMLAlways"), [](QDialog *dialog) {
        // Unchecking disables the name box but keeps its text. The third click leaves the box
        // unchecked at OK, so the expected skeleton has no author line despite the typed name.
        QCheckBox *withAuthor = find<QCheckBox>(dialog, "Check1");
        QLineEdit *author = textBox(dialog, "Text7");
        QTest::keyClicks(author, QStringLiteral("Ann"));
        withAuthor->click();
        QVERIFY(!author->isEnabled());
        QCOMPARE(author->text(), QStringLiteral("Ann"));
        withAuthor->click();
        QVERIFY(author->isEnabled());
        withAuthor->click();
        button(dialog, "Command6")->click();
    });
    QCOMPARE(w.active()->text(), inEditor({"<html>", "<head>", "<title>無題標準ページ</title>", kEditorMeta, "</head>",
                                           kDefaultBody, "<basefont size=\"\">", "", "</body>", "</html>"}));
}

void PageDialogsTest::bodyDialogDefaultsAndOk()
{
    TestWindow w;
    // Form9 inserts only the body element, here replacing "x" inside the html tags.
    setPicture(w.active(), QStringLiteral("<html>[x]</html>"));
    runModal(w, QStringLiteral("TagBODY"), [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form9"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("<BODY>タグ初期設定"));
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        // Unlike Form16, rows map to Text1 to Text5, and the button caption differs.
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(textBox(dialog, QStringLiteral("Text%1").arg(row + 1))->text(), kDefaultColorTexts[row]);
            QCOMPARE(swatchColor(dialog, row), kStartSwatches[row]);
            QCOMPARE(button(dialog, QStringLiteral("Command%1").arg(row + 1))->text(), QStringLiteral("色の参照"));
        }
        // Label6 is the background strip; Label7 to Label10 are text captions, the first in the
        // system text color, and none fills its background.
        const QPalette system = dialog->palette();
        QCOMPARE(colorOf(dialog, "Label6", QPalette::Window), system.color(QPalette::Window));
        const QList<QColor> captionColors = {system.color(QPalette::WindowText), Qt::blue, kMagenta, Qt::red};
        for (int i = 0; i < 4; ++i) {
            auto *caption = find<QLabel>(dialog, QStringLiteral("Label%1").arg(i + 7));
            QCOMPARE(caption->palette().color(QPalette::WindowText), captionColors[i]);
            QVERIFY(!caption->autoFillBackground());
        }
        QCOMPARE(button(dialog, "Command6")->text(), QStringLiteral("作成"));
        QCOMPARE(button(dialog, "Command7")->text(), QStringLiteral("キャンセル"));
        button(dialog, "Command6")->click();
    });
    // The body lands in "\n" form with the caret after </body>.
    QCOMPARE(picture(w.active()), QStringLiteral("<html>") + kDefaultBody + QStringLiteral("\n\n</body>|</html>"));
    QVERIFY(!findDialog(w, QStringLiteral("Form9")));
}

void PageDialogsTest::colorButtonPaintsRowAndSample_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("textBoxName");
    QTest::addColumn<QString>("sampleName");
    QTest::addColumn<int>("sampleRole");
    QTest::addColumn<QString>("inserted");
    // Palette roles are stored as int columns and cast back to QPalette::ColorRole when read.
    const int background = QPalette::Window;
    const int text = QPalette::WindowText;
    // Each row gives the command, the color row, the text box that receives the hex string, the
    // sample that repaints, its palette role, and a snippet the inserted text must contain. Form16
    // text boxes are one number higher than Form9's, and its text-row captions two higher.
    QTest::newRow("Form9 background") << "TagBODY" << 0 << "Text1" << "Label6" << background
                                      << "<body bgcolor=\"#123456\" text=\"black\"";
    QTest::newRow("Form9 text") << "TagBODY" << 1 << "Text2" << "Label7" << text
                                << "<body bgcolor=\"white\" text=\"#123456\" link=\"blue\"";
    QTest::newRow("Form9 link") << "TagBODY" << 2 << "Text3" << "Label8" << text
                                << " link=\"#123456\" alink=\"pink\"";
    QTest::newRow("Form9 active") << "TagBODY" << 3 << "Text4" << "Label9" << text
                                  << " alink=\"#123456\" vlink=\"red\">";
    QTest::newRow("Form9 visited") << "TagBODY" << 4 << "Text5" << "Label10" << text
                                   << " vlink=\"#123456\">\n\n</body>";
    QTest::newRow("Form16 background") << "TagHTMLAlways" << 0 << "Text2" << "Picture2" << background
                                       << "<body bgcolor=\"#123456\" text=\"black\"";
    QTest::newRow("Form16 text") << "TagHTMLAlways" << 1 << "Text3" << "Label9" << text
                                 << " text=\"#123456\" link=\"blue\"";
    QTest::newRow("Form16 link") << "TagHTMLAlways" << 2 << "Text4" << "Label10" << text
                                 << " link=\"#123456\" alink=\"pink\"";
    QTest::newRow("Form16 active") << "TagHTMLAlways" << 3 << "Text5" << "Label11" << text
                                   << " alink=\"#123456\" vlink=\"red\">";
    QTest::newRow("Form16 visited") << "TagHTMLAlways" << 4 << "Text6" << "Label12" << text
                                    << " vlink=\"#123456\">\n<basefont";
}

void PageDialogsTest::colorButtonPaintsRowAndSample()
{
    QFETCH(QString, item);
    QFETCH(int, row);
    QFETCH(QString, textBoxName);
    QFETCH(QString, sampleName);
    QFETCH(int, sampleRole);
    QFETCH(QString, inserted);
    TestWindow w;
    const QColor chosen(0x12, 0x34, 0x56);
    // The one queued answer is consumed by the single color button pressed.
    w.dialogs.colorAnswers << chosen;
    runModal(w, item, [&](QDialog *dialog) {
        const QColor sampleBefore = colorOf(dialog, sampleName, QPalette::ColorRole(sampleRole));
        // The sample must differ beforehand, or the later comparison would prove nothing.
        QVERIFY(sampleBefore != chosen);
        button(dialog, QStringLiteral("Command%1").arg(row + 1))->click();
        // The chosen color is written as # plus two hex digits per channel: 0x12, 0x34, 0x56 gives
        // "#123456".
        QCOMPARE(textBox(dialog, textBoxName)->text(), QStringLiteral("#123456"));
        QCOMPARE(swatchColor(dialog, row), chosen);
        QCOMPARE(colorOf(dialog, sampleName, QPalette::ColorRole(sampleRole)), chosen);
        // The other rows keep their swatches.
        const int otherRow = (row + 1) % 5;
        QCOMPARE(swatchColor(dialog, otherRow), kStartSwatches[otherRow]);
        if (sampleName == QLatin1String("Picture2")) {
            // The opaque captions take the new background too.
            for (int i = 9; i <= 12; ++i)
                QCOMPARE(colorOf(dialog, QStringLiteral("Label%1").arg(i), QPalette::Window), chosen);
        }
        button(dialog, QStringLiteral("Command6"))->click();
    });
    // QVERIFY2 prints the whole inserted text when the snippet is missing.
    QVERIFY2(w.active()->text().contains(inserted), qPrintable(w.active()->text()));
    // The choice is kept in the main window's color dialog state, which later showings start from.
    QCOMPARE(w->colorDialog().current, chosen);
}

void PageDialogsTest::typingRepaintsNothing()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagBODY"), [](QDialog *dialog) {
        // Typing into the color boxes changes only what is inserted; swatches and samples keep
        // their starting colors.
        const QColor strip = colorOf(dialog, "Label6", QPalette::Window);
        QLineEdit *background = textBox(dialog, "Text1");
        background->selectAll();
        QTest::keyClicks(background, QStringLiteral("#000000"));
        QLineEdit *visited = textBox(dialog, "Text5");
        visited->selectAll();
        QTest::keyClicks(visited, QStringLiteral("blue"));
        QCOMPARE(swatchColor(dialog, 0), QColor(Qt::white));
        QCOMPARE(colorOf(dialog, "Label6", QPalette::Window), strip);
        QCOMPARE(swatchColor(dialog, 4), QColor(Qt::red));
        QCOMPARE(colorOf(dialog, "Label10", QPalette::WindowText), QColor(Qt::red));
        button(dialog, "Command6")->click();
    });
    // The document was empty, so the result is just the body with the typed values.
    QCOMPARE(w.active()->text(),
             QStringLiteral("<body bgcolor=\"#000000\" text=\"black\" link=\"blue\" alink=\"pink\" vlink=\"blue\">"
                            "\n\n</body>"));
}

void PageDialogsTest::cancelledColorDialogChangesNothing()
{
    TestWindow w;
    // An empty answer plays a cancelled color dialog.
    w.dialogs.colorAnswers << std::nullopt;
    runModal(w, QStringLiteral("TagHTMLAlways"), [](QDialog *dialog) {
        const QColor window = colorOf(dialog, "Picture2", QPalette::Window);
        button(dialog, "Command1")->click();
        QCOMPARE(textBox(dialog, "Text2")->text(), QStringLiteral("white"));
        QCOMPARE(swatchColor(dialog, 0), QColor(Qt::white));
        QCOMPARE(colorOf(dialog, "Picture2", QPalette::Window), window);
        QCOMPARE(colorOf(dialog, "Label9", QPalette::Window), window);
    });
    // The only showing had no preset color. After the cancel, the dialog is not set to start at a
    // current color, and the document stays empty.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor()}));
    QVERIFY(!w->colorDialog().startAtCurrent);
    QCOMPARE(w.active()->text(), QString());
}

void PageDialogsTest::colorDialogSharedAcrossRowsAndDialogs()
{
    TestWindow w;
    const QColor first(0xAA, 0x00, 0x11);
    const QColor second(0x00, 0xBB, 0x22);
    // Answers are consumed in click order: first by Form16's text row, second by its visited row,
    // and the empty answer by Form9's link row.
    w.dialogs.colorAnswers << first << second << std::nullopt;
    runModal(w, QStringLiteral("TagHTMLAlways"), [](QDialog *dialog) {
        button(dialog, "Command2")->click();
        button(dialog, "Command5")->click();
    });
    runModal(w, QStringLiteral("TagBODY"), [](QDialog *dialog) { button(dialog, "Command3")->click(); });
    // The first showing has no preset color; each later one starts at the
    // color chosen last, in whichever dialog.
    QCOMPARE(w.dialogs.colorInitials, QList<QColor>({QColor(), first, second}));
}

void PageDialogsTest::cancelAndCloseBoxInsertNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cancelButton");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("defaultText");
    QTest::newRow("Form16 Cancel") << "TagHTMLAlways" << "Form16" << "Command7" << "Text1" << "無題標準ページ";
    QTest::newRow("Form16 close box") << "TagHTMLAlways" << "Form16" << "" << "Text1" << "無題標準ページ";
    QTest::newRow("Form9 Cancel") << "TagBODY" << "Form9" << "Command7" << "Text3" << "blue";
    QTest::newRow("Form9 close box") << "TagBODY" << "Form9" << "" << "Text3" << "blue";
    QTest::newRow("Form3 Cancel") << "TagMetaName" << "Form3" << "Command2" << "Text2" << "";
}

void PageDialogsTest::cancelAndCloseBoxInsertNothing()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, cancelButton);
    QFETCH(QString, field);
    QFETCH(QString, defaultText);
    TestWindow w;
    setPicture(w.active(), QStringLiteral("a[b]c"));
    // Two openings in a row show that edits made before a cancel do not carry over.
    for (int opening = 0; opening < 2; ++opening) {
        runModal(w, item, [&](QDialog *dialog) {
            QCOMPARE(dialog->objectName(), name);
            // Every opening starts from the defaults.
            QCOMPARE(textBox(dialog, field)->text(), defaultText);
            QTest::keyClicks(textBox(dialog, field), QStringLiteral("changed"));
            // An empty button name means closing through the window's close box; Form3 has no such
            // row because it has no close box.
            if (cancelButton.isEmpty())
                dialog->close();
            else
                button(dialog, cancelButton)->click();
        });
        QVERIFY(!findDialog(w, name));
        QCOMPARE(picture(w.active()), QStringLiteral("a[b]c"));
    }
}

void PageDialogsTest::beginnerCommandInsertsAtCaret_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("afterPrefix");
    QTest::addColumn<QString>("afterSuffix");
    // An empty document with only the caret; the second row replaces a selection, and the third
    // inserts after a line break.
    QTest::newRow("|") << "|" << "" << "";
    QTest::newRow("ab[cd]ef") << "ab[cd]ef" << "ab" << "ef";
    QTest::newRow("text\\n|more") << "text\n|more" << "text\n" << "more";
}

void PageDialogsTest::beginnerCommandInsertsAtCaret()
{
    QFETCH(QString, before);
    QFETCH(QString, afterPrefix);
    QFETCH(QString, afterSuffix);
    TestWindow w;
    setPicture(w.active(), before);
    const QString original = w.active()->text();
    // The beginner command inserts directly, with no dialog.
    w.run(QStringLiteral("TagBegginerHTML"));
    const QString skeleton =
        inEditor({"<html>", "<head>", "<title>ここにタイトル</title>", "</head>", kDefaultBody,
                  "<!-- ここから下に本文、もしくはタグを挿入 -->", "", "</body>", "</html>"});
    verifyInsertedOnce(w.active(), afterPrefix + skeleton + u'|' + afterSuffix, original);
}

void PageDialogsTest::metaDialogDefaults()
{
    TestWindow w;
    runModal(w, QStringLiteral("TagMetaName"), [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form3"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ページ情報<META>タグ"));
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->parentWidget(), w.window.get());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        // The name field is an editable combo box offering a fixed list of names.
        QComboBox *name = find<QComboBox>(dialog, "Text1");
        QVERIFY(name->isEditable());
        QCOMPARE(listOf(name), QStringList({"author", "description", "editor", "GENERATOR", "keywords", "wwwc"}));
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(name->toolTip(), QStringLiteral("meta変数の名前を決めます。"));
        QCOMPARE(textBox(dialog, "Text2")->text(), QString());
        QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
        QCOMPARE(button(dialog, "Command2")->text(), QStringLiteral("キャンセル"));
        // OK with nothing entered still inserts a meta tag with empty attributes.
        button(dialog, "Command1")->click();
    });
    QCOMPARE(picture(w.active()), QStringLiteral("<meta name=\"\" content=\"\">|"));
    QVERIFY(!findDialog(w, QStringLiteral("Form3")));
}

void PageDialogsTest::metaDialogWritesNameAsTyped_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("picked GENERATOR") << "GENERATOR" << "" << "<meta name=\"GENERATOR\" content=\"x y\">";
    QTest::newRow("typed robots") << "" << "robots" << "<meta name=\"robots\" content=\"x y\">";
    // The typed text replaces the picked entry and is written with its case and trailing space
    // intact.
    QTest::newRow("picked, then typed over") << "author" << "Author " << "<meta name=\"Author \" content=\"x y\">";
}

void PageDialogsTest::metaDialogWritesNameAsTyped()
{
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, inserted);
    TestWindow w;
    setPicture(w.active(), QStringLiteral("<head>[old]</head>"));
    runModal(w, QStringLiteral("TagMetaName"), [&](QDialog *dialog) {
        QComboBox *name = find<QComboBox>(dialog, "Text1");
        if (!picked.isEmpty())
            pickFromList(name, picked);
        if (!typed.isEmpty())
            typeInto(name, typed);
        QTest::keyClicks(textBox(dialog, "Text2"), QStringLiteral("x y"));
        // Typing a new name must not add it to the list, which keeps its six entries.
        QCOMPARE(name->count(), 6);
        button(dialog, "Command1")->click();
    });
    QCOMPARE(picture(w.active()), QStringLiteral("<head>") + inserted + QStringLiteral("|</head>"));
}

QTEST_MAIN(PageDialogsTest)
#include "tst_page_dialogs.moc"
