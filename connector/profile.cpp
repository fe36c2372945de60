#include "connector/profile.h"

#include "connector/codepage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <vector>

#include <unistd.h>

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

// How a settings file is written: files written by this program are
// UTF-8; files written by hand or by other programs may be in the 8-bit
// code page; a file saved by an editor as UTF-16 says so with its
// byte-order mark.
enum class Encoding { Utf8, CodePage, Utf16LE, Utf16BE };

// A settings file as read: its bytes, their text in lines (each keeps a
// carriage return before its line feed), and the byte where each line
// starts, so that a value is written by changing its one line.
struct FileText {
    QByteArray raw;
    Encoding encoding = Encoding::Utf8;
    qsizetype bodyStart = 0; // after a byte-order mark
    QStringList lines;
    std::vector<qsizetype> starts;
};

QByteArray encode(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::CodePage:
        return toCodePage(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringEncoder e(encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return e(text);
    }
    }
    return text.toUtf8();
}

// Where each line starts in the bytes: after each line feed. A line feed
// is one byte of its own in UTF-8 and the code page, two in UTF-16. A look
// for one byte, with no decoding: cheap on a file of any size.
std::vector<qsizetype> lineStarts(const FileText& f)
{
    std::vector<qsizetype> starts{f.bodyStart};
    const QByteArray& raw = f.raw;
    if (f.encoding == Encoding::Utf8 || f.encoding == Encoding::CodePage) {
        for (qsizetype at = f.bodyStart; (at = raw.indexOf('\n', at)) >= 0; ++at)
            starts.push_back(at + 1);
    } else {
        const bool le = f.encoding == Encoding::Utf16LE;
        for (qsizetype at = f.bodyStart; at + 1 < raw.size(); at += 2)
            if (raw[at] == (le ? '\n' : '\0') && raw[at + 1] == (le ? '\0' : '\n'))
                starts.push_back(at + 2);
    }
    return starts;
}

FileText readText(const QByteArray& raw)
{
    FileText f;
    f.raw = raw;
    QString text;
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        f.encoding = raw.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        QStringDecoder utf16(f.encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::ConvertInitialBom);
        text = utf16(raw);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = utf8(raw);
        if (utf8.hasError()) {
            f.encoding = Encoding::CodePage;
            text = fromCodePage(raw);
        }
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
        f.bodyStart = f.encoding == Encoding::Utf8 ? 3 : f.encoding == Encoding::CodePage ? 0 : 2;
    }
    f.lines = text.split('\n');
    f.starts = lineStarts(f);
    return f;
}

// The entries of a profile file, by section and key without regard to case;
// the first of a key in its section counts.
using Entries = QHash<QString, QString>;

QString entryName(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + u'\n' + key.trimmed().toCaseFolded();
}

QString entryValue(const QString& line, qsizetype eq)
{
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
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
        const QString entry = entryName(section, line.left(eq));
        if (!entries.contains(entry))
            entries.insert(entry, entryValue(line, eq));
    }
    return entries;
}

// Each settings file is read and decoded once while it stays as it was: the
// start-up reads several entries of one file, and a file may be large. A
// value this program writes changes the file as read, not a fresh read.
struct CachedFile {
    QDateTime modified;
    qint64 size = -1;
    FileText text;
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

QHash<QString, int>& readCounts()
{
    static QHash<QString, int> c;
    return c;
}

// The configuration folder is the program's own: it is made private with
// the settings in it. A settings file elsewhere (the current folder) is
// made private alone.
PrivateFolder folderOf(const QString& key)
{
    return QDir::cleanPath(QFileInfo(key).absolutePath()) == QDir::cleanPath(configFolder()) ? PrivateFolder::Too
                                                                                            : PrivateFolder::Not;
}

// One name for a file however it was reached, so that it is cached once.
QString cacheKey(const QString& filePath)
{
    return QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
}

// The file as read, from the cache while its time and size are unchanged.
// False when there is no such file. Each read from the disk makes the file
// and its folder private (see keepPrivate), as another program may have
// left them open.
bool cachedFile(const QString& filePath, CachedFile& out)
{
    const QString key = cacheKey(filePath);
    const QFileInfo info(key);
    const QMutexLocker lock(&cacheMutex());
    if (!info.isFile()) {
        cache().remove(key);
        return false;
    }
    const auto it = cache().constFind(key);
    if (it != cache().cend() && it->modified == info.lastModified() && it->size == info.size()) {
        out = *it;
        return true;
    }
    QFile f(key);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    keepPrivate(key, folderOf(key));
    ++readCounts()[key];
    CachedFile read{info.lastModified(), info.size(), readText(f.readAll()), {}};
    read.entries = parseEntries(read.text.lines);
    cache().insert(key, read);
    out = std::move(read);
    return true;
}

} // namespace

