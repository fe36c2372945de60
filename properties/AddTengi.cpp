/*
 * Asks for one connection unit by valuation part and floor-and-unit text, and hands it on to be
 * added. The constructor builds the two entry fields and limits what can be typed in them. On
 * confirmation okCMDClick splits the "ff-eee" text, taking the floor from its first two characters
 * and the unit through eining, then passes both on with the parcel key in records::gValinLandeign.
 * The dialog shows no result of its own.
 */
#include "properties/AddTengi.h"

#include "forms/formframe.h"
#include "forms/windowroutines.h"
#include "properties/unitrecords.h"
#include "records/recordvars.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace properties {

AddTengi::AddTengi(QWidget* parent) : QDialog(parent)
{
    Label1 = forms::fontLabel(this, QStringLiteral("Label1"), QStringLiteral("Númer einingar"), 12, true);
    LandNr = forms::fontLabel(this, QStringLiteral("LandNr"), QString(), 12, false);
    fpMmhlnr = forms::editField(this, QStringLiteral("fpMmhlnr"));
    // The pattern also matches an empty field, so a part number is not enforced here.
    fpMmhlnr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), fpMmhlnr));
    MhlTxt = forms::editField(this, QStringLiteral("MhlTxt"));
    // Lower-case x marks a place that may stay blank, and the dash is part of the mask, so text()
    // holds a dash even when nothing is typed.
    MhlTxt->setInputMask(QStringLiteral("xx-xxx"));
    for (QLineEdit* f : {fpMmhlnr, MhlTxt}) {
        forms::setControlKind(f, forms::ControlKind::EditField);
        forms::beepOnRefusedInput(f);
    }
    okCMD = forms::commandButton(this, QStringLiteral("okCMD"), QStringLiteral("&Staðfesta"));
    Command2 = forms::commandButton(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"));

    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(LandNr, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Mhlnr"), this), 1, 0);
    g->addWidget(fpMmhlnr, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hæð-ein"), this), 1, 2);
    g->addWidget(MhlTxt, 1, 3);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(okCMD);
    hnappar->addWidget(Command2);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(g);
    allt->addLayout(hnappar);

    forms::setDefaultButton(this, okCMD);
    okCMD->setDefault(true);
    connect(okCMD, &QPushButton::clicked, this, &AddTengi::okCMDClick);
    forms::setUpForm(this, {.name = QStringLiteral("AddTengi"),
                            .caption = QStringLiteral("Bæta við tengi-einingu"),
                            .fixedSize = true,
                            .cancel = Command2,
                            .centreOnLoad = true,
                            .load = [] { forms::VenjulegurBendill(); }});
}

QString AddTengi::eining(const QString& mhlTxt)
{
    const qsizetype strik = mhlTxt.indexOf(u'-');
    const QString eining = (strik < 0 ? QString() : mhlTxt.mid(strik + 1, 3)).trimmed();
    // Three characters with a leading zero lose it: "01-012" gives "012" and then "12", while
    // "01-123" keeps "123". Shorter units stay as typed.
    return eining.size() == 3 && eining.startsWith(u'0') ? eining.right(2) : eining;
}

void AddTengi::okCMDClick()
{
    const QString texti = MhlTxt->text();
    // The parcel key comes from the global selection, not from the Tag of LandNr.
    BaetaVidTengieiningu(records::gValinLandeign.Landnr, fpMmhlnr->text(), texti.left(2), eining(texti));
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace properties
