/*
 * Fills the parcel list grid from the server and decides how each row looks and whether it shows.
 * One column table drives the fill: a plain column names its reply field, a composed one has a
 * function that writes the cell. SaekjaLandeignalista sends the request, lets grid::fillGrid run
 * the table over the rows and leaves the row count in core::gRadateljari. For the period request
 * the class, kind and status filters are applied while the rows arrive; the apply functions use
 * the same rules on cells already filled. Status codes go through lookOf, so picture, text colour
 * and status filter agree.
 */
#include "parcels/parcellist.h"

#include "records/codelists.h"
#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/numberreader.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/rowsearch.h"
#include "grid/rowtexts.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "handover/frmSia.h"
#include "parcels/frmSiaLod.h"
#include "parcels/frmVLand.h"
#include "parcels/listrows.h"
#include "parcels/parcelwindows.h"
#include "parcels/requests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <iterator>
#include <type_traits>

namespace parcels {

// Field 13 of the first row of the last answered list; empty when that list had no rows. A failed
// request leaves the earlier text in place.
QString gHeitiSveitarfelags;

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

constexpr int Text = SpreadGrid::CellTypeEdit;
constexpr int Integer = SpreadGrid::CellTypeInteger;
constexpr int Decimal = SpreadGrid::CellTypeFloat;
constexpr int Flag = SpreadGrid::CellTypeCheckBox;
constexpr int Picture = SpreadGrid::CellTypePicture;
constexpr double GridDefault = 8.43;

const QColor Highlight(206, 254, 255);

// The compose steps of the list's columns that are not one field as it came.
void composeSvfnb(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);
// Declared ahead because listDesign stores their addresses. The unnamed namespace blocks of one
// source file are the same namespace, so the definitions further down belong to these
// declarations.
void composeStada(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);
void composeHeiti(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);
void composeHopur(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);
void composeAfhent(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);
void composeAth(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&);

// The parcel list, described once: the design of the parcel list window's
// grid with the field of the list requests each plain column shows, or the
// compose step of a column made from its row's fields; every cell locked.
std::array<GridColumn, ParcelColumnCount> listDesign()
{
    // The order is the column order of the grid: the col constants count from 1 and this array
    // from 0, so a column moved or inserted here needs its constant changed too.
    std::array<GridColumn, ParcelColumnCount> c{{
        {.header = QStringLiteral("Svfnb"), .width = 5.62, .kind = Text, .compose = composeSvfnb, .maxLength = 30},
        {.header = QStringLiteral("Sveitarfélag"), .width = 9, .kind = Text, .field = 13, .maxLength = 30},
        {.header = QStringLiteral(" "), .width = 2.5, .kind = Picture, .compose = composeStada},
        {.header = QStringLiteral("Lnr."), .width = 6, .kind = Text, .field = 22, .maxLength = 7},
        {.header = QStringLiteral("Heiti"), .width = 14.12, .kind = Text, .compose = composeHeiti, .maxLength = 110},
        {.header = QStringLiteral("Hópur"),
         .width = 6,
         .kind = Integer,
         .compose = composeHopur,
         .min = -99999999,
         .max = 99999999},
        {.header = QStringLiteral("G"), .width = 2.87, .kind = Text, .field = 6, .maxLength = 1},
        {.header = QStringLiteral("Flatarmál"),
         .width = 9,
         .kind = Decimal,
         .field = 7,
         .min = -99999999,
         .max = 99999999,
         .decimals = 1,
         .thousands = true},
        {.header = QStringLiteral("Ein"), .width = 3, .kind = Text, .field = 8, .maxLength = 2},
        {.header = QStringLiteral("Nýtingarhlutf"),
         .width = GridDefault,
         .kind = Decimal,
         .field = 20,
         .min = -9.9999,
         .max = 9.9999,
         .decimals = 4},
        {.header = QStringLiteral("Notk"), .width = 4.37, .kind = Text, .field = 17, .maxLength = 60},
        {.header = QStringLiteral("Notkun"), .width = 12.37, .kind = Text, .field = 5, .maxLength = 30},
        {.header = QStringLiteral("Lóðarnr."),
         .width = GridDefault,
         .kind = Text,
         .field = 3,
         .maxLength = 60},
        {.header = QStringLiteral("Mat"),
         .width = 8.75,
         .kind = Decimal,
         .field = 10,
         .min = -99999999,
         .max = 99999999,
         .decimals = 0,
         .thousands = true},
        {.header = QStringLiteral("Metið"), .width = 9.75, .kind = Text, .compose = composeAfhent, .maxLength = 10},
        {.header = QStringLiteral("Fl."), .width = 4.25, .kind = Text, .field = 15},
        {.header = QStringLiteral("Ath"), .width = 3.75, .kind = Flag, .compose = composeAth},
        {.header = QStringLiteral("landnr"),
         .width = 0,
         .kind = Integer,
         .field = 4,
         .min = 0,
         .max = 999999,
         .hidden = true},
        // The status code the row's text colour shows, which the status
        // boxes filter by.
        {.header = QStringLiteral("stada"), .width = 0, .kind = Text, .field = 14, .hidden = true},
    }};
    // Set in one loop, so a column added to the table is locked as well.
    for (GridColumn& col : c)
        col.locked = true;
    return c;
}

// A saved municipality entry up to its first ":", trimmed.
QString beforeColon(const QString& entry)
{
    // "12: Nafn" gives "12"; an entry with no colon is kept whole, apart from the trimming.
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return (colon < 0 ? entry : entry.left(colon)).trimmed();
}

// Draws one 16 by 16 list picture. The outline is a darker tone of the fill, and `mark` colours
// the inner detail: the door, the seal or the tick.
QPixmap drawPicture(const QColor& fill, const QColor& mark, int shape)
{
    const int s = 16;
    QPixmap pm(s, s);
    // A new QPixmap has undefined contents, so it is cleared before the painter starts.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    switch (shape) {
    case 0: { // a house: work in the user's own hands
        QPainterPath roof;
        roof.moveTo(1.5, 8);
        roof.lineTo(8, 1.5);
        roof.lineTo(14.5, 8);
        roof.closeSubpath();
        p.drawPath(roof);
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        p.setBrush(mark);
        p.drawRect(QRectF(7, 10, 2.5, 4.5));
        break;
    }
    case 1: // a sealed document: with the district commissioner
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(fill.darker(200), 1));
        for (double y : {4.5, 7.0, 9.5})
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        p.setBrush(mark);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(11, 12), 3, 3);
        break;
    default: // a round mark: in a queue of the agency
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(mark, 2));
        p.drawLine(QPointF(5, 8.5), QPointF(7.2, 10.8));
        p.drawLine(QPointF(7.2, 10.8), QPointF(11, 5.5));
        break;
    }
    // Comes after the switch so that the cross lies on top of the shape already drawn.
    if (shape >= 3) { // rejected: a cross over the picture
        p.setPen(QPen(QColor(200, 0, 0), 2.2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return pm;
}

// Works on byte and UTF-16 views alike through unitAt. An empty view is false, although the loop
// finds no fault with it.
template <class View> bool hasDigitsOnly(View s)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!QChar(unitAt(s, i)).isDigit())
            return false;
    return !s.isEmpty();
}

