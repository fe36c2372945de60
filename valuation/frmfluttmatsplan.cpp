// The move and merge window's planning and overview panels, the planned rows
// of its target list, the run that carries them out and the take-back.
#include "valuation/frmfluttmats.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "grid/listview.h"
#include "core/login.h"
#include "forms/msgbox.h"
#include "core/reply.h"
#include "core/request.h"
#include "records/smallrequests.h"
#include "core/transactions.h"
#include "forms/twips.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/clsListi.h"
#include "parcels/frmHopur.h"
#include "parcels/groups.h"
#include "parcels/parcellinks.h"
#include "records/parcelstatus.h"
#include "valuation/moverequests.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStringList>
#include <QVBoxLayout>

namespace valuation {

namespace {

constexpr int EfriHluti = 3000; // twips: where the planning panel covers the main panel
constexpr int GjaldLesStaerd = 280;
constexpr int YfirlitLesStaerd = 200;
constexpr int SvarLesStaerd = 80;
const QString Endir = QStringLiteral("&&&");
const QString Athugasemd = QStringLiteral("Athugasemd");
const QString Linubil = QStringLiteral("\r\n");

// A raised panel that lies over the main panel and hides what is under it.
QFrame* spjald(QWidget* foreldri, const QString& nafn)
{
    auto* p = forms::control<QFrame>(foreldri, nafn);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    return p;
}

QString snyrt(const QString& texti)
{
    return core::trimBlanks(texti).toString();
}

bool skipulogd(const grid::ListItem& rod)
{
    const grid::TargetRowState stada = grid::targetRowState(rod);
    return stada == grid::TargetRowState::PlannedMove || stada == grid::TargetRowState::PlannedMerge;
}

// Both fee options cleared: the choice is the user's to make.
void hreinsaValkosti(const std::array<QRadioButton*, 2>& valkostir)
{
    for (QRadioButton* v : valkostir) {
        v->setAutoExclusive(false);
        v->setChecked(false);
        v->setAutoExclusive(true);
    }
}

// The number a move proposes: one above the greatest number of the target
// list, compared as texts.
QString nyttNumer(const grid::ListView& listi)
{
    QString mest = QStringLiteral("00");
    for (int i = 1; i <= listi.Count(); ++i)
        mest = std::max(mest, listi.Item(i)->Text());
    const int numer = core::leadingNumber(mest) + 1;
    return numer < 10 ? u'0' + QString::number(numer) : QString::number(numer);
}

} // namespace

// --- The panels --------------------------------------------------------------

// The planning panel covers the main panel from EfriHluti down to its
// closing note, so the run and close buttons stay in sight; the overview
// covers the part above it.
void frmfluttmats::stadsetjaSpjold()
{
    if (QLayout* l = layout())
        l->activate();
    const int efst = forms::twipsToPixelsY(EfriHluti, this);
    const int nedst = std::max(efst, Label2->geometry().top());
    pnlFlytja->setGeometry(0, efst, width(), nedst - efst);
    pnlListi->setGeometry(0, 0, width(), efst);
}

void frmfluttmats::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    stadsetjaSpjold();
}

