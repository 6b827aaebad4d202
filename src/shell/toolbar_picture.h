#pragma once

#include <QIcon>
#include <QString>

namespace surimaru {

// The icon of a toolbar button drawn from an SVG file. QIcon(fileName)
// reads the file once when the icon is made and again for each mode it is
// drawn in; with 63 buttons that is a good part of the start. This one reads
// it once, when it is first drawn, and draws it as QIcon would: scaled to
// fit the size asked for, keeping its proportions, and the disabled and
// active looks made from the normal one by the style.
QIcon toolbarPicture(const QString &svgPath);

} // namespace surimaru
