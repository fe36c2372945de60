#pragma once

// What the base record's tests and its delete dialog's tests share: the
// server scripts of the sample parcel, the openers and the checks.
#include "core/login.h"
#include "core/mainlink.h"
#include "forms/modal.h"
#include "forms/openerkeys.h"
#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "grid/spreadgrid.h"
#include "parcels/parceltests.h"
#include "properties/unitdeletion.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "search/frmLHeiti.h"
#include "support/samplestartup.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/baserecord.h"
#include "valuation/frmEydaMhl.h"
#include "valuation/frmSMhl.h"
#include "valuation/frmVMhl.h"
#include "valuation/valuationfixtures.h"
#include "valuation/valuationparts.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace frmsmhltesting {

using namespace valuation;


inline const QString Yes = QStringLiteral("&Já");
inline const QString No = QStringLiteral("&Nei");
inline const QString Geyma = QStringLiteral("Færslu hefur verið breytt, geyma breytingar ?");
inline const QString Rettindi = QStringLiteral("312;KORVALE;BREYTA_MANNVIRKI;L;100345;");

// A row of the valuation-part list (660), all 18 fields.
inline QString listRow(const QString& mhlnr)
{
    if (mhlnr == QLatin1String("00"))
        return QStringLiteral("00;2;11;L;Lóð;01.03.2019;4011234;4011234;;;0;0;100;0;;0;0;L100345");
    return mhlnr + QStringLiteral(";1;1;M;Hús;12.05.2020;4011234;4011234;;;1;1;1;0;;100345;0;L100345");
}

// A base record (160) of part `mhlnr` of the sample parcel.
inline QString stofn(const QString& mhlnr, const QString& rymi = QStringLiteral("2"),
              const QString& tegund = QStringLiteral("M"))
{
    return QStringLiteral("100345;%1;2024-03-12 10:15:00;4011234;1;%2;AM;%3;1;0;Einbýlishús;312;0;12.05.2020;"
                          "Melavegur 3;;1;;;0")
        .arg(mhlnr, rymi, tegund);
}

inline ServerScript base(const QString& mhlnr, const QString& rymi = QStringLiteral("2"),
                  const QString& tegund = QStringLiteral("M"))
{
    return on(160, QStringLiteral("100345") + mhlnr + QStringLiteral(";1;")).row(stofn(mhlnr, rymi, tegund));
}

// The user's own working database of the sample parcel: the parts listed
// (660), the change right granted, no part and no fee decision stored
// unless a test adds them.
inline ServerScript vinnugrunnur(const QStringList& parts = {QStringLiteral("00"), QStringLiteral("01"),
                                                      QStringLiteral("02")})
{
    ServerScript listi = on(660, QStringLiteral("1;100345;"));
    for (const QString& p : parts)
        listi.row(listRow(p));
    return listi +
           onMatch(core::AthugaRettindiNotanda, QStringLiteral("^312;KORVALE;BREYTA_MANNVIRKI;")).status(1) +
           on(core::SaekjaGjaldtokuakvordun).error(100) + on(160).error(100) +
           on(654, QStringLiteral("100345**;1;")).row(QStringLiteral("4011234;Melavegur 3"));
}

// The working database as taking the parcel over leaves it.
inline void vinna(int breytingarheimild = 1, int virkurGrunnur = 1)
{
    sampleParcel();
    core::gNotandanumer = 312;
    core::gVirkurGrunnur = virkurGrunnur;
    core::gSkrifheimild = 1;
    core::gBreytingarheimild = breytingarheimild;
}

// The valuation-part window of the sample parcel in the own working database.
inline frmVMhl& opnaLista()
{
    forms::instance<frmVMhl>();
    vinna();
    valuation::SynaMatshlutalista(QStringLiteral("100345"), 1, 0);
    return forms::instance<frmVMhl>();
}

// A part opened in its window as "S&tofn" opens it; nullptr when none shows.
inline frmSMhl* opna(const QString& mhlnr)
{
    valuation::OpnaMatshlutaIVinnugrunni(QStringLiteral("100345"), mhlnr, valuation::OpnaIGlugga);
    frmSMhl* w = forms::loadedInstance<frmSMhl>();
    return w && w->isVisible() ? w : nullptr;
}

// A new part: the question answered Yes.
inline frmSMhl* nyr(WindowFixture& fx)
{
    fx.answerer.pushClick(Yes);
    return opna(QString());
}

inline bool virkur(QWidget& w)
{
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

inline QString stada()
{
    return core::mainWindowLink().statusText();
}

inline QStringList sentSince(const WindowFixture& fx, int from)
{
    QStringList s;
    const auto& received = fx.server.received();
    for (int i = from; i < received.size(); ++i)
        s << QString::number(received[i].number) + u' ' + received[i].text;
    return s;
}

// What the valuation-unit delete window was handed.
inline QList<properties::EydingMatseininga>& eydingar()
{
    static QList<properties::EydingMatseininga> e;
    return e;
}

inline void skraEydingu()
{
    eydingar().clear();
    forms::setOpener(forms::keys::frmEydaFast, [](properties::EydingMatseininga e) { eydingar() << e; });
}

// The kind codes (MHLGERD).
inline ServerScript kinds()
{
    return on(core::LesaKodatoflu, QStringLiteral("MHLGERD;"))
        .row(QStringLiteral("1;Íbúðarhús"))
        .row(QStringLiteral("5;Bílskúr"));
}

// Three units of part 02, the second one bold.
inline ServerScript threeUnits()
{
    return on(387, QStringLiteral("02;100345;"))
        .row(QStringLiteral("2012350;02;020101;0101;Bílskúr;0;4011240;Melavegur 3a;F2012350"))
        .row(QStringLiteral("2012351;02;020102;0102;Geymsla;1;4011240;Melavegur 3a;F2012351"))
        .row(QStringLiteral("2012352;02;020103;0103;Verkstæði;0;4011240;Melavegur 3a;F2012352"));
}


} // namespace frmsmhltesting
