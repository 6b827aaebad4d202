#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace surimaru {

class CommandRegistry;

// Form7: the program's name and version, with a notice scrolling from right
// to left through a narrow strip.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *owner);

    // Left edge of the scrolling notice within its strip, in twips.
    int noticeLeftTwips() const { return m_noticeLeft; }
    int noticeWidthTwips() const;
    static constexpr int stripWidthTwips() { return 4095; }
    static constexpr int stepTwips() { return 48; }

public slots:
    // One tick of Timer1: the notice moves left, re-entering from the right
    // once it has left the strip.
    void advanceNotice();

private:
    void placeNotice();
    void fitStripAroundNotice(QWidget *strip);

    QLabel *m_notice;
    QTimer *m_timer;
    int m_noticeLeft = stripWidthTwips();
};

// Registers HelpVersion, which shows the about box modally over owner.
void installAboutBox(CommandRegistry &commands, QWidget *owner);

} // namespace surimaru
