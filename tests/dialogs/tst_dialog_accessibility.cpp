/*
 * Opens each dialog of the program, modal and modeless, and checks that screen readers are not
 * given markup the user never sees on screen. The texts a user reads are gathered from the window
 * title, tool tips, buttons, labels, group boxes, combo boxes and line edits. Access key
 * ampersands and rich text are stripped from them the way Qt draws them. Every accessible name or
 * description that holds a tag or character reference is reported, unless it equals one of those
 * shown texts.
 */
#include "dialog_testing.h"

#include "dialogs/forms/form_dialogs.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <tuple>
#include <utility>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// A caption as drawn: "&" marks the access key and is not shown ("&&" shows one).
QString withoutAccessKeys(const QString &caption)
{
    // For example "&&Save" gives "&Save" and "&Open" gives "Open"; an "&" at the very end has
    // nothing after it and is kept.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A text as Qt draws it: what might be rich text is drawn as rich text.
QString asDrawn(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    // Under AutoText a tool tip "<b>x</b>" counts as rich text, so it is compared as the plain "x"
    // that is drawn.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text the dialog shows, tool tips included, as the user reads it.
QStringList shownTexts(const QDialog *dialog)
{
    QStringList texts{dialog->windowTitle()};
    // Hidden widgets are included too, since findChildren does not look at visibility.
    for (const QWidget *widget : dialog->findChildren<QWidget *>()) {
        texts << asDrawn(widget->toolTip());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            texts << withoutAccessKeys(button->text());
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            const QString text = asDrawn(label->text(), label->textFormat());
            // Only a label with a buddy treats "&" as an access key; other labels show it
            // literally.
            texts << (label->buddy() ? withoutAccessKeys(text) : text);
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
            texts << withoutAccessKeys(frame->title());
        } else if (const auto *list = qobject_cast<const QComboBox *>(widget)) {
            texts << list->currentText();
        } else if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
            texts << box->text();
        }
    }
    return texts;
}

// A tag ("<p ...>", "</a>") or a character reference ("&lt;", "&#60;").
bool holdsMarkup(const QString &text)
{
    // Static, so the pattern is built once for all calls. A "<" with no closing ">", or an "&" not
    // ended by ";", does not count as markup.
    static const QRegularExpression markup(
        QStringLiteral("<\\s*/?[A-Za-z!][^<>]*>|&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    return markup.match(text).hasMatch();
}

// The accessible names and descriptions of the dialog and its controls that
// hold markup the screen does not show: what a screen reader would read out
// that the user never sees.
QStringList markupReadOut(const QDialog *dialog)
{
    const QStringList shown = shownTexts(dialog);
    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    // findChildren leaves out the dialog itself, so it is added to have its own name and
    // description checked.
    widgets.prepend(const_cast<QDialog *>(dialog));
    QStringList found;
    for (QWidget *widget : widgets) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible)
            continue;
        for (const auto &[kind, kindName] : {std::pair{QAccessible::Name, "name"},
                                             std::pair{QAccessible::Description, "description"}}) {
            const QString text = accessible->text(kind);
            // Markup passes when the same text is shown on screen, e.g. a line edit whose content
            // is literally "&lt;".
            if (holdsMarkup(text) && !shown.contains(text))
                found << QStringLiteral("%1 %2: %3").arg(widget->objectName(), QLatin1String(kindName), text);
        }
    }
    return found;
}

} // namespace

class DialogAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void screenReadersGetTheShownTexts_data();
    void screenReadersGetTheShownTexts();
};

void DialogAccessibilityTest::screenReadersGetTheShownTexts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modal");
    const std::tuple<const char *, const char *, bool> dialogs[] = {
        {"EditFind", "Form11", false},      {"EditReplace", "Form15", false},   {"TagFontSet", "Form2", false},
        {"TagFontColor", "Form32", false},  {"TagH", "Form10", false},          {"TagDiv", "Form6", false},
        {"TagMAQUEE", "Form8", false},      {"TagUL", "Form4", false},          {"TagLi", "Form31", false},
        {"TagTR", "Form13", false},         {"TagTD", "Form14", false},         {"TagColorRGB", "Form35", false},
        {"TagHROption", "Form17", true},    {"TagOL", "Form21", true},          {"TagTABLE2", "Form12", true},
        {"TagFrame", "Form19", true},       {"TagFRAMESET", "Form20", true},    {"TagLinkForm5", "Form5", true},
        {"TagIMG", "Form33", true},         {"TagHTMLAlways", "Form16", true},  {"TagBODY", "Form9", true},
        {"TagMetaName", "Form3", true},
    };
    for (const auto &[item, name, modal] : dialogs)
        QTest::addRow("%s %s", name, item) << QString::fromLatin1(item) << QString::fromLatin1(name) << modal;
    // Every described form dialog is run as modal.
    for (const FormDialogDescription &form : formDialogDescriptions())
        QTest::addRow("%s %s", qPrintable(form.name), form.item.name()) << form.item.toString() << form.name << true;
}

void DialogAccessibilityTest::screenReadersGetTheShownTexts()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, modal);
    TestWindow w;
    QStringList markup;
    int controls = 0;
    // Fills controls and markup for the checks after the branch, so modal and modeless dialogs are
    // judged the same way.
    const auto inspect = [&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), name);
        controls = int(dialog->findChildren<QWidget *>().size());
        markup = markupReadOut(dialog);
    };
    if (modal) {
        runModal(w, item, inspect);
    } else {
        QDialog *dialog = openModeless(w, item, name);
        QVERIFY(dialog);
        inspect(dialog);
    }
    // A count of zero means inspect never ran, for example because no dialog was opened. That
    // would otherwise pass the markup check with an empty list.
    QVERIFY(controls > 0);
    // On failure the message lists each offending widget, kind and text, one per line.
    QVERIFY2(markup.isEmpty(), qPrintable(markup.join(u'\n')));
}

QTEST_MAIN(DialogAccessibilityTest)
#include "tst_dialog_accessibility.moc"
