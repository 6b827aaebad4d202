/*
 * Holds the fixed texts of the Tag menu items and turns each table row into a command.
 * installFixedTags registers one command per row, named by the row's menu item. Running a command
 * calls runFixedTag, which hands the row's texts to the insertion helpers: either emptyText
 * replaces the selection, or open and close wrap it. fixedTags exposes the same table, in the same
 * order, to other callers.
 */
#include "tags/fixed_tags.h"

#include "workspace/command_registry.h"
#include "workspace/insertion.h"

namespace surimaru {

namespace {

using enum FixedTag::Rule;

// Where the text for an empty selection is not simply open + close, the
// difference is deliberate: a space between the tags, or no line breaks.
// The address and noframes elements are spelt as browsers know them; their
// menu items keep their historical names.
constexpr FixedTag kFixedTags[] = {
    {"TagFontNomal", Wrap, "<font size=\"\" color=\"\"></font>\r\n", "<font size=\"\" color=\"\">", "</font>\r\n"},
    {"TagBASE", Wrap, "<basefont size=\"\">", "<basefont size=\"\">", ""},
    {"TagBold", Wrap, "<b></b>", "<b>", "</b>"},
    {"TagItalic", Wrap, "<i></i>", "<i>", "</i>"},
    {"TagUnder", Wrap, "<u></u>", "<u>", "</u>"},
    {"TagSlider", Wrap, "<s></s>", "<s>", "</s>"},
    {"TagTT", Wrap, "<tt></tt>", "<tt>", "</tt>"},
    {"TagEM", Wrap, "<em></em>", "<em>", "</em>"},
    {"TagSUP", Wrap, "<sup></sup>", "<sup>", "</sup>"},
    {"TagSUB", Wrap, "<sub></sub>", "<sub>", "</sub>"},
    {"TagBig", Wrap, "<big> </big>", "<big>", "</big>"},
    {"TagSmall", Wrap, "<small> </small>", "<small>", "</small>"},
    {"TagCenter", Wrap, "<center> </center>", "<center>\r\n", "\r\n</center>"},
    {"TagP", Insert, "<p>", "", ""},
    {"TagBR", Wrap, "<br>", "", "<br>"},
    {"TagBLOCKQUOTE", Wrap, "<blockquote></blockquote>", "<blockquote>", "</blockquote>"},
    {"TagBlink", Wrap, "<blink> </blink>", "<blink>", "</blink>"},
    {"TagHR", Insert, "<hr>", "", ""},
    {"TagLinkNomal", Wrap, "<a href=\"\"></a>", "<a href=\"\">", "</a>"},
    {"TagLabel", Wrap, "<a name=\"\"></a>", "<a name=\"\">", "</a>"},
    {"TagDL", Wrap, "<dl><dt></dl>", "<dl><dt>", "</dl>"},
    {"TagDT", Wrap, "<dt>", "<dt>", ""},
    {"TagLIP", Wrap, "<li>\r\n", "<li>", "\r\n"},
    {"TagTH", Wrap, "<th></th>", "<th>", "</th>"},
    {"TagCAPTIONT", Wrap, "<caption align=\"\"></caption>", "<caption align=\"\">", "\r\n</caption>"},
    {"TagTableRetu", Wrap, "<tr>\r\n<td></td>\r\n</tr>", "<tr>\r\n<td>", "</td>\r\n</tr>"},
    {"TagTRNomal", Wrap, "<tr>\r\n\r\n</tr>", "<tr>\r\n", "\r\n</tr>"},
    {"TagTDNomal", Wrap, "<td> </td>", "<td>", "</td>"},
    {"TagNOFRAME", Wrap, "<noframes></noframes>", "<noframes>", "</noframes>"},
    {"LT", Wrap, "&lt;", "&lt;", ""},
    {"GT", Wrap, "&gt;", "&gt;", ""},
    {"QUOT", Wrap, "&quot;", "&quot;", ""},
    {"amp", Wrap, "&amp;", "&amp;", ""},
    {"nbmp", Wrap, "&nbsp;", "&nbsp;", ""},
    {"TagBGSOUND", Insert, "<bgsound src=\".mid\" loop=\"infinite\">", "", ""},
    {"TagComment", Wrap, "<!-- -->", "<!-- ", " -->"},
    {"TagAdress", Wrap, "<address> </address>", "<address>", "</address>"},
    {"TagPre", Wrap, "<pre> </pre>", "<pre>", "</pre>"},
    {"TagXMF", Wrap, "<xmp></xmp>", "<xmp>", "</xmp>"},
    {"TagCITE", Wrap, "<cite></cite>", "<cite>", "</cite>"},
};

} // namespace

std::span<const FixedTag> fixedTags()
{
    // The span covers the whole table in table order, so a new row appears here at the place it is
    // added.
    return kFixedTags;
}

void runFixedTag(const Workspace &workspace, const FixedTag &tag)
{
    // The table holds only ASCII, so Latin-1 conversion keeps every text as written; the insertion
    // helpers turn its "\r\n" line breaks into the editor's "\n".
    const QString emptyText = QString::fromLatin1(tag.emptyText);
    // Insert ignores the selection: a selected "abc" is replaced by "<hr>". Wrap keeps it between
    // open and close, so LT with "x" selected gives "&lt;x", and BR gives "x<br>".
    if (tag.rule == Insert)
        insertAtCaret(workspace, emptyText);
    else
        wrapSelection(workspace, QString::fromLatin1(tag.open), QString::fromLatin1(tag.close), emptyText);
}

void installFixedTags(Workspace &workspace, CommandRegistry &commands)
{
    // The lambda keeps references. tag points into the static table, which lives as long as the
    // program, but workspace must outlive every registered command.
    for (const FixedTag &tag : kFixedTags)
        commands.add(CommandId(tag.item), [&workspace, &tag] { runFixedTag(workspace, tag); });
}

} // namespace surimaru
