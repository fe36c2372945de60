#pragma once

#include "forms/formframe.h"
#include "forms/widgetsfwd.h"

#include <QList>
#include <QString>

// What the search window frmLeit and its modal twin frmLeit2 share: the
// banner, the three search fields and the search itself. Where the hits go
// and what follows a search is each window's own.
namespace search {

class SearchForm {
public:
    virtual ~SearchForm() = default;

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr; // "Korvale - skráningarkerfi"
    QLabel* Label5 = nullptr; // "VKR"
    QGroupBox* Frame3D2 = nullptr;
    QLabel* Label3 = nullptr;        // "Heiti"
    QLineEdit* txtHeiti = nullptr;   // a street or place name, optionally a blank and a house number
    QLabel* Label4 = nullptr;        // "Greinitölur"
    QLineEdit* txtPStadgr = nullptr; // location key: municipality, settlement, location number
    QLabel* Label2 = nullptr;        // "Auðkenni"
    QLineEdit* txtPLandnr = nullptr; // land, name, property or valuation number
    QPushButton* butLeita = nullptr;
    QPushButton* butHreinsa = nullptr;

    // The search: the first condition given decides (name, number, location
    // key); the others are ignored.
    void butLeitaClick();
    // Empties the three fields.
    void butHreinsaClick();

    // The location key as typed, without the separators and surrounding blanks.
    QString stadgreinir() const;

protected:
    // Builds the banner, the fields (with the number field's tooltip) and
    // the row of buttons: "&Leita", the window's own `middle` ones,
    // "&Hreinsa" and `last`; then sets the form up as `frame` says, with
    // the caption "Leit", the tag "g", a fixed size, the load and activate
    // steps and the key preview.
    void buildSearchForm(QWidget* form, forms::FormFrame frame, const QString& landnrTooltip,
                         const QList<QPushButton*>& middle, QPushButton* last);

    // The twin keeps the filter menu as it is, sends the name as typed and
    // closes after every search.
    virtual bool twin() const = 0;
    // The hits of a name search, of a number search (646) and of a
    // location-key search (645).
    virtual void nameHits(const QString& heiti) = 0;
    virtual void parcelHits(const QString& texti, int beidni) = 0;
    // After a search, and after either of its messages.
    virtual void searchDone() {}

private:
    // The load step: the fields emptied, the tooltips set.
    void loadSearchForm();
    // The key preview: F5 to the main window's municipality list; Enter
    // searches when a field holds something, else moves to the next field.
    bool searchKeyPress(QKeyEvent* e);

    QString m_landnrTooltip;
};

} // namespace search
