/*
 * Holds the static data for the three toolbars: each button's key, tooltip, picture index from 1
 * and command id. These are grouped into tables that point at one of two picture lists, with
 * lookups over them. All of it sits in const arrays in an anonymous namespace, so the spans and
 * pointers returned stay valid for the life of the program. Lookups are linear scans that compare
 * exact, case-sensitive names.
 */
#include "shell/toolbar_tables.h"

namespace surimaru {

namespace {

// The counts match the highest index used: Toolbar1 goes up to 11, and the tag toolbars up to 52
// (Prev).
const PictureList kPictureLists[] = {{"ImageList1", 11}, {"ImageTagList", 52}};
// These refer into the array, so a table's pictures pointer and pictureLists() name the same
// objects.
const PictureList &kImageList1 = kPictureLists[0];
const PictureList &kImageTagList = kPictureLists[1];

// All fields are null or zero; isSeparator looks only at key.
const ToolbarEntry kSeparator = {nullptr, nullptr, 0, nullptr};

// Files, clipboard, search, undo, timestamp and about.
const ToolbarEntry kToolbar1[] = {
    kSeparator,
    {"New", "新規作成", 1, "FileNew"},
    {"Open", "ファイルを開く", 2, "FileOpen"},
    {"Save", "上書き保存", 3, "FileSave"},
    kSeparator,
    {"Cut", "切り取り", 4, "EditCut"},
    {"Copy", "コピー", 5, "EditCopy"},
    {"Paste", "貼り付け", 6, "EditPaste"},
    {"Delete", "削除", 7, "EditDelete"},
    {"Find", "検索", 8, "EditFind"},
    kSeparator,
    {"Undo", "元に戻す", 11, "EditUndo"},
    kSeparator,
    {"Time", "タイムスタンプ", 9, "EditTimeDate"},
    kSeparator,
    {"Ver", "バージョン情報", 10, "HelpVersion"},
};

// Font, text styles, alignment, rules, links, images, lists and heading.
const ToolbarEntry kToolbar2[] = {
    kSeparator,
    {"Font", "文字を表示（設定付き）", 1, "TagFontSet"},
    {"FontNomalP", "文字を表示（タグ挿入のみ）", 1, "TagFontNomal"},
    {"FontColorP", "色つき文字の作成", 51, "TagFontColor"},
    kSeparator,
    {"Bold", "文字を太字に", 2, "TagBold"},
    {"Italic", "文字を斜体に", 3, "TagItalic"},
    {"under", "文字に下線をつける", 4, "TagUnder"},
    {"S", "文字に抹消線をつける", 26, "TagSlider"},
    {"TT", "文字を当幅にする", 25, "TagTT"},
    {"SUP", "文字を上付けに", 27, "TagSUP"},
    {"SUB", "文字を下付けに", 28, "TagSUB"},
    kSeparator,
    {"Center", "文字を中央に表示", 5, "TagCenter"},
    kSeparator,
    {"BR", "改行する", 6, "TagBR"},
    {"HR", "罫線を引く", 7, "TagHR"},
    {"HRPlus", "色つきの罫線", 37, "TagHROption"},
    {"P", "段落作成（１行分のマージン作成）", 8, "TagP"},
    kSeparator,
    {"DIV", "文字の表示位置設定", 11, "TagDiv"},
    kSeparator,
    {"BLINK", "文字を点滅する(NC専用)", 12, "TagBlink"},
    {"MAQUEE", "文字のスクロール(IE3.0以上)", 13, "TagMAQUEE"},
    kSeparator,
    {"A", "リンクを貼る", 14, "TagLinkForm5"},
    {"IMG", "画像の表示", 15, "TagIMG"},
    kSeparator,
    {"UL", "リスト標準(&UL)", 16, "TagUL"},
    {"OL", "数字型リスト(&OL)", 17, "TagOL"},
    {"DT", "用語型リスト", 39, "TagDT"},
    {"DL", "説明付きリスト", 49, "TagDL"},
    {"LI", "リストの追加", 18, "TagLi"},
    kSeparator,
    {"H1", "見出し", 19, "TagH"},
};

// Font size steps, tables, color, block tags, form elements and preview.
const ToolbarEntry kToolbar3[] = {
    kSeparator,
    {"BIG", "これタグで挟まれた文字はサイズが＋１", 20, "TagBig"},
    {"SMALL", "このタグで挟まれた文字はサイズが－１", 21, "TagSmall"},
    kSeparator,
    {"TABLE", "表の枠組み", 22, "TagTABLE2"},
    {"TR", "表の行作成", 23, "TagTR"},
    {"TD", "表の列作成", 24, "TagTD"},
    {"TRNomal", "表の行作成（タグ挿入のみ)", 23, "TagTRNomal"},
    {"TDNomal", "表の列作成(タグ挿入のみ）", 24, "TagTDNomal"},
    {"TH", "表の見出し作成", 38, "TagTH"},
    kSeparator,
    {"COLOR", "１６進数で色を取得する", 29, "TagColorGet"},
    kSeparator,
    {"PRE", "すべてそのまま表示する", 30, "TagPre"},
    {"XMP", "タグ引用", 50, "TagXMF"},
    {"Comment", "コメントにする", 31, "TagComment"},
    {"ADRESS", "アドレス", 32, "TagAdress"},
    {"BGM", "BGMの設定", 33, "TagBGSOUND"},
    {"META", "ページ情報", 35, "TagMetaName"},
    kSeparator,
    {"form", "フォームの基本設定", 48, "Tagformaction"},
    {"Btn", "送信などのボタン", 42, "TagFormButton"},
    {"OneText", "１行入力テキスト", 44, "tagText"},
    {"TextArea", "複数行入力可能テキスト", 43, "TagTextArea"},
    {"Check", "チェックボックス", 45, "TagCheckBox"},
    {"OptionBx", "ラジオボタン", 41, "TagRadio"},
    {"Combo", "コンボボックス", 46, "TagSelectcombo"},
    {"List", "リストボックス", 47, "TagSelectList"},
    kSeparator,
    {"Prev", "プレビュー（IE3.0以降必須）", 52, "Preview"},
};

// Array order is stacking order. Toolbar2 and Toolbar3 share ImageTagList, so an index names the
// same picture in both: TR and TRNomal both draw picture 23.
const ToolbarTable kToolbars[] = {
    {"Toolbar1", &kImageList1, kToolbar1},
    {"Toolbar3", &kImageTagList, kToolbar3},
    {"Toolbar2", &kImageTagList, kToolbar2},
};

} // namespace

std::span<const ToolbarTable> toolbarTables()
{
    // The fixed-size array converts to a span over all three tables.
    return kToolbars;
}

const ToolbarTable *toolbarTable(const QString &toolbarName)
{
    // Matching is exact, so "toolbar1" finds nothing.
    for (const ToolbarTable &table : kToolbars)
        if (toolbarName == QLatin1String(table.name))
            return &table;
    // Also reached for an empty name.
    return nullptr;
}

const ToolbarEntry *findToolbarEntry(const ToolbarTable &table, const QString &key)
{
    // Separators are skipped before their null key is read; if two entries shared a key, the first
    // would win.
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
    // No check against the list's count is made. ImageList1 with index 11 gives
    // ":/toolbar/ImageList1/11.svg".
    return QStringLiteral(":/toolbar/%1/%2.svg").arg(QLatin1String(list.name)).arg(index);
}

} // namespace surimaru
