#pragma once

#include "forms/widgetsfwd.h"
#include "grid/gridcolumns.h"

#include <QString>

// What the two property-name pickers share ("Heiti fasteigna"): the search
// text, the list of names and the paging through them. frmVHeiti is a child
// window of the main window, frmVHeiti2 the modal twin; each chooses into a
// parcel list of its own.
namespace search {

class PropertyNamePicker {
public:
    virtual ~PropertyNamePicker() = default;

    // Controls, in on-screen order.
    QGroupBox* Frame1 = nullptr;   // "Leita eftir"
    QLineEdit* txtHeiti = nullptr; // the search text: a name, optionally a blank and a house number
    QPushButton* butNyttVal = nullptr;
    grid::SpreadGrid* sprHeiti = nullptr; // names found; column 5 (hidden) holds the number to list by
    QPushButton* VeljaCMD = nullptr;      // "&Velja"
    QPushButton* Command2 = nullptr;      // "&Sækja meira"
    QPushButton* TilBakaCMD = nullptr;

    // A search from elsewhere: the text goes into txtHeiti and the names it
    // finds are listed.
    void leita(const QString& heiti);
    // A new search with the text in txtHeiti (nothing is sent for an empty
    // text, but the next page then starts a new list).
    void butNyttValClick();
    // The next page of names, after the last one listed.
    void Command2Click();
    // Lists the parcels of the name in the active row.
    void VeljaCMDClick();

    // The start text of the page after a name: a house number raised by one.
    static QString naestaUpphaf(const QString& heiti);
    // The columns of sprHeiti, with the reply fields of request 659.
    static grid::GridColumns heitadalkar();

protected:
    // Builds the controls and the layout on the form and connects them; the
    // form's key preview sends F5 to the main window's municipality list,
    // Enter in txtHeiti to a new search and Enter elsewhere to "&Velja".
    void buildNamePicker(QWidget* form);

    // Lists the parcels of the chosen name's number.
    virtual void veljaNumer(const QString& numer) = 0;
};

} // namespace search
