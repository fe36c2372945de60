#pragma once

#include "core/requeststatus.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The request sender and reply reader: every server request of the client
// passes through here, together with the shared state of the connection and
// the trace file.
namespace core {

extern int gTengingarNumer;        // connection handle
extern int gRadafjoldi;            // row batch of list requests
extern bool gbRakning;             // tracing on
extern int gAdgerdarleysisMinutur; // minutes without server traffic
extern int gLesStada;              // result of the last LesaSvar of a list fill
// Rows filled into the current parcel list. 0 makes the register list pager
// start a new list; any other value makes it append after that row. Also
// called gFjoldiLina (the search windows) and gLandeignaRod.
extern int gRadateljari;
// Rows filled into the property-name list of the name pickers; 0 makes the
// next fill a new list, any other value appends after that row. Also called
// gFjoldiHeita.
extern int gHeitaRod;
// Which list opened the main window's pop-up menu of hand-overs:
// 1 the parcel list window, 2 the valuation-part list.
extern int gVidhengiUppruni;

// Sends a request; returns the status as a number when the server answered
// without an error code, otherwise the error code (already reported, except
// where the code is expected). A failed call without an error code shows
// the connector's message in a box, traces it and ends the program.
int KallaABeidni(int beidni, const QString& texti, int radafjoldi);
// While one lives, a server error code in answer to a request is the
// caller's to tell: KallaABeidni reports none (a transaction left open
// excepted), for a caller whose own message says what follows.
class EiginVilluskil {
public:
    explicit EiginVilluskil(bool virk = true);
    ~EiginVilluskil();
    EiginVilluskil(const EiginVilluskil&) = delete;
    EiginVilluskil& operator=(const EiginVilluskil&) = delete;

private:
    bool m_virk;
};
// A request straight through the connector with the shared status record:
// no trace, no status panel, no reset of the idle count, no error report.
// Returns the connector's result (above 0: the server answered). Callers
// switch the idle timer off around it themselves.
int beidniBeint(int beidni, const QString& texti, int radafjoldi);
// The same with batch 0.
int KallaABeidniAnVillu(int beidni, const QString& texti);
// Reads the next reply row into `rod`; 0 when a row was read.
int LesaSvar(QString& rod, int lesStaerd = 256);
// The text of a reply row as the connector left it in a buffer of `size`
// bytes: the bytes before the first NUL (all of them when there is none), in
// the code page. Reuses the storage of `rod`.
void rowFromBuffer(QString& rod, const char* buffer, qsizetype size);
// A field without its leading and trailing blanks. Blanks only: the server
// pads with blanks, and a tab or a no-break space inside a field is data.
inline QStringView trimBlanks(QStringView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == u' ')
        ++b;
    while (e > b && v[e - 1] == u' ')
        --e;
    return v.sliced(b, e - b);
}

// Field n (from 1) of a row without its leading and trailing blanks; empty
// past the last field. A row ending in the delimiter has an empty last field.
QString SaekjaSvid(const QString& rod, int n, const QString& skil = QStringLiteral(";"));
// Field n untrimmed. With `endurnota` 0 the row is split and kept; with
// any other value the kept pieces of the last split are used.
QString SaekjaSvidOsnert(const QString& rod, int n, const QString& skil, int endurnota);
// Appends a dated line to the trace file when tracing is on.
void SkrifaLogg(const QString& texti);

// The folder of the program, where the trace file lives:
// $KORVALE_PROGRAM_DIR when set, else the folder of the executable.
QString programFolder();
QString traceFilePath();

// Back to the start-up values (tests).
void resetConnectionState();

} // namespace core
