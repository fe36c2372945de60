#pragma once

#include <QString>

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

// A road's server transaction: what the road began is rolled back when the guard goes out of scope
// unless the road committed it, rolled it back or handed it on with release().
class TransactionGuard {
public:
    TransactionGuard() = default;
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // HefjaFaerslu; the guard answers for a transaction it opened, not for one already open.
    bool begin(int mode);
    // What becomes of a refused commit: rolled back at once, or left closed as the server left it,
    // for the roads that report the refusal themselves and go on.
    enum class Refused { RollBack, Leave };
    // Commits the open transaction; false when it was refused or none was open. A refused commit
    // that is rolled back keeps the refusal's status record for the caller's report.
    bool commit(int mode, Refused refused = Refused::RollBack);
    // Rolls the open transaction back, whoever began it.
    void rollback();
    // The transaction stays open for the road that follows.
    void release() { m_opened = false; }

private:
    bool m_opened = false;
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
