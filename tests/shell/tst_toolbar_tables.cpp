/*
 * Checks the three toolbars against kExpected, a table of every entry the user meets, and checks
 * the SVG pictures those entries draw from. All tests share one TestWindow and a Silenced
 * CommandLog, made in initTestCase and destroyed in reverse order in cleanupTestCase. Because the
 * shared log keeps growing, each click test compares only what its own click added. The picture
 * tests reach every SVG through pictureLists and picturePath and render it at 16 pixels to check
 * its size, ink and uniqueness. The program icon is compared across the main window, its document
 * and the about box.
 */
#include "test_window.h"
#include "toolbar_command_log.h"

#include "shell/about_box.h"
#include "shell/toolbar_tables.h"

#include <QLabel>

#include <QSvgRenderer>
#include <QPainter>
#include <QTest>
#include <QToolBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// The three toolbars as the user meets them: number (separators counted),
// key, tooltip, picture index and the menu item the button runs.
struct ExpectedEntry {
    const char *toolbar;
    int number;
    const char *key;    // nullptr: a separator
    const char *tooltip;
    // One-based index into the toolbar's picture list, zero on separators. Several buttons share a
    // picture: Font and FontNomalP use 1, TR and TRNomal 23, TD and TDNomal 24.
    int picture;
    const char *item;
};

