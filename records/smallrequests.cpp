/*
 * Sends single requests to the server and turns each answer into a text, a flag or a small record.
 * The usual path is the same throughout: the arguments are joined into one text, KallaABeidni
 * sends it and returns a status, and firstRow then fetches a row where one is wanted. That read
 * names no request, so it belongs directly after its own call. StofnaFasteignir departs from this
 * pattern, as it loops over several properties and wraps each in a transaction.
 */
#include "records/smallrequests.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "properties/propertynumbers.h"
#include "records/codelists.h"


namespace records {

namespace {

constexpr int NameReadSize = 256;
constexpr int OneLetterReadSize = 10;
constexpr int TwoLetterReadSize = 20;
constexpr int MunicipalityReadSize = 256;
constexpr int ReferenceReadSize = 40;
constexpr int PersonReadSize = 100;
constexpr int SerialReadSize = 30;
constexpr int ParcelKindReadSize = 256;
constexpr int ConfirmationsReadSize = 10;
constexpr int FeeReadSize = 280;
// The property was stored, its owners were not.
constexpr int EigendurEkkiSettir = 99;

// The first reply row of a request that answered; false when none came.
bool firstRow(QString& rod, int lesStaerd)
{
    // Any status but 0 counts as no row, so callers cannot tell an empty reply from a failed read.
    return core::LesaSvar(rod, lesStaerd) == 0;
}

} // namespace

QString FaHeiti(const QString& heitisnumer)
{
    QString rod;
    // The order of the two tests matters: the reply is read only when the request itself returned
    // 0.
    if (core::KallaABeidni(core::SaekjaHeitiNumers, core::argText({heitisnumer.trimmed()}), 1) != 0 || !firstRow(rod, NameReadSize))
        return QStringLiteral("Fannst ekki");
    return rod;
}

QString FaMatshlutamerki(const QString& landnr, const QString& mhlnr)
{
    QString rod;
    if (core::KallaABeidni(core::FaKodaEinsStafs, core::argText({landnr, mhlnr}), 1) != 0 ||
        !firstRow(rod, OneLetterReadSize))
        return QStringLiteral(" ");
    // The fallback above is one blank, but a row that came without text gives an empty string
    // here, so callers should be ready for both.
    return rod.left(1);
}

QString FaSkiptiadferd(const QString& lykill)
{
    QString rod;
    // The key already carries its semicolons and is therefore sent without argText, which would
    // add one more.
    if (core::KallaABeidni(core::FaKodaTveggjaStafa, lykill, 1) != 0 || !firstRow(rod, TwoLetterReadSize))
        return QStringLiteral(" ");
    return rod.left(2);
}

QString FaSveitarfelag(const QString& lykill, const QString& tegund)
{
    QString texti;
    // An empty kind and "S" share one path, where byggdKey splits the location key into fields.
    // For another kind the key stays whole, with a blank field between it and the kind.
    if (tegund.isEmpty() || tegund == QLatin1StringView("S"))
        texti = byggdKey(lykill) + core::argText({"S"});
    else
        texti = core::argText({lykill, " ", tegund});
    if (core::KallaABeidni(core::SaekjaSveitarfelagsheiti, texti, 1) != 0)
        return QString();
    QString rod;
    firstRow(rod, MunicipalityReadSize);
    return rod.trimmed();
}

QString SaekjaTilvisun(const QString& numer, const QString& notandanumer)
{
    const int result =
        core::KallaABeidni(core::UthlutaTilvisun, core::argText({numer.trimmed(), notandanumer.trimmed()}), 1);
    QString rod;
    // The status record is tested besides the returned status, so an error noted there gives
    // "000000" even when the call returned 0.
    if (result != 0 || core::gBeidniStada.errorCode() != 0 || !firstRow(rod, ReferenceReadSize))
        return QStringLiteral("000000");
    return rod.trimmed();
}

QString FinnaAdila(const QString& kennitala)
{
    // The number is sent trimmed and without argText, so no semicolon follows it.
    if (core::KallaABeidni(core::FinnaNafnKennitolu, kennitala.trimmed(), 1) != 0) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral(" Viðkomandi fannst ekki!"));
        core::SkrifaLogg(QStringLiteral("leit að nafni"));
        forms::iMsgBox(QStringLiteral("Viðkomandi fannst ekki"), forms::vbOKOnly, QStringLiteral("Villa í kennitölu"));
        return QString();
    }
    QString rod;
    firstRow(rod, PersonReadSize);
    return rod.trimmed();
}

