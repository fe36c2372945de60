#pragma once

#include "forms/widgetsfwd.h"

#include <QDialog>
#include <QString>

namespace parcels {

class clsHeiti;

// "Heiti landeignar": the name of one row of the new-parcels window, a street
// designator of the row's settlement with a house number, an extra letter
// and a description. Edits the row's record in gHeitacol in place; a new
// record cancelled ("&Hætta við", Esc or the close box) comes back with the
// description "Hætt".
//
// A modal dialog, forms::instance<frmHeiti2>(), unloaded when it closes: the
// caller sets radnumerHeitis and heitisveit and shows it with
// forms::execModal.
class frmHeiti2 : public QDialog {
    Q_OBJECT
public:
    explicit frmHeiti2(QWidget* parent = nullptr);

    // Set by the caller before it shows the dialog.
    qint16 radnumerHeitis = 0; // the grid row whose name is edited
    QString heitisveit;        // the row's location key, "0000-01"

    // Controls, in on-screen order.
    QComboBox* cboGotur = nullptr;     // street designator; item data its identifier
    QLabel* lblstjarna = nullptr;      // "*"
    QLineEdit* txtIHnum = nullptr;     // house number
    QLineEdit* txtPAukaHnum = nullptr; // extra letter
    QLineEdit* txtLysing = nullptr;    // description or suffix
    QLineEdit* txtRomv = nullptr;      // Roman numeral; hidden
    QLineEdit* txtHeita = nullptr;     // the combo's text; hidden
    QComboBox* cmbNumok = nullptr;     // kind of name; hidden
    QLabel* Label1 = nullptr;          // the hint on many house numbers
    QLabel* Label3 = nullptr;
    QPushButton* cmdgotur = nullptr;     // "Breyta staðvísum"
    QPushButton* cmdStadfesta = nullptr; // "&Staðfesta"
    QPushButton* cmdHaetta = nullptr;    // "&Hætta við"

    // The designator the street list chooses when it is read again: the one
    // just saved in the street designators window.
    void veljaGotuVidLestur(const QString& gata);

    void cboGoturClick();
    void cmdgoturClick();
    void cmdStadfestaClick();
    void cmdHaettaClick();

protected:
    void reject() override;

private:
    void buildLayout();
    void hlada();
    void fyllaGotur();
    // Selects the first item whose text is the combo's text; false when none is.
    bool veljaSlegid();
    QString gotuaudkenni() const;

    clsHeiti* m_heiti = nullptr;
    bool m_nytt = false;
};

} // namespace parcels
