#include "storage/charset_declaration.h"

#include <QRegularExpression>

namespace surimaru {

namespace {

// One pattern for both forms: the reader and the rewriter agree on what a
// declaration is. The name is the first capture.
const QRegularExpression &declarationPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QByteArray declaredCharset(const QByteArray &bytes)
{
    const QString head = QString::fromLatin1(bytes.left(4096));
    const auto match = declarationPattern().match(head);
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QList<CharsetSpan> otherDeclaredCharsets(const QString &text, const QString &charset)
{
    QList<CharsetSpan> spans;
    auto matches = declarationPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString name = match.captured(1);
        if (name.compare(charset, Qt::CaseInsensitive) != 0)
            spans.append({match.capturedStart(1), match.capturedLength(1), name});
    }
    return spans;
}

QString withDeclaredCharset(const QString &text, const QString &charset)
{
    QString result = text;
    const auto spans = otherDeclaredCharsets(text, charset);
    // From the last: the earlier positions stay valid.
    for (auto span = spans.crbegin(); span != spans.crend(); ++span)
        result.replace(span->position, span->length, charset);
    return result;
}

} // namespace surimaru
