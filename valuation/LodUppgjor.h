#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class Reply;
} // namespace core

namespace grid {
class SpreadGrid;
} // namespace grid

namespace valuation {

// What the older settlement view shows above its rows.
struct LodUppgjorHaus {
    QString birtLandnr;   // the land number as shown
    QString heiti;        // the parcel's name
    QString sveitarfelag; // the municipality's name
    int fjoldiSereigna = 0;
    QString skiptitala;   // the division figure as shown
};

// The older settlement view "Uppgjör landeignar": one row per settlement
// record of a parcel, marked by its kind, with its percentages, from which
// a row's percentages are changed by hand. Its filler (the opener
// "SkodaUppgjor") hands it the settlement through load() and shows it modally over
// frmUppgj; one instance, forms::instance<LodUppgjor>(), unloaded when it
// closes. The change itself is the dialog "tengiPros", reached through its
// opener with the row's texts: (valuation part, floor and unit; valuation
// share; area share; valuation-unit number; the tag "LOD"). It writes the
// new shares back with SkrifaProsentur.
class LodUppgjor : public QDialog {
    Q_OBJECT
public:
    explicit LodUppgjor(QWidget* parent = nullptr);

    // The columns of LodSpread.
    enum Dalkur {
        colMhlHaedEin = 1,
        colTypa,
        colMat,
        colSkipt,
        colFlmal,
        colMatsnr,
        colEfjold,
        colSkptFl,
    };

    // Controls, in on-screen order.
    QLabel* Label1;
    QLabel* LandnrTxt;
    QLabel* HeitiTxt;
    QLabel* SveitTxt;
    QLabel* Label3;
    QLineEdit* FjSerTxt;
    QLabel* Label2;
    QLineEdit* Skflm;
    grid::SpreadGrid* LodSpread;
    QPushButton* BreytaCMD;
    QPushButton* HaettaCMD;

    // Fills LodSpread from row 1 with the fixed-width settlement records of
    // the reply, up to its end or a row that begins with "&".
    void FyllaUppgjor(core::Reply& svar);
    // The settlement of a parcel to view: the caption "Skoða uppgjör", the
    // rows of `svar` and the figures above them.
    void load(const LodUppgjorHaus& haus, core::Reply& svar);

    // "Breyta prósentum" and a double click on the grid: the active row's
    // percentages to the dialog that changes them.
    void BreytaProsentum();
    // After a change the dialog accepted: the row's new valuation and area
    // shares, with a decimal comma, and the mark of a change by hand.
    void SkrifaProsentur(const QString& matsprosenta, const QString& flatarmalsprosenta);

private:
    void buildLayout();
    void hausar();
    int m_rod = 0; // the row being changed
};

} // namespace valuation
