#include "https/restcall.h"

#include "core/mainlink.h"
#include "https/resttransfer.h"
#include "https/tracefolders.h"

#include <QFile>
#include <QRegularExpression>

namespace https {

namespace {

constexpr int ChunkSize = 31744;
// "Authorization: Bearer " and a line break around a token of at least 6.
constexpr qsizetype ShortestAuthorization = 30;

const QByteArray Dash = QByteArrayLiteral("-------------------------");

void stada(const QString& texti)
{
    core::mainWindowLink().setStatusText(texti);
}

QString& bilun()
{
    static QString texti;
    return texti;
}

RestBilun& bilunTegund()
{
    static RestBilun tegund = RestBilun::Engin;
    return tegund;
}

constexpr QFileDevice::Permissions EigandiEinn = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A trace file of its own for each call, readable by its owner only: a name
// that is taken (another document of the same second, or its PDF or HTML
// twin) gets "_2", "_3" and on before its ending.
class Trace {
public:
    explicit Trace(QString& path)
    {
        const qsizetype dot = path.lastIndexOf(u'.');
        const QString stofn = dot > path.lastIndexOf(u'/') ? path.left(dot) : path;
        const QString ending = path.mid(stofn.size());
        for (int n = 1; n < 1000; ++n) {
            const QString candidate = n == 1 ? path : stofn + u'_' + QString::number(n) + ending;
            const QString twin = candidate.left(candidate.size() - ending.size());
            if (QFile::exists(twin + QStringLiteral(".PDF")) || QFile::exists(twin + QStringLiteral(".html")))
                continue;
            m_file.setFileName(candidate);
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly, EigandiEinn)) {
                path = candidate;
                return;
            }
            if (!QFile::exists(candidate))
                return; // the folder takes no file
        }
    }
    void line(const QString& text) { m_file.write(text.toUtf8() + "\r\n"); }
    void dash() { m_file.write(Dash + "\r\n"); }
    void close() { m_file.close(); }

private:
    QFile m_file;
};

// The trace folder and the folders above it up to the root of the traces:
// only their owner may enter them.
void loka(const QString& mappa)
{
    const QString rot = rakningarrot();
    for (QString m = mappa; m.size() >= rot.size() && m.startsWith(rot); m = Yfirmappa(m))
        QFile::setPermissions(m, EigandiEinn | QFileDevice::ExeOwner);
}

} // namespace

QString restBilunarTexti()
{
    return bilun();
}

RestBilun restBilun()
{
    return bilunTegund();
}

// A text of Base64 only (line breaks written as escapes allowed): a document,
// however short.
static bool lesturBase64(QStringView texti)
{
    if (texti.size() < 16)
        return false;
    for (const QChar c : texti) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
                        u == '/' || u == '=' || u == '\\';
        if (!ok)
            return false;
    }
    return true;
}

QString rakningSvars(const QString& svar, qsizetype langst)
{
    QString ut;
    qsizetype i = 0;
    while (i < svar.size()) {
        const qsizetype upphaf = svar.indexOf(u'"', i);
        if (upphaf < 0)
            break;
        qsizetype endir = upphaf + 1;
        while (endir < svar.size() && svar.at(endir) != u'"')
            endir += svar.at(endir) == u'\\' ? 2 : 1;
        ut += QStringView(svar).mid(i, upphaf - i);
        const qsizetype lengd = std::min(endir, svar.size()) - upphaf - 1;
        if (lengd > langst || lesturBase64(QStringView(svar).mid(upphaf + 1, lengd)))
            ut += QStringLiteral("\"<%1 stafir>\"").arg(lengd);
        else
            ut += QStringView(svar).mid(upphaf, std::min(endir + 1, svar.size()) - upphaf);
        i = endir + 1;
    }
    if (i < svar.size())
        ut += QStringView(svar).mid(i);
    return ut;
}

QString oruggtSkraarnafn(const QString& nafn)
{
    QString out = nafn;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' ||
                        u == '_' || u == '-';
        if (!ok)
            c = '_';
    }
    if (out.isEmpty() || out.count('.') == out.size())
        out.fill('_', std::max<qsizetype>(out.size(), 1));
    return out;
}

