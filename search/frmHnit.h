#pragma once

#include "forms/widgetsfwd.h"

#include <QDialog>
#include <QString>

namespace search {

class clsHnit;

// "Skráning staðfanga ": the address point of one row of the new-parcels
// window, taken from the map viewer or left the default point the row
// inherited. Writes the point into the row's record in gHnitcol on
// "&Staðfesta"; the new-parcels window registers it when it is left.
//
// A modal dialog, forms::instance<frmHnit>(), unloaded when it closes: the
// caller sets the public members, gKortapunktur.sjalfgefid and the note's
// visibility, and shows it with forms::execModal. The map viewer hands its
// point back through the opener "frmHnit.Kortapunktur".
class frmHnit : public QDialog {
    Q_OBJECT
public:
    explicit frmHnit(QWidget* parent = nullptr);
    ~frmHnit() override;

    // Set by the caller before it shows the dialog.
    int radnumerHnita = 0; // the grid row
    QString landnumer;     // the row's land number
    QString heitinr;       // the row's name number
    QString Heiti;         // the row's name: the map viewer's caption
    QString sveit;         // "0000-01": municipality and settlement

    // Controls, in on-screen order.
    QLabel* Label1 = nullptr;
    QLineEdit* txtXhnit = nullptr;
    QLineEdit* txtYhnit = nullptr;
    QLineEdit* txtGerd = nullptr;
    QListWidget* lstteg = nullptr;
    QLabel* lblath = nullptr; // "Athugasemd"; hidden until the caller asks for it (synaAthugasemd)
    QLineEdit* txtath = nullptr;
    QPushButton* CmdKortasja = nullptr;  // "Opna kortaglugga"
    QPushButton* cmdStadfesta = nullptr; // "&Staðfesta"
    QPushButton* cmdHaettavid = nullptr; // "&Hætta við"

    // Shows the note field, for a caller whose points carry a note.
    void synaAthugasemd();

    // The map viewer's address for the point shown.
    QString kortaslod() const;
    void CmdKortasjaClick();
    void cmdStadfestaClick();
    // The map viewer's point into the fields.
    void Kortapunktur();

private:
    void buildLayout();
    void hlada();
    void veljaTegund(int tegund);

    clsHnit* m_hnit = nullptr;
};

} // namespace search
