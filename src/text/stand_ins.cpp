/*
 * Gives each of three characters the editor cannot hold its own noncharacter that is absent from
 * the text, and swaps the pairs with replace in either direction.
 */
#include "text/stand_ins.h"

namespace surimaru {

StandIns StandIns::chosenFor(const QString &text)
{
    StandIns standIns;
    char16_t candidate = 0xFDD2;
    for (const char16_t character : {char16_t(0x2029), char16_t(0xFDD0), char16_t(0xFDD1)}) {
        if (!text.contains(QChar(character)))
            continue;
        while (candidate <= 0xFDEF && text.contains(QChar(candidate)))
            ++candidate;
        if (candidate > 0xFDEF)
            break;
        standIns.m_pairs.append({QChar(character), QChar(candidate)});
        ++candidate;
    }
    return standIns;
}

QString StandIns::toEditor(QString text) const
{
    for (const auto &[character, standIn] : m_pairs)
        text.replace(character, standIn);
    return text;
}

QString StandIns::fromEditor(QString text) const
{
    for (const auto &[character, standIn] : m_pairs)
        text.replace(standIn, character);
    return text;
}

} // namespace surimaru
