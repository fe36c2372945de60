#include "connector/profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace connector {

namespace {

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

QStringList splitLines(const QByteArray& raw)
{
    // Files written by this program are UTF-8; files carried over from the
    // old installation are in the 8-bit code page; a file saved by an editor
    // as UTF-16 says so with its byte-order mark.
    QString text;
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(raw.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        text = utf16(raw);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(raw);
        if (utf8.hasError()) {
            QStringDecoder cp("windows-1252");
            text = cp.isValid() ? cp(raw) : QString::fromLatin1(raw);
        }
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.split('\n');
}

// The entries of a profile file, by section and key without regard to case;
// the first of a key in its section counts.
using Entries = QHash<QString, QString>;

QString entryName(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + u'\n' + key.trimmed().toCaseFolded();
}

Entries parseEntries(const QStringList& lines)
{
    Entries entries;
    QString section;
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            section = name;
            inSection = true;
            continue;
        }
        if (!inSection || line.trimmed().startsWith(';'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        const QString entry = entryName(section, line.left(eq));
        if (!entries.contains(entry))
            entries.insert(entry, value);
    }
    return entries;
}

// Each settings file is read and decoded once while it stays as it was: the
// start-up reads several entries of one file, and a file may be large.
struct CachedFile {
    QDateTime modified;
    qint64 size = -1;
    QStringList lines;
    Entries entries;
};

QMutex& cacheMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, CachedFile>& cache()
{
    static QHash<QString, CachedFile> c;
    return c;
}

// The file as read, from the cache while its time and size are unchanged.
// False when there is no such file.
bool cachedFile(const QString& filePath, CachedFile& out)
{
    const QFileInfo info(filePath);
    const QMutexLocker lock(&cacheMutex());
    if (!info.isFile()) {
        cache().remove(filePath);
        return false;
    }
    const auto it = cache().constFind(filePath);
    if (it != cache().cend() && it->modified == info.lastModified() && it->size == info.size()) {
        out = *it;
        return true;
    }
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    CachedFile read{info.lastModified(), info.size(), splitLines(f.readAll()), {}};
    read.entries = parseEntries(read.lines);
    cache().insert(filePath, read);
    out = std::move(read);
    return true;
}

void forgetFile(const QString& filePath)
{
    const QMutexLocker lock(&cacheMutex());
    cache().remove(filePath);
}

QStringList readLines(const QString& filePath, bool* exists = nullptr)
{
    CachedFile file;
    const bool found = cachedFile(filePath, file);
    if (exists)
        *exists = found;
    return found ? file.lines : QStringList();
}

} // namespace

QString readProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& fallback)
{
    CachedFile file;
    if (!cachedFile(filePath, file))
        return fallback;
    return file.entries.value(entryName(section, key), fallback);
}

QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& fallback)
{
    return parseEntries(splitLines(contents)).value(entryName(section, key), fallback);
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
            // The value is there already: the file is left as it is. Each
            // start of the program writes the service's port, and saving the
            // file waits for the disk.
            if (lines[i] == entry)
                return true;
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

    forgetFile(filePath);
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
