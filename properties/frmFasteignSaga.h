#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

// "Saga fasteignar": the recorded states and changes of one property, one
// row per history record, read-only. Modal; the opener sets the property
// and the caption, the load step fills the grid.
class frmFasteignSaga : public QDialog {
    Q_OBJECT
public:
    explicit frmFasteignSaga(QWidget* parent = nullptr);

    // The property whose history is shown; set before the load step.
    QString sagaFasteignr;

    // Fills the grid with the property's history (request 536).
    void Form_Load();

    grid::SpreadGrid* sprFasteign = nullptr;
    QPushButton* cmdTilbaka = nullptr; // "Til baka"

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Resize();
};

// Fills the opener "frmFasteignSaga".
void registerPropertyHistory();

} // namespace properties
