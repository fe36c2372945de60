#pragma once

#include "parcels/stofn2panels.h"
#include "records/feedecisionpanel.h"

#include <QString>
#include <QWidget>

#include <array>

namespace parcels {

// The parcel editor's page "&Landeign": the parcel's base record (land
// number, location key, usage, explanation, kind, area), the fee decision,
// and the pickers of the location key and the usage code. The commands on
// it (origin reports, new parcels, merge) are the window's.
class LandeignPanel : public QWidget {
    Q_OBJECT
public:
    explicit LandeignPanel(frmStofn2& w);

    // The page as the window loads: the registering user, the parcel kinds.
    void hlada();
    // Row 1 of request 285, the parcel, into the fields.
    void fylla(const core::ReplyRow& r);
    // The municipality's name and the usage text of the fields as read,
    // keeping the stored explanation.
    void lesaTexta();
    // The district of the location key, when none is shown yet.
    void saekjaHverfiEfTomt();
    // A new parcel: the location key may be typed and the fee decided.
    void nyLandeign();

    // The land number key (the tag of intLandnr); "0" or empty: none yet.
    QString landnr() const;
    void setLandnr(const QString& key, const QString& shown);
    bool erLandnr() const;
    QString birtLandnr() const;
    // The location key as shown ("####-##"), and without its hyphen and blanks.
    QString sveitarfelagslykill() const;
    void setSveitarfelagslykill(const QString& texti);
    QString svfnbOsnidid() const;
    QString sveitarfelag() const;
    void setSveitarfelag(const QString& nafn);
    // The usage text (labNotkun), which the explanation takes too.
    void setNotkunartexti(const QString& texti);
    QString notkun() const;
    QString lodarnumer() const;
    QString notandi() const;
    QString nytingarhlutfall() const;
    // The parcel kind chosen, all kinds, and whether it is a farm.
    QString gerd() const;
    QStringList gerdir() const;
    bool erJord() const;
    // The area and its unit ("ha" or "m²").
    QString flatarmal() const;
    void setFlatarmal(const QString& texti);
    bool erHektarar() const;
    QString eining() const;
    // Whether the split and merge commands are shown.
    void synaSkiptingu(bool syna);

    // The checks of the record before a land number is allocated or the
    // parcel confirmed; false after the user was told why.
    bool athuga(int index) const;
    // The base record's fields, the first 12 of the parcel record.
    QString grunnfaersla(const QString& radnumer) const;
    // The utilisation ratio, the parcel record's 23rd field.
    QString nytingarfaersla() const;
    // The fee decision of the parcel as it is registered; empty when the fee frame is hidden.
    QString gjaldtokufaersla(const QString& landnr) const;

    void cmdsveitarfelogClick();
    void butLNotkClick();

    QLineEdit* intLandnr = nullptr;
    QPushButton* cmdStofn = nullptr;
    QPushButton* cmdAdurStofnad = nullptr;
    QLineEdit* txtSvfnb = nullptr;
    QPushButton* cmdsveitarfelog = nullptr;
    QLabel* labSveitarfelag = nullptr;
    QComboBox* cmbHverfi = nullptr;
    QLineEdit* txtLodnr = nullptr;
    QLineEdit* txtINotk = nullptr;
    QPushButton* butLNotk = nullptr;
    QLabel* labNotkun = nullptr;
    QLineEdit* txtHTexti = nullptr;
    QComboBox* cmbGerd = nullptr;
    QLineEdit* txtFFlmal = nullptr;
    QRadioButton* optM2 = nullptr;
    QRadioButton* optHa = nullptr;
    QLineEdit* txtFLproc = nullptr;
    QLineEdit* intNotandi = nullptr;
    QLabel* labNotandi = nullptr;
    QLineEdit* datSdag = nullptr;
    QLineEdit* intHeim = nullptr;
    QLineEdit* txtBreytt = nullptr;
    QLineEdit* intBreytt = nullptr;
    records::FeeDecisionPanel* frGjaldtaka = nullptr; // opGjald0 "Já", opGjald1 "Nei", txtSkyring
    QPushButton* cmdStofnaLodir = nullptr;
    QPushButton* cmdSameina = nullptr;

signals:
    // A land number came: the allocation gives way to the name number's.
    void landnrUthlutad();
    // Whether a land number may be allocated for the location key typed.
    void uthlutunLeyfd(bool leyfd);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectFields();
    void intLandnrChange();
    void txtSvfnbChange();
    void txtINotkChange();
    void txtINotkLostFocus();

    frmStofn2& m_w;
    int m_merkiFyrirNotkun = -1; // the change mark before the usage code changed it
};

} // namespace parcels
