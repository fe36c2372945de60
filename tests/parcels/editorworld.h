#pragma once

#include "core/login.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/parcelopeners.h"
#include "parcels/requests.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "search/requests.h"
#include "support/serverscript.h"

#include <QStringList>
#include <QTabWidget>

// What the parcel editor tests script: the sample user 312 holding L100345
// (Melavegur 3, name number 4011234) in the working database.

struct EditorParcel {
    int holder = 312;
    QString notkun = QStringLiteral("12");     // field 7
    QString eining = QStringLiteral("HA");     // field 15
    QString hlutfall = QStringLiteral("0.35"); // field 24
};

inline QString parcelRow(const EditorParcel& p)
{
    QStringList f(25);
    f[0] = QStringLiteral("0000");
    f[1] = QStringLiteral("01");
    f[2] = QStringLiteral("0105");
    f[3] = QStringLiteral("100345");
    f[5] = QStringLiteral("Íbúðarhúsalóð");
    f[6] = p.notkun;
    f[7] = QStringLiteral("312");
    f[8] = QStringLiteral("312");
    f[12] = QStringLiteral("L");
    f[14] = p.eining;
    f[15] = QStringLiteral("812,5");
    f[16] = QStringLiteral("3");
    f[17] = QStringLiteral("9");
    f[18] = QStringLiteral("2");
    f[19] = QStringLiteral("1");
    f[21] = QStringLiteral("12.03.2025");
    f[22] = QStringLiteral("01.02.2020");
    f[23] = p.hlutfall;
    f[24] = QStringLiteral("L100345");
    return f.join(u';') + u';';
}

inline const QString& addressRow()
{
    static const QString row = QStringLiteral("4011234;000001;;;Melavegur;3;;1;12345678;;;;10110;");
    return row;
}

// The owners of L100345 in the working database (286).
inline const QStringList& ownerRows()
{
    static const QStringList rows{
        QStringLiteral(
            "001;0101302989;Sigurður Pálsson;50.0000;50.0000;21;;01/03/2019;12/03/2019;01/03/2019;21;"),
        QStringLiteral("002;1203654329;Anna Björk Sigurðardóttir;50.0000;50.0000;21;;01/03/2019;12/03/2019;"
                       "01/03/2019;21;")};
    return rows;
}

// The owners page as it is entered: the owners, the right NYLODTAKKI (the
// sample user's only), no new parcel in the group and the parcel the user's
// to change. Other land numbers have no owners.
inline ServerScript ownersPageWorld()
{
    return on(records::SaekjaEigendurVinnugrunns).status(0) +
           on(records::SaekjaEigendurVinnugrunns, QStringLiteral("100345;"))
               .row(ownerRows()[0])
               .row(ownerRows()[1]) +
           on(core::AthugaRettindiNotanda).status(0) +
           on(core::AthugaRettindiNotanda, QStringLiteral("312;KORVALE;NYLODTAKKI;L;0;")).status(1) +
           on(parcels::SaekjaHopvinnslu).status(0) + on(core::AthugaStoduFasteignar).status(0);
}

// The holder check of request 520: the parcel in `holder`'s working database (0: free).
inline ServerScript holderIs(int holder)
{
    // A free parcel has no status row.
    if (holder == 0)
        return on(520, QStringLiteral("100345;")).status(100);
    return on(520, QStringLiteral("100345;")).row(QString::number(holder) + QStringLiteral(";0;B;0;0;"));
}

// Every request of opening L100345 in the editor.
inline ServerScript editorWorld(const EditorParcel& p = {})
{
    return holderIs(p.holder) + on(291).row(QStringLiteral("Sigríður Jónsdóttir")) +
           on(315, QStringLiteral("GERDLODAR;")).row(QStringLiteral("L;Lóð")).row(QStringLiteral("J;Jörð")) +
           on(parcels::SaekjaLandeignTilBreytingar, QStringLiteral("100345;1;"))
               .row(parcelRow(p))
               .row(addressRow()) +
           on(200).row(QStringLiteral("Reykjavíkurborg")) + on(171).row(QStringLiteral("Íbúð")) +
           on(parcels::SaekjaHeitiGotu, QStringLiteral("4011234"))
               .row(QStringLiteral("10110;;;;við sjóinn;Melavegur;Melaveg;Melavegi;Melavegar;107;")) +
           on(parcels::LesaStadfongLandeignar, QStringLiteral("100345;1;"))
               .row(QStringLiteral("Melavegur 3;4011234"))
               .row(QStringLiteral("Melavegur 3a;4011240")) +
           on(search::LesaHverfisnumer, QStringLiteral("000001;")).row(QStringLiteral("107")) +
           on(852, QStringLiteral("0000;01;"))
               .row(QStringLiteral("107;10110;1;Melavegur;;;24;Melaveg;Melavegi;Melavegar;Melav."))
               .row(QStringLiteral("107;10120;1;Hagamelur;;;40;Hagamel;Hagamel;Hagamels;Hagam."))
               .row(QStringLiteral("&&&")) +
           on(parcels::AthugaNyttLandnumer, QStringLiteral("100345")).status(0) +
           on(search::SaekjaHnit, QStringLiteral("4011234;"))
               .row(QStringLiteral("88;356000.5;401000.2;2;inngangur"))
               .row(QStringLiteral("89;356010.0;401005.0;1;")) +
           ownersPageWorld();
}

// The user and the parcel the list chose, as the list leaves them.
inline void signInAs312()
{
    core::gNotandanumer = 312;
    core::gSkrifheimild = 1;
    records::gValinLandeign.Landnr = QStringLiteral("100345");
    records::gValinLandeign.BirtLandnr = QStringLiteral("L100345");
}

// L100345 opened for change in the editor, as the list's "Breyta landeign"
// opens it, on the page given.
inline parcels::frmStofn2& openL100345(int page = 0)
{
    signInAs312();
    core::gVirkurGrunnur = 1;
    parcels::BreytaLandeign(QStringLiteral("100345"));
    parcels::frmStofn2& w = *forms::loadedInstance<parcels::frmStofn2>();
    w.tabStofnhluti->setCurrentIndex(page);
    return w;
}

// The requests of a full opening, from 315 on, in order.
inline QStringList openingRequests()
{
    const QString user = QStringLiteral("291 312;") + core::gNotandanafn + u';';
    return {QStringLiteral("315 GERDLODAR;"),
            QStringLiteral("285 100345;1;"),
            QStringLiteral("200 0000;01;S;"),
            QStringLiteral("171 12;1;"),
            user,
            QStringLiteral("834 4011234"),
            QStringLiteral("648 100345;1;"),
            QStringLiteral("851 000001;"),
            QStringLiteral("852 0000;01;"),
            QStringLiteral("712 100345"),
            QStringLiteral("414 4011234;")};
}
