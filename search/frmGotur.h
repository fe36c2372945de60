#pragma once

#include "forms/widgetsfwd.h"
#include "grid/gridcolumns.h"

#include <QDialog>
#include <QString>

namespace search {

// "Skráning staðvísis": the street designators (street, farm and place
// names) of one settlement, listed, created, renamed and deleted.
//
// A modal window, forms::instance<frmGotur>(), unloaded when it closes, so
// every showing starts from its design. The caller sets sveit, Byggd, Gata
// and KalladFra, hands it the municipality and district it shows
// (synaSvaedi), and shows it with forms::execModal. Afterwards it reloads
// its own street list (records::SaekjaGotur), since the designators may have
// changed; Gata then names the designator last saved here.
class frmGotur : public QDialog {
    Q_OBJECT
public:
    explicit frmGotur(QWidget* parent = nullptr);

    // Set by the caller before it shows the window.
    QString sveit;     // municipality number, 4 characters
    QString Byggd;     // settlement number, 2 characters
    QString Gata;      // the caller's designator on entry; after a save the one saved
    QString KalladFra; // the calling window: "frmStofn2" or "frmHeiti2"

    // The columns of sprgotur; each is filled from one field of a row of
    // request 852.
    enum GoturDalkur {
        dAudkenni = 1,
        dHeiti,
        dRomv,
        dVidskeyti,
        dFjoldi,
        dTholfall,
        dThagufall,
        dEignarfall,
        dTegund,
        dStyttheiti
    };
    static grid::GridColumns goturdalkar();

    // Controls, in on-screen order.
    QGroupBox* frHverfi = nullptr;           // "Hverfi"
    QLineEdit* txtSveitarfelag = nullptr;    // the municipality, as the caller shows it
    QLineEdit* txtHverfi = nullptr;          // district number
    QLineEdit* Text1 = nullptr;              // "Leit": finds a designator by its name's beginning
    grid::SpreadGrid* sprgotur = nullptr;    // the designators of the settlement
    QGroupBox* Frame2 = nullptr;             // "Staðvísir": the designator being edited
    QLineEdit* txtgotunumer = nullptr;       // identifier; "0" a new one
    QComboBox* cboTegund = nullptr;          // type; its code is the text before ":"
    QLineEdit* txtHeitinf = nullptr;         // nominative
    QLineEdit* txtheititf = nullptr;         // accusative
    QLineEdit* txtheitigf = nullptr;         // dative
    QLineEdit* txtheitief = nullptr;         // genitive
    QLabel* Label10 = nullptr;               // "Rómv.númer"
    QLineEdit* txtromvnr = nullptr;          // Roman numeral
    QLineEdit* txtVidskeyti = nullptr;       // suffix
    QLineEdit* txtStyttheiti = nullptr;      // short name (nominative)
    QLineEdit* txtFjoldistadfanga = nullptr; // addresses registered on the designator
    QPlainTextEdit* fplysing = nullptr;      // explanation
    QPushButton* cmdnygata = nullptr;        // "Skrá nýjan"
    QPushButton* cmdStadfesta = nullptr;     // "Staðfesta"
    QPushButton* cmdEyda = nullptr;          // "Eyða"
    QPushButton* Command1 = nullptr;         // "Til baka"

    // The municipality and district boxes, as the caller shows them.
    void synaSvaedi(const QString& sveitarfelag, const QString& hverfi);

    // Fills the grid with the designators of the settlement; returns the row
    // of Gata, 0 when it is not listed.
    int SaekjaStadvisa();
    // Loads a grid row into the fields, with its number of addresses and
    // its explanation from the server (a double click on the row).
    void hladaLinu(int lina);
    // The type code: the text of cboTegund before its first ":", trimmed.
    QString tegundarkodi() const;

    void cmdnygataClick();
    void cmdStadfestaClick();
    void cmdEydaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void opna();
    void stillaSkipanir();
    void hreinsaSvid();
    void leita();
    void romverskt(const QKeyEvent& e);
    void nefnifallBreytt();
    void styttheitiMedRomv();
    // Makes the row's first cell the active cell, without loading it.
    void setjaVirkaLinu(int lina);
    void skraSkyringu(const QString& audkenni);

    int m_valinLina = 0;    // the row last loaded into the fields
    bool m_faersla = false; // code moves the grid's cursor: leaving a row loads nothing
};

} // namespace search