bool SaekjaRadnumer(QString& radnumer)
{
    // Set before the request, so the caller has a defined value on every way out.
    radnumer = QStringLiteral("0");
    const int result = core::KallaABeidni(core::FaRadnumer, QString(), 0);
    if (result != 0) {
        core::tellRequestFailure(QStringLiteral("Villa ") + QString::number(result) +
                                     QStringLiteral(" ekki tókst að fá raðnúmer"),
                                 forms::vbOKOnly);
        return false;
    }
    QString rod;
    // A request that answered without a row still returns true, with the number left at "0".
    // Callers that need a real number must test for that as well.
    if (firstRow(rod, SerialReadSize))
        radnumer = core::SaekjaSvid(rod, 1);
    return true;
}

QString SaekjaGerdLandeignar(const QString& landnr)
{
    if (core::KallaABeidni(core::LesaGerdLandeignar, core::argText({landnr}), 0) != 0) {
        forms::iMsgBox(QStringLiteral("Ekki tókst á fá gerð landeignar"), forms::vbExclamation);
        return QString();
    }
    QString rod;
    firstRow(rod, ParcelKindReadSize);
    return core::SaekjaSvid(rod, 1);
}

bool ErLokadFyrirStadfestingar()
{
    if (core::KallaABeidni(core::KannaOpnunStadfestinga, QString(), 0) != 0)
        return false;
    QString rod;
    if (!firstRow(rod, ConfirmationsReadSize))
        return true;
    // Only the exact text "0" means open; a blank or any other text counts as closed.
    return core::SaekjaSvid(rod, 1) != QLatin1StringView("0");
}

bool AthugaLandeignarstodu(const QString& landnr, const QString& maski)
{
    // The status is itself the answer here: 1 is yes, while 0, which means success elsewhere, is
    // no, like every other value.
    return core::KallaABeidni(core::AthugaLandeignarmerki, core::argText({landnr, maski}), 0) == 1;
}

int AthugaStoduEignar(const QString& fastnr, int notandanumer)
{
    // The caller gets the server's status unchanged otherwise, so -1 has to be told apart from the
    // values it handles.
    if (core::gSkrifheimild == 0)
        return -1;
    return core::KallaABeidni(core::AthugaStoduFasteignar, core::argText({fastnr, notandanumer}), 0);
}

bool SkraStoduEiningar(const QString& lykill, const QString& stafur)
{
    return core::KallaABeidni(core::SkraStoduNotkunareiningar,
                              core::argText({core::ArgField::joined(lykill), core::gNotandanumer, stafur}),
                              0) == 0;
}

bool TakaAfFasteign(const QString& matsnr)
{
    return core::KallaABeidni(core::TakaMatseininguAfFasteign, core::argText({matsnr}), 0) == 0;
}

bool SkraMatsstig(const QString& landnr, const QString& texti, const QString& tegund,
                  const std::optional<QString>& lykill)
{
    // The kind goes before the text in the request, the reverse of the parameter order. The key,
    // when given, becomes a fourth field at the end.
    QString rod = core::argText({landnr, tegund, texti});
    if (lykill)
        rod += core::argText({*lykill});
    if (core::KallaABeidni(core::SkraMatsstigsbeidni, rod, 0) == 0) {
        core::BirtaSkilabod(106);
        return true;
    }
    core::BirtaSkilabod(105);
    return false;
}

