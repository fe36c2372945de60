#pragma once

#include "reports/buildingstage.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace reports {

// "Skoða stöðu byggingarstigs í RB": the building-stage status of valuation
// parts by building year, kind of property and stage, shown as a report
// ("&Skoða") or written to a workbook ("Excel"). One top-level instance,
// opened modeless from "&Skrár" (frmSkodaBstig).
class frmSkodaBstig : public QDialog {
    Q_OBJECT
public:
    explicit frmSkodaBstig(QWidget* parent = nullptr);

    // The request text both outputs send (444).
    QString beidniTexti() const;

    void cmdSkodaClick();
    void cmdExcelClick();

    // Controls, in on-screen order.
    QLabel* Label1;
    QLabel* Label2;
    QSpinBox* ArFra;
    QLabel* Label3;
    QSpinBox* ArTil;
    QRadioButton* optgerd[2];
    QLabel* Label4;
    QComboBox* coBstig;
    QPushButton* cmdExcel;
    QLabel* Label5;
    QComboBox* coMstig;
    QPushButton* cmdSkoda;
    QPushButton* cmdTilbaka;

private:
    void buildLayout();
    void hladaGlugga();
    // Sends 444 and reads its rows, letting the window paint between rows
    // with both outputs disabled; false when the server found nothing.
    // `framvinda` shows the running count in the status panel.
    bool lesaLista(QList<StageRow>& rows, bool framvinda);
    void virkja();

    bool m_lesa = false;
};

} // namespace reports
