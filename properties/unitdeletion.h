#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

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

} // namespace properties
