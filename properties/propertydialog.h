#pragma once

#include <QString>

namespace properties {

// What the property dialog frmNyFasteign is given to change one property of
// the linking workbench: the first two before the dialog loads, then its
// captions and fields.
struct FasteignIGlugga {
    QString Fasteignist120; // usage class and classification, "ist120: flokkun"
    bool FasteignBreyta = false; // change mode
    QString caption;             // the dialog's caption
    QString okCaption;           // its OK button's caption
    QString upprunaTag;          // lbluppruni: the property's number (Tag)
    QString upprunaTexti;        // and as shown (caption)
    QString lblheiti;            // the address
    QString txtflokkun;          // the classification
    QString lblsveit;            // the municipality of the parcel
    QString FasteignHeinum;      // name number
    QString FasteignLandnr;      // the land number the property belongs to
    QString txtmerking;          // the marking
    int FasteignStada = 0;       // 0 new, 1 confirmed, 2 inactive
};

} // namespace properties
