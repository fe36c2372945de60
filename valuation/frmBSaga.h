#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace valuation {

// "Byggingasaga": the building stages a valuation part, or one unit of it,
// has passed through, one line per history row as the server sends it.
//
// One instance, forms::instance<frmBSaga>(), filled and shown by
// SynaByggingarsogu; a second history refills the window that is open.
class frmBSaga : public QWidget {
    Q_OBJECT
public:
    explicit frmBSaga(QWidget* parent = nullptr);

    QLabel* labLandnr = nullptr;
    QLabel* labMhl = nullptr; // part number, a blank, floor, "-" and unit
    QListWidget* lstBSaga = nullptr;
    QPushButton* butTilbaka = nullptr;
};

// Request 251 for records::gValinnMatshluti (a blank floor or unit asks for
// every one) into frmBSaga, which it shows; with no history to read it says
// so in the status panel and shows nothing.
void SynaByggingarsogu();

} // namespace valuation