bool keepPrivate(const QString& filePath, PrivateFolder folder)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    bool ok = true;
    const QFileInfo file(filePath);
    if (file.isFile() && (file.permissions() & others))
        ok = QFile::setPermissions(filePath, ownerOnly);
    // A folder another user keeps is not changed for them.
    const QFileInfo dir(file.absolutePath());
    if (folder == PrivateFolder::Too && dir.isDir() && dir.ownerId() == uint(::getuid()) && (dir.permissions() & others))
        ok = QFile::setPermissions(dir.absoluteFilePath(),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
             ok;
    return ok;
}

int settingsFileReads(const QString& filePath)
{
    const QMutexLocker lock(&cacheMutex());
    return readCounts().value(cacheKey(filePath));
}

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
    return parseEntries(readText(contents).lines).value(entryName(section, key), fallback);
}

bool writeProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value)
{
    const auto breaksLine = [](const QString& s) { return s.contains('\n') || s.contains('\r'); };
    if (breaksLine(key) || breaksLine(value) || breaksLine(section))
        return false;
    CachedFile file;
    cachedFile(filePath, file);
    FileText& text = file.text;
    QStringList& lines = text.lines;
    // The lines that hold something: a file's last line feed leaves an
    // empty line after it.
    qsizetype count = lines.size();
    if (count > 0 && lines.last().isEmpty())
        --count;
    const auto content = [&lines](qsizetype i) { return lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i]; };
    const bool crlf = count > 0 && lines.first().endsWith('\r');
    const QString cr = crlf ? QStringLiteral("\r") : QString();

    const QString entry = key.trimmed() + '=' + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    qsizetype replace = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const QString line = content(i);
        const QString name = sectionOf(line);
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
        if (!line.trimmed().isEmpty())
            insertAt = i + 1;
        if (!line.trimmed().startsWith(';') && keyMatches(line, key)) {
            // The value is there already: the file is left as it is. Each
            // start of the program writes the service's port, and saving the
            // file waits for the disk.
            if (line == entry)
                return true;
            replace = i;
            break;
        }
    }

    // Only the line that changes is written anew, in the file's own
    // encoding; every other byte of the file stays as it was.
    const qsizetype rawSize = text.raw.size();
    const auto startOf = [&text, rawSize](qsizetype i) {
        return i < qsizetype(text.starts.size()) ? text.starts[size_t(i)] : rawSize;
    };
    qsizetype cutFrom = 0, cutTo = 0;
    QString added;
    if (replace >= 0) {
        const QString ending = lines[replace].endsWith('\r') ? QStringLiteral("\r") : QString();
        added = entry + ending + (replace + 1 < lines.size() ? QStringLiteral("\n") : QString());
        lines[replace] = entry + ending;
        cutFrom = startOf(replace);
        cutTo = startOf(replace + 1);
    } else {
        QStringList inserted;
        if (sectionStart < 0)
            inserted << '[' + section + ']' + cr;
        inserted << entry + cr;
        const qsizetype at = sectionStart >= 0 ? insertAt : count;
        if (at < count || (at == count && count < lines.size())) {
            // Before a line that is there (or the empty one after the last
            // line feed): each added line with its own line feed.
            added = inserted.join('\n') + '\n';
            for (qsizetype k = 0; k < inserted.size(); ++k)
                lines.insert(at + k, inserted[k]);
            cutFrom = cutTo = startOf(at);
        } else {
            // After a last line without a line feed: it gets one first.
            if (count > 0) {
                added = cr + '\n';
                lines[count - 1] += cr;
            }
            added += inserted.join('\n') + '\n';
            lines << inserted << QString();
            cutFrom = cutTo = rawSize;
        }
    }
    QByteArray bytes;
    QByteArray addedBytes = encode(added, text.encoding);
    if (text.encoding == Encoding::CodePage && fromCodePage(addedBytes) != added) {
        // A value the code page cannot carry: the file becomes UTF-8, as
        // every file this program writes.
        text.encoding = Encoding::Utf8;
        text.bodyStart = 0;
        bytes = lines.join('\n').toUtf8();
    } else {
        bytes.reserve(rawSize + addedBytes.size());
        bytes.append(text.raw.constData(), cutFrom)
            .append(addedBytes)
            .append(text.raw.constData() + cutTo, rawSize - cutTo);
    }

    const QString path = cacheKey(filePath);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Created private: the settings name the user's servers and services.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        const QMutexLocker lock(&cacheMutex());
        cache().remove(path);
        return false;
    }
    keepPrivate(path, folderOf(path));
    // The file as written is the file as read: it is not read again, and
    // only the written entry changes among the entries.
    text.raw = bytes;
    text.starts = lineStarts(text);
    file.entries.insert(entryName(section, key), entryValue(entry, entry.indexOf('=')));
    const QFileInfo info(path);
    file.modified = info.lastModified();
    file.size = info.size();
    const QMutexLocker lock(&cacheMutex());
    cache().insert(path, std::move(file));
    return true;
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
