/*
 * Lets the user choose which kinds of parcel the list window shows, by four tick boxes that are
 * remembered between uses. The constructor builds the boxes and fills them from the user's
 * setting; the button marks the choice on the list window, runs the filter, saves the boxes and
 * closes. The saved parts stand in another order than the boxes on the screen, so load and
 * cmdAframClick must be changed together.
 */
#include "parcels/frmSiaLod.h"

#include "forms/formframe.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "parcels/frmVLand.h"
#include "parcels/listfilters.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace parcels {

namespace {

const QString LodirKey = QStringLiteral("Lóðir");

// A saved part: 0 clears the box; a missing or unreadable part ticks it.
bool partTicked(const QStringList& parts, int i)
{
    // Ticking in doubtful cases means that a damaged or short setting shows too many parcels
    // rather than hiding some.
    if (i >= parts.size())
        return true;
    bool ok = false;
    const int v = parts.at(i).trimmed().toInt(&ok);
    return !ok || v != 0;
}

QString digit(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmSiaLod::frmSiaLod(QWidget* parent) : ListFilterDialog(parent)
{
    ChkIbudir = forms::control<QCheckBox>(this, QStringLiteral("ChkIbudir"), QStringLiteral("Íbúðarlóðir"));
    chksumar = forms::control<QCheckBox>(this, QStringLiteral("chksumar"), QStringLiteral("Sumarhúsalóðir"));
    chkjardir = forms::control<QCheckBox>(this, QStringLiteral("chkjardir"), QStringLiteral("Jarðir"));
    ChkIdnadur = forms::control<QCheckBox>(this, QStringLiteral("ChkIdnadur"), QStringLiteral("Atvinnulóðir"));
    auto* kassar = new QVBoxLayout;
    for (QCheckBox* box : {ChkIbudir, chksumar, chkjardir, ChkIdnadur})
        kassar->addWidget(box);
    cmdAfram = setUpFilter({.name = QStringLiteral("frmSiaLod"),
                            .caption = QStringLiteral("Tegund landeigna"),
                            .widthTwips = 2820,
                            .heightTwips = 2490,
                            .buttonName = QStringLiteral("cmdAfram"),
                            .buttonText = QStringLiteral("Áfram"),
                            .stretch = true,
                            .titleOnly = true},
                           nullptr, kassar);
    connect(cmdAfram, &QPushButton::clicked, this, &frmSiaLod::cmdAframClick);
    // The boxes must exist before the saved choice can be put into them.
    load();
}

void frmSiaLod::load()
{
    // The parts are, in order, ChkIbudir, ChkIdnadur, chksumar and chkjardir. A setting of two
    // parts holds only the first two, and the others are then ticked: "1|0" clears ChkIdnadur
    // alone.
    const QStringList parts =
        core::userSetting(SiurSection, LodirKey, QStringLiteral("1|1|1|1")).split(QLatin1Char('|'));
    ChkIbudir->setChecked(partTicked(parts, 0));
    ChkIdnadur->setChecked(partTicked(parts, 1));
    if (parts.size() == 2) {
        chksumar->setChecked(true);
        chkjardir->setChecked(true);
    } else {
        chksumar->setChecked(partTicked(parts, 2));
        chkjardir->setChecked(partTicked(parts, 3));
    }
}

KindChoice frmSiaLod::choice() const
{
    return {.ibudir = ChkIbudir->isChecked(),
            .idnadur = ChkIdnadur->isChecked(),
            .sumar = chksumar->isChecked(),
            .jardir = chkjardir->isChecked()};
}

void frmSiaLod::cmdAframClick()
{
    // Using the list window loads it, hidden, when it is not loaded.
    frmVLand& list = forms::instance<frmVLand>();
    const KindChoice kinds = choice();
    const bool anyTicked = kinds.ibudir || kinds.idnadur || kinds.sumar || kinds.jardir;
    // With no box ticked the list is marked as showing all kinds, just as with no restriction.
    const bool restricted = kinds.restricted() && anyTicked;
    list.showKindMark(restricted ? kindLabel(kinds) : QStringLiteral("Valdar landeignir : Allar"),
                      restricted);
    SiaLandeignir();
    // The boxes are saved as they stand, so an empty choice is stored as "0|0|0|0" and comes back
    // with all four boxes clear.
    core::setUserSetting(
        SiurSection, LodirKey,
        QStringList{digit(ChkIbudir), digit(ChkIdnadur), digit(chksumar), digit(chkjardir)}.join(
            QLatin1Char('|')));
    done(Accepted);
}

} // namespace parcels
