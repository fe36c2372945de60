/*
 * Signs a user in, fills the shared rights flags and checks which database the connection reached.
 * LesaRettindi and SaekjaRettindi are two ways to fill the same flags: the first reads the whole
 * list from one reply, the second sends one check per code. Both clear the flags first and find
 * the flag for a code through flagOf. SkraInn stores the number from the reply in gInnskradNumer,
 * while the rights checks read gNotandanumer, so that one must be set before they run.
 */
#include "core/login.h"
#include "core/messages.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/user.h"

#include <cstring>

namespace core {

namespace {

constexpr int LoginReadSize = 1024;
constexpr int RightsReadSize = 1024;
constexpr int LookupReadSize = 256;
constexpr int DatabaseReadSize = 1024;

// The right codes that set a flag, as the rights list names them.
struct RightFlag {
    QLatin1StringView code;
    bool* flag;
};

// The entries point at the shared flags themselves, so writing through one changes the state the
// rest of the program reads. A checked right without an entry, such as BREYTA_LOD, is asked for
// but sets nothing.
const RightFlag rightFlags[] = {
    {RetturStadfestaStofnhluta, &gbStadfestaStofnhluta},
    {RetturTengingEigna, &gbTengingEigna},
    {RetturStadfestaMannvirki, &gbStadfestaMannvirki},
    {RetturBreytaStofnhluta, &gbBreytaStofnhluta},
    {RetturAfhendaQta, &gbAfhendaStofnun},
    {RetturAfhendaSyslara, &gbAfhendaSyslara},
    {RetturSkraGjaldendur, &gbSkraGjaldendur},
    {RetturUthlMatsnr, &gbUthlMatsnr},
    {RetturSkrSkraningartoflu, &gbSkrSkraningartoflu},
    {RetturFlytjaMilliLoda, &gbFlytjaMilliLoda},
    {RetturLandupplysingar, &gbLandupplysingar},
    {RetturGjaldtaka, &gbGjaldtaka},
    {RetturTeikn, &gbTeikn},
};

// The rights checked one by one, in the order the server is asked.
const QLatin1StringView checkedRights[] = {
    RetturStadfestaStofnhluta,
    RetturTengingEigna,
    RetturStadfestaMannvirki,
    RetturBreytaMannvirki,
    RetturBreytaStofnhluta,
    RetturAfhendaQta,
    RetturAfhendaSyslara,
    RetturSkraGjaldendur,
    RetturUthlMatsnr,
    RetturBreytaGjaldendum,
    RetturBreytaLod,
    RetturSkodaVinnugrunn,
    RetturSkrSkraningartoflu,
    RetturFlytjaMilliLoda,
    RetturGjaldtaka,
    RetturLandupplysingar,
    RetturTeikn,
};

// The comparison is case-sensitive and the codes are upper case, so text from the server must be
// upper-cased first. Callers must test for nullptr, which means the code has no flag.
bool* flagOf(QStringView code)
{
    for (const RightFlag& r : rightFlags)
        if (code == r.code)
            return r.flag;
    return nullptr;
}

// The message for each refusal word of the login reply.
QString refusalMessage(const QString& word)
{
    // Words must match exactly, case included. An unlisted word gives an empty message, which
    // SkraInn takes as nothing to show.
    static const struct {
        const char* word;
        const char* message;
    } refusals[] = {
        {"password", "Lykilorð rangt"},
        {"lokun", "Aðgangi hefur verið lokað"},
        {"Vantar rettindi", "Hefur ekki réttindi í þessu kerfi"},
        {"timeout", "Aðgangur útrunninn"},
        {"Notandi fannst ekki", "Notandi fannst ekki"},
        {"no connect", "Gat ekki tengst gagnagrunni"},
    };
    for (const auto& r : refusals)
        if (word == QLatin1StringView(r.word))
            return QString::fromUtf8(r.message);
    return QString();
}

// A registrant number as a 16-bit integer; false when the text is not one.
bool toRegistrantNumber(const QString& text, int& number)
{
    bool ok = false;
    // toShort accepts -32768 to 32767, so "1234" is stored as it is, while "40000" or an empty
    // text fails and leaves 0.
    const short n = text.trimmed().toShort(&ok);
    number = ok ? n : 0;
    return ok;
}

// The first row of a lookup that answers with one trimmed text.
QString lookup(int beidni, const QString& texti)
{
    // Any non-zero status counts as a failure here, whereas SkraInn gives up only on a negative
    // one. An empty row from a successful request comes back as an empty text, not as FannstEkki.
    if (KallaABeidni(beidni, texti, 1) != 0)
        return QString::fromLatin1(FannstEkki);
    QString row;
    LesaSvar(row, LookupReadSize);
    return row.trimmed();
}

} // namespace

bool SkraInn(const QString& notandi, const QString& lykilord)
{
    // A refusal arrives as a word in the reply, so a positive status still goes on to read the
    // row.
    if (KallaABeidni(SkraInnNotanda, argText({notandi, lykilord}), 1) < 0)
        return false;
    QString row;
    LesaSvar(row, LoginReadSize);
    const QString word = SaekjaSvid(row, 1);
    if (word == QLatin1StringView("tengdur")) {
        const QString number = SaekjaSvid(row, 2);
        // A bad number does not undo the login: the error is reported, gInnskradNumer becomes 0
        // and the result is still true.
        if (!toRegistrantNumber(number, gInnskradNumer))
            BirtaVillu(13, QStringLiteral("Notandanúmer í svari miðlara er ekki tala: ") + number);
        gInnskraningTexti = SaekjaSvid(row, 5);
        return true;
    }
    const QString message = refusalMessage(word);
    if (!message.isEmpty())
        core::message(message, vbOKOnly);
    return false;
}

void HreinsaRettindi()
{
    clearRightsFlags();
}

void LesaRettindi()
{
    // The loop below only turns flags on, so without this a right missing from the new list would
    // keep its earlier value.
    HreinsaRettindi();
    Reply reply(SaekjaRettindiNotanda, QString(), gRadafjoldi, RightsReadSize);
    for (const ReplyRow& row : reply)
        if (bool* flag = flagOf(row.text(1).toUpper()))
            *flag = true;
}

int AthugaRettindi(int notandanumer, const QString& rettur, int beidni, const QString& vidfang)
{
    // gBeidniStada is shared by the requests, so its error code is read before another one is
    // sent.
    const int result = KallaABeidni(beidni, argText({notandanumer, "KORVALE", rettur, "L", vidfang}), 0);
    // An error code is no answer to the question: the right is not held.
    if (gBeidniStada.errorCode() != 0 || result < 0)
        return 0;
    return result;
}

bool heldurRetti(const QString& rettur, const QString& vidfang)
{
    return AthugaRettindi(gNotandanumer, rettur, AthugaRettindiNotanda, vidfang) != 0;
}

void SaekjaRettindi()
{
    HreinsaRettindi();
    for (const QLatin1StringView code : checkedRights) {
        const QString right = code;
        const int held = AthugaRettindi(gNotandanumer, right, AthugaRettindiNotanda, QStringLiteral("0"));
        if (bool* flag = flagOf(right))
            *flag = held != 0;
    }
    // A failed lookup returns FannstEkki, which differs from the group name, so the mode is then
    // left as it was.
    if (Fanothop(QString::number(gNotandanumer)) == QLatin1StringView(Byggingarfulltruahopur))
        gbByggingarfulltruar = true;
}

QString Fanothop(const QString& notandanumer)
{
    return lookup(SaekjaNotendahop, argText({notandanumer.trimmed()}));
}

QString FaNotanda(const QString& numer)
{
    SkrifaLogg(QStringLiteral("FaNotanda"));
    const QString name =
        lookup(SaekjaNafnNotanda, argText({ArgField::joined(numer.trimmed()), gNotandanafn}));
    SkrifaLogg(QStringLiteral("Fanotanda líkur"));
    return name;
}

void AthugaGrunn(bool& bThrounarvel)
{
    SkrifaLogg(QStringLiteral("AthugaGrunn"));
    // Set before the request so that the caller has a defined value on every path, failures
    // included.
    bThrounarvel = false;

    MainWindowLink& link = mainWindowLink();
    // The timer stays off only while the request runs. It is on again before any message box
    // opens, whatever its state was before the call.
    link.setIdleTimerEnabled(false);
    const int result = beidniBeint(SaekjaTengingarupplysingar, QString(), gRadafjoldi);
    link.setIdleTimerEnabled(true);

    // The tests go from the call's own result to the error code and then to the status text. A
    // non-zero status without an error code matches no branch and ends quietly, with bThrounarvel
    // false.
    if (result < 1) {
        message(SaekjaBod(), vbCritical);
    } else if (gBeidniStada.errorCode() != 0) {
        message(QStringLiteral("Samskiptavilla við gagnagrunn "), vbInformation);
    } else if (leadingNumber(gBeidniStada.Stada) == 0) {
        char row[DatabaseReadSize];
        // Zero filling makes a short answer end at its first unused byte, and strnlen stops at the
        // buffer's end if all 1024 bytes are used.
        std::memset(row, 0, sizeof row);
        connector::lesaFR(int16_t(gTengingarNumer), row, sizeof row);
        const QString database =
            SaekjaSvid(connector::fromCodePage(row, qsizetype(strnlen(row, sizeof row))), 1);
        // Case counts: a name ending in "qta" matches, one ending in "QTA" does not.
        if (database.endsWith(QLatin1StringView("qta"))) {
            bThrounarvel = true;
            gbThrounarvel = true;
            message(QStringLiteral("Verið er að tengjast þróunarvél"), vbInformation);
        } else if (database.isEmpty()) {
            message(QStringLiteral("VILLA í AthugaGrunn. Fallið skilaði ekki upplýsingum um tenginguna !\r\n"
                                   "Forritið hættir keyrslu.  Vinsamlegast reyndu aftur"),
                    vbExclamation);
            endProgram();
            // Leaves before the closing trace line, should endProgram come back.
            return;
        }
    }
    SkrifaLogg(QStringLiteral("AthugaGrunn klárar"));
}

} // namespace core