// The picture key of a status code, as bytes and as text, and its text
// colour: the fills write the key from a table, with no text made per row.
struct ListLook {
    // Both views point into string literals, which live as long as the program, so a ListLook can
    // be copied and kept freely. A colour of -1 means that the row keeps its default text colour.
    QLatin1StringView keyBytes;
    QStringView key;
    int colour = -1;
};

// The key of a status code's picture, as bytes and text of a known size
// (a view of a literal without one counts its characters on every row).
template <size_t N> ListLook pictureKey(const char (&bytes)[N], const char16_t (&text)[N], int colour)
{
    // N counts the literal's closing zero, hence N - 1: "qta" has N = 4 and gives a view of 3
    // characters. Sharing N also makes the compiler refuse two literals of different length.
    return {QLatin1StringView(bytes, qsizetype(N - 1)), QStringView(text, qsizetype(N - 1)), colour};
}

// Turns a status code into its picture key and text colour. Code 12 gives "sysl" with colour 12, 5
// gives "qta" with colour 5, and 27 gives "qta" with no colour. Text that is not a whole number
// gives an empty key and colour -1.
template <class View> ListLook lookOf(View code)
{
    int n = 0;
    if (!core::readWhole(code, n))
        return {};
    // The colour is the code itself while it lies in the range 0 to 15.
    const int colour = n >= 0 && n <= 15 ? n : -1;
    switch (n) {
    case 1:
        return pictureKey("Korv", u"Korv", colour);
    case 8:
        return pictureKey("Syslfra", u"Syslfra", colour);
    case 9:
        return pictureKey("qtafra", u"qtafra", colour);
    case 12:
        return pictureKey("sysl", u"sysl", colour);
    default:
        return pictureKey("qta", u"qta", colour);
    }
}

