#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

namespace surimaru {

// One finding of the HTML check.
struct CheckMessage {
    enum class Severity { Error, Warning, Info };

    Severity severity = Severity::Info;
    // Where it points, in the editor's terms: line and column from 1, a
    // column counting the characters of the text control (a character
    // outside the BMP counts two). 0 and 0 for a remark about the whole page.
    int line = 0;
    int column = 0;
    // The same place as an offset into the checked text, or -1.
    int position = -1;
    QString text;

    bool operator==(const CheckMessage &) const = default;
};

// How far a check has come, in thousandths of the text read; told now and
// then (about every 64 KB).
using CheckProgress = std::function<void(int permille)>;

// Checks an HTML page with libtidy and returns what it reports, ordered by
// place. The text is handed over as UTF-8, so a page opened from Shift_JIS or
// EUC-JP is checked as the characters the user sees. Nothing is written
// anywhere: only the report is kept.
QList<CheckMessage> checkHtml(const QString &text);

// The same, for a worker thread: `progress` is called on that thread as the
// text is read; once `cancelled` is set the check stops early and returns
// nothing.
std::optional<QList<CheckMessage>> checkHtml(const QString &text, const CheckProgress &progress,
                                             const std::atomic_bool &cancelled);

} // namespace surimaru
