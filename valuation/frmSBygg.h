#pragma once

#include "valuation/buildingpages.h"

#include <QList>
#include <QString>
#include <QWidget>

class QFocusEvent;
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
// One instance, forms::instance<frmSBygg>(), filled from the record and
// shown by load(), which valuation::SynaMatshluta calls (through the opener
// "OpnaMatshluta"). The lists are filled once, when the window is made;
// later openings refill it in place. It hands nothing back: the save and
// the delete go to the server, and closing the window refreshes the
// valuation-part list. "&Notaeining" runs the units-of-use window's opener
// "SaekjaHaedir" (QString landnr, QString mhlnr), which copies this window's
// header into that window itself; the button stays disabled until the
// opener is there.
class frmSBygg : public QWidget {
    Q_OBJECT
public:
    explicit frmSBygg(QWidget* parent = nullptr);

    // Shows records::gMatshlutafaersla of the parcel records::gValinLandeign,
    // named `nafn`, and brings the window up.
    void load(const QString& nafn);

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
    // "&Notaeining" usable: when the part's mark allows it and the
    // units-of-use window is there.
    void stillaNotaeiningu(bool leyft);

    // The land-number key of the record shown (the tag of txtPLandNr).
    QString landnr() const;

    // What the units-of-use window shows of the building part, as this
    // window shows it: the header, the description, the valuation method
    // and the gross figures of the area frame.
    struct Haus {
        QString stadgr;
        QString lodNafn;
        QString mhlnr;
        QString afst;
        QString efnu;
        QString byggar;
        QString fjHaed;
        QString tegmat;
        QString bstig;
        QString bruttoRummal;
        QString bruttoFlatarmal;
        QString bruttoUtveggir;
    };
    Haus haus() const;

    // Display frames above the pages.
    QLineEdit* txtPStadgr = nullptr;
    QLabel* txtPLodNafn = nullptr;
    QLineEdit* datDags1 = nullptr; // "Skráð": the inspection date
    QLineEdit* txtPBreytt = nullptr;

    // The pages: "&Lýsing", "S&koðun", "&Mat".
    QTabWidget* tabBygg = nullptr;
    BuildingDescriptionPage* lysing = nullptr;
    BuildingInspectionPage* skodun = nullptr;
    BuildingValuationPage* mat = nullptr;

    // The area frame below the pages.
    BuildingAreaFrame* frmFlatarmal = nullptr;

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
    // Fills the pages' lists; the opener's filler writes into filled lists.
    void formLoad();
    void activate();
    void unload();

    // Field storing.
    void tengjaGeymslur();
    // Writes the control's value into its record variable, with what follows
    // from it (the depreciation, the valuation fields).
    void geyma(QWidget* stjornun);
    // The checks of leaving a field: the year, and a date later than today.
    void athugaBrottfor(QWidget* stjornun);
    // Stores the focused field of this window, as leaving it would.
    void geymaVirkaSvid();
    void dagsetningGeymd(QLineEdit* dags, QString& reitur);
    void afskriftararSjalfgefid();

    // The keyboard.
    bool previewKey(QKeyEvent* e);
    void enterGanga();
    bool getiTekidVid(QWidget* stjornun) const;
    void setjaFokus(QWidget* stjornun);
    // The first field of the page shown.
    QWidget* fyrstaSvidSidu() const;

    Geymslur m_geymslur;
    QList<QWidget*> m_rod; // the tab order the Enter walk follows
    bool m_dagsetningBreytt = false;
    bool m_dagsetningKlarad = false;
    bool m_iGongu = false; // the Enter walk brings a page to the front
    bool m_unloaded = false;
};

} // namespace valuation