// Null when the window is not loaded, so callers have to test the pointer.
frmVLand* listWindow()
{
    return forms::loadedInstance<frmVLand>();
}

} // namespace

grid::GridColumns parcelListColumns()
{
    // Built on the first call and kept, so the grid design and the fill work from the same table.
    static const auto columns = listDesign();
    return columns;
}

// The pictures by the keys that lookOf writes; the keys are case-sensitive, as in "sysl" and
// "Syslfra".
const QHash<QString, QPixmap>& imgTakn()
{
    // Made on first use rather than at program start, since a QPixmap needs the application object
    // to exist.
    static const QHash<QString, QPixmap> pictures = [] {
        QHash<QString, QPixmap> h;
        h.insert(QStringLiteral("Korv"), drawPicture(QColor(70, 110, 200), QColor(250, 250, 250), 0));
        h.insert(QStringLiteral("qta"), drawPicture(QColor(90, 170, 90), QColor(255, 255, 255), 2));
        h.insert(QStringLiteral("qtafra"), drawPicture(QColor(90, 170, 90), QColor(255, 255, 255), 4));
        h.insert(QStringLiteral("sysl"), drawPicture(QColor(245, 235, 200), QColor(200, 30, 30), 1));
        h.insert(QStringLiteral("Syslfra"), drawPicture(QColor(245, 235, 200), QColor(200, 30, 30), 3));
        h.insert(QStringLiteral("lt"), drawPicture(QColor(200, 200, 200), QColor(60, 60, 60), 2));
        return h;
    }();
    return pictures;
}

// The same look as lookOf gives, in the form used outside this code. An unreadable code gives an
// empty key and colour -1.
StatusLook statusLook(QStringView code)
{
    // The key's characters are a literal's: the text needs no copy of them.
    const ListLook look = lookOf(code);
    return {QString::fromRawData(reinterpret_cast<const QChar*>(look.key.utf16()), look.key.size()), look.colour};
}

// A row is hidden only by an unticked box whose tag equals its trimmed class. With A ticked and B
// unticked, "B " is hidden, while "C", which has no box, stays visible.
bool hiddenByClass(const std::vector<ClassBox>& boxes, QStringView flokkur)
{
    const QStringView fl = core::trimBlanks(flokkur);
    for (const ClassBox& box : boxes) {
        if (box.tag.isEmpty() || box.ticked)
            continue;
        // The "ANN" box also stands for rows whose class is blank.
        if (box.tag == fl || (box.tag == QLatin1String("ANN") && fl.isEmpty()))
            return true;
    }
    return false;
}

