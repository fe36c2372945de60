#pragma once

#include <QAnyStringView>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QShortcut;
class QTabWidget;

namespace grid {
class SpreadGrid;
}

namespace valuation {

class UsageRows;
class Velmat;
class UnitDescriptionGrid;
class UnitInspectionGrid;

// 0 while the units-of-use window is open; -1 once a machine valuation has
// finished, which closes the window without storing the areas.
extern int gVelmatLokid;
void resetUnitsOfUseState();

// The opener of "&Notaeining" in the building record: fills the window's
// location code, parcel name and caption from the open building record and
// loads the part's units with SaekjaHaedir.
void OpnaNotaeiningar(const QString& landnr, const QString& mhlnr);

// Stores the part's areas from its units (request 584); true when it failed.
bool UppfaeraFlatarmal(const QString& landnr, const QString& mhlnr);

// "Notaeiningar": the units of use of one building valuation part, with the
// floors summed from them. Opened by OpnaNotaeiningar, one instance
// (forms::instance<frmBRein>()); editable for its whole life when the user
// may change the part in the working database. Closing it stores the part's
// areas and opens the building record again with what follows from them.
class frmBRein : public QWidget {
    Q_OBJECT
public:
    explicit frmBRein(QWidget* parent = nullptr);

    // Copies the building record's header, reads the part's units (request
    // 342 "<landnr><mhlnr>"), sums the floors, shows the window and puts the
    // focus on the grid of the open page.
    void SaekjaHaedir(const QString& landnr, const QString& mhlnr);
    // Rebuilds the floors grid from the units grid: a row per run of one
    // floor, then the total row " =".
    void ReiknaSamtolur();

    // The keys the window's requests take: the land number from the floors
    // grid's tag, the part number from the location code.
    QString landnr() const;
    QString mhlnr() const;
    // The valuation method chosen in the open building record (its first
    // letter decides the layouts of the grids); this window's own copy when
    // no building record is open. Defined beside the description page.
    QString valinMatsadferd() const;
    // Editable: set once, when the window is made.
    bool breytanlegur() const { return m_breytanlegur; }

    // The help topic of the page shown: 55 to 59.
    int HelpContextID = 55;

    // Commands and events, as the window runs them.
    void butAdgClick(int index);
    void butNylinaClick();
    void butNyhaedClick();
    void tabReinClick(int tab);
    // A row dropped on the bin: deletes the units grid's active row.
    void Image1DragDrop();

    // "V&illuleit": sums the units' areas, volumes and wall areas and adds a
    // line to the error list for each sum above the building's gross figure;
    // 1 when a line was added (the list is then shown), else 0.
    int AthugaEiningastaerdir();
    // Locks the space key of a stored row.
    void laesaLykli(int row);
    // The editing of the units grid (nullptr in a read-only window) and the
    // machine valuation.
    UsageRows* notkun() const { return m_notkun; }
    Velmat* velmat() const { return m_velmat; }

    // Header.
    QFrame* Panel3D1 = nullptr;
    QLineEdit* txtPStadgr = nullptr;
    QLabel* txtHeiti = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtPTegmat = nullptr;
    QLineEdit* txtPBstig = nullptr;
    QLineEdit* txtPEfnu = nullptr;
    QLineEdit* txtPAfst = nullptr;
    QLineEdit* txtFBrm2 = nullptr;
    QLineEdit* txtFBrm3 = nullptr;
    QLineEdit* txtFEst = nullptr;
    QLineEdit* txtFAest = nullptr;
    QLineEdit* txtPFjHaed = nullptr;
    QLineEdit* txtPByggar = nullptr;
    // Floors.
    QGroupBox* Frame5 = nullptr;
    grid::SpreadGrid* sprHaed = nullptr;
    // Pages: "&Stærðir", "&Lýsing", "S&koðun", "&Aðgerðir".
    QTabWidget* tabRein = nullptr;
    grid::SpreadGrid* sprVNot = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* butNylina = nullptr;
    QPushButton* butNyhaed = nullptr;
    QGroupBox* Frame6 = nullptr;
    std::array<QPushButton*, 4> butAdg{};
    // The description and inspection pages with their grids.
    UnitDescriptionGrid* lysingBMat = nullptr;
    grid::SpreadGrid* sprBMat = nullptr;
    UnitInspectionGrid* skodunBSkod = nullptr;
    grid::SpreadGrid* sprBSkod = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // One row of the floors grid: a run of spaces on one floor, summed. A
    // floor that comes back after another gets a row of its own.
    struct Haed {
        QString haed;
        double flatarmal = 0;
        double rummal = 0;
        double utveggir = 0;
    };
    // Adds a space to the floors, in the spaces' order.
    static void baetaVid(std::vector<Haed>& haedir, QAnyStringView haed, double flatarmal, double rummal,
                         double utveggir);
    // Writes the floors grid: the floors, then the total row " =".
    void syna(const std::vector<Haed>& haedir);
    void buildLayout();
    void formLoad();
    void unload();
    void afritaHaus();
    // The grid of the open page that takes the focus; "Til &baka" when the
    // page has none.
    QWidget* svidSidu() const;

    QShortcut* m_tilbakaLykill = nullptr;
    bool m_breytanlegur = false;
    bool m_unloaded = false;
    UsageRows* m_notkun = nullptr;
    Velmat* m_velmat = nullptr;
};

} // namespace valuation
