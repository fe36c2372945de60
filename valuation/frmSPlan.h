#pragma once

#include "valuation/componenteditor.h"

namespace records {
struct Flatarfaersla;
}

namespace valuation {

// "Flötur/ræktun": one plan of a parcel, an area with its unit, valuation
// type, depreciation, base value, EST and AEST (hidden for type "G").
//
// A single instance, forms::instance<frmSPlan>(), filled and shown only
// through load(), which valuation::SynaFlot calls after valuation::OpnaFlot
// has read the record (or prepared a new one) and set records::gVistkodiFlatar.
class frmSPlan : public ComponentEditor {
    Q_OBJECT
public:
    explicit frmSPlan(QWidget* parent = nullptr);

    // Shows the record of the parcel and activates the fields.
    void load(const records::Flatarfaersla& f, const records::ValinLandeign& landeign);

    void virkja() override;
    void VirkjaReiti(bool opid) override;
    // EST and AEST shown unless the valuation type is "G".
    void stillaEst();

    bool vista() override;
    void butEydaClick() override;
    void Command1Click() override;
    // The save text of requests 582 and 583: eleven fields.
    QString SetjaSamanTexta() const;

    QLineEdit* txtPLandnr = nullptr; // Tag: the land number key
    QLineEdit* txtPMhl = nullptr;
    QLineEdit* fplFnum = nullptr;
    QLineEdit* txtFFlm = nullptr;
    QComboBox* cmbEining = nullptr;
    QComboBox* cmbTegmat = nullptr;
    QLineEdit* txtIAfsk = nullptr;
    QLineEdit* txtFGrunnmat = nullptr;
    QLineEdit* txtFEst = nullptr;
    QLineEdit* txtFAest = nullptr;
    QLabel* Label8 = nullptr; // "EST"
    QLabel* Label7 = nullptr; // "AEST"
    QLineEdit* txtIHeimild = nullptr;
    QLineEdit* txtIMmadur = nullptr;
    QLineEdit* datSdags = nullptr;
    QLineEdit* txtPStadgr = nullptr;
    QLineEdit* txtPlodnafn = nullptr;

protected:
    QList<QWidget*> tabRod() const override;
    QWidget* sidastaSvid() const override;
    void FlettaFaerslu(int att) override;
    bool flettir() const override { return true; }
    bool hreinsarStodu() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void load();
};

} // namespace valuation
