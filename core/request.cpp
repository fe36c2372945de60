#include "core/request.h"
#include "core/messages.h"

#include "connector/codepage.h"
#include "connector/profile.h"
#include "connector/connector.h"
#include "connector/shownrequest.h"
#include "core/check.h"
#include "core/endprogram.h"
#include "core/mainlink.h"
#include "core/mainpanels.h"
#include "core/replycodes.h"
#include "core/requests.h"
#include "core/rowtext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstring>

namespace core {

int gTengingarNumer = 0;
int gRadafjoldi = 40;
bool gbRakning = false;
int gAdgerdarleysisMinutur = 0;
int gLesStada = 0;
int gRadateljari = 0;
int gHeitaRod = 0;
int gVidhengiUppruni = 0;

namespace {

constexpr qint64 TraceLimit = 26800;

// The login request carries the password as its second field; it never
// reaches the trace file or the status panel in clear.
static_assert(SkraInnNotanda == wire::LoginRequest);

// Piece n (from 1) of `row` split at `delimiter`, without building the
// whole list.
QStringView piece(QStringView row, int n, QStringView delimiter)
{
    if (n < 1 || row.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return n == 1 ? row : QStringView();
    qsizetype start = 0;
    if (delimiter.size() == 1) {
        // Every delimiter the callers pass is one character. A plain loop
        // over the row beats the library's search call on rows this short,
        // and this runs for every field of every reply row.
        const char16_t d = delimiter.front().unicode();
        const char16_t* p = row.utf16();
        const qsizetype size = row.size();
        qsizetype i = 0;
        for (int field = 1; field < n; ++field) {
            while (i < size && p[i] != d)
                ++i;
            if (i == size)
                return {};
            start = ++i;
        }
        while (i < size && p[i] != d)
            ++i;
        return row.sliced(start, i - start);
    }
    for (int i = 1; i < n; ++i) {
        const qsizetype at = row.indexOf(delimiter, start);
        if (at < 0)
            return {};
        start = at + delimiter.size();
    }
    const qsizetype end = row.indexOf(delimiter, start);
    return end < 0 ? row.sliced(start) : row.sliced(start, end - start);
}

QStringList g_osnertPieces;

} // namespace

QByteArray RowBytes::toByteArray() const
{
    return QByteArray(data, size);
}

namespace {

int sendToConnector(int beidni, const QString& texti, int radafjoldi)
{
    const QByteArray bytes = connector::toCodePage(texti);
    // A refusal told of before belongs to an earlier request.
    forgetRefusalBox();
    char record[connector::StatusRecordSize];
    gBeidniStada.toRecord(record);
    const int16_t result = connector::beidniFR(int16_t(gTengingarNumer), beidni, bytes.constData(),
                                               int32_t(bytes.size()), radafjoldi, record);
    gBeidniStada.fromRecord(record);
    return result;
}

} // namespace

int beidniBeint(int beidni, const QString& textiSkrifad, int radafjoldi)
{
    const QString texti = wireText(textiSkrifad);
    // The last guard before the code page: a character it cannot carry
    // would reach the server as "?".
    if (refuseUncarried(texti))
        return RequestNotSent;
    return sendToConnector(beidni, texti, radafjoldi);
}

// What KallaABeidni returns for a text it does not send.
constexpr int RefusedRequest = -1;

namespace {
// The EiginVilluskil alive.
int g_eiginVilluskil = 0;
} // namespace

EiginVilluskil::EiginVilluskil(bool virk) : m_virk(virk)
{
    if (m_virk)
        ++g_eiginVilluskil;
}

EiginVilluskil::~EiginVilluskil()
{
    if (m_virk)
        --g_eiginVilluskil;
}

int KallaABeidni(int beidni, const QString& textiSkrifad, int radafjoldi)
{
    // A decomposed letter goes as the one letter, in the text shown and sent.
    const QString texti = wireText(textiSkrifad);
    // argText refused a field of this text (and said so): nothing is sent.
    if (isRefusedRequestText(texti))
        return RefusedRequest;
    // Nor is a text the code page cannot carry (the user is told which
    // character): the server would read "?" in its place.
    if (refuseUncarried(texti))
        return RefusedRequest;
    clearStatusForRequest();
    // Trace texts are built only with tracing on: this runs for every request.
    const bool tracing = gbRakning;
    const QString shown = tracing ? wire::shownRequestText(beidni, texti) : QString();
    if (tracing)
        SkrifaLogg(QStringLiteral("Kalla á beiðni ") + QString::number(beidni) + QStringLiteral(" gögn ") +
                   shown);
    gAdgerdarleysisMinutur = 0;
    MainWindowLink& link = mainWindowLink();
    link.setIdleTimerEnabled(false);

    const int result = sendToConnector(beidni, texti, radafjoldi);

    if (tracing)
        SkrifaLogg(QStringLiteral("komið aftur ") + QString::fromLatin1(gBeidniStada.Villukodi) +
                   QStringLiteral("  ") + QString::fromLatin1(gBeidniStada.Stada));
    link.setIdleTimerEnabled(true);
    if (tracing)
        SetjaSkilabod(QString::number(beidni) + ':' + shown);

    const int code = gBeidniStada.errorCode();
    if (code == 0) {
        if (result > 0) {
            const int svar = leadingNumber(gBeidniStada.Stada);
            // The panel names the database of every switch carried out.
            if (beidni == VeljaGagnagrunn && (svar == 0 || svar == 1))
                databaseSwitched(texti == QLatin1String("1") ? 1 : 0);
            return svar;
        }
        // The call failed and the server gave no error code: the connection
        // cannot be trusted any more, so the program ends, but it says why
        // first, in the box and in the trace.
        QString texti = QStringLiteral("Samband við miðlara rofnaði.\n") + SaekjaBod();
        if (hasUnsavedEdits())
            texti += QStringLiteral("\nÓvistaðar breytingar glatast.");
        SkrifaLogg(QString(texti).replace('\n', ' ') + ' ');
        message(texti, 16);
        endProgram(LostConnectionExitCode);
        return -1;
    }
    // A refused database switch is told by the switch itself, once, as is
    // an error an EiginVilluskil leaves to its caller; a transaction left
    // open (1801) is still the report's to roll back. A
    // few requests answer "not found" for what is no error to the user: a
    // part with no valuation units yet (387), a part with no fee decision
    // yet (390).
    constexpr int TransactionOpin = 1801;
    const bool expected = (code == FaerslaFannstEkki && (beidni == 901 || beidni == 387 || beidni == 390)) ||
                          (code == LykillThegarTil && (beidni == 649 || beidni == 833)) ||
                          ((beidni == VeljaGagnagrunn || g_eiginVilluskil > 0) && code != TransactionOpin);
    if (!expected)
        reportServerError();
    return code;
}

int KallaABeidniAnVillu(int beidni, const QString& texti)
{
    return KallaABeidni(beidni, texti, 0);
}

int readReplyRow(QString& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter)
{
    // The row is read where the connector keeps it, as a buffer of the
    // given size would hold it: cut at the buffer's size, or at a NUL.
    const char* bytes = nullptr;
    int32_t length = 0;
    const int16_t result = connector::lesaRodFR(int16_t(gTengingarNumer), bytes, length);
    rowFromCodePage(rod, bytes, std::min<qsizetype>(length, std::max(lesStaerd, 256)), ends, delimiter);
    gAdgerdarleysisMinutur = 0;
    return result;
}

int readReplyBytes(RowBytes& rod, int lesStaerd, FieldEnds* ends, char16_t delimiter, bool& plain)
{
    const char* bytes = nullptr;
    int32_t length = 0;
    // The row's bytes stay where the connector holds them; the row shares
    // their array, so that a copy of the row keeps them.
    const int16_t result = connector::lesaRodFR(int16_t(gTengingarNumer), bytes, length, rod.owner);
    rowBytes(rod, bytes, std::min<qsizetype>(length, std::max(lesStaerd, 256)), ends, char(delimiter), plain);
    gAdgerdarleysisMinutur = 0;
    return result;
}

int LesaSvar(QString& rod, int lesStaerd)
{
    return readReplyRow(rod, lesStaerd);
}

void rowFromBuffer(QString& rod, const char* buffer, qsizetype size)
{
    rowFromCodePage(rod, buffer, std::max<qsizetype>(size, 0));
}

QString SaekjaSvid(const QString& rod, int n, const QString& skil)
{
    return trimBlanks(piece(rod, n, skil)).toString();
}

QString SaekjaSvidOsnert(const QString& rod, int n, const QString& skil, int endurnota)
{
    if (endurnota == 0) {
        if (rod.isEmpty())
            g_osnertPieces.clear();
        else if (skil.isEmpty())
            g_osnertPieces = QStringList{rod}; // as SaekjaSvid: no delimiter, one piece
        else
            g_osnertPieces = rod.split(skil);
    }
    if (n < 1 || n > g_osnertPieces.size())
        return QString();
    return g_osnertPieces.at(n - 1);
}

QString programFolder()
{
    const QString dir = qEnvironmentVariable("KORVALE_PROGRAM_DIR");
    if (!dir.isEmpty())
        return dir;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString traceFilePath()
{
    return QDir(programFolder()).filePath(QStringLiteral("KVLOG.TXT"));
}

void SkrifaLogg(const QString& texti)
{
    if (!gbRakning)
        return;
    const QString path = traceFilePath();
    QFile f(path);
    const bool tooLong = QFileInfo(path).size() > TraceLimit;
    // The trace holds request texts (user names, searches, keys): it is the
    // user's alone, created so, and made so once a run when it was there.
    if (!f.open(tooLong ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    static QString madePrivate;
    if (madePrivate != path && connector::keepPrivate(path, connector::PrivateFolder::Too))
        madePrivate = path;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                          now.time().toString(QStringLiteral("HH:mm:ss"));
    f.write((texti + stamp + QLatin1Char('\n')).toUtf8());
}

void resetConnectionState()
{
    gTengingarNumer = 0;
    gBeidniStada = BeidniStada();
    std::memset(gBod, 0, sizeof gBod);
    gRadafjoldi = 40;
    gbRakning = false;
    gAdgerdarleysisMinutur = 0;
    gLesStada = 0;
    gRadateljari = 0;
    gHeitaRod = 0;
    gVidhengiUppruni = 0;
    g_osnertPieces.clear();
}

} // namespace core
