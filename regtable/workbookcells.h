#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace workbook {
class WorkbookLink;
}

// What the readers of a registration-table workbook share: the link's
// commands and items, its error box, and the numbers of its cells.
namespace regtable::bokreitir {

// The command that brings the sheet forward.
QString virkja(const QString& blad);
// The item of one cell.
QString reitur(int rod, int dalkur);
// The link's last failure in the error box.
void synaVillu(const workbook::WorkbookLink& t);
// A conversation on the sheet, the sheet brought forward.
bool opnaBlad(workbook::WorkbookLink& t, const QString& blad);

// How a text reads as a number: digits with one decimal sign, a comma or a
// point, as the table's number cells take it typed; or the whole part in
// groups of three split by points, and then a decimal comma, as the
// system's locale writes it. One point before three digits ("1.234") is
// either, and is taken as neither; a text of no such form ("8.4.",
// "08.04.2026", "1.2.3", "8 4", "1e3") is no number. An empty text is 0.
enum class Textalestur { Tala, Tviraett, EkkiTala };
Textalestur lesaTolu(QStringView texti, double* v);
// The number a text reads as by lesaTolu; nothing when it reads as none.
std::optional<double> tala(const QString& texti);
QString talaSemTexti(double v);

// Cells of the open conversation; the first that fails shows the error box.
class Reitir {
public:
    explicit Reitir(workbook::WorkbookLink& t) : m_t(t) {}
    // The cell's text without its line end; false after the error box.
    bool lesa(int rod, int dalkur, QString* texti);

private:
    workbook::WorkbookLink& m_t;
};

} // namespace regtable::bokreitir
