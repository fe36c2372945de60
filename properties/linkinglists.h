#pragma once

#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <initializer_list>
#include <vector>

class QObject;

namespace core {
class ReplyRow;
}

namespace grid {
class ListItem;
class ListView;
} // namespace grid

// What the lists of the property-linking workbench frmTengjaFasteign share,
// and the property list's columns, which the property list of a valuation
// part uses too and the printed list of allocated numbers reads by place.
// Each of the workbench's three lists has its own columns and fill in the
// panel that shows it.
namespace properties {

// lstvFasteignir: the row text is the property as shown.
enum FasteignDalkur { FMerking = 1, FStadfang, FLandnr, Fist120, Fflokkun, Fheinum, FStada, Flandnr };

void setUpFasteignir(grid::ListView& listi);

// The status text of a property by its state: "0" new, "1" confirmed, "2" inactive.
QString stoduTexti(QStringView stada);

// The row keys a fill has taken, to find a key that comes twice. A key of
// digits only is kept as its number, without a string made of it.
class TeknirLyklar {
public:
    // False when `lykill` was taken before.
    bool taka(QStringView lykill);
    // Gives back a key taken for a row that was left out after all.
    void sleppa(QStringView lykill);
    // The number a key of digits only names, without a leading nought; -1 for another key.
    static qint64 tala(QStringView lykill);

private:
    // While the numbers come in rising order (as a reply lists them) a
    // number above the last cannot have come before: they are only kept in
    // order, and go into the set at the first that breaks the order.
    std::vector<qint64> m_rodud;
    bool m_iRod = true;
    QSet<qint64> m_tolur;
    QSet<QString> m_textar;
};

// A column of a list: its heading, its width in twips (0 hides a column
// that still carries data) and the reply field it shows (0: the list fills
// it otherwise). The first column is the line's text.
struct Dalkur {
    const char* heiti;
    int breidd;
    int svid = 0;
};
using Dalkar = std::initializer_list<Dalkur>;
void setjaDalka(grid::ListView& listi, Dalkar dalkar);

// A line of a list from a reply row: key "K" and the row's field `lykill`,
// the text and each sub-item from the field of its column. The Tag and
// what no field gives are the caller's to set.
grid::ListItem* linaUrRod(const core::ReplyRow& rod, int lykill, Dalkar dalkar);

// The lines of one fill made as linaUrRod makes them, row after row: a
// sub-item whose text is that of the line before shares that line's text,
// so a column that repeats (the parcel's land number, a name number, a
// class) costs no copy of its own a line. `dalkar` outlives it.
class Linusmidur {
public:
    Linusmidur(int lykill, Dalkar dalkar);
    grid::ListItem* operator()(const core::ReplyRow& rod);

private:
    void setja(grid::ListItem& lina, int dalkur, QStringView texti);

    int m_lykill;
    Dalkar m_dalkar;
    // The sub-item texts of the line before, by column.
    QVarLengthArray<QString, 12> m_adur;
    // The last column a field fills: set first, so that a line's columns
    // are made room for at once.
    int m_sidasti = 0;
};

// The lines of the property list from the rows of request 537: key "K" and
// the number, the number as its Tag, the columns above.
class Fasteignalinur {
public:
    Fasteignalinur();
    grid::ListItem* operator()(const core::ReplyRow& rod);

private:
    Linusmidur m_linur;
};

// One line of the property list from a row of request 537, as Fasteignalinur makes it.
grid::ListItem* fasteignalina(const core::ReplyRow& rod);

// The events each list of the workbench answers the same way: a click on a
// line or a key let go runs `smellur` (which may be empty), and keypad + and
// - make the list's font 2 points larger or smaller (never 0 or less).
void tengjaLista(grid::ListView& listi, QObject* mottakari, std::function<void()> smellur);

} // namespace properties
