/*
 * Takes apart the text notation of the report tables, without touching a control. Column formats
 * become alignments and widths, and row text is split in one place into views, from which the
 * copying variant makes its own strings. There is no escape for the two separators, so text that
 * holds one must be cleaned before it gets here.
 */
#include "reports/tablestring.h"

namespace reports {

QList<TableColumn> parseTableFormat(QStringView format)
{
    QList<TableColumn> columns;
    QStringView rest = format;
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    if (end >= 0)
        rest = rest.left(end);
    if (rest.trimmed().isEmpty())
        return columns;
    for (QStringView part : rest.split(QLatin1Char('|'))) {
        TableColumn column;
        part = part.trimmed();
        qsizetype i = 0;
        // Marks may stand in any order and the last alignment mark wins: "+>1150" gives plus,
        // Right and 1150.
        for (; i < part.size(); ++i) {
            const QChar c = part.at(i);
            if (c == QLatin1Char('+'))
                column.plus = true;
            else if (c == QLatin1Char('<'))
                column.align = CellAlign::Left;
            else if (c == QLatin1Char('^'))
                column.align = CellAlign::Centre;
            else if (c == QLatin1Char('>'))
                column.align = CellAlign::Right;
            else
                break;
        }
        bool ok = false;
        const double width = part.mid(i).trimmed().toDouble(&ok);
        // An unreadable or negative width becomes 0 and the column stays, so the ones after it
        // keep their positions.
        column.width = ok && width > 0 ? width : 0;
        columns.append(column);
    }
    return columns;
}

// The views point into the caller's text, which must outlive the result.
QList<QList<QStringView>> tableRowViews(QStringView rows)
{
    QList<QList<QStringView>> result;
    if (rows.isEmpty())
        return result;
    QList<QStringView> lines = rows.split(QLatin1Char(';'));
    // The ";" that ends the last row leaves nothing after it.
    if (rows.endsWith(QLatin1Char(';')))
        lines.removeLast();
    result.reserve(lines.size());
    for (QStringView line : std::as_const(lines))
        result.append(line.split(QLatin1Char('|')));
    return result;
}

QList<QStringList> parseTableRows(const QString& rows)
{
    QList<QStringList> result;
    for (const QList<QStringView>& cells : tableRowViews(rows)) {
        QStringList row;
        row.reserve(cells.size());
        for (QStringView cell : cells)
            row.append(cell.toString());
        result.append(row);
    }
    return result;
}

TableText splitTableText(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char(';'));
    // Without a ";" the whole text is the format and there are no rows.
    if (end < 0)
        return {text, QString()};
    return {text.left(end + 1), text.mid(end + 1)};
}

} // namespace reports
