/*
 * Maps tag numbers 1 to 8 to the commands T1 to T8 and holds the eight tag texts, with changed()
 * emitted after each setTexts so that listeners can refresh.
 */
#include "settings/snippets.h"

namespace surimaru {

CommandId snippetCommand(int number)
{
    static constexpr CommandId kCommands[kUserTagCount] = {
        CommandId("T1"), CommandId("T2"), CommandId("T3"), CommandId("T4"),
        CommandId("T5"), CommandId("T6"), CommandId("T7"), CommandId("T8"),
    };
    Q_ASSERT(number >= 1 && number <= kUserTagCount);
    return kCommands[number - 1];
}

Snippets::Snippets(QObject *parent)
    : QObject(parent)
    , m_texts(kUserTagCount, QString())
{
    setObjectName(QStringLiteral("Snippets"));
}

void Snippets::setTexts(const QStringList &texts)
{
    for (int i = 0; i < kUserTagCount && i < texts.size(); ++i)
        m_texts[i] = texts[i];
    // Emitted even when no text differed or the list was empty.
    emit changed();
}

} // namespace surimaru
