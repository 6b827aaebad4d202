#pragma once

#include <QString>

namespace surimaru {

// One attribute as the tag dialogs write it: a space, the name, "=" and the
// value in double quotes, taken as it is (an empty value gives name="").
QString htmlAttribute(const char *name, const QString &value);

} // namespace surimaru
