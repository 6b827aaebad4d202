/*
 * Builds the heading, horizontal rule, DIV and marquee dialogs and registers the commands that
 * open them. Each dialog reads its controls into the matching fields struct through fields(),
 * turns that into markup with the builder functions from block_texts, inserts the result with
 * insertText and then accepts. The rule and marquee dialogs share one ColorDialogState, which
 * connectColorControls wires to their color combo, swatch and color button. installBlockDialogs
 * hands each command a factory, so a new dialog object is made whenever the command opens one.
 */
#include "dialogs/blocks/block_dialogs.h"

#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include "workspace/editable_combo.h"
#include "workspace/insertion.h"
#include "text/html_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace surimaru {

namespace {

// The list order is the combo order, so "left" is the first item the heading and rule dialogs
// show.
QStringList horizontalAlignments()
{
    return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
}

QStringList headingLevels()
{
    // Levels are the strings "1" to "6", which headingText writes into the tag as they stand.
    QStringList levels;
    for (int level = 1; level <= 6; ++level)
        levels << QString::number(level);
    return levels;
}

// A hint under the heading controls, in red.
QLabel *hintLabel(QWidget *parent, const QString &name, const QString &text)
{
    // Only the WindowText color is set to red; everything else keeps the palette of the label that
    // makeLabel made.
    QLabel *hint = makeLabel(parent, name, text);
    QPalette red = hint->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(red);
    return hint;
}

// Each entry gives a radio button's object name, its caption with an ampersand mnemonic, and the
// align value written when it is chosen.
struct DivOption {
    const char *name;
    const char *caption;
    const char *value;
};

// "Left" with a capital L, as it has always been written.
const DivOption divOptions[] = {
    {"Option1", "左揃え(&left)", "Left"},
    {"Option2", "中央揃え(&center)", "center"},
    {"Option3", "右揃え(&right)", "right"},
};

} // namespace

QStringList ruleColorNames()
{
    // Both the combo items and the colors the swatch can show come from this list, as the comment
    // in RuleDialog notes.
    return {QStringLiteral("black"), QStringLiteral("blue"),  QStringLiteral("green"),
            QStringLiteral("red"),   QStringLiteral("white"), QStringLiteral("yellow")};
}

