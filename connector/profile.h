#pragma once

#include <QString>

// Profile (ini) files as the client's settings files use them: "[section]"
// lines open sections, "key=value" lines hold entries, and section and key
// names compare without regard to case. Section names may hold blanks
// ("Socket Drangur"); they are kept exactly as written.
namespace connector {

// Reads an entry; returns `fallback` when the file, the section or the key is
// missing. The value is trimmed, and a value wrapped in double quotes loses them.
QString readProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& fallback = QString());

// The same from the bytes of a profile file (UTF-8, or the 8-bit code page).
QString profileValue(const QByteArray& contents, const QString& section, const QString& key,
                     const QString& fallback = QString());

// Writes an entry, creating the file and the section as needed; every other
// line of the file stays as it was. Returns false when the file cannot be
// written, or when the key or the value holds a line break (an entry is one
// line: a value with a line break would add entries of its own).
bool writeProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value);

// Makes a file of the user's settings or traces private: readable and
// writable by its owner only, and with PrivateFolder::Too its folder, when
// it is the user's own, open to the owner only. Settings files in the
// configuration folder are made so, with the folder, when this program first
// reads or writes them; the trace when it is written. False when a
// permission could not be set.
enum class PrivateFolder { Not, Too };
bool keepPrivate(const QString& filePath, PrivateFolder folder);

// How many times this run read the settings file at `filePath` from the
// disk: a file is read once, and kept while its time and size stay as they
// were (the values this program writes change the kept file too).
int settingsFileReads(const QString& filePath);

// A number setting: a value that is not a finite number above 0 gives
// `fallback`; any other is kept within [low, high]. A decimal comma reads as
// a point.
double numberSetting(const QString& value, double fallback, double low, double high);

// The program's configuration folder (in place of the system folder the
// settings files live in): $KORVALE_CONFIG_DIR when set, else
// ~/.config/korvale. Always ends in "/".
QString configFolder();

// The file of that name in `folder`, matched without regard to case; empty when
// there is none.
QString findFileNoCase(const QString& folder, const QString& fileName);

// The connector settings file the connector reads: drangur.ini in the
// configuration folder when it is there, else in the current folder.
QString connectorSettingsFile();

} // namespace connector
