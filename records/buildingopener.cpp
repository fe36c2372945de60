/*
 * Reads one building record from the server into the shared gMatshlutafaersla and puts the
 * building record window in front of the user. OpnaMatshluta sends the request, stores the save
 * request code and parses the reply row, then hands the parcel's name to SynaMatshluta, which
 * loads the window from the shared record. The record must therefore be filled before
 * SynaMatshluta runs, and the window is locked only after it has been loaded.
 */
#include "records/buildingopener.h"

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

namespace records {

namespace {

constexpr int LesStaerd = 350;

// The reply fields that make up the parcel's name.
enum NafnSvid { nGata = 57, nNumer = 58 };

} // namespace

void OpnaMatshluta(const QString& landnr, const QString& mhlnr, int vistkodi)
{
    core::Reply reply(SaekjaByggingarmatshluta, core::argText({landnr, mhlnr}), 1, LesStaerd);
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
    gVistkodiMatshluta = vistkodi;
    if (reply.next()) {
        const core::ReplyRow& r = reply.row();
        LesaMatshlutafaerslu(r.line());
        // The model list's codes have two digits.
        QString& model = gMatshlutafaersla.Velmatsmodel;
        // A model of "7" becomes "07", while an empty model stays empty instead of turning into
        // "00".
        if (!model.isEmpty())
            model = model.rightJustified(2, u'0');
        SynaMatshluta(r.text(nGata) + u' ' + r.text(nNumer));
    }
    valuation::frmSBygg* w = forms::loadedInstance<valuation::frmSBygg>();
    // The window is looked up, not created, so nothing is locked when no instance is loaded.
    if (w && core::gSkrifheimild == 0) {
        forms::LaesaGlugga(w);
        w->stillaNotaeiningu(true);
    }
    forms::VenjulegurBendill();
}

void SynaMatshluta(const QString& nafn)
{
    forms::instance<valuation::frmSBygg>().load(nafn);
}

} // namespace records
