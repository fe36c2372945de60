#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace forms {

// The error list before a hand-over. The caller adds one line per error to
// lstVillur, sets the caption ("Villur á L" and the land number) and shows
// it modal with execModal(); "Til baka" (or Escape) closes it.
class frmVillulisti : public QDialog {
    Q_OBJECT
public:
    explicit frmVillulisti(QWidget* parent = nullptr);

    QListWidget* lstVillur;
    QPushButton* cmdTilbaka; // "Til baka", the cancel button

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace forms
