#pragma once
// A part's XML text edited where it lies: the sheet writer changes the few
// elements and attributes it owns in a part it read and keeps every other
// byte of the part as it was.
#include "workbook/bookdata.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <utility>
#include <vector>

namespace workbook::detail {

// A start tag with one attribute set (added when missing).
QString withAttribute(const QString& tag, const QString& name, const QString& value);

// A stretch of a part's text replaced by `text`.
struct Edit {
    qsizetype start, end;
    QString text;
};

// The text with the edits made, which must not overlap.
QString applyEdits(const QString& text, std::vector<Edit> edits);

// Where an element lies in a part's text: its start, the end of its start
// tag, the start of its end tag and its end (after the end tag).
struct TextSpan {
    qsizetype start = -1, tagEnd = -1, end = -1, closeStart = -1;
    QString prefix;
    bool found() const { return start >= 0; }
    // "<a/>", read as start and end at one place.
    bool selfClosing() const { return end == tagEnd; }
};

// The spans of the named elements of a part, each the first of its name at
// its depth (the root is at 1): an element of the same name elsewhere (a
// list of sheets inside another element, say) is not the one written.
QHash<QString, TextSpan> findElements(const QString& text, const QList<std::pair<QString, int>>& names);

QString startTagOf(const QString& text, const TextSpan& s);
QString qualified(const QString& prefix, const QString& name);

// An element's start tag as written, made an open tag when it closed itself
// ("<sheetData/>" becomes "<sheetData>"), so that children can follow it
// with the namespaces and attributes it declared.
QByteArray openTag(QByteArray tag);
QString openTag(QString tag);

// The texts the pattern finds (its first capture) in a part's text, each
// as `rename` makes it; a text it leaves as it was keeps its bytes.
template <class Rename>
QString renamedTexts(QStringView xml, const QRegularExpression& pattern, Rename rename)
{
    QString out;
    out.reserve(xml.size() + 64);
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString was = unescapeXml(m.captured(1));
        const QString now = rename(was);
        out += xml.mid(last, m.capturedStart(1) - last);
        out += now == was ? m.captured(1) : escapeXml(now);
        last = m.capturedEnd(1);
    }
    out += xml.mid(last);
    return out;
}

} // namespace workbook::detail