// Text that is not a whole number never hides a row, nor does an unrestricted choice.
bool hiddenByKind(const KindChoice& kinds, QStringView notk)
{
    int n = 0;
    if (!kinds.restricted() || !core::readWhole(notk, n))
        return false;
    // The four ranges cover every number without overlap, so exactly one tick decides: 10 to 19,
    // 20 to 59, 60 to 69, and the rest under jardir. With only ibudir ticked, 25 is hidden and 12
    // stays; 5 and 70 both depend on jardir.
    return (!kinds.idnadur && n >= 20 && n <= 59) || (!kinds.ibudir && n >= 10 && n <= 19) ||
           (!kinds.sumar && n >= 60 && n <= 69) || (!kinds.jardir && (n < 10 || n > 69));
}

// The boxes are matched by position, so their order here must be the order in which the window
// fills StatusBoxes. Code 12 gives "sysl" and depends on box 0; codes 8 and 9 share box 1. A
// status that no clause names, such as 1 or 3, is shown whatever is ticked.
bool hiddenByStatus(const StatusBoxes& boxes, QStringView key, int colour)
{
    return (!boxes[0] && key == QLatin1String("sysl")) ||
           (!boxes[1] && (key == QLatin1String("Syslfra") || key == QLatin1String("qtafra"))) ||
           (!boxes[2] && colour == 5) || (!boxes[3] && key == QLatin1String("qta") && colour == 2) ||
           (!boxes[4] && colour == 4) || (!boxes[5] && colour == 6) || (!boxes[6] && colour == 7);
}

std::vector<ClassBox> currentClassBoxes()
{
    return forms::instance<handover::frmSia>().boxes();
}

KindChoice currentKinds()
{
    return forms::instance<frmSiaLod>().choice();
}

StatusBoxes currentStatusBoxes()
{
    if (const frmVLand* w = listWindow())
        return w->statusBoxes();
    // Without a loaded list window all boxes count as ticked, and hiddenByStatus then hides
    // nothing.
    StatusBoxes boxes;
    boxes.fill(true);
    return boxes;
}

// Only hides. A row that should come back after the filters have changed has to be made visible
// first, and then put through this and applyStatusRule again. The grid's current row moves only
// when a row is hidden.
void applyClassAndKindRules(SpreadGrid& grid, int row, const std::vector<ClassBox>& boxes,
                            const KindChoice& kinds)
{
    if (hiddenByClass(boxes, grid.rawText(row, colFlokkur)) ||
        hiddenByKind(kinds, grid.rawText(row, colNotk))) {
        grid.setRow(row);
        grid.setRowHidden(true);
    }
}

void applyStatusRule(SpreadGrid& grid, int row, const StatusBoxes& boxes)
{
    // The key is read from the picture column, but the colour is worked out again from the hidden
    // status code column, because several codes share the key "qta".
    if (hiddenByStatus(boxes, core::trimBlanks(grid.rawText(row, colStada)),
                       statusLook(grid.rawText(row, colStadukodi)).colour)) {
        grid.setRow(row);
        grid.setRowHidden(true);
    }
}

// Builds the class caption and reports through `restricted` whether a tagged box is unticked. A
// and B ticked with C unticked gives "Valdir flokkar : A, B" and true; with all ticked the caption
// says "Allir" instead of naming them. Boxes without a tag count for neither.
QString classLabel(const std::vector<ClassBox>& boxes, bool& restricted)
{
    // Set first, so that a value left from an earlier call cannot show through.
    restricted = false;
    QString label = QStringLiteral("Valdir flokkar : ");
    for (const ClassBox& box : boxes) {
        if (box.tag.isEmpty())
            continue;
        if (box.ticked)
            label += box.tag + QStringLiteral(", ");
        else
            restricted = true;
    }
    if (!restricted)
        return QStringLiteral("Valdir flokkar : Allir");
    // Takes off the ", " after the last tag.
    label.chop(2);
    return label;
}

