#pragma once

#include "valuation/componenteditor.h"

namespace records {
struct Hlunnindafaersla;
}

namespace valuation {

// "Hlunnindi": one benefit of a parcel, valued by a method from its net
// income and required yield, with a base value. Each field writes its value
// into records::gHlunnindafaersla when it loses the focus, and the save text
// is built from that record alone.
//
// A single instance, forms::instance<frmSHlun>(), filled and shown only
// through load(), which valuation::SynaHlunnindi calls after
// valuation::OpnaHlunnindi has read the record (or prepared a new one) and
// set records::gVistkodiHlunninda.
class frmSHlun : public ComponentEditor {
    Q_OBJECT
public:
    explicit frmSHlun(QWidget* parent = nullptr);

    // Shows the record of the parcel and activates the fields; a locked
    // record opens none.
    void load(const records::Hlunnindafaersla& f, const records::ValinLandeign& landeign, bool laest);

    void virkja() override;
    // Read-only: a found record while another user's working database is
    // viewed. Activation then opens no field.
    bool Laest = false;
    void VirkjaReiti(bool opid) override;
    // The valuation-part number typed only for a new record.
    void leyfaMhlnr();

    bool vista() override;
    void butEydaClick() override;
    void Command1Click() override;
    // The save text of requests 567 and 568: eight fields from the record.
    QString SetjaSamanTexta() const;
    // What leaving a field writes into the record.
    void yfirgefa(QWidget* svid);

    QLineEdit* txtPLandnr = nullptr; // Tag: the land number key
    QLineEdit* txtPMhl = nullptr;
    QComboBox* cmbTegmat = nullptr;
    QLineEdit* txtFNettot = nullptr;
    QLineEdit* txtFAkrafa = nullptr;
    QLineEdit* txtIHeimd = nullptr;
    QLineEdit* txtIMmadur = nullptr;
    QLineEdit* txtFGrunmat = nullptr;
    QLineEdit* datDags = nullptr;
    QLineEdit* txtPStadgr = nullptr;
    QLineEdit* txtPlodnafn = nullptr;
    QLineEdit* fplFnum = nullptr;

protected:
    QList<QWidget*> tabRod() const override;
    QWidget* sidastaSvid() const override { return txtFGrunmat; }
    void FlettaFaerslu(int att) override;
    bool flettir() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
};

} // namespace valuation
