#pragma once

#include "grid/roweditor.h"
#include "parcels/ownerkinds.h"
#include "parcels/stofn2panels.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

namespace parcels {

// The parcel editor's page "&Eigendur": the owners grid with its checks,
// row saves and deletion, and the owner kinds of a plot or a farm.
class EigendurPanel : public QWidget, public OwnerKindLists {
    Q_OBJECT
public:
    explicit EigendurPanel(frmStofn2& w);

    // The page as the window loads: the kind lists at their first choices.
    void hlada();
    // The owner kinds of row 1 of request 285 into their lists.
    void fylla(const core::ReplyRow& r);
    // The owners of the parcel read again, the changes forgotten.
    void lesa(const QString& landnr);
    // The page as it is entered: whether the owners may be changed, and the
    // owner kinds of a plot or a farm; the cursor goes to the grid.
    void stilla(const QString& landnr, bool jord);
    // Whether the owner delete button is there.
    void synaEydingu(bool syna);

    // The owner kinds' fields of the parcel record (its 19th to 22nd).
    QString tegundafaersla() const;
    // Whether the holder or user of the land was chosen, as building officers must.
    bool umradandiValinn(bool jord) const;
    // The cells of row 1, each followed by ";"; empty when row 1 has no owner number.
    QString fyrstaRod() const;
    // Alt+U: the last registration's first owner row into row 1, registered
    // as if the user had typed it.
    void limaEigendur(const QString& rod);
    // Name and kennitala of each owner with a name, read from the working
    // database for `landnr` first when the grid is empty.
    QList<std::pair<QString, QString>> nofnOgKennitolur(const QString& landnr);

    void butHendaClick();

    QLabel* Label15 = nullptr;
    grid::SpreadGrid* sprEigendur = nullptr;
    QPushButton* butHenda = nullptr;

private:
    void buildLayout();
    void connectGrid();
    bool athugaEiganda(int col, int row);
    grid::RowEditor::Saved vistaEiganda(int row);
    void eftirEigendur(int row);

    frmStofn2& m_w;
    grid::RowEditor* m_eigendur = nullptr;
};

} // namespace parcels
