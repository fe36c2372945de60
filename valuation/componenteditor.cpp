/*
 * Common behaviour of the component windows, driven by calls down into the derived window. A
 * derived window makes its buttons with hnappar and passes its grid and button row to ramma, which
 * wires the clicks to the virtual save, delete and unit commands; hnappar has to run first,
 * because the button pointers are null until then. Keys arrive through the preview set in the
 * constructor and are sorted by lykill into paging and the Enter walk. The changed mark
 * records::gFaerslaBreytt is shared program state: merkjaBreytt sets it and butTilbakaClick reads
 * it. Paging keeps no position of its own but uses the active row of the loaded frmVMhl.
 */
#include "valuation/componenteditor.h"

#include "core/errortexts.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "records/smallrequests.h"
#include "grid/spreadgrid.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/recordvars.h"
#include "search/keypreview.h"
#include "valuation/frmVMhl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace valuation {

namespace {

const QString Geyma = QStringLiteral("Færslu breytt, geyma breytingar ?");
// The result of a delete refused while valuation units are linked.
constexpr int MatseiningarTengdar = 99;

bool getaTekidVid(const QWidget* w)
{
    // isVisibleTo ignores whether the window itself is on screen yet. The TabFocus bit is what
    // opnaSvid takes away, so a shut field is passed over here even though it can still be
    // clicked.
    if (!w->isVisibleTo(w->window()) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // Of a group of radio buttons the walk stops only at the checked one, so Enter does not step
    // through the alternatives; a group with none checked is skipped.
    if (const auto* valkostur = qobject_cast<const QRadioButton*>(w))
        return valkostur->isChecked();
    return true;
}

} // namespace

QString snidTolu(const QString& texti, Talnasnid snid)
{
    QString t = texti.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double gildi = t.toDouble(&ok);
    if (!ok)
        return texti;
    QString ut;
    switch (snid) {
    case Talnasnid::Heil:
        // std::round takes halves away from zero, so "2,5" gives "3" and "-2,5" gives "-3".
        ut = QString::number(std::round(gildi), 'f', 0);
        break;
    case Talnasnid::EinnAukastafur:
        ut = QString::number(gildi, 'f', 1);
        break;
    case Talnasnid::FjorirAukastafir:
        ut = QString::number(gildi, 'f', 4);
        // The loop stops at the point, so zeros of the whole part survive: 10 goes from "10.0000"
        // to "10." and then "10", while 0.25 goes from "0.2500" to "0.25".
        while (ut.endsWith(u'0'))
            ut.chop(1);
        if (ut.endsWith(u'.'))
            ut.chop(1);
        break;
    }
    // A tiny negative value loses its digits but not its sign: "-0,00001" with four decimals
    // becomes "-0.0000", is stripped to "-0" and ends as "0".
    if (ut == QLatin1String("-0"))
        ut = QStringLiteral("0");
    return ut.replace(u'.', u',');
}

void merkjaBreytt()
{
    // The value has to be exactly -1, since butTilbakaClick compares with it; the openers put 0
    // back once a found record is shown.
    records::gFaerslaBreytt = -1;
}

void opnaSvid(QWidget* svid, bool opid)
{
    // A line edit is made read-only instead of disabled, so its text can still be selected and
    // copied. Other widgets have no such state and are disabled.
    if (auto* reitur = qobject_cast<QLineEdit*>(svid))
        reitur->setReadOnly(!opid);
    else
        svid->setEnabled(opid);
    svid->setFocusPolicy(opid ? Qt::StrongFocus : Qt::ClickFocus);
}

ComponentEditor::ComponentEditor(QWidget* parent) : QWidget(parent)
{
    search::setKeyPreview(this, [this](QKeyEvent* e) { return lykill(e); });
}

void ComponentEditor::butTilbakaClick()
{
    if (core::gSkrifheimild != 0 && records::gFaerslaBreytt == -1 &&
        forms::iMsgBox(Geyma, forms::vbYesNo + forms::vbQuestion) == forms::vbYes) {
        // The result of vista is not used and the window is not unloaded on this path, so any
        // closing after a save has to come from vista itself.
        vista();
        return;
    }
    forms::unloadWindow(this);
}

bool ComponentEditor::lykill(QKeyEvent* e)
{
    // Where flettir is false the page keys are not consumed; they fall through and are treated
    // like any other key.
    if (flettir() && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp)) {
        FlettaFaerslu(e->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    // Return and the keypad's Enter are separate key codes. The key counts as used even when
    // enterAfram finds nowhere to go.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        enterAfram();
        return true;
    }
    // Clearing the status does not use up the key, so the result stays false.
    if (hreinsarStodu())
        core::SetjaSkilabod(QString());
    return false;
}

void ComponentEditor::enterAfram()
{
    const QList<QWidget*> rod = tabRod();
    // The walk starts and wraps at position 1, so a list of fewer than two fields has no valid
    // target.
    if (rod.size() < 2)
        return;
    QWidget* virk = focusWidget();
    const int stada = rod.indexOf(virk);
    // With five fields and the focus at position 2 the search begins at 3. From the last field,
    // the end of the list or a widget outside the list it begins at 1. Position 0 is therefore
    // never a target of Enter.
    int leit = (virk == sidastaSvid() || stada < 0 || stada == rod.size() - 1) ? 1 : stada + 1;
    // One round at most: in a window where nothing can take the focus it stays.
    for (int skref = 0; skref < rod.size(); ++skref) {
        if (leit >= rod.size())
            leit = 1;
        // The current field is excluded, so a round that meets no other usable field leaves the
        // focus alone.
        if (rod[leit] != virk && getaTekidVid(rod[leit])) {
            rod[leit]->setFocus(Qt::TabFocusReason);
            return;
        }
        ++leit;
    }
}

std::optional<ComponentEditor::Lykill> ComponentEditor::naestaFaersla(int att, const QString& tegund, bool bakka)
{
    frmVMhl* listi = forms::loadedInstance<frmVMhl>();
    if (!listi) {
        core::BirtaSkilabod(core::SkilabodEkkiFleiri);
        return std::nullopt;
    }
    int rod = listi->virkLina();
    // Each filled row on the way is made active, whatever its kind. When the search fails, the
    // cursor therefore rests on the last filled row reached, which need not be the row it started
    // from.
    for (;;) {
        const int fyrri = rod;
        rod += att;
        std::optional<frmVMhl::Lina> lina = listi->lina(rod);
        if (!lina) {
            core::BirtaSkilabod(core::SkilabodEkkiFleiri);
            return std::nullopt;
        }
        // A row without a parcel number ends the search in either direction, just as running off
        // the list does.
        if (lina->landnr.trimmed().isEmpty()) {
            if (bakka)
                listi->veljaLinu(fyrri);
            core::BirtaSkilabod(core::SkilabodEkkiFleiri);
            return std::nullopt;
        }
        // The row as the move left it: leaving a row may store it.
        listi->veljaLinu(rod);
        lina = listi->lina(rod);
        // A row of another kind, or one that can no longer be read after the move, sends the loop
        // one more step the same way.
        if (lina && lina->tegund == tegund)
            return Lykill{lina->landnr, lina->mhlnr};
    }
}

bool ComponentEditor::maBreyta()
{
    return core::gBreytingarheimild != 0 && core::gVirkurGrunnur != 0 && core::gSkrifheimild != 0;
}

void ComponentEditor::virkjaReitina(bool opid)
{
    VirkjaReiti(opid);
    // The focus is moved after the fields are shut, because disabling the focused widget makes Qt
    // pass the focus on by itself.
    if (!opid)
        butTilbaka->setFocus();
}

bool ComponentEditor::matseiningTiltaek()
{
    return forms::hasOpener(forms::keys::LesaMatseiningu) || forms::hasOpener(forms::keys::FastMynd);
}

void ComponentEditor::matseiningFaerslu(const QLineEdit* landnr, const QLineEdit* mhl, const QLineEdit* fnum,
                                        const QString& sveitLandnr, const QString& tag)
{
    // The key is the one fyllaHaus put in the tag; the text of the field is only the displayed
    // form of the number.
    const QString landLykill = forms::windowTag(landnr);
    // This compares texts, not numbers: "15" sorts after "0" and opens the unit, while "0" and an
    // empty field lead to a proposal.
    if (QString::compare(fnum->text(), QStringLiteral("0")) > 0)
        opnaMatseiningu(landLykill, mhl->text(), fnum->text(), tag);
    else
        nyMatseining(nyMatseiningSystra(landLykill, landnr->text(), mhl->text(), sveitLandnr, tag));
    forms::VenjulegurBendill(this);
}

void ComponentEditor::opnaMatseiningu(const QString& landnr, const QString& mhlnr, const QString& numer,
                                      const QString& tag)
{
    forms::open(forms::keys::LesaMatseiningu, landnr, mhlnr, numer, tag);
}

void ComponentEditor::fyllaHaus(QLineEdit* stadgr, QLineEdit* heiti, QLineEdit* landnr, const QString& lykill,
                                const records::ValinLandeign& landeign)
{
    // The first four characters, a dash, the next two, a space and Greinitala: "123456" with "7"
    // shows as "1234-56 7". A shorter text gives shorter pieces, but the dash and the space stay.
    stadgr->setText(landeign.Stadgreinir.left(4) + u'-' + landeign.Stadgreinir.mid(4, 2) + u' ' +
                    landeign.Greinitala);
    heiti->setText(landeign.Heiti);
    landnr->setText(landeign.BirtLandnr);
    forms::setWindowTag(landnr, lykill);
}

void ComponentEditor::nyMatseining(valuation::NyMatseining ny)
{
    forms::open(forms::keys::FastMynd, ny);
}

valuation::NyMatseining ComponentEditor::nyMatseiningSystra(const QString& landnr, const QString& birtLandnr,
                                                            const QString& mhlnr, const QString& sveitLandnr,
                                                            const QString& tag)
{
    const QString& heinum = records::gHeitisnumer;
    // C++ requires these initialisers to follow the declaration order of NyMatseining. The part
    // number goes into three members, and labHeinum and HeTexti both come from the current
    // gHeitisnumer, so that must be set before the call.
    return {.NotKodi = QStringLiteral("0"),
            .NotTexti = QString(),
            .txtPEpilog = mhlnr,
            .fpMMhl = mhlnr,
            .labHeinum = heinum,
            .HeTexti = records::FaHeiti(heinum),
            .LandnrCaption = birtLandnr,
            .LandnrTag = landnr,
            .sveit = records::FaSveitarfelag(sveitLandnr, QStringLiteral("L")),
            .HeimTexti = QString::number(core::gNotandanumer),
            .FnrTexti = QStringLiteral("0000000"),
            .BrTengi = false,
            .SkattFl = 0,
            .GjaldFl = QStringLiteral(" "),
            .labGerd = QStringLiteral(" "),
            .Tag = tag,
            .txtPFepilog = mhlnr,
            .FelaHlutfoll = true};
}

bool ComponentEditor::matseiningarTengdar(int nidurstada)
{
    // Only this one result is handled here; for any other the caller gets false and must judge the
    // outcome itself.
    if (nidurstada != MatseiningarTengdar)
        return false;
    forms::iMsgBox(QStringLiteral("Ath það þarf að eyða matseiningum fyrst!"), forms::vbInformation);
    return true;
}

void ComponentEditor::hnappar()
{
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Matseining"));
    butSam = forms::commandButton(this, QStringLiteral("butSam"), QStringLiteral("Sta&ðfesta"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    butEyda = forms::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða"));
}

void ComponentEditor::ramma(const QString& nafn, const QString& fyrirsogn, QGridLayout* grid,
                            std::initializer_list<QPushButton*> rod)
{
    auto* lina = new QHBoxLayout;
    for (QPushButton* b : rod)
        lina->addWidget(b);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(grid);
    allt->addLayout(lina);
    // The commands are virtual and called from lambdas at click time, when construction is over,
    // so they reach the derived window although the connections are made inside a constructor.
    connect(butSam, &QPushButton::clicked, this, [this] { vista(); });
    connect(butEyda, &QPushButton::clicked, this, [this] { butEydaClick(); });
    connect(butTilbaka, &QPushButton::clicked, this, [this] { butTilbakaClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1Click(); });
    forms::setUpForm(this, {.name = nafn,
                           .caption = fyrirsogn,
                           .tag = QStringLiteral("vg"),
                           .fixedSize = true,
                           .centreOnLoad = true,
                           .restoreOnActivate = true,
                           .activate = [this] { virkja(); }});
    // Escape presses "Til baka", which decides itself whether the window goes.
    forms::setCancelButton(this, butTilbaka);
}

void ComponentEditor::stillaVistun()
{
    // Unlike maBreyta this does not look at gSkrifheimild, so the two can disagree.
    const bool ma = core::gVirkurGrunnur != 0 && core::gBreytingarheimild != 0;
    butEyda->setEnabled(ma);
    butSam->setEnabled(ma);
}

QLabel* ComponentEditor::reitur(QGridLayout* grid, int rod, int dalkur, const QString& merki, QWidget* svid,
                                const QString& nafn)
{
    auto* label = new QLabel(merki, this);
    label->setObjectName(nafn);
    grid->addWidget(label, rod, dalkur);
    // Each pair takes two columns: a label in column 0 puts its field in column 1, and the next
    // pair on that row starts at 2.
    grid->addWidget(svid, rod, dalkur + 1);
    return label;
}

QLineEdit* ComponentEditor::synisvid(const QString& name)
{
    auto* f = new QLineEdit(this);
    f->setObjectName(name);
    f->setReadOnly(true);
    // With no focus at all the field is out of reach of clicks as well as of Enter, unlike a field
    // shut by opnaSvid.
    f->setFocusPolicy(Qt::NoFocus);
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

QLineEdit* ComponentEditor::talnasvid(const QString& name, const QString& toolTip)
{
    // No validator is attached, so any text can be entered; snidTolu returns what is not a number
    // unchanged.
    auto* f = new QLineEdit(this);
    f->setObjectName(name);
    f->setToolTip(toolTip);
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

} // namespace valuation
