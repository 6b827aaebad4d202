/*
 * Builds the two font dialogs and registers the commands that show them. FontDialog gathers its
 * check boxes, combos and style boxes into a FontFields value, and fontBlockText turns that value
 * into the text inserted at the caret. It also watches the main window so that it closes along
 * with it. ColoredFontDialog lets the user type a color or pick one, shows a picked color on its
 * swatch and sample text, and wraps the document's selection in a colored FONT tag. Both dialogs
 * use the color dialog state passed in, so that state must outlive them.
 */
#include "dialogs/fonts/font_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/dialog_command.h"
#include "workspace/editable_combo.h"
#include "text/html_colors.h"
#include "workspace/insertion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// One style check box: its object name, its caption and the flag it sets in FontFields.
struct StyleBox {
    const char *name;
    const char *caption;
    FontStyle style;
};

// The boxes are laid out three per row in this order, so Bold, Italic and Underline fill the first
// row and Strike, Center and Emphasis the second.
const StyleBox styleBoxes[] = {
    {"Check2", "太字", FontStyle::Bold},          {"Check3", "斜体", FontStyle::Italic},
    {"Check4", "下線", FontStyle::Underline},     {"Check5", "抹消線", FontStyle::Strike},
    {"Check6", "中央そろえ", FontStyle::Center},  {"Check7", "強調", FontStyle::Emphasis},
};

// The font sizes 1 to 7, as texts, for the size combo.
QStringList fontSizes()
{
    QStringList sizes;
    for (int size = 1; size <= 7; ++size)
        sizes << QString::number(size);
    return sizes;
}

} // namespace

QStringList displayFontNames()
{
    QStringList names;
    for (const QString &family : QFontDatabase::families()) {
        // Private families are the system's own, not offered to users.
        if (!QFontDatabase::isPrivateFamily(family))
            names << family;
    }
    // Foundry suffixes, Qt's alias names and duplicates are removed here, and the result is
    // sorted, so the list does not depend on the order the database gives.
    return fontFaceNames(names);
}

FontDialog::FontDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form2"), QStringLiteral("フォントタグ設定"))
    , m_text(makeTextBox(this, QStringLiteral("Text1")))
    , m_lineBreakAfter(makeCheckBox(this, QStringLiteral("Check8"), QStringLiteral("改行コード(<&br>)追加")))
    , m_withFace(makeCheckBox(this, QStringLiteral("Check9"), QStringLiteral("フォントを指定")))
    , m_face(makeChoiceCombo(this, QStringLiteral("Combo3"), displayFontNames()))
    , m_withSizeAndColor(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("サイズ、色を指定する：")))
    , m_size(makeChoiceCombo(this, QStringLiteral("Combo1"), fontSizes()))
    , m_color(makeColorCombo(this, QStringLiteral("Combo2"), colorComboNames()))
{
    auto *swatch = new ColorSwatch(QStringLiteral("Picture1"), this);
    QPushButton *colorButton = makeButton(this, QStringLiteral("Command3"), QStringLiteral("色の参照"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command2"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command1"), QStringLiteral("キャンセル"));

    // Ties the color combo, its swatch and the color reference button to the shared color dialog
    // state.
    connectColorControls(this, m_color, swatch, colorButton, colorDialog);
    enableWithCheckBox(m_withFace, {m_face});
    enableWithCheckBox(m_withSizeAndColor, {m_size, m_color, colorButton});
    connect(ok, &QPushButton::clicked, this, &FontDialog::insertFontBlock);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *faceFrame = new QGroupBox(this);
    faceFrame->setObjectName(QStringLiteral("Frame3"));
    auto *faceRow = new QHBoxLayout(faceFrame);
    faceRow->addWidget(m_face);

    auto *sizeAndColorFrame = new QGroupBox(this);
    sizeAndColorFrame->setObjectName(QStringLiteral("Frame2"));
    auto *sizeAndColor = new QGridLayout(sizeAndColorFrame);
    sizeAndColor->addWidget(buddyLabel(this, QStringLiteral("文字のサイズ："), m_size, QStringLiteral("Label1")), 0, 0);
    sizeAndColor->addWidget(m_size, 0, 1);
    sizeAndColor->addWidget(buddyLabel(this, QStringLiteral("文字の色："), m_color, QStringLiteral("Label2")), 1, 0);
    sizeAndColor->addWidget(m_color, 1, 1);
    sizeAndColor->addWidget(swatch, 1, 2);
    sizeAndColor->addWidget(colorButton, 1, 3);

    auto *styleFrame = new QGroupBox(QStringLiteral("文字のスタイル"), this);
    styleFrame->setObjectName(QStringLiteral("Frame1"));
    auto *styles = new QGridLayout(styleFrame);
    for (const StyleBox &box : styleBoxes) {
        QCheckBox *check = makeCheckBox(styleFrame, QString::fromLatin1(box.name), QString::fromUtf8(box.caption));
        // The list's size before appending gives the grid place: the fifth box has index 4, and 4
        // / 3 = 1, 4 % 3 = 1, so it goes in row 1, column 1.
        const int place = int(m_styleBoxes.size());
        styles->addWidget(check, place / 3, place % 3);
        // Each box is kept with its flag, so fields() can build the style set without going back
        // to the table.
        m_styleBoxes.append({check, box.style});
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buddyLabel(this, QStringLiteral("表示する文字列："), m_text, QStringLiteral("Label3")));
    layout->addWidget(m_text);
    layout->addWidget(m_lineBreakAfter);
    layout->addWidget(m_withFace);
    layout->addWidget(faceFrame);
    layout->addWidget(m_withSizeAndColor);
    layout->addWidget(sizeAndColorFrame);
    layout->addWidget(styleFrame);
    layout->addLayout(okCancelRow(ok, cancel));

    // The main window takes this dialog with it when it closes.
    if (QWidget *owner = workspace.dialogOwner())
        owner->installEventFilter(this);
}

