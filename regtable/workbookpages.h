#pragma once

#include "grid/spreadgrid.h"
#include "regtable/workbookreader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A registration-table workbook read whole into grids of the table's shape
// and checked (every sheet there, every number a number) before any row of
// it is stored; then stored page by page through the grids' row editors,
// in the order the server has always had them: spaces, shares, floors,
// remarks, the structure, the proportion figures and the description.
namespace regtable {

class frmNyRein;

class Bokarlestur {
public:
    // Grids of the window's columns; the structure row starts as the window
    // shows it (the book holds only some of its columns).
    explicit Bokarlestur(const frmNyRein& w);
    Bokarlestur(const Bokarlestur&) = delete;
    Bokarlestur& operator=(const Bokarlestur&) = delete;

    // Reads every page of the book of layout `utgafa` and checks it; false
    // (after one box that says what is wrong) when any page is missing or a
    // number is not one.
    bool lesa(frmNyRein& w, int utgafa, int hlutfall);
    // The spaces alone, from the version's spaces sheet, checked.
    bool lesaRymi(frmNyRein& w, int utgafa);

    // Stores the read pages; false when the server refused a row, after
    // which nothing more is stored. The status panel ends with what was not
    // stored, or "Lestri lokið" when every page was.
    bool geyma(frmNyRein& w, int utgafa);
    // The spaces alone: into the window's grid and stored; the refused
    // space named, or nothing.
    QString geymaRymi(frmNyRein& w);

    grid::SpreadGrid rymi;
    grid::SpreadGrid sameign;
    grid::SpreadGrid haedir;
    grid::SpreadGrid ath;
    grid::SpreadGrid mannvirki;
    // The sheet row of each space read.
    QList<int> rymisRadir;
    // The floors of a version-6 book, gathered from its spaces.
    QList<clshaedir> colHaedir;
    // The proportion figures as request 902 carries them (without the
    // first row's mark); `hlutfollLesin` false when they could not be read.
    QStringList hlutfoll;
    bool hlutfollLesin = false;
    // The description of a version-6 book, the texts of its cells.
    std::array<QString, 12> lysing;

private:
    bool lesaSidur(frmNyRein& w, int utgafa, int hlutfall);
    bool lesaMannvirki(frmNyRein& w, int utgafa);
    bool lesaLysingu(frmNyRein& w);
};

} // namespace regtable