QString kindLabel(const KindChoice& kinds)
{
    if (!kinds.restricted())
        return QStringLiteral("Valdar landeignir : Allar");
    QString label = QStringLiteral("Valdar landeignir : ");
    // The captions are UTF-8 literals, hence fromUtf8 when they are added.
    const std::pair<bool, const char*> set[] = {{kinds.ibudir, "Íbúðarlóðir"},
                                                {kinds.idnadur, "Atvinnulóðir"},
                                                {kinds.sumar, "Sumarhúsalóðir"},
                                                {kinds.jardir, "Jarðir"}};
    bool any = false;
    for (const auto& [ticked, caption] : set)
        if (ticked) {
            label += QString::fromUtf8(caption) + QStringLiteral(", ");
            any = true;
        }
    // With no kind ticked there is no trailing ", " to remove, and chopping would eat into the
    // heading.
    if (any)
        label.chop(2);
    return label;
}

namespace {

// The year, month and day of a day-first (dd.mm.yyyy, also with "-" or "/")
// or ISO date; false for any other text.
template <class View> bool listDateParts(View s, View& year, View& month, View& day)
{
    // The fixed length is what makes the slices and unitAt positions below valid.
    if (s.size() != 10)
        return false;
    const char16_t sep = unitAt(s, 2);
    // "05.03.2021" gives year 2021, month 03 and day 05; both separators must be the same. Only
    // digits are checked, not whether the day or month exists.
    if (hasDigitsOnly(s.sliced(0, 2)) && hasDigitsOnly(s.sliced(3, 2)) && hasDigitsOnly(s.sliced(6, 4)) &&
        sep == unitAt(s, 5) && (sep == u'.' || sep == u'-' || sep == u'/')) {
        year = s.sliced(6, 4), month = s.sliced(3, 2), day = s.sliced(0, 2);
        return true;
    }
    // An ISO date such as "2021-03-05" cannot pass the day-first test, since its characters 3 and
    // 4 are "1-". The parts are views into `s` and last only as long as its text.
    if (hasDigitsOnly(s.sliced(0, 4)) && unitAt(s, 4) == u'-' && hasDigitsOnly(s.sliced(5, 2)) &&
        unitAt(s, 7) == u'-' && hasDigitsOnly(s.sliced(8, 2))) {
        year = s.sliced(0, 4), month = s.sliced(5, 2), day = s.sliced(8, 2);
        return true;
    }
    return false;
}

} // namespace

// Gives a date as yyyy/mm/dd, so " 05.03.2021 " becomes "2021/03/05" and sorts by time as plain
// text. Other text comes back trimmed but otherwise unchanged.
QString listDate(QStringView field)
{
    const QStringView s = core::trimBlanks(field);
    QStringView year, month, day;
    if (listDateParts(s, year, month, day))
        return QStringLiteral("%1/%2/%3").arg(year, month, day);
    return s.toString();
}

// Read from the settings at each call and returned as saved; SaekjaLandeignalista cuts the entry
// at the colon before sending it.
QString savedFraSvfn()
{
    return core::userSetting(SiurSection, QStringLiteral("Frá svfn"));
}

QString savedTilSvfn()
{
    return core::userSetting(SiurSection, QStringLiteral("Til svfn"));
}

namespace {

// The fields the columns and colours of a list row read beside the column
// table's own.
constexpr int StatusField = 14;
// A palette number; only 1 to 15 colour the background, and such a value goes before the
// highlight.
constexpr int BackgroundField = 16;
// Looked at only when field 16 gives no background colour.
constexpr int HighlightField = 23;
constexpr int GroupField = 21;
constexpr int AfhentField = 9;
// The remark count, which the remark flag column shows as 1 or 0.
constexpr int RemarksField = 19;

// Passes the field to lookOf in the form it is held in, bytes or UTF-16, without making a string
// for each row.
ListLook lookOfField(QAnyStringView code)
{
    return withView(code, [](auto v) { return lookOf(v); });
}

} // namespace

