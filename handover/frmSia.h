#pragma once

#include "parcels/parcellist.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace handover {

// "Flokkar sem eiga að birtast": which hand-over classes the parcel list
// shows. One check box per class of the server's list (request 746), ticked
// by the saved choice ("Síur"/"Síur"). One instance, forms::instance<frmSia>(),
// kept loaded until the parcel list window reloads it.
class frmSia : public QDialog {
    Q_OBJECT
public:
    explicit frmSia(QWidget* parent = nullptr);

    // The boxes as the filter rules read them, the hidden template first.
    std::vector<parcels::ClassBox> boxes() const;
    // The class code a box carries (empty for the template).
    QString tagOf(int index) const;

    // ChkFlokkur(0) is the hidden template; one box per class after it.
    QList<QCheckBox*> ChkFlokkur;
    QPushButton* cmdAfram;

    void cmdAframClick();

private:
    void FyllaSiuFlokka();
    QVBoxLayout* m_boxes = nullptr;
};

} // namespace handover
