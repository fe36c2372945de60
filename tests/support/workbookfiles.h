#pragma once

#include "forms/launcher.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Workbook files in the tests: their zip entries read and written directly,
// and the second reader (python3's openpyxl) run as a child process.
namespace testing {

// The user's setting that names the download folder, where workbooks land.
inline const QString kDownloadsKey = QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Explorer/User "
                                                    "Shell Folders/{374DE290-123F-4565-9164-39C4925E467B}");

// The download folder pointed at `folder` (made when missing), and every
// launch recorded instead of done, until it goes.
struct ShowingInto {
    explicit ShowingInto(const QString& folder);
    ~ShowingInto();
    ShowingInto(const ShowingInto&) = delete;
    ShowingInto& operator=(const ShowingInto&) = delete;
    QList<forms::LaunchRequest> launched;
};

// Every entry of a zip file by name; empty when it cannot be read.
QMap<QString, QByteArray> zipEntries(const QString& path);
QMap<QString, QByteArray> zipEntries(const QByteArray& data);
// A zip file of the entries, stored in the given order of names (the rest after).
QByteArray zipBytes(const QMap<QString, QByteArray>& entries);

// Books past the reader's limits, made in memory from the runs they are:
// hundreds of megabytes of a part pack into some hundred kilobytes and are
// never held whole, so no large file lies in the repository.
//
// A part that is `head`, then `repeat` `times` over, then `tail`.
struct RepeatedPart {
    QString name;
    QByteArray head, repeat;
    qint64 times = 0;
    QByteArray tail;
    qint64 size() const { return head.size() + repeat.size() * times + tail.size(); }
};
// A zip of the entries (stored) and the repeated parts (deflated as the runs
// they are). `statedSize`, when not negative, is the size the zip's
// directories give for the first repeated part instead of its own.
QByteArray zipWithRuns(const QMap<QString, QByteArray>& entries, const QList<RepeatedPart>& runs,
                       qint64 statedSize = -1);
// The parts of a new book: one empty sheet, "Sheet1".
QMap<QString, QByteArray> newBookEntries();
// Whole books: `cells` empty cells in rows of 20 (17 million pack into 260
// KB); cell A1 showing one shared text of `characters` letters; `texts`
// shared texts; cell A1 holding a text of `characters` letters in the sheet
// itself; `parts` further parts of `bytes` each.
QByteArray cellsBomb(qint64 cells, qint64 statedSize = -1);
QByteArray sharedTextBomb(qint64 characters);
QByteArray sharedTextsBomb(qint64 texts);
QByteArray longCellBomb(qint64 characters);
QByteArray partsBomb(int parts, qint64 bytes);

// A part's XML made hostile as `fault` says: "declaration" (an entity that
// would fill 10,000 texts of 4 KB, where the part holds the text
// "Melavegur"), "attributes" (64 more on its root), "nesting" (elements
// 100,000 deep) or "encoding" (declared ISO-8859-1, and a letter in it so).
QByteArray hostilePart(QByteArray part, const QString& fault);
// The book's part `part` named `name` instead, and the relationships that
// name it naming it so; the workbook's own relationships go with it.
void renamePart(QMap<QString, QByteArray>& entries, const QString& part, const QString& name);

// True when /usr/bin/python3 has openpyxl.
bool hasOpenpyxl();
// Runs a python3 script with the arguments; its standard output, or a null
// array (with the error text in `error`) when it failed.
QByteArray runPython(const QString& script, const QStringList& arguments, QString* error = nullptr);
// The same for a script of tests/support/workbooks/ by its file name.
QByteArray runPythonFile(const QString& name, const QStringList& arguments, QString* error = nullptr);

} // namespace testing
