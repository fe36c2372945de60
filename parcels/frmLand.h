#pragma once

#include "forms/widgetsfwd.h"
#include "parcels/ownerkinds.h"

#include <QString>
#include <QWidget>

#include <array>

namespace grid {
class SpreadGrid;
}

namespace parcels {

// The register view of a parcel, "Landeign - stofn": one parcel of the
// register copy on three pages (base data, valuation, owners), never to be
// saved.
//
// A single instance, forms::instance<frmLand>(), filled from
// records::gLandeignarfaersla by SynaLandeign and made read-only by the
// three page locks; the opener "frmLand" (registerRegisterView) does both
// and shows it, as records are opened from the parcel list's "&Skoða". An
// open window is filled again in place and keeps its page.
class frmLand : public QWidget, public OwnerKindLists {
    Q_OBJECT
public:
    explicit frmLand(QWidget* parent = nullptr);

    // The pages of tabLand.
    enum Flipi { FlipiStofn = 0, FlipiMat = 1, FlipiEigendur = 2 };

    // Fills the window from the parcel record and the current parcel.
    void SynaLandeign();
    // Shows the owner-kind pair of a plot (kind blank or exactly "L") or of
    // a farm (any other kind).
    void StillaEigendaheiti(const QString& tegund);
    // The page locks: `virkt` enables the lists, options and buttons of the
    // page, `hamur` 1 makes its number, date and masked fields read-only (0
    // editable). The third page's first argument is not used; its mode is
    // the owners grid's operation mode.
    void StillaLandeignaflipa1(bool virkt, int hamur);
    void StillaLandeignaflipa2(bool virkt, int hamur);
    void StillaLandeignaflipa3(bool ekkiNotad, int hamur);
    // The first focus of the page shown, as the opener puts it.
    void setjaFyrstaFokus();

    // The land number key (the tag of txtPLandnr).
    QString landnr() const;

    // Header frame.
    QGroupBox* Frame3D1 = nullptr;
    QLineEdit* txtPStadgr = nullptr;
    QLabel* txtPHeiti = nullptr;
    QLineEdit* datSdags = nullptr;
    QLineEdit* txtPBreytt = nullptr;

    QTabWidget* tabLand = nullptr;

    // Page "S&tofn".
    QLineEdit* txtPLandnr = nullptr;
    QLineEdit* txtPHeinum = nullptr;
    QPushButton* butLHeiti = nullptr;
    QLabel* txtPGata = nullptr;
    QLineEdit* txtINotk = nullptr;
    QLineEdit* txtHTexti = nullptr;
    QPushButton* butLNotk = nullptr;
    QLabel* labFlokkur = nullptr;
    QLineEdit* txtIFlk1 = nullptr;
    QLineEdit* txtIFlk2 = nullptr;
    QComboBox* cmbGerd = nullptr;
    QComboBox* cmbLmork = nullptr;
    QLineEdit* txtFFlmal = nullptr;
    QRadioButton* optM2 = nullptr;
    QRadioButton* optHa = nullptr;
    QLineEdit* txtIHeimild = nullptr;
    QLineEdit* txtISkjal = nullptr;

    // Page "&Mat".
    QLineEdit* datMdags = nullptr;
    QComboBox* cmbTegmat = nullptr;
    QLineEdit* txtIMheim = nullptr;
    QLineEdit* txtIMmadur = nullptr;
    QLineEdit* txtFLmat = nullptr;
    QLineEdit* txtFLproc = nullptr;

    // Page "Ei&gendur".
    grid::SpreadGrid* sprEigendur = nullptr;

    QPushButton* Command5 = nullptr; // "Til &baka"

private:
    void buildLayout();
    QWidget* buildStofn();
    QWidget* buildMat();
    QWidget* buildEigendur();
    void load();
    void activate();
    void tabLandClick(int flipi);
    void lesaEigendur();
    bool previewKey(QKeyEvent* e);
    void enterGanga();
    QString heiti() const;

    // The window's tab order: the control at each position, nullptr where
    // a label stands.
    static constexpr int Stadir = 59;
    std::array<QWidget*, Stadir> m_tabRod{};
};

// Fills the opener "frmLand": the parcel read into the parcel record is
// shown read-only in the register view.
void registerRegisterView();

} // namespace parcels
