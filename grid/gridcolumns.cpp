#include "grid/gridcolumns.h"

#include <QVarLengthArray>

namespace grid {

void setUpGrid(SpreadGrid& grid, GridColumns columns)
{
    const SpreadGrid::Fill fill(grid);
    const int count = int(columns.size());
    grid.setMaxCols(count);
    grid.setBlockMode(false);
    for (int c = 1; c <= count; ++c) {
        const GridColumn& column = columns[size_t(c - 1)];
        grid.SetText(c, 0, column.header);
        grid.setColWidth(c, column.width);
        // Row -1: the whole column, rows added later included.
        grid.setRow(-1);
        grid.setCol(c);
        grid.setCellType(column.kind);
        if (column.maxLength > 0)
            grid.setTypeMaxEditLen(column.maxLength);
        if (column.min < column.max) {
            grid.setTypeNumberMin(column.min);
            grid.setTypeNumberMax(column.max);
        }
        if (column.decimals >= 0)
            grid.setTypeNumberDecPlaces(column.decimals);
        if (!column.mask.isEmpty())
            grid.setTypePicMask(column.mask);
        if (column.thousands)
            grid.setTypeNumberShowSep(true);
        if (!column.dateSeparator.isEmpty())
            grid.setTypeDateSeparator(column.dateSeparator);
        if (column.monthFirst)
            grid.setTypeDateValueForm(SpreadGrid::DateValueMonthFirst);
        // The limits are read in the value order set just above.
        if (!column.dateMin.isEmpty())
            grid.setTypeDateMin(column.dateMin);
        if (!column.dateMax.isEmpty())
            grid.setTypeDateMax(column.dateMax);
        if (!column.comboItems.isEmpty())
            grid.setTypeComboBoxList(column.comboItems);
        if (column.align >= 0)
            grid.setTypeHAlign(column.align);
        grid.setLock(column.locked);
        grid.setColHidden(column.hidden);
    }
    grid.setRow(1);
    grid.setCol(1);
}

namespace {

template <class Rows> int fillRows(SpreadGrid& grid, GridColumns columns, Rows& rows, const GridFill& how)
{
    const SpreadGrid::Fill fill(grid);
    // Each row is built in place: the fields of the plain columns by the
    // map, then the composed columns, and goes to the grid whole.
    const int count = int(columns.size());
    QVarLengthArray<int, 32> fields;
    QVarLengthArray<int, 32> composed;
    for (int c = 1; c <= count; ++c) {
        const GridColumn& column = columns[size_t(c - 1)];
        fields.append(column.compose ? 0 : column.field);
        if (column.compose)
            composed.append(c);
    }
    core::ReplyRowErrors ownErrors;
    core::ReplyRowErrors& errors = how.errors ? *how.errors : ownErrors;
    RowTexts texts;
    int row = how.firstRow;
    for (const core::ReplyRow& line : rows) {
        if (row > grid.MaxRows())
            grid.setMaxRows(row);
        texts.start(line, fields, count);
        for (const int c : composed) {
            texts.open(c);
            columns[size_t(c - 1)].compose(line, texts, errors);
        }
        if (how.compose)
            how.compose(line, texts);
        grid.setRowTexts(row, texts);
        if (how.perRow)
            how.perRow(row, line);
        ++row;
    }
    const int filled = row - how.firstRow;
    grid.setMaxRows(row - 1 + (how.emptyRowAfter ? 1 : 0));
    return filled;
}

} // namespace

int fillGrid(SpreadGrid& grid, GridColumns columns, core::Reply& reply, const GridFill& how)
{
    // Rows whose bytes are their text are read as those bytes: no text is
    // made of them.
    reply.asBytes();
    return fillRows(grid, columns, reply, how);
}

int fillGrid(SpreadGrid& grid, GridColumns columns, core::HeldReply& rows, const GridFill& how)
{
    return fillRows(grid, columns, rows, how);
}

QString rowText(SpreadGrid& grid, int row, GridColumns columns, RowForm form)
{
    // Values as the grid gives them (dates yyyyMMdd, numbers with a point);
    // the current cell is left where it was.
    const int oldRow = grid.Row(), oldCol = grid.Col();
    QString text;
    grid.setRow(row);
    for (int c = 1; c <= int(columns.size()); ++c) {
        grid.setCol(c);
        // A separator in a value from the server would split its field.
        const qsizetype start = text.size();
        text += form == RowForm::Shown ? grid.cellText(row, c) : grid.Value();
        for (qsizetype i = start; i < text.size(); ++i)
            if (text[i] == u';' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')
                text[i] = u' ';
        text += u';';
    }
    grid.setRow(oldRow);
    grid.setCol(oldCol);
    return text;
}

} // namespace grid
