#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class ListView;
}

// The two small dialogs of creating properties in the linking workbench:
// how many properties to create, and which properties are the origin of a
// new one.
namespace properties {

// "Stofna fasteign": the number of properties to create, a whole number
// from 0 to 32767.
class frmfjoldi : public QDialog {
    Q_OBJECT
public:
    explicit frmfjoldi(QWidget* parent = nullptr);

    // Shows the dialog with `fj` in the field, modally over `eigandi`; the
    // count entered after "Í lagi", 0 after "Hætta við".
    int FaFjoldann(int fj, QWidget* eigandi);

    QLabel* Label1;
    QLineEdit* fpfjoldi;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    qint16 m_fjoldi = 0;
};

// "Velja uppruna fyrir F<property>": the parcel's properties with a check
// box each, ticked for the present origins of Fasteign. Fasteign reads "0"
// after "Hætta við" or the close box; "Halda áfram" (also Enter and Esc)
// leaves it. The caller reads the ticks and the owners box afterwards.
class frmVeljaUppruna : public QDialog {
    Q_OBJECT
public:
    explicit frmVeljaUppruna(QWidget* parent = nullptr);

    QString Landnr;
    QString Fasteign;

    QLabel* Label1;
    grid::ListView* lstvFasteignir;
    QCheckBox* chksaekjaeigendur;
    QPushButton* cmdAfram;
    QPushButton* cmdtilbaka;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FyllaUpprunalista();
    bool m_hnappur = false; // closed by one of its buttons
};

} // namespace properties
