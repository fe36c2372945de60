#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFocusEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace valuation {

// The building record of a valuation part, "Byggingarmatshluti": its
// description, inspection and valuation pages and its areas. Each field
// writes its value into records::gMatshlutafaersla as it loses the focus;
// the save builds its request from that record alone.
//
// One instance, forms::instance<frmSBygg>(), filled and shown by
// records::SynaMatshluta (through the opener "OpnaMatshluta"). The lists are
// filled once, when the window is made; later openings refill it in place.
// "&Notaeining" runs the units-of-use window's opener "SaekjaHaedir"
// (QString landnr, QString mhlnr), which copies this window's header into
// that window itself; the button stays disabled until the opener is there.
class frmSBygg : public QWidget {
    Q_OBJECT
public:
    explicit frmSBygg(QWidget* parent = nullptr);

    // The help topic of the page shown: 50, 51 or 52.
    int HelpContextID = 50;

    // Commands, as the buttons and keys run them.
    void butBreytaClick();
    void butEydaClick();
    void butReinClick();
    void butTilbakaClick();
    // Page Down (+1) and Page Up (-1): the next or previous building part of
    // the valuation-part list.
    void FaraIByggingarmatshluta(int att);
    // The page change steps.
    void tabByggClick(int sida);
    // The main window's building pop-up over the whole valuation part.
    void synaByggingarvalmynd();

    // Switches the fields that may be changed on or off.
    void VirkjaSvid(bool virkt);
    // EST, AEST and "Metið": editable with a tab stop, or read-only without.
    void virkjaMatssvid(bool virkt);
    // The outbuilding frame for an inspection of kind "U", the building frame otherwise.
    void synaUtihusaramma(bool utihus);
    // "&Notaeining" usable: when the part's mark allows it and the
    // units-of-use window is there.
    void stillaNotaeiningu(bool leyft);

    // The land-number key of the record shown (the tag of txtPLandNr).
    QString landnr() const;

    // Display frames above the pages.
    QLineEdit* txtPStadgr = nullptr;
    QLabel* txtPLodNafn = nullptr;
    QLineEdit* datDags1 = nullptr; // "Skráð": the inspection date
    QLineEdit* txtPBreytt = nullptr;

    QTabWidget* tabBygg = nullptr;

    // Page 0 "&Lýsing"; Label1 holds its captions.
    QList<QLabel*> Label1;
    QLineEdit* txtPLandNr = nullptr;
    QLineEdit* txtPMhlnr = nullptr;
    QComboBox* cmbAfst = nullptr;
    QComboBox* cmbEfnu = nullptr;
    QComboBox* cmbEfnb = nullptr;
    QComboBox* cmbTskod = nullptr;
    QComboBox* cmbflk1 = nullptr;
    QLineEdit* txtIFlk2 = nullptr; // hidden
    QLineEdit* txtIFjhaed = nullptr;
    QLineEdit* txtIFjkjal = nullptr;
    QLineEdit* txtIFjser = nullptr;
    QLineEdit* txtIFjib = nullptr;
    QComboBox* cmbBstig = nullptr;
    QLineEdit* datBdags = nullptr;
    QComboBox* cmbmBstig = nullptr;
    QLineEdit* datMbdags = nullptr;
    QLineEdit* txtPByggar = nullptr;
    QLineEdit* txtPEinkun = nullptr; // hidden
    QCheckBox* chkBsaga = nullptr;

    // Page 1 "S&koðun".
    QLineEdit* datDags = nullptr;
    QLineEdit* txtISheimd = nullptr;
    QGroupBox* frm5 = nullptr;
    QComboBox* cmbThak_g = nullptr;
    QComboBox* cmbThak_a = nullptr;
    QComboBox* cmbUpph_v = nullptr;
    QComboBox* cmbUpph_k = nullptr;
    QComboBox* cmbUtv_g = nullptr;
    QComboBox* cmbUtv_a = nullptr;
    QComboBox* cmbUtv_f = nullptr;
    QLineEdit* txtILyfta = nullptr;
    QLineEdit* txtIArinn = nullptr;
    QLineEdit* txtIFlokk = nullptr;
    QGroupBox* frm10 = nullptr;
    QComboBox* cmbUhus_g = nullptr;
    QComboBox* cmbUhus_a = nullptr;
    QComboBox* cmbEirett = nullptr;
    QLineEdit* txtIFjgrip = nullptr;

    // Page 2 "&Mat".
    QComboBox* cmbTegmat = nullptr;
    QComboBox* cmbModel = nullptr;
    QComboBox* cmbFlk2 = nullptr;
    QComboBox* cmbEinkun = nullptr;
    QComboBox* cmbAfskr = nullptr; // hidden
    QLineEdit* txtIAfskar = nullptr;
    QLineEdit* datMdags = nullptr;
    QLineEdit* txtFEst = nullptr;
    QLineEdit* txtIMMadur = nullptr;
    QLineEdit* txtFLeidr = nullptr;
    QLineEdit* txtFAest = nullptr;

    // The area frame below the pages.
    QGroupBox* frmFlatarmal = nullptr;
    QLineEdit* txtFBrm2 = nullptr;
    QLineEdit* txtFKjalm2 = nullptr;
    QLineEdit* txtFSvalm2 = nullptr;
    QLineEdit* txtFSerm2 = nullptr;
    QLineEdit* txtFSamm2 = nullptr;
    QLineEdit* txtFSamflm = nullptr;
    QLineEdit* txtFSkflm = nullptr;
    QLineEdit* txtFBrm3 = nullptr;
    QLineEdit* txtFSerm3 = nullptr;
    QLineEdit* txtFUmmal = nullptr;
    QLineEdit* txtFMhaed = nullptr;
    QLineEdit* txtFUtvm2 = nullptr;

    // Buttons.
    QPushButton* butEyda = nullptr;
    QPushButton* butRein = nullptr;
    QPushButton* butBreyta = nullptr;
    QPushButton* butTilbaka = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    QWidget* buildPage0();
    QWidget* buildPage1();
    QWidget* buildPage2();
    QGroupBox* buildAreaFrame();
    void load();
    void activate();
    void unload();

    // Field storing (frmSByggfields.cpp).
    void tengjaGeymslur();
    // Writes the control's value into its record variable, with what follows
    // from it (the depreciation, the outer-wall area, the valuation fields).
    void geyma(QWidget* stjornun);
    // The checks of leaving a field: the year, and a date later than today.
    void athugaBrottfor(QWidget* stjornun);
    // Stores the focused field of this window, as leaving it would.
    void geymaVirkaSvid();
    void dagsetningGeymd(QLineEdit* dags, QString& reitur);
    void sjalfvirkarAfskriftir();
    void reiknaUtveggi();
    void afskriftararSjalfgefid();

    // The keyboard.
    bool previewKey(QKeyEvent* e);
    void enterGanga();
    bool getiTekidVid(QWidget* stjornun) const;
    void setjaFokus(QWidget* stjornun);
    // The first field of the page shown.
    QWidget* fyrstaSvidSidu() const;

    QHash<QWidget*, std::function<void()>> m_geymslur;
    QList<QWidget*> m_rod; // the tab order the Enter walk follows
    bool m_dagsetningBreytt = false;
    bool m_dagsetningKlarad = false;
    bool m_iGongu = false; // the Enter walk brings a page to the front
    bool m_unloaded = false;
};

} // namespace valuation
