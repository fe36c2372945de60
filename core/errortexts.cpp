/*
 * Turns server error codes and numbered status messages into Icelandic texts and sends them to a
 * message box, the status panel or the trace. The code reported comes mostly from the shared
 * status record gBeidniStada, so a report belongs right after the request it describes, before
 * another one is sent. Message 105 is the general error report: its code is looked up first among
 * the texts that go in a box, then among those for the panel, and otherwise shown as it stands.
 * The error log takes another path: its rows are fetched by a request of their own, and each row's
 * code is translated by InformixVilla.
 */
#include "core/errortexts.h"
#include "core/messages.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/replycodes.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/user.h"

#include <algorithm>

namespace core {

namespace {

struct CodeText {
    int code;
    const char* text;
};

// A linear search where the first match wins. nullptr means the code has no text here, and each
// caller then falls back to a text that carries the code itself.
const char* lookup(const CodeText* table, size_t n, int code)
{
    for (size_t i = 0; i < n; ++i)
        if (table[i].code == code)
            return table[i].text;
    return nullptr;
}

// The code as the server wrote it, as text, whereas errorCode() gives it as a number. The field is
// read as Latin-1, while the literals in the tables are read as UTF-8.
QString codeField()
{
    return QString::fromLatin1(gBeidniStada.Villukodi);
}

void showBox(const char* text, int style)
{
    message(QString::fromUtf8(text), style);
}

// Status message 105: by the last server error code, with no silent codes.
// A few codes come in a box; with `inBox` false their text goes into the
// panel, for a refusal whose box the request sender has shown already.
void showUpdateError(bool inBox = true)
{
    const int code = gBeidniStada.errorCode();
    static const CodeText boxes[] = {
        {272, "Engin 'SELECT' réttindi á töflu"},
        {273, "Ekki 'UPDATE' réttindi á töflu/svið"},
        {274, "Engin 'DELETE' réttindi á töflu"},
        {275, "Engin 'INSERT' réttindi á töflu"},
        {674, "Stefja finnst ekki eða ekki næganleg réttindi"},
    };
    // With code 273 and inBox true the text comes in a box and the panel is left as it was; with
    // inBox false the same text goes to the panel. The return keeps the general text below from
    // being shown as well.
    if (const char* t = lookup(boxes, std::size(boxes), code)) {
        if (inBox)
            showBox(t, 16);
        else
            SetjaSkilabod(QString::fromUtf8(t));
        return;
    }
    static const CodeText panel[] = {
        {284, "Fleiri en einu gildi skilað í vali"},
        {692, "Tókst ekki að eyða færslu, undirfærslur til"},
        {391, "Vantar gildi í eitthvert sviðið"},
        {100, "Fann ekki færslu"},
        {951, "Notandanafn ekki rétt"},
        {952, "Leyniorð ekki rétt"},
    };
    if (const char* t = lookup(panel, std::size(panel), code)) {
        SetjaSkilabod(QString::fromUtf8(t));
        return;
    }
    // Every code without a text of its own ends here, so an unfamiliar error still leaves its code
    // in the panel.
    if (code == FaerslaThegarTil)
        SetjaSkilabod(QStringLiteral("Færsla til með sama lykil, sqlvilla: ") + codeField());
    else
        SetjaSkilabod(QStringLiteral("Tókst ekki að uppfæra færslu, sqlvilla: ") + codeField());
}

} // namespace

QString failedRequestText(const QString& hvad)
{
    // Only the test is trimmed: a message that has any text is returned with its blanks, and one
    // of blanks alone counts as none.
    const QString bod = SaekjaBod();
    if (!bod.trimmed().isEmpty())
        return bod;
    // When the error code is 0 the number at the start of Stada stands in for it. Code 691 with
    // hvad "skrá" gives "Villa: 691, skrá".
    const int code = gBeidniStada.errorCode();
    return QStringLiteral("Villa: %1, %2").arg(code != 0 ? code : leadingNumber(gBeidniStada.Stada)).arg(hvad);
}

bool tellRequestFailure(const QString& texti, int style, const QString& title)
{
    if (refusalShownInBox())
        return false;
    message(texti, style, title);
    return true;
}

// Unlike BirtaSkilabod, this shows 106 and 107 in a box and hands 105 to reportServerError. Other
// numbers do nothing.
void BirtaMidlaravillu(int skilabod)
{
    switch (skilabod) {
    case 105:
        reportServerError();
        return;
    case 106:
        showBox("Færsla uppfærð", 0);
        return;
    case 107:
        beep();
        showBox("Ekki fleiri færslur", 0);
        return;
    default:
        return;
    }
}

void BirtaSkilabod(int skilabod)
{
    // Numbers with their beep and panel text; 105 and 128 are built below.
    static const struct {
        int number;
        bool beeps;
        const char* text;
        // Appends the numeric error code to the text, which is why those texts end in a blank: 113
        // with code 100 gives "Villa eyða úr log-skrá 100".
        bool withCode;
    } messages[] = {
        {101, true, "Ástand ekki rétt", false},
        {102, true, "Gæði ekki rétt", false},
        {103, true, "Dagsetning ekki rétt", false},
        {104, true, "Aðeins 1 eða 0 leyfilegt", false},
        {106, false, "Færsla uppfærð", false},
        {107, true, "Ekki fleiri færslur", false},
        {108, true, "Matsaðferð ekki rétt", false},
        {109, true, "Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)", false},
        {110, false, "Nýtt mat myndað", false},
        {111, true, "Færslu eytt", false},
        {112, false, "Breytingar færðar yfir í matsgrunn", false},
        {113, true, "Villa eyða úr log-skrá ", true},
        {114, true, "Villa eyða úr vinnugrunni ", true},
        {115, true, "Villa eyða út matsgrunni ", true},
        {116, false, "Nýtt Fastanúmer myndað", false},
        {117, true, "Tókst ekki að skrifa í tengi ", false},
        {118, false, "Skrifað í tengitöflu", false},
        {119, true, "Athugið, munið að gera upp lóðina líka", false},
        {120, false, "Fasteign mynduð", false},
        {121, true, "Vantar landnúmer", false},
        {122, false, "Færslum eytt úr vinnugrunni", false},
        {123, true, "Vélmat ekki reiknað fyrir handmatshús", false},
        {124, false, "Vélmati lokið", false},
        {125, true, "Hæð og raðnúmer ekki í lagi", false},
        {126, true, "Raðnúmer þegar til á hæð", false},
        {129, true, "Uppruni brunabótamats ekki réttur", false},
    };
    // Message 0 clears the panel.
    if (skilabod == 0) {
        SetjaSkilabod(QString());
        return;
    }
    if (skilabod == 105) {
        beep();
        showUpdateError();
        return;
    }
    if (skilabod == 128) {
        beep();
        SetjaSkilabod(QStringLiteral("Villa: ") + codeField() + QStringLiteral(" . ") +
                      QStringLiteral("Gögn ekki send"));
        return;
    }
    // A number missing from the table, such as 127, ends the loop with no beep and leaves the
    // panel's earlier text standing.
    for (const auto& m : messages) {
        if (m.number != skilabod)
            continue;
        if (m.beeps)
            beep();
        QString text = QString::fromUtf8(m.text);
        if (m.withCode)
            text += QString::number(gBeidniStada.errorCode());
        SetjaSkilabod(text);
        return;
    }
}

void BirtaSkilabodAnKassa(int skilabod)
{
    if (skilabod != 105) {
        BirtaSkilabod(skilabod);
        return;
    }
    // The beep is kept; only the box is replaced by panel text.
    beep();
    showUpdateError(false);
}

// These texts are separate from those of message 105, and some differ for the same code (674, for
// one), so a change in one table does not reach the other.
QString InformixVilla(const QString& kodi)
{
    static const CodeText texts[] = {
        {100, "Fann ekki færslu"},
        {202, "Óþekkt tákn í gagnagrunnsskipun"},
        {206, "Tafla finnst ekki í gagnagrunn"},
        {217, "Dálkur finnst ekki í töflu"},
        {236, "Fjöldi dálka í insert skipun ekki jafn og fjöldi gildi"},
        {239, "Færsla þegar til í töflu"},
        {243, "Færsla þegar læst af öðrum"},
        {244, "Ekki hægt að lesa gögn, tafla eða færsla læst"},
        {272, "Engin 'SELECT' réttindi í töflu"},
        {273, "Ekki 'UPDATE' réttindi í töflu/svið"},
        {274, "Engin 'DELETE' réttindi í töflu"},
        {275, "Engin 'INSERT' réttindi í töflu"},
        {284, "Fleiri en einu gildi skilað í vali"},
        {391, "Vantar gildi í eitthvert sviðið"},
        {400, "Reynt að sækja færslur sem ekki er búið að lesa"},
        {404, "Tókst ekki að opna cursor"},
        {674, "Gagnagrunnsfall ekki til, eða notandi hefur ekki réttindi til að nota það"},
        {692, "Tókst ekki að eyða færslu, undirfærslur til"},
        {951, "Notandanafn ekki rétt"},
        {952, "Leyniorð ekki rétt"},
    };
    // The sign is dropped for the search, so -239 and 239 find the same text. The fallback at the
    // end uses kodi unchanged, sign included.
    const int code = std::abs(leadingNumber(kodi));
    // Kept out of the table because its text ends with the user's number, known only at run time.
    if (code == 329)
        return QStringLiteral("Vantar lesréttindi í gagnagrunn fyrir notanda, ") +
               QString::number(gNotandanumer);
    if (const char* t = lookup(texts, std::size(texts), code))
        return QString::fromUtf8(t);
    return QStringLiteral("Informix villa ") + kodi;
}

namespace {

// Fetches the error log; `failed` tells whether the request itself failed.
QString fetchErrorLog(const QString& lykill, const QString& maski, int beidni, bool trace, bool& failed)
{
    const QString text = argText({lykill, maski, beidni});
    Reply reply(LesaVillulogg, text, gRadafjoldi, 300);
    // Set before either return, since the returned string alone does not tell a failure message
    // from log text.
    failed = !reply.ok();
    if (failed)
        return QStringLiteral("Villa: ") + QString::number(reply.status()) +
               QStringLiteral(", sækja úr villulog");
    QString log;
    for (const ReplyRow& row : reply) {
        if (trace)
            SkrifaLogg(QStringLiteral("villulog ") + row.line());
        // Each row gives two lines: its own text, then the translation of its code.
        log += row.text(3) + u'\n' + InformixVilla(row.text(2)) + u'\n';
    }
    return log;
}

} // namespace

void SaekjaVillulogg(const QString& lykill, const QString& maski, int beidni)
{
    bool failed = false;
    const QString log = fetchErrorLog(lykill, maski, beidni, false, failed);
    if (failed) {
        // Goes through tellRequestFailure so that a refusal already shown in a box does not get a
        // second one.
        tellRequestFailure(log, vbCritical);
        return;
    }
    // An empty box would tell the user nothing of what failed.
    message(log.trimmed().isEmpty() ? QStringLiteral("Villulog beiðni %1 fyrir %2 er tómt").arg(beidni).arg(lykill)
                                    : log,
            vbCritical);
}

// Traces each row as well. A failed request comes back as its "Villa: " text and a log without
// rows as an empty string; no box is shown here for either.
QString SaekjaVillulogsTexta(const QString& lykill, const QString& maski, int beidni)
{
    bool failed = false;
    return fetchErrorLog(lykill, maski, beidni, true, failed);
}

void ReplyRowErrors::report(int villunumer, const QString& villutexti)
{
    // Counted before the test, so the first row is number 1. The count is never reset, so an
    // object reused for a second reply would show no box for it.
    ++m_count;
    SkrifaLogg(QStringLiteral("Villa: ") + QString::number(villunumer) + ' ' + villutexti + ' ');
    if (m_count == 1)
        BirtaVillu(villunumer, villutexti);
}

void BirtaVillu(int villunumer, const QString& villutexti)
{
    systemMessage(QStringLiteral("Villa: ") + QString::number(villunumer) + ' ' + villutexti, QStringLiteral("villubox"));
}

} // namespace core
