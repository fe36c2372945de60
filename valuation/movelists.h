#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace grid {
class ListItem;
class ListView;
} // namespace grid

// The two sides of the move and merge window frmfluttmats: the start
// parcel's valuation parts (lstvFRA) and the target parcel's (lstvTIL), each
// with its land-number field and the parcel's name and municipality. Their
// controls lie in the window's main panel, where the window places them.
namespace valuation {

// The side a valuation part is moved or merged from.
class MoveFromList : public QObject {
public:
    // The list's columns; the row text is 0.
    enum FraDalkur { FraMhl, FraNotkun, FraAuka, FraAuka2, FraAdferd };

    // The controls are made as children of `panel`.
    explicit MoveFromList(QWidget* panel);

    // Fills the list with the valuation parts of `landnr` from the working
    // database (mode 1) or the register copy (0), and the land-number field
    // as the server shows it.
    void FyllaMhlLista(int hamur, const QString& landnr);
    // The name and municipality labels from request 706; false when the
    // request failed.
    bool lesaHaus(const QString& landnr);
    // The start parcel's key (the tag of intLandnr).
    QString lykill() const;
    // A row back from the target list, as a take-back returns it.
    void skilaRod(const QString& lykill, const QString& mhl, const QString& notkun);

    QLineEdit* intLandnr; // text: as shown; Tag: the key
    QLabel* Label_FraHeiti;
    QLabel* Label_FraSvfn;
    grid::ListView* lstvFRA;
};

// The side a valuation part is moved or merged to; its number is edited in
// place in a planned move.
class MoveToList : public QObject {
public:
    enum TilDalkur { TilMhl, TilNotkun, TilVarMhl, TilSkjalnr, TilAdferd };

    explicit MoveToList(QWidget* panel);

    void FyllaMhlLista(int hamur, const QString& landnr);
    bool lesaHaus(const QString& landnr);
    QString lykill() const;
    // The third column's caption of a move or a merge.
    void setjaHam(bool sameina);
    // The number a move proposes: one above the greatest number of the
    // list, compared as texts.
    QString nyttNumer() const;
    // "Mhl númer ... er til fyrir": false (after telling) when a row already
    // has the number.
    bool numerLaust(const QString& numer);
    // Whether a row may have its number edited in place, and the edit itself
    // (false: refused).
    static bool maBreytaNumeri(const grid::ListItem& rod);
    bool breytaNumeri(grid::ListItem& rod, const QString& numer);

    QLineEdit* tilLandnr;
    QPushButton* cmdFinnaLandnr;
    QLabel* Label_Heiti;
    QLabel* Label_Svfn;
    grid::ListView* lstvTIL;
};

} // namespace valuation
