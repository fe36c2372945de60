#pragma once

#include "forms/widgetsfwd.h"
#include "parcels/clsListi.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

namespace grid {
class SpreadGrid;
}

namespace parcels {

// The parcel editor takes input (set when a merge hands over to it).
extern int gbInnslattur;

// Registers the merge's deletion note of a merged parcel (request 685);
// false after a refusal, which the status panel shows.
bool SkraSamrunaEydingu(const QString& lykill, const QString& nytt);

// Gives the parcel chooser the merge window's list, which it adds the
// parcels chosen to.
void registerMerge();

// "Samruni landeigna": collects the parcels to merge, the one that keeps its
// land number (or none: a new number), checks the merge on the server and
// hands over to the parcel editor in merge mode. After a confirmation it is
// hidden, not unloaded: the editor reads its grid while it registers the
// merge. One instance, forms::instance<frmSamruni>().
class frmSamruni : public QDialog {
    Q_OBJECT
public:
    explicit frmSamruni(QWidget* parent = nullptr);
    ~frmSamruni() override;

    // Columns of sprSamruni.
    enum Dalkur {
        colHalda = 1,
        colLnr,
        colHeiti,
        colStaerd,
        colEining,
        colEignir,
        colLykill,
        colFasteignir,
    };

    // Set by the opener before the window is shown.
    QString sveitarfelag; // the editor's location key, written back at confirmation
    QString gfrmKalladi;  // "Nyja" when the parcel editor opened it
    // Building officers: the merge's summed area, set at confirmation.
    QString gStaerdLodar;
    // The stored merge request as read (keys "K" + land number); nothing
    // before the first read and after a confirmation.
    ListaSafnRef gsamrunicol;

    // Reads the merge request stored for the land number (request 894) into
    // the grid; true when a row was read.
    bool SaekjaSamruna(const QString& landnr);

    // One parcel of the merge as its row shows it.
    struct Lina {
        QString lnr;
        QString heiti;
        QString staerd;
        QString eining;
        QString eignir;
        QString lykill;
        QString fasteignir;
    };
    // The parcels of the merge in row order, every row as it is shown.
    QList<Lina> linur() const;
    // The land number keys of the merge in row order; rows without a key
    // take no part.
    QStringList lyklar() const;
    // The parcel the editor started the merge from, in the first row.
    void setjaFyrstuLinu(const Lina& lina);

    // The row whose land number is kept (its tick; its column 2 shows red);
    // 0 when none.
    int haldaRod() const;

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr;
    grid::SpreadGrid* sprSamruni = nullptr;
    QPushButton* cmdBaetavid = nullptr;
    QCheckBox* ChkSameinafasteignir = nullptr;
    QLabel* lbinfo = nullptr;
    QPushButton* cmdStadfesta = nullptr;
    QPushButton* cmdTilbaka = nullptr;
    QMenu* mnuHalda = nullptr;
    QAction* mnuHaldanumeri = nullptr;

    void cmdStadfestaClick();
    void cmdBaetavidClick();
    // Chooses the active row to keep its land number (or no longer).
    void mnuHaldanumeriClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void load();
    void merkja(int rod, bool halda);
    void buttonClicked(int col, int row);
    void rightClick(int col, int row, const QPoint& pos);
    void advance(bool next);
    void eydaLinu();
    bool takaTil();
    bool skraSamruna(const QString& halda);

    bool m_iVali = false;   // the retain choice runs
    bool m_iSmelli = false; // the grid's button-click event runs
};

} // namespace parcels
