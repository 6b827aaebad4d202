#pragma once

#include <QObject>
#include <memory>

class QPrinter;

namespace surimaru {

class DocumentWindow;
class CommandRegistry;
class Workspace;

// FilePageStyle and FIlePrint: the printer set-up and print dialogs on the
// main window's one printer, and the print job with its progress dialog.
//
// A job lays the pages out line by line while the user interface keeps
// running, so that the stop button of frmPrint can be pressed; the pages go
// to the printer only once the whole document has been laid out. A stop
// (the button, or the main window closing) therefore discards the job before
// anything reaches the printer or the output file. While a job runs, the two
// print commands do nothing.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    PrintCommands(Workspace &workspace, QObject *parent);
    ~PrintCommands() override;

    // DLGPrint, created on first use; its settings carry over between jobs.
    QPrinter *printer();
    bool hasPrinter() const { return m_printer != nullptr; }
    bool isPrinting() const { return m_printing; }

    void pageStyle();
    // Asks with the print dialog, then prints the active document. Its
    // command runs only while a document is open.
    void print();

    // Prints the document's caption and text as they are now. True when the
    // job went to the printer; false when it was stopped or failed, or when
    // another job is running.
    bool printDocument(DocumentWindow *document);

private:
    Workspace &m_workspace;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
};

// Registers FilePageStyle and FIlePrint.
void installPrintCommands(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
