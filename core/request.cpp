#include "core/request.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstring>

namespace core {

int gTengingarNumer = 0;
BeidniStada gBeidniStada;
char gBod[80] = {};
int gRadafjoldi = 40;
bool gbRakning = false;
int gAdgerdarleysisMinutur = 0;

namespace {

constexpr qint64 TraceLimit = 26800;
constexpr int LoginRequest = 111;

// The login request carries the password as its second field; it never
// reaches the trace file or the status panel in clear.
QString shownText(int beidni, const QString& texti)
{
    if (beidni != LoginRequest)
        return texti;
    const qsizetype first = texti.indexOf(';');
    if (first < 0)
        return texti;
    const qsizetype second = texti.indexOf(';', first + 1);
    return texti.left(first + 1) + QStringLiteral("*****") + (second < 0 ? QString() : texti.mid(second));
}

QByteArray fixed(const QByteArray& v, int width)
{
    QByteArray f = v.left(width);
    if (f.size() < width)
        f.append(QByteArray(width - f.size(), ' '));
    return f;
}

// Piece n (from 1) of `row` split at `delimiter`, without building the
// whole list.
QStringView piece(QStringView row, int n, QStringView delimiter)
{
    if (n < 1 || row.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return n == 1 ? row : QStringView();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = row.indexOf(delimiter, start);
        if (at < 0)
            return {};
        start = at + delimiter.size();
    }
    const qsizetype end = row.indexOf(delimiter, start);
    return end < 0 ? row.mid(start) : row.mid(start, end - start);
}

QStringList g_osnertPieces;

} // namespace

void BeidniStada::toRecord(char* record) const
{
    const QByteArray all = fixed(Stada, 2) + fixed(Villukodi, 8) + fixed(Gildi, 8) + fixed(Vara, 8);
    std::memcpy(record, all.constData(), connector::StatusRecordSize);
}

void BeidniStada::fromRecord(const char* record)
{
    Stada = QByteArray(record, 2);
    Villukodi = QByteArray(record + 2, 8);
    Gildi = QByteArray(record + 10, 8);
    Vara = QByteArray(record + 18, 8);
}

int BeidniStada::errorCode() const
{
    return leadingNumber(Villukodi);
}

int leadingNumber(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647)
            value = 2147483647;
        ++i;
    }
    return int(negative ? -value : value);
}

int leadingNumber(const QString& text)
{
    return leadingNumber(text.toLatin1());
}

QString bodText()
{
    return connector::fromCodePage(gBod, qsizetype(strnlen(gBod, sizeof gBod)));
}

QString SaekjaBod()
{
    std::memset(gBod, 0, sizeof gBod);
    connector::bodFR(gBod, sizeof gBod);
    return bodText();
}

int KallaABeidni(int beidni, const QString& texti, int radafjoldi)
{
    SetjaSkilabod(QString());
    const QString shown = gbRakning ? shownText(beidni, texti) : QString();
    SkrifaLogg(QStringLiteral("Kalla á beiðni ") + QString::number(beidni) + QStringLiteral(" gögn ") + shown);
    gAdgerdarleysisMinutur = 0;
    MainWindowLink& link = mainWindowLink();
    link.setIdleTimerEnabled(false);

    const QByteArray bytes = connector::toCodePage(texti);
    char record[connector::StatusRecordSize];
    gBeidniStada.toRecord(record);
    const int16_t result =
        connector::beidniFR(int16_t(gTengingarNumer), beidni, bytes.constData(), int32_t(bytes.size()), radafjoldi, record);
    gBeidniStada.fromRecord(record);

    SkrifaLogg(QStringLiteral("komið aftur ") + QString::fromLatin1(gBeidniStada.Villukodi) + QStringLiteral("  ") +
               QString::fromLatin1(gBeidniStada.Stada));
    link.setIdleTimerEnabled(true);
    if (gbRakning)
        SetjaSkilabod(QString::number(beidni) + ':' + shown);

    const int code = gBeidniStada.errorCode();
    if (code == 0) {
        if (result > 0)
            return leadingNumber(gBeidniStada.Stada);
        // The server could not be reached and said nothing: the old client
        // ends here without a word.
        endProgram();
        return -1;
    }
    const bool expected = (code == 100 && beidni == 901) || (code == 268 && (beidni == 649 || beidni == 833));
    if (!expected)
        BirtaMidlaravillu(105);
    return code;
}

int KallaABeidniAnVillu(int beidni, const QString& texti)
{
    return KallaABeidni(beidni, texti, 0);
}

int LesaSvar(QString& rod, int lesStaerd)
{
    static QByteArray buffer;
    const int size = std::max(lesStaerd, 256);
    if (buffer.size() < size)
        buffer.resize(size);
    std::memset(buffer.data(), 0, size_t(size));
    const int16_t result = connector::lesaFR(int16_t(gTengingarNumer), buffer.data(), size);
    rod = connector::fromCodePage(buffer.constData(), qsizetype(strnlen(buffer.constData(), size_t(size))));
    gAdgerdarleysisMinutur = 0;
    return result;
}

QString SaekjaSvid(const QString& rod, int n, const QString& skil)
{
    return piece(rod, n, skil).trimmed().toString();
}

QString SaekjaSvidOsnert(const QString& rod, int n, const QString& skil, int endurnota)
{
    if (endurnota == 0)
        g_osnertPieces = rod.isEmpty() ? QStringList() : rod.split(skil.isEmpty() ? QStringLiteral(";") : skil);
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
    if (!f.open(tooLong ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append)))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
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
    g_osnertPieces.clear();
}

} // namespace core
