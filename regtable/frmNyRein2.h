#pragma once

#include "forms/widgetsfwd.h"
#include "regtable/tablepages.h"

#include <QList>
#include <QString>

namespace regtable {

// "Byggingahluti": a valuation part's registration table as the register
// holds it, every list, field and cell locked. While it is the active window
// the connection works in the register copy; any other window brings the
// working database back, its own questions and pickers excepted. Only a
// remark line can be deleted here (Alt+D).
//
// One instance, opened by opna() (the opener frmNyRein2) from the editable
// table's "Skoða í Merkjabók". Closing it lists the parcel's valuation parts
// again from the working database.
class frmNyRein2 : public Reinarsidur {
    Q_OBJECT
public:
    explicit frmNyRein2(QWidget* parent = nullptr);

    // Switches to the register copy, takes the header, shows the window and
    // opens it on the spaces of "Rými".
    static void opna(const Reinarhaus& haus);

    // The page loaders, for the land-number key and the part number.
    void RBFaMannvirki(const QString& lnr, const QString& mnr, int beraSaman);
    void RBFaByggLys(const QString& lnr, const QString& mnr, int beraSaman);
    void RBfaHaedir(const QString& lnr, const QString& mnr);
    void RBFaAthugasemdir(const QString& lnr, const QString& mnr);
    void RBFaRlys(const QString& lnr, const QString& mnr);
    void RBFaSamSum(const QString& lnr, const QString& mnr);
    void RBFaMatseiningar(const QString& lnr, const QString& mnr, int beraSaman);
    int RBSamantekt();

    // The page changes, as the tab controls raise them.
    void tabLysingClick(int sida);
    void tabByggClick(int sida);
    void tabEinClick(int sida);
    // The main window's building pop-up over the whole valuation part.
    void synaByggingarvalmynd();

    // "Skrifa skráningu": the table written into a workbook.
    void cmdSkrifaExcelClick();

    // The split rules: 0-2 in SSFrame1 beside the ownership parts, 3-5 in
    // SSFrame2 beside the shares.
    QList<QRadioButton*> optRegla;
    QPushButton* butSkipta = nullptr;
    QPushButton* butSkoda = nullptr; // hidden

    // Bottom.
    QPushButton* Command2_0 = nullptr; // "Til &baka"
    QLabel* lbRB = nullptr;
    QPushButton* cmdSkrifaExcel = nullptr;
    QLineEdit* Text14 = nullptr; // hidden

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void formLoad();
    void setjaFyrirsogn(const QString& sida);

    // Remarks grid.
    void athLeaveCell(int col, int row);
    void athAdvance(bool next);
    void eydaAthugasemd();
    // Ownership-parts grid.
    void eignirFokus();

    bool m_unloaded = false;
    // Out of front for a dialog of its own: the connection stayed in the copy.
    bool m_eiginnGluggi = false;
    QString m_regla; // the split rule read with the shares
};

// Fills the openers of the register registration-table window.
void registerRegtableWindows();

} // namespace regtable
