#include "connector/profile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace connector {

namespace {

QStringList splitLines(const QByteArray& raw)
{
    // Files written by this program are UTF-8; files carried over from the
    // old installation are in the 8-bit code page.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(raw);
    if (utf8.hasError()) {
        QStringDecoder cp("windows-1252");
        text = cp.isValid() ? cp(raw) : QString::fromLatin1(raw);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.split('\n');
}

QStringList readLines(const QString& filePath, bool* exists = nullptr)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists)
            *exists = false;
        return {};
    }
    if (exists)
        *exists = true;
    return splitLines(f.readAll());
}

// A "[name]" line gives the section's name; anything else gives a null string.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith('[')) {
        const qsizetype end = t.indexOf(']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return QString();
}

bool keyMatches(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

} // namespace

QString readProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& fallback)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return fallback;
    return profileValue(f.readAll(), section, key, fallback);
}

QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& fallback)
{
    const QStringList lines = splitLines(contents);
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.trimmed().startsWith(';'))
            continue;
        QString value;
        if (keyMatches(line, key, &value)) {
            value = value.trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return fallback;
}

bool writeProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value)
{
    const auto breaksLine = [](const QString& s) { return s.contains('\n') || s.contains('\r'); };
    if (breaksLine(key) || breaksLine(value) || breaksLine(section))
        return false;
    bool exists = false;
    QStringList lines = readLines(filePath, &exists);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const bool crlf = !lines.isEmpty() && lines.first().endsWith('\r');
    for (QString& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);

    const QString entry = key.trimmed() + '=' + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            if (sectionStart >= 0)
                break; // the section ended without the key
            if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (!lines[i].trimmed().isEmpty())
            insertAt = i + 1;
        if (!lines[i].trimmed().startsWith(';') && keyMatches(lines[i], key)) {
            lines[i] = entry;
            written = true;
            break;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entry);
        } else {
            lines.append('[' + section + ']');
            lines.append(entry);
        }
    }

    QSaveFile f(filePath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString nl = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    f.write((lines.join(nl) + nl).toUtf8());
    return f.commit();
}

double numberSetting(const QString& value, double fallback, double low, double high)
{
    bool ok = false;
    const double v = QString(value).replace(',', '.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return fallback;
    return std::clamp(v, low, high);
}

QString configFolder()
{
    QString dir = qEnvironmentVariable("KORVALE_CONFIG_DIR");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/korvale");
    dir = QDir::cleanPath(dir);
    return dir.endsWith('/') ? dir : dir + '/';
}

QString findFileNoCase(const QString& folder, const QString& fileName)
{
    QDir dir(folder);
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

QString connectorSettingsFile()
{
    QString f = findFileNoCase(configFolder(), QStringLiteral("drangur.ini"));
    if (f.isEmpty())
        f = findFileNoCase(QDir::currentPath(), QStringLiteral("drangur.ini"));
    return f;
}

} // namespace connector
