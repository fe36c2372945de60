/*
 * Sends the requests that read, create and change valuation units and that add or remove their
 * connection units, and keeps the window FastMynd in step with the answers. A read runs from
 * LesaMatseiningu to SynaMatseiningu, which copies the reply's first row into a Matseining, notes
 * the unit's place in records::gValinnMatshluti and loads the window. The routines that return a
 * bool report a refusal themselves, so callers need only stop. Adding a connection unit writes the
 * grid row first and takes it back if the link is refused; removing one changes the grid only
 * after the server has agreed.
 */
#include "properties/unitrecords.h"

#include "core/directrequest.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "properties/FastMynd.h"
#include "properties/propertynumbers.h"
#include "properties/requests.h"
#include "records/recordvars.h"

namespace properties {

namespace {

constexpr int TengieiningLesStaerd = 20;
constexpr int MatseiningLesStaerd = 400;

// A direct call of the valuation-unit records: status message `tokst` when
// the server took it (0 clears the panel), 105 when it answered with an
// error code, and after a failed call the connector's words in an
// information box.
bool beint(int beidni, const QString& texti, int tokst)
{
    // The failure has been reported by this call, so callers add no message of their own.
    if (!core::SendaBeint(beidni, texti, core::BeintSkil{.kassi = core::vbInformation}))
        return false;
    core::BirtaSkilabod(tokst);
    return true;
}

// The unit row of request 661, by the fields the window uses.
enum {
    // Fields count from 1, and a name without a number follows the one before it: mGerd is 12,
    // mEpilog 20 and mBirtLandnr 50. The set numbers jump over fields 9 to 10, 21 to 34 and 36 to
    // 42. A name put in between shifts those after it, up to the next set number.
    mNumer = 1,
    mLandnr,
    mMhlnr,
    mHaed,
    mEining,
    mHeitinumer,
    mNotkodi,
    mNotkun,
    mSkattflokkur = 11,
    mGerd,
    mSkjal,
    mLodPros,
    mMhlPros,
    mDags,
    mHeimild,
    mHeiti,
    mHusnumer,
    mEpilog,
    mFepilog = 35,
    mSkattpr = 43,
    mAdferd,
    mHusPros,
    mrLodPros,
    mrMhlPros,
    mrFastPros,
    mFastPros,
    mBirtLandnr
};

// A floor or unit as 661 carries it: its first two characters, "* " when not given.
QString hluti661(const QString& t)
{
    // "0102" is sent as "01", and a single character goes as it is. Blankness is judged on the
    // trimmed text, but the cut is made on the text as given, so leading spaces count towards the
    // two characters.
    return t.trimmed().isEmpty() ? QStringLiteral("* ") : t.left(2);
}

// Status 1 of request 576: the unit is a sub-unit of a property and keeps its name.
constexpr int UndireignHeiti = 1;

} // namespace

void LesaMatseiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                     int skoda, int tegund, const QString& matsnr, const QString& tag)
{
    // The part is sent whole, and as a bare "*" when empty; only the floor and the unit go through
    // hluti661 with its two characters.
    const QString hluti = mhlnr.trimmed();
    core::Reply svar(SaekjaMatseiningu,
                     core::argText({tegund == -1 ? "F" : "L", landnr.trimmed(),
                                    hluti.isEmpty() ? QStringLiteral("*") : hluti, hluti661(haed),
                                    hluti661(eining), matsnr}),
                     1, MatseiningLesStaerd);
    // Returns before any window is touched, so a FastMynd already open keeps the unit it shows.
    if (!svar.ok()) {
        core::SetjaSkilabod(QStringLiteral("Villa: (%1) lesa faste").arg(svar.status()));
        return;
    }
    SynaMatseiningu(tag, svar, skoda != 0);
}