// Ordered by toolbar, then by number. number is the one-based position among all actions,
// separators included, so each toolbar starts with a separator and its first button is number 2.
const ExpectedEntry kExpected[] = {
    {"Toolbar1", 1, nullptr, nullptr, 0, nullptr},
    {"Toolbar1", 2, "New", "新規作成", 1, "FileNew"},
    {"Toolbar1", 3, "Open", "ファイルを開く", 2, "FileOpen"},
    {"Toolbar1", 4, "Save", "上書き保存", 3, "FileSave"},
    {"Toolbar1", 5, nullptr, nullptr, 0, nullptr},
    {"Toolbar1", 6, "Cut", "切り取り", 4, "EditCut"},
    {"Toolbar1", 7, "Copy", "コピー", 5, "EditCopy"},
    {"Toolbar1", 8, "Paste", "貼り付け", 6, "EditPaste"},
    {"Toolbar1", 9, "Delete", "削除", 7, "EditDelete"},
    {"Toolbar1", 10, "Find", "検索", 8, "EditFind"},
    {"Toolbar1", 11, nullptr, nullptr, 0, nullptr},
    {"Toolbar1", 12, "Undo", "元に戻す", 11, "EditUndo"},
    {"Toolbar1", 13, nullptr, nullptr, 0, nullptr},
    {"Toolbar1", 14, "Time", "タイムスタンプ", 9, "EditTimeDate"},
    {"Toolbar1", 15, nullptr, nullptr, 0, nullptr},
    {"Toolbar1", 16, "Ver", "バージョン情報", 10, "HelpVersion"},

    {"Toolbar2", 1, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 2, "Font", "文字を表示（設定付き）", 1, "TagFontSet"},
    {"Toolbar2", 3, "FontNomalP", "文字を表示（タグ挿入のみ）", 1, "TagFontNomal"},
    {"Toolbar2", 4, "FontColorP", "色つき文字の作成", 51, "TagFontColor"},
    {"Toolbar2", 5, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 6, "Bold", "文字を太字に", 2, "TagBold"},
    {"Toolbar2", 7, "Italic", "文字を斜体に", 3, "TagItalic"},
    {"Toolbar2", 8, "under", "文字に下線をつける", 4, "TagUnder"},
    {"Toolbar2", 9, "S", "文字に抹消線をつける", 26, "TagSlider"},
    {"Toolbar2", 10, "TT", "文字を当幅にする", 25, "TagTT"},
    {"Toolbar2", 11, "SUP", "文字を上付けに", 27, "TagSUP"},
    {"Toolbar2", 12, "SUB", "文字を下付けに", 28, "TagSUB"},
    {"Toolbar2", 13, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 14, "Center", "文字を中央に表示", 5, "TagCenter"},
    {"Toolbar2", 15, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 16, "BR", "改行する", 6, "TagBR"},
    {"Toolbar2", 17, "HR", "罫線を引く", 7, "TagHR"},
    {"Toolbar2", 18, "HRPlus", "色つきの罫線", 37, "TagHROption"},
    {"Toolbar2", 19, "P", "段落作成（１行分のマージン作成）", 8, "TagP"},
    {"Toolbar2", 20, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 21, "DIV", "文字の表示位置設定", 11, "TagDiv"},
    {"Toolbar2", 22, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 23, "BLINK", "文字を点滅する(NC専用)", 12, "TagBlink"},
    {"Toolbar2", 24, "MAQUEE", "文字のスクロール(IE3.0以上)", 13, "TagMAQUEE"},
    {"Toolbar2", 25, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 26, "A", "リンクを貼る", 14, "TagLinkForm5"},
    {"Toolbar2", 27, "IMG", "画像の表示", 15, "TagIMG"},
    {"Toolbar2", 28, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 29, "UL", "リスト標準(&UL)", 16, "TagUL"},
    {"Toolbar2", 30, "OL", "数字型リスト(&OL)", 17, "TagOL"},
    {"Toolbar2", 31, "DT", "用語型リスト", 39, "TagDT"},
    {"Toolbar2", 32, "DL", "説明付きリスト", 49, "TagDL"},
    {"Toolbar2", 33, "LI", "リストの追加", 18, "TagLi"},
    {"Toolbar2", 34, nullptr, nullptr, 0, nullptr},
    {"Toolbar2", 35, "H1", "見出し", 19, "TagH"},

    {"Toolbar3", 1, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 2, "BIG", "これタグで挟まれた文字はサイズが＋１", 20, "TagBig"},
    {"Toolbar3", 3, "SMALL", "このタグで挟まれた文字はサイズが－１", 21, "TagSmall"},
    {"Toolbar3", 4, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 5, "TABLE", "表の枠組み", 22, "TagTABLE2"},
    {"Toolbar3", 6, "TR", "表の行作成", 23, "TagTR"},
    {"Toolbar3", 7, "TD", "表の列作成", 24, "TagTD"},
    {"Toolbar3", 8, "TRNomal", "表の行作成（タグ挿入のみ)", 23, "TagTRNomal"},
    {"Toolbar3", 9, "TDNomal", "表の列作成(タグ挿入のみ）", 24, "TagTDNomal"},
    {"Toolbar3", 10, "TH", "表の見出し作成", 38, "TagTH"},
    {"Toolbar3", 11, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 12, "COLOR", "１６進数で色を取得する", 29, "TagColorGet"},
    {"Toolbar3", 13, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 14, "PRE", "すべてそのまま表示する", 30, "TagPre"},
    {"Toolbar3", 15, "XMP", "タグ引用", 50, "TagXMF"},
    {"Toolbar3", 16, "Comment", "コメントにする", 31, "TagComment"},
    {"Toolbar3", 17, "ADRESS", "アドレス", 32, "TagAdress"},
    {"Toolbar3", 18, "BGM", "BGMの設定", 33, "TagBGSOUND"},
    {"Toolbar3", 19, "META", "ページ情報", 35, "TagMetaName"},
    {"Toolbar3", 20, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 21, "form", "フォームの基本設定", 48, "Tagformaction"},
    {"Toolbar3", 22, "Btn", "送信などのボタン", 42, "TagFormButton"},
    {"Toolbar3", 23, "OneText", "１行入力テキスト", 44, "tagText"},
    {"Toolbar3", 24, "TextArea", "複数行入力可能テキスト", 43, "TagTextArea"},
    {"Toolbar3", 25, "Check", "チェックボックス", 45, "TagCheckBox"},
    {"Toolbar3", 26, "OptionBx", "ラジオボタン", 41, "TagRadio"},
    {"Toolbar3", 27, "Combo", "コンボボックス", 46, "TagSelectcombo"},
    {"Toolbar3", 28, "List", "リストボックス", 47, "TagSelectList"},
    {"Toolbar3", 29, nullptr, nullptr, 0, nullptr},
    {"Toolbar3", 30, "Prev", "プレビュー（IE3.0以降必須）", 52, "Preview"},
};

