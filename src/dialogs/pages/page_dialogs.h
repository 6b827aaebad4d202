#pragma once

#include "dialogs/pages/page_colors.h"
#include "dialogs/pages/page_texts.h"
#include "workspace/fixed_dialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;

struct ColorDialogState;

// Form9, "<BODY>タグ初期設定": the five page colors, written as a body
// element with an empty line inside. Modal; the color buttons use the main
// window's color dialog.
class BodyDialog : public FixedDialog {
    Q_OBJECT
public:
    BodyDialog(Workspace &workspace, ColorDialogState &colorDialog);

    PageColors fields() const { return m_colors->colors(); }

private:
    void insertBody();

    std::unique_ptr<PageColorRows> m_colors;
};

// Form16, "初期ページ設定(HTML)": title, page colors, base font size and an
// optional author, written as a whole page skeleton. Modal; the color
// buttons use the main window's color dialog.
class PageSkeletonDialog : public FixedDialog {
    Q_OBJECT
public:
    PageSkeletonDialog(Workspace &workspace, ColorDialogState &colorDialog);

    PageSkeletonFields fields() const;

private:
    void insertSkeleton();

    QLineEdit *m_title;
    std::unique_ptr<PageColorRows> m_colors;
    QComboBox *m_baseFontSize;
    QCheckBox *m_withAuthor;
    QLineEdit *m_author;
};

// Form3, "ページ情報<META>タグ": one meta element from a name, chosen or
// typed, and its content. Modal, without a close box.
class MetaDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit MetaDialog(Workspace &workspace);

    MetaFields fields() const;

private:
    void insertMeta();

    QComboBox *m_name;
    QLineEdit *m_content;
};

// Registers TagHTMLAlways, TagBODY and TagMetaName, which show their dialogs,
// and TagBegginerHTML, which inserts the beginner skeleton.
void installPageDialogs(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog);

} // namespace surimaru
