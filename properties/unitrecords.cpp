#include "properties/unitrecords.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "properties/FastMynd.h"
#include "properties/requests.h"

namespace properties {

namespace {

constexpr int TengieiningLesStaerd = 20;
// Status 1 of request 576: the unit is a sub-unit of a property and keeps its name.
constexpr int UndireignHeiti = 1;

// A connection unit as request 177 answers it.
enum { tMhlnr = 1, tHaed, tEining, tTexti };

} // namespace

bool StofnaMatseiningu(const QString& faersla)
{
    return core::SendaBeint(MyndaMatseiningu, faersla, 120);
}

bool BreytaMatseiningu(const QString& faersla)
{
    const int stada = core::KallaABeidni(UppfaeraMatseiningu, faersla, 0);
    if (stada == 0) {
        core::SetjaSkilabod(QStringLiteral("Færslu breytt"));
        return true;
    }
    if (stada == UndireignHeiti && core::gBeidniStada.errorCode() == 0)
        forms::iMsgBox(QStringLiteral("Ekki leyfilegt að breyta heiti undireignar!"), forms::vbExclamation);
    else
        core::BirtaSkilabod(105);
    return false;
}

void BaetaVidTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed,
                          const QString& eining)
{
    core::Reply svar(FinnaTengieiningu,
                     landnr.trimmed() + mhlnr.trimmed() + haed.trimmed() + eining.trimmed(), 1,
                     TengieiningLesStaerd);
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        return;
    }
    if (!svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    FastMynd* gluggi = forms::loadedInstance<FastMynd>();
    if (!gluggi)
        return;
    gluggi->skrifaTengieiningu(gluggi->fyrstaAudaLina(), r.text(tMhlnr), r.text(tHaed), r.text(tEining),
                               r.text(tTexti));
    if (!TengjaTengieiningu(core::argText({landnr, r.text(tMhlnr), r.text(tHaed), r.text(tEining), "R", 0,
                                           "T", 0, gluggi->FnrTexti->text().trimmed()})))
        return;
    SkraTengiBreytingu(landnr, r.text(tMhlnr), r.text(tHaed), r.text(tEining), QStringLiteral("+"));
}

bool TengjaTengieiningu(const QString& texti)
{
    if (core::KallaABeidni(FestaTengieiningu, texti, 0) != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    return true;
}

void SkraTengiBreytingu(const QString& landnr, const QString& mhlnr, const QString& haed,
                        const QString& eining, const QString& formerki)
{
    core::SendaBeint(
        SkraTengieiningabreytingu,
        landnr.trimmed() + mhlnr.trimmed() + haed.trimmed() + eining.trimmed() + formerki.trimmed(), 0);
}

void EydaTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                      const QString& matseining)
{
    if (!core::SendaBeint(FjarlaegjaTengieiningu,
                          core::argText({landnr.trimmed(), mhlnr.trimmed(), haed.trimmed(), eining.trimmed(),
                                         matseining.trimmed()}),
                          0))
        return;
    SkraTengiBreytingu(landnr, mhlnr, haed, eining, QStringLiteral("-"));
    if (FastMynd* gluggi = forms::loadedInstance<FastMynd>())
        gluggi->EinSpread->DeleteRow(gluggi->EinSpread->ActiveRow());
    core::BirtaSkilabod(111);
}

} // namespace properties
