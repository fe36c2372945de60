#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class ReplyRow;
}
namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace parcels {

class frmStofn2;

// The parcel editor's page "&Heiti": the address shown (its fields, "Vista",
// a new address, the street designator and its maintenance, deletion of a
// side address), the points of that address and the parcel's address list.
class HeitiPanel : public QWidget {
    Q_OBJECT
public:
    explicit HeitiPanel(frmStofn2& w);

    bool bFyllir = true; // code fills the address controls

    // The page as the window loads and as it is shown.
    void hlada();
    void synaMalsnumer();
    // The street designators of the settlement "####-##", when the list has none yet.
    void saekjaGoturEfTomar(const QString& svfnb);
    void saekjaGotur(const QString& svfnb);
    void setSveitarfelag(const QString& nafn);
    void setSveitarfelagslykill(const QString& texti);
    void setHverfi(const QString& hverfi);

    // Row 2 of request 285, the main address, into the fields and row 1 of
    // the address list; the window's main name number becomes its.
    void fyllaAdalheiti(const core::ReplyRow& r);
    // The name record of a name number into the designator and special-name fields.
    void SaekjaHeitisfaerslu(const QString& heinum);
    // One address into the address fields.
    void SaekjaStadfang(const QString& audkenni);
    // The parcel's addresses into the address list; `adal` is the main
    // address's name number and `valid` the one to select ("0": none).
    void SaekjaStadfongLandeignar(const QString& landnr, const QString& adal, const QString& valid);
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
    int malsnumer() const;

    // The page's buttons as the work order wants them: a new parcel's
    // address not stored yet has no save, delete or points.
    void stillaSidu(bool oskrad, bool breyta);
    // The address is unsaved: the cursor goes to its save.
    void beinaAdVistun();

    // The checks of the address before a name number is allocated or the
    // parcel confirmed; false after the user was told why.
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
    QString romverskt() const;

    // "Vista": saves the address shown, the main one through the parcel
    // record, a side one through its own name record.
    void cmdVistaClick();
    void cmdnyttstadfangClick();
    void cboGoturClick();
    void cmdGoturClick();
    void cmdEydaClick();

    // The address of a row of the address list into the address fields, with
    // its points (a double click, or a new main address).
    void hladaStadfangi(int row);
    // The coordinate grid's points of the name number in txtIHeinum.
    void hladaHnitum();
    // The map view on the point of a row of the coordinate grid.
    void opnaKort(int row);
    // The point picked on the map into the coordinate grid's active row.
    void Kortapunktur();
    // Points changed and not yet stored.
    bool hnitBreytt() const;

    QLineEdit* txtsveitarfelag = nullptr;
    QLineEdit* txtHverfi = nullptr;
    QLineEdit* txtkerfisheiti = nullptr;
    QLabel* labsveit = nullptr;
    QLabel* lblMalsnr = nullptr;
    QLabel* txtMalsnr = nullptr;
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
    QGroupBox* frhnit = nullptr;
    grid::SpreadGrid* sprHnit = nullptr;
    QLabel* lbleyda = nullptr;
    grid::SpreadGrid* sprStadfong = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectFields();
    void connectGrids();
    void skraHnit(int row);
    bool eydaHnit(int row);
    void sprStadfongButtonClicked(int col, int row);
    // The address of a name number into the address fields, with its points.
    void lesaStadfang(const QString& heinum);
    // The name record of a side address (requests 649 and 650).
    QString heitisfaersla() const;
    void serheiti(const core::ReplyRow& r);
    // The street designator whose item data is `audkenni`; none when none is.
    int gataMed(QStringView audkenni) const;

    frmStofn2& m_w;
    grid::RowEditor* m_hnit = nullptr;
    bool m_merkjaVorn = false; // the address list's tick handling runs
};

} // namespace parcels
