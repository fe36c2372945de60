#pragma once

#include "grid/gridcolumns.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace owners {

// One declaration of division the server lists for a valuation part.
struct clsSkjolEsk {
    QString SkjalNr; // the document number
    QString stada;   // its status text
    int skannad = 0; // above 0: a scanned copy exists
    bool rafraent = false;
};

// The columns of the percentages grid.
enum ProsentuDalkur {
    colFastnr = 1, // property number
    colMatseining, // valuation-unit number, the key of a line
    colEpilog,
    colFepilog,
    colReiknMhl, // calculated shares, four decimals
    colReiknLod,
    colInnslMhl, // entered shares, two decimals: the cells the user changes
    colInnslLod,
    colInnslHus,
    colSkrad, // registrant of the line
    colDags,  // its date, day/month/year
    colSkjalnr,
    ProsentuDalkar = colSkjalnr
};
grid::GridColumns prosentuDalkar();

// "Prósentur eignaskiptingar": the division percentages of the valuation
// units of one valuation part, calculated and entered. Each changed line is
// saved as its cell is left; the calculated shares can be approved, one
// entered column copied into the next, and the declaration's document
// looked at. Page Up and Page Down step to the neighbouring valuation part
// of the valuation-part list.
//
// A single modeless instance owned by the main window; the command
// "Skrá Esk prósentur" sets the four members from the valuation-part list's
// active row and shows it (ownerswindows.cpp). The lines are loaded when it
// is first shown and on every step.
class frmEignaskipting : public QWidget {
    Q_OBJECT
public:
    explicit frmEignaskipting(QWidget* parent = nullptr);

    QString vLandnr;     // land number key
    QString vbirtLandnr; // the land number as shown
    QString vmhlnr;      // valuation-part number
    QString vheinum;     // name number of the part

    // The opening steps: labels, the lines, the approval button.
    void opna();
    // Loads the lines (request 849), with the registration-table flag or not.
    void Saekjamatseiningar(bool skraningartafla);
    // Saves line `row` (request 850); false when it was refused.
    bool skraeignaskiptingu(int row);
    // Approval: the calculated shares into the entered ones, every line saved.
    void cmdsamthykkjaClick();
    // Copies one entered column into the next for every line.
    void afritaDalk(int fra, int til);
    // Steps to the next (+1) or previous (-1) valuation part of the list.
    void FaraMilliMatshluta(int skref);
    void cmdskodaClick();

    // The documents of the last load, and the one "Skoða" acts on.
    const QList<clsSkjolEsk>& skjol() const { return m_skjol; }
    bool lokaGlugga() const { return bLokaGlugga; }

    // Controls, in on-screen order.
    QLabel* lbllandnr = nullptr; // Tag (property "Tag"): vLandnr
    QLabel* lblmhlnr = nullptr;
    QLabel* lblheiti = nullptr;
    QLineEdit* txtskjalnr = nullptr;
    QPushButton* cmdskoda = nullptr;
    grid::SpreadGrid* sprProsentur = nullptr;
    QLabel* lblsumMhl = nullptr;
    QLabel* lblsumLod = nullptr;
    QLabel* lblsumhus = nullptr;
    QPushButton* cmdskraning = nullptr;
    QPushButton* cmdsamthykkja = nullptr;
    QPushButton* cmdloka = nullptr;
    QMenu* mnueskadgerdir = nullptr;
    QAction* mnuAfritafraLodIhus = nullptr;
    QAction* mnuAfritaFraMhlILod = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    bool skjalnumerVantar() const;
    void syndaSummur();
    void stillaSummur();
    void veljaSkjal();
    // Shows "Skoða" for the document whose number the field holds.
    void syndaSkodaFyrir(const QString& skjalnr);
    void sprProsenturRightClick(int col, int row, const QPoint& globalPos);
    void activated();

    QWidget* m_summur = nullptr;
    QLabel* m_samtals = nullptr;
    grid::RowEditor* m_rader = nullptr;
    QList<clsSkjolEsk> m_skjol;
    int m_nuverandi = -1; // the current document in m_skjol
    int m_linur = 0;      // lines in the grid
    bool bLinaBreytt = false;
    bool bLokaGlugga = false;
};

} // namespace owners