void frmfluttmats::buildPlanningPanel()
{
    pnlFlytja = spjald(this, QStringLiteral("pnlFlytja"));
    QWidget* p = pnlFlytja;

    lblMhlfra = forms::control<QLabel>(p, QStringLiteral("lblMhlfra"), QStringLiteral("Flytja Mhl:"));
    lblmhltil = forms::control<QLabel>(p, QStringLiteral("lblmhltil"), QStringLiteral("Nýtt matshlutanúmer"));
    txtMhl = forms::control<QLineEdit>(p, QStringLiteral("txtMhl"));
    txtMhl->setMaxLength(2);
    txtMhl->setMaximumWidth(forms::twipsToPixelsX(500, this));

    frGjaldtaka = forms::control<QGroupBox>(p, QStringLiteral("frGjaldtaka"));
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
    numer->addSpacing(forms::twipsToPixelsX(300, this));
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

void frmfluttmats::buildOverviewPanel()
{
    pnlListi = spjald(this, QStringLiteral("pnlListi"));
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

// --- Planning ----------------------------------------------------------------

void frmfluttmats::cmdBaetaVidClick()
{
    grid::ListItem* fra = lstvFRA->SelectedItem();
    if (!fra)
        return;
    grid::ListItem* til = m_lstvTIL->SelectedItem();
    if (m_sameining) {
        if (!til || til->Key() == fra->Key() || til->Text() == fra->Text())
            return;
        if (fra->SubItem(FraAdferd) != til->SubItem(TilAdferd))
            forms::iMsgBox(QStringLiteral("Athugið að þar sem skráningaraðferð er ekki sú sama á mhl ") +
                              fra->Text() + QStringLiteral(" og mhl ") + til->Text() +
                              QStringLiteral(" verða einungis matseiningar sameinaðar"),
                          forms::vbInformation, Athugasemd);
    }
    if (fra->Ghosted()) {
        forms::iMsgBox(fra->Tag() + Linubil +
                          QStringLiteral("Verður að taka aftur eða klára síðasta flutning fyrst!"),
                      forms::vbOKOnly, Athugasemd);
        return;
    }
    if (til && til->Ghosted()) {
        forms::iMsgBox(til->Tag() + Linubil +
                          QStringLiteral("Verður að taka aftur eða klára síðustu aðgerð fyrst!"),
                      forms::vbOKOnly, Athugasemd);
        return;
    }

    if (m_sameining) {
        lblmhltil->hide();
        txtMhl->hide();
        txtMhl->setText(til->Text());
        lblMhlfra->setText(QStringLiteral("Sameina matshluta ") + fra->Text() +
                           QStringLiteral(" við matshluta ") + til->Text());
        lblSameinad->setText(QStringLiteral("Sameina matshluta ") + fra->Text() + QStringLiteral(" og ") +
                             til->Text() + u'\n' + QStringLiteral("í matshluta ") + til->Text());
        opnaSkipulag();
        frGjaldtaka->hide();
        chkRod->show();
        lbinfo->show();
        cmdStadfesta[1]->show();
        cmdStadfesta[0]->setText(QStringLiteral("Framkvæma"));
        cmdStadfesta[0]->setToolTip(QStringLiteral("Framkvæma sameiningu"));
        cmdStadfesta[0]->hide();
    } else {
        lblmhltil->show();
        txtMhl->show();
        chkRod->hide();
        lbinfo->hide();
        cmdStadfesta[0]->show();
        cmdStadfesta[0]->setText(QStringLiteral("Áfram"));
        cmdStadfesta[0]->setToolTip(QString());
        cmdStadfesta[1]->hide();
        txtMhl->setText(nyttNumer(*m_lstvTIL));
        lblMhlfra->setText(QStringLiteral("Matshlutanúmer var: ") + fra->Text());
        frGjaldtaka->setTitle(QString());
        hreinsaValkosti(opGjald);
        opnaSkipulag();
        LesaGjaldtoku(core::argText({forms::windowTag(intLandnr), fra->Text()}));
        pnlFlytja->repaint();
    }
    lblAth->setVisible(m_sameining);
}

void frmfluttmats::opnaSkipulag()
{
    pnlFlutningur->setEnabled(false);
    stadsetjaSpjold();
    pnlFlytja->show();
    pnlFlytja->raise();
    pnlFlytja->setEnabled(true);
    pnlFlytja->setFocus();
}

void frmfluttmats::lokaSkipulag()
{
    pnlFlutningur->setEnabled(true);
    pnlFlytja->setEnabled(false);
    pnlFlutningur->setFocus();
}

void frmfluttmats::LesaGjaldtoku(const QString& texti)
{
    core::Reply svar(core::SaekjaGjaldtokuakvordun, texti, 0, GjaldLesStaerd);
    if (svar.status() == 100) {
        frGjaldtaka->setEnabled(true);
        lblgjald->hide();
        return;
    }
    if (!svar.ok())
        return;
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
    if (rod[2] != u"N")
        return;
    lblgjald->hide();
    if (rod.number(4) > 0)
        frGjaldtaka->setTitle(QStringLiteral("Gjaldtaka skráð af notanda (") + rod.text(4) + u')');
    frGjaldtaka->show();
    frGjaldtaka->setEnabled(true);
}

void frmfluttmats::SaekjaYfirlitBreytinga(const QString& landnr, const QString& mhlFra, const QString& mhlTil,
                                          int rod)
{
    lstvEiningar->Clear();
    core::Reply svar(SaekjaBreytingarMatseininga, core::argText({landnr, mhlFra, mhlTil, rod}), 0,
                     YfirlitLesStaerd);
    svar.until(Endir);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Villa: ") + QString::number(svar.status()) +
                          QStringLiteral(", sækja breytingar"),
                      forms::vbOKOnly);
        return;
    }
    for (const core::ReplyRow& r : svar) {
        grid::ListItem* lina = lstvEiningar->Add(QString(), r.text(1));
        for (int n = 2; n <= 5; ++n)
            lina->SetSubItem(n - 1, r.text(n));
    }
    stadsetjaSpjold();
    pnlListi->show();
    pnlListi->raise();
    pnlListi->setFocus();
}

