#pragma once

#include <QString>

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

// A number of a cell with the decimal comma (a point groups thousands); an
// empty cell is 0; nothing for a text that is no number.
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
