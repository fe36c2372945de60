#pragma once

#include "forms/widgetsfwd.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

namespace core {
class Reply;
}
namespace records {
struct FeeDecision;
}

namespace parcels {

class EigendurPanel;
class HeitiPanel;
class LandeignPanel;
class LandeignaSamruni;

// The last values of the latest registration, pasted back with Alt+U.
struct SidustuGildiFaersla {
    QString Sveitarfelag; // the location key text
    QString Heiti;        // the street or name text
    QString Eigendur;     // the cells of the owners grid's row 1, each followed by ";"
};
extern SidustuGildiFaersla SidustuGildi;
// The window through which the merge window drives the parcel editor.
extern QPointer<QWidget> gTengdurGluggi;
// Back to the start-up values (tests).
void resetParcelEditorState();

// The parcel editor "Ný landeign": creates a parcel in the user's working
// database or changes one there, on three pages.
//
// Opened: a single instance, forms::instance<frmStofn2>(), through the
// openers of parcelopeners.h: BreytaLandeign (a parcel of the working
// database, filled through lesaLandeign), opnaNyjaLandeign and the merge
// window (a new parcel, nyLandeign). The commands on the parcel as a whole
// (delete, split, merge) stay disabled until the parcel editor is
// registered, the origin reports until theirs are; the land-number buttons
// leave the pressed index in LandnrHnappur.
//
// Hands back: the parcel registered on the server; SidustuGildi for the next
// registration; the parcel list's mode (ListaHamur) after a confirmation.
//
// Panels, one per page of tabStofnhluti: `record` (LandeignPanel, the base
// record), `names` (HeitiPanel, addresses and their points), `owners`
// (EigendurPanel). The window keeps the frame, the buttons below the pages,
// the work order between the pages and the commands on the parcel as a whole.
class frmStofn2 : public QWidget {
    Q_OBJECT
public:
    explicit frmStofn2(QWidget* parent = nullptr);
    ~frmStofn2() override;

    // The pages of tabStofnhluti.
    enum Sida { SidaLandeign = 0, SidaHeiti = 1, SidaEigendur = 2 };

    // Set by the openers and the commands.
    bool Samruni = false;    // merge mode
    bool Halda = false;      // in merge mode, one merged parcel keeps its number
    bool BuidAdVista = true; // the record is saved
    QString HeinumLodar;     // name number of the main address as read; empty for a new parcel
    int LandnrHnappur = 0;   // index of the land-number button last pressed
    QString Radnumer;        // the serial number fetched for a merge
    QString RadnumerLodar;   // the serial number the parcel record carries; empty unless a merge fetched one

    // The land number key (the tag of intLandnr); "0" or empty: none yet.
    QString landnr() const;
    void setLandnr(const QString& key, const QString& shown);
    // The location key without its hyphen and blanks.
    QString svfnbOsnidid() const;
    // The municipality's name, which both the record and the address page show.
    void setSveitarfelag(const QString& nafn);

    // A parcel of the working database into the pages: `svar` stands on
    // row 1 of request 285 (the parcel; row 2 its main address), `landnr` is
    // its key; then its texts, addresses and district are read.
    void lesaLandeign(const QString& landnr, core::Reply& svar, bool eydaEigendum);
    // A new parcel, its number not allocated (`birtLandnr` shown meanwhile).
    void nyLandeign(const QString& birtLandnr);
    // The parcel's stored fee decision into the fee frame of the record page.
    void loadFeeDecision(const records::FeeDecision& akvordun);

    // Shows the window in the main window and runs its activation.
    void syna();

    // Operations used by the openers and the commands.
    bool AthugaLandeign(int index);
    void butLandnrClick(int index);
    // Allocation of a land number, or confirmation of the whole parcel; in
    // merge mode the merge goes with them.
    void butLandnr_Click(int index);
    void butNextClick();
    void butFyrriClick();
    void butTilbakaClick();
    // The window's one enable rule for its commands on the parcel as a
    // whole: usable once the parcel windows are registered, while the
    // window may be changed (the print commands also when it is locked).
    void stillaSkipanir();
    // Makes the window read-only: the current database may not be changed.
    void laesa();

    // The deletion of the parcel and its origin reports.
    void butEydaStofnhl_Click();
    void cmdStofn_Click();
    void cmdAdurStofnad_Click();
    // "Stof&na landeign/ir úr þessari": the new-parcels window on this parcel.
    void cmdStofnaLodirClick();

    // The whole parcel as one record: base fields, main address and owner
    // kinds, each field followed by ";" (requests 638 and 805).
    QString landeignarfaersla() const;

    // The owners page as it is entered: the owners read again, whether they
    // may be changed, and the owner kinds of a plot or a farm. The page
    // change runs it once its checks let the page be shown.
    void stillaEigendasidu();

    QTabWidget* tabStofnhluti = nullptr;
    LandeignPanel* record = nullptr;
    HeitiPanel* names = nullptr;
    EigendurPanel* owners = nullptr;
    // The merge of parcels: its window, its steps and its summary.
    std::unique_ptr<LandeignaSamruni> sameining;

    // Below the pages.
    QPushButton* butEydaStofnhl = nullptr;
    std::array<QPushButton*, 3> butLandnr{};
    QPushButton* butFyrri = nullptr;
    QPushButton* butNext = nullptr;
    QPushButton* butTilbaka = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void load();
    void activate();
    void unload();
    bool previewKey(QKeyEvent* e);
    void pasteLastValues();

    // The work order between the pages.
    void tabStofnhlutiClick(int sida);
    // Back to a page from code: the page is set up, its checks do not run again.
    void faraAftur(int sida);
    void stillaSidu(int sida);
    // A land-number button usable as the page wants it, once its command is there.
    void virkjaLandnr(int index, bool virkur);

    bool m_unloaded = false;
    bool m_laest = false;
    bool m_iSyningu = false;  // syna() runs the activation itself
    int m_sida = 0;           // the page shown, before a page change
    bool m_sidaAftur = false; // code goes back to the page left
};

} // namespace parcels