// Converts to ARGB32 so images taken from icons compare equal however the pixmap stored its
// pixels.
QImage renderedAt16(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Draws the SVG file straight onto a 16 by 16 image, without going through QIcon, so the picture
// file itself is tested.
QImage renderedAt16(const QString &svgPath)
{
    QSvgRenderer renderer(svgPath);
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage's pixels are not initialised. Without this fill, both the ink count and the
    // uniqueness check would read garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QString pictureListOf(const QString &toolbar)
{
    // Toolbar1 draws from ImageList1, and Toolbar2 and Toolbar3 from ImageTagList.
    return toolbar == QLatin1String("Toolbar1") ? QStringLiteral("ImageList1") : QStringLiteral("ImageTagList");
}

const PictureList &pictureListNamed(const QString &name)
{
    for (const PictureList &list : pictureLists())
        if (name == QLatin1String(list.name))
            return list;
    // qFatal does not return, so no value follows. An unknown list name ends the whole run.
    qFatal("no picture list %s", qPrintable(name));
}

} // namespace

class ToolbarTablesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void entryCount_data();
    void entryCount();
    void entryMatchesTable_data();
    void entryMatchesTable();
    void picturesAreSixteenPixelDrawings_data();
    void picturesAreSixteenPixelDrawings();
    void picturesAreAllDifferent();
    void programIconIsSharedByItsWindows();

private:
    std::unique_ptr<TestWindow> m_window;
    std::unique_ptr<CommandLog> m_log;
};

void ToolbarTablesTest::initTestCase()
{
    m_window = std::make_unique<TestWindow>();
    // The log watches the window's commands and is reset first in cleanupTestCase, so it never
    // outlives the window.
    m_log = std::make_unique<CommandLog>(**m_window, CommandLog::Commands::Silenced);
}

void ToolbarTablesTest::cleanupTestCase()
{
    m_log.reset();
    m_window.reset();
}

void ToolbarTablesTest::entryCount_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("entries");
    QTest::newRow("Toolbar1") << "Toolbar1" << 16;
    QTest::newRow("Toolbar2") << "Toolbar2" << 35;
    QTest::newRow("Toolbar3") << "Toolbar3" << 30;
}

void ToolbarTablesTest::entryCount()
{
    QFETCH(QString, toolbar);
    QFETCH(int, entries);
    auto *bar = (*m_window)->findChild<QToolBar *>(toolbar);
    QVERIFY(bar);
    // Separators are counted, so 16, 35 and 30 match the last numbers in kExpected.
    QCOMPARE(bar->actions().size(), entries);
    // Buttons show only their pictures; the text lives in the tooltips.
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

void ToolbarTablesTest::entryMatchesTable_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("item");
    for (const ExpectedEntry &row : kExpected) {
        // A null key marks a separator and becomes an empty QString, which entryMatchesTable uses
        // to tell separators apart.
        const QString key = row.key ? QString::fromLatin1(row.key) : QString();
        // Row names such as Toolbar2 #26 A or Toolbar1 #1 separator point straight at the failing
        // entry.
        const QByteArray name = QByteArray(row.toolbar) + " #" + QByteArray::number(row.number) + " "
                                + (row.key ? QByteArray(row.key) : QByteArray("separator"));
        // Tooltips are Japanese UTF-8 text, while toolbars, keys and items are Latin-1 names. A
        // separator's null tooltip and item become empty strings.
        QTest::newRow(name.constData()) << QString::fromLatin1(row.toolbar) << row.number << key
                                        << QString::fromUtf8(row.tooltip) << row.picture
                                        << QString::fromLatin1(row.item);
    }
}

