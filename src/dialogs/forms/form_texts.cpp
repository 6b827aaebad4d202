/*
 * Turns the values of the form element dialogs into HTML text. Each function joins a tag name,
 * attributes from htmlAttribute in a fixed order and a closing '>'. Elements that need a closing
 * tag get it on the next line through withClosingLine. The preset functions give the values a
 * chosen kind puts into its dialog's fields.
 */
#include "dialogs/forms/form_texts.h"

#include "text/html_attribute.h"

namespace surimaru {

namespace {

QString inputTag(const char *type)
{
    // Leaves the tag open: callers append their attributes and then the final '>'.
    return QStringLiteral("<input type=\"") + QLatin1String(type) + u'"';
}

// An opening tag and its closing tag on the next line.
QString withClosingLine(const QString &openingTag, const char *element)
{
    // Example: withClosingLine("<select", "select") gives "<select>", then CRLF, then "</select>".
    return openingTag + QStringLiteral(">\r\n</") + QLatin1String(element) + u'>';
}

} // namespace

QString actionPreset(FormAction kind)
{
    // Script, the other kind, starts from an empty action.
    return kind == FormAction::Mail ? QStringLiteral("mailto:") : QString();
}

QString formText(const FormFields &fields)
{
    QString tag = QStringLiteral("<form") + htmlAttribute("action", fields.action)
                  + htmlAttribute("method", fields.method == FormMethod::Post ? QStringLiteral("post")
                                                                          : QStringLiteral("get"));
    // Only the name attribute depends on a flag; action and method are always passed to
    // htmlAttribute.
    if (!fields.leaveNameOut)
        tag += htmlAttribute("name", fields.name);
    return withClosingLine(tag, "form");
}

QString textInputText(const TextInputFields &fields)
{
    return inputTag("text") + htmlAttribute("name", fields.name) + htmlAttribute("value", fields.value)
           + htmlAttribute("size", fields.size) + htmlAttribute("maxlength", fields.maxLength) + u'>';
}

QString textAreaText(const TextAreaFields &fields)
{
    const QString tag = QStringLiteral("<textarea") + htmlAttribute("rows", fields.rows) + htmlAttribute("cols", fields.cols)
                        + htmlAttribute("name", fields.name);
    return withClosingLine(tag, "textarea");
}

QString radioButtonText(const RadioButtonFields &fields)
{
    return inputTag("radio") + htmlAttribute("name", fields.name) + htmlAttribute("value", fields.value) + u'>';
}

QString checkBoxText(const CheckBoxFields &fields)
{
    QString tag = inputTag("checkbox") + htmlAttribute("name", fields.name);
    if (fields.checked)
        tag += QStringLiteral(" checked");
    return tag + u'>';
}

QString listBoxText(const ListBoxFields &fields)
{
    return withClosingLine(QStringLiteral("<select") + htmlAttribute("name", fields.name) + htmlAttribute("size", fields.size),
                           "select");
}

QString comboBoxText(const ComboBoxFields &fields)
{
    return withClosingLine(QStringLiteral("<select") + htmlAttribute("name", fields.name), "select");
}

QString listItemText(const ListItemFields &fields)
{
    QString item = QStringLiteral("<option") + htmlAttribute("value", fields.value) + u'>' + fields.shownText;
    // A list box item ends with its shown text and no closing tag; only a combo box item appends
    // "</option>".
    if (fields.kind == ListItemKind::ComboBoxItem)
        item += QStringLiteral("</option>");
    return item;
}

ButtonPreset buttonPreset(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Submit:
        return {QStringLiteral("Submit"), QStringLiteral("送信")};
    case ButtonKind::Reset:
        return {QStringLiteral("Reset"), QStringLiteral("リセット")};
    case ButtonKind::Plain:
        break;
    }
    // Plain breaks out to here: the name "Button" and an empty value.
    return {QStringLiteral("Button"), QString()};
}

QString buttonText(const ButtonFields &fields)
{
    // The type words are written so, capitals and all; the default name of a
    // reset button ("Reset") differs from its type word.
    const char *type = "Button";
    // Any kind other than Submit and Reset, which here means Plain, keeps the type word "Button".
    if (fields.kind == ButtonKind::Submit)
        type = "Submit";
    else if (fields.kind == ButtonKind::Reset)
        type = "reset";
    return inputTag(type) + htmlAttribute("name", fields.name) + htmlAttribute("value", fields.value) + u'>';
}

} // namespace surimaru
