#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;

namespace core {
class Reply;
}

namespace grid {
class RowEditor;
class SpreadGrid;
} // namespace grid

namespace valuation {

// What the settlement view shows above its grid.
struct UppgjorHaus {
    QString mhlnr;        // the valuation part's number, "%" for the whole parcel
    QString heiti;        // the parcel's or the part's name
    QString sveitarfelag; // the municipality's name
    QString birtLandnr;   // the land number as shown
};

// The settlement view "Uppgjör" of a parcel or of one valuation part: the
// connection records with their shares, one column per settlement line, and
// the overview on its second tab. SynaUppgjor (settlement.h) fetches the
// settlement, hands it to load() and shows the view modally; one instance, forms::instance<frmUppgj>(), unloaded
// whenever it closes. A user who may change the working database deletes a
// connection record with Alt+D. It closes itself when the user activates a
// window that was there before it opened; the dialogs and message boxes it
// opens itself do not close it.
class frmUppgj : public QDialog {
    Q_OBJECT
public:
    explicit frmUppgj(QWidget* parent = nullptr);

    // The columns of sprSkoda; the settlement lines follow from column 7 on.
    enum Dalkur {
        colMatsnr = 1,
        colMhlHaedEin,
        colSkiptaRummal,
        colSereign,
        colMatshluti,
        colLod,
        colFyrstaLina,
    };

    // Controls, in on-screen order.
    QLabel* labHeiti;
    QLabel* labSveit;
    QLabel* Label4;
    QLabel* labLandnr;
    QLabel* Label5;
    QLabel* labMhlnr;
    QTabWidget* tabTengi;
    grid::SpreadGrid* sprSkoda;   // tab 0 "&Tengi"
    grid::SpreadGrid* sprYfirlit; // tab 1 "&Yfirlit"
    QLabel* lblSamt;
    QLabel* lblSamtala;
    // "&Eldra uppgjör": the older view, through the opener "SkodaUppgjor" with the
    // land number, the parcel's name and the municipality (three QStrings).
    QPushButton* Command1;
    QPushButton* buttilbaka;

    // Back to the six columns of the window's own design, with no rows.
    void hreinsaTengi();
    // The settlement-line columns from column 7 on, one for each valuation
    // part of the reply; the columns before are rebuilt also when the server
    // refused the lines.
    void setjaUppgjorslinur(core::Reply& svar);
    // The column whose header is "Y" and the part number; 0 when there is none.
    int uppgjorslina(const QString& mhlnr) const;
    // The settlement `svar` of the parcel or of one valuation part: the
    // caption and labels from `haus`, one locked grid row for each reply row,
    // the sum of the shares that count in lblSamtala, the first tab chosen.
    void load(const UppgjorHaus& haus, core::Reply& svar);

    // "&Eldra uppgjör".
    void GamaltUppgjor();
    // Alt+D on a row of sprSkoda: deletes its connection record; true when
    // the server deleted it (the row then leaves the grid).
    bool EydaTengingu(int rod);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    void virkja();
    void flipiValinn(int flipi);

    grid::RowEditor* m_eyding = nullptr;
    // The windows that were showing when this one opened: activating one of
    // them closes this window.
    QList<QPointer<QWidget>> m_fyrri;
    bool m_varVirkur = false; // has been the active window since it was shown
};

} // namespace valuation
