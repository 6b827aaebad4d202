/*
 * Implements the find and replace dialogs, both modeless, which act on whatever document is active
 * when a button is clicked. Each search button starts either at 0, when the "from top" box is
 * checked, or at the current selection. searchAndSelect then selects the match or shows the
 * dialog's end message, and it clears "from top" so later clicks continue from the selection.
 * Replace first swaps the selection when it already equals the search text. Replace All rewrites
 * the whole text at once and reports how many occurrences changed.
 */
#include "editing/find_dialogs.h"

#include "workspace/editable_combo.h"
#include "workspace/document_edits.h"
#include "workspace/replace_in_slices.h"
#include "text/str_replace.h"
#include "workspace/progress_indicator.h"
#include "text/text_search.h"
#include "workspace/document_window.h"
#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/dialog_command.h"
#include "workspace/system_dialogs.h"
#include "workspace/insertion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

namespace surimaru {

namespace {

// Caption of the end-of-search message boxes.
const QString kApplicationTitle = QStringLiteral("Surihon");
// The find dialog's end message and the replace dialog's two end messages
// ("文字" in the one after a replacement) are kept as users know them.
const QString kFindEndMessage = QStringLiteral("文字列の検索が終了しました。");
const QString kReplaceFindEndMessage = QStringLiteral("文字列の検索と置換が終了しました。");
const QString kReplaceEndMessage = QStringLiteral("文字の検索と置換が終了しました。");

// A checked box means exact case; an unchecked box lets findText and textsMatch ignore case.
Qt::CaseSensitivity modeOf(const QCheckBox *matchCase)
{
    return matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Where a search continues when it does not start from the top: after the
// selection (or the caret).
qsizetype afterSelection(const DocumentWindow *document)
{
    // With selStart 10 and selLength 3 this gives 13, so the match just selected is skipped. With
    // no selection it is the caret itself.
    return document->selStart() + document->selLength();
}

void selectRange(DocumentWindow *document, qsizetype start, qsizetype length)
{
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor = editor->textCursor();
    // The anchor sits at the start and the caret at the end of the match, so afterSelection later
    // resumes just past it.
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void focusDocument(DocumentWindow *document)
{
    // Activating the editor's window first lets the keyboard reach it even though the click came
    // from a dialog.
    QPlainTextEdit *editor = document->textControl();
    editor->activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
}

// The steps every search button ends with: select the first occurrence at
// or after from, or say that there is none; the next search goes on after
// it rather than from the top; the user goes on typing in the document.
void searchAndSelect(Workspace &workspace, QWidget *dialog, DocumentWindow *document,
                     const QString &search, qsizetype from, Qt::CaseSensitivity mode,
                     QCheckBox *fromTop, const QString &endMessage)
{
    // A negative index means there is no occurrence at or after from; the search never wraps to
    // the top by itself.
    const qsizetype found = findText(document->text(), search, from, mode);
    if (found >= 0)
        selectRange(document, found, search.size());
    else
        workspace.dialogs().message(dialog, QMessageBox::Information, kApplicationTitle, endMessage,
                                    QMessageBox::Ok);
    // Cleared after a match and after a miss alike. After an end message the next click searches
    // after the selection again, so the user must tick the box to start over.
    fromTop->setChecked(false);
    focusDocument(document);
}

QCheckBox *checkBox(QWidget *dialog, const char *name, const QString &caption, bool checked)
{
    QCheckBox *box = makeCheckBox(dialog, QString::fromLatin1(name), caption);
    box->setChecked(checked);
    return box;
}

} // namespace

const QStringList &findKeywords()
{
    // Built on the first call and kept for the program's life; its order is the order of the
    // combo's items.
    static const QStringList keywords = {
        "<", "<!--", ">", "a", "action", "adress", "align", "alink", "all", "alt", "applet",
        "autoplay", "autostart", "b", "background", "base", "basefont", "behavior", "bgcolor",
        "bgsound", "big", "blink", "blockquote", "body", "border", "bottom", "br", "button",
        "caption", "cellpadding", "cellspacing", "center", "checkbox", "checked", "cite", "clear",
        "color", "cols", "content", "direction", "div", "dl", "dt", "em", "face", "false",
        "file://", "font", "form", "frameset", "get", "h1", "h2", "h3", "h4", "h5", "h6", "height",
        "hr", "href", "html", "http://", "i", "img", "infinite", "input", "language", "left", "li",
        "link", "loop", "mailto:", "marquee", "maxlength", "meta", "middle", "name", "noframe",
        "ol", "option", "p", "post", "pre", "radio", "reset", "right", "rows", "s", "script",
        "scroll", "scrollamount", "select", "size", "slide", "small", "src", "strong", "sub",
        "submit", "sup", "table", "target", "td", "text", "textarea", "th", "title", "tr", "true",
        "tt", "type", "type", "u", "ul", "valign", "value", "vlink", "width", "xmp",
    };
    return keywords;
}

FindDialog::FindDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form11"), QStringLiteral("文字列の検索"))
{
    // What is typed is what is searched; searches add nothing to the list.
    m_search = new EditableCombo(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_search->addItems(findKeywords());
    // The box is at least sixteen characters wide, however long the keywords are.
    m_search->setMinimumContentsLength(16);
    m_findNext = makeButton(this, QStringLiteral("Command1"), QStringLiteral("次を検索"));
    m_close = makeButton(this, QStringLiteral("Command2"), QStringLiteral("閉じる"));
    m_matchCase = checkBox(this, "Check1", QStringLiteral("小文字、大文字を判別"), false);
    m_fromTop = checkBox(this, "Check2", QStringLiteral("先頭から検索"), true);
    // Enter runs Find Next.
    m_findNext->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(this, QStringLiteral("検索文字列(&F)："), m_search, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_search, 0, 1, 1, 2);
    grid->addWidget(m_findNext, 0, 3);
    grid->addWidget(m_matchCase, 1, 1);
    grid->addWidget(m_fromTop, 1, 2);
    grid->addWidget(m_close, 1, 3);

    // The search text starts as the document's selection, caret at its end.
    m_search->setCurrentIndex(-1);
    // setCurrentIndex(-1) above clears the keyword shown first, so with no active document the box
    // stays empty.
    if (const DocumentWindow *document = workspace.activeDocument())
        m_search->setEditText(document->selText());
    // These leave no selection and put the caret after the text, so typing adds to it rather than
    // replacing it.
    m_search->lineEdit()->deselect();
    m_search->lineEdit()->end(false);

    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void FindDialog::findNext()
{
    // The active document is looked up at each click, so the dialog follows whichever document is
    // in front.
    DocumentWindow *document = workspace().activeDocument();
    if (!document)
        return;
    const qsizetype from = m_fromTop->isChecked() ? 0 : afterSelection(document);
    // currentText() is what the edit box holds, whether typed or picked from the keywords.
    searchAndSelect(workspace(), this, document, m_search->currentText(), from, modeOf(m_matchCase),
                    m_fromTop, kFindEndMessage);
}

ReplaceDialog::ReplaceDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form15"), QStringLiteral("置換"))
{
    // Plain line edits here; the replace dialog offers no keyword list.
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("Text2"));
    m_findNext = makeButton(this, QStringLiteral("Command1"), QStringLiteral("次を検索"));
    m_replace = makeButton(this, QStringLiteral("Command2"), QStringLiteral("置換"));
    m_replaceAll = makeButton(this, QStringLiteral("Command3"), QStringLiteral("すべて置換"));
    m_close = makeButton(this, QStringLiteral("Command4"), QStringLiteral("閉じる"));
    m_fromTop = checkBox(this, "ChkTop", QStringLiteral("先頭から検索"), true);
    m_matchCase = checkBox(this, "ChkKubetu", QStringLiteral("大文字、小文字を判別する"), false);
    m_findNext->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(this, QStringLiteral("検索文字列(&F)："), m_search, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(m_findNext, 0, 2);
    grid->addWidget(buddyLabel(this, QStringLiteral("置換文字列(&R)："), m_replacement, QStringLiteral("Label2")), 1, 0);
    grid->addWidget(m_replacement, 1, 1);
    grid->addWidget(m_replace, 1, 2);
    grid->addWidget(m_fromTop, 2, 1);
    grid->addWidget(m_replaceAll, 2, 2);
    grid->addWidget(m_matchCase, 3, 1);
    grid->addWidget(m_close, 3, 2);

    if (const DocumentWindow *document = workspace.activeDocument())
        m_search->setText(document->selText());
    // The whole search text is selected, so typing replaces it.
    m_search->selectAll();

    connect(m_findNext, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(m_replace, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void ReplaceDialog::findNext()
{
    DocumentWindow *document = workspace().activeDocument();
    if (!document)
        return;
    const qsizetype from = m_fromTop->isChecked() ? 0 : afterSelection(document);
    searchAndSelect(workspace(), this, document, m_search->text(), from, modeOf(m_matchCase),
                    m_fromTop, kReplaceFindEndMessage);
}

void ReplaceDialog::replace()
{
    DocumentWindow *document = workspace().activeDocument();
    if (!document)
        return;
    const QString search = m_search->text();
    const Qt::CaseSensitivity mode = modeOf(m_matchCase);
    // Only a selection that is the search text is replaced, so the first
    // click merely finds the first occurrence.
    if (textsMatch(document->selText(), search, mode))
        insertAtCaret(workspace(), m_replacement->text());
    // The search starts at the selection's start, not past it. So when the selection did not
    // match, a match that begins there is still found: with "ab" selected at 5 and "abc" as the
    // search text, an "abc" at 5 is selected.
    const qsizetype from = m_fromTop->isChecked() ? 0 : document->selStart();
    searchAndSelect(workspace(), this, document, search, from, mode, m_fromTop, kReplaceEndMessage);
}

void ReplaceDialog::replaceAll()
{
    DocumentWindow *document = workspace().activeDocument();
    if (!document)
        return;
    // Always exact and from the top, whatever the two check boxes say.
    const QString before = document->text();
    // strReplace works on the copy and returns the number of replacements; before is kept for the
    // large-text path.
    QString text = before;
    const int count = strReplace(text, m_search->text(), m_replacement->text());
    // A replacement can turn a small text into a large one, so the sizes before and after are both
    // checked.
    if (isLargeText(before) || isLargeText(text))
        replaceWholeTextShowingProgress(workspace(), before, text);
    else
        replaceWholeText(workspace(), text);
    // The count box is shown even when nothing was replaced, as "0個の項目を置換しました。".
    workspace().dialogs().message(this, QMessageBox::NoIcon, QStringLiteral("すべて置換完了"),
                                  QString::number(count) + QStringLiteral("個の項目を置換しました。"),
                                  QMessageBox::Ok);
}

void installFindAndReplace(Workspace &workspace, CommandRegistry &commands)
{
    // The lambdas keep the workspace by reference, so it must outlive the registry.
    addDialogCommand(commands, ids::EditFind, Showing::Modeless, [&workspace] { return new FindDialog(workspace); });
    addDialogCommand(commands, ids::EditReplace, Showing::Modeless,
                     [&workspace] { return new ReplaceDialog(workspace); });
}

} // namespace surimaru
