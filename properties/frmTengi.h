#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

class Eigendaflipi;
class LinkPanel;

// "Tengifærslur": one land parcel on three tabs: its connection records
// with the units of the record in view, its valuation units with their
// values, and its properties with their valuation units, units of use and
// owners. A single child window of the main window, opened by the opener
// "SynaTengifaerslur" and filled by its own load(); switching tabs reloads
// the tab switched to.
class frmTengi : public QWidget {
    Q_OBJECT
public:
    explicit frmTengi(QWidget* parent = nullptr);

    // The parcel as the opener gave it: the land number shown, the name
    // number of the heading and the parcel's name. Every tab switch puts
    // the last two back into the heading.
    QString prLandnr;
    QString prHeinum;
    QString prHeiti;

    // The smallest window, in twips: a narrower window is widened to 16290,
    // a window of 7185 or lower made 7185 high.
    static QSize Form_Resize(QSize twips);

    // The parcel into the window (request 516): its heading and connection
    // records, the units of the first record, the confirm button by the
    // user's right; read-only when the database may not be changed. Shows
    // the window.
    void load(const QString& heiti, const QString& landnr, const QString& birtLandnr);
    // The parcel in view once more, as after a confirmed link: the name of
    // the heading, the land number of the requests and the one shown.
    void reload();
    // The parcel's valuation units into tab 1 (request 328).
    void fasteYfirlit(const QString& landnr);
    // Tab 1 shown with the parcel's valuation units read anew, as after
    // units were deleted elsewhere.
    void reloadUnits();

    // The parcel of the heading: the land number of the requests, the land
    // number shown and the name number.
    QString landnr() const;
    QString birtLandnr() const;
    QString heitinumer() const;
    // The rows of tab 1's unit grid whose first cell is selected, in grid
    // order: the valuation unit, its epilog and its text, as the commands of
    // the grid's pop-up take them.
    struct ValinEining {
        QString eining;
        QString epilog;
        QString texti;
    };
    QList<ValinEining> valdarEiningar() const;
    // Tab 2's grid filled for the heading's name number (the property list).
    void fyllaEignir();
    // Tab 2's grid filled with everything the register holds under the name
    // number (request 539): one row per reply row, coloured by kind, the
    // heading's name number and name, and the four totals when a name
    // number was given. Writes gEignarnumer (the owner key of the last main
    // unit) and gEignalina (the rows filled).
    void fyllaEignir(const QString& heinum);

    // Reloads the tab that is current.
    void tabLodClick();
    // "Staðfesta skráningu yfir í matsgrunn": the error search of the parcel.
    void butStadfestingClick();
    // "Til &baka" (and Escape): closes the link panel when it shows, else the window.
    void Command1Click();

    // Tab 1. "B&reyta": the valuation unit of the active row in its window.
    void butBreytaClick();
    // A double-click on a unit row opens it too, for a user who may change components.
    void sprFasteDblClick(int dalkur, int rod);
    // "S&ummur": the server recalculates the sums of the parcel's properties.
    void cmdSkodaSkjolClick();
    void butSumClick();
    // The right button on column 1 pops up the main window's menu of the
    // selected units, when a row's first cell is selected.
    void sprFasteMouseDown(Qt::MouseButton hnappur, int dalkur, int rod, const QPoint& stadur);

    // Owner rows marked for deletion on tab 2.
    int merktirEigendur() const;
    // The row of the owner grid the owner buttons were last decided for
    // (row 1 after the tab's fill) may not be acted on.
    bool fyrstaLinaLaest() const;

    // Heading.
    QLabel* labHeiti = nullptr;
    QLabel* Label4 = nullptr; // "Landeignanúmer:"
    QLabel* labLandnr = nullptr; // the land number shown; its Tag the key of every request
    QLabel* Label3 = nullptr; // "Heitinúmer"
    QLabel* labHeinum = nullptr;
    QLabel* labSveit = nullptr;
    QLineEdit* txtist120 = nullptr; // receives a usage class from its picker (hidden)

    QTabWidget* tabLod = nullptr;
    // Tab 0 "Tengif&ærslur".
    // The connection records: the columns of a reply row, in order.
    enum StengiDalkur { tMhlEign = 1, tTeg, tNotkun, tBirt, tFlmpro, tMatsnr, TengiDalkar = tMatsnr };
    grid::SpreadGrid* sprStengi = nullptr;
    grid::SpreadGrid* sprBrein = nullptr;
    QPushButton* butTengja = nullptr;
    LinkPanel* panTengi = nullptr; // the link panel, hidden
    // Tab 1 "&Matseiningar".
    grid::SpreadGrid* sprFaste = nullptr;
    QPushButton* butSum = nullptr;
    QPushButton* butBreyta = nullptr;
    QPushButton* cmdSkodaSkjol = nullptr;
    QPushButton* cmdFasteign = nullptr;
    // Tab 2 "&Eigendur".
    grid::SpreadGrid* FastSpread = nullptr;
    QPushButton* butESkra = nullptr;
    QPushButton* butEBreyta = nullptr;
    QPushButton* butEEyda = nullptr;
    QPushButton* cmdEndursaekja = nullptr;
    QPushButton* CmdTengjaFasteignir = nullptr;
    QPushButton* cmdthinglyst = nullptr;
    Eigendaflipi* eigendaflipi = nullptr; // the owner actions of the tab
    // Totals of tab 2.
    QGroupBox* frmSummur = nullptr;
    QLabel* fSumTxt1 = nullptr;
    QLabel* fSumTxt2 = nullptr;
    QLabel* FjFastTxt = nullptr;
    QLabel* labSBruni = nullptr;

    QPushButton* Command1 = nullptr; // "Til &baka"
    QToolButton* butStadfesting = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    QWidget* tengiFlipi();
    // The units of one connection record into the units grid (request 519).
    void synaTengdarEiningar(const QString& matsnr, const QString& landnr, const QString& mhlnr);
    void sprStengiLeaveCell(int rod, int nyRod);
    void sprStengiDblClick(int dalkur, int rod);
    QWidget* matseiningaFlipi();
    void opnaMatseiningu(int rod);
    QWidget* eigendaFlipi();
    void Form_Load();
    void eigendur();
    void rymiFyrirEigendur();

    bool m_staerd = false; // a resize of our own is under way
};

// Refills the valuation-unit grid of the window (request 328), for the
// windows that change a parcel's units; nothing when the window is not loaded.
void fasteYfirlit(const QString& landnr);

// Fills the opener "SynaTengifaerslur": loads the window when needed and
// fills it through frmTengi::load.
void registerConnectionRecords();

} // namespace properties
