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

class Bokarlestur;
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

    // Takes the header of the table `haus`, reads its spaces and shows the
    // window in the main window on "Rými" with the cursor in the spaces grid.
    void load(const Reinarhaus& haus);

    // The name number of the table, as its header holds it.
    QString heitisnumer() const;
    // The name number of the ownership part the user is on, kept beside the
    // table's own.
    void synaHeitisnumer(const QString& nr);
    // "&Nýtt matsnr." open or closed.
    void leyfaNyttMatsnr(bool opid);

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

    // "Fasteignir": the property list of the table's valuation part, modal.
    void buttVottClick();
    // "Senda í mannvirkjaskrá": after a question, records on the land number
    // that the new structure was sent to the structures register (308).
    void cmdAnddyriClick();
    // "&Uppgjör": the server computes the part's settlement, which is then
    // shown; "Sk&oða" shows it.
    void butUppgjClick();
    void synaUppgjor();

    // "&Reikna", the calculation of the table: the server forms the table's
    // units (request 512), the summary is fetched into its page (513), the
    // ownership parts the server formed (514) are merged with the stored
    // ones and every numbered part is stored again (616), and the spaces are
    // read anew (622). The main window's status panel tells how far it got;
    // its database panel looks busy while it runs.
    //
    // The button: in the working database only (switching back to it from
    // the register copy), the ownership parts page, the calculation, the
    // cursor on the first part and the numbering and settlement buttons set
    // for the user.
    void Command3Click();
    // The whole calculation.
    void Reikna();
    // The units (512); the server's status, 0 formed.
    int Einingar();
    // The summary (513) into its grid from row 2 on; 0, or non-zero when refused.
    int Samantekt();
    // The computed parts (514) merged with the stored parts (249), the
    // numbered ones stored again; 0, or non-zero when 514 was refused.
    int Eignir();

    // "&Nýtt matsnr." of the ownership parts: a new valuation-unit number
    // for the active part, or for each part of the selected rows that has
    // none. Each numbered part is stored at once, as if the user had left
    // its row, and the reason the unit was formed is recorded: asked for one
    // part by itself, for several once for all of them.
    void numeraEignarhluta();

    // "&Sk&ipta" beside the shares: the common part of the active row split
    // by the chosen rule (request 630), the grid read again when the server
    // made it.
    void skiptaSameign();

    // The way back from a registration-table workbook. "&Opna Excel" opens
    // the user's filled workbook on the window's link (Text14) and shows it
    // in the spreadsheet program.
    void OpnaVinnubok();
    // "E&xcel gögn" reads the book afresh, checks that it is this table's
    // and computed, and fills the table's pages from it, each row stored
    // through its grid's own save path.
    void LesaVinnubok();
    // The spaces of workbook layout `utgafa` read and checked (the floors
    // grid emptied), then every space stored; a refused one stops the storing.
    void faExcelSamantekt(int utgafa);
    // The proportion figures of sheet "Hlutfallstölur" sent to the server,
    // one row at a time (902). `p` is the cover's proportion parameter, or
    // -1 to find it by the "Alls" row.
    void LesaHlutfallstolur(const QString& lokaTexti, int stodva, int p);
    // The room and fixture counts of sheet "Einingar" copied into the
    // space-description grid, matched by the first four characters of the
    // space number. Nothing is stored.
    void LesaEiningarUrExcel(const QString& lokaTexti, int stodva);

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
    // The numbering of the ownership parts: a row's unit marking, its number
    // written and stored, one part or the selected rows numbered.
    QString eignarmerking(int row) const;
    void skraNumer(int row, const QString& numer);
    void numeraEinn(int row);
    void numeraMarga(int fyrsta, int sidasta);
    // A workbook read whole stored page by page through the grids' row
    // editors; false when the server refused a row, after which nothing
    // more is stored. The status panel ends with what was not stored, or
    // "Lestri lokið" when every page was.
    bool geymaBok(const Bokarlestur& bok, int utgafa);
    // The spaces alone: into the grid and stored; the refused space named,
    // or nothing.
    QString geymaRymi(const Bokarlestur& bok);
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
