#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace grid {
class SpreadGrid;
}

namespace properties {

// What a window that deletes valuation units hands to the opener of the
// valuation-unit delete window "frmEydaFast" (it asks the user why each
// unit goes and deletes it, or why a new unit was formed). Either one unit, in the fields,
// or several, in the rows of the window's grid Eydaspredd; for several the
// window shows its frames fraEyda and fraeydamatseiningum (the latter in
// front) and hides Frame2 and fraStofna, and records::gFasteignarLandnr
// holds the land number key.
struct EydingMatseininga {
    // One unit.
    QString txtPFnum;      // the valuation unit
    QString txtPEpilog;    // its epilog
    QString txtPHeiti;     // name number and name
    QString txtMNotTexti;  // its text
    QString txtMLandnr;    // the land number as shown
    QString txtMLandnrTag; // the land number key
    QString txtMSveitarf;  // the municipality's name

    // Several units: the rows of Eydaspredd, from row 1.
    struct Lina {
        QString eining; // column 1: the valuation unit
        QString epilog; // column 2
        QString texti;  // column 3
    };
    QList<Lina> Eydaspredd;

    // Formation of a new unit: the dialog shows fraStofna in place of
    // fraEyda, is captioned "Mynda fasteign" and records why the unit was
    // formed (the one unit in the fields above).
    bool mynda = false;

    // Set by the valuation-unit window that asks for its own deletion: the
    // dialog is then shown without blocking, and a successful deletion
    // unloads that window when it is still open. Every other caller waits
    // for the dialog.
    QPointer<QWidget> matseiningarGluggi;
};

class Astaedur;

// "Eyða matseiningu": asks why valuation units go and deletes them, one
// (request 592) or each of several in turn, or asks why a new unit was
// formed and records it (595). One instance; every opening starts from the
// designed frames with empty fields.
class frmEydaFast : public QDialog {
    Q_OBJECT
public:
    explicit frmEydaFast(QWidget* parent = nullptr);

    // Fills the dialog and shows it: without waiting when a valuation-unit
    // window asks for its own deletion (a second such request raises the
    // dialog already shown), otherwise modally.
    static void opna(const EydingMatseininga& eyding);

    // The unit: txtPFnum shows its seven digits as "999-9999".
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtPFnum = nullptr;
    QLineEdit* txtPHeiti = nullptr;
    QLineEdit* txtMLandnr = nullptr; // the land number as shown; the key is kept beside it
    QLineEdit* txtMSveitarf = nullptr;
    QLineEdit* txtPEpilog = nullptr;
    QLineEdit* txtMNotTexti = nullptr;
    // Several units, in place of Frame2.
    QGroupBox* fraeydamatseiningum = nullptr;
    grid::SpreadGrid* Eydaspredd = nullptr;
    // The reasons: deletion (Option1, txtPAnnad) or formation (Option2, txtMNanar).
    Astaedur* fraEyda = nullptr;
    Astaedur* fraStofna = nullptr;
    // 1 "&Staðfesta" confirms; 0 "Til &baka" and 2 are hidden.
    QList<QPushButton*> butSkyrr;

    // The seven digits of the unit, without the mask's dash.
    QString matsnr() const;

private:
    void buildLayout();
    void fylla(const EydingMatseininga& eyding);
    void butSkyrrClick(int index);
    void eyda(int kodi, const QString& texti);
    void eydaMorgum(int kodi, const QString& texti);
    void skraAstaedu(int kodi, const QString& texti);

    QString m_landnrLykill; // the Tag of txtMLandnr
    QPointer<QWidget> m_matseiningarGluggi;
};

// Fills the opener "frmEydaFast".
void registerUnitDeletion();

} // namespace properties
