#pragma once

#include "core/request.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/openerkeys.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "parcels/frmSamruni.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/frmStofn2stadfang.h"
#include "parcels/parcelopeners.h"
#include "records/codelists.h"
#include "records/recordvars.h"
#include "support/serverscript.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

// What the allocation and merge tests script: a new parcel of Kópavogur
// (1000-01) or of Vesturbær (0000-01), allocated as L213456, and the
// merge of Melavegur 3, 9 and 11 (L100345, L100347, L100348).

// Opening a new parcel and typing its location key.
inline ServerScript newParcelWorld()
{
    return on(291).row(QStringLiteral("Prufa Prófdóttir")) +
           on(315, QStringLiteral("GERDLODAR;")).row(QStringLiteral("L;Lóð")).row(QStringLiteral("J;Jörð")) +
           on(200).row(QStringLiteral("Kópavogsbær")) + on(851).row(QStringLiteral("200")) +
           on(852)
               .row(QStringLiteral("200;20010;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab."))
               .row(QStringLiteral("&&&")) +
           on(171).row(QStringLiteral("Íbúð")) + on(109).status(0);
}

// The requests of the merge's allocation and confirmation: 784 answers
// group 17, 412 serial number 88, the record name number 4013000.
inline ServerScript mergeWorld()
{
    return newParcelWorld() + on(787).status(0) + on(788).status(0) +
           on(637).row(QStringLiteral("213456;L213456;")) + on(803).status(0) + on(804).status(0) +
           on(503).status(0) + on(412).row(QStringLiteral("88;")) + on(784).row(QStringLiteral("17;")) +
           on(722).status(0) + on(451).status(0) + on(685).status(0) + on(733).status(0) + on(293).status(0) +
           on(805).row(QStringLiteral("4013000;")) + on(638).row(QStringLiteral("4013000;")) +
           on(389).status(0) + on(286).status(0) + on(836).status(0) + on(520).status(100) +
           on(462).row(QStringLiteral("0;0;")) + on(746).status(0) +
           on(315, QStringLiteral("TIMABIL;")).row(QStringLiteral("1;Síðasta vika"));
}

struct MergeRow {
    QString key;
    QString name;
    QString area;
    QString unit;
    QString assets = QStringLiteral("0");
    QString properties = QStringLiteral("0");
};

inline const QList<MergeRow>& melavegur()
{
    static const QList<MergeRow> rows{
        {QStringLiteral("100345"), QStringLiteral("Melavegur 3"), QStringLiteral("812,5"),
         QStringLiteral("m²")},
        {QStringLiteral("100347"), QStringLiteral("Melavegur 9"), QStringLiteral("1,5"),
         QStringLiteral("ha")},
        {QStringLiteral("100348"), QStringLiteral("Melavegur 11"), QStringLiteral("500"),
         QStringLiteral("m²")},
    };
    return rows;
}

// The merge window with these rows, as the chooser leaves it.
inline parcels::frmSamruni& mergeWindow(const QList<MergeRow>& rows)
{
    using parcels::frmSamruni;
    frmSamruni& s = forms::instance<frmSamruni>();
    s.sveitarfelag = QStringLiteral("0000-01");
    s.gfrmKalladi = QStringLiteral("Nyja");
    grid::SpreadGrid& g = *s.sprSamruni;
    g.setMaxRows(std::max<int>(1, int(rows.size())));
    for (int r = 1; r <= rows.size(); ++r) {
        const MergeRow& m = rows[r - 1];
        g.SetText(frmSamruni::colLnr, r, m.key.isEmpty() ? QString() : u'L' + m.key);
        g.SetText(frmSamruni::colHeiti, r, m.name);
        g.SetText(frmSamruni::colStaerd, r, m.area);
        g.SetText(frmSamruni::colEining, r, m.unit);
        g.SetText(frmSamruni::colEignir, r, m.assets);
        g.SetText(frmSamruni::colLykill, r, m.key);
        g.SetText(frmSamruni::colFasteignir, r, m.properties);
        // No row keeps its number until the test says so.
        g.setRow(r);
        g.setCol(frmSamruni::colLnr);
        g.setForeColor(grid::QBColor(0));
        g.setCellValue(r, frmSamruni::colHalda, QStringLiteral("0"));
    }
    return s;
}

// The fields the checks of the land-number buttons want, on an editor that
// came up new.
inline void fillNewParcel(parcels::frmStofn2& w, const QString& svfnb, const QString& lodnr = QString())
{
    w.record->txtSvfnb->setText(svfnb);
    w.setSveitarfelag(QStringLiteral("Kópavogsbær"));
    w.record->txtLodnr->setText(lodnr);
    w.record->txtINotk->setText(QStringLiteral("12"));
    w.record->txtHTexti->setText(QStringLiteral("Íbúðarhúsalóð"));
    w.record->intNotandi->setText(QStringLiteral("312"));
    w.record->labNotandi->setText(QStringLiteral("Prufa Prófdóttir"));
    // The designators the page change would read.
    if (w.names->stadfang->cboGotur->count() == 0)
        records::SaekjaGotur(w.names->stadfang->cboGotur, svfnb.left(4) + u';' + svfnb.right(2) + u';');
    w.names->stadfang->cboGotur->setCurrentIndex(0);
}

// Each merge test starts with the editor's openers, registration staff, no
// transaction and no case, as user 312.
inline void startMergeTest()
{
    forms::clearOpeners();
    parcels::registerParcelEditor();
    core::gbByggingarfulltruar = false;
    core::gbFaerslaOpin = false;
    core::gMalsnumer = 0;
    core::gNotandanumer = 312;
}

// And ends with the editor and the merge window gone.
inline void endMergeTest()
{
    if (auto* w = forms::loadedInstance<parcels::frmStofn2>())
        forms::unloadWindow(w);
    if (auto* s = forms::loadedInstance<parcels::frmSamruni>())
        forms::unloadWindow(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::gbFaerslaOpin = false;
    core::gbByggingarfulltruar = false;
}