HeadingDialog::HeadingDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form10"), QStringLiteral("見出しの設定"))
    , m_level(makeChoiceCombo(this, QStringLiteral("Combo1"), headingLevels()))
    , m_align(makeChoiceCombo(this, QStringLiteral("Combo2"), horizontalAlignments()))
    , m_text(makeTextBox(this, QStringLiteral("Text1")))
{
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *close = makeButton(this, QStringLiteral("Command2"), QStringLiteral("閉じる"));
    // OK writes the heading and closes; 閉じる only rejects, writing nothing.
    connect(ok, &QPushButton::clicked, this, &HeadingDialog::insertHeading);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(this, QStringLiteral("文字サイズ："), m_level, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_level, 0, 1);
    // Each hint spans both grid columns, under the level combo.
    grid->addWidget(hintLabel(this, QStringLiteral("Label4(0)"), QStringLiteral("＊Ｈ１が文字サイズ最大")), 1, 0, 1, 2);
    grid->addWidget(hintLabel(this, QStringLiteral("Label4(1)"), QStringLiteral("＊Ｈ６が文字サイズ最小")), 2, 0, 1, 2);
    grid->addWidget(buddyLabel(this, QStringLiteral("位置(&A)："), m_align, QStringLiteral("Label2")), 3, 0);
    grid->addWidget(m_align, 3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The text box gets its label on a row of its own below the grid rather than beside it.
    layout->addWidget(buddyLabel(this, QStringLiteral("表示する文字列："), m_text, QStringLiteral("Label3")));
    layout->addWidget(m_text);
    layout->addLayout(okCancelRow(ok, close));
}

HeadingFields HeadingDialog::fields() const
{
    // The values are in the member order of HeadingFields: level, align, text.
    return {m_level->currentText(), m_align->currentText(), m_text->text()};
}

void HeadingDialog::insertHeading()
{
    // accept() follows the insertion, so the modeless dialog closes after a single heading is
    // written.
    insertText(headingText(fields()));
    accept();
}

RuleDialog::RuleDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form17"), QStringLiteral("<HR>タグ設定"))
    , m_size(makeTextBox(this, QStringLiteral("Text1")))
    , m_color(makeColorCombo(this, QStringLiteral("Text2"), ruleColorNames()))
    , m_align(makeChoiceCombo(this, QStringLiteral("Combo1"), horizontalAlignments()))
{
    auto *swatch = new ColorSwatch(QStringLiteral("Picture1"), this);
    QPushButton *colorButton = makeButton(this, QStringLiteral("Command3"), QStringLiteral("色の参照"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    // The cancel caption uses half-width katakana, unlike the DIV dialog's full-width キャンセル.
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));
    // Only names in this combo's list can be picked, so only they repaint.
    connectColorControls(this, m_color, swatch, colorButton, colorDialog);
    connect(ok, &QPushButton::clicked, this, &RuleDialog::insertRule);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(this, QStringLiteral("線のサイズ(&S)："), m_size, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(m_size, 0, 1);
    grid->addWidget(buddyLabel(this, QStringLiteral("線の色(&C)："), m_color, QStringLiteral("Label3")), 1, 0);
    grid->addWidget(m_color, 1, 1);
    // The swatch and the color button sit in the same row as the color combo, in columns 2 and 3.
    grid->addWidget(swatch, 1, 2);
    grid->addWidget(colorButton, 1, 3);
    grid->addWidget(buddyLabel(this, QStringLiteral("線の位置(&A)："), m_align, QStringLiteral("Label2")), 2, 0);
    grid->addWidget(m_align, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(ok, cancel));
}

RuleFields RuleDialog::fields() const
{
    // Size and color are taken as typed, with no check that they are numbers or known colors.
    return {m_size->text(), m_color->currentText(), m_align->currentText()};
}

void RuleDialog::insertRule()
{
    // ruleText is inserted as a single tag, with no line break after it.
    insertText(ruleText(fields()));
    accept();
}

DivDialog::DivDialog(Workspace &workspace)
    : FixedDialog(workspace, QStringLiteral("Form6"), QStringLiteral("<DIV>タグ選択"))
{
    QGroupBox *frame = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("位置の指定(&Align)"));
    auto *options = new QVBoxLayout(frame);
    // Names are Latin-1 and captions UTF-8 because only the captions hold Japanese text; m_options
    // keeps the buttons in table order.
    for (const DivOption &option : divOptions) {
        QRadioButton *button = makeOption(frame, QString::fromLatin1(option.name), QString::fromUtf8(option.caption));
        options->addWidget(button);
        m_options.append({button, QString::fromLatin1(option.value)});
    }

    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPushButton *cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("キャンセル"));
    connect(ok, &QPushButton::clicked, this, &DivDialog::insertDiv);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(okCancelRow(ok, cancel));
}

QString DivDialog::align() const
{
    // The first checked button in table order gives the value; for example, choosing 中央揃え returns
    // "center".
    for (const auto &[button, value] : m_options) {
        if (button->isChecked())
            return value;
    }
    return {};
}

void DivDialog::insertDiv()
{
    // An empty align makes divText return nothing, so nothing is inserted, yet accept() still
    // closes the dialog.
    if (const std::optional<QString> text = divText(align()))
        insertText(*text);
    accept();
}

