#pragma once

#include "workbook/workbook.h"

#include <QString>

// The link through which the sheet readers read a workbook: conversations on
// "System" or on a sheet of the active book, commands in square brackets,
// and items "R<r>C<c>:R<r>C<c2>" answered as display texts (TAB between
// cells, CR LF after each row, each cell on one line, a percentage as its
// number in per cent: see Workbook::rangeText). The link only reads: the
// book on disk is never changed through it.
namespace workbook {

// Why a cell's text may not be read ("Stafurinn ő er ekki leyfður"), or an
// empty text when it may. The layer that sends what is read installs it.
using CellTextCheck = QString (*)(QStringView text);
// Every answer of every link is checked by it: a refused cell fails the
// request, naming the sheet and the cell, before any reader sees the text.
void setCellTextCheck(CellTextCheck check);

// Workbook::open for the interface: called on the interface thread, the book
// is read on a thread of its own while the interface goes on drawing and
// serving its timers and connections, without taking input.
Workbook openServingInterface(const QString& path, WorkbookError* error);

class WorkbookLink {
public:
    WorkbookLink() = default;
    virtual ~WorkbookLink() = default;
    WorkbookLink(const WorkbookLink&) = delete;
    WorkbookLink& operator=(const WorkbookLink&) = delete;

    // Ends any conversation and opens one on `topic` ("System" or a sheet
    // name, either optionally after "Excel|"). A sheet topic fails when no
    // book is open or the active book has no sheet of that name.
    bool open(const QString& topic);
    // Sends a command on the open conversation:
    //   [Open("path")]               reads the book at path afresh; on the
    //                                interface thread, the read runs on a
    //                                thread of its own and the interface
    //                                keeps drawing, without taking input
    //   [Workbook.Activate("name")]  makes that sheet the active one
    //   [RUN("macro")]               refused: the link runs no macros
    //   [Column.Width(...)]          taken, without effect
    bool execute(const QString& command);
    // Asks for an item of the sheet conversation; its text is text(). A
    // failed request leaves no text, so no reader takes an earlier answer.
    // A range past what an answer may hold (its cells or its letters, see
    // Workbook::rangeText) or a cell that shows more than a cell may hold
    // fails the request, naming it, before the answer is built.
    // Virtual so that a test can see which items a reader asks for.
    virtual bool request(const QString& item);
    void end();

    QString text() const { return m_text; }
    // A cell of the conversation's sheet as a number is taken from it
    // (Workbook::numberCell): a cell of the last answer as that answer
    // found it, with no second look into the book; any other of the book.
    WorkbookNumberCell numberCell(int row, int column) const;
    QString topic() const { return m_topic; }
    bool isOpen() const { return !m_topic.isEmpty(); }
    // Why the last operation failed.
    const WorkbookError& error() const { return m_error; }
    const Workbook& book() const { return m_book; }
    // The file of the book open on the link; empty when none is.
    QString path() const { return m_path; }

private:
    bool fail(int number, const QString& description);
    // The request's answer into m_text; false, with the error, when it is refused.
    bool answer(const QString& item);

    Workbook m_book;
    QString m_path;
    int m_activeSheet = -1;
    QString m_topic;
    int m_topicSheet = -1; // -1: the System topic
    QString m_text;
    // The cells of the last answer, row by row, and the range they are.
    std::vector<WorkbookNumberCell> m_cells;
    int m_cellsRow = 0, m_cellsColumn = 0, m_cellsLastRow = -1, m_cellsLastColumn = -1;
    WorkbookError m_error;
};

} // namespace workbook
