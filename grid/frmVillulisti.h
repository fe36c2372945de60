#pragma once

#include <QDialog>

class QPushButton;

namespace grid {

class ListView;

// The error list: one row per error in lstVillur, shown modal with
// execModal(); "Til baka" (or Escape) closes it. The list has four columns:
// a row of one text (the errors before a hand-over) fills the first, an
// error of the HTTPS services leaves it empty and fills origin, description
// and number. The caller may set the caption ("Villur á L" and the land
// number before a hand-over).
class frmVillulisti : public QDialog {
    Q_OBJECT
public:
    explicit frmVillulisti(QWidget* parent = nullptr);

    ListView* lstVillur;
    QPushButton* cmdTilbaka; // "Til baka", the cancel button

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace grid
