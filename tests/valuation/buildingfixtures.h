#pragma once

#include "forms/openers.h"
#include "core/requests.h"
#include "forms/windowregistry.h"
#include "parcels/parceltests.h"
#include "support/samplestartup.h"
#include "support/serverscript.h"
#include "valuation/buildingwindows.h"
#include "valuation/frmSBygg.h"

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

// What the tests of the building record hold: a record of request 290 and
// the window opened through its opener, as the valuation-part list opens it.

// The 62 fields of part 01 of the sample parcel, the house, with the given
// fields (counted from 1) changed.
inline QString buildingRow(std::initializer_list<std::pair<int, QString>> changes = {},
                           const QString& mhlnr = QStringLiteral("01"))
{
    QStringList f{"100345",     mhlnr,        "12.05.2020 10:15",
                  "",           "12/05/1998", "7",
                  "J",          "1998",       "1",
                  "0",          "2",          "1",
                  "1",          "2",          "0",
                  "182,4",      "0",          "8,5",
                  "148,2",      "0",          "0",
                  "148,2",      "1",          "1",
                  "612,5",      "540,0",      "48,6",
                  "5,2",        "252,72",     "2",
                  "03/04/2019", "312",        "E",
                  "1",          "1",          "A",
                  "1",          "1",          "1",
                  "B",          "0",          "1",
                  "2",          "",           "",
                  "",           "0",          "15/05/2020",
                  "E",          "2",          "1998",
                  "11",         "312",        "1,00",
                  "1,05",       "0,98",       "Melavegur",
                  "3",          "",           "15/05/2020",
                  "B4",         "L100345"};
    for (const auto& [n, value] : changes)
        f[n - 1] = value;
    return f.join(u';');
}

// A date `days` from today as the server sends dates.
inline QString serverDate(int days)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("dd/MM/yyyy"));
}

// The code tables of the window's lists, the part's record, its mark and
// an accepting save.
inline QString buildingWorld(const QString& row = buildingRow(), const QString& mark = QStringLiteral("0"))
{
    // Closing the window reads the valuation-part list again: an empty one.
    return sampleScenario(QStringLiteral("codes.txt")) + u'\n' +
           (on(290, QStringLiteral("100345;01;")).row(row) + on(594).row(mark) + on(422).status(0) +
            on(core::AthugaRettindiNotanda).status(0) + on(660).status(0))
               .text();
}

// The valuation parts of the sample parcel in the working database (request
// 660, list mode 1): the part number and kind of each row.
inline ServerScript valuationParts(const QList<std::pair<QString, QString>>& parts)
{
    ServerScript list = on(660, QStringLiteral("1;100345;"));
    for (const auto& [mhlnr, tegund] : parts)
        list.row(QStringLiteral(
                     "%1;1;1;%2;Einbýlishús;12.05.2020;4011234;4011234;;;612.5;1;68.5;0;;100345;0;L100345")
                     .arg(mhlnr, tegund));
    return list;
}

// The requests of the first opening of part 01: the record, the window's
// code tables, the part's mark.
inline QStringList firstOpening(const QString& mhlnr = QStringLiteral("01"))
{
    return {QStringLiteral("290 100345;%1;").arg(mhlnr),
            QStringLiteral("315 BYGGEFNI;"),
            QStringLiteral("315 BYGGEFNI;"),
            QStringLiteral("315 BSTIG2;"),
            QStringLiteral("315 TBSTIG;"),
            QStringLiteral("594 100345;%1;").arg(mhlnr)};
}

// Opens a building part as the valuation-part list does.
inline bool openPart(const QString& mhlnr = QStringLiteral("01"))
{
    return forms::openWindowWith<QString, QString, int>(QStringLiteral("OpnaMatshluta"),
                                                       QStringLiteral("100345"), mhlnr, 422);
}

inline valuation::frmSBygg* buildingWindow()
{
    return forms::loadedInstance<valuation::frmSBygg>();
}

// Makes the window the active one, so that its fields take the focus.
inline bool activate(QWidget& w)
{
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Each test starts in the Icelandic locale with no openers filled...
inline void startBuildingTest()
{
    QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
    forms::clearOpeners();
}

// ...and ends with the windows it left unloaded and deleted, so that no
// event of theirs reaches the next test's server.
inline void endBuildingTest()
{
    // The test's server is gone: the building window forgets its record, so
    // that closing it reads no valuation-part list.
    if (valuation::frmSBygg* w = buildingWindow())
        forms::setWindowTag(w->lysing->txtPLandNr, QString());
    unloadAllWindows();
    forms::clearOpeners();
}
