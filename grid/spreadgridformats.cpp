// The formats of the grid's current cell or block, and of any cell for the
// delegate and the printing: the grid's vocabulary over the model's levels.
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "grid/spreadmodel.h"

namespace grid {

using M = SpreadModel;

// --- Formats of the current cell or block ----------------------------------------------

bool SpreadGrid::Lock() const
{
    // The format accessors below share one pattern: current() fetches the attribute for the
    // current cell or block, applyFormat() writes it, and the model's to and from helpers convert
    // between the stored value and the C++ type. A getter and its setter must name the same
    // attribute and use matching converters.
    return M::toBool(current(M::AttrLock));
}

void SpreadGrid::setLock(bool locked)
{
    applyFormat(M::AttrLock, M::fromBool(locked));
}

int SpreadGrid::CellType() const
{
    return M::toInt(current(M::AttrCellType));
}

// The type also decides the alignment TypeHAlign() reports while no alignment is set, so a change
// of type can move such a cell from left to right.
void SpreadGrid::setCellType(int type)
{
    applyFormat(M::AttrCellType, M::fromInt(type));
}

QColor SpreadGrid::ForeColor() const
{
    // An invalid colour means that none is set. The palette then supplies the text colour, so
    // callers get a colour they can paint with.
    const QColor c = M::toColour(current(M::AttrFore));
    return c.isValid() ? c : palette().color(QPalette::Text);
}

void SpreadGrid::setForeColor(const QColor& colour)
{
    applyFormat(M::AttrFore, M::fromColour(colour));
}

QColor SpreadGrid::BackColor() const
{
    const QColor c = M::toColour(current(M::AttrBack));
    return c.isValid() ? c : palette().color(QPalette::Base);
}

void SpreadGrid::setBackColor(const QColor& colour)
{
    applyFormat(M::AttrBack, M::fromColour(colour));
}

// Resolves the alignment in three steps: an explicit one wins, then the header rule, then the cell
// type.
int SpreadGrid::TypeHAlign() const
{
    const int a = M::toInt(current(M::AttrHAlign));
    // A negative value stands for no alignment set; zero is a real setting and must pass this
    // test.
    if (a >= 0)
        return a;
    // Data cells count from 1, so row 0 or column 0 is a header and is centred whatever its type.
    if (m_row == 0 || m_col == 0)
        return TypeHAlignCenter;
    return isNumberType(CellType()) ? TypeHAlignRight : TypeHAlignLeft;
}

void SpreadGrid::setTypeHAlign(int align)
{
    applyFormat(M::AttrHAlign, M::fromInt(align));
}

int SpreadGrid::TypeTextAlignVert() const
{
    return M::toInt(current(M::AttrVAlign));
}

void SpreadGrid::setTypeTextAlignVert(int align)
{
    applyFormat(M::AttrVAlign, M::fromInt(align));
}

bool SpreadGrid::TypeTextWordWrap() const
{
    return M::toBool(current(M::AttrWrap));
}

void SpreadGrid::setTypeTextWordWrap(bool wrap)
{
    applyFormat(M::AttrWrap, M::fromBool(wrap));
}

bool SpreadGrid::TypeTextShadow() const
{
    return M::toBool(current(M::AttrShadow));
}

void SpreadGrid::setTypeTextShadow(bool shadow)
{
    applyFormat(M::AttrShadow, M::fromBool(shadow));
}

bool SpreadGrid::FontBold() const
{
    return M::toBool(current(M::AttrBold));
}

void SpreadGrid::setFontBold(bool bold)
{
    applyFormat(M::AttrBold, M::fromBool(bold));
}

bool SpreadGrid::FontItalic() const
{
    return M::toBool(current(M::AttrItalic));
}

void SpreadGrid::setFontItalic(bool italic)
{
    applyFormat(M::AttrItalic, M::fromBool(italic));
}

QString SpreadGrid::TypeCheckText() const
{
    // value(0) gives an empty string when the list has no items, so an unset caption needs no test
    // of its own.
    return m_model->toItems(current(M::AttrCheckText)).value(0);
}

void SpreadGrid::setTypeCheckText(const QString& caption)
{
    // An empty caption is stored as an empty list, not as a list holding one empty string; both
    // would read back as empty text.
    applyFormat(M::AttrCheckText, m_model->fromItems(caption.isEmpty() ? QStringList() : QStringList{caption}));
}

QColor SpreadGrid::TypeButtonColor() const
{
    // Unlike ForeColor() and BackColor() there is no palette fallback, so the caller must be ready
    // for an invalid colour.
    return M::toColour(current(M::AttrButtonColor));
}

void SpreadGrid::setTypeButtonColor(const QColor& colour)
{
    applyFormat(M::AttrButtonColor, M::fromColour(colour));
}

int SpreadGrid::TypeMaxEditLen() const
{
    return M::toInt(current(M::AttrMaxLen));
}

void SpreadGrid::setTypeMaxEditLen(int length)
{
    applyFormat(M::AttrMaxLen, M::fromInt(length));
}

int SpreadGrid::TypeNumberDecPlaces() const
{
    return M::toInt(current(M::AttrDecimals));
}

void SpreadGrid::setTypeNumberDecPlaces(int places)
{
    // The places are held to 0 to 15 before storing: 20 becomes 15 and -1 becomes 0.
    applyFormat(M::AttrDecimals, M::fromInt(qBound(0, places, 15)));
}

double SpreadGrid::TypeNumberMin() const
{
    return M::toDouble(current(M::AttrMin));
}

void SpreadGrid::setTypeNumberMin(double min)
{
    applyFormat(M::AttrMin, M::fromDouble(min));
}

double SpreadGrid::TypeNumberMax() const
{
    return M::toDouble(current(M::AttrMax));
}

void SpreadGrid::setTypeNumberMax(double max)
{
    applyFormat(M::AttrMax, M::fromDouble(max));
}

bool SpreadGrid::TypeNumberShowSep() const
{
    return M::toBool(current(M::AttrSeparator));
}

void SpreadGrid::setTypeNumberShowSep(bool on)
{
    applyFormat(M::AttrSeparator, M::fromBool(on));
}

QString SpreadGrid::TypePicMask() const
{
    return m_model->toItems(current(M::AttrMask)).value(0);
}

void SpreadGrid::setTypePicMask(const QString& mask)
{
    applyFormat(M::AttrMask, m_model->fromItems(mask.isEmpty() ? QStringList() : QStringList{mask}));
}

QString SpreadGrid::TypeDateSeparator() const
{
    const int sep = M::toInt(current(M::AttrDateSep));
    // The separator is kept as a character code, 47 for a slash. Zero or less means none is set
    // and reads as a dot.
    return sep > 0 ? QString(QChar(char16_t(sep))) : QStringLiteral(".");
}

void SpreadGrid::setTypeDateSeparator(const QString& separator)
{
    // Only the first character counts. An empty string stores 0, which brings back the dot.
    applyFormat(M::AttrDateSep, M::fromInt(separator.isEmpty() ? 0 : separator.at(0).unicode()));
}

int SpreadGrid::TypeDateValueForm() const
{
    return M::toInt(current(M::AttrDateForm));
}

void SpreadGrid::setTypeDateValueForm(int form)
{
    // Any value but month first is stored as year first, so the getter need not deal with unknown
    // forms set here.
    applyFormat(M::AttrDateForm, M::fromInt(form == DateValueMonthFirst ? form : DateValueYearFirst));
}

namespace {

// A date limit (yyyyMMdd as a number) in the value form of the cell.
QString dateLimitText(int key, bool monthFirst)
{
    // Zero or less means no limit, which callers see as an empty string.
    if (key <= 0)
        return QString();
    // Month first moves the year behind month and day: 20240315 splits into 315 and 2024, giving
    // 3150000 + 2024 = 3152024.
    const int n = monthFirst ? (key % 10000) * 10000 + key / 10000 : key;
    // The padding to eight digits restores the leading zero lost in the sum, so 3152024 becomes
    // 03152024.
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

} // namespace

QString SpreadGrid::TypeDateMin() const
{
    // The limit is stored as a number independent of the value form and is turned into text on
    // each read. Changing the form later changes this text but not the limit.
    return dateLimitText(M::toInt(current(M::AttrDateMin)), TypeDateValueForm() == DateValueMonthFirst);
}

void SpreadGrid::setTypeDateMin(const QString& value)
{
    // The text is read in the form in force at this call, so a month-first limit needs
    // setTypeDateValueForm() to be called beforehand.
    applyFormat(M::AttrDateMin, M::fromInt(dateKey(value, TypeDateValueForm() == DateValueMonthFirst)));
}

QString SpreadGrid::TypeDateMax() const
{
    return dateLimitText(M::toInt(current(M::AttrDateMax)), TypeDateValueForm() == DateValueMonthFirst);
}

void SpreadGrid::setTypeDateMax(const QString& value)
{
    applyFormat(M::AttrDateMax, M::fromInt(dateKey(value, TypeDateValueForm() == DateValueMonthFirst)));
}

QString SpreadGrid::TypeComboBoxList() const
{
    return m_model->toItems(current(M::AttrCombo)).join(QLatin1Char('\t'));
}

void SpreadGrid::setTypeComboBoxList(const QString& tabSeparatedItems)
{
    // Splitting an empty string would yield one empty item and a count of 1, hence the separate
    // empty list. Empty items between two tabs are kept.
    applyFormat(M::AttrCombo,
                m_model->fromItems(tabSeparatedItems.isEmpty() ? QStringList()
                                                               : tabSeparatedItems.split(QLatin1Char('\t'))));
}

int SpreadGrid::TypeComboBoxCount() const
{
    return int(m_model->toItems(current(M::AttrCombo)).size());
}

QStringList SpreadGrid::TypeComboBoxItems() const
{
    return m_model->toItems(current(M::AttrCombo));
}

QString SpreadGrid::TypeComboBoxString() const
{
    // An index outside the list gives an empty string.
    return m_model->toItems(current(M::AttrCombo)).value(m_comboIndex);
}

void SpreadGrid::setTypeComboBoxString(const QString& item)
{
    QStringList items = m_model->toItems(current(M::AttrCombo));
    // An index outside the list appends instead of replacing. m_comboIndex does not move: with
    // three items and index 3 the new item is then the one read back, but with index -1
    // TypeComboBoxString() still returns an empty string.
    if (m_comboIndex < 0 || m_comboIndex >= items.size())
        items.append(item);
    else
        items[m_comboIndex] = item;
    applyFormat(M::AttrCombo, m_model->fromItems(items));
}

// No selection index is stored; it is derived from the cell's text on each call.
int SpreadGrid::TypeComboBoxCurSel() const
{
    const QString raw = rawText(m_row, m_col);
    if (raw.isEmpty())
        return -1;
    // The match is exact and takes the first of equal items: in A, B, A the text A gives 0. Text
    // that is not in the list gives -1, just as an empty cell does.
    return int(m_model->toItems(current(M::AttrCombo)).indexOf(raw));
}

bool SpreadGrid::setTypeComboBoxCurSel(int index)
{
    // A selection is cell text, so it needs a data cell; headers and positions beyond the grid are
    // refused.
    if (m_row < 1 || m_col < 1 || m_row > MaxRows() || m_col > MaxCols())
        return false;
    const QStringList items = m_model->toItems(current(M::AttrCombo));
    // -1 is valid and clears the cell. With an empty list it is the only index accepted.
    if (index < -1 || index >= items.size())
        return false;
    // The text goes to the one cell at m_row and m_col, whereas the format setters go through
    // applyFormat().
    storeText(m_row, m_col, index == -1 ? QString() : items.at(index));
    return true;
}

// --- Per-cell reading for the delegate and the printing ------------------------------------

int SpreadGrid::cellType(int row, int col) const
{
    return m_model->cellType(row, col);
}

bool SpreadGrid::cellLocked(int row, int col) const
{
    // effective() resolves the attribute for the given cell, so these readers do not depend on the
    // current cell or block and leave it alone.
    return M::toBool(m_model->effective(M::AttrLock, row, col));
}

Qt::Alignment SpreadGrid::cellAlignment(int row, int col) const
{
    return m_model->alignment(row, col);
}

QColor SpreadGrid::cellForeColor(int row, int col) const
{
    // No palette fallback here, unlike ForeColor(): an invalid result tells the caller that no
    // colour is set.
    return M::toColour(m_model->effective(M::AttrFore, row, col));
}

QColor SpreadGrid::cellBackColor(int row, int col) const
{
    return M::toColour(m_model->effective(M::AttrBack, row, col));
}

QColor SpreadGrid::cellButtonColor(int row, int col) const
{
    return M::toColour(m_model->effective(M::AttrButtonColor, row, col));
}

bool SpreadGrid::cellWordWrap(int row, int col) const
{
    return M::toBool(m_model->effective(M::AttrWrap, row, col));
}

bool SpreadGrid::cellShadow(int row, int col) const
{
    return M::toBool(m_model->effective(M::AttrShadow, row, col));
}

bool SpreadGrid::cellBold(int row, int col) const
{
    return M::toBool(m_model->effective(M::AttrBold, row, col));
}

bool SpreadGrid::cellItalic(int row, int col) const
{
    return M::toBool(m_model->effective(M::AttrItalic, row, col));
}

QString SpreadGrid::cellCheckText(int row, int col) const
{
    return m_model->toItems(m_model->effective(M::AttrCheckText, row, col)).value(0);
}

QStringList SpreadGrid::cellComboItems(int row, int col) const
{
    return m_model->toItems(m_model->effective(M::AttrCombo, row, col));
}

QString SpreadGrid::cellPicMask(int row, int col) const
{
    return m_model->cellMask(row, col);
}

int SpreadGrid::cellDateMin(int row, int col) const
{
    // Returns the stored yyyyMMdd number whatever the cell's value form. Such numbers compare in
    // date order, 20240315 before 20241231, and zero or less means no limit.
    return M::toInt(m_model->effective(M::AttrDateMin, row, col));
}

int SpreadGrid::cellDateMax(int row, int col) const
{
    return M::toInt(m_model->effective(M::AttrDateMax, row, col));
}

int SpreadGrid::cellDecimals(int row, int col) const
{
    return m_model->cellDecimals(row, col);
}

int SpreadGrid::cellMaxEditLen(int row, int col) const
{
    return M::toInt(m_model->effective(M::AttrMaxLen, row, col));
}

double SpreadGrid::cellNumberMin(int row, int col) const
{
    return M::toDouble(m_model->effective(M::AttrMin, row, col));
}

double SpreadGrid::cellNumberMax(int row, int col) const
{
    return M::toDouble(m_model->effective(M::AttrMax, row, col));
}

// The checks run from the whole grid down to the single cell, and all must pass.
bool SpreadGrid::cellEditable(int row, int col) const
{
    // In any other operation mode no cell is editable, whatever its type or lock.
    if (m_operationMode != OperationModeNormal && m_operationMode != OperationModeRow)
        return false;
    // This comes before the type and lock lookups, so they are asked about data cells only.
    if (row < 1 || col < 1 || row > MaxRows() || col > MaxCols())
        return false;
    const int type = cellType(row, col);
    // These three types are refused even when unlocked; every other type depends on the lock
    // alone.
    return type != CellTypeStaticText && type != CellTypePicture && type != CellTypeButton &&
           !cellLocked(row, col);
}

} // namespace grid
