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

namespace {

// Each call starts with no status code and no failure of its own.
void byrjaKall(qint16& pStodukodi)
{
    pStodukodi = 0;
    bilun().clear();
    bilunTegund() = RestBilun::Engin;
}

// The call's trace file: in the day's folder of its name, which only its
// owner may enter.
QString rakningarskra(const QString& pLogNafn, const QString& pSkraarnafn)
{
    const QString folder = rakningarmappa(oruggtSkraarnafn(pLogNafn), QDateTime::currentDateTime());
    BuaTilMoppu(folder);
    loka(folder);
    return folder + '/' + oruggtSkraarnafn(pSkraarnafn);
}

// One call from its token to its reply. Every way out overwrites the
// authorization header, so that the token stays in memory no longer than
// the call.
class RestKall {
public:
    RestKall(const RestStillingar& stillingar, QString& url, QString& skraarnafn, qint16& stodukodi,
             const QString& adferd)
        : m_stillingar(stillingar), m_url(url), m_skraarnafn(skraarnafn), m_stodukodi(stodukodi),
          m_adferd(adferd), m_trace(skraarnafn)
    {
    }

    QString keyra()
    {
        rekjaStillingar();
        if (!saekjaHeimild())
            return {};
        stilla();
        if (!senda() || !bida())
            return snemmbuinLok();
        lesaHausa();
        QString result = lesaSvar();
        rekjaSvar(result);
        if (!htmlSida(result))
            return result;
        return ljuka(result);
    }

private:
    // The trace names the service the call goes to.
    void rekjaStillingar()
    {
        m_trace.dash();
        m_trace.line(QStringLiteral("Grunnur: ") + m_stillingar.Grunnur);
        m_trace.line(QStringLiteral("Scope: ") + m_stillingar.Scope);
        m_trace.line(QStringLiteral("Server: ") + m_stillingar.Server);
        m_trace.dash();
    }

    // The bearer token's header; without a token nothing is sent.
    bool saekjaHeimild()
    {
        m_protocol =
            m_stillingar.Server.left(5).compare(QLatin1StringView("HTTPS"), Qt::CaseInsensitive) == 0 ? 5 : 4;
        m_authorization = QByteArrayLiteral("Authorization: Bearer ");
        QByteArray token = REST_Saekja_Token(m_stillingar);
        m_authorization += token + "\r\n";
        REST_Yfirskrifa(token);
        if (m_authorization.size() < ShortestAuthorization) {
            // The token fetch has said why, in its box or in the panel.
            bilun().clear();
            stada(QStringLiteral("IDS tóken vantar"));
            REST_Yfirskrifa(m_authorization);
            return false;
        }
        return true;
    }

    // The transfer control free for this call, and the full address.
    void stilla()
    {
        m_control = &RestFlutningur::instance();
        stada(QStringLiteral("Stilla REST kall"));
        m_control->Cancel();
        m_url = m_stillingar.Server + m_url;
        m_trace.line(QStringLiteral("pURL: ") + m_url);
        m_trace.dash();
        m_trace.line(QStringLiteral("pHTTP_Method: ") + m_adferd);
        m_trace.dash();
        if (!m_stillingar.Valfrjalst.isEmpty())
            m_url += QStringLiteral("?Optional=") + KodaISlod(m_stillingar.Valfrjalst);
    }

    void rekjaSvorun()
    {
        m_trace.line(QStringLiteral("ResponseCode: ") + QString::number(m_control->ResponseCode()));
        m_trace.dash();
        m_trace.line(QStringLiteral("ResponseInfo: ") + m_control->ResponseInfo());
        m_trace.dash();
    }

    // The request goes; a control that refuses it at once ends the call.
    bool senda()
    {
        m_control->Execute(m_url, m_adferd, QByteArray(), {m_authorization.trimmed()});
        rekjaSvorun();
        return m_control->ResponseCode() == 0;
    }

    // The wait for the reply while the windows stay responsive. A reply
    // that is not whole in time is no reply: a part of a document is no
    // document.
    bool bida()
    {
        stada(QStringLiteral("REST biða"));
        m_control->bida(restBid().kall);
        rekjaSvorun();
        if (m_control->ResponseCode() != 0 || m_control->bilun() != RestFlutningur::Bilun::Engin)
            return false;
        if (m_control->StillExecuting()) {
            m_control->Cancel();
            bilunTegund() = RestBilun::Timi;
            bilun() = QStringLiteral("Skjalaþjónustan svaraði ekki innan %1 sekúndna.").arg(restBid().kall / 1000.0);
            return false;
        }
        return true;
    }

