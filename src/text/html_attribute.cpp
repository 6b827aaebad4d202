/*
 * For the name "href" and the value "a.html" it gives ' href="a.html"'.
 */
#include "text/html_attribute.h"

namespace surimaru {

QString htmlAttribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

} // namespace surimaru
