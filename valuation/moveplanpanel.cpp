/*
 * Builds two initially hidden frames over a window, one for planning a move or merge of a
 * valuation part and one listing a merge's units before and after, and switches the controls
 * between the two modes. Setting up a move also asks the server for the part's fee decision, which
 * presets the option buttons and decides whether the fee frame is open for input. The caller then
 * reads the choice back through spyrUmGjald and gjald. Both modes share the same widgets, so each
 * setup has to undo what the other showed, hid or relabelled.
 */
#include "valuation/moveplanpanel.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/twips.h"
#include "grid/listview.h"
#include "valuation/moverequests.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int GjaldLesStaerd = 280;
constexpr int YfirlitLesStaerd = 200;
// The fee request's status of a part with no decision stored yet.
constexpr int EnginAkvordun = 100;
// Passed to the reply's until before its status is tested, as the mark that ends the overview's
// rows.
const QString Endir = QStringLiteral("&&&");

// A raised panel that lies over the main panel and hides what is under it.
QFrame* spjald(QWidget* foreldri, const QString& nafn)
{
    auto* p = forms::control<QFrame>(foreldri, nafn);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // A child widget paints no background of its own by default, so without this the main panel's
    // controls would show through the frame.
    p->setAutoFillBackground(true);
    return p;
}

// Both fee options cleared: the choice is the user's to make.
void hreinsaValkosti(const std::array<QRadioButton*, 2>& valkostir)
{
    for (QRadioButton* v : valkostir) {
        // Qt ignores an attempt to uncheck the checked button of an exclusive group, so
        // exclusivity is lifted for the change and restored afterwards.
        v->setAutoExclusive(false);
        v->setChecked(false);
        v->setAutoExclusive(true);
    }
}

} // namespace

MovePlanPanel::MovePlanPanel(QWidget* window) : QObject(window)
{
    buildPlanningPanel(window);
    buildOverviewPanel(window);
}

void MovePlanPanel::buildPlanningPanel(QWidget* window)
{
    pnlFlytja = spjald(window, QStringLiteral("pnlFlytja"));
    QWidget* p = pnlFlytja;

    lblMhlfra = forms::control<QLabel>(p, QStringLiteral("lblMhlfra"), QStringLiteral("Flytja Mhl:"));
    lblmhltil = forms::control<QLabel>(p, QStringLiteral("lblmhltil"), QStringLiteral("Nýtt matshlutanúmer"));
    txtMhl = forms::control<QLineEdit>(p, QStringLiteral("txtMhl"));
    // The limit also holds for setText: a number longer than two characters set by the code is
    // cut, not only one that is typed.
    txtMhl->setMaxLength(2);
    txtMhl->setMaximumWidth(forms::twipsToPixelsX(500, window));

    frGjaldtaka = forms::control<QGroupBox>(p, QStringLiteral("frGjaldtaka"));
    // The frame starts closed for input; LesaGjaldtoku opens it when the decision is still to be
    // made or may be changed.
    frGjaldtaka->setEnabled(false);
    Label19 = forms::control<QLabel>(frGjaldtaka, QStringLiteral("Label19"),
                                     QStringLiteral("Á matshluti að koma til gjaldtöku?"));
    opGjald[0] = forms::control<QRadioButton>(frGjaldtaka, QStringLiteral("opGjald0"), QStringLiteral("Já"));
    opGjald[1] = forms::control<QRadioButton>(frGjaldtaka, QStringLiteral("opGjald1"), QStringLiteral("Nei"));
    lblgjald = forms::control<QLabel>(frGjaldtaka, QStringLiteral("lblgjald"),
                                      QStringLiteral("Gjaldtaka þegar framkv."));
    auto* gjald = new QHBoxLayout(frGjaldtaka);
    gjald->addWidget(Label19);
    gjald->addWidget(opGjald[0]);
    gjald->addWidget(opGjald[1]);
    gjald->addWidget(lblgjald);
    gjald->addStretch(1);

    chkRod =
        forms::control<QCheckBox>(p, QStringLiteral("chkRod"), QStringLiteral("Öfug röð eignarhaldsnúmera"));
    chkRod->setToolTip(QStringLiteral("Öfug röð þýðir að einingar teljast frá hæsta matshluta."));
    lbinfo = forms::control<QLabel>(
        p, QStringLiteral("lbinfo"),
        QStringLiteral("Öfug röð þýðir að eignarhaldsnúmer teljast frá hæsta matshluta"));
    chkRod->hide();
    lbinfo->hide();
    lblAth = forms::control<QLabel>(
        p, QStringLiteral("lblAth"),
        QStringLiteral("Ath við sameiningu á matshlutum með skráningartöflu þarf að lesa inn nýja "
                       "töflu eftir sameininguna."));
    lblAth->setWordWrap(true);

    cmdStadfesta[0] = forms::commandButton(p, QStringLiteral("cmdStadfesta0"), QStringLiteral("&Staðfesta"));
    cmdStadfesta[1] = forms::commandButton(p, QStringLiteral("cmdStadfesta1"), QStringLiteral("&Áfram"),
                                           QStringLiteral("Smellið á áfram til að fá yfirlit breytinga"));
    Command2 = forms::commandButton(p, QStringLiteral("Command2"), QStringLiteral("&Hætta við"));

    auto* numer = new QHBoxLayout;
    numer->addWidget(lblMhlfra);
    numer->addSpacing(forms::twipsToPixelsX(300, window));
    numer->addWidget(lblmhltil);
    numer->addWidget(txtMhl);
    numer->addWidget(chkRod);
    numer->addStretch(1);

    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(cmdStadfesta[0]);
    hnappar->addWidget(cmdStadfesta[1]);
    hnappar->addWidget(Command2);

    auto* allt = new QVBoxLayout(pnlFlytja);
    allt->addLayout(numer);
    allt->addWidget(lbinfo);
    allt->addWidget(frGjaldtaka);
    allt->addWidget(lblAth);
    allt->addStretch(1);
    allt->addLayout(hnappar);
    pnlFlytja->hide();
}

