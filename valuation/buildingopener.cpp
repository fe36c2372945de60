/*
 * Reads a building part from the server into the shared gMatshlutafaersla and shows it in
 * frmSBygg. OpnaMatshluta does the reading and the error messages, and SynaMatshluta only loads
 * the window with the parcel's name, so the record has to be in place first. Without write
 * permission the window is locked once it is filled.
 */
#include "valuation/buildingopener.h"

#include "core/replycodes.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "valuation/frmSBygg.h"

namespace valuation {

namespace {

constexpr int LesStaerd = 350;

// The reply fields that make up the parcel's name.
enum NafnSvid { nGata = 57, nNumer = 58 };

} // namespace

void OpnaMatshluta(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply reply(records::SaekjaByggingarmatshluta, core::argText({landnr, mhlnr}), 1, LesStaerd);
    if (!reply.ok()) {
        if (core::gBeidniStada.errorCode() == core::FaerslaFannstEkki)
            forms::iMsgBox(
                QStringLiteral(
                    "Færsla fannst ekki, aðeins hægt að stofna nýjan matshluta með skráningartöflu."),
                forms::vbOKOnly);
        else
            forms::iMsgBox(QStringLiteral("Villa: leita að færslu"), forms::vbOKOnly);
        forms::VenjulegurBendill();
        return;
    }
    // Set only after a successful reply, so a failed lookup leaves the save request in force
    // untouched.
    records::gVistkodiMatshluta = vistkodi;
    if (reply.next()) {
        const core::ReplyRow& r = reply.row();
        records::LesaMatshlutafaerslu(r.line());
        // The model list's codes have two digits.
        QString& model = records::gMatshlutafaersla.Velmatsmodel;
        // "1" becomes "01"; an empty code stays empty instead of turning into "00".
        if (!model.isEmpty())
            model = model.rightJustified(2, u'0');
        SynaMatshluta(r.text(nGata) + u' ' + r.text(nNumer));
    }
    // Looks the window up without creating it, so an empty reply does not bring one into being.
    frmSBygg* w = forms::loadedInstance<frmSBygg>();
    if (w && core::gSkrifheimild == 0) {
        forms::LaesaGlugga(w);
        w->stillaNotaeiningu(true);
    }
    forms::VenjulegurBendill();
}

void SynaMatshluta(const QString& nafn)
{
    forms::instance<frmSBygg>().load(nafn);
}

} // namespace valuation
