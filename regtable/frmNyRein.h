#pragma once

#include "regtable/tablepages.h"

#include <QList>
#include <QString>

class QPushButton;
class QRadioButton;

namespace workbook {
class WorkbookLink;
}
namespace grid {
class SpreadGrid;
}

namespace regtable {

class Eignarhlutar;
class MannvirkjaTafla;
class ReinarRadir;
class RymislysingTafla;

// "Byggingahluti": the editor of one valuation part's registration table in
// the user's working database. One instance, a child window of the main
// window, opened by records::OpnaSkraningartoflu(); each opening refills it
// for the key it is given. Every page is read from the server when it is
// selected; grid rows are stored one at a time as the user leaves them.
// While it is active the client works in the working database; "Skoða í
// Merkjabók" shows the same table as the register holds it.
class frmNyRein : public Reinarsidur {
    Q_OBJECT
public:
    explicit frmNyRein(QWidget* parent = nullptr);
    ~frmNyRein() override;

    // Sends one row record with request `beidni` ("<key>;<part>;<record>
    // <registrant>;"); the server's status, 0 stored.
    int skraEiningar(int beidni, const QString& faersla, const QString& lnr, const QString& mnr);

    // The grids' LeaveCell handlers, as the grids raise them. A row leaves
    // its grid for the server through the grid's RowEditor (storeRow), as a
    // workbook read stores its rows too.
    void sprEiningarLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void sprHaedLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void sprMannvLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void sprRlysLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void sprAthLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void sprSumirLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

    // The space descriptions, the remarks and the shares in parts shared by
    // some, read from the server (the last also sets the split rule); 0.
    int FaRlys(const QString& lnr, const QString& mnr);
    int FaAthugasemdir(const QString& lnr, const QString& mnr);
    int FaSamSum(const QString& lnr, const QString& mnr);

    // The structure sizes and the description of the part, read from the
    // server; the rows read (-1 refused), and 0.
    int FaMannvirki(const QString& lnr, const QString& mnr, int ekkiNotad);
    int FaByggLys(const QString& lnr, const QString& mnr, int ekkiNotad);

    // The page changes, as the tab controls raise them.
    void tabLysingClick(int sida);
    void tabByggClick(int sida);
    void tabEinClick(int sida);

    // "Skrifa skráningu": the table written into a workbook.
    void cmdSkrifaExcelClick();
    // The first time the window is shown in the main window: its design
    // size, and room for every column of the spaces.
    void fyrstaStaerd();

    // Commands above the pages.
    QPushButton* cmdAnddyri = nullptr;
    QPushButton* cmdSkrifaExcel = nullptr;
    QList<QPushButton*> Command1;    // 0 "&Opna Excel", 1 "E&xcel gögn"
    QPushButton* Command3 = nullptr; // "&Reikna"

    // Beside the shares ("Same&ign sumra").
    QList<QRadioButton*> optRegla;
    QPushButton* butSkipta = nullptr;
    // Below the ownership parts ("&Eignarhlutar").
    QPushButton* butMatsnr = nullptr;
    QPushButton* butUppgj = nullptr;
    QPushButton* butSkoda = nullptr;
    QPushButton* buttVott = nullptr;
    Eignarhlutar* eignarhlutar = nullptr; // the rules of sprEignir

    // Bottom.
    QPushButton* skraningIRB = nullptr;
    QPushButton* Command2 = nullptr; // "Til &baka"
    // The link through which the workbook readers read the user's workbook.
    workbook::WorkbookLink* Text14 = nullptr;

    // The explanation chosen for new valuation-unit numbers.
    QString gSkyring;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void formLoad();
    void activate();
    void setjaFyrirsogn(const QString& sida);
    void skodaIMerkjabok();
    ReinarRadir* m_einingar = nullptr;
    ReinarRadir* m_haedir = nullptr;
    MannvirkjaTafla* m_mannvirki = nullptr;
    RymislysingTafla* m_rlys = nullptr;
    ReinarRadir* m_ath = nullptr;
    ReinarRadir* m_sumir = nullptr;
    bool m_unloaded = false;
    bool m_staerdSett = false;
};

// Fills the opener of the registration-table editor (OpnaSkraningartoflu).
void registerRegtableEditor();

} // namespace regtable

namespace records {

// Opens the registration table of valuation part `mhlnr` of the parcel
// `landnr` (its key) in frmNyRein: its header (request 612), its spaces, the
// window on "Rými" with the cursor in the spaces grid. A refused header
// leaves the window as it was.
void OpnaSkraningartoflu(const QString& landnr, const QString& mhlnr);

} // namespace records