// --- Recording ---------------------------------------------------------------

QString frmfluttmats::skjalnumer() const
{
    const QString texti = cobSkjol->currentText();
    if (texti.isEmpty())
        return QStringLiteral("  ");
    return texti.left(std::max<qsizetype>(0, texti.size() - 5));
}

QString frmfluttmats::athugasemd()
{
    if (txtAthugasemd->toPlainText().isEmpty())
        txtAthugasemd->setPlainText(QStringLiteral("  "));
    return txtAthugasemd->toPlainText();
}

void frmfluttmats::cmdStadfestaClick(int index)
{
    grid::ListItem* fra = lstvFRA->SelectedItem();
    if (index == 1) {
        cmdStadfesta[1]->hide();
        cmdStadfesta[0]->show();
        const grid::ListItem* til = m_lstvTIL->SelectedItem();
        if (fra && til)
            SaekjaYfirlitBreytinga(forms::windowTag(intLandnr), fra->Text(), til->Text(),
                                   chkRod->isChecked() ? 1 : 0);
        return;
    }

    cmdFramkvaema->setEnabled(true);
    if (!fra) {
        // The main panel is disabled while the panel is open: the row chosen
        // for the plan is still the selected one.
        core::SkrifaLogg(QStringLiteral("frmfluttmats: engin lína valin til flutnings"));
        lokaSkipulag();
        return;
    }
    const QString fraLandnr = forms::windowTag(intLandnr);
    const QString fyrraNumer = fra->Text();
    if (!m_sameining) {
        if (!frGjaldtaka->isHidden() && frGjaldtaka->isEnabled()) {
            if (!opGjald[0]->isChecked() && !opGjald[1]->isChecked()) {
                forms::iMsgBox(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), forms::vbOKOnly);
                return;
            }
            records::SkraGjaldtoku(core::argText(
                {fraLandnr, fra->Text(), opGjald[0]->isChecked() ? QStringLiteral("J") : QStringLiteral("N"),
                 core::gNotandanumer, " "}));
        }
        const QString nytt = txtMhl->text();
        if (!numerLaust(nytt)) {
            txtMhl->setFocus();
            return;
        }
        if (intLandnr->text() == tilLandnr->text())
            if (const grid::ListItem* sami = m_lstvTIL->Item(fra->Key()))
                m_lstvTIL->Remove(sami->Index());
        grid::ListItem* rod = m_lstvTIL->Add(fra->Key(), nytt);
        rod->setFlags(rod->flags() | Qt::ItemIsEditable);
        grid::setTargetRowState(*rod, grid::TargetRowState::PlannedMove);
        rod->SetSubItem(TilNotkun, fra->SubItem(FraNotkun));
        rod->SetSubItem(TilVarMhl, fra->Text());
        // A move keeps an empty document number as two blanks.
        const QString skjal = skjalnumer();
        rod->SetSubItem(TilSkjalnr, skjal.isEmpty() ? QStringLiteral("  ") : skjal);
        rod->SetTag(athugasemd());
        m_lstvTIL->scrollToItem(rod);
    } else {
        pnlListi->hide();
        const grid::ListItem* til = m_lstvTIL->SelectedItem();
        if (grid::ListItem* rod = m_lstvTIL->Item(fra->Key()); rod && til) {
            rod->SetText(til->Text());
            grid::setTargetRowState(*rod, grid::TargetRowState::PlannedMerge);
            rod->SetSubItem(TilVarMhl, fra->Text());
            rod->SetSubItem(TilSkjalnr, skjalnumer());
            rod->SetTag(athugasemd());
        }
    }

    lstvFRA->Remove(fra->Index());
    lstvFRA->SetSelectedItem(static_cast<grid::ListItem*>(lstvFRA->currentItem()));
    if (lstvFRA->Count() == 0)
        cmdBaetaVid->setEnabled(false);
    lokaSkipulag();

    if (m_sameining)
        cmdFramkvaemaClick();
    else if (lstvFRA->Count() > 0 && chkfasteign->isChecked())
        AthugaFasteignirMhl(fraLandnr, fyrraNumer);
}

