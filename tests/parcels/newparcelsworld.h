#pragma once

#include "editorworld.h"

#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "parcels/FrmStofnaLodir2.h"
#include "parcels/clsHeiti.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "search/clsHnit.h"
#include "support/serverscript.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QCoreApplication>
#include <QDialog>

#include <functional>
#include <initializer_list>

// What the new-parcels window's tests script and open: the parcels made
// from L100345 before, the streets of its location key, and the window
// opened from the parcel editor's split command.

// Two parcels made from L100345 before, the second without a fee.
inline ServerScript madeBefore()
{
    return on(118, QStringLiteral("100345;")).error(9999) +
           on(parcels::SaekjaHeitiLandeignarLista, QStringLiteral("100345;"))
               .row(QStringLiteral("213401;4011245;0000-01;12;L;5000;m²;12345679;0.3;Melavegur 5A ;J;;"))
               .row(QStringLiteral(
                   "213402;4011246;0000-01;12;J;4000;m²;12345680;0.3;Melavegur 7 ;N;Að kröfu;"))
               .row(QStringLiteral("&&&"));
}

// The streets of 0000-01 with a Roman numeral on Melavegur and a farm.
inline ServerScript streetsWithFarm()
{
    return on(852, QStringLiteral("0000;01;"))
        .row(QStringLiteral("107;10110;1;Melavegur;IV;;24;Melaveg;Melavegi;Melavegar;Melav."))
        .row(QStringLiteral("107;10120;1;Hagamelur;;;40;Hagamel;Hagamel;Hagamels;Hagam."))
        .row(QStringLiteral("107;10130;2;Melabær;;;1;Melabæ;Melabæ;Melabæjar;Melabær"))
        .row(QStringLiteral("&&&"));
}

// What a test of the window starts from: the editor's openers, no names
// and no points of rows.
inline void openNewParcelsWorld()
{
    forms::clearOpeners();
    parcels::registerParcelEditor();
    parcels::gHeitacol.reset();
    search::gHnitcol.reset();
}

// What a test of the window leaves: the window, the editor behind it and
// the rows' names and points.
inline void closeNewParcelsWindows()
{
    for (QWidget* w : std::initializer_list<QWidget*>{forms::loadedInstance<parcels::FrmStofnaLodir2>(),
                                                      forms::loadedInstance<parcels::frmStofn2>()})
        if (w)
            forms::unloadWindow(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    parcels::gHeitacol.reset();
    search::gHnitcol.reset();
}

// Opens the split window from the editor on L100345 and runs `body` in it;
// `body` leaves it.
inline void splitL100345(WindowFixture& fx, const std::function<void(parcels::FrmStofnaLodir2&)>& body)
{
    parcels::frmStofn2& w = openL100345();
    fx.server.clearReceived();
    fx.answerer.push([&](QDialog& d) { body(static_cast<parcels::FrmStofnaLodir2&>(d)); });
    click(w.record->cmdStofnaLodir);
}
