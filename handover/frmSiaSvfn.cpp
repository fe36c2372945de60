/*
 * Lets the user narrow the handed-over parcel list to a from-to range of municipalities. The
 * constructor fills both combo boxes with the same items from the server and looks up the saved
 * ends in them. The notice filter takes its range from the boxes through svfnFra() and svfnTil(),
 * not from the setting. The button handler filters and saves even when the parcel list window is
 * not loaded; only the marks on that window are then skipped.
 */
#include "handover/frmSiaSvfn.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmVLand.h"
#include "parcels/listfilters.h"
#include "parcels/parcellist.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace handover {

namespace {

const QString FraKey = QStringLiteral("Frá svfn");
const QString TilKey = QStringLiteral("Til svfn");

} // namespace

QString savedRangeText()
{
    // Each end falls back on its own: with only the upper end saved, the text still starts from
    // 0000-00.
    const QString fra = parcels::savedFraSvfn();
    const QString til = parcels::savedTilSvfn();
    return (fra.isEmpty() ? QStringLiteral("0000-00 ") : fra) + QStringLiteral(" til og með ") +
           (til.isEmpty() ? QStringLiteral("8999-99") : til);
}

frmSiaSvfn::frmSiaSvfn(QWidget* parent) : ListFilterDialog(parent)
{
    Label2 = forms::control<QLabel>(
        this, QStringLiteral("Label2"),
        QStringLiteral(
            "Hér er hægt að velja þau sveitarfélög sem notandi vill að birtist í afhentum gögnum.  "
            "Aðeins er hægt að velja úr þau sveitarfélög sem notandi hefur réttindi í."));
    Label2->setWordWrap(true);
    cmbFsvfn = forms::control<QComboBox>(this, QStringLiteral("cmbFsvfn"));
    cmbTsvfn = forms::control<QComboBox>(this, QStringLiteral("cmbTsvfn"));
    cmdAfram = setUpFilter({.name = QStringLiteral("frmSiaSvfn"),
                            .caption = QStringLiteral("Sveitarfélög sem eiga að birtast í afhentum gögnum"),
                            .widthTwips = 5580,
                            .heightTwips = 2355,
                            .buttonName = QStringLiteral("cmdAfram"),
                            .buttonText = QStringLiteral("Á&fram"),
                            .titleOnly = true},
                           Label2,
                           rangeRows(QStringLiteral("Frá sveitarfélagi"), cmbFsvfn,
                                     QStringLiteral("Til sveitarfélags"), cmbTsvfn));
    connect(cmdAfram, &QPushButton::clicked, this, &frmSiaSvfn::cmdAframClick);
    FyllaSiuSveitarfelaga();
}

void frmSiaSvfn::FyllaSiuSveitarfelaga()
{
    cmbFsvfn->clear();
    cmbTsvfn->clear();
    core::Reply reply(core::SaekjaSveitarfelogNotanda,
                      core::argText({core::gNotandanumer, QStringLiteral("KORVALE")}), core::gRadafjoldi, 80);
    if (reply.ok()) {
        for (const core::ReplyRow& row : reply) {
            const QString text =
                row.text(1) + QLatin1Char('-') + row.text(2) + QStringLiteral(": ") + row.text(3);
            // Both code parts are joined into one number: "1300" and "00" give 130000. Leading
            // zeros are lost, and text that is no number gives 0.
            const int data = (row.text(1) + row.text(2)).toInt();
            cmbFsvfn->addItem(text, data);
            cmbTsvfn->addItem(text, data);
        }
    }
    forms::FinnaILista(cmbFsvfn, parcels::savedFraSvfn());
    const QString til = parcels::savedTilSvfn();
    forms::FinnaILista(cmbTsvfn, til);
    // A saved upper end beginning with 8999 overrides the search above with the third item from
    // the end: ten items give index 7. Lists of fewer than three are left out, as the index would
    // be negative.
    if (til.startsWith(QLatin1String("8999")) && cmbTsvfn->count() >= 3)
        cmbTsvfn->setCurrentIndex(cmbTsvfn->count() - 3);
}

QString frmSiaSvfn::svfnFra() const
{
    return cmbFsvfn->currentText();
}

QString frmSiaSvfn::svfnTil() const
{
    return cmbTsvfn->currentText();
}

void frmSiaSvfn::cmdAframClick()
{
    // The full range runs from the first item to the last: of ten items, 0 and 9 count as
    // unrestricted, 0 and 8 as narrower.
    const bool narrower = cmbFsvfn->currentIndex() != 0 || cmbTsvfn->currentIndex() != cmbTsvfn->count() - 1;
    parcels::frmVLand* list = forms::loadedInstance<parcels::frmVLand>();
    if (list)
        list->showMunicipalityMark(narrower);
    parcels::SiaLandeignir();
    core::setUserSetting(parcels::SiurSection, FraKey, cmbFsvfn->currentText());
    core::setUserSetting(parcels::SiurSection, TilKey, cmbTsvfn->currentText());
    // Must follow the two saves: savedRangeText() reads the stored ends and would otherwise show
    // the former range.
    if (list)
        list->showMunicipalityRange(savedRangeText());
    done(Accepted);
}

} // namespace handover
