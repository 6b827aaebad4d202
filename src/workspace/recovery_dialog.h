#pragma once

#include "workspace/system_dialogs.h"

#include <QDialog>

class QTableWidget;

namespace surimaru {

// Lists the documents a program that ended without closing them left behind
// (caption, time, kind) with a choice for each: restore, keep for later, or
// discard. Every row starts at "restore".
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecoveryDialog(const QList<RecoveryListing> &listings, QWidget *parent = nullptr);

    QList<RecoveryChoice> choices() const;
    QTableWidget *table() const { return m_table; }

    // The captions of the choices, in the order of RecoveryChoice.
    static QStringList choiceCaptions();

private:
    QTableWidget *m_table;
};

} // namespace surimaru
