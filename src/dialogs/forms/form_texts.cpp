#include "dialogs/forms/form_texts.h"

namespace surimaru {

namespace {

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

QString inputTag(const char *type)
{
    return QStringLiteral("<input type=\"") + QLatin1String(type) + u'"';
}

// An opening tag and its closing tag on the next line.
QString withClosingLine(const QString &openingTag, const char *element)
{
    return openingTag + QStringLiteral(">\r\n</") + QLatin1String(element) + u'>';
}

} // namespace

QString actionPreset(FormAction kind)
{
    return kind == FormAction::Mail ? QStringLiteral("mailto:") : QString();
}

QString formText(const FormFields &fields)
{
    QString tag = QStringLiteral("<form") + attribute("action", fields.action)
                  + attribute("method", fields.method == FormMethod::Post ? QStringLiteral("post")
                                                                          : QStringLiteral("get"));
    if (!fields.leaveNameOut)
        tag += attribute("name", fields.name);
    return withClosingLine(tag, "form");
}

QString textInputText(const TextInputFields &fields)
{
    return inputTag("text") + attribute("name", fields.name) + attribute("value", fields.value)
           + attribute("size", fields.size) + attribute("maxlength", fields.maxLength) + u'>';
}

QString textAreaText(const TextAreaFields &fields)
{
    const QString tag = QStringLiteral("<textarea") + attribute("rows", fields.rows) + attribute("cols", fields.cols)
                        + attribute("name", fields.name);
    return withClosingLine(tag, "textarea");
}

QString radioButtonText(const RadioButtonFields &fields)
{
    return inputTag("radio") + attribute("name", fields.name) + attribute("value", fields.value) + u'>';
}

QString checkBoxText(const CheckBoxFields &fields)
{
    QString tag = inputTag("checkbox") + attribute("name", fields.name);
    if (fields.checked)
        tag += QStringLiteral(" checked");
    return tag + u'>';
}

QString listBoxText(const ListBoxFields &fields)
{
    return withClosingLine(QStringLiteral("<select") + attribute("name", fields.name) + attribute("size", fields.size),
                           "select");
}

QString comboBoxText(const ComboBoxFields &fields)
{
    return withClosingLine(QStringLiteral("<select") + attribute("name", fields.name), "select");
}

QString listItemText(const ListItemFields &fields)
{
    QString item = QStringLiteral("<option") + attribute("value", fields.value) + u'>' + fields.shownText;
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
    return {QStringLiteral("Button"), QString()};
}

QString buttonText(const ButtonFields &fields)
{
    // The type words are written so, capitals and all; the default name of a
    // reset button ("Reset") differs from its type word.
    const char *type = "Button";
    if (fields.kind == ButtonKind::Submit)
        type = "Submit";
    else if (fields.kind == ButtonKind::Reset)
        type = "reset";
    return inputTag(type) + attribute("name", fields.name) + attribute("value", fields.value) + u'>';
}

} // namespace surimaru
