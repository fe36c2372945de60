#pragma once

#include <QString>

#include <functional>

namespace core {
class ReplyRow;
}

namespace grid {
class SpreadGrid;
}

// The page loaders of a registration table: each clears its grid, asks the
// server for one valuation part's rows (the land-number key and the part
// number) and pastes each reply row into one grid row. The cells of a
// pasted row come TAB-separated in column order. A refused request leaves
// the grid cleared (the server's error has been shown). Each returns the
// number of rows shown, or -1 when the request was refused.
namespace regtable {

// Structure sizes (619); one empty row below them.
int faMannvirki(grid::SpreadGrid& sprMannv, const QString& lnr, const QString& mnr);
// Floors (253), trimmed; the floor code of each row locked; an empty row below.
int faHaedir(grid::SpreadGrid& sprHaed, const QString& lnr, const QString& mnr);
// Remarks (250): the text and its line number, ";"-separated; an empty row below.
int faAthugasemdir(grid::SpreadGrid& sprAth, const QString& lnr, const QString& mnr);
// Space descriptions: rows marked "v" (field 2 of the ";"-split row) painted
// red; "/" in dates becomes the date separator. The register's (417) leave
// out rows marked "n"; the working database's (255) show them green. A
// refused request leaves one row.
int faRymislysingar(grid::SpreadGrid& sprRlys, const QString& lnr, const QString& mnr,
                    bool vinnugrunnur = false);
// Shares in parts shared by some (254), trimmed; the property's space of
// each row locked. `skiptiregla` gets the split rule of the first row
// (its sixth cell), empty when no row came. A row whose ninth cell is "0"
// is shown red, any other black.
int faSameignSumra(grid::SpreadGrid& sprSumir, const QString& lnr, const QString& mnr, QString* skiptiregla);
// Ownership parts (249): exactly as many rows as came, the cells before a
// row's carriage return; `eftir` is told of each row pasted.
int faEignarhluta(grid::SpreadGrid& sprEignir, const QString& lnr, const QString& mnr,
                  const std::function<void(int rod, const core::ReplyRow& lina)>& eftir = {});

// The summary (513): from row 2 on; the grid keeps its rows, row 1 stays
// empty. The register copy asks for the computed one with the extra field
// "0"; a null `tegund` sends the key alone.
int faSamantekt(grid::SpreadGrid& sprSamantekt, const QString& lnr, const QString& mnr,
                const QString& tegund = QStringLiteral("0"));

// The statement that deletes one remark line of a registration table; empty
// when the key or the line number is not a number or the part number holds
// a quote (the statement is pasted together from these texts).
QString athugasemdEyding(const QString& lnr, const QString& mnr, const QString& lina);

} // namespace regtable
