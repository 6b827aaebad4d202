#include "workspace/insertion.h"

#include "workspace/document_window.h"
#include "workspace/workspace.h"

#include <QStringList>
#include <QTextCursor>
#include <array>

namespace surimaru {

DocumentWindow *activeDocument(const Workspace &workspace)
{
    return workspace.activeDocument();
}

QString toEditorLineBreaks(QString text)
{
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

bool insertPieces(const Workspace &workspace, const QStringList &pieces)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return false;
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor = editor->textCursor();
    // One edit block: the whole insertion is one step of Undo. insertText
    // touches only the selection, so the cost is that of the inserted text.
    cursor.beginEditBlock();
    for (const QString &piece : pieces)
        cursor.insertText(document->editorText(toEditorLineBreaks(piece)));
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    return true;
}

bool insertAtCaret(const Workspace &workspace, const QString &text)
{
    return insertPieces(workspace, {text});
}

bool wrapSelection(const Workspace &workspace, const QString &open, const QString &close,
                   const QString &emptyText)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return false;
    const QString selected = document->selText();
    if (selected.isEmpty())
        return insertAtCaret(workspace, emptyText);
    return insertAtCaret(workspace, open + selected + close);
}

namespace {

struct NamedColor {
    const char *name;
    int red, green, blue;
};

// Matched in this order; the combos list the names in the same order.
constexpr std::array<NamedColor, 8> kNamedColors{{
    {"black", 0, 0, 0},
    {"blue", 0, 0, 255},
    {"cyan", 0, 255, 255},
    {"gray", 192, 192, 192},
    {"green", 0, 255, 0},
    {"red", 255, 0, 0},
    {"white", 255, 255, 255},
    {"yellow", 255, 255, 0},
}};

QString twoHexDigits(ColorValue component)
{
    return QString::number(component & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

ColorValue colorValue(const QColor &color)
{
    return ColorValue(color.red()) | ColorValue(color.green()) << 8 | ColorValue(color.blue()) << 16;
}

QColor colorFromValue(ColorValue value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QString colorToHtml(ColorValue color)
{
    return u'#' + twoHexDigits(color) + twoHexDigits(color >> 8) + twoHexDigits(color >> 16);
}

QString colorToHtml(const QColor &color)
{
    return colorToHtml(colorValue(color));
}

QStringList colorComboNames()
{
    QStringList names;
    for (const NamedColor &row : kNamedColors)
        names << QString::fromLatin1(row.name);
    return names;
}

std::optional<QColor> colorNamePreview(const QString &comboText)
{
    for (const NamedColor &row : kNamedColors)
        if (comboText == QLatin1String(row.name))
            return QColor(row.red, row.green, row.blue);
    return std::nullopt;
}

} // namespace surimaru
