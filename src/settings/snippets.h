#pragma once

#include "workspace/command_id.h"

#include <QObject>
#include <QStringList>

namespace surimaru {

inline constexpr int kUserTagCount = 8;

// The commands T1 to T8 (keys F1 to F8), which insert the user-defined tags.
CommandId snippetCommand(int number);

// The eight user-defined tags while the program runs: what F1 to F8 insert
// and what the menu items T1 to T8 show as their captions (an "&" marks the
// caption's access key and stays in the text). Owned by the main window.
class Snippets : public QObject {
    Q_OBJECT
public:
    explicit Snippets(QObject *parent = nullptr);

    QStringList texts() const { return m_texts; }
    // Number 1 to 8.
    QString text(int number) const { return m_texts.value(number - 1); }
    // Takes the first eight texts; a shorter list leaves the rest as they are.
    void setTexts(const QStringList &texts);

signals:
    void changed();

private:
    QStringList m_texts;
};

} // namespace surimaru
