#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

class QLineEdit;
class QSettings;

// Small shared routines on texts, dates, files and per-user settings. They
// keep no state of their own; the date separator is set by the start-up.
namespace core {

// The user's date separator (setting Intl/DateSign, default ".").
extern QString gDateSign;

// The number text with its first "." made a ","; "0,0" for an empty text.
QString KommaFyrirPunkt(const QString& tala);
// The number text with its first "." made a ","; an empty text stays empty.
QString PunktIKommu(const QString& tala);
// The number text with its first "," made a "."; a text without one stays.
QString KommuIPunkt(const QString& tala);

// Builds an 8-digit month-day-year text (mmddyyyy) from the typed parts,
// starting from today: a day or month of one character is padded with "0"
// ("0" becomes "01"), one of two characters is taken as it is, any other
// keeps today's; a year of four characters replaces this year. The day is
// then cut to the month's length.
QString SetjaSamanDagsetningu(const QString& dagur, const QString& manudur, const QString& ar);

// An mmddyyyy text with a day past the month's end replaced by its last day
// (every year divisible by 4 is a leap year); any other text unchanged.
QString LeidrettaDag(const QString& dags);

// The text with every "/" replaced by the first character of gDateSign.
QString StillaDagsetningu(const QString& dags);

// The separator the system writes between day, month and year (the "/" of
// a date format), from the short date format of the locale.
QChar kerfisDagsetningaskil();

// The 7-bit search key of an upper-case name: Þ, Æ and Ö sort after Z, the
// accented vowels and Ð with their plain letters.
QString GeraLeitarlykil(const QString& nafn);

// Checks the text of an address suffix field. At the first character that
// may not stand in a suffix it says so in a message box and puts the focus
// back on the field.
void AthugaVidskeyti(QLineEdit* txt);

// A property or land number without its leading kind letter ("F", "L");
// a text of the letter alone becomes "0". The first form also changes the
// argument.
QString HreinsaNumer(QString& numer);
QString HreinsaNumer(const QString& numer);

// The text made safe inside a semicolon-ended request field: the first ";"
// becomes a blank, every later one a ",". The first form also changes the
// argument.
QString SkiptaUtSemikommum(QString& texti);
QString SkiptaUtSemikommum(const QString& texti);

// True when one of the text's characters but the last is printable in the
// program's 8-bit code page (codes 33 to 254): a cell read from a workbook
// ends with its line end, which does not count.
bool ErTextiIGildi(const QString& texti);

// The text before its first carriage return; the whole text without one.
QString FyrstaLina(const QString& texti);

// The value of a text of decimal digits only, when it is at most `largest`;
// -1 for anything else (an empty text, a sign, blanks, a decimal point).
int digitsValue(QStringView text, int largest);

// True when the file can be opened for reading.
bool SkraTil(const QString& skra);

// Writes `bytes` as the whole file, readable and writable by its owner only,
// opened with `mode` besides writing (an existing file replaced or refused).
// A file not written whole is removed; `reason` then holds the system's
// reason.
bool writePrivateFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode, QString* reason);

// A per-user registry value by its full path ("HKEY_CURRENT_USER\key\value");
// empty when it is missing or cannot be read.
QString LesaSkrasetningu(const QString& slod);

// The user's download folder, made when it is missing: the stored value in
// this platform's form, else the platform's Downloads, documents or home
// folder, the first that exists or can be made (the first wanted when none
// can).
QString SaekjaNidurhalsmoppu();

// The per-user settings store of the program: sections are groups, keys as
// named. A new object per use, so a test's settings folder is honoured.
std::unique_ptr<QSettings> userSettings();
// One setting as text; `fallback` when it is missing.
QString userSetting(const QString& section, const QString& key, const QString& fallback = QString());
void setUserSetting(const QString& section, const QString& key, const QString& value);

// Back to the start-up values (tests).
void resetTextRoutinesState();

} // namespace core
