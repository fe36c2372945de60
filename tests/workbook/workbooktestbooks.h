#pragma once

// The books the workbook tests read and write, made as another program
// makes them, and the test programs' shared declarations. Each test
// program is one file, so the helpers keep file-local names.

#include "support/testenv.h"
#include "support/workbookfiles.h"
#include "workbook/workbook.h"
#include "workbook/workbooklink.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using workbook::Workbook;
using workbook::WorkbookCell;
using workbook::WorkbookError;

namespace {

// A new book's parts with the sheets' cells given as sheetData, as another
// program writes them.
inline QMap<QString, QByteArray> bookWithCells(const QStringList& sheets, const QList<QByteArray>& sheetData)
{
    Workbook b = Workbook::create();
    b.renameSheet(0, sheets.value(0));
    for (int i = 1; i < sheets.size(); ++i)
        b.addSheet(sheets.at(i));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bok.xlsx"));
    b.save(path, nullptr);
    auto entries = testing::zipEntries(path);
    for (int i = 0; i < sheetData.size(); ++i) {
        const QString part = i == 0 ? QStringLiteral("xl/worksheets/sheet1.xml")
                                    : QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        entries[part].replace("<sheetData/>", "<sheetData>" + sheetData.at(i) + "</sheetData>");
    }
    return entries;
}

// A book made by openpyxl in the test's folder.
inline QString pythonBook(const TestEnvironment& env, const QString& script, const QString& name)
{
    const QString path = env.path(name);
    QString error;
    if (testing::runPythonFile(script, {path}, &error).isNull())
        qWarning().noquote() << error;
    return path;
}

} // namespace
