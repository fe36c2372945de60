#pragma once

#include <QString>
#include <QtGlobal>

// Server transactions, the switch between the working database and the
// registered copy, and the upload of texts too long for one request.
namespace core {

extern bool gbFaerslaOpin; // a server transaction is open
extern int gVirkurGrunnur; // 0 the registered copy, 1 the user's working database
extern int gSkrifheimild;  // 1 when the current database may be changed
// Case number of the work in progress on a parcel: set by the parcel editor
// and by the valuation-part window when it takes a parcel into the working
// database, cleared when that work ends.
extern int gMalsnumer;

// Begins a transaction (mode 1: request 803, else 501); true when one is open afterwards.
bool HefjaFaerslu(int& mode);
bool HefjaFaerslu(int&& mode);
// Commits (mode 1: request 804, else 502); true when the server accepted.
bool StadfestaFaerslu(int& mode);
bool StadfestaFaerslu(int&& mode);
// Rolls back (request 503); true when the server accepted.
bool HaettaVidFaerslu();

// A road's own server transaction. The guard answers only for a transaction
// its begin() opened: that one it commits or rolls back when told, and rolls
// back when it goes out of scope unless it was committed or has ended. A
// transaction that was open before begin() (another road's) is joined: the
// guard sends nothing for it and ends none of it, whatever it is told; its
// owner ends it. A road that must end a transaction another road began says
// so with JoinedTransaction.
class TransactionGuard {
public:
    TransactionGuard() = default;
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // HefjaFaerslu: true when a transaction is open afterwards, the guard's
    // own or the one it joined.
    bool begin(int mode);
    // What becomes of a refused commit: rolled back at once, or left closed as the server left it,
    // for the roads that report the refusal themselves and go on.
    enum class Refused { RollBack, Leave };
    // Commits the guard's own transaction; false when the server refused it
    // or the guard has none open. A refused commit that is rolled back keeps
    // the refusal's status record for the caller's report. A guard that
    // joined another road's transaction sends nothing and answers true while
    // that one is open: its work stands or falls with its owner's.
    bool commit(int mode, Refused refused = Refused::RollBack);
    // Rolls the guard's own transaction back now, for a road that must do it
    // before it tells the user why; nothing when it has none.
    void rollback();

private:
    enum class Part { None, Own, Joined };
    // The transaction the guard began or joined is the one open now.
    bool stillOpen() const;

    Part m_part = Part::None;
    quint64 m_transaction = 0; // which of the transactions opened and closed so far
};

// A road's part in whatever server transaction is open, whoever began it: for
// the roads that work in (and end) a transaction an earlier road left open
// for them, or begin one when none is open. It ends the open transaction only
// when told; leaving scope ends nothing.
class JoinedTransaction {
public:
    // HefjaFaerslu: joins the open transaction, or begins one when none is.
    bool begin(int mode);
    // Commits the open transaction; false when it was refused or none was
    // open (a refused one as TransactionGuard::commit treats it).
    bool commit(int mode, TransactionGuard::Refused refused = TransactionGuard::Refused::RollBack);
    // Rolls the open transaction back, if one is.
    void rollback();
};

// Switches the connection to database 0 or 1. False when the server refused
// the switch (told once, and the main window is closed: the program ends) or
// the connection was lost on it (the request has said so and ended the
// program): the caller asks no more.
bool SkiptaUmGrunn(int grunnur);
// A switch was refused: the program is closing, and what closes with it
// reads nothing more from the server.
bool switchRefused();
// How a text short enough for one send ends: with a closing ";" (what the
// server's long-text requests expect as a rule) or bare, as the shared-unit
// link of the connection-records window sends it.
enum class StakaSending { MedSemikommu, AnSemikommu };
// Stores a long text on the server for the request that follows.
bool skrifalangan(const QString& texti, StakaSending stok = StakaSending::MedSemikommu);

void resetTransactionState();

} // namespace core
