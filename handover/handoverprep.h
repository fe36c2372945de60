#pragma once

#include <QString>

// The one entry of every road that ends a parcel's work in the working
// database: it checks the parcel, fills the hand-over dialog for one of the
// four kinds and shows it.
namespace handover {

// The hand-over kinds.
enum AfhendingTegund {
    AfhendaSyslumanniTegund = 1, // to a district commissioner
    AfhendaStofnunTegund = 2,    // to the register agency
    StadfestaTegund = 3,         // confirm into the register
    FravisaTegund = 4,           // reject to the originating party
};

// The server's check of a parcel (`kodi` "999" from the set-up, "888" from
// the roads): errors in the error list, warnings and notes in one box. True
// when the parcel may go on.
bool AthugaVillurLandeignar(const QString& landnr, const QString& kodi);
// The remark last sent with the parcel; "" when there is none.
QString SaekjaSendingarathugasemd(const QString& landnr);
// Fills the hand-over dialog for the kind and shows it modal; when it is
// already shown (a road that sets it up again) it is only filled.
void StillaAfhendingu(const QString& landnr, const QString& heiti, const QString& sveitarfelag, int kind,
                      const QString& birtLandnr);

// The parcel's open hand-over line (request 311): its kind letter, its
// class and its group number; `fannst` false when the server gave none.
struct Afhendingarlina {
    bool fannst = false;
    QString tegund;
    QString flokkur;
    int hopur = 0;
    // A land-information line ("W") of a class that waits for a district
    // commissioner (EYL or SAL).
    bool tilSyslumanns() const;
};
// `texti` is the land number, or the land number and the user, each
// followed by ";".
Afhendingarlina SaekjaAfhendingarlinu(const QString& texti);
// A class that goes on to a district commissioner: EYL or SAL.
bool flokkurTilSyslumanns(const QString& flokkur);

// The signed-in user's number as the main window shows it, the sender of
// every hand-over text.
QString syntNotandanumer();

// True when a remark does not fit one request field and goes ahead by the
// long-text upload: over 255 characters, or with a line break, which a
// request field cannot hold.
bool langurTexti(const QString& ath);

// Fills the openers of the hand-over set-up, the class picker, the check
// lists and the comparisons.
void registerHandoverWindows();

} // namespace handover
