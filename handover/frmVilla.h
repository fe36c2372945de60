#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace grid {
class ListView;
}

namespace handover {

// "Villulisti": the error and warning lines of a check, one line each with
// its key, text and colour, added at the end by the check that found them.
// From it the user prints the list, compares the parcel's properties with
// the register, or goes on to confirm the parcel. A child window of the
// working database, one instance (forms::instance<frmVilla>()); shown
// without waiting for it.
class frmVilla : public QWidget {
    Q_OBJECT
public:
    explicit frmVilla(QWidget* parent = nullptr);

    // Adds a line at the end of the list with the given text colour.
    void baetaVid(const QString& key, const QString& text, const QColor& colour, bool bold = false);
    // Shows the window as a child of the main window, in front.
    void syna();
    // How many lines the list holds.
    int fjoldi() const;
    // The colour of a plain line.
    QColor venjulegurLitur() const;

    // A fresh check of parcel `landnr`, shown as `birtLandnr`: the list
    // emptied, the confirmation into the register offered.
    void byrja(const QString& landnr, const QString& birtLandnr);
    // The confirmations as a check's decision leaves them: into the
    // register, and to the district commissioner (shown only when offered).
    void stilla(bool merkjabok, bool syslumadur);
    // Whether each confirmation can be pressed, and turning it on or off
    // while the check goes on.
    bool merkjabokVirk() const;
    bool syslumadurVirkur() const;
    void virkjaMerkjabok(bool virk);
    void virkjaSyslumann(bool virkur);

    // What the button of `index` does (the buttons' click).
    void butBodClick(int index);

    QGroupBox* Frame1 = nullptr;
    grid::ListView* Lstvilla = nullptr;
    // The parcel the list is about: Tag its key, caption as shown (hidden).
    QLabel* lbLandnr = nullptr;
    // 0 "Til &baka" (the cancel button), 1 "&Prenta", 4 "Samanb.stofnhl..";
    // 2 "&Staðfesta í merkjabók" and 5 "&Staðfesta til sýslumanns" (the
    // default button) lie on one spot, hidden until a search offers them.
    // There is no 3.
    std::array<QPushButton*, 6> butBod{};

private:
    // Focus to the confirmation into the register when it can be pressed,
    // else to "Til &baka".
    void virkja();
};

// Fills the opener of the check list's confirmations (frmVilla.butBod).
void registerCheckListWindow();

} // namespace handover
