#pragma once

#include "forms/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace grid {
class SpreadGrid;
}

namespace parcels {

struct FilterMarks;
struct ParcelFilter;

// The parcel list "Landeignir": the user's working data, the work handed
// over from the user's municipalities, or parcels of the register, one row
// per parcel, with the commands on the row and the list's filters.
//
// Opened through the routines of parcelwindows.h, one per list mode; the
// single instance is forms::instance<frmVLand>().
class frmVLand : public QWidget {
    Q_OBJECT
public:
    explicit frmVLand(QWidget* parent = nullptr);

    // List mode, set by the opener before the list is filled: 1 working
    // data, 2 handed-over data, 3 register list.
    int ListaHamur = 0;
    // Sets the list mode with the whole dressing that goes with it: the
    // period box and filter labels, the remark field, the caption of
    // "M&eira"; a refresh re-reads by what the mode shows.
    void setListMode(int mode);

    // Fills the list from request 193, 273 or 279 (SaekjaLandeignalista)
    // and shows the window's own controls for it: the status boxes and
    // filter labels of the period list (273), whose saved municipality range
    // is given its defaults first when none is saved, the filter marks and
    // the documents button by what the fill hands back.
    void fillList(const QString& texti, int beidni, int timabil);
    // The list read again by what its mode shows, the parcel's row made
    // the active one when it is still listed.
    void endurnyja(const QString& landnr);
    // Marks whether the parcel of the active row has an open comment; a
    // row of another parcel is left as it is.
    void merkjaAthugasemd(const QString& landnr, bool opin);
    // The status boxes chkstodur 0..6 as the user ticked them (the list
    // filter's StatusBoxes).
    std::array<bool, 7> statusBoxes() const;

    // The active row and the parcel it shows; row 0 (and no parcel) when
    // the active row is outside the list.
    struct ActiveParcel {
        int row = 0;
        QString landnr; // the key as the list holds it
        QString birt;   // the land number as shown
        QString heiti;  // as shown
    };
    ActiveParcel activeParcel() const;
    // Puts the cursor on the shown-number cell of the active row, the cell
    // the parcel editor goes back to, and hands out its text.
    QString pointAtShownNumber();
    // Takes the active row out of the list when it shows the parcel of that
    // shown number; true when it did.
    bool removeActiveRow(const QString& birtLandnr);
    // Fills the list of the register through the search's fill and offers
    // "M&eira" for the rows after it.
    void fillRegisterList(const std::function<void(grid::SpreadGrid& grid)>& fill);
    // Hides the rows the filter choices leave out and shows the rest.
    void filterRows(const ParcelFilter& filter);
    // The marks of a filter dialog's new choice: the label above the list
    // and the star on the header of the column it filters.
    void showClassMark(const QString& label, bool restricted);
    void showKindMark(const QString& label, bool restricted);
    void showMunicipalityMark(bool restricted);
    // The saved municipality range as the period list shows it.
    void showMunicipalityRange(const QString& text);
    // "Ný &landeign": enabled by the right to change the listed parcel
    // (and the editor's opener); shown once the user may make a parcel.
    void enableNewParcel(bool mayChange);
    void showNewParcel();

    // What Matshlutar hands to the valuation-part list: the lock flag of the
    // parcel in gValinLandeign.
    bool bMatshlutarLaest = false;

    // Controls, in on-screen order.
    QLabel* lblLodir = nullptr;
    QLabel* lblFlokkar = nullptr;
    QLabel* labAfhent = nullptr;
    QLabel* labSvfn = nullptr;
    QComboBox* CmbTimabil = nullptr;
    QGroupBox* frstodur = nullptr;
    std::array<QCheckBox*, 7> chkstodur{};
    grid::SpreadGrid* sprLand = nullptr;
    QPushButton* Command1 = nullptr;    // "&Matshlutar"
    QPushButton* cmdTeikning = nullptr; // "S&kjalaskráning"
    QPushButton* Command3 = nullptr;    // "&Skoða"
    QPushButton* butStofnhl = nullptr;  // "Ný &landeign"
    QPushButton* butMeira = nullptr;    // "M&eira"
    QPushButton* Command4 = nullptr;    // "Til &baka"
    QLineEdit* fpmSkyrr = nullptr;      // remark text of the current row

    // True when the window was laid out wide (the filter menu was on at load).
    bool wideLayout() const { return m_wide; }
    // The size of the layout chosen at load.
    QSize designSize() const;

    // Commands, as the buttons and the grid run them.
    void Command1Click();
    void Command3Click();
    void cmdTeikningClick();
    void butStofnhlClick();
    void butMeiraClick();
    void CmbTimabilClick();
    // The row-change steps, as the grid's LeaveCell runs them.
    void rowChange(int oldRow, int newRow);
    // The right mouse button at a point of the grid's viewport.
    void gridRightButton(const QPoint& viewportPos);
    // Makes the label the one link painted blue (none: all plain).
    void hoverLink(QLabel* link);

    // The column last sorted ascending by the header question (0: none).
    int lastSortedColumn() const { return m_sortCol; }

    // The selected row of the list (its active row) for the main window's
    // pop-up commands; false when the active row is outside the list.
    bool readActiveRow(int& row);
    // Makes a row the current parcel (records::gValinLandeign), with the
    // land number as shown or without it.
    void storeCurrentParcel(int row, bool withShownNumber);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    // The headers of the class and usage columns and the two filter labels.
    void showFilterMarks(const FilterMarks& marks);
    void load();
    void activate();
    void fillPeriods();
    void refreshCommands();
    bool handedOverLocked(const QString& landnr);
    bool SaekjaSkyringu(QLineEdit* target, const QString& landnr);
    void askSort(int col);
    // The cell under a point of the grid's viewport: row 0 above it (the
    // header), -1 outside the cells.
    void cellAtPoint(const QPoint& viewportPos, int& row, int& col) const;

    bool m_wide = false;
    int m_sortCol = 0;
    bool m_rowEntered = false;
};

// Whether the main window's filter menu "Síur" is enabled (the wide layout).
bool siurEnabled();
void setSiurEnabled(bool on);

// The check whether a parcel has registered building documents; the building
// documents window sets it. Without it the answer is false.
void setEruTeiknEsk(std::function<bool(const QString& landnr)> check);
bool EruTeiknEsk(const QString& landnr);

} // namespace parcels
