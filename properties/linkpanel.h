#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

class frmTengi;

// The link panel of the connection-records tab: a unit of one valuation
// part, the properties of other valuation parts that own a part of it, how
// its share is divided, and the commands that make the link on the server.
class LinkPanel : public QWidget {
    Q_OBJECT
public:
    LinkPanel(frmTengi& gluggi, QWidget* parent);

    // "Teng&ja": opens the panel for the record on the active row of the
    // window's record grid, filled with the unit's owners from the server;
    // nothing on the empty row below the records.
    void opna();
    // A double click on a record row of the record grid: adds the record to
    // the list while the panel shows.
    void baetaVid(int rod);
    // "Staðfesta": uploads the list and makes the link.
    void Command3Click();

    QLabel* Label1 = nullptr; // "Eignarhluti"
    QLineEdit* txtSameign = nullptr; // the unit being linked, "02-0101"
    grid::SpreadGrid* sprSaman = nullptr;
    QGroupBox* frmUppgjor = nullptr; // "Skipti aðferð"
    QRadioButton* optAdferd[2] = {};
    QPushButton* Command3 = nullptr; // "Staðfesta"
    QPushButton* Command2 = nullptr; // "&Loka"

private:
    void buildLayout();
    void FyllaEignirISameign(const QString& texti);
    void sprSamanDblClick(int dalkur, int rod);
    QString listaTexti() const;

    frmTengi& m_gluggi;
};

} // namespace properties