FontFields FontDialog::fields() const
{
    FontFields values;
    values.text = m_text->text();
    values.withFace = m_withFace->isChecked();
    values.face = m_face->currentText();
    values.withSizeAndColor = m_withSizeAndColor->isChecked();
    values.size = m_size->currentText();
    values.color = m_color->currentText();
    // Each ticked box sets its flag and each unticked one clears it, so the result depends only on
    // the current ticks.
    for (const auto &[check, style] : m_styleBoxes)
        values.styles.setFlag(style, check->isChecked());
    values.lineBreakAfter = m_lineBreakAfter->isChecked();
    return values;
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A hide that the program asks for, not a minimise, is the main
    // window's accepted close.
    if (watched == workspace().dialogOwner() && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    // The event always goes on to the base filter, whether or not the dialog was closed above.
    return FixedDialog::eventFilter(watched, event);
}

void FontDialog::insertFontBlock()
{
    // fields() reads the controls here, before accept ends the dialog, and the document gets the
    // focus back after the insertion.
    insertText(fontBlockText(fields()));
    focusDocument();
    accept();
}

ColoredFontDialog::ColoredFontDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form32"), QStringLiteral("色つきフォントタグ作成"))
    , m_colorDialog(colorDialog)
    , m_color(makeTextBox(this, QStringLiteral("Text1"), QStringLiteral("black")))
    , m_swatch(new ColorSwatch(QStringLiteral("Picture1"), this))
    , m_sample(makeLabel(this, QStringLiteral("Label2"), QStringLiteral("S a m p l e T e x t")))
{
    QPushButton *colorButton = makeButton(this, QStringLiteral("Command3"), QStringLiteral("色参照"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));

    // The swatch starts in the frame color, which the shadow role stands for.
    m_swatch->setColor(palette().color(QPalette::Shadow));
    m_sample->setAlignment(Qt::AlignCenter);
    // The sample uses this face at 20.25 points. If the face is not installed, Qt's font matching
    // substitutes another.
    QFont sampleFont(QStringLiteral("ＭＳ Ｐゴシック"));
    sampleFont.setPointSizeF(20.25);
    m_sample->setFont(sampleFont);
    m_sample->setAutoFillBackground(true);
    // Twice the hint's height leaves room around the single line of sample text.
    m_sample->setMinimumHeight(m_sample->sizeHint().height() * 2);

    connect(colorButton, &QPushButton::clicked, this, &ColoredFontDialog::pickSampleColor);
    connect(ok, &QPushButton::clicked, this, &ColoredFontDialog::wrapInFontTag);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(buddyLabel(this, QStringLiteral("文字の色："), m_color, QStringLiteral("Label1")));
    colorRow->addWidget(m_color);
    colorRow->addWidget(m_swatch);
    colorRow->addWidget(colorButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colorRow);
    layout->addWidget(m_sample);
    layout->addLayout(okCancelRow(ok, cancel));
}

void ColoredFontDialog::pickSampleColor()
{
    // This dialog is passed as the owner, whereas the menu's color command passes the main window.
    const std::optional<QColor> chosen = pickColor(workspace().dialogs(), this, m_colorDialog);
    // If picking is cancelled, the text, swatch and sample all stay as they were.
    if (!chosen)
        return;
    // A picked color replaces whatever was typed, because the text box, not the swatch, is what OK
    // reads.
    m_color->setText(colorToHtml(*chosen));
    m_swatch->setColor(*chosen);
    QPalette sample = m_sample->palette();
    sample.setColor(QPalette::WindowText, *chosen);
    m_sample->setPalette(sample);
}

void ColoredFontDialog::wrapInFontTag()
{
    // The typed text goes into the tag as it stands. Starting from the default "black", the tag
    // gets that color name.
    const QString open = coloredFontOpenTag(m_color->text());
    // The opening and closing tags go around the selection. The fourth argument is the full tag
    // pair with nothing between them.
    wrapSelection(workspace(), open, fontCloseTag(), open + fontCloseTag());
    accept();
}

void installFontDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog)
{
    // Both dialogs are modeless and are built by these factories. Because the lambdas capture the
    // workspace and color state by reference, both must outlive the registry.
    addDialogCommand(commands, ids::TagFontSet, Showing::Modeless,
                     [&workspace, &colorDialog] { return new FontDialog(workspace, colorDialog); });
    addDialogCommand(commands, ids::TagFontColor, Showing::Modeless,
                     [&workspace, &colorDialog] { return new ColoredFontDialog(workspace, colorDialog); });
}

} // namespace surimaru