bool SkraGjaldtoku(const QString& texti)
{
    const int result = core::KallaABeidni(core::SkraGjaldtokuakvordun, texti, 0);
    if (result == 0)
        return true;
    core::tellRequestFailure(QStringLiteral("Villa ") + QString::number(result) +
                                 QStringLiteral(" ekki tókst að skrá gjaldtöku"),
                             forms::vbOKOnly);
    return false;
}

std::optional<FeeDecision> SaekjaGjaldtoku(const QString& texti)
{
    if (core::KallaABeidni(core::SaekjaGjaldtokuakvordun, texti, 0) != 0)
        return std::nullopt;
    QString rod;
    // The result of the read is not tested, because the check of field 2 lets only a row with "N"
    // there go further.
    firstRow(rod, FeeReadSize);
    // Only a decision that may still be changed is shown for editing.
    if (core::SaekjaSvid(rod, 2) != QLatin1StringView("N"))
        return std::nullopt;
    return FeeDecision{.akvordun = core::SaekjaSvid(rod, 1),
                       .skyring = core::SaekjaSvid(rod, 3),
                       .notandi = core::SaekjaSvid(rod, 4)};
}

bool SkraBeidni(const QString& texti1, const QString& texti2, int beidni)
{
    // With texti1 "A", texti2 "B;" and user 7 the server receives "A;B;7;".
    if (core::KallaABeidni(
            beidni,
            core::argText({texti1, core::ArgField::joined(texti2 + QString::number(core::gNotandanumer))}),
            0) != 0) {
        core::BirtaSkilabod(105);
        return false;
    }
    core::BirtaSkilabod(106);
    return true;
}

bool StofnaFasteignir(const QString& texti, const QString& landnr, const QString& mhlnr, int fjoldi)
{
    // Tells that a number was allocated, not that a property was stored. With a count of 0 the
    // loop never runs and the result is false.
    bool uthlutad = false;
    for (int i = 0; i < fjoldi; ++i) {
        const QString numer = properties::FaNyttFasteignanumer(landnr);
        // An empty number means the allocation failed (already reported): a
        // property record without a number is never sent.
        if (numer.trimmed().isEmpty() || numer.trimmed() == QLatin1StringView("0"))
            continue;
        uthlutad = true;
        // Each property in a transaction of its own, so that a refusal takes
        // back that property alone; a refused commit is left as the server
        // left it, and the next property still comes.
        core::TransactionGuard faersla;
        // When no transaction can be opened nothing is sent for this number, and the loop goes on
        // to the next property.
        if (!faersla.begin(0))
            continue;
        const QString skraning = core::argText({numer, landnr, texti, "0", mhlnr, "9999", " ", "0", " "});
        const int result = core::KallaABeidni(core::SkraFasteign, skraning, 0);
        if (result == 0) {
            faersla.commit(0, core::TransactionGuard::Refused::Leave);
            continue;
        }
        // This status is no refusal: the property is committed without owners and the run
        // continues, so a 99 on the second of three still lets the third be sent.
        if (result == EigendurEkkiSettir) {
            forms::iMsgBox(QStringLiteral("Ekki tókst að setja eigendur á fasteign F") + numer, forms::vbOKOnly);
            faersla.commit(0, core::TransactionGuard::Refused::Leave);
            continue;
        }
        // Rolled back before the refusal is told; the rollback overwrites the
        // status record, so the refusal's code is kept first.
        const QString villukodi = QString::fromLatin1(core::gBeidniStada.Villukodi);
        faersla.rollback();
        forms::iMsgBox(QStringLiteral("Tókst ekki að búa til fasteign F") + numer + QStringLiteral("  villa ") +
                    villukodi,
                forms::vbOKOnly);
        // Ends the whole run, unlike the cases above. If the second of three is refused, the first
        // keeps its own commit, the third is never asked for, and the result is still true.
        break;
    }
    return uthlutad;
}

} // namespace records
