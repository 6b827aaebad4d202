#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace surimaru {

class DocumentWindow;
class SystemDialogs;

// What commands and dialogs may ask of the main window. They hold no
// reference to a document: they ask for the active one at the moment they
// write into it.
class Workspace {
public:
    virtual ~Workspace() = default;

    // The active document window, or nullptr when none is open.
    virtual DocumentWindow *activeDocument() const = 0;
    // Number of open document windows (those not yet closed).
    virtual int documentCount() const = 0;
    // The open document windows, in the order they were made.
    virtual QList<DocumentWindow *> documents() const = 0;
    // Creates, shows and activates a new document window.
    virtual DocumentWindow *createDocument(const QString &caption) = 0;
    // Makes an open document window the active one, shown and with the keyboard.
    virtual void activateDocument(DocumentWindow *document) = 0;

    // The command state: document open (true) or no document (false).
    virtual void setDocumentCommands(bool open) = 0;
    // Panel 4 of the status bar: the modified marker.
    virtual void setModifiedPanel(const QString &text) = 0;

    virtual SystemDialogs &dialogs() const = 0;
    // The window that owns dialogs and message boxes.
    virtual QWidget *dialogOwner() const = 0;
};

// The text panel 4 shows for a modified document.
inline QString modifiedMarker()
{
    return QStringLiteral("変更あり");
}

} // namespace surimaru