// The entry at its number in the real toolbar shows the right tooltip and
// picture, and a click on it runs exactly its menu item.
void ToolbarTablesTest::entryMatchesTable()
{
    QFETCH(QString, toolbar);
    QFETCH(int, number);
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    QFETCH(int, picture);
    QFETCH(QString, item);

    auto *bar = (*m_window)->findChild<QToolBar *>(toolbar);
    QVERIFY(bar);
    // value() returns null for a number past the end instead of asserting, so a short toolbar
    // fails at the next check.
    QAction *entry = bar->actions().value(number - 1);
    QVERIFY(entry);
    if (key.isEmpty()) {
        QVERIFY(entry->isSeparator());
        return;
    }
    QVERIFY(!entry->isSeparator());
    QCOMPARE(entry->objectName(), key);
    QCOMPARE(entry->toolTip(), tooltip);

    // For example, Toolbar2's A entry has picture 14, so the expected icon is picture 14 of
    // ImageTagList.
    const QString picturePathOf = picturePath(pictureListNamed(pictureListOf(toolbar)), picture);
    const QImage shown = renderedAt16(entry->icon());
    QVERIFY(!shown.isNull());
    // Both sides are drawn through QIcon at 16 pixels, so only the choice of picture can differ.
    QCOMPARE(shown, renderedAt16(QIcon(picturePathOf)));

    QWidget *button = bar->widgetForAction(entry);
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->toolTip(), tooltip);
    // The shared log already holds earlier clicks, so only the entries added after before are
    // compared. There must be exactly one, and it must be the row's item.
    const qsizetype before = m_log->ran().size();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_log->ran().mid(before), QStringList{item});
}

void ToolbarTablesTest::picturesAreSixteenPixelDrawings_data()
{
    QTest::addColumn<QString>("path");
    // Indexes run from 1 to each list's count, the same one-based numbers the table uses.
    for (const PictureList &list : pictureLists())
        for (int index = 1; index <= list.count; ++index)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(list.name)).arg(index)))
                << picturePath(list, index);
}

void ToolbarTablesTest::picturesAreSixteenPixelDrawings()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(16, 16));
    // The default size and the view box must both be 16 by 16, so the drawing is neither scaled
    // nor cropped at toolbar size.
    QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 16, 16));

    // Something recognisable is drawn, not a dot.
    const QImage image = renderedAt16(path);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    QVERIFY2(inked > 16, qPrintable(QString::number(inked)));
}

// Each of the 63 pictures is a drawing of its own (no copy left unchanged).
void ToolbarTablesTest::picturesAreAllDifferent()
{
    QHash<QByteArray, QString> seen;
    int pictures = 0;
    for (const PictureList &list : pictureLists()) {
        for (int index = 1; index <= list.count; ++index) {
            const QString path = picturePath(list, index);
            const QImage image = renderedAt16(path);
            // The raw pixel bytes are the hash key, so two files that draw identical pixels
            // collide even if their SVG text differs.
            const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
            // On a collision the message names both files.
            QVERIFY2(!seen.contains(pixels), qPrintable(path + QStringLiteral(" looks like ") + seen.value(pixels)));
            seen.insert(pixels, path);
            ++pictures;
        }
    }
    // Besides being unique, the pictures across all lists must total exactly 63, so a shortened
    // list also fails.
    QCOMPARE(pictures, 63);
}

// The main window, its documents and the about box show the program's icon.
void ToolbarTablesTest::programIconIsSharedByItsWindows()
{
    const QImage icon = renderedAt16(QIcon(QStringLiteral(":/icons/surimaru.svg")));
    QVERIFY(!icon.isNull());
    // The centre pixel must be inked, so an icon that loads but draws nothing fails.
    QVERIFY(qAlpha(icon.pixel(8, 8)) > 0);
    QCOMPARE(renderedAt16((*m_window)->windowIcon()), icon);
    // active() is the open document, whose window icon must match the program's as well.
    QCOMPARE(renderedAt16(m_window->active()->windowIcon()), icon);

    // The about box is built with the main window as parent. Only the presence of a picture in
    // Image1 is checked, not which picture it is.
    AboutBox about(m_window->window.get());
    auto *image = about.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    QVERIFY(!image->pixmap().isNull());
}

QTEST_MAIN(ToolbarTablesTest)
#include "tst_toolbar_tables.moc"
