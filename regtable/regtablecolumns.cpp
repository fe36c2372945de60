/*
 * Describes the columns of the registration table's grids as constant tables: heading, width, cell
 * type, limits, lock and visibility. reinarTafla hands such a table to the grid's set-up. A
 * column's number is its place in the table counted from 1, and the header's enums, the loaders
 * and the TAB-separated reply rows all go by that number, so a column moved or removed here must
 * be changed there too. Small functions build the shapes that repeat, and a table takes its size
 * from the header's constant: too many entries do not compile, while too few leave default columns
 * at the end.
 */
#include "regtable/regtablecolumns.h"

namespace regtable {

namespace {

using grid::GridColumn;
using grid::SpreadGrid;

// These short names serve the tables below; a column that names no alignment keeps the default of
// GridColumn.
constexpr int Haegri = SpreadGrid::TypeHAlignRight;
constexpr int Vinstri = SpreadGrid::TypeHAlignLeft;
constexpr int Midja = SpreadGrid::TypeHAlignCenter;

// The structure sizes: numbers of one decimal from 0 up to this unless said otherwise.
constexpr double Mest = 999999;
// Must stay above the tables: the objects of one source file are initialised from top to bottom,
// and MannvirkisDalkar reads this text while it is being built.
const QString Strik = QStringLiteral("----------");

// What can differ between two structure-size columns; a column names only the members that depart
// from these defaults. The function Staerd further down has the same name and hides this one from
// there on, so the later table passes plain braces, and code below that function would have to
// write `struct Staerd` to mean this type.
struct Staerd {
    // The "Ummál" pair, "Brúttó" and "Hæðarkódi" lower this below zero; the other sizes take no
    // negative number.
    double min = 0;
    // "Hæðarkódi" alone widens the range, by 0.9 at each end, to 999999.9, the largest number of
    // one decimal with six digits before the comma.
    double max = Mest;
    int decimals = 1;
    bool locked = false;
};
// Changes the lock only, so an estimated size keeps the range from 0 to Mest and its one decimal.
constexpr Staerd Aaetlad{.locked = true};

// Builds the heading in three lines: "Hjúpfletir" and "Útveggir m²" give "Hjúpfletir", the rule
// and "Útveggir m²". An empty group leaves the first line blank but keeps the line break, so the
// rules and titles of neighbouring columns stay level; such a column belongs to the group named to
// its left.
GridColumn staerd(const QString& hopur, const QString& titill, Staerd s = {})
{
    return {.header = hopur + u'\n' + Strik + u'\n' + titill,
            .width = 8,
            .kind = SpreadGrid::CellTypeFloat,
            .min = s.min,
            .max = s.max,
            .decimals = s.decimals,
            .locked = s.locked};
}

} // namespace

// The cells hold the server's texts as they come (numbers with their decimal
// comma), so every column is a text column; numbers are set to the right.
const GridColumn EignirDalkar[eEignirDalkar] = {
    {.header = QStringLiteral("Matsnúmer"), .width = 9},
    {.header = QStringLiteral("Mhl"), .width = 4},
    {.header = QStringLiteral("Eign"), .width = 6},
    {.header = QStringLiteral("Heitis númer"), .width = 9},
    {.header = QStringLiteral("Heiti"), .width = 18},
    {.header = QStringLiteral("Notk."), .width = 6},
    {.header = QStringLiteral("Texti"), .width = 14},
    {.header = QStringLiteral("Epilog"), .width = 8},
    {.header = QStringLiteral("Fasteigna númer"), .width = 10},
    {.header = QStringLiteral("Sfl."), .width = 4},
    {.header = QStringLiteral("Gfl"), .width = 4},
    {.header = QStringLiteral("Birt flatarmál m²"), .width = 9, .align = Haegri},
    {.header = QStringLiteral("Eining"), .width = 6},
    {.header = QStringLiteral("Brúttó rúmmál m³"), .width = 9, .align = Haegri},
    {.header = QStringLiteral("Skipta hlutfall"), .width = 8, .align = Haegri},
};

namespace {

// Sizes with one decimal, room heights and factors with two, the division
// volume with three: the cells show them so, and a row is stored as shown.
GridColumn Staerd(const char16_t* heiti, double breidd)
{
    // fromUtf16 gets no length and so reads up to the closing null, which a u"" literal has.
    return {.header = QString::fromUtf16(heiti),
            .width = breidd,
            .kind = SpreadGrid::CellTypeFloat,
            .min = 0,
            .max = 9999990,
            .decimals = 1};
}

} // namespace

// Serves both the spaces and the summary, so a change here shows in both grids. The choices of a
// combo cell are separated by TABs, and the last one is a single blank, which lets the field be
// left blank: "Lokun" offers five letters and the blank, "Fl." eleven letters and the blank. The
// first five columns are those named by eiLokun to eiEign; the sizes follow from column 6 on.
const GridColumn EiningaDalkar[EiningarDalkar] = {
    {.header = QStringLiteral("Lokun"),
     .width = 5,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("A\tB\tC\tE\tS\t ")},
    {.header = QStringLiteral("Rými"), .width = 6, .maxLength = 5, .align = Midja},
    {.header = QStringLiteral("Notkun"), .width = 12, .maxLength = 20},
    {.header = QStringLiteral("Fl."),
     .width = 4,
     .kind = SpreadGrid::CellTypeComboBox,
     .comboItems = QStringLiteral("N\tU\tT\tB\tF\tV\tS\tI\tL\tH\tG\t ")},
    {.header = QStringLiteral("Eign"), .width = 6, .maxLength = 5, .align = Midja},
    Staerd(u"Botnflötur", 8),
    Staerd(u"Milliflötur", 8),
    Staerd(u"Stigar", 7),
    Staerd(u"Op", 7),
    Staerd(u"Brúttóflötur", 8),
    Staerd(u"Flötur sh<1,8", 8),
    {.header = QStringLiteral("Salarh. min"),
     .width = 7,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 99900,
     .decimals = 2},
    {.header = QStringLiteral("Salarh. max"),
     .width = 7,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 99900,
     .decimals = 2},
    Staerd(u"Br. rúmmál", 8),
    Staerd(u"Nettóflötur", 8),
    Staerd(u"Birt flatarmál", 8),
    {.header = QStringLiteral("Reiknitala skiptarrúmm."),
     .width = 9,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 99900,
     .decimals = 2},
    {.header = QStringLiteral("Skipta- rúmmál"),
     .width = 8,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999999,
     .decimals = 3},
};

// The part number is hidden but keeps its place, because a pasted row fills the columns in order:
// without it every later cell would land one column too far to the left. The sixth column,
// sSkiptiregla, has the same number as the cell faSameignSumra reads from the reply. Shares have
// four decimals, up to 999.9999.
const GridColumn SumirDalkar[sSumirDalkar] = {
    {.header = QStringLiteral("Mhlnr"), .width = 5, .maxLength = 2, .hidden = true},
    {.header = QStringLiteral("Rýmisnr. eignar"), .width = 9, .maxLength = 5},
    {.header = QStringLiteral("Notkun"), .width = 12, .maxLength = 22},
    {.header = QStringLiteral("Sam- eign"), .width = 6, .maxLength = 5},
    {.header = QStringLiteral("Notkun"), .width = 12, .maxLength = 22},
    {.header = QStringLiteral("Skipti regla"), .width = 6, .maxLength = 1},
    {.header = QStringLiteral("Eignar hlutur"),
     .width = 8,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999.9999,
     .decimals = 4},
};

// The floor code is not locked here: faHaedir locks it row by row as floors are loaded, and a lock
// in this table would also close the code of a new floor in the empty row below.
const GridColumn HaedDalkar[hHaedDalkar] = {
    {.header = QStringLiteral("Hæð"), .width = 5, .kind = SpreadGrid::CellTypePic, .mask = QStringLiteral("X9")},
    {.header = QStringLiteral("Heiti"), .width = 18, .maxLength = 20},
    {.header = QStringLiteral("Botn flötur m2"),
     .width = 10,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999990,
     .decimals = 1},
    {.header = QStringLiteral("Brúttó rúmmál m3"),
     .width = 10,
     .kind = SpreadGrid::CellTypeFloat,
     .min = 0,
     .max = 999990,
     .decimals = 1},
};

namespace {

// The counts of rooms and fittings of a space.
GridColumn fjoldi(const char16_t* heiti)
{
    // Whole numbers from 0 to 999; they are set to the right explicitly, as is the integer column
    // "Notk." in the same table.
    return {.header = QString::fromUtf16(heiti),
            .width = 5,
            .kind = SpreadGrid::CellTypeInteger,
            .min = 0,
            .max = 999,
            .align = Haegri};
}

// `laest` decides only whether the user can change the date. The limits are written month, day,
// year without separators: "12312100" is 31 December 2100. The separator shown in the cells is not
// set here but by upphafsstillaToflur, from the settings.
GridColumn dagsetning(const char16_t* heiti, bool laest)
{
    return {.header = QString::fromUtf16(heiti),
            .width = 10,
            .kind = SpreadGrid::CellTypeDate,
            .locked = laest,
            .monthFirst = true,
            .dateMin = QStringLiteral("01011770"),
            .dateMax = QStringLiteral("12312100")};
}

} // namespace

// The two date columns must stay at rMstigDags and rBstigDags, 5 and 7, since upphafsstillaToflur
// sets their separator by number. "Mstig" and its date are locked, while "Bstig" and its date can
// be changed. The ten counts fill columns 8 to 17, and the hidden "Ubstig" closes the row as the
// eighteenth.
const GridColumn RlysDalkar[rRlysDalkar] = {
    {.header = QStringLiteral("Rými"), .width = 6, .maxLength = 5},
    {.header = QStringLiteral("Notk."),
     .width = 6,
     .kind = SpreadGrid::CellTypeInteger,
     .min = 0,
     .max = 999,
     .align = Haegri},
    {.header = QStringLiteral("Texti"), .width = 14, .maxLength = 60},
    {.header = QStringLiteral("Mstig"), .width = 5, .maxLength = 1, .locked = true},
    dagsetning(u"Mstig dags", true),
    {.header = QStringLiteral("Bstig"), .width = 5, .maxLength = 60},
    dagsetning(u"Bstig dags", false),
    fjoldi(u"Stofur"),
    fjoldi(u"Herb."),
    fjoldi(u"Eldhús."),
    fjoldi(u"Geymsl."),
    fjoldi(u"Þv.hús."),
    fjoldi(u"Baðhrb.."),
    fjoldi(u"Baðkar"),
    fjoldi(u"Sturta"),
    fjoldi(u"Klósett"),
    fjoldi(u"Vaskar"),
    {.header = QStringLiteral("Ubstig"), .width = 5, .maxLength = 1, .hidden = true},
};

// Both columns are needed although one is hidden: athugasemdarLina and the deletion of a remark
// read the line number back from its cell, and the text is held to 255 characters.
const GridColumn AthDalkar[aAthDalkar] = {
    {.header = QStringLiteral("Athugasemdir"), .width = 70, .maxLength = 255, .align = Vinstri},
    // The line number on the server: never typed, never shown.
    {.header = QString(), .width = 5, .locked = true, .hidden = true, .align = Haegri},
};

// The blanks before "B", "C" and "Alls" are part of the headings: nineteen before a single letter
// and eighteen before the longer word. The numbers are text cells set to the right, so no limits
// or decimals are given.
const GridColumn YfirlitsDalkar[YfirlitDalkar] = {
    {.header = QStringLiteral("Yfirlit"), .width = 22},
    {.header = QStringLiteral("Innan hæða  A"), .width = 10, .align = Haegri},
    {.header = QStringLiteral("Utan hæða A"), .width = 10, .align = Haegri},
    {.header = QString(19, u' ') + QStringLiteral("B"), .width = 10, .align = Haegri},
    {.header = QString(19, u' ') + QStringLiteral("C"), .width = 10, .align = Haegri},
    {.header = QString(18, u' ') + QStringLiteral("Alls"), .width = 10, .align = Haegri},
};

// Each heading is the group over its columns, a rule and the column's own
// title; the estimated and computed sizes are the server's and locked.
const GridColumn MannvirkisDalkar[MannvirkiDalkar] = {
    {.header = QStringLiteral("\n%1\nTexti").arg(Strik),
     .width = 14,
     .maxLength = 21,
     .align = SpreadGrid::TypeHAlignCenter},
    staerd(QStringLiteral("Botnplata"), QStringLiteral("Botnplata m³")),
    staerd(QString(), QStringLiteral("Botnplata m²")),
    staerd(QStringLiteral("Hjúpfletir"), QStringLiteral("Útveggir m²")),
    staerd(QString(), QStringLiteral("Gluggar og dyraop m²")),
    staerd(QString(), QStringLiteral("Þak m²")),
    staerd(QString(), QStringLiteral("Þakgluggar og op m²")),
    staerd(QStringLiteral("Plötur á fyllingu m²"), QStringLiteral("Áætlað"), Aaetlad),
    staerd(QString(), QStringLiteral("Innslegið")),
    staerd(QStringLiteral("Berandi plötur m²"), QStringLiteral("Áætlað"), Aaetlad),
    staerd(QString(), QStringLiteral("Innslegið")),
    staerd(QStringLiteral("Kaldar plötur m²"), QStringLiteral("Áætlað"), Aaetlad),
    staerd(QString(), QStringLiteral("Innslegið")),
    staerd(QStringLiteral("Ummál"), QStringLiteral("Áætlað"), {.min = -Mest, .locked = true}),
    staerd(QString(), QStringLiteral("Innslegið"), {.min = -Mest}),
    staerd(QStringLiteral("Rúmmál m³"), QStringLiteral("Brúttó"), {.min = -Mest, .locked = true}),
    staerd(QString(), QStringLiteral("Skipti"), {.decimals = 3, .locked = true}),
    staerd(QString(), QStringLiteral("Hæðarkódi"), {.min = -Mest - 0.9, .max = Mest + 0.9}),
};

} // namespace regtable