void SynaMatseiningu(const QString& tag, core::Reply& svar, bool skoda)
{
    forms::Stundaglas();
    // Only the first row is used. Each way out from here on must put the normal cursor back.
    if (!svar.next()) {
        forms::VenjulegurBendill();
        return;
    }
    const core::ReplyRow& r = svar.row();
    // The fields are set by name but must follow the order in which Matseining declares them, as
    // C++ demands; a new field has to be placed accordingly.
    const Matseining m{.adferd = r.number(mAdferd),
                       .numer = r.text(mNumer),
                       .landnr = r.text(mLandnr),
                       .birtLandnr = r.text(mBirtLandnr),
                       .mhlnr = r.text(mMhlnr),
                       .haed = r.text(mHaed),
                       .eining = r.text(mEining),
                       .heitinumer = r.text(mHeitinumer),
                       .notkodi = r.text(mNotkodi),
                       .notkun = r.text(mNotkun),
                       .skattflokkur = r.text(mSkattflokkur),
                       .gerd = r.text(mGerd),
                       .skjal = r.text(mSkjal),
                       .dags = r.text(mDags),
                       .heimild = r.text(mHeimild),
                       .heiti = r.text(mHeiti),
                       .husnumer = r.text(mHusnumer),
                       .epilog = r.text(mEpilog),
                       .fepilog = r.text(mFepilog),
                       .lodPros = r.text(mLodPros),
                       .mhlPros = r.text(mMhlPros),
                       .skattpr = r.text(mSkattpr),
                       .husPros = r.text(mHusPros),
                       .fastPros = r.text(mFastPros),
                       .rLodPros = r.text(mrLodPros),
                       .rMhlPros = r.text(mrMhlPros),
                       .rFastPros = r.text(mrFastPros)};
    // A window left read-only by an earlier view cannot be opened up again:
    // a unit opened for change gets a fresh one.
    if (FastMynd* fyrri = forms::loadedInstance<FastMynd>(); fyrri && fyrri->erLaestur())
        forms::unloadWindow(fyrri);
    FastMynd& w = forms::instance<FastMynd>();
    // The unit's own place, which its connection units are marked against.
    records::ValinnMatshluti& valinn = records::gValinnMatshluti;
    // This record is shared: BreytaTengi finds its settlement line through it as well, so showing
    // a unit also moves that choice.
    valinn.Mhlnr = m.mhlnr;
    valinn.Haed = m.haed;
    valinn.Numer = m.eining;
    w.load(m, skoda, tag);
    core::mainWindowLink().showChild(&w);
    forms::VenjulegurBendill();
}

bool StofnaMatseiningu(const QString& faersla)
{
    return beint(MyndaMatseiningu, faersla, 120);
}

bool BreytaMatseiningu(const QString& faersla)
{
    const int stada = core::KallaABeidni(UppfaeraMatseiningu, faersla, 0);
    if (stada == 0) {
        core::SetjaSkilabod(QStringLiteral("Færslu breytt"));
        return true;
    }
    // Status 1 means the refused renaming only when no error code came with it; with one, the
    // general error message is shown instead.
    if (stada == UndireignHeiti && core::gBeidniStada.errorCode() == 0)
        forms::iMsgBox(QStringLiteral("Ekki leyfilegt að breyta heiti undireignar!"), forms::vbExclamation);
    else
        core::BirtaSkilabod(105);
    return false;
}

void BaetaVidTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed,
                          const QString& eining)
{
    // The key is one run of characters without separators: parcel 123456, part 01, floor 02 and
    // unit 03 give "123456010203". The linking request further down takes separate arguments
    // instead.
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
    // Without the window there is no unit to link to, since its number comes from
    // gluggi->matsnr(); the routine ends without a message.
    if (!gluggi)
        return;
    // Kept in a variable because the row is no longer the first empty one once it is written, and
    // a refused link must remove this very row.
    const int rod = gluggi->fyrstaAudaLina();
    gluggi->skrifaTengieiningu(rod, r.text(TengiMhlnr), r.text(TengiHaed), r.text(TengiEining), r.text(TengiTexti));
    if (!TengjaTengieiningu(core::argText({landnr, r.text(TengiMhlnr), r.text(TengiHaed), r.text(TengiEining), "R", 0,
                                           "T", 0, gluggi->matsnr()}))) {
        // The server did not link it: the grid must not show it as linked.
        gluggi->eydaTengilinu(rod);
        return;
    }
    // Logged only after the link is made, with the place as the server's row gave it and not as
    // the caller typed it.
    SkraTengiBreytingu(landnr, r.text(TengiMhlnr), r.text(TengiHaed), r.text(TengiEining), QStringLiteral("+"));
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
    // The sign closes the same unseparated key, as in "123456010203+". The result is not passed
    // on: a refused log entry is shown to the user but does not undo the link or removal before
    // it.
    beint(SkraTengieiningabreytingu,
          landnr.trimmed() + mhlnr.trimmed() + haed.trimmed() + eining.trimmed() + formerki.trimmed(), 0);
}

void EydaTengieiningu(const QString& landnr, const QString& mhlnr, const QString& haed, const QString& eining,
                      const QString& matseining)
{
    // A refusal ends it here, before the log and the grid, so the row stays as long as the server
    // keeps the link.
    if (!beint(FjarlaegjaTengieiningu,
               core::argText({landnr.trimmed(), mhlnr.trimmed(), haed.trimmed(), eining.trimmed(),
                              matseining.trimmed()}),
               0))
        return;
    SkraTengiBreytingu(landnr, mhlnr, haed, eining, QStringLiteral("-"));
    // The row is not looked up from the arguments: the active row must be the one of the unit
    // passed in, or another line disappears from the grid.
    if (FastMynd* gluggi = forms::loadedInstance<FastMynd>())
        gluggi->eydaTengilinu(gluggi->virkTengilina());
    // Comes last because an accepted beint call with message 0 clears the status panel and would
    // wipe this text.
    core::BirtaSkilabod(111);
}

} // namespace properties
