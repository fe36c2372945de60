#pragma once

#include "valuation/componenteditor.h"

#include <QStringList>

namespace records {
struct Landrettindafaersla;
}

namespace valuation {

// "Landréttindi": one land right of a parcel, with its size, unit and unit
// price and the valuation units linked to it.
//
// A single instance, forms::instance<frmLandRett>(), filled and shown only
// through load(), which valuation::SynaLandrettindi calls after
// valuation::OpnaLandrettindi has read the record (or prepared a new one) and
// set records::gVistkodiLandrettinda.
class frmLandRett : public ComponentEditor {
    Q_OBJECT
public:
    explicit frmLandRett(QWidget* parent = nullptr);

    // What the window shows besides the record.
    struct Synd {
        QString heiti;            // the name of the name number
        QString birtLandnr;       // the land number as shown
        QStringList matseiningar; // the linked valuation units; none shows "0"
        bool ny = false;          // not stored yet: the first unit, no unit command
    };
    // Shows the record and activates the fields.
    void load(const records::Landrettindafaersla& f, const Synd& synd);

    // 1 while the record shown has not been stored yet.
    int NyLandRett = 0;

    // The activation step: the fields by the user's rights, then the
    // valuation-unit buttons.
    void virkja() override;
    void VirkjaReiti(bool opid) override;

    bool vista() override;
    void butEydaClick() override;
    void Command1Click() override;
    void butNyClick();
    void cmdFasteignirClick();
    // The save text of requests 755 and 756: seven fields.
    QString SetjaSamanTexta() const;

    QLineEdit* txtPlodnafn = nullptr;
    QLineEdit* datSdags = nullptr;
    QLineEdit* txtIHeimild = nullptr;
    QLineEdit* txtPLandnr = nullptr; // Tag: the land number key
    QLineEdit* txtPMhl = nullptr;
    QComboBox* lstfnum = nullptr;
    QLineEdit* txtFFlm = nullptr;
    QComboBox* cmbEining = nullptr;
    QLineEdit* txtFEiningaverd = nullptr;
    QLineEdit* fpBreytt = nullptr;
    QLineEdit* txtIMmadur = nullptr;
    QPushButton* cmdFasteignir = nullptr;
    QPushButton* butNy = nullptr;

protected:
    QList<QWidget*> tabRod() const override;
    QWidget* sidastaSvid() const override { return txtFEiningaverd; }

private:
    void buildLayout();
    void load();
    // A new valuation unit with the usage of the valuation part.
    void nyMatseiningLandrettinda();
};

} // namespace valuation
