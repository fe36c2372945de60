/*
 * Sends small single requests through KallaABeidni and turns the first reply row into a plain
 * value: a name, a code, a number or a yes or no. The request texts are mostly fields ended by
 * ";", a result of 0 usually means the request went through, and SaekjaSvid picks numbered fields
 * from the row. On failure a function gives back a fixed fallback or reports to the user itself.
 * StofnaFasteignir differs: it loops, with a transaction around each record it sends.
 */
#include "core/smallrequests.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/msgbox.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "properties/propertynumbers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace core {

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

const QString Semi = QStringLiteral(";");

// The first reply row of a request that answered; false when none came.
bool firstRow(QString& rod, int lesStaerd)
{
    return LesaSvar(rod, lesStaerd) == 0;
}

// Sets an option button on or off; off must work also inside an exclusive
// group, where Qt would keep the last checked button on.
void setOption(QAbstractButton* b, bool on)
{
    if (!b)
        return;
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(on);
    // The button gets back the setting it came with, so later clicks by the user still switch off
    // its neighbours.
    b->setAutoExclusive(exclusive);
}

// Tries the known text widgets in turn and otherwise sets the "text" property. A null widget fails
// all the casts and the last test, so callers can pass the result of findChild unchecked.
void setText(QWidget* w, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(text);
    else if (w)
        w->setProperty("text", text);
}

} // namespace

QString FaHeiti(const QString& heitisnumer)
{
    QString rod;
    // The row is read only after the request went through; either failure gives the same fallback
    // text.
    if (KallaABeidni(SaekjaHeitiNumers, heitisnumer.trimmed() + Semi, 1) != 0 || !firstRow(rod, NameReadSize))
        return QStringLiteral("Fannst ekki");
    return rod;
}

QString FaMatshlutamerki(const QString& landnr, const QString& mhlnr)
{
    QString rod;
    if (KallaABeidni(FaKodaEinsStafs, landnr + Semi + mhlnr + Semi, 1) != 0 ||
        !firstRow(rod, OneLetterReadSize))
        return QStringLiteral(" ");
    // A row that came but is empty gives an empty string here, not the blank of the failure case.
    return rod.left(1);
}

QString FaSkiptiadferd(const QString& lykill)
{
    QString rod;
    if (KallaABeidni(FaKodaTveggjaStafa, lykill, 1) != 0 || !firstRow(rod, TwoLetterReadSize))
        return QStringLiteral(" ");
    return rod.left(2);
}

QString FaSveitarfelag(const QString& lykill, const QString& tegund)
{
    QString texti;
    // For an empty kind or "S" the key is split into its first four and last two characters:
    // "123456" goes as "1234;56;S;". Another kind sends the key whole: "123" with kind "X" goes as
    // "123; ;X;".
    if (tegund.isEmpty() || tegund == QLatin1StringView("S"))
        texti = lykill.left(4) + Semi + lykill.right(2) + QStringLiteral(";S;");
    else
        texti = lykill + QStringLiteral("; ;") + tegund + Semi;
    if (KallaABeidni(SaekjaSveitarfelagsheiti, texti, 1) != 0)
        return QString();
    QString rod;
    firstRow(rod, MunicipalityReadSize);
    return rod.trimmed();
}

QString SaekjaTilvisun(const QString& numer, const QString& notandanumer)
{
    const int result =
        KallaABeidni(UthlutaTilvisun, numer.trimmed() + Semi + notandanumer.trimmed() + Semi, 1);
    QString rod;
    // A result of 0 is not enough here: the status record must also be free of an error code, and
    // it is looked at before the reply is read.
    if (result != 0 || gBeidniStada.errorCode() != 0 || !firstRow(rod, ReferenceReadSize))
        return QStringLiteral("000000");
    return rod.trimmed();
}

