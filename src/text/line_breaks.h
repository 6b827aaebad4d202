#pragma once

#include <QString>

namespace surimaru {

// Turns every CR LF pair and every lone CR of text into LF, in one pass.
// (QString::replace takes over a second for the half million CR LF pairs of
// a 50 MB page; this takes a few tens of milliseconds.)
void toLineFeeds(QString &text);

} // namespace surimaru
