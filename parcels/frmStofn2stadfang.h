#pragma once

#include "parcels/stofn2panels.h"

#include <QString>
#include <QWidget>

namespace parcels {

// The address shown on the parcel editor's page "&Heiti", in its frame
// "Staðfang": its fields, its street designator and the designators'
// maintenance, a new address, "Vista" (the main address through the parcel
// record, a side one through its own name record) and the deletion of a
// side address; and the fields the address gives the parcel's requests.
class StadfangPanel : public QWidget {
    Q_OBJECT
public:
    StadfangPanel(frmStofn2& w, HeitiPanel& sida);

    // The kind list at its first choice, as the window loads.
    void hlada();
    // The street designators of the settlement "####-##", when the list has none yet.
    void saekjaGoturEfTomar(const QString& svfnb);
    void saekjaGotur(const QString& svfnb);

    // Row 2 of request 285, the main address, into the fields; the
    // window's main name number becomes its.
    void fyllaAdalheiti(const core::ReplyRow& r);
    // The name record of a name number into the designator and special-name fields.
    void SaekjaHeitisfaerslu(const QString& heinum);
    // One address into the address fields.
    void SaekjaStadfang(const QString& audkenni);
    // The address of a name number into the fields, with its points.
    void lesaStadfang(const QString& heinum);
    // The main address back into the fields before the parcel is confirmed.
    void synaAdalheiti();
    // A new parcel's address: no name number yet.
    void nyttHeiti();

    QString heinum() const;
    void setHeinum(const QString& heinum);
    int heitisnumer() const;
    QString heiti() const;
    // The name last registered, pasted back when the name field is empty.
    void limaHeiti(const QString& heiti);
    QString gata() const;
    bool gataValin() const;
    bool erGotuskraTom() const;
    // The identifier of the street designator chosen in cboGotur; empty when none is.
    QString gotuaudkenni() const;
    // The house number as a split hands it on: none for a Roman-numbered designator.
    QString husnumerSkiptingar() const;
    QString romverskt() const;

    // The save and the deletion, as the page's work order wants them.
    void virkja(bool virkt);
    // The address is unsaved: the cursor goes to its save.
    void beinaAdVistun();

    // The checks of the address before a name number is allocated (index
    // 1) or the parcel confirmed (2): no name number yet for an allocation,
    // a designator chosen for either; false after the user was told why.
    bool athuga(int index) const;
    // The server's check of the parcel's name; false after the user saw its answer.
    bool athugaHeiti(const QString& landnr, const QString& svfnb) const;
    // The main address's fields of the parcel record (its 13th to 18th),
    // and its identifier's (24th to 27th).
    QString adalheitisfaersla() const;
    QString greinisfaersla() const;
    // The address identifier of the address shown (request 836), 12 fields:
    // the description, extra letter, name number, land number, designator,
    // house number, an empty field, the special name in its four cases and
    // the Roman numeral.
    QString stadgreinir() const;

    // "Vista": saves the address shown, the main one through the parcel
    // record, a side one through its own name record.
    void cmdVistaClick();
    void cmdnyttstadfangClick();
    void cboGoturClick();
    void cmdGoturClick();
    void cmdEydaClick();

    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdnyttstadfang = nullptr;
    QLineEdit* txtIHeinum = nullptr;
    QLineEdit* txtHeita = nullptr;
    QComboBox* cboGotur = nullptr;
    QPushButton* cmdGotur = nullptr;
    QLineEdit* txtIHnum = nullptr;
    QLineEdit* txtPAukaHnum = nullptr;
    QLineEdit* txtLysing = nullptr;
    QLineEdit* txtRomv = nullptr;
    QComboBox* cmbNumok = nullptr;
    QLineEdit* txtSerNf = nullptr;
    QLineEdit* txtSerTo = nullptr;
    QLineEdit* txtSerTa = nullptr;
    QLineEdit* txtSerEi = nullptr;
    QLineEdit* txtTvnr = nullptr;
    QPushButton* cmdVista = nullptr;
    QPushButton* cmdEyda = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectFields();
    // The name record of a side address (requests 649 and 650).
    QString heitisfaersla() const;
    void serheiti(const core::ReplyRow& r);
    // The street designator whose item data is `audkenni`; none when none is.
    int gataMed(QStringView audkenni) const;
    // The parcel's addresses read again, `valid` chosen, while code fills.
    void endurlesaStadfong(const QString& adal, const QString& valid);

    frmStofn2& m_w;
    HeitiPanel& m_sida;
};

} // namespace parcels