void MovePlanPanel::buildOverviewPanel(QWidget* window)
{
    pnlListi = spjald(window, QStringLiteral("pnlListi"));
    QWidget* p = pnlListi;

    Label6 = forms::control<QLabel>(p, QStringLiteral("Label6"), QStringLiteral("Yfirlit breytinga"));
    QFont feitt = Label6->font();
    feitt.setBold(true);
    Label6->setFont(feitt);
    lblSameinad =
        forms::control<QLabel>(p, QStringLiteral("lblSameinad"), QStringLiteral("Sameinað í matshluta"));
    Label3 = forms::control<QLabel>(p, QStringLiteral("Label3"), QStringLiteral("Fyrir breytingar"));
    Label5 = forms::control<QLabel>(p, QStringLiteral("Label5"), QStringLiteral("Eftir breytingar"));
    lstvEiningar = forms::control<grid::ListView>(p, QStringLiteral("lstvEiningar"));
    // Five captions make five columns: the row text fills the first and subitems 1 to 4 the
    // others, which is what SaekjaYfirlitBreytinga writes.
    for (const char* d : {"Matsnúmer", "mhl hæð ein", "Eign", "mhl hæð ein", "Eign"})
        lstvEiningar->AddColumnHeader(QString::fromUtf8(d), 1500);

    auto* haus = new QGridLayout;
    haus->addWidget(Label6, 0, 0);
    haus->addWidget(lblSameinad, 0, 1, 1, 2);
    haus->addWidget(Label3, 1, 1);
    haus->addWidget(Label5, 1, 2);
    auto* allt = new QVBoxLayout(pnlListi);
    allt->addLayout(haus);
    allt->addWidget(lstvEiningar, 1);
    pnlListi->hide();
}

// The frames meet at efst without overlapping. With efst 300 and nedst 500 the planning panel
// starts at y 300 and is 200 high, and the overview covers 0 to 300.
void MovePlanPanel::stadsetja(int breidd, int efst, int nedst)
{
    pnlFlytja->setGeometry(0, efst, breidd, nedst - efst);
    pnlListi->setGeometry(0, 0, breidd, efst);
}

void MovePlanPanel::synaFlutning(const QString& landnr, const QString& fraMhl, const QString& nyttNumer)
{
    lblmhltil->show();
    txtMhl->show();
    chkRod->hide();
    lbinfo->hide();
    cmdStadfesta[0]->show();
    // A move has no overview step, so the first button carries the whole confirmation and the
    // second is hidden.
    cmdStadfesta[0]->setText(QStringLiteral("Áfram"));
    cmdStadfesta[0]->setToolTip(QString());
    cmdStadfesta[1]->hide();
    txtMhl->setText(nyttNumer);
    lblMhlfra->setText(QStringLiteral("Matshlutanúmer var: ") + fraMhl);
    frGjaldtaka->setTitle(QString());
    // Title and options are cleared before the request because LesaGjaldtoku sets them only for
    // certain answers; otherwise the previous part's decision would remain on screen.
    hreinsaValkosti(opGjald);
    LesaGjaldtoku(core::argText({landnr, fraMhl}));
    lblAth->setVisible(false);
}