// This dialog is destroyed when closed and has no close box, so 閉じる is the only way to dismiss it
// without inserting.
MarqueeDialog::MarqueeDialog(Workspace &workspace, ColorDialogState &colorDialog)
    : FixedDialog(workspace, QStringLiteral("Form8"), QStringLiteral("<MAQUEE>タグ設定"), Lifetime::DestroyedOnClose,
                TitleBar::WithoutCloseBox)
    , m_behavior(makeChoiceCombo(this, QStringLiteral("Combo3"),
                                 {QStringLiteral("scroll"), QStringLiteral("slide"), QStringLiteral("alternate")}))
    , m_towardsLeft(makeOption(this, QStringLiteral("Option4"), QStringLiteral("右から左へ移動")))
    , m_towardsRight(makeOption(this, QStringLiteral("Option5"), QStringLiteral("左から右へ移動")))
    , m_align(makeChoiceCombo(this, QStringLiteral("Combo1"),
                              {QStringLiteral("bottom"), QStringLiteral("middle"), QStringLiteral("top")}))
    , m_background(makeColorCombo(this, QStringLiteral("Combo2"), colorComboNames()))
    , m_transparent(makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("背景は透明にする")))
    , m_width(makeTextBox(this, QStringLiteral("Text1"), QStringLiteral("100")))
    , m_height(makeTextBox(this, QStringLiteral("Text2"), QStringLiteral("2")))
    , m_loop(makeTextBox(this, QStringLiteral("Text3")))
    , m_endless(makeCheckBox(this, QStringLiteral("Check2"), QStringLiteral("無限ループ")))
    , m_scrollAmount(makeTextBox(this, QStringLiteral("Text4"), QStringLiteral("6")))
    , m_scrollDelay(makeTextBox(this, QStringLiteral("Text5"), QStringLiteral("100")))
    , m_text(makeTextBox(this, QStringLiteral("Text6")))
{
    auto *swatch = new ColorSwatch(QStringLiteral("Picture1"), this);
    QPushButton *colorButton = makeButton(this, QStringLiteral("Command3"), QStringLiteral("色を指定"));
    QPushButton *ok = makeButton(this, QStringLiteral("Command1"), QStringLiteral("作成"));
    QPushButton *close = makeButton(this, QStringLiteral("Command2"), QStringLiteral("閉じる"));
    connectColorControls(this, m_background, swatch, colorButton, colorDialog);
    connect(ok, &QPushButton::clicked, this, &MarqueeDialog::insertMarquee);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Each single control gets its own titled frame so that the eight frames line up in one grid.
    QGroupBox *behaviorFrame = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("スクロールタイプ(&S)："));
    (new QVBoxLayout(behaviorFrame))->addWidget(m_behavior);

    QGroupBox *directionFrame = makeFrame(this, QStringLiteral("Frame2"), QStringLiteral("方向(&D)："));
    auto *directions = new QVBoxLayout(directionFrame);
    directions->addWidget(m_towardsLeft);
    directions->addWidget(m_towardsRight);

    QGroupBox *alignFrame = makeFrame(this, QStringLiteral("Frame3"), QStringLiteral("位置(&A)："));
    (new QVBoxLayout(alignFrame))->addWidget(m_align);

    QGroupBox *backgroundFrame = makeFrame(this, QStringLiteral("Frame4"), QStringLiteral("背景色(&B)："));
    auto *background = new QGridLayout(backgroundFrame);
    background->addWidget(m_background, 0, 0);
    background->addWidget(swatch, 0, 1);
    background->addWidget(colorButton, 0, 2);
    // The transparent box spans all three columns below the color controls; when checked, it
    // empties bgcolor regardless of the chosen color.
    background->addWidget(m_transparent, 1, 0, 1, 3);

    // The labels stand crosswise to the attributes their fields give.
    QGroupBox *sizeFrame = makeFrame(this, QStringLiteral("Frame5"), QStringLiteral("高さと幅："));
    auto *sizes = new QGridLayout(sizeFrame);
    // The field under 高さ is m_width, so its default 100 becomes the width attribute.
    sizes->addWidget(buddyLabel(this, QStringLiteral("高さ："), m_width, QStringLiteral("Label1")), 0, 0);
    sizes->addWidget(m_width, 0, 1);
    sizes->addWidget(makeLabel(this, QStringLiteral("Label4"), QStringLiteral("%")), 0, 2);
    sizes->addWidget(buddyLabel(this, QStringLiteral("幅："), m_height, QStringLiteral("Label2")), 1, 0);
    sizes->addWidget(m_height, 1, 1);
    sizes->addWidget(makeLabel(this, QStringLiteral("Label5"), QStringLiteral("%")), 1, 2);

    QGroupBox *loopFrame = makeFrame(this, QStringLiteral("Frame6"), QStringLiteral("ループ回数(&L)："));
    auto *loop = new QGridLayout(loopFrame);
    loop->addWidget(buddyLabel(this, QStringLiteral("回数："), m_loop, QStringLiteral("Label3")), 0, 0);
    loop->addWidget(m_loop, 0, 1);
    loop->addWidget(m_endless, 1, 0, 1, 2);

    QGroupBox *scrollFrame = makeFrame(this, QStringLiteral("Frame7"), QStringLiteral("スクロール："));
    auto *scroll = new QGridLayout(scrollFrame);
    scroll->addWidget(buddyLabel(this, QStringLiteral("スピード："), m_scrollAmount, QStringLiteral("Label6")), 0, 0);
    scroll->addWidget(m_scrollAmount, 0, 1);
    scroll->addWidget(buddyLabel(this, QStringLiteral("間隔："), m_scrollDelay, QStringLiteral("Label7")), 1, 0);
    scroll->addWidget(m_scrollDelay, 1, 1);

    QGroupBox *textFrame = makeFrame(this, QStringLiteral("Frame8"), QStringLiteral("文字列："));
    auto *text = new QVBoxLayout(textFrame);
    text->addWidget(buddyLabel(this, QStringLiteral("スクロールする文字列："), m_text, QStringLiteral("Label8")));
    text->addWidget(m_text);

    // The frames form two columns of four rows, in the order the fields are read in fields().
    auto *frames = new QGridLayout;
    frames->addWidget(behaviorFrame, 0, 0);
    frames->addWidget(directionFrame, 0, 1);
    frames->addWidget(alignFrame, 1, 0);
    frames->addWidget(backgroundFrame, 1, 1);
    frames->addWidget(sizeFrame, 2, 0);
    frames->addWidget(loopFrame, 2, 1);
    frames->addWidget(scrollFrame, 3, 0);
    frames->addWidget(textFrame, 3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(okCancelRow(ok, close));
}

