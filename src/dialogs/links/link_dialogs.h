#pragma once

#include "dialogs/links/link_texts.h"
#include "workspace/fixed_dialog.h"
#include "workspace/system_dialogs.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace surimaru {

class CommandRegistry;
class Workspace;
struct FileDialogState;

// Form5, "リンクの設定": an anchor from an address and the text to click.
// Choosing a kind of link puts its prefix into the address, replacing what
// was typed there. Modal.
class LinkDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit LinkDialog(Workspace &workspace);

    LinkFields fields() const;

private:
    void insertLink();

    QLineEdit *m_address;
    QLineEdit *m_text;
    QCheckBox *m_lineBreakTag;
    QCheckBox *m_newLine;
};

// Form33, "画像の表示": an IMG tag for an image file picked with the
// dialog's own file dialog (DLG), which forgets everything when Form33
// closes. Modal.
class ImageDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit ImageDialog(Workspace &workspace);

    ImageFields fields() const;

private:
    void browse();
    // Text1 from the file chosen last: its name alone or its whole path.
    void showChosenFile();
    void insertImage();

    FileDialogState m_fileDialog;
    QString m_chosenFile;
    QLineEdit *m_file;
    QCheckBox *m_nameOnly;
    QLineEdit *m_alt;
    QLineEdit *m_border;
    QCheckBox *m_centered;
};

// The file types of the image dialog's own file dialog.
QString imageFileFilter();

// The file types TagLinkFile sets on the main window's open dialog.
QString fileLinkFilter();

// TagLinkFile: asks for a file with the main window's open dialog (which
// keeps this command's file types from then on) and links the selection,
// or an empty anchor at the caret, to it.
void linkToFile(Workspace &workspace, FileDialogState &openDialog);

// Registers TagLinkForm5, TagIMG and TagLinkFile.
void installLinkDialogs(Workspace &workspace, CommandRegistry &commands, FileDialogState &openDialog);

} // namespace surimaru
