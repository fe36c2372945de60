/*
 * Makes a file name from the given name, looks for a path in the download folder that is not
 * taken, saves the book there and passes the path to openWorkbook(), which picks the program to
 * open it with.
 */
#include "forms/workbookshow.h"

#include "core/portfetch.h"
#include "core/textroutines.h"
#include "forms/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace forms {

QString workbookFileName(const QString& name)
{
    static const QRegularExpression bad(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString out = name;
    out.replace(bad, QStringLiteral("_"));
    out = out.trimmed();
    // Runs after the trimming: "Q1.." becomes "Q1". A name of nothing but blanks or dots ends up
    // empty and gets the fallback name.
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("Vinnubók") : out;
}

workbook::WorkbookError showWorkbook(workbook::Workbook& book, const QString& name, QString* savedPath)
{
    const QString folder = core::SaekjaNidurhalsmoppu();
    const QString base = workbookFileName(name);
    workbook::WorkbookError error;
    // The base "Listi" is tried as Listi.xlsx, Listi (2).xlsx and so on to Listi (9999).xlsx; when
    // all are taken the error at the end is returned.
    for (int n = 1; n < 10000; ++n) {
        const QString file = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const QString path = QDir(folder).filePath(file + QStringLiteral(".xlsx"));
        if (QFileInfo::exists(path))
            continue;
        // The book goes to the spreadsheet program, not back to the reader.
        if (!book.save(path, &error, false, workbook::Workbook::ReadBy::Spreadsheet)) {
            // Another program took the name in the meantime: the next one.
            if (QFileInfo::exists(path))
                continue;
            return error;
        }
        if (savedPath)
            *savedPath = path;
        // The result is not used: a saved book counts as success even when nothing opens it.
        openWorkbook(path);
        return {};
    }
    return {
        workbook::kWorkbookFileError,
        QStringLiteral("Ekki tókst að skrifa %1").arg(QDir::toNativeSeparators(QDir(folder).filePath(base)))};
}

bool openWorkbook(const QString& path)
{
    QString program = core::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelPath"));
    if (program.trimmed().isEmpty())
        program = core::LesaIni(QStringLiteral("matari.ini"), QStringLiteral("Almennt"), QStringLiteral("ExcelPath"));
    return openProducedFile(path, program);
}

} // namespace forms
