/*
 * Qt's implementation of the system dialogs. Each file dialog goes through runFileDialog, which
 * builds a non-native dialog that refuses paths in missing folders. It turns the pipe-separated
 * filter into name filters, starts at the last chosen file, and for Save As adds encoding and
 * line-break lists to the dialog's grid. The state and the format are written back only when the
 * dialog is accepted. The other methods run the matching Qt dialog modally.
 */
#include "workspace/system_dialogs.h"

#include "workspace/recovery_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace surimaru {

// Parts alternate between name and patterns. The empty part after a closing '|' has no partner, so
// the i + 1 test drops it, and a pair with an empty name is skipped. For example,
// "Text|*.txt;*.log|" gives "Text (*.txt *.log)".
QStringList nameFiltersFromPipeList(const QString &pipeList)
{
    const QStringList parts = pipeList.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, not semicolons.
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).absoluteDir().exists();
}

QString missingFolderMessage(const QString &path)
{
    // The folder of the path, not the file, written with the platform's separators.
    return QStringLiteral("%1\nフォルダーが見つかりません。フォルダー名を確かめてください。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

SaveFormatChoices saveFormatChoices(const FileFormat &current)
{
    SaveFormatChoices choices;
    // Seven fixed pairs: every UTF-16 choice has its byte order mark, and UTF-8 comes both with
    // and without one.
    choices.encodings = {{Encoding::Utf8, false},     {Encoding::Utf8, true},      {Encoding::ShiftJis, false},
                         {Encoding::EucJp, false},    {Encoding::Iso2022Jp, false}, {Encoding::Utf16LE, true},
                         {Encoding::Utf16BE, true}};
    const std::pair own{current.encoding, current.byteOrderMark};
    // The pair compares both the encoding and the mark. A document in UTF-16LE without a mark
    // therefore gets an eighth entry, and FormatFields can select its own format.
    if (!choices.encodings.contains(own))
        choices.encodings << own;
    choices.lineEndings = {LineEnding::CrLf, LineEnding::Lf};
    if (current.lineEnding == LineEnding::Cr)
        choices.lineEndings << LineEnding::Cr;
    return choices;
}

namespace {

// A file dialog that can refuse a path whose folder does not exist, as the
// system's own dialogs do: it says so and stays open for another try.
// QFileDialog in AnyFile mode accepts any typed path.
class FolderCheckingFileDialog : public QFileDialog {
public:
    FolderCheckingFileDialog(QWidget *parent, bool folderMustExist)
        : QFileDialog(parent)
        , m_folderMustExist(folderMustExist)
    {
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // Only the first chosen path is checked. Returning without calling the base accept leaves
        // the dialog open for another try.
        if (m_folderMustExist && !chosen.isEmpty() && !folderExists(chosen.constFirst())) {
            QMessageBox::warning(this, windowTitle(), missingFolderMessage(chosen.constFirst()));
            return;
        }
        QFileDialog::accept();
    }

private:
    bool m_folderMustExist;
};

// Two lists below the file name and type of Qt's own (non-native) file
// dialog, whose layout is a grid: the encoding and the line breaks.
class FormatFields {
public:
    FormatFields(QFileDialog &dialog, const FileFormat &format)
        : m_format(format)
        , m_choices(saveFormatChoices(format))
    {
        // If the layout is not a grid the cast gives null, and the lists are still made but never
        // placed.
        auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
        m_encoding = new QComboBox(&dialog);
        m_encoding->setObjectName(QStringLiteral("SaveEncoding"));
        for (const auto &[encoding, bom] : m_choices.encodings)
            m_encoding->addItem(encodingLabel(encoding, bom));
        // saveFormatChoices always includes the document's own encoding and mark, so indexOf finds
        // that pair.
        m_encoding->setCurrentIndex(int(m_choices.encodings.indexOf(std::pair{format.encoding, format.byteOrderMark})));
        m_lineEnding = new QComboBox(&dialog);
        m_lineEnding->setObjectName(QStringLiteral("SaveLineEnding"));
        for (LineEnding lineEnding : m_choices.lineEndings)
            m_lineEnding->addItem(lineEndingName(lineEnding));
        m_lineEnding->setCurrentIndex(int(m_choices.lineEndings.indexOf(format.lineEnding)));
        // The two rows go below the rows the dialog already has.
        const int row = grid ? grid->rowCount() : 0;
        addRow(dialog, grid, row, QStringLiteral("文字コード(&K):"), m_encoding);
        addRow(dialog, grid, row + 1, QStringLiteral("改行コード(&R):"), m_lineEnding);
    }

    FileFormat chosen() const
    {
        FileFormat format = m_format;
        // Reads the indices back from the same lists that filled the boxes; the other fields of
        // the format stay as they were given.
        std::tie(format.encoding, format.byteOrderMark) = m_choices.encodings.at(m_encoding->currentIndex());
        format.lineEnding = m_choices.lineEndings.at(m_lineEnding->currentIndex());
        return format;
    }

private:
    static void addRow(QFileDialog &dialog, QGridLayout *grid, int row, const QString &caption, QComboBox *box)
    {
        auto *label = new QLabel(caption, &dialog);
        // The '&' letter of the caption then moves the focus to the box.
        label->setBuddy(box);
        if (grid) {
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
        }
    }

    FileFormat m_format;
    SaveFormatChoices m_choices;
    QComboBox *m_encoding;
    QComboBox *m_lineEnding;
};

QString runFileDialog(QWidget *parent, FileDialogState &state, QFileDialog::AcceptMode mode,
                      FileFormat *format = nullptr)
{
    FolderCheckingFileDialog dialog(parent, state.folderMustExist);
    // The folder check in accept() and the extra lists in FormatFields both need Qt's own widget
    // dialog, not the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Open does not insist that the file exists: a new name opens an empty document.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The descriptions already name their patterns: show them as written.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFiltersFromPipeList(state.filter));
    if (!state.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(state.defaultSuffix);
    // Opens in the folder of the last chosen file, with its name filled in.
    if (!state.lastFileName.isEmpty()) {
        const QFileInfo last(state.lastFileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    std::optional<FormatFields> formatFields;
    // Built before exec() so that the lists appear in the dialog. It lives only as long as this
    // call.
    if (format)
        formatFields.emplace(dialog, *format);
    // A cancel or an empty selection changes neither the state nor the format.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (formatFields)
        *format = formatFields->chosen();
    state.lastFileName = dialog.selectedFiles().constFirst();
    return state.lastFileName;
}

} // namespace

QString QtSystemDialogs::openFileName(QWidget *parent, FileDialogState &state)
{
    return runFileDialog(parent, state, QFileDialog::AcceptOpen);
}

QString QtSystemDialogs::saveFileName(QWidget *parent, FileDialogState &state)
{
    return runFileDialog(parent, state, QFileDialog::AcceptSave);
}

QString QtSystemDialogs::saveFileNameAndFormat(QWidget *parent, FileDialogState &state, FileFormat &format)
{
    return runFileDialog(parent, state, QFileDialog::AcceptSave, &format);
}

std::optional<QColor> QtSystemDialogs::color(QWidget *parent, const QColor &initial)
{
    // getColor returns an invalid color when the dialog is cancelled.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QMessageBox::StandardButton QtSystemDialogs::message(QWidget *parent, QMessageBox::Icon icon,
                                                     const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // exec() returns the standard button that closed the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool QtSystemDialogs::pageSetup(QWidget *parent, QPrinter *printer)
{
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtSystemDialogs::print(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    // Every page is printed once: a range or copies would be ignored.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtSystemDialogs::beep()
{
    QApplication::beep();
}

QList<RecoveryChoice> QtSystemDialogs::recoveryChoices(QWidget *parent, const QList<RecoveryListing> &listings)
{
    RecoveryDialog dialog(listings, parent);
    // Closing the box without OK keeps everything for the next start.
    if (dialog.exec() != QDialog::Accepted)
        return QList<RecoveryChoice>(listings.size(), RecoveryChoice::Keep);
    // One choice per row, and the rows follow the listings' order.
    return dialog.choices();
}

} // namespace surimaru
