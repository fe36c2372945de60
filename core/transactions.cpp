#include "core/transactions.h"
#include "core/messages.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/check.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/request.h"
#include "core/requests.h"

namespace core {

bool gbFaerslaOpin = false;
int gVirkurGrunnur = 0;
int gSkrifheimild = 1;
int gMalsnumer = 0;

namespace {

bool g_switchRefused = false;

// Counts every opening and closing of a transaction, so that a guard knows
// the transaction it began (or joined) from a later one.
quint64 g_transactionNumber = 0;

constexpr int PieceLength = 250;

// One piece of a long text, straight through the connector: no trace of the
// request sender, no status panel, no reset of the idle count.
int sendPiece(const QString& text)
{
    MainWindowLink& link = mainWindowLink();
    link.setIdleTimerEnabled(false);
    const int result = beidniBeint(SkrifaLangtTexta, text, 0);
    link.setIdleTimerEnabled(true);
    return result;
}

// The message is composed by the caller before the rollback, whose own
// request overwrites the status record.
void connectorFailure(const QString& text)
{
    if (gbFaerslaOpin)
        HaettaVidFaerslu();
    message(text, vbCritical, QStringLiteral("Villuskilaboð"));
    endProgram();
}

} // namespace

bool HefjaFaerslu(int& mode)
{
    if (gbFaerslaOpin)
        return true;
    const int result = KallaABeidni(mode == 1 ? HefjaVinnsluMatsgrunns : HefjaVinnslu, QString(), 0);
    gbFaerslaOpin = result == 0;
    if (gbFaerslaOpin)
        ++g_transactionNumber;
    return gbFaerslaOpin;
}

bool HefjaFaerslu(int&& mode)
{
    int m = mode;
    return HefjaFaerslu(m);
}

bool StadfestaFaerslu(int& mode)
{
    const int result = KallaABeidni(mode == 1 ? StadfestaVinnsluMatsgrunns : StadfestaVinnslu, QString(), 0);
    gbFaerslaOpin = false;
    ++g_transactionNumber;
    return result == 0;
}

bool StadfestaFaerslu(int&& mode)
{
    int m = mode;
    return StadfestaFaerslu(m);
}

bool HaettaVidFaerslu()
{
    // Closed before the request: when the rollback itself draws error 1801,
    // the error report must not try to roll back again (endless recursion).
    gbFaerslaOpin = false;
    ++g_transactionNumber;
    const int result = KallaABeidni(HaettaVidVinnslu, QString(), 0);
    return result == 0;
}

namespace {

// Commits the open transaction; a refused commit is rolled back at once
// unless the road leaves it as the server left it.
bool commitOpen(int mode, TransactionGuard::Refused refused)
{
    if (!gbFaerslaOpin)
        return false;
    if (StadfestaFaerslu(mode))
        return true;
    if (refused == TransactionGuard::Refused::RollBack) {
        // The rollback's own answer would overwrite the refusal the caller reports.
        const BeidniStada refusal = gBeidniStada;
        HaettaVidFaerslu();
        gBeidniStada = refusal;
    }
    return false;
}

} // namespace

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::stillOpen() const
{
    return m_part != Part::None && gbFaerslaOpin && m_transaction == g_transactionNumber;
}

bool TransactionGuard::begin(int mode)
{
    if (stillOpen())
        return true;
    const bool alreadyOpen = gbFaerslaOpin;
    const bool open = HefjaFaerslu(mode);
    m_part = !open ? Part::None : alreadyOpen ? Part::Joined : Part::Own;
    m_transaction = g_transactionNumber;
    return open;
}

bool TransactionGuard::commit(int mode, Refused refused)
{
    if (!stillOpen()) {
        m_part = Part::None;
        return false;
    }
    if (m_part == Part::Joined)
        return true;
    m_part = Part::None;
    return commitOpen(mode, refused);
}

void TransactionGuard::rollback()
{
    const bool own = m_part == Part::Own && stillOpen();
    if (m_part == Part::Own)
        m_part = Part::None;
    if (own)
        HaettaVidFaerslu();
}

bool JoinedTransaction::begin(int mode)
{
    return HefjaFaerslu(mode);
}

bool JoinedTransaction::commit(int mode, TransactionGuard::Refused refused)
{
    return commitOpen(mode, refused);
}

void JoinedTransaction::rollback()
{
    if (gbFaerslaOpin)
        HaettaVidFaerslu();
}

bool SkiptaUmGrunn(int grunnur)
{
    const bool endingBefore = endRequested();
    const int result = KallaABeidni(VeljaGagnagrunn, QString::number(grunnur), 0);
    gSkrifheimild = 1;
    if (result == 0 || result == 1) {
        gVirkurGrunnur = grunnur;
        return true;
    }
    // A lost connection was told and ended by the request itself; a switch
    // refused while the program already closes over an earlier refusal
    // closes nothing again.
    if ((endRequested() && !endingBefore) || g_switchRefused) {
        g_switchRefused = true;
        return false;
    }
    g_switchRefused = true;
    message(QStringLiteral("Villa: ") + QString::number(result) +
                QStringLiteral(" ekki tókst að skipta á grunni, loka forriti"),
            vbOKOnly);
    mainWindowLink().closeMainWindow();
    return false;
}

bool switchRefused()
{
    return g_switchRefused;
}

bool skrifalangan(const QString& textiSkrifad, StakaSending stok)
{
    // The pieces' lengths count the letters as they go: composed.
    const QString texti = wireText(textiSkrifad);
    // Refused whole before its first piece is stored, not at a later piece.
    if (refuseUncarried(texti))
        return false;
    const int length = int(texti.size());
    SkrifaLogg(QStringLiteral("skrifalangan ") + QString::number(length));
    if (length <= PieceLength) {
        QString text = QStringLiteral("1;") + QString::number(length) + ';' + texti;
        if (stok == StakaSending::MedSemikommu)
            text += u';';
        const int result = sendPiece(text);
        if (result < 1) {
            connectorFailure(QStringLiteral("VILLA") + QString::fromLatin1(gBeidniStada.Villukodi));
            return false;
        }
        return gBeidniStada.errorCode() == 0;
    }
    for (int start = 0; start < length; start += PieceLength) {
        const QString part = texti.mid(start, PieceLength);
        const QString text =
            QString::fromLatin1(start == 0 ? "1;" : "0;") + QString::number(part.size()) + ';' + part;
        SkrifaLogg(QStringLiteral("sendi niður ") + text);
        const int result = sendPiece(text);
        if (result < 1) {
            connectorFailure(QStringLiteral(" villa ") + QString::fromLatin1(gBeidniStada.Villukodi));
            return false;
        }
        if (gBeidniStada.errorCode() != 0)
            return false;
    }
    return true;
}

void resetTransactionState()
{
    gbFaerslaOpin = false;
    ++g_transactionNumber;
    gVirkurGrunnur = 0;
    gSkrifheimild = 1;
    gMalsnumer = 0;
    g_switchRefused = false;
}

} // namespace core