namespace {

// The location code: municipality and settlement number.
void composeSvfnb(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    out << row.field(1) << u'-' << row.field(2);
}

// The key of the status's picture.
void composeStada(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    // The cell holds the key as text, and the grid finds the picture that SaekjaLandeignalista set
    // under that key.
    out << lookOfField(row.field(StatusField)).keyBytes;
}

// The street without its blanks, one blank, the house number.
void composeHeiti(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    const QAnyStringView street = row.field(11);
    const QAnyStringView number = row.field(12);
    out << street;
    // The blank goes in only between two parts: "Gata" and "5" give "Gata 5", while a number alone
    // gives "5" with no blank before it.
    if (!street.isEmpty() && !number.isEmpty())
        out << u' ';
    out << number;
}

// The group, when it is a number other than 0.
void composeHopur(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    const QAnyStringView group = row.field(GroupField);
    // The number is read only for the test; the cell gets the field as it came. Zero and
    // unreadable text leave the cell empty.
    if (int n = 0; core::readWhole(group, n) && n != 0)
        out << group;
}

// The hand-over date as yyyy/mm/dd; any other text as it came.
void composeAfhent(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    withView(row.field(AfhentField), [&out](auto field) {
        // The parts take the field's own view type, so the date is rearranged straight into the
        // output without a string in between.
        decltype(field) year, month, day;
        if (listDateParts(field, year, month, day))
            out << year << u'/' << month << u'/' << day;
        else
            out << field;
    });
}

// The remark flag: 1 when the remark count is above 0, else 0.
void composeAth(const core::ReplyRow& row, grid::RowTexts& out, core::ReplyRowErrors&)
{
    int n = 0;
    // A count that cannot be read gives 0, the same as no remarks.
    out << (core::readWhole(row.field(RemarksField), n) && n > 0 ? u'1' : u'0');
}

// The row's colours: the status's text colour, and a background from field
// 16 (a palette colour) or else the highlight of field 23.
void composeColours(const core::ReplyRow& row, grid::RowTexts& out)
{
    const ListLook look = lookOfField(row.field(StatusField));
    // Colour 0 is a valid text colour, so the test is against -1, unlike the background, where 0
    // means none.
    if (look.colour >= 0)
        out.setForeColor(listColour(look.colour));
    int back = 0, highlight = 0;
    // With "0" in field 16 and "1" in field 23 the row gets the highlight; with "4" in field 16 it
    // gets palette colour 4 and field 23 is not read.
    if (core::readWhole(row.field(BackgroundField), back) && back >= 1 && back <= 15)
        out.setBackColor(listColour(back));
    else if (core::readWhole(row.field(HighlightField), highlight) && highlight > 0)
        out.setBackColor(Highlight);
}

} // namespace

FilterMarks filterMarks()
{
    FilterMarks marks;
    // classLabel sets the restricted flag through its reference argument, so one call gives both
    // the caption and the flag.
    marks.classes = classLabel(currentClassBoxes(), marks.classesRestricted);
    const KindChoice kinds = currentKinds();
    marks.kindsRestricted = kinds.restricted();
    marks.kinds = kindLabel(kinds);
    return marks;
}

