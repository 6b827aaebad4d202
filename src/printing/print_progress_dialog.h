#pragma once

#include <QDialog>

class QLineEdit;

namespace surimaru {

// frmPrint: shows how far a print job has come and lets the user stop it.
// The job reads stopRequested() between printed lines.
class PrintProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintProgressDialog(QWidget *owner);

    bool stopRequested() const { return m_stopRequested; }
    // Shows `squares` characters "■" (0 to 25).
    void setProgress(int squares);
    QString progressText() const;

    static QString progressBar(int squares);

public slots:
    // cmdCancel: only marks the stop; the job ends itself at the next line.
    void requestStop();

protected:
    // The close box and Escape stop the job like the stop button.
    void reject() override;

private:
    QLineEdit *m_bar;
    bool m_stopRequested = false;
};

} // namespace surimaru
