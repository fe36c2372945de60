#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace grid {
class ListItem;
class ListView;
}

namespace parcels {

// The group window: the rows of a group of parcels processed together,
// filled and shown modally by the group routines (parcels/groups.h). One
// instance, forms::instance<frmHopur>(); it unloads itself when it closes, so
// each showing starts from its design caption. Its Tag (forms::windowTag)
// holds the land number the list was filled for.
class frmHopur : public QDialog {
    Q_OBJECT
public:
    explicit frmHopur(QWidget* parent = nullptr);

    // Who opened it: 1 the move and merge window, 2 the property-linking
    // window, 3 the hub discarding a new parcel, 0 the hub's group list.
    int Hamur = 0;
    // The group is being removed from the working database.
    bool hopurEydaUrVinnugrunni = false;

    // The columns of lstvHopur; the row text is column 0.
    enum Dalkur {
        LandnrFra,
        MhlFra,
        Notkun,
        LandnrTil,
        MhlTil,
        Notandi,
        Adgerd,
        RadnrFra,
        RadnrTil,
        Matseining,
        FastnumFra,
        FastnumTil,
        HeitinrFra,
        HeitinrTil,
        DalkaFjoldi
    };

    // One row of the list: its key, its text (column 0), the other columns
    // and its tag.
    struct Lina {
        QString key;
        QString texti;
        std::array<QString, DalkaFjoldi> dalkar; // from MhlFra on; [LandnrFra] unused
        QString tag;
    };
    // A fill of the list: emptied, the rows added, then the first one
    // selected with the undo following it.
    void hreinsa();
    void baetaVid(const Lina& lina);
    void veljaFyrstu();
    // The rows listed.
    int fjoldi() const;

    // Controls, in on-screen order.
    QLabel* Label1;
    grid::ListView* lstvHopur;
    QPushButton* cmdTakaAftur; // undo
    QPushButton* cmdTilBaka;   // close

    // Undo of the selected row (cmdTakaAftur).
    void TakaAftur();
    // Close with the rule for gHopurAfgreiddur (cmdTilBaka).
    void TilBaka();
    // The undo button follows the selected row (list Click, KeyUp, Activate).
    void lstvHopurClick();
    // The selected row's note (list DblClick).
    void lstvHopurDblClick();
    // Ctrl+P: the list on the printer.
    void Prenta();
    // After a fill: the window wide enough to show the columns through
    // "Aðgerð" whole; the others scroll.
    void synaDalkaHeila();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void aftengja(const grid::ListItem& rod);
    void flytjaTilBaka(grid::ListItem& rod);
    // False when the calling window holds changes not yet made and the user
    // will not lose them.
    bool kallandiSamthykkir();
    void endurfylla();
};

} // namespace parcels