QString KodaStafUtf8(const QString& texti)
{
    QString out;
    out.reserve(texti.size() * 3);
    for (const QChar c : texti) {
        const char16_t u = c.unicode();
        char bytes[3];
        int n = 0;
        if (u < 0x80) {
            bytes[n++] = char(u);
        } else if (u < 0x800) {
            bytes[n++] = char(0xC0 | (u >> 6));
            bytes[n++] = char(0x80 | (u & 0x3F));
        } else {
            bytes[n++] = char(0xE0 | (u >> 12));
            bytes[n++] = char(0x80 | ((u >> 6) & 0x3F));
            bytes[n++] = char(0x80 | (u & 0x3F));
        }
        for (int i = 0; i < n; ++i) {
            const uchar b = uchar(bytes[i]);
            if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
                out += QChar(b);
            else
                out += QStringLiteral("%%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return out;
}

QString KodaISlod(const QString& texti)
{
    QString out;
    for (const QChar c : texti) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '+' || u == '-')
            out += c;
        else
            out += KodaStafUtf8(QString(c));
    }
    return out;
}

qint16 REST_Stodukodi(const QString& hausar)
{
    const QString first = hausar.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    const QStringList pieces = first.split(' ', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return 0;
    bool ok = false;
    const double value = pieces.at(1).toDouble(&ok);
    if (!ok || value < -32768.5 || value > 32767.5)
        return 0;
    return qint16(qRound(value));
}

QString Utf8ITexta(const QByteArray& baeti)
{
    return QString::fromUtf8(baeti);
}

void BaetaVidBaeti(QByteArray& baeti, const QByteArray& vidbot)
{
    baeti.append(vidbot);
}

int FjoldiBaeta(const QByteArray& baeti)
{
    return int(baeti.size());
}

QString REST_Kall(const RestStillingar& pStillingar, QString& pURL, const QString& pLogNafn, QString& pSkraarnafn,
                  qint16& pStodukodi, const QString& pHTTP_Method)
{
    pStodukodi = 0;
    bilun().clear();
    bilunTegund() = RestBilun::Engin;
    const QString folder = rakningarmappa(oruggtSkraarnafn(pLogNafn), QDateTime::currentDateTime());
    BuaTilMoppu(folder);
    loka(folder);
    pSkraarnafn = folder + '/' + oruggtSkraarnafn(pSkraarnafn);

    Trace trace(pSkraarnafn);
    trace.dash();
    trace.line(QStringLiteral("Grunnur: ") + pStillingar.Grunnur);
    trace.line(QStringLiteral("Scope: ") + pStillingar.Scope);
    trace.line(QStringLiteral("Server: ") + pStillingar.Server);
    trace.dash();

    const int protocol = pStillingar.Server.left(5).compare(QLatin1StringView("HTTPS"), Qt::CaseInsensitive) == 0 ? 5 : 4;

    QByteArray authorization = QByteArrayLiteral("Authorization: Bearer ");
    QByteArray token = REST_Saekja_Token(pStillingar);
    authorization += token + "\r\n";
    REST_Yfirskrifa(token);
    if (authorization.size() < ShortestAuthorization) {
        // The token fetch has said why, in its box or in the panel.
        bilun().clear();
        stada(QStringLiteral("IDS tóken vantar"));
        REST_Yfirskrifa(authorization);
        return {};
    }

    RestFlutningur& control = RestFlutningur::instance();
    stada(QStringLiteral("Stilla REST kall"));
    control.Cancel();

    pURL = pStillingar.Server + pURL;
    trace.line(QStringLiteral("pURL: ") + pURL);
    trace.dash();
    trace.line(QStringLiteral("pHTTP_Method: ") + pHTTP_Method);
    trace.dash();
    if (!pStillingar.Valfrjalst.isEmpty())
        pURL += QStringLiteral("?Optional=") + KodaISlod(pStillingar.Valfrjalst);

    control.Execute(pURL, pHTTP_Method, QByteArray(), {authorization.trimmed()});

    const auto earlyEnd = [&] {
        trace.close();
        REST_Yfirskrifa(authorization);
        if (control.bilun() == RestFlutningur::Bilun::Skilriki) {
            bilunTegund() = RestBilun::Skilriki;
            bilun() = QStringLiteral("Skilríki skjalaþjónustunnar (%1) var hafnað: %2.")
                          .arg(control.hysill(), control.skilrikjaAstaeda());
        } else if (control.bilun() == RestFlutningur::Bilun::OfStort) {
            bilunTegund() = RestBilun::OfStort;
            bilun() = QStringLiteral("Svar skjalaþjónustunnar er stærra en %1 MB og var ekki tekið.")
                          .arg(double(restBid().svarHamark) / (1024 * 1024));
        } else if (bilunTegund() == RestBilun::Engin) {
            bilunTegund() = RestBilun::Samband;
            bilun() = QStringLiteral("Ekki náðist samband við skjalaþjónustuna (%1).").arg(control.ResponseInfo());
        }
        return QString();
    };
    trace.line(QStringLiteral("ResponseCode: ") + QString::number(control.ResponseCode()));
    trace.dash();
    trace.line(QStringLiteral("ResponseInfo: ") + control.ResponseInfo());
    trace.dash();
    if (control.ResponseCode() != 0)
        return earlyEnd();

    stada(QStringLiteral("REST biða"));
    control.bida(restBid().kall);
    trace.line(QStringLiteral("ResponseCode: ") + QString::number(control.ResponseCode()));
    trace.dash();
    trace.line(QStringLiteral("ResponseInfo: ") + control.ResponseInfo());
    trace.dash();
    if (control.ResponseCode() != 0 || control.bilun() != RestFlutningur::Bilun::Engin)
        return earlyEnd();
    if (control.StillExecuting()) {
        // Nothing whole arrived in time: a part of a document is no document.
        control.Cancel();
        bilunTegund() = RestBilun::Timi;
        bilun() = QStringLiteral("Skjalaþjónustan svaraði ekki innan %1 sekúndna.").arg(restBid().kall / 1000.0);
        return earlyEnd();
    }

    const QString headers = control.GetHeader();
    pStodukodi = REST_Stodukodi(headers);
    trace.line(QStringLiteral("GetStatusCode: ") + QString::number(pStodukodi));
    trace.dash();
    // One trace line: the header lines joined.
    trace.line(headers.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("; ")));
    trace.dash();
    trace.dash();

    stada(QStringLiteral("REST lesa"));
    QByteArray body;
    for (QByteArray chunk = control.GetChunk(ChunkSize); !chunk.isEmpty(); chunk = control.GetChunk(ChunkSize)) {
        BaetaVidBaeti(body, chunk);
        stada(QStringLiteral("REST lesa ") + QString::number(FjoldiBaeta(body)));
    }
    QString result = Utf8ITexta(body);

    trace.line(pURL);
    trace.dash();
    trace.line(QString::number(protocol));
    trace.dash();
    trace.line(pHTTP_Method);
    trace.dash();
    trace.line(QStringLiteral("ResponseCode: ") + QString::number(control.ResponseCode()));
    trace.dash();
    trace.line(QStringLiteral("ResponseInfo: ") + control.ResponseInfo());
    trace.dash();
    trace.line(QStringLiteral("-- REST_Kall           --"));
    trace.dash();
    trace.line(rakningSvars(result));
    trace.dash();
    trace.close();
    stada(QStringLiteral("REST komið"));

    if (result.startsWith(QLatin1StringView("<!DOCTYPE"))) {
        const QString html = pSkraarnafn.left(pSkraarnafn.size() - 4) + QStringLiteral("html");
        QFile::remove(html);
        if (QFile::rename(pSkraarnafn, html)) {
            pSkraarnafn = html;
            result = QStringLiteral("VILLA");
        } else {
            stada(QStringLiteral("villa: Gat ekki endurnefnt ") + pSkraarnafn);
            control.Cancel();
            REST_Yfirskrifa(authorization);
            return result;
        }
    }

    control.bida(restBid().kallLok);
    control.Cancel();
    REST_Yfirskrifa(authorization);
    stada(QString());
    return result;
}

} // namespace https
