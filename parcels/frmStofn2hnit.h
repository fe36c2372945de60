#pragma once

#include "parcels/stofn2panels.h"
#include "search/clsHnit.h"

#include <QList>
#include <QObject>
#include <QString>

#include <initializer_list>
#include <optional>

namespace parcels {

// The points of the address shown on the page "&Heiti": the grid sprHnit in
// its frame, a changed point stored as the cursor leaves it, Alt+D to delete
// one and the map view to pick one.
class HnitPanel : public QObject {
    Q_OBJECT
public:
    // The frame is made inside `parent`; the address page lays it out.
    HnitPanel(frmStofn2& w, HeitiPanel& heiti, QWidget* parent);

    // The points of the name number shown.
    void hlada();
    // An empty grid for a new address.
    void hreinsa();
    // Points changed and not yet stored.
    bool breytt() const;
    // The active row stored.
    void skraVirkuRod();
    // Nothing pending: the grid holds the points as stored.
    void gleymaBreytingum();
    // The mouse over these widgets but off the grid hides the delete hint.
    void fylgjaMus(std::initializer_list<QWidget*> svaedi);

    // The first point of the grid, which the new parcels made from this one
    // start from; none when the first row has no east coordinate.
    std::optional<search::clsHnit> fyrstaHnit() const;

    // The map view on the point of a row of the grid.
    void opnaKort(int row);
    // The point picked on the map into the grid's active row.
    void Kortapunktur();

    QGroupBox* frhnit = nullptr;
    grid::SpreadGrid* sprHnit = nullptr;
    QLabel* lbleyda = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool skraHnit(int row);
    bool eydaHnit(int row);

    frmStofn2& m_w;
    HeitiPanel& m_heiti;
    grid::RowEditor* m_hnit = nullptr;
    QList<QWidget*> m_svaedi; // followed for the hint
};

} // namespace parcels
