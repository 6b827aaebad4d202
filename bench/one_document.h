#pragma once

// A main window reduced to its one open document, for benchmarks of what is
// written into a document.

#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

#include <QString>
#include <algorithm>

namespace surimaru::bench {

class OneDocument final : public Workspace {
public:
    explicit OneDocument(DocumentWindow *document) : m_document(document) {}
    DocumentWindow *activeDocument() const override { return m_document; }
    int documentCount() const override { return 1; }
    QList<DocumentWindow *> documents() const override { return {m_document}; }
    DocumentWindow *createDocument(const QString &) override { return m_document; }
    void activateDocument(DocumentWindow *) override {}
    void setDocumentCommands(bool) override {}
    void setModifiedPanel(const QString &) override {}
    SystemDialogs &dialogs() const override { return m_dialogs; }
    QWidget *dialogOwner() const override { return nullptr; }

private:
    DocumentWindow *m_document;
    mutable QtSystemDialogs m_dialogs;
};

// Lines of 60 characters, about `bytes` in all.
inline QString documentOf(qsizetype bytes)
{
    const QString line = QString(59, u'x') + u'\n';
    return line.repeated(std::max<qsizetype>(1, bytes / line.size()));
}

} // namespace surimaru::bench