void MovePlanPanel::synaSameiningu(const QString& fraMhl, const QString& tilMhl)
{
    lblmhltil->hide();
    txtMhl->hide();
    // The field is hidden in a merge but still holds the target's number, so it reads as the
    // resulting number in both modes.
    txtMhl->setText(tilMhl);
    lblMhlfra->setText(QStringLiteral("Sameina matshluta ") + fraMhl + QStringLiteral(" við matshluta ") +
                       tilMhl);
    lblSameinad->setText(QStringLiteral("Sameina matshluta ") + fraMhl + QStringLiteral(" og ") + tilMhl +
                         u'\n' + QStringLiteral("í matshluta ") + tilMhl);
    // Hiding the frame is also what makes spyrUmGjald answer false for a merge.
    frGjaldtaka->hide();
    chkRod->show();
    lbinfo->show();
    cmdStadfesta[1]->show();
    cmdStadfesta[0]->setText(QStringLiteral("Framkvæma"));
    cmdStadfesta[0]->setToolTip(QStringLiteral("Framkvæma sameiningu"));
    // The executing button is prepared but kept out of sight, leaving the button that leads to the
    // overview as the first step.
    cmdStadfesta[0]->hide();
    lblAth->setVisible(true);
}

void MovePlanPanel::LesaGjaldtoku(const QString& texti)
{
    core::Reply svar(core::SaekjaGjaldtokuakvordun, texti, 0, GjaldLesStaerd);
    // This status is handled before the general success test because it is an expected answer: the
    // user may decide, and there is no earlier charge to mention.
    if (svar.status() == EnginAkvordun) {
        frGjaldtaka->setEnabled(true);
        lblgjald->hide();
        return;
    }
    if (!svar.ok())
        return;
    // Only the first row counts; the loop stops after copying it.
    core::ReplyRow rod;
    for (const core::ReplyRow& r : svar) {
        rod = r;
        break;
    }
    lblgjald->show();
    if (rod[1] == u"J")
        opGjald[0]->setChecked(true);
    else if (rod[1] == u"N")
        opGjald[1]->setChecked(true);
    // Any value but "N" in field 2 ends here, with the stored choice marked and the notice of a
    // charge already made still showing. "N" removes the notice and opens the frame, so the
    // decision can be changed.
    if (rod[2] != u"N")
        return;
    lblgjald->hide();
    // A user number of 17 gives the title "Gjaldtaka skráð af notanda (17)"; zero leaves the title
    // as it was.
    if (rod.number(4) > 0)
        frGjaldtaka->setTitle(QStringLiteral("Gjaldtaka skráð af notanda (") + rod.text(4) + u')');
    frGjaldtaka->show();
    frGjaldtaka->setEnabled(true);
}

bool MovePlanPanel::spyrUmGjald() const
{
    // isHidden reports only the frame's own state, whereas isVisible would also be false whenever
    // the surrounding panel is not on screen.
    return !frGjaldtaka->isHidden() && frGjaldtaka->isEnabled();
}

QString MovePlanPanel::gjald() const
{
    if (opGjald[0]->isChecked())
        return QStringLiteral("J");
    // With neither option checked the result is a null string, so a caller can tell a missing
    // decision from "N".
    return opGjald[1]->isChecked() ? QStringLiteral("N") : QString();
}

void MovePlanPanel::SaekjaYfirlitBreytinga(const QString& landnr, const QString& mhlFra,
                                           const QString& mhlTil, int rod)
{
    // Emptied before the request, so a failure never leaves an earlier merge's units in the list.
    lstvEiningar->Clear();
    core::Reply svar(SaekjaBreytingarMatseininga, core::argText({landnr, mhlFra, mhlTil, rod}), 0,
                     YfirlitLesStaerd);
    svar.until(Endir);
    if (!svar.ok()) {
        core::tellRequestFailure(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                                     QStringLiteral(", sækja breytingar"),
                                 forms::vbOKOnly);
        return;
    }
    for (const core::ReplyRow& r : svar) {
        grid::ListItem* lina = lstvEiningar->Add(QString(), r.text(1));
        // Reply fields are shifted by one against the subitems: field 1 became the row text, field
        // 2 goes to subitem 1 and field 5 to subitem 4.
        for (int n = 2; n <= 5; ++n)
            lina->SetSubItem(n - 1, r.text(n));
    }
    pnlListi->show();
    // Showing alone keeps the stacking order, so the frame is raised above sibling widgets that
    // would otherwise cover it.
    pnlListi->raise();
    pnlListi->setFocus();
}

} // namespace valuation