// Fetches the list into the grid and returns what the window needs to know about it. The globals
// for the row count, read status, municipality name and right to change are set along the way. The
// filters and saved municipality range take part only when `beidni` is the period request; other
// requests show every row.
ParcelListFill SaekjaLandeignalista(SpreadGrid& grid, const QString& texti, int beidni, int timabil, bool marks)
{
    ParcelListFill result;
    // Cleared first, so that a failed request reports 0 rows and not the count of the list before.
    core::gRadateljari = 0;
    for (auto it = imgTakn().begin(); it != imgTakn().end(); ++it)
        if (grid.picture(it.key()).isNull())
            grid.setPicture(it.key(), it.value());

    QString text = core::argText({texti, core::gNotandanumer});
    const bool period = beidni == SaekjaAfhentGognTimabil;
    std::vector<ClassBox> classes;
    KindChoice kinds;
    StatusBoxes status{};
    if (period) {
        // The choices are read once before the fill, so all rows are judged by the same boxes.
        classes = currentClassBoxes();
        kinds = currentKinds();
        status = currentStatusBoxes();
        const QString siur = core::userSetting(SiurSection, QStringLiteral("Síur"));
        // These follow the text and user number by position: from, to, filter, period. An unset
        // filter is sent as one blank.
        text += core::argText({beforeColon(savedFraSvfn()), beforeColon(savedTilSvfn()),
                               siur.isEmpty() ? QStringLiteral(" ") : siur, timabil});
    }

    {
        // Lives until the end of this block, so the fill is over before the first row is read and
        // the active cell is set below.
        SpreadGrid::Fill hold(grid);
        // Takes the former list out of the grid before the request is sent, so a failure does not
        // leave old parcels on show.
        grid.setMaxRows(0);
        grid.setMaxRows(1);

        core::Reply reply(beidni, text, core::gRadafjoldi, 512);
        reply.takeFailure();
        if (!reply.ok()) {
            forms::iMsgBox(QStringLiteral("Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum"),
                          forms::vbOKOnly, QStringLiteral("Villa"));
        } else {
            result.answered = true;
            grid.setRow(-1);
            grid.setCol(colStada);
            // The status picture belongs to the period list; the column is hidden for the other
            // requests.
            grid.setColHidden(!period);
            // Replaces the heading "Metið", which the column has in the design.
            grid.SetText(colAfhent, 0, QStringLiteral("Afhent"));
            // The column constants count from 1 and the table from 0. Looking the field up here
            // keeps the filters on the same data as the columns when the design changes.
            const int flokkurField = parcelListColumns()[colFlokkur - 1].field;
            const int notkField = parcelListColumns()[colNotk - 1].field;
            // Stays true when no row arrives, which is how the empty list is told apart after the
            // fill.
            bool first = true;
            grid::GridFill how{.compose =
                                   [&](const core::ReplyRow& row, grid::RowTexts& texts) {
                                       if (first) {
                                           gHeitiSveitarfelags = row.field(13).toString();
                                           first = false;
                                       }
                                       composeColours(row, texts);
                                   },
                               .firstRow = 1};
            if (period) {
                // The rows of the period list meet its filter rules as they
                // fill: those of applyClassAndKindRules and applyStatusRule,
                // read from the row's fields rather than its cells.
                how.perRow = [&](int row, const core::ReplyRow& line) {
                    grid.setRow(row);
                    // Shown first, since a row of that number may have been hidden by an earlier
                    // fill.
                    grid.setRowHidden(false);
                    // Room for asText to widen a byte field into. The rooms are declared out here
                    // because the views made from them must stay valid while the rules read them.
                    WideRoom flokkur, notk;
                    const ListLook look = lookOfField(line.field(StatusField));
                    if (hiddenByClass(classes, asText(line.field(flokkurField), flokkur)) ||
                        hiddenByKind(kinds, asText(line.field(notkField), notk)) ||
                        hiddenByStatus(status, look.key, look.colour)) {
                        grid.setRow(row);
                        grid.setRowHidden(true);
                    }
                };
            }
            // The count includes rows that the filters hid.
            core::gRadateljari = grid::fillGrid(grid, parcelListColumns(), reply, how);
            if (first) {
                gHeitiSveitarfelags.clear();
            } else {
                // The current row as setting a row's colour leaves it.
                grid.setRow(core::gRadateljari);
                grid.setCol(-1);
            }
            // Read after the fill, when the rows have been taken from the reply.
            core::gLesStada = reply.readResult();
            if (marks)
                result.marks = filterMarks();

            if (core::gLesStada == -1) {
                // The message is fetched before anything is shown. The rows that did arrive stay
                // in the grid.
                const QString bod = core::SaekjaBod();
                core::beep();
                forms::iMsgBox(bod, forms::vbInformation);
            }
            // Fits the grid to the rows received. An empty answer leaves none, and the steps for
            // the first row below are then skipped.
            grid.setMaxRows(core::gRadateljari);
        }
    }
    result.rows = core::gRadateljari;

    if (grid.MaxRows() >= 1) {
        const QString landnr = grid.GetText(colLandnr, 1).trimmed();
        // The right to change is asked for the first parcel only and kept for the whole list.
        // Without a land number, as after a failed request, the earlier value stands.
        if (!landnr.isEmpty())
            core::gBreytingarheimild =
                core::AthugaRettindi(core::gNotandanumer, core::RetturBreytaStofnhluta,
                                     core::AthugaRettindiNotanda, landnr);
    }
    result.documents = core::AthugaRettindi(core::gNotandanumer, core::RetturTeikn, core::AthugaRettindiNotanda,
                                            QStringLiteral("0")) != 0;
    if (grid.MaxRows() >= 1)
        grid.SetActiveCell(1, 1);
    return result;
}

