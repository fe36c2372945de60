/*
 * Finds elements in a part's text and splices changed pieces into it, so that what is not edited
 * is copied as it stands. findElements() gives the spans, startTagOf() cuts a tag out by its span,
 * and the tag helpers make its new form, which applyEdits() can put back. Places count UTF-16
 * units of the very string searched, so spans taken before an edit do not fit the text after it.
 */
#include "workbook/parttext.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace workbook::detail {

QString withAttribute(const QString& tag, const QString& name, const QString& value)
{
    // The blank before the name keeps "id" from matching the end of "r:id". The second capture is
    // the old value with its quotes.
    const QRegularExpression re(
        QStringLiteral(R"((\s%1\s*=\s*)("[^"]*"|'[^']*'))").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = re.match(tag);
    const QString quoted = QLatin1Char('"') + escapeXml(value) + QLatin1Char('"');
    if (m.hasMatch())
        return tag.left(m.capturedStart(2)) + quoted + tag.mid(m.capturedEnd(2));
    // A new attribute goes before the tag's close: `<c/>` given s as 2 becomes `<c s="2"/>`.
    const qsizetype at = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
    return tag.left(at) + QLatin1Char(' ') + name + QLatin1Char('=') + quoted + tag.mid(at);
}

QString applyEdits(const QString& text, std::vector<Edit> edits)
{
    // An insertion at 5 sorts before a replacement of 5 to 9, so `at` never steps back.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // The exact final length: 6 letters with 2 replaced by 3 make 7.
    qsizetype size = text.size();
    for (const Edit& e : edits)
        size += e.text.size() - (e.end - e.start);
    QString out;
    out.reserve(size);
    qsizetype at = 0;
    for (const Edit& e : edits) {
        out.append(QStringView(text).mid(at, e.start - at));
        out.append(e.text);
        at = e.end;
    }
    out.append(QStringView(text).mid(at));
    return out;
}

// Keyed by local name, without prefix. A name not met is absent, and an element the reader never
// saw closed keeps an end of -1.
QHash<QString, TextSpan> findElements(const QString& text, const QList<std::pair<QString, int>>& names)
{
    QHash<QString, TextSpan> out;
    QXmlStreamReader x(text);
    int depth = 0;
    const auto wanted = [&names](QStringView n, int depth) {
        return std::any_of(names.begin(), names.end(),
                           [&](const auto& w) { return w.second == depth && w.first == n; });
    };
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const QString n = x.name().toString();
            if (!out.contains(n) && wanted(n, depth)) {
                TextSpan s;
                s.tagEnd = x.characterOffset();
                s.start = tagStart(text, s.tagEnd);
                s.prefix = x.prefix().toString();
                out.insert(n, s);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const QString n = x.name().toString();
            const auto it = out.find(n);
            // Depth keeps a nested namesake from closing the span, and the unset end keeps a later
            // sibling from moving it.
            if (it != out.end() && it->end < 0 && wanted(n, depth)) {
                it->end = x.characterOffset();
                // A self-closing element has no end tag of its own.
                it->closeStart = it->end == it->tagEnd ? it->end : tagStart(text, it->end);
            }
            --depth;
        }
    }
    return out;
}

QString startTagOf(const QString& text, const TextSpan& s)
{
    return text.mid(s.start, s.tagEnd - s.start);
}

QString qualified(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char(':') + name;
}

QByteArray openTag(QByteArray tag)
{
    // Trimming drops the blank in `<cols />`, giving `<cols>`.
    if (tag.endsWith("/>")) {
        tag.chop(2);
        tag = tag.trimmed();
        tag.append('>');
    }
    return tag;
}

QString openTag(QString tag)
{
    if (tag.endsWith(QLatin1String("/>"))) {
        tag.chop(2);
        tag = tag.trimmed();
        tag.append(QLatin1Char('>'));
    }
    return tag;
}

} // namespace workbook::detail
