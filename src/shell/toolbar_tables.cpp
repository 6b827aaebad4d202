#include "shell/toolbar_tables.h"

namespace surimaru {

namespace {

const PictureList kPictureLists[] = {{"ImageList1", 11}, {"ImageTagList", 52}};
const PictureList &kImageList1 = kPictureLists[0];
const PictureList &kImageTagList = kPictureLists[1];

#define SEPARATOR(number) {number, nullptr, nullptr, 0, nullptr}

// Files, clipboard, search, undo, timestamp and about.
const ToolbarEntry kToolbar1[] = {
    SEPARATOR(1),
    {2, "New", "新規作成", 1, "FileNew"},
    {3, "Open", "ファイルを開く", 2, "FileOpen"},
    {4, "Save", "上書き保存", 3, "FileSave"},
    SEPARATOR(5),
    {6, "Cut", "切り取り", 4, "EditCut"},
    {7, "Copy", "コピー", 5, "EditCopy"},
    {8, "Paste", "貼り付け", 6, "EditPaste"},
    {9, "Delete", "削除", 7, "EditDelete"},
    {10, "Find", "検索", 8, "EditFind"},
    SEPARATOR(11),
    {12, "Undo", "元に戻す", 11, "EditUndo"},
    SEPARATOR(13),
    {14, "Time", "タイムスタンプ", 9, "EditTimeDate"},
    SEPARATOR(15),
    {16, "Ver", "バージョン情報", 10, "HelpVersion"},
};

// Font, text styles, alignment, rules, links, images, lists and heading.
const ToolbarEntry kToolbar2[] = {
    SEPARATOR(1),
    {2, "Font", "文字を表示（設定付き）", 1, "TagFontSet"},
    {3, "FontNomalP", "文字を表示（タグ挿入のみ）", 1, "TagFontNomal"},
    {4, "FontColorP", "色つき文字の作成", 51, "TagFontColor"},
    SEPARATOR(5),
    {6, "Bold", "文字を太字に", 2, "TagBold"},
    {7, "Italic", "文字を斜体に", 3, "TagItalic"},
    {8, "under", "文字に下線をつける", 4, "TagUnder"},
    {9, "S", "文字に抹消線をつける", 26, "TagSlider"},
    {10, "TT", "文字を当幅にする", 25, "TagTT"},
    {11, "SUP", "文字を上付けに", 27, "TagSUP"},
    {12, "SUB", "文字を下付けに", 28, "TagSUB"},
    SEPARATOR(13),
    {14, "Center", "文字を中央に表示", 5, "TagCenter"},
    SEPARATOR(15),
    {16, "BR", "改行する", 6, "TagBR"},
    {17, "HR", "罫線を引く", 7, "TagHR"},
    {18, "HRPlus", "色つきの罫線", 37, "TagHROption"},
    {19, "P", "段落作成（１行分のマージン作成）", 8, "TagP"},
    SEPARATOR(20),
    {21, "DIV", "文字の表示位置設定", 11, "TagDiv"},
    SEPARATOR(22),
    {23, "BLINK", "文字を点滅する(NC専用)", 12, "TagBlink"},
    {24, "MAQUEE", "文字のスクロール(IE3.0以上)", 13, "TagMAQUEE"},
    SEPARATOR(25),
    {26, "A", "リンクを貼る", 14, "TagLinkForm5"},
    {27, "IMG", "画像の表示", 15, "TagIMG"},
    SEPARATOR(28),
    {29, "UL", "リスト標準(&UL)", 16, "TagUL"},
    {30, "OL", "数字型リスト(&OL)", 17, "TagOL"},
    {31, "DT", "用語型リスト", 39, "TagDT"},
    {32, "DL", "説明付きリスト", 49, "TagDL"},
    {33, "LI", "リストの追加", 18, "TagLi"},
    SEPARATOR(34),
    {35, "H1", "見出し", 19, "TagH"},
};

// Font size steps, tables, color, block tags, form elements and preview.
const ToolbarEntry kToolbar3[] = {
    SEPARATOR(1),
    {2, "BIG", "これタグで挟まれた文字はサイズが＋１", 20, "TagBig"},
    {3, "SMALL", "このタグで挟まれた文字はサイズが－１", 21, "TagSmall"},
    SEPARATOR(4),
    {5, "TABLE", "表の枠組み", 22, "TagTABLE2"},
    {6, "TR", "表の行作成", 23, "TagTR"},
    {7, "TD", "表の列作成", 24, "TagTD"},
    {8, "TRNomal", "表の行作成（タグ挿入のみ)", 23, "TagTRNomal"},
    {9, "TDNomal", "表の列作成(タグ挿入のみ）", 24, "TagTDNomal"},
    {10, "TH", "表の見出し作成", 38, "TagTH"},
    SEPARATOR(11),
    {12, "COLOR", "１６進数で色を取得する", 29, "TagColorGet"},
    SEPARATOR(13),
    {14, "PRE", "すべてそのまま表示する", 30, "TagPre"},
    {15, "XMP", "タグ引用", 50, "TagXMF"},
    {16, "Comment", "コメントにする", 31, "TagComment"},
    {17, "ADRESS", "アドレス", 32, "TagAdress"},
    {18, "BGM", "BGMの設定", 33, "TagBGSOUND"},
    {19, "META", "ページ情報", 35, "TagMetaName"},
    SEPARATOR(20),
    {21, "form", "フォームの基本設定", 48, "Tagformaction"},
    {22, "Btn", "送信などのボタン", 42, "TagFormButton"},
    {23, "OneText", "１行入力テキスト", 44, "tagText"},
    {24, "TextArea", "複数行入力可能テキスト", 43, "TagTextArea"},
    {25, "Check", "チェックボックス", 45, "TagCheckBox"},
    {26, "OptionBx", "ラジオボタン", 41, "TagRadio"},
    {27, "Combo", "コンボボックス", 46, "TagSelectcombo"},
    {28, "List", "リストボックス", 47, "TagSelectList"},
    SEPARATOR(29),
    {30, "Prev", "プレビュー（IE3.0以降必須）", 52, "Preview"},
};

#undef SEPARATOR

const ToolbarTable kToolbars[] = {
    {"Toolbar1", &kImageList1, kToolbar1},
    {"Toolbar3", &kImageTagList, kToolbar3},
    {"Toolbar2", &kImageTagList, kToolbar2},
};

} // namespace

std::span<const ToolbarTable> toolbarTables()
{
    return kToolbars;
}

const ToolbarTable *toolbarTable(const QString &toolbarName)
{
    for (const ToolbarTable &table : kToolbars)
        if (toolbarName == QLatin1String(table.name))
            return &table;
    return nullptr;
}

const ToolbarEntry *findToolbarEntry(const ToolbarTable &table, const QString &key)
{
    for (const ToolbarEntry &entry : table.entries)
        if (!entry.isSeparator() && key == QLatin1String(entry.key))
            return &entry;
    return nullptr;
}

std::span<const PictureList> pictureLists()
{
    return kPictureLists;
}

QString picturePath(const PictureList &list, int index)
{
    return QStringLiteral(":/toolbar/%1/%2.svg").arg(QLatin1String(list.name)).arg(index);
}

} // namespace surimaru