void EndurnyjaLandeignalista(const QString& landnr)
{
    forms::instance<frmVLand>().endurnyja(landnr);
}

namespace {

// A number without a leading letter, as HreinsaNumer gives it.
template <class View> View cleanedNumber(View number)
{
    // "L123456" gives "123456", and a lone letter gives "0"; an empty number stays empty. Just one
    // character is dropped, whatever it is, as long as it is not a digit from 0 to 9.
    if (number.isEmpty() || (unitAt(number, 0) >= u'0' && unitAt(number, 0) <= u'9'))
        return number;
    number = number.sliced(1);
    return number.isEmpty() ? literalView<View>("0", u"0") : number;
}

// A land number has six characters at most, a location code more.
constexpr qsizetype LandnrKeyMax = 6;

} // namespace

// Finds the row of a parcel, or 0 when the list does not hold it. The stored texts are searched
// first, which is cheap, and a hit is then confirmed on the text as the cell shows it.
int listRowOf(grid::SpreadGrid& grid, const QString& landnr)
{
    // "123456" is looked up among the land numbers; "1000-123456", with 11 characters, among the
    // location codes.
    const int searchCol = landnr.size() <= LandnrKeyMax ? colLandnr : colSvfnb;
    // A row whose stored text, cleaned, is the number; checked as the cell
    // shows it, as a refresh always has.
    const auto stored = [&](QAnyStringView cell) {
        // visit needs an answer for each kind of view, so UTF-8 gets a plain false and the other
        // two are compared. A row refused here is not looked at by `holds`, so cleanedNumber has
        // to agree with HreinsaNumer.
        return cell.visit([&](auto text) {
            if constexpr (std::is_same_v<decltype(text), QUtf8StringView>)
                return false;
            else
                return cleanedNumber(text) == landnr;
        });
    };
    const auto holds = [&](int row) { return core::HreinsaNumer(grid.GetText(searchCol, row)) == landnr; };
    // A hit that `holds` turns down is not the end: the search goes on from the row after it.
    for (int row = grid::rowWhere(grid, searchCol, 1, stored); row >= 1;
         row = grid::rowWhere(grid, searchCol, row + 1, stored))
        if (holds(row))
            return row;
    return 0;
}

// The status of 346 when the parcel has attachments.
constexpr int VidhengiTil = 99;

bool EruVidhengi(const QString& texti)
{
    const int result = core::KallaABeidni(EruVidhengiLandeignar, texti, 0);
    // The answer comes in the request status and not in the return value, so it is tested before
    // the result is looked at.
    if (core::leadingNumber(core::gBeidniStada.Stada) == VidhengiTil)
        return true;
    // A refusal was reported by the sender already; its error code is no
    // status message of its own (106 would say the record was updated).
    if (result != 0 && core::gBeidniStada.errorCode() == 0)
        core::BirtaSkilabod(result);
    // A failed request ends here too, so false does not prove that the parcel has no attachments.
    return false;
}

// Puts the state shared by the parcel windows back to its starting values, so that nothing from
// the last list carries over. The grid and the core globals set by the fill are not touched.
void resetParcelListState()
{
    gHeitiSveitarfelags.clear();
    setSiurEnabled(true);
    setEruTeiknEsk({});
    setFyllaLandeignatoflu({});
}

} // namespace parcels