QString FinnaAdila(const QString& kennitala)
{
    // The user is told here by beep, message line, log and box, so a caller that gets the empty
    // text need not report again. The number goes without a closing ";".
    if (KallaABeidni(FinnaNafnKennitolu, kennitala.trimmed(), 1) != 0) {
        beep();
        SetjaSkilabod(QStringLiteral(" Viðkomandi fannst ekki!"));
        SkrifaLogg(QStringLiteral("leit að nafni"));
        iMsgBox(QStringLiteral("Viðkomandi fannst ekki"), vbOKOnly, QStringLiteral("Villa í kennitölu"));
        return QString();
    }
    QString rod;
    firstRow(rod, PersonReadSize);
    return rod.trimmed();
}

bool SaekjaRadnumer(QString& radnumer)
{
    // Set before the request, so the caller has "0" after a failure. True means that the request
    // went through; without a reply row the number is still "0".
    radnumer = QStringLiteral("0");
    const int result = KallaABeidni(FaRadnumer, QString(), 0);
    if (result != 0) {
        iMsgBox(QStringLiteral("Villa ") + QString::number(result) +
                    QStringLiteral(" ekki tókst að fá raðnúmer"),
                vbOKOnly);
        return false;
    }
    QString rod;
    if (firstRow(rod, SerialReadSize))
        radnumer = SaekjaSvid(rod, 1);
    return true;
}

QString SaekjaGerdLandeignar(const QString& landnr)
{
    if (KallaABeidni(LesaGerdLandeignar, landnr + Semi, 0) != 0) {
        iMsgBox(QStringLiteral("Ekki tókst á fá gerð landeignar"), vbExclamation);
        return QString();
    }
    QString rod;
    firstRow(rod, ParcelKindReadSize);
    return SaekjaSvid(rod, 1);
}

bool ErLokadFyrirStadfestingar()
{
    // A failed request counts as not closed, while an answer without a row counts as closed. With
    // a row, "0" in its first field means not closed and other values mean closed.
    if (KallaABeidni(KannaOpnunStadfestinga, QString(), 0) != 0)
        return false;
    QString rod;
    if (!firstRow(rod, ConfirmationsReadSize))
        return true;
    return SaekjaSvid(rod, 1) != QLatin1StringView("0");
}

bool AthugaLandeignarstodu(const QString& landnr, const QString& maski)
{
    // Here the result 1 is the yes, unlike the requests where 0 is success; 0 and error codes both
    // give false.
    return KallaABeidni(AthugaLandeignarmerki, landnr + Semi + maski + Semi, 0) == 1;
}

int AthugaStoduEignar(const QString& fastnr, int notandanumer)
{
    // With gSkrifheimild at 0 nothing is sent and the caller gets -1; otherwise it gets the
    // request's own result, unchanged.
    if (gSkrifheimild == 0)
        return -1;
    return KallaABeidni(AthugaStoduFasteignar, fastnr + Semi + QString::number(notandanumer) + Semi, 0);
}

bool SkraStoduEiningar(const QString& lykill, const QString& stafur)
{
    return KallaABeidni(SkraStoduNotkunareiningar,
                        lykill + Semi + QString::number(gNotandanumer) + Semi + stafur + Semi, 0) == 0;
}

bool TakaAfFasteign(const QString& matsnr)
{
    return KallaABeidni(TakaMatseininguAfFasteign, matsnr + Semi, 0) == 0;
}

bool SkraMatsstig(const QString& landnr, const QString& texti, const QString& tegund,
                  const std::optional<QString>& lykill)
{
    QString rod = landnr + Semi + tegund + Semi + texti + Semi;
    // An absent key leaves its field out altogether, while a key that is present but empty still
    // adds an empty field.
    if (lykill)
        rod += *lykill + Semi;
    if (KallaABeidni(SkraMatsstigsbeidni, rod, 0) == 0) {
        BirtaSkilabod(106);
        return true;
    }
    BirtaSkilabod(105);
    return false;
}

bool SkraGjaldtoku(const QString& texti)
{
    const int result = KallaABeidni(SkraGjaldtokuakvordun, texti, 0);
    if (result == 0)
        return true;
    iMsgBox(QStringLiteral("Villa ") + QString::number(result) +
                QStringLiteral(" ekki tókst að skrá gjaldtöku"),
            vbOKOnly);
    return false;
}

