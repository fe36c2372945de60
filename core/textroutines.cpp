#include "core/textroutines.h"
#include "connector/codepage.h"
#include "core/messages.h"
#include "core/numberreader.h"


#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace core {

QString gDateSign = QStringLiteral(".");

namespace {

// The number at the start of a text: blanks skipped, then digits; 0 when
// there are none.
int leadingDigits(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int n = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        n = n * 10 + (text.at(i).unicode() - '0');
    return n;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Day or month part of a typed date: its 2 characters, or empty when the
// part's length says to keep today's.
QString datePart(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.size() == 1)
        return QLatin1Char('0') + (t == QLatin1String("0") ? QStringLiteral("1") : t);
    if (t.size() == 2)
        return t;
    return QString();
}

bool allowedInSuffix(QChar c)
{
    static const QString icelandic = QStringLiteral("áÁéÉðÐíÍóÓúÚýÝöÖæÆþÞ");
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
           u == ' ' || u == '.' || icelandic.contains(c);
}

// The per-user registry area is the program's own settings store; a value's
// path below the hive is its key there, with "/" between the parts.
QString registryPathToKey(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('\\'));
    if (parts.size() < 2)
        return QString();
    const QString hive = parts.takeFirst();
    if (hive.compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) != 0 &&
        hive.compare(QLatin1String("HKCU"), Qt::CaseInsensitive) != 0)
        return QString();
    for (const QString& p : parts)
        if (p.isEmpty())
            return QString();
    return parts.join(QLatin1Char('/'));
}

const QString kDownloadsValue =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell "
                   "Folders\\{374DE290-123F-4565-9164-39C4925E467B}");
const QString kUserProfile = QStringLiteral("%USERPROFILE%");

// A folder value of the registry in this platform's form: a leading
// %USERPROFILE% is the home folder, and backslashes are separators. Only a
// leading placeholder is replaced, so a path that merely holds the word keeps
// its own first characters. Empty when the value names no folder here (a
// drive letter or a placeholder left is no absolute path on this platform).
QString heimaslod(QString gildi)
{
    if (gildi.startsWith(kUserProfile))
        gildi = QDir::homePath() + gildi.mid(kUserProfile.size());
    gildi.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (gildi.isEmpty() || !QDir::isAbsolutePath(gildi))
        return QString();
    return QDir::cleanPath(gildi);
}

} // namespace

QString KommaFyrirPunkt(const QString& tala)
{
    if (tala.isEmpty())
        return QStringLiteral("0,0");
    QString s = tala;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        s[dot] = QLatin1Char(',');
    return s;
}

QString PunktIKommu(const QString& tala)
{
    // Same turn as KommaFyrirPunkt, without its "0,0" for an empty text.
    if (tala.isEmpty())
        return tala;
    return KommaFyrirPunkt(tala);
}

QString KommuIPunkt(const QString& tala)
{
    QString t = tala;
    if (const qsizetype i = t.indexOf(u','); i >= 0)
        t[i] = u'.';
    return t;
}

QString SetjaSamanDagsetningu(const QString& dagur, const QString& manudur, const QString& ar)
{
    QString dags = StillaDagsetningu(QDate::currentDate().toString(QStringLiteral("MMddyyyy")));
    // The parts are written trimmed: a padded part would put a blank into
    // the date.
    const QString d = datePart(dagur);
    if (!d.isEmpty())
        dags.replace(2, 2, d);
    const QString m = datePart(manudur);
    if (!m.isEmpty())
        dags.replace(0, 2, m);
    const QString y = ar.trimmed();
    if (y.size() == 4)
        dags.replace(4, 4, y);
    return LeidrettaDag(dags);
}

QString LeidrettaDag(const QString& dags)
{
    const int manudur = leadingDigits(dags.mid(0, 2));
    const int dagur = leadingDigits(dags.mid(2, 2));
    const int ar = leadingDigits(dags.mid(4, 4));
    QString s = dags;
    if (dagur == 31 && (manudur == 4 || manudur == 6 || manudur == 9 || manudur == 11))
        s.replace(2, 2, QStringLiteral("30"));
    else if (manudur == 2 && dagur >= 29 && dagur <= 31)
        s.replace(2, 2, ar % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28"));
    return s;
}

QString StillaDagsetningu(const QString& dags)
{
    // An empty separator leaves the date as it is rather than gluing its parts.
    if (gDateSign == QLatin1String("/") || gDateSign.isEmpty())
        return dags;
    QString s = dags;
    s.replace(QLatin1Char('/'), gDateSign.at(0));
    return s;
}

QChar kerfisDagsetningaskil()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetterOrNumber() && !c.isSpace())
            return c;
    return u'/';
}

