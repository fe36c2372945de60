#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace parcels {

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
// Fills the editor's commands "frmStofn2.butEydaStofnhl", "frmStofn2.cmdStofn"
// and "frmStofn2.cmdAdurStofnad" (frmStofn2deletion.cpp).
void registerEditorDeletionCommands();

// The parcel editor "Ný landeign": creates a parcel in the user's working
// database or changes one there, on three pages (base record, addresses
// with their points, owners).
//
// A single instance, forms::instance<frmStofn2>(); opened through the
// openers of parcelopeners.h. The commands that later parts of the client
// build are reached through the openers registry under "frmStofn2.<name>"
// and stay disabled until their opener is there; the land-number buttons
// leave the pressed index in LandnrHnappur for theirs.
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
    bool breytthnit = false; // coordinates changed and not yet saved
    int LandnrHnappur = 0;   // index of the land-number button last pressed
    QString Radnumer;        // the serial number fetched for a merge
    QString RadnumerLodar;   // the serial number the parcel record carries; empty unless a merge fetched one

    // The land number key (the tag of intLandnr); "0" or empty: none yet.
    QString landnr() const;
    void setLandnr(const QString& key, const QString& shown);
    // The location key without its hyphen and blanks.
    QString svfnbOsnidid() const;

    // Shows the window in the main window and runs its activation.
    void syna();

    // Operations used by the openers and the commands.
    bool AthugaLandeign(int index);
    void butLandnrClick(int index);
    // Allocation of a land number, or confirmation of the whole parcel
    // (frmStofn2allocation.cpp); in merge mode the merge goes with them.
    void butLandnr_Click(int index);
    // The merge window on this parcel (frmStofn2merge.cpp).
    void cmdSameina_Click();
    // The summary of a registered merge in the report window.
    void PrentaSamruna();
    void butNextClick();
    void butFyrriClick();
    void butTilbakaClick();
    // The coordinate grid's points of the name number in txtIHeinum.
    void hladaHnitum();
    // Which commands are usable: the ones whose command exists, while the
    // window may be changed.
    void stillaSkipanir();
    // Makes the window read-only: the current database may not be changed.
    void laesa();

    // The deletion of the parcel and its origin reports (frmStofn2deletion.cpp).
    void butEydaStofnhl_Click();
    void cmdStofn_Click();
    void cmdAdurStofnad_Click();

    // The whole parcel as one record: base fields, main address and owner
    // kinds, each field followed by ";" (requests 638 and 805).
    QString landeignarfaersla() const;
    // The address identifier of the address shown (request 836), 12 fields:
    // the description, extra letter, name number, land number, designator,
    // house number, an empty field, the special name in its four cases and
    // the Roman numeral.
    QString stadgreinir() const;
    // "Vista": saves the address shown, the main one through the parcel
    // record, a side one through its own name record.
    void cmdVistaClick();

    // The owners page as it is entered: the owners read again, whether they
    // may be changed, and the owner kinds of a plot or a farm. The page
    // change runs it once its checks let the page be shown.
    void stillaEigendasidu();
    // Alt+U on the owners page: the last registration's first owner row into
    // row 1, registered as if the user had typed it.
    void limaEigendur();

    // The address of a row of the address list into the address fields, with
    // its points (a double click, or a new main address).
    void hladaStadfangi(int row);
    // The map view on the point of a row of the coordinate grid.
    void opnaKort(int row);
    // The point picked on the map into the coordinate grid's active row.
    void Kortapunktur();

    // The usage text of the code (labNotkun), which the explanation takes too.
    void setNotkunartexti(const QString& texti);
    // The municipality's name (labSveitarfelag), which the address page shows too.
    void setSveitarfelag(const QString& nafn);

    // The commands of the address and owners pages and the two pickers of
    // the first page.
    void cmdnyttstadfangClick();
    void cboGoturClick();
    void cmdGoturClick();
    void cmdEydaClick();
    void butHendaClick();
    void cmdsveitarfelogClick();
    void butLNotkClick();
    // "Stof&na landeign/ir úr þessari": the new-parcels window on this parcel
    // (frmStofn2split.cpp).
    void cmdStofnaLodirClick();

    // Controls, page by page in on-screen order.
    QTabWidget* tabStofnhluti = nullptr;

    // First page.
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
    QGroupBox* frGjaldtaka = nullptr;
    std::array<QRadioButton*, 2> opGjald{};
    QLineEdit* txtSkyring = nullptr;
    QPushButton* cmdStofnaLodir = nullptr;
    QPushButton* cmdSameina = nullptr;

    // Second page.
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

    // Third page.
    QLabel* Label15 = nullptr;
    grid::SpreadGrid* sprEigendur = nullptr;
    // The owner kinds: a plot's and a farm's lists share their places.
    QLabel* labEigul = nullptr;
    QComboBox* cmbEigul = nullptr;
    QLabel* labEiguj = nullptr;
    QComboBox* cmbEiguj = nullptr;
    QLabel* labEigul2 = nullptr;
    QComboBox* cmbEigul2 = nullptr;
    QLabel* labEiguj2 = nullptr;
    QComboBox* cmbEiguj2 = nullptr;
    QPushButton* butHenda = nullptr;

    // Below the pages.
    QPushButton* butEydaStofnhl = nullptr;
    std::array<QPushButton*, 3> butLandnr{};
    QPushButton* butFyrri = nullptr;
    QPushButton* butNext = nullptr;
    QPushButton* butTilbaka = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    QWidget* buildPage1();
    QWidget* buildPage2();
    QWidget* buildPage3();
    void load();
    void activate();
    void unload();
    bool previewKey(QKeyEvent* e);
    void pasteLastValues();
    // Runs the command "frmStofn2.<name>" when it exists; false when it does not.
    bool runCommand(const QString& name);
    // The origin reports' commands stay off until the reports are there.
    void stillaPrentskipanir();

    // The page change and the fields' events (frmStofn2fields.cpp).
    void connectFields();
    void tabStofnhlutiClick(int sida);
    // Back to a page from code: the page is set up, its checks do not run again.
    void faraAftur(int sida);
    void stillaSidu(int sida);
    void intLandnrChange();
    void txtSvfnbChange();
    void txtINotkChange();
    void txtINotkLostFocus();
    // Enter or Tab in a field of the keyboard path; false for any other key or field.
    bool naestaSvid(QObject* svid, const QKeyEvent& e);
    // A land-number button usable as the page wants it, once its command is there.
    void virkjaLandnr(int index, bool virkur);
    bool erLandnr() const;
    int heitisnumer() const;

    // The commands' wiring (frmStofn2commands.cpp).
    void connectCommands();
    // The address of a name number into the address fields, with its points.
    void lesaStadfang(const QString& heinum);

    // The grids' own handling (frmStofn2owners.cpp, frmStofn2addresses.cpp).
    void connectOwnersGrid();
    void connectAddressGrids();
    bool athugaEiganda(int col, int row);
    bool vistaEiganda(int row);
    void eftirEigendur(int row);
    void sprHnitLeaveCell(int row);
    void skraHnit(int row);
    bool eydaHnit(int row);
    void sprStadfongButtonClicked(int col, int row);
    // The identifier of the street designator chosen in cboGotur; empty when none is.
    QString gotuaudkenni() const;
    // The name record of a side address (requests 649 and 650).
    QString heitisfaersla() const;

    // The merge steps of a new number (frmStofn2allocation.cpp); false when
    // they were rolled back.
    bool skraSamrunaNyttNumer();
    bool m_samrunaOskrad = false; // allocated, but the merge steps were rolled back

    grid::RowEditor* m_eigendur = nullptr;
    grid::RowEditor* m_hnit = nullptr;
    bool bFyllir = true; // code fills the address controls
    bool m_unloaded = false;
    bool m_laest = false;
    bool m_iSyningu = false;     // syna() runs the activation itself
    bool m_merkjaVorn = false;   // the address list's tick handling runs
    int m_sida = 0;              // the page shown, before a page change
    bool m_sidaAftur = false;    // code goes back to the page left
    int m_merkiFyrirNotkun = -1; // the change mark before the usage code changed it
};

} // namespace parcels
