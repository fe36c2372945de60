#pragma once

#include "records/feedecisionpanel.h"

#include <QString>
#include <QWidget>

#include <array>

class QCloseEvent;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;

namespace records {
struct MatshlutaStofnfaersla;
struct ValinLandeign;
} // namespace records

namespace valuation {

// "Matshluti - stofn": the base record of one valuation part of the open
// parcel in the user's working database (number, name number, kind, unit
// flag, kind or usage code, text, document number, registration method) and,
// for a new part, the fee decision.
//
// A single instance, forms::instance<frmSMhl>(), filled and shown only
// through load(), which valuation::SynaMatshlutaIVinnugrunni calls after
// valuation::OpnaMatshlutaIVinnugrunni has read the record (or prepared a new
// one) and set the save request records::gVistkodiStofnfaerslu. PgUp and PgDn walk the list of the
// valuation-part window (frmVMhl); closing reads that list again. The
// delete button opens frmEydaMhl.
class frmSMhl : public QWidget {
    Q_OBJECT
public:
    explicit frmSMhl(QWidget* parent = nullptr);

    // Shows the base record of a part of the parcel with its fee decision
    // (a new part, `nyr`, asks for one), decides what may be typed and puts
    // the focus on the name number.
    void load(const records::MatshlutaStofnfaersla& f, const records::ValinLandeign& landeign, bool nyr);

    // The part numbers the field accepts when the focus leaves it.
    static bool AthugaMatshlutanumer(const QString& texti);
    // The base record as requests 558 and 559 take it: thirteen fields.
    QString SetjaSamanStofnfaerslu() const;

    // Commands, as the buttons and keys run them.
    // The unit-flag rule of a click on the unit-flag list.
    void cmbTypaClick();
    // "&Staðfesta": saves the record and closes the window.
    void butNyskraClick();
    // "Til &baka" (also Escape).
    void butTilbakaClick();
    // "&Eyða færslu": the delete dialog, then the window closes.
    void butEydaClick();
    // PgDn (+1) and PgUp (-1): the next or previous part of the
    // valuation-part window's list in this window.
    void FaraIMatshluta(int skref);

    // Controls, in on-screen order.
    QLineEdit* txtPStadgr = nullptr;
    QLineEdit* txtPLodNafn = nullptr;
    QLineEdit* txtPLandnr = nullptr;
    QLineEdit* datDags = nullptr;
    QLineEdit* txtPBreytt = nullptr;
    QLineEdit* txtPMhl = nullptr;
    QLineEdit* intMannvhl = nullptr;
    QLineEdit* txtPHeim = nullptr;
    QLineEdit* txtPHeinum = nullptr;
    QPushButton* butLheiti = nullptr; // "..." the parcel's names
    QLineEdit* txtHeiti = nullptr;
    QComboBox* cmbUpphaf = nullptr;
    QComboBox* cmbTegund = nullptr;
    QComboBox* cmbTypa = nullptr;
    QLabel* Label9 = nullptr; // "Gerð"
    QLabel* Label8 = nullptr; // "Notkun", in the place of "Gerð"
    QLineEdit* txtIGerd = nullptr;
    QLineEdit* txtPNotk = nullptr;
    QPushButton* butLgerd = nullptr; // "..." the codes of the field shown
    QLineEdit* txtIEfjold = nullptr;
    QLineEdit* txtPSkjal = nullptr;
    QLineEdit* txtTexti = nullptr;
    QComboBox* cmbAdferd = nullptr;
    records::FeeDecisionPanel* frGjaldtaka = nullptr; // opGjald0 "Já", opGjald1 "Nei", txtSkyring
    QPushButton* butEignaheiti = nullptr; // hidden, no function
    QPushButton* butEyda = nullptr;       // "&Eyða færslu"
    QPushButton* butNyskra = nullptr;     // "&Staðfesta"
    QPushButton* butTilbaka = nullptr;    // "Til &baka"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void load();
    // Shows the window in the main window, decides what may be typed and
    // puts the focus on the name number.
    void syna();
    // The part number may be typed (a new part) or not.
    void leyfaMhlnr(bool leyft);
    void activate();
    bool previewKey(QKeyEvent* e);
    bool fieldKey(QWidget* field, QKeyEvent* e);
    void focusIn(QWidget* field);
    void focusOut(QWidget* field);
    void changed(QWidget* field);
    void takaVidVali(QWidget* field);

    // Save steps before the window closes: true when the record was stored
    // (and the fee decision registered where one is asked).
    bool vista();
    bool breytaILandrettindi();
    bool gjaldtakaOsvorud() const;
    // Enter or Tab in the kind code: its text when the code changed.
    void gerdAfram();
    void nafnaval();
    void gerdaval();
    void notkunarval(bool hnappur);
    void takaVidHeiti();
    void leitaHeitis();
    void leitaNotkunar();

    QString gFyrraGildi;        // the code field's text when it took the focus
    bool m_notkunarval = false; // a usage code picked, its text decided on leaving the field
    bool m_lokar = false;       // closing: leaving a field looks nothing up
};

// Fills the opener the valuation-part window's "S&tofn" runs:
// "OpnaMatshlutaIVinnugrunni" (QString landnr, QString mhlnr, int hamur).
void registerBaseRecordWindow();

} // namespace valuation
