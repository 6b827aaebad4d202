#include "printing/print_commands.h"

#include "printing/page_layout.h"
#include "printing/print_device.h"
#include "printing/print_progress_dialog.h"
#include "printing/print_text_layer.h"
#include "workspace/document_window.h"
#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/system_dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

namespace surimaru {

namespace {

// Lays the whole document out while the user interface keeps running,
// reading the stop between lines. False when the job was stopped.
class LayoutRun {
public:
    LayoutRun(QWidget *mainWindow, PrintProgressDialog &progress)
        : m_mainWindow(mainWindow)
        , m_progress(&progress)
    {
    }

    bool run(const PrintSource &source, const PageMetrics &metrics, const TextMeasure &measure,
             PageCanvas &pages)
    {
        PageComposer composer(source, metrics, measure, pages);
        composer.begin();
        while (!composer.atEnd()) {
            QCoreApplication::processEvents();
            if (stopped())
                return false;
            composer.printNextLine();
            m_progress->setProgress(composer.progressSquares());
        }
        return true;
    }

private:
    // The stop button, or the main window closed (or gone) meanwhile.
    bool stopped() const
    {
        return !m_mainWindow || m_mainWindow->isHidden() || !m_progress || m_progress->stopRequested();
    }

    QPointer<QWidget> m_mainWindow;
    QPointer<PrintProgressDialog> m_progress;
};

bool sendToPrinter(const PageRecorder &pages, QPrinter &printer, const QFont &font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PainterCanvas canvas(painter, printer, font);
    pages.replay(canvas);
    if (!painter.end())
        return false;
    // A PDF file of the user's keeps the printed characters in its text layer
    // (Qt's own may give radicals for kanji). Should this fail, the file is
    // left as Qt wrote it: what it shows is right, so the job still succeeded.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        restorePdfTextLayer(printer.outputFileName(), canvas.printedCharacters());
    return true;
}

} // namespace

PrintCommands::PrintCommands(Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
{
    setObjectName(QStringLiteral("PrintCommands"));
}

PrintCommands::~PrintCommands() = default;

QPrinter *PrintCommands::printer()
{
    // Made on first use: asking the system for its printers can take a while.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void PrintCommands::pageStyle()
{
    if (m_printing)
        return;
    m_workspace.dialogs().pageSetup(m_workspace.dialogOwner(), printer());
}

void PrintCommands::print()
{
    if (m_printing)
        return;
    if (!m_workspace.dialogs().print(m_workspace.dialogOwner(), printer()))
        return;
    if (DocumentWindow *document = m_workspace.activeDocument())
        printDocument(document);
}

bool PrintCommands::printDocument(DocumentWindow *document)
{
    if (m_printing || !document)
        return false;
    // Taken once: the document may change, close or lose the focus while the
    // job runs, and every page must show what was there at the start.
    const PrintSource source{document->caption(), document->text(),
                             QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)};
    const QFont font = document->textControl()->font();

    QPrinter &device = *printer();
    const FontTextMeasure measure(font, &device);
    const auto metrics = PageMetrics::forPrintableArea(measure.lineHeight(),
                                                       device.pageRect(QPrinter::Millimeter).size());
    if (!metrics)
        return false;

    m_printing = true;
    QPointer<PrintCommands> alive(this);
    QPointer<PrintProgressDialog> progress = new PrintProgressDialog(m_workspace.dialogOwner());
    progress->show();
    PageRecorder pages;
    const bool laidOut = LayoutRun(m_workspace.dialogOwner(), *progress).run(source, *metrics, measure, pages);
    if (!alive)
        return false;   // the main window went, and the printer with it
    delete progress;
    m_printing = false;
    if (!laidOut)
        return false;

    device.setDocName(source.caption);
    return sendToPrinter(pages, device, font);
}

void installPrintCommands(Workspace &workspace, CommandRegistry &commands)
{
    auto *print = new PrintCommands(workspace, &commands);
    commands.add(ids::FilePageStyle, [print] { print->pageStyle(); });
    // Without a document there is nothing to print, and no print dialog.
    commands.addForDocument(ids::FilePrint, [print](DocumentWindow &) { print->print(); });
}

} // namespace surimaru
