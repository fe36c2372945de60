#pragma once

#include "search/searchform.h"

#include <QDialog>
#include <QWidget>

#include <array>

namespace search {

// "Leit", where the user starts: finds parcels of the register by name,
// location key or number, and lists the user's working data or handed-over
// data. A child window of the main window, made once and shown at start-up
// and by the open command; "Hæ&tta" hides it. The single instance is
// forms::instance<frmLeit>(), shown through the opener "frmLeit".
class frmLeit : public QWidget, public SearchForm {
    Q_OBJECT
public:
    explicit frmLeit(QWidget* parent = nullptr);

    // Buttons beside the search's own.
    std::array<QPushButton*, 2> butVinnug{}; // "&Vinnugögn", "&Afh.gögn"
    QPushButton* butHaetta = nullptr;

    // 0 lists the user's working data, 1 the data the user handed over.
    void butVinnugClick(int index);
    // The quit question; the window is hidden, not unloaded.
    void butHaettaClick();

protected:
    bool twin() const override { return false; }
    void nameHits(const QString& heiti) override;
    void parcelHits(const QString& texti, int beidni) override;
};

// The modal twin of the search window, opened by windows that need the user
// to pick a parcel. Its hits go to the parcel chooser (or, by name, to the
// modal name picker frmVHeiti2), which hands the pick to the calling
// window; the twin closes after its first search or message.
class frmLeit2 : public QDialog, public SearchForm {
    Q_OBJECT
public:
    explicit frmLeit2(QWidget* parent = nullptr);

    QPushButton* butVinnug = nullptr; // "&Vinnugögn"
    QPushButton* butTilBaka = nullptr;

    // Lists the user's working data in the chooser.
    void butVinnugClick();

protected:
    bool twin() const override { return true; }
    void nameHits(const QString& heiti) override;
    void parcelHits(const QString& texti, int beidni) override;
    void searchDone() override;
};

} // namespace search