MarqueeFields MarqueeDialog::fields() const
{
    MarqueeFields values;
    values.behavior = m_behavior->currentText();
    // With neither direction checked, direction stays empty; for example, checking 右から左へ移動 gives
    // "left".
    if (m_towardsLeft->isChecked())
        values.direction = QStringLiteral("left");
    else if (m_towardsRight->isChecked())
        values.direction = QStringLiteral("right");
    values.align = m_align->currentText();
    // The transparent and endless flags are passed through as they are; marqueeText decides what
    // they replace.
    values.transparent = m_transparent->isChecked();
    values.background = m_background->currentText();
    values.width = m_width->text();
    values.height = m_height->text();
    values.endless = m_endless->isChecked();
    values.loop = m_loop->text();
    values.scrollAmount = m_scrollAmount->text();
    values.scrollDelay = m_scrollDelay->text();
    values.text = m_text->text();
    return values;
}

void MarqueeDialog::insertMarquee()
{
    // Focus goes back to the document before the dialog closes, so typing carries on in the text.
    insertText(marqueeText(fields()));
    focusDocument();
    accept();
}

void installBlockDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog)
{
    // The factories capture workspace and colorDialog by reference, so both must outlive the
    // command registry; only the rule dialog is modal.
    addDialogCommand(commands, ids::TagH, Showing::Modeless, [&workspace] { return new HeadingDialog(workspace); });
    addDialogCommand(commands, ids::TagHROption, Showing::Modal,
                     [&workspace, &colorDialog] { return new RuleDialog(workspace, colorDialog); });
    addDialogCommand(commands, ids::TagDiv, Showing::Modeless, [&workspace] { return new DivDialog(workspace); });
    addDialogCommand(commands, ids::TagMAQUEE, Showing::Modeless,
                     [&workspace, &colorDialog] { return new MarqueeDialog(workspace, colorDialog); });
}

} // namespace surimaru
