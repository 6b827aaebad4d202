#pragma once

#include <QString>

namespace surimaru {

// The fields of the frame dialog Form19.
struct FrameFields {
    QString source;
    QString name;
    QString scrolling;
};

// The fields of the frame set dialog Form20.
struct FrameSetFields {
    QString rows;
    QString cols;
};

// "<frame src="..." name="..." scrolling="...">", on one line.
QString frameText(const FrameFields &fields);

// "<frameset rows="..." cols="..."></frameset>": the closing tag follows the
// opening one directly.
QString frameSetText(const FrameSetFields &fields);

} // namespace surimaru
