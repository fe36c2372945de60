#pragma once

#include "regtable/rowrulesfwd.h"

#include <QObject>
#include <QString>

// The descriptions of the spaces of a registration table ("L&ýsing" of the
// spaces): each space's class code, text, stages with their dates and its
// numbers of rooms and fittings. A row is stored as the user leaves it
// (request 905); Alt+D deletes the active row on the server. The building
// stage is typed only as the beginning of a known stage, picked with "?"
// or a double click, or set for every row from its column heading; the
// right button on a row offers the building history of its space.
namespace regtable {

// Stores one row, `faersla` being its 18 cells as fields: 0 stored
// ("Færsla uppfærð"), -1 when the space gives no floor or no space number
// ("Vantar rými ekki rétt") or the server refused the row.
int skraRlys(const QString& faersla, const QString& lnr, const QString& mnr);

class RymislysingTafla : public QObject {
    Q_OBJECT
public:
    RymislysingTafla(frmNyRein& w, grid::SpreadGrid& sprRlys);

    // The grid's LeaveCell: a changed row is checked and stored as it is left.
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    // The building-stage picker on the active row's stage.
    void veljaByggingarstig();
    // One building stage for every row with a space, each row stored.
    void stillaAllarLinur();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool athugaReit(int col, int row);
    // A key typed into the stage column: true when it is dropped or has
    // been put into the cell here.
    bool stigLykill(QObject* watched, const QString& texti);
    void breyttBlokk(int col);

    frmNyRein& m_w;
    grid::SpreadGrid& m_grid;
    ReinarRadir* m_radir = nullptr;
    // The cells' area and the column headings' area, whose mouse buttons count.
    QObject* m_svaedi = nullptr;
    QObject* m_hausar = nullptr;
};

} // namespace regtable