void frmfluttmats::Command2Click()
{
    lokaSkipulag();
}

// --- The run -----------------------------------------------------------------

void frmfluttmats::cmdFramkvaemaClick()
{
    if (!athugaMarkIVinnugrunni())
        return;
    forms::Stundaglas(this);
    for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
        grid::ListItem& rod = *m_lstvTIL->Item(i);
        if (!skipulogd(rod))
            continue;
        if (!framkvaemaRod(rod)) {
            forms::VenjulegurBendill(this);
            return;
        }
    }
    forms::VenjulegurBendill(this);
    forms::closeForm(this, QDialog::Accepted);
}

// The target must be in no working database or in the user's own; a parcel
// in nobody's is taken into the user's with its linked parcels.
bool frmfluttmats::athugaMarkIVinnugrunni()
{
    const QString mark = snyrt(forms::windowTag(tilLandnr));
    const QString ekki = m_sameining ? QStringLiteral(" Sameining verður ekki framkvæmd")
                                     : QStringLiteral(" Flutningur verður ekki framkvæmdur");
    QString stodutexti;
    const int handhafi = records::AthugaStoduLodar2(mark, stodutexti);
    if (handhafi < 0) {
        // Handed over, locked or rejected: the state's own text says why.
        forms::iMsgBox(stodutexti.left(stodutexti.lastIndexOf(u';')) + ekki, forms::vbOKOnly);
        return false;
    }
    if (handhafi != 0 && handhafi != core::gNotandanumer) {
        const QString numer = QString::number(handhafi);
        forms::iMsgBox(QStringLiteral("Vinsamlegast athugið að landeign er þegar í vinnugrunni.") + u'\n' +
                          core::FaNotanda(numer) + u'(' + numer +
                          QStringLiteral(") hefur landeignina í vinnugrunni.") + ekki,
                      forms::vbOKOnly);
        return false;
    }
    return handhafi != 0 || takaMarkIVinnugrunn();
}

bool frmfluttmats::takaMarkIVinnugrunn()
{
    const QString mark = snyrt(forms::windowTag(tilLandnr));
    parcels::ListaSafnRef taka = std::make_unique<parcels::ListaSafn>();
    if (parcels::AthugaTengdarLandeignir(mark + u';', taka, false) && (!taka || taka->count() == 0))
        return false;
    QStringList tengja;
    for (int i = 1; taka && i <= taka->count(); ++i)
        tengja << taka->Item(i)->Gildi;

    QString landnr = mark;
    for (;;) {
        const int svar = core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn,
                                            core::argText({core::gNotandanumer, landnr}), 0);
        if (svar < 0)
            forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
        if (svar != 0 || core::gBeidniStada.errorCode() != 0) {
            forms::iMsgBox(core::gBeidniStada.errorCode() != 0
                              ? QStringLiteral("Villa: ") +
                                    QString::fromLatin1(core::gBeidniStada.Villukodi) +
                                    QStringLiteral(" flytja landeign í vinnugrunn")
                              : QStringLiteral("Villa: flytja í vinnugrunn"),
                          forms::vbOKOnly);
            return false;
        }
        if (!taka || taka->count() == 0)
            break;
        landnr = taka->Item(1)->Gildi;
        taka->Remove(1);
    }
    for (const QString& tengd : tengja)
        parcels::TengjaLandeignir(mark, tengd, QString::number(core::gNotandanumer));
    return true;
}

