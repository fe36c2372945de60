#pragma once

// The sample user on L100350 (Melavegur 5), about to open the registration
// table of one of its valuation parts. When it goes, while the test's
// connection is still up, every window the test left open is closed and the
// write right given back.

#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "records/recordvars.h"
#include "regtable/frmNyRein.h"
#include "support/scriptedserver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

struct OnMelavegur5 {
    explicit OnMelavegur5(int skrifheimild = 1)
    {
        regtable::registerRegtableWindows();
        core::gNotandanumer = 312;
        core::gSkrifheimild = skrifheimild;
        records::gValinLandeign = {.Landnr = QStringLiteral("100350"),
                                   .BirtLandnr = QStringLiteral("L100350"),
                                   .Heiti = QStringLiteral("Melavegur 5")};
    }
    ~OnMelavegur5()
    {
        for (QWidget* left : forms::loadedWindows())
            forms::unloadWindow(left);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::gSkrifheimild = 1;
    }
    OnMelavegur5(const OnMelavegur5&) = delete;
    OnMelavegur5& operator=(const OnMelavegur5&) = delete;

    // The table of valuation part `part`, or nullptr when it did not open.
    regtable::frmNyRein* open(const QString& part = QStringLiteral("02"))
    {
        forms::open(forms::keys::OpnaSkraningartoflu, QStringLiteral("100350"), part);
        return forms::loadedInstance<regtable::frmNyRein>();
    }
};

// The requests the server got, as "<number> <text>", without the database
// switches.
inline QStringList sentWithoutSwitches(const ScriptedServer& srv)
{
    QStringList s;
    for (const auto& r : srv.received())
        if (r.number != 109)
            s << QString::number(r.number) + u' ' + r.text;
    return s;
}
