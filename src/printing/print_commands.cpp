#include "printing/print_commands.h"

#include "printing/page_layout.h"
#include "printing/print_device.h"
#include "printing/print_progress_dialog.h"
#include "printing/print_text_layer.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"

#include <QAction>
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
    LayoutRun(MainWindow &window, PrintProgressDialog &progress)
        : m_window(&window)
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
        return !m_window || m_window->isHidden() || !m_progress || m_progress->stopRequested();
    }

    QPointer<MainWindow> m_window;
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

PrintCommands::PrintCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("PrintCommands"));
    connect(window.command(QStringLiteral("FilePageStyle")), &QAction::triggered, this, &PrintCommands::pageStyle);
    connect(window.command(QStringLiteral("FIlePrint")), &QAction::triggered, this, &PrintCommands::print);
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
    m_window.dialogs().pageSetup(&m_window, printer());
}

void PrintCommands::print()
{
    if (m_printing || !m_window.activeDocument())
        return;
    if (!m_window.dialogs().print(&m_window, printer()))
        return;
    if (DocumentWindow *document = m_window.activeDocument())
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
    QPointer<PrintProgressDialog> progress = new PrintProgressDialog(&m_window);
    progress->show();
    PageRecorder pages;
    const bool laidOut = LayoutRun(m_window, *progress).run(source, *metrics, measure, pages);
    if (!alive)
        return false;   // the main window went, and the printer with it
    delete progress;
    m_printing = false;
    if (!laidOut)
        return false;

    device.setDocName(source.caption);
    return sendToPrinter(pages, device, font);
}

void installPrintCommands(MainWindow &window)
{
    new PrintCommands(window);
}

} // namespace surimaru