bool frmfluttmats::framkvaemaRod(grid::ListItem& rod)
{
    const QString fra = snyrt(forms::windowTag(intLandnr));
    const QString til = m_sameining ? fra : snyrt(forms::windowTag(tilLandnr));
    QString texti = core::argText({fra, til, snyrt(rod.SubItem(TilVarMhl)), snyrt(rod.Text()),
                                   core::gNotandanumer, rod.SubItem(TilSkjalnr), rod.Tag()});
    int beidni = SameinaMatshluta;
    if (!m_sameining) {
        if (intLandnr->text() != tilLandnr->text() && chkfasteign->isChecked())
            for (int i = 1; i <= m_lstvTIL->Count(); ++i) {
                const grid::ListItem& graen = *m_lstvTIL->Item(i);
                if (grid::targetRowState(graen) == grid::TargetRowState::PlannedMove &&
                    AthugaFasteignirMhl(fra, graen.SubItem(TilVarMhl)))
                    return false;
            }
        texti += core::argText({chkHeiti->isChecked() ? 1 : 0, chkfasteign->isChecked() ? 1 : 0});
        beidni = parcels::FlytjaMatshluta;
    }
    const int stada = core::KallaABeidni(beidni, texti, 0);
    QString svar;
    core::LesaSvar(svar, SvarLesStaerd);
    if (stada == 0) {
        grid::setTargetRowState(rod, grid::TargetRowState::CarriedOut);
        core::SetjaSkilabod(svar);
        return true;
    }
    const QString villa = QStringLiteral("Villa: ") + svar;
    core::SetjaSkilabod(villa);
    forms::iMsgBox(villa, forms::vbOKOnly);
    return false;
}

// --- Take-back and the group -------------------------------------------------

void frmfluttmats::cmdTakaAfClick()
{
    grid::ListItem* rod = m_lstvTIL->SelectedItem();
    if (!rod)
        return;
    if (!skipulogd(*rod)) {
        cmdTakaAf->setEnabled(false);
        return;
    }
    grid::ListItem* aftur = lstvFRA->Add(rod->Key(), rod->SubItem(TilVarMhl));
    aftur->SetSubItem(FraNotkun, rod->SubItem(TilNotkun));
    lstvFRA->scrollToItem(aftur);
    cmdBaetaVid->setEnabled(true);
    if (m_sameining || intLandnr->text() == tilLandnr->text()) {
        grid::setTargetRowState(*rod, grid::TargetRowState::None);
        rod->SetText(rod->SubItem(TilVarMhl));
        rod->SetSubItem(TilVarMhl, QString());
    } else {
        m_lstvTIL->Remove(rod->Index());
    }
    if (auto* nuverandi = static_cast<grid::ListItem*>(m_lstvTIL->currentItem()))
        m_lstvTIL->SetSelectedItem(nuverandi);
}

void frmfluttmats::cmdAdurClick()
{
    Breytt = false;
    forms::instance<parcels::frmHopur>().Hamur = 1;
    parcels::SynaHop(Landnr + QStringLiteral(";1;"), true, false);
    if (Breytt)
        endurhladaEftirHop();
}

// The lists as the server has them after the group window took changes
// back; the marks of earlier moves stay as they were.
void frmfluttmats::endurhladaEftirHop()
{
    FyllaMhlLista(*lstvFRA, 1, forms::windowTag(intLandnr));
    FyllaMhlLista(*m_lstvTIL, 1, forms::windowTag(tilLandnr));
    if (m_lstvTIL->Count() == 0)
        FyllaMhlLista(*m_lstvTIL, 0, forms::windowTag(tilLandnr));
}

} // namespace valuation
