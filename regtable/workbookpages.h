#pragma once

#include "grid/spreadgrid.h"
#include "regtable/workbookreader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A registration-table workbook read whole into grids of the table's shape
// and checked (every sheet there, every cell held to what its column takes
// when typed, each row as it is read) before any row of it is stored; then stored page by page through the grids' row editors,
// in the order the server has always had them: spaces, shares, floors,
// remarks, the structure, the proportion figures and the description.
namespace regtable {

class Bokarlestur {
public:
    // Grids of the columns of the window's spaces, shares, floors, remarks
    // and structure grids; the structure row starts as `mannvirki` shows it
    // (the book holds only some of its columns).
    Bokarlestur(const grid::SpreadGrid& rymi, const grid::SpreadGrid& sameign, const grid::SpreadGrid& haedir,
                const grid::SpreadGrid& ath, const grid::SpreadGrid& mannvirki);
    Bokarlestur(const Bokarlestur&) = delete;
    Bokarlestur& operator=(const Bokarlestur&) = delete;

    // Reads every page of the book of layout `utgafa` on the link `t`, the
    // table of key `lykill` and part `mhlnr`, and checks it; false (after one
    // box that says what is wrong) when any page is missing or a cell does
    // not fit its column. The window stores what was read (frmNyRein::geymaBok).
    bool lesa(workbook::WorkbookLink& t, const QString& lykill, const QString& mhlnr, int utgafa, int hlutfall);
    // The spaces alone, from the version's spaces sheet, checked.
    bool lesaRymi(workbook::WorkbookLink& t, int utgafa);

    grid::SpreadGrid rymi;
    grid::SpreadGrid sameign;
    grid::SpreadGrid haedir;
    grid::SpreadGrid ath;
    grid::SpreadGrid mannvirki;
    // The sheet row of each space and each remark read.
    QList<int> rymisRadir;
    QList<int> athRadir;
    // The floors of a version-6 book, gathered from its spaces.
    QList<clshaedir> colHaedir;
    // The proportion figures as request 902 carries them (without the
    // first row's mark); `hlutfollLesin` false when they could not be read.
    QStringList hlutfoll;
    bool hlutfollLesin = false;
    // The description of a version-6 book, the texts of its cells.
    std::array<QString, 12> lysing;

private:
    bool lesaSidur(workbook::WorkbookLink& t, const QString& lykill, const QString& mhlnr, int utgafa,
                   int hlutfall);
    bool lesaMannvirki(workbook::WorkbookLink& t, int utgafa);
    bool lesaLysingu(workbook::WorkbookLink& t);
};

} // namespace regtable