    // A call that got no reply: the trace closed, the header overwritten,
    // and the reason kept for the caller to tell the user.
    QString snemmbuinLok()
    {
        m_trace.close();
        REST_Yfirskrifa(m_authorization);
        if (m_control->bilun() == RestFlutningur::Bilun::Skilriki) {
            bilunTegund() = RestBilun::Skilriki;
            bilun() = QStringLiteral("Skilríki skjalaþjónustunnar (%1) var hafnað: %2.")
                          .arg(m_control->hysill(), m_control->skilrikjaAstaeda());
        } else if (m_control->bilun() == RestFlutningur::Bilun::OfStort) {
            bilunTegund() = RestBilun::OfStort;
            bilun() = QStringLiteral("Svar skjalaþjónustunnar er stærra en %1 MB og var ekki tekið.")
                          .arg(double(restBid().svarHamark) / (1024 * 1024));
        } else if (bilunTegund() == RestBilun::Engin) {
            bilunTegund() = RestBilun::Samband;
            bilun() = QStringLiteral("Ekki náðist samband við skjalaþjónustuna (%1).").arg(m_control->ResponseInfo());
        }
        return QString();
    }

    // The HTTP status for the caller to judge, and the headers in the trace.
    void lesaHausa()
    {
        const QString headers = m_control->GetHeader();
        m_stodukodi = REST_Stodukodi(headers);
        m_trace.line(QStringLiteral("GetStatusCode: ") + QString::number(m_stodukodi));
        m_trace.dash();
        // One trace line: the header lines joined.
        m_trace.line(headers.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("; ")));
        m_trace.dash();
        m_trace.dash();
    }

    // The body in chunks, the panel counting the bytes, decoded once at the end.
    QString lesaSvar()
    {
        stada(QStringLiteral("REST lesa"));
        QByteArray body;
        for (QByteArray chunk = m_control->GetChunk(ChunkSize); !chunk.isEmpty();
             chunk = m_control->GetChunk(ChunkSize)) {
            BaetaVidBaeti(body, chunk);
            stada(QStringLiteral("REST lesa ") + QString::number(FjoldiBaeta(body)));
        }
        return Utf8ITexta(body);
    }

    // The exchange in the trace, the reply without its documents.
    void rekjaSvar(const QString& result)
    {
        m_trace.line(m_url);
        m_trace.dash();
        m_trace.line(QString::number(m_protocol));
        m_trace.dash();
        m_trace.line(m_adferd);
        m_trace.dash();
        rekjaSvorun();
        m_trace.line(QStringLiteral("-- REST_Kall           --"));
        m_trace.dash();
        m_trace.line(rakningSvars(result));
        m_trace.dash();
        m_trace.close();
        stada(QStringLiteral("REST komið"));
    }

    // An HTML page in place of the service's reply (a proxy's or the
    // service's error page) is kept as a page beside the other traces, and
    // the caller gets "VILLA". False when the trace could not be renamed:
    // the call then ends with the text as it came.
    bool htmlSida(QString& result)
    {
        if (!result.startsWith(QLatin1StringView("<!DOCTYPE")))
            return true;
        const QString html = m_skraarnafn.left(m_skraarnafn.size() - 4) + QStringLiteral("html");
        QFile::remove(html);
        if (QFile::rename(m_skraarnafn, html)) {
            m_skraarnafn = html;
            result = QStringLiteral("VILLA");
            return true;
        }
        stada(QStringLiteral("villa: Gat ekki endurnefnt ") + m_skraarnafn);
        m_control->Cancel();
        REST_Yfirskrifa(m_authorization);
        return false;
    }

    // The transfer's end is given its moment before the control is freed.
    QString ljuka(const QString& result)
    {
        m_control->bida(restBid().kallLok);
        m_control->Cancel();
        REST_Yfirskrifa(m_authorization);
        stada(QString());
        return result;
    }

    const RestStillingar& m_stillingar;
    QString& m_url;
    QString& m_skraarnafn;
    qint16& m_stodukodi;
    const QString& m_adferd;
    Trace m_trace;
    int m_protocol = 4;
    QByteArray m_authorization;
    RestFlutningur* m_control = nullptr;
};

} // namespace

QString REST_Kall(const RestStillingar& pStillingar, QString& pURL, const QString& pLogNafn, QString& pSkraarnafn,
                  qint16& pStodukodi, const QString& pHTTP_Method)
{
    byrjaKall(pStodukodi);
    pSkraarnafn = rakningarskra(pLogNafn, pSkraarnafn);
    RestKall kall(pStillingar, pURL, pSkraarnafn, pStodukodi, pHTTP_Method);
    return kall.keyra();
}

} // namespace https
