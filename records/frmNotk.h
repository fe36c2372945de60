#pragma once

#include "records/listpicker.h"

#include <QStringList>

class QListWidget;
class QPushButton;

namespace records {

// The picker of usage codes, structure kinds and settlements. Its list is
// filled through its own calls (records::SaekjaNotkunarlista and
// records::SaekjaByggdir use them, fyllaKodatoflu fetches a code table); the
// caller names the receiving control in gValStyring and shows it. A pick
// writes the code into the control and fills gValinnKodi.
class frmNotk : public ListPicker {
    Q_OBJECT
public:
    explicit frmNotk(QWidget* parent = nullptr);

    // Empties the list, before a fresh one is fetched into it.
    void hreinsa();
    // The settlements: the list holds `linur` ("1000-01 :Kópavogur"), the
    // line at `valin` selected (-1: none); "Meira" then fetches them all.
    void setjaByggdir(const QStringList& linur, int valin);
    // The usage lines (code, a TAB, the text) inserted from row `stada` on;
    // "Meira" has nothing more to fetch for them.
    void setjaNotkun(const QStringList& linur, int stada);
    // The code table `tafla` (code, ": ", field `n`), fetched into the list;
    // no settlements, and "Meira" off. False when the table gave no row.
    bool fyllaKodatoflu(const QString& tafla, int n);

    QListWidget* lstNotk;
    QPushButton* butMeira;
    QPushButton* Command1;

private:
    void velja() override;
    void meira();
};

} // namespace records