QString GeraLeitarlykil(const QString& nafn)
{
    QString key = nafn;
    for (QChar& c : key) {
        switch (c.unicode()) {
        case u'Þ':
            c = QLatin1Char(']');
            break;
        case u'Æ':
            c = QLatin1Char('^');
            break;
        case u'Ö':
            c = QLatin1Char('_');
            break;
        case u'Á':
            c = QLatin1Char('A');
            break;
        case u'É':
            c = QLatin1Char('E');
            break;
        case u'Ð':
            c = QLatin1Char('D');
            break;
        case u'Í':
            c = QLatin1Char('I');
            break;
        case u'Ó':
            c = QLatin1Char('O');
            break;
        case u'Ú':
            c = QLatin1Char('U');
            break;
        case u'Ý':
            c = QLatin1Char('Y');
            break;
        default:
            break;
        }
    }
    return key;
}

void AthugaVidskeyti(QLineEdit* txt)
{
    if (!txt)
        return;
    const QString texti = txt->text();
    for (qsizetype i = 0; i < texti.size(); ++i) {
        if (allowedInSuffix(texti.at(i)))
            continue;
        // A character outside the basic plane is shown whole, not half of it.
        const qsizetype len = texti.at(i).isHighSurrogate() && i + 1 < texti.size() ? 2 : 1;
        message(QStringLiteral("Tákn ( ") + texti.mid(i, len) +
                    QStringLiteral(" ) ekki leyfileg í viðskeyti:") + texti,
                vbOKOnly, QString());
        txt->setFocus();
        return;
    }
}

QString HreinsaNumer(QString& numer)
{
    numer = HreinsaNumer(static_cast<const QString&>(numer));
    return numer;
}

QString HreinsaNumer(const QString& numer)
{
    if (numer.isEmpty() || isAsciiDigit(numer.at(0)))
        return numer;
    const QString rest = numer.mid(1);
    return rest.isEmpty() ? QStringLiteral("0") : rest;
}

QString SkiptaUtSemikommum(QString& texti)
{
    texti = SkiptaUtSemikommum(static_cast<const QString&>(texti));
    return texti;
}

QString SkiptaUtSemikommum(const QString& texti)
{
    QString s = texti;
    const qsizetype first = s.indexOf(QLatin1Char(';'));
    if (first < 0)
        return s;
    s[first] = QLatin1Char(' ');
    for (qsizetype i = first + 1; i < s.size(); ++i)
        if (s.at(i) == QLatin1Char(';'))
            s[i] = QLatin1Char(',');
    return s;
}

bool ErTextiIGildi(const QString& texti)
{
    const QByteArray stafir = connector::toCodePage(texti);
    for (qsizetype i = 0; i + 1 < stafir.size(); ++i) {
        const auto kodi = static_cast<unsigned char>(stafir[i]);
        if (kodi >= 33 && kodi <= 254)
            return true;
    }
    return false;
}

QString FyrstaLina(const QString& texti)
{
    const qsizetype cr = texti.indexOf(u'\r');
    return cr < 0 ? texti : texti.left(cr);
}

int digitsValue(QStringView text, int largest)
{
    // Leading noughts add no digits to the number, however many.
    qsizetype noughts = 0;
    while (noughts + 1 < text.size() && text[noughts] == u'0')
        ++noughts;
    qint64 value = 0;
    if (!readDigits(text.sliced(noughts), 18, value) || value > largest)
        return -1;
    return int(value);
}

bool SkraTil(const QString& skra)
{
    if (skra.isEmpty() || QFileInfo(skra).isDir())
        return false;
    QFile f(skra);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode, QString* reason)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(bytes) == bytes.size() && file.flush())
        return true;
    if (reason)
        *reason = file.errorString();
    file.close();
    QFile::remove(path);
    return false;
}

QString LesaSkrasetningu(const QString& slod)
{
    const QString key = registryPathToKey(slod);
    if (key.isEmpty())
        return QString();
    const QVariant v = userSettings()->value(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

QString SaekjaNidurhalsmoppu()
{
    // Stand-ins: the registry value of the Downloads shell folder is read
    // from the per-user settings store under the same path; USERPROFILE is
    // the home folder. The value is in the other platform's form, so it is
    // turned into a path here first; one that names no folder here, or one
    // that cannot be made, gives way to the platform's Downloads folder, then
    // the documents folder (the shell's My Documents), then the home folder.
    const QStringList wanted{heimaslod(LesaSkrasetningu(kDownloadsValue)),
                             QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
    for (const QString& mappa : wanted)
        if (!mappa.isEmpty() && (QFileInfo(mappa).isDir() || QDir().mkpath(mappa)) && QFileInfo(mappa).isDir())
            return mappa;
    // None can be made: the first one wanted, which the writer that fails
    // names to the user.
    for (const QString& mappa : wanted)
        if (!mappa.isEmpty())
            return mappa;
    return QDir::homePath();
}

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Korvale"), QStringLiteral("Korvale"));
}

QString userSetting(const QString& section, const QString& key, const QString& fallback)
{
    const QVariant v = userSettings()->value(section + QLatin1Char('/') + key);
    return v.isValid() && v.canConvert<QString>() ? v.toString() : fallback;
}

void setUserSetting(const QString& section, const QString& key, const QString& value)
{
    userSettings()->setValue(section + QLatin1Char('/') + key, value);
}

void resetTextRoutinesState()
{
    gDateSign = QStringLiteral(".");
}

} // namespace core
