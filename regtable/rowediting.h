#pragma once

#include <QObject>

#include <functional>

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace regtable {

// How the grids of a registration table edit their rows. A change sets the
// window's one edit marker (records::gFaerslaBreytt) to its column; leaving
// a row while the marker is set checks the row and stores it at once, the
// changed cell red until the server took the row; moving on past the last
// cell of the last row stores it and opens a new row; Alt+D deletes the
// active row on the server, after a question, while the database may be
// changed. A refused row keeps its red cell and is stored again only after
// a new change. A code a picker wrote into the grid counts as a change of
// the active column when the grid gets the focus back. A row is stored
// through the grid's RowEditor (its storeRow()), the one call both the
// row's leaving and a workbook read use.
class ReinarRadir : public QObject {
    Q_OBJECT
public:
    struct Reglur {
        // The check of the cell (col, row) being left: false keeps the cursor
        // in it and drops the change (the check tells the user why).
        std::function<bool(int col, int row)> reitur;
        // The check of the whole row before it is stored: false stores nothing.
        std::function<bool(int row)> lina;
        // A row the check refused also keeps the cursor and drops the change.
        bool linaHeldur = false;
        // Stores the row; the server's status (0 stored).
        std::function<int(int row)> vista;
        // Deletes the row on the server; true when it went (the grid row goes
        // too). It asks first (spyrjaUmEydingu) once it knows the row has
        // something to delete.
        std::function<bool(int row)> eyda;
        // The column of the row opened past the last one; 0: the grid opens none.
        int nyLinaDalkur = 1;
        // After opening a row the grid scrolls back to its first column.
        bool fremst = false;
        // A refused cell keeps the row's change, so the row is still stored
        // when it is left once the cell is right.
        bool geymaBreytingu = false;
        // A changed cell is stored as soon as it is left, also within its row.
        bool vistaVidReit = false;
        // A save refused (a negative status) keeps the cursor in the row.
        bool hafnadHeldur = false;
        // A status other than 0 that means stored all the same, the row
        // painted by the save for the server's word; 0 when there is none.
        int vistadMedAthugasemd = 0;
    };

    ReinarRadir(grid::SpreadGrid& grid, Reglur reglur);

    // The cursor leaves (col, row) for (newCol, newRow); newRow -1 leaves the grid.
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    // The user moved on past the last cell (advanceNext) or before the first.
    void Advance(bool advanceNext);

    grid::RowEditor& radir() { return *m_radir; }

private:
    // What storing a row came to.
    enum class Vistun { Vistud, Hafnad, Bidur, Heldur };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The row save of the grid's RowEditor: the row's check, the store and
    // the row painted black once the server took it.
    bool vistaLinu(int row);

    grid::SpreadGrid& m_grid;
    grid::RowEditor* m_radir;
    Reglur m_reglur;
    // A check's or save's message box is up: moves made meanwhile are not rules' moves.
    bool m_virkt = false;
    Vistun m_vistun = Vistun::Vistud;
};

// Asks whether to delete what `spurning` names ("Eyða rými 0101 og lýsingu
// þess?"), with the question icon and "Nei" as the default: a deleted row
// is gone from the server at once and nothing takes it back. True on "Já".
bool spyrjaUmEydingu(const QString& spurning);

// After a delete the server refused: the status message numbered by the
// server's error code (the request sender has told its own already).
void birtaEydingarvillu();

} // namespace regtable
