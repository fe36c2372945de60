#pragma once

#include "forms/widgetsfwd.h"
#include "regtable/regtablelayout.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace forms {
class DateField;
}
namespace grid {
class SpreadGrid;
}

namespace regtable {

class LysingSida;
struct Skraningartafla;

// The header of a registration table: as the server sends it to the
// editable table, and as that table hands it over to the register copy.
struct Reinarhaus {
    QString lykill;   // the land-number key of every request
    QString landnr;   // the land number as shown ("L100350")
    QString mhlnr;    // the valuation-part number
    QString heitisnr; // the name number of the parcel's name
    QString heiti;    // the parcel's name
    QString sveit;    // the municipality
    QString dags;     // the table's date, as shown
};

// The header and the pages of a registration table, built once for the
// editable table (frmNyRein) and its register copy (frmNyRein2): the
// structure sizes with the overview and the description, the floors, the
// spaces with their remarks and descriptions, the shares in parts shared by
// some, the summary and the ownership parts. Each window adds its own
// commands beside the shares and the ownership parts and its own buttons.
class Reinarsidur : public QWidget {
    Q_OBJECT
public:
    // The key and the part number of the table shown.
    QString lykill() const;
    QString mhlnr() const;

    // Switches the connection for the window (skiptaUmGrunn). After a
    // refused or lost switch the window asks no more and closes itself,
    // whatever the main window does with the program's end; false then.
    bool skipta(int grunnur, Skipti skipti);
    // A switch of this window was refused: its closing reads nothing more.
    bool skiptiHafnad() const { return m_skiptiHafnad; }

    // Opens every page the workbook is written from, so that each reads
    // its rows, and goes back to the page shown.
    void endurhladaSidum();

    // Header.
    QLabel* labLandnr = nullptr;
    QLabel* labMhlnr = nullptr;
    QLabel* labHeiti = nullptr;
    QLabel* labSveit = nullptr;
    QLabel* labHeinum = nullptr;  // hidden
    QLabel* labHeinum2 = nullptr; // hidden
    forms::DateField* datSkranDags = nullptr;

    // Pages.
    QTabWidget* tabLysing = nullptr;
    QTabWidget* tabBygg = nullptr;
    grid::SpreadGrid* sprMannv = nullptr;
    grid::SpreadGrid* sprYfirlit = nullptr;
    LysingSida* lysing = nullptr;
    grid::SpreadGrid* sprHaed = nullptr;
    QTabWidget* tabEin = nullptr;
    QList<grid::SpreadGrid*> sprEiningar; // 0 the spaces, 1 the summary
    grid::SpreadGrid* sprAth = nullptr;
    grid::SpreadGrid* sprRlys = nullptr;
    grid::SpreadGrid* sprSumir = nullptr;
    grid::SpreadGrid* sprEignir = nullptr;

    // Page numbers of the page controls.
    enum Sida { SidaMatshluti = 0, SidaHaedir, SidaRymi, SidaSameign, SidaSamantekt, SidaEignir };
    enum ByggSida { SidaMannvirki = 0, SidaLysing };
    enum EinSida { SidaStaerdir = 0, SidaAthugasemdir, SidaRlys };

protected:
    explicit Reinarsidur(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The design size of both windows, in twips.
    static constexpr int BreiddTwips = 11535;
    static constexpr int HaedTwips = 7110;
    // The window's frame: "Byggingahluti" of the design size, centred when
    // loaded (and kept where it stands when it comes to the front again),
    // unloaded when closed, `tilBaka` its cancel button and `virkja` its own
    // activate step.
    void setjaUppGlugga(const QString& nafn, QPushButton* tilBaka, std::function<void()> virkja);

    // The pages the working table and the register copy read each their
    // own way: the structure sizes, the shares, the summary, the ownership
    // parts and the space descriptions of the table shown. A reader left
    // empty reads nothing.
    struct Lesarar {
        std::function<void()> mannvirki;
        std::function<void()> sameign;
        std::function<void()> samantekt;
        std::function<void()> eignir;
        std::function<void()> rymislysingar;
    };
    Lesarar lesarar;

    // The parcel's name, read again when its name number changed.
    void uppfaeraHeiti();
    // A page of tabLysing, tabEin or tabBygg opened: its rows read and the
    // focus in its grid. The page's part of the window's title; empty for a
    // page number that is none of them.
    QString opnaSidu(int flipi);
    QString opnaRymissidu(int flipi);
    QString opnaByggSidu(int flipi);

    // What a window puts beside the pages' grids.
    struct Hlidar {
        QWidget* vidSameign = nullptr;  // right of the shares
        QWidget* vidEignum = nullptr;   // right of the ownership parts
        QWidget* undirEignum = nullptr; // below the ownership parts
    };
    // Builds the header controls (laid out by haus()) and the pages.
    void byggjaSidur(const Hlidar& hlidar);
    // The header: the land number, the part and the date above the name and
    // the municipality.
    QGridLayout* haus();

    // Every grid of the pages.
    QList<grid::SpreadGrid*> toflur() const;
    // The window's title: the land number, the part, the page and the name.
    void setjaFyrirsogn(const QString& forskeyti, const QString& sida);
    // The width that shows the spaces grid's columns whole, beside the
    // window's own margins.
    int breiddRyma() const;
    // The controls "Skrifa skráningu" writes the workbook from; `hesthus`
    // tells whether the table's split rule is H once the pages are read.
    Skraningartafla skraningartafla(std::function<bool()> hesthus, bool undirbuningstextar);

private:
    bool m_skiptiHafnad = false;
};

} // namespace regtable
