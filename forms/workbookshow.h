#pragma once

#include "workbook/workbook.h"

#include <QString>

// Showing a workbook the program made: saved into the user's download folder
// and opened in the user's spreadsheet program.
namespace forms {

// Saves the book as "<name>.xlsx" in the download folder, or as
// "<name> (2).xlsx" and on when that name is taken (never over a file), and
// opens it with openWorkbook(). `savedPath` gets the file's path once saved.
// An error only when the book could not be saved.
workbook::WorkbookError showWorkbook(workbook::Workbook& book, const QString& name, QString* savedPath = nullptr);

// Opens a book file: with the program the per-user setting Almennt/ExcelPath
// names (else the one of matari.ini) when that program exists, otherwise with
// the desktop's handler for the file. When nothing opens it the user is told
// where the file is (openProducedFile); false then.
bool openWorkbook(const QString& path);

// A text made fit for a file name: characters no file name may hold become "_".
QString workbookFileName(const QString& name);

} // namespace forms
