#pragma once

#include "parcels/stofn2panels.h"

#include <QString>
#include <QWidget>

namespace parcels {

// The parcel editor's page "&Heiti": the parcel's municipality, district
// and case number above, the address shown (StadfangPanel), the points of
// that address (HnitPanel) and the parcel's address list with its main
// address, from which an address is chosen.
class HeitiPanel : public QWidget {
    Q_OBJECT
public:
    explicit HeitiPanel(frmStofn2& w);

    bool bFyllir = true; // code fills the address controls

    // The page as the window loads and as it is shown.
    void hlada();
    void synaMalsnumer();
    int malsnumer() const;
    void setSveitarfelag(const QString& nafn);
    void setSveitarfelagslykill(const QString& texti);
    void setHverfi(const QString& hverfi);

    // The parcel's addresses into the address list; `adal` is the main
    // address's name number and `valid` the one to select ("0": none).
    void SaekjaStadfongLandeignar(const QString& landnr, const QString& adal, const QString& valid);
    // The main address as row 1 of the address list, before the list is read.
    void skraAdalheiti(const QString& heinum, const QString& texti);
    // The parcel's own name, its main address as the address list names it
    // ("Melavegur 3"), whichever address the page shows; the address shown
    // while the parcel has no main address yet.
    QString adalheiti() const;
    // The main address's name number; the one shown while there is none.
    QString adalheinum() const;
    // The address of a row of the address list into the address fields, with
    // its points (a double click, or a new main address).
    void hladaStadfangi(int row);
    // The coordinate grid's points of the name number shown.
    void hladaHnitum();
    // Points changed and not yet stored.
    bool hnitBreytt() const;

    // The page's buttons as the work order wants them: a new parcel's
    // address not stored yet has no save, delete or points.
    void stillaSidu(bool oskrad, bool breyta);
    // The checks of the address before a name number is allocated or the
    // parcel confirmed; false after the user was told why.
    bool athuga(int index) const;

    // The address shown, and its points.
    StadfangPanel* stadfang = nullptr;
    HnitPanel* hnit() const { return m_hnitar; }

    QLineEdit* txtsveitarfelag = nullptr;
    QLineEdit* txtHverfi = nullptr;
    QLineEdit* txtkerfisheiti = nullptr;
    QLabel* labsveit = nullptr;
    QLabel* lblMalsnr = nullptr;
    QLabel* txtMalsnr = nullptr;
    grid::SpreadGrid* sprStadfong = nullptr;

private:
    void buildLayout();
    void sprStadfongButtonClicked(int col, int row);

    frmStofn2& m_w;
    HnitPanel* m_hnitar = nullptr;
    bool m_merkjaVorn = false; // the address list's tick handling runs
};

} // namespace parcels
