// The parcel editor's merge: the merge command, which opens the merge
// window on this parcel, and the summary of a registered merge.
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2eigendur.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2landeign.h"

#include "forms/modal.h"
#include "forms/openers.h"
#include "core/request.h"
#include "grid/spreadgrid.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/frmSamruni.h"
#include "parcels/takeover.h"
#include "records/ownersgrid.h"
#include "records/parcelstatus.h"
#include "records/requests.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>

namespace parcels {

namespace {

const QString Fyrirsogn = QStringLiteral("Sameinaðar landeignir");

QString tala(double v)
{
    return QString::number(v, 'f', 2)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
        .replace(u'.', u',');
}

} // namespace

void frmStofn2::cmdSameina_Click()
{
    Samruni = false;
    frmSamruni& s = forms::instance<frmSamruni>();
    s.gfrmKalladi = QStringLiteral("Nyja");
    s.sveitarfelag = record->sveitarfelagslykill();
    const QString lykill = landnr();
    core::SkrifaLogg(QStringLiteral("kalla á nýja fallið ") + lykill);
    if (!s.SaekjaSamruna(lykill)) {
        core::SkrifaLogg(QStringLiteral("ekkert gert áður"));
        const QString fjoldi = records::FaFjoldaEigna(lykill);
        const QStringList hlutar = fjoldi.split(u'|');
        grid::SpreadGrid& g = *s.sprSamruni;
        g.SetText(frmSamruni::colLnr, 1, record->birtLandnr());
        g.SetText(frmSamruni::colHeiti, 1, names->heiti());
        g.SetText(frmSamruni::colStaerd, 1, record->flatarmal());
        g.SetText(frmSamruni::colEining, 1, record->eining());
        g.SetText(frmSamruni::colEignir, 1, hlutar.value(0));
        g.SetText(frmSamruni::colLykill, 1, lykill);
        g.SetText(frmSamruni::colFasteignir, 1, hlutar.value(1));
    }
    forms::MidjaGlugga(&s);
    forms::unloadWindow(this);
    forms::execModal(s);
    // The merge window opened its result in a new editor.
    if (frmStofn2* w = forms::loadedInstance<frmStofn2>(); w && w->Samruni)
        w->setWindowTitle(w->windowTitle() + QStringLiteral("  (Samruni landeigna)"));
}

void frmStofn2::PrentaSamruna()
{
    frmSamruni* s = forms::loadedInstance<frmSamruni>();
    double flatarmal = 0;
    if (core::gbByggingarfulltruar)
        flatarmal = s ? QString(s->gStaerdLodar).replace(u',', u'.').toDouble() : 0;
    else
        flatarmal =
            QString(record->flatarmal()).replace(u',', u'.').toDouble() * (record->erHektarar() ? 10000 : 1);

    reports::ReportPlan plan =
        reports::parcelSummaryPlan(QStringLiteral("Yfirlit yfir sameinaðar landeignir"));
    plan.documentName = plan.title;
    plan.body = [&](reports::frmskyrslur& w) {
        reports::PrintPreviewControl& vs = *w.VSskyrsla;
        vs.setParagraph(record->sveitarfelagslykill() + QStringLiteral("  ") + record->sveitarfelag());
        vs.setParagraph(QStringLiteral("Eftirfarandi landeignir voru sameinaðar til að mynda: ") +
                        record->birtLandnr() + QStringLiteral("  ") + names->heiti().trimmed());

        const QString snid = QStringLiteral("4700|1300|>1500;");
        const QString haus = QStringLiteral("Heiti landareignar|Landeignarnúmer|Stærð landeignar");
        w.sHeader = haus;
        w.sFormat = snid;
        w.sHaus = Fyrirsogn;
        w.sNewPageTable = true;
        const grid::SpreadGrid* g = s ? s->sprSamruni : nullptr;
        for (int r = 1; g && r <= g->MaxRows(); ++r) {
            if (r == 1) {
                vs.setFontSize(12);
                vs.setFontBold(true);
                vs.setParagraph(Fyrirsogn);
                vs.setFontBold(false);
                vs.setFontSize(10);
                vs.setParagraph(QString());
                w.sHaus.clear();
                reports::tableTitles(vs, snid, haus);
            }
            vs.setTableText(snid + reports::reportCell(g->GetText(frmSamruni::colHeiti, r)) + u'|' +
                            reports::reportCell(g->GetText(frmSamruni::colLnr, r)) + u'|' +
                            reports::reportCell(g->GetText(frmSamruni::colStaerd, r)) + u' ' +
                            reports::reportCell(g->GetText(frmSamruni::colEining, r)) + u';');
        }
        vs.setParagraph(QString());

        w.sFormat = QStringLiteral("7000;");
        w.sHeader.clear();
        reports::tableTitles(vs, w.sFormat, QString());
        vs.setTableText(w.sFormat + QStringLiteral("Stærð nýju landeignarinnar er ") + tala(flatarmal) +
                        QStringLiteral(" fm;"));
        vs.setParagraph(QString());

        const auto eigendur = owners->nofnOgKennitolur(landnr());
        w.sFormat = QStringLiteral("4700|1240;");
        w.sHeader = QStringLiteral("Landeigandi|Kennitala");
        reports::tableTitles(vs, w.sFormat, w.sHeader);
        for (const auto& [nafn, kennitala] : eigendur)
            vs.setTableText(w.sFormat + reports::reportCell(nafn) + u'|' + reports::reportCell(kennitala) +
                            u';');
        vs.setParagraph(QString());
    };
    reports::runReport(plan);
}

void registerMerge()
{
    forms::setOpener(QStringLiteral("frmStofn2.cmdSameina"),
                    [] { forms::instance<frmStofn2>().cmdSameina_Click(); });
    forms::setOpener(QStringLiteral("frmStofn2.lokaSamruna"), [] {
        if (frmSamruni* s = forms::loadedInstance<frmSamruni>())
            forms::unloadWindow(s);
    });
    setMergeGrid([]() -> grid::SpreadGrid* {
        frmSamruni* s = forms::loadedInstance<frmSamruni>();
        return s ? s->sprSamruni : nullptr;
    });
}

} // namespace parcels