void SaekjaGjaldtoku(QWidget* form, const QString& texti)
{
    if (KallaABeidni(SaekjaGjaldtokuakvordun, texti, 0) != 0)
        return;
    QString rod;
    firstRow(rod, FeeReadSize);
    // The form is filled only when the second field is "N"; otherwise it stays as it was.
    if (SaekjaSvid(rod, 2) != QLatin1StringView("N") || !form)
        return;
    const QString akvordun = SaekjaSvid(rod, 1);
    setText(form->findChild<QWidget*>(QStringLiteral("txtSkyring")), SaekjaSvid(rod, 3));
    // "J" in the first field switches opGjald0 on and opGjald1 off, "N" the reverse; another value
    // switches both off.
    setOption(form->findChild<QAbstractButton*>(QStringLiteral("opGjald0")),
              akvordun == QLatin1StringView("J"));
    setOption(form->findChild<QAbstractButton*>(QStringLiteral("opGjald1")),
              akvordun == QLatin1StringView("N"));
    auto* frame = form->findChild<QGroupBox*>(QStringLiteral("frGjaldtaka"));
    if (!frame)
        return;
    const QString notandi = SaekjaSvid(rod, 4);
    // The title names the user only when the fourth field starts with a number above 0; otherwise
    // the frame keeps its title but is still shown.
    if (leadingNumber(notandi) > 0)
        frame->setTitle(QStringLiteral("Gjaldtaka skráð af notanda (") + notandi + QLatin1Char(')'));
    frame->setVisible(true);
}

bool SkraBeidni(const QString& texti1, const QString& texti2, int beidni)
{
    // True means the request failed and false that it went through, so callers must test it the
    // other way round from SkraGjaldtoku. `texti2` has to bring its own closing ";": "5", "A;" and
    // user 7 give "5;A;7;".
    if (KallaABeidni(beidni, texti1 + Semi + texti2 + QString::number(gNotandanumer) + Semi, 0) != 0) {
        BirtaSkilabod(105);
        return true;
    }
    BirtaSkilabod(106);
    return false;
}

bool StofnaFasteignir(const QString& texti, const QString& landnr, const QString& mhlnr, int fjoldi)
{
    bool uthlutad = false;
    for (int i = 0; i < fjoldi; ++i) {
        const QString numer = properties::FaNyttFasteignanumer(landnr);
        // An empty number means the allocation failed (already reported): a
        // property record without a number is never sent.
        if (numer.trimmed().isEmpty() || numer.trimmed() == QLatin1StringView("0"))
            continue;
        // The function's result says that at least one number was allocated, whether or not its
        // property was then stored.
        uthlutad = true;
        if (!HefjaFaerslu(0))
            continue;
        // Number 11, parcel 22, text "t" and part "01" give "11;22;t;0;01;9999; ;0; ;".
        const QString faersla = numer + Semi + landnr + Semi + texti + QStringLiteral(";0;") + mhlnr +
                                QStringLiteral(";9999; ;0; ;");
        const int result = KallaABeidni(SkraFasteign, faersla, 0);
        if (result == 0) {
            StadfestaFaerslu(0);
            continue;
        }
        // With 99 the property is kept and the transaction confirmed; the user is told that its
        // owners could not be set, and the loop goes on.
        if (result == 99) {
            iMsgBox(QStringLiteral("Ekki tókst að setja eigendur á fasteign F") + numer, vbOKOnly);
            StadfestaFaerslu(0);
            continue;
        }
        // The rollback overwrites the status record: keep the refusal's code.
        const QString villukodi = QString::fromLatin1(gBeidniStada.Villukodi);
        HaettaVidFaerslu();
        iMsgBox(QStringLiteral("Tókst ekki að búa til fasteign F") + numer + QStringLiteral("  villa ") +
                    villukodi,
                vbOKOnly);
        // Any other refusal ends the loop, so no further numbers are allocated. Properties
        // confirmed in earlier rounds stay.
        break;
    }
    return uthlutad;
}

} // namespace core
