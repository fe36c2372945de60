/*
 * Shows one address of a parcel, main or side, lets the user edit it, and carries it to and from
 * the server. The number of the main address and the saved mark are shared with the editor window,
 * the loading mark with the page around the panel. An address is loaded in two reads, the address
 * itself and then its special names, and the second relies on the designator the first has chosen.
 * Saving compares the number shown with the main one to pick record and request, then registers
 * the identifier, reads the addresses again and stores changed points. The number 0 stands for an
 * address still to be created.
 */
#include "parcels/frmStofn2stadfang.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/focusleave.h"
#include "forms/modal.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2hnit.h"
#include "parcels/frmStofn2landeign.h"
#include "parcels/requests.h"
#include "records/codelists.h"
#include "records/namecheck.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "search/addressroutines.h"
#include "search/colGotur.h"
#include "search/frmGotur.h"
#include "valuation/frmVMhl.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

namespace parcels {

using namespace stofn2;

namespace {

// Each item stands at the index its text begins with, because cboGoturClick uses the designator's
// kind directly as the index. Keep the order when the list changes.
const FastListi Numok{{QStringLiteral("0: Óskilgreint"), QStringLiteral("1: Götuheiti"),
                       QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")},
                      1};

constexpr int HeitiLesStaerd = 256;
constexpr int HeitisfaerslaLesStaerd = 600;
constexpr int StadfangLesStaerd = 256;
// Reply field of the main address's name number (638) and of a side address's (649, 650).
constexpr int SvidHeinumLandeignar = 1;
constexpr int SvidHeinumHeitis = 9;
// A side address's name already exists.
constexpr int HeitiTil = 268;
// The address is in use: the server keeps it.
constexpr int StadfangINotkun = 99;
// Kinds of street designator that the kind list shows.
constexpr int Gotuheiti = 1;
// Must equal the number of items in Numok: it is the upper bound cboGoturClick checks before it
// uses a kind as an index.
constexpr int FjoldiTegunda = 4;

// Row 2 of request 285: the main address.
enum HeitiSvid {
    // Positions without a name here are not read by the panel. The three enums number the same
    // values differently: the description is field 11 here, 5 in request 834 and 12 in request
    // 652. They are plain integers to the compiler, so a name from the wrong enum goes unnoticed.
    HHeinum = 1,
    HSveitarfelag = 2,
    HGata = 5,
    HHusnr = 6,
    HAukanr = 7,
    HNumok = 8,
    HTvnr = 9,
    HLysing = 11,
    HRomv = 12,
    HGotuaudkenni = 13,
};
// Row of request 834.
enum NafnSvid { NGata = 1, NLysing = 5, NNf = 6, NTo = 7, NTa = 8, NEi = 9 };
// Row of request 652.
enum StadfangSvid {
    // The house number and the designator's identifier have special values in this row, -1 and 0,
    // which SaekjaStadfang handles.
    SGata = 3,
    SHusnr = 4,
    SAukanr = 5,
    SNumok = 6,
    STvnr = 7,
    SLysing = 12,
    SGotuaudkenni = 13,
    SRomv = 15,
};

QString frjalst(const QLineEdit* svid)
{
    return core::SkiptaUtSemikommum(svid->text());
}

} // namespace

// The page is the Qt parent and so deletes the panel. The window and the page are kept as
// references and must outlive it. The layout is built first because connectFields connects the
// fields it creates.
StadfangPanel::StadfangPanel(frmStofn2& w, HeitiPanel& sida) : QWidget(&sida), m_w(w), m_sida(sida)
{
    buildLayout();
    connectFields();
}

void StadfangPanel::buildLayout()
{
    Frame1 = forms::control<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Staðfang"));
    cmdnyttstadfang =
        forms::commandButton(Frame1, QStringLiteral("cmdnyttstadfang"), QStringLiteral("Skrá nýtt"),
                             QStringLiteral("Hreinsar svið fyrir nýja skráningu á staðfangi"));
    // At most nine digits, so the largest number, 999999999, fits an int as heitisnumer returns
    // it. The pattern also lets the field be empty.
    txtIHeinum = pattern(Frame1, QStringLiteral("txtIHeinum"), QStringLiteral("[0-9]{0,9}"));
    txtHeita = field(Frame1, QStringLiteral("txtHeita"));
    cboGotur = list(Frame1, QStringLiteral("cboGotur"));
    cmdGotur = forms::commandButton(Frame1, QStringLiteral("cmdGotur"), QStringLiteral("Breyta staðvísum"),
                                    QStringLiteral("Viðhald á staðvísum"));
    txtIHnum = masked(Frame1, QStringLiteral("txtIHnum"), QStringLiteral("0000"));
    txtPAukaHnum = masked(Frame1, QStringLiteral("txtPAukaHnum"), QStringLiteral("a"));
    txtLysing = field(Frame1, QStringLiteral("txtLysing"));
    // The limit holds for text set from code too: QLineEdit cuts a longer description at 40
    // characters when an address is loaded.
    txtLysing->setMaxLength(40);
    txtRomv = field(Frame1, QStringLiteral("txtRomv"));
    // Never typed in, yet not idle: the numeral is loaded with the address and goes back to the
    // server in each of the records built below.
    txtRomv->setReadOnly(true);
    txtRomv->setVisible(false);
    cmbNumok = list(Frame1, QStringLiteral("cmbNumok"), QStringLiteral("Tegund staðvísis"));
    txtSerNf = field(Frame1, QStringLiteral("txtSerNf"));
    txtSerTo = field(Frame1, QStringLiteral("txtSerTo"));
    txtSerTa = field(Frame1, QStringLiteral("txtSerTa"));
    txtSerEi = field(Frame1, QStringLiteral("txtSerEi"));
    for (QLineEdit* s : {txtSerNf, txtSerTo, txtSerTa, txtSerEi})
        s->setMaxLength(20);
    txtTvnr = masked(Frame1, QStringLiteral("txtTvnr"), QStringLiteral("00000000"));
    txtTvnr->setToolTip(QStringLiteral("Tindavérnúmer götuheitis"));
    cmdVista = forms::commandButton(Frame1, QStringLiteral("cmdVista"), QStringLiteral("Vista"),
                                    QStringLiteral("Vista heiti/staðgreinir"));
    cmdEyda = forms::commandButton(Frame1, QStringLiteral("cmdEyda"), QStringLiteral("Eyða"),
                                   QStringLiteral("Eyða heiti/staðgreini"));

    // The address fields in two halves side by side.
    auto* f = new QGridLayout(Frame1);
    f->addWidget(cmdnyttstadfang, 0, 0);
    f->addWidget(label(Frame1, QStringLiteral("Auðkenni")), 0, 1);
    f->addWidget(txtIHeinum, 0, 2);
    f->addWidget(label(Frame1, QStringLiteral("Tegund staðvísis")), 0, 3);
    f->addWidget(cmbNumok, 0, 4, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Götuheiti")), 1, 0);
    f->addWidget(txtHeita, 1, 1, 1, 2);
    f->addWidget(cboGotur, 1, 3, 1, 2);
    f->addWidget(cmdGotur, 1, 5);
    f->addWidget(label(Frame1, QStringLiteral("Húsnúmer")), 2, 0);
    // A box in a grid whose two spacings differ inherits none of them: the
    // label would run into the field after it.
    auto* numer = new QHBoxLayout;
    numer->setSpacing(f->horizontalSpacing());
    numer->addWidget(txtIHnum);
    numer->addWidget(label(Frame1, QStringLiteral("Aukanúmer s.s A,B,C....")));
    numer->addWidget(txtPAukaHnum);
    numer->addWidget(txtRomv);
    f->addLayout(numer, 2, 1, 1, 2);
    f->addWidget(label(Frame1, QStringLiteral("Lýsing / viðskeyti")), 2, 3);
    f->addWidget(txtLysing, 2, 4, 1, 2);
    // The special name in its four cases, two to a row.
    const std::pair<QString, QLineEdit*> fallbeyging[] = {
        {QStringLiteral("Sérheiti í nefnifalli"), txtSerNf},
        {QStringLiteral("Sérheiti í þolfalli"), txtSerTo},
        {QStringLiteral("Sérheiti í þágufalli"), txtSerTa},
        {QStringLiteral("Sérheiti í eignarfalli"), txtSerEi},
    };
    // Index 0 and 1 give row 3, columns 0 and 3; index 2 and 3 give row 4 with the same columns.
    // Each field spans the two columns after its label, 1 to 2 or 4 to 5.
    for (int i = 0; i < 4; ++i) {
        const int rod = 3 + i / 2;
        const int dalkur = 3 * (i % 2);
        f->addWidget(label(Frame1, fallbeyging[i].first), rod, dalkur);
        f->addWidget(fallbeyging[i].second, rod, dalkur + 1, 1, 2);
    }
    f->addWidget(label(Frame1, QStringLiteral("Tindavérnúmer götuheitis")), 5, 0);
    f->addWidget(txtTvnr, 5, 1, 1, 2);
    f->addWidget(cmdVista, 5, 4);
    f->addWidget(cmdEyda, 5, 5);
    // Spare width goes to columns 2 and 4, where the fields end or begin, so the labels keep their
    // size.
    f->setColumnStretch(2, 1);
    f->setColumnStretch(4, 1);
    f->setVerticalSpacing(2);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Frame1);

    connect(cmdVista, &QPushButton::clicked, this, &StadfangPanel::cmdVistaClick);
    connect(cmdnyttstadfang, &QPushButton::clicked, this, &StadfangPanel::cmdnyttstadfangClick);
    // This signal also comes when code changes the index, so loading an address brings the
    // designator kind along without a call of its own.
    connect(cboGotur, &QComboBox::currentIndexChanged, this, &StadfangPanel::cboGoturClick);
    connect(cmdGotur, &QPushButton::clicked, this, &StadfangPanel::cmdGoturClick);
    connect(cmdEyda, &QPushButton::clicked, this, &StadfangPanel::cmdEydaClick);
}

void StadfangPanel::connectFields()
{
    // The address shown is unsaved after the user typed in it; loading one
    // does not count.
    for (QLineEdit* svid : {txtIHnum, txtLysing, txtTvnr, txtSerNf, txtSerTo, txtSerTa, txtSerEi})
        connect(svid, &QLineEdit::textEdited, this, [this] { m_w.BuidAdVista = false; });
    connect(txtPAukaHnum, &QLineEdit::textEdited, this, [this](const QString& texti) {
        m_w.BuidAdVista = false;
        // Typing a turns into A. The signal textEdited is not sent for setText, so the correction
        // does not call this function again, and the comparison leaves the cursor alone when
        // nothing needs changing.
        if (!texti.isEmpty() && texti != texti.toUpper())
            txtPAukaHnum->setText(texti.toUpper());
    });

    // The designator kind is shown, not chosen: the list takes the focus
    // on the keyboard path but no change.
    cmbNumok->setFocusPolicy(Qt::StrongFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{txtIHnum, txtPAukaHnum, cmbNumok, txtLysing})
        w->installEventFilter(this);
}

// Handles the keyboard path between the address fields, the locking of the kind list and the check
// of the description. Returning true swallows the event; whatever is not handled goes on to
// QWidget.
bool StadfangPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& e = *static_cast<QKeyEvent*>(event);
        if (erFaersla(e)) {
            // The path runs from house number to extra number, to the kind list and on to txtTvnr.
            // The description is watched for its focus event and has no step here, so its keys
            // pass through.
            const std::pair<QWidget*, QWidget*> slod[] = {
                {txtIHnum, txtPAukaHnum}, {txtPAukaHnum, cmbNumok}, {cmbNumok, txtTvnr}};
            for (const auto& [fra, til] : slod) {
                // The event ends here, so the field being left does not act on the same key as
                // well.
                if (watched == fra) {
                    til->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
        // Of the locked list's keys only those that leave it are its own.
        if (watched == cmbNumok && e.key() != Qt::Key_Backtab && e.key() != Qt::Key_Escape)
            return true;
        break;
    }
    // A press would open the kind list and the wheel would change it, so both are swallowed for
    // that list. The other watched fields get them as usual.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (watched == cmbNumok)
            return true;
        break;
    case QEvent::FocusOut:
        // The check runs as the field is left but does not hold the cursor there: the event still
        // goes on to the base class.
        if (watched == txtLysing && forms::fieldLeft(event))
            core::AthugaVidskeyti(txtLysing);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StadfangPanel::hlada()
{
    fylla(cmbNumok, Numok);
}

// A list that already has items is kept, whatever settlement is passed in. Use saekjaGotur to
// force a new read.
void StadfangPanel::saekjaGoturEfTomar(const QString& svfnb)
{
    if (cboGotur->count() == 0)
        saekjaGotur(svfnb);
}

// The settlement key is cut from both ends, so 1234 and 56 are sent whether or not a separator
// stands between them.
void StadfangPanel::saekjaGotur(const QString& svfnb)
{
    records::SaekjaGotur(cboGotur, core::argText({svfnb.left(4), svfnb.right(2)}));
}

// Fills the fields from the main address and makes its number the window's HeinumLodar, which
// saving and deleting compare against to tell main from side. The values are set from code, so the
// address does not become unsaved.
void StadfangPanel::fyllaAdalheiti(const core::ReplyRow& r)
{
    txtIHeinum->setText(r.text(HHeinum));
    // Taken from the field and not from the row, so the two texts are equal when cmdVistaClick
    // compares them.
    m_w.HeinumLodar = txtIHeinum->text();
    m_sida.setSveitarfelagslykill(r.text(HSveitarfelag));
    txtHeita->setText(r.text(HGata));
    txtIHnum->setText(r.text(HHusnr));
    txtPAukaHnum->setText(r.text(HAukanr));
    veljaILista(cmbNumok, r.text(HNumok));
    txtTvnr->setText(r.text(HTvnr));
    txtLysing->setText(r.text(HLysing));
    txtRomv->setText(r.text(HRomv));
    // Only the identifier is kept here, as a tag on the list; no item is chosen.
    forms::setWindowTag(cboGotur, r.text(HGotuaudkenni));
    m_sida.skraAdalheiti(r.text(HHeinum), txtHeita->text() + u' ' + r.raw(HHusnr).left(5).toString());
}

// Finds the list index of a designator by its identifier, as text or as a number, so that 007
// finds an item holding 7. The first match wins. With no match the result is -1, which clears the
// choice when passed to setCurrentIndex.
int StadfangPanel::gataMed(QStringView audkenni) const
{
    const int numer = core::leadingNumber(audkenni);
    for (int i = 0; i < cboGotur->count(); ++i) {
        const QVariant d = cboGotur->itemData(i, records::ItemDataRole);
        // Zero is kept out of the number comparison: toInt gives 0 for data that is no number, so
        // a zero would match the first such item.
        if (d.toString() == audkenni || (numer != 0 && d.toInt() == numer))
            return i;
    }
    return -1;
}

void StadfangPanel::serheiti(const core::ReplyRow& r)
{
    // A description already read with the address takes precedence; the one in this row just fills
    // an empty field. The four special names are overwritten in any case.
    if (txtLysing->text().isEmpty())
        txtLysing->setText(r.text(NLysing));
    txtSerNf->setText(r.text(NNf));
    txtSerTo->setText(r.text(NTo));
    txtSerTa->setText(r.text(NTa));
    txtSerEi->setText(r.text(NEi));
}

// Reads the special names of an address. It depends on the state SaekjaStadfang leaves behind, so
// it is called after it: with a filled list and no designator chosen, nothing is taken from the
// row.
void StadfangPanel::SaekjaHeitisfaerslu(const QString& heinum)
{
    core::Reply svar(SaekjaHeitiGotu, heinum, core::gRadafjoldi, HeitisfaerslaLesStaerd);
    if (!svar.ok() || !svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    // With no designators to choose from, the identifier is kept as the list's tag and the names
    // are shown all the same.
    if (cboGotur->count() == 0) {
        if (!r[NGata].isEmpty())
            forms::setWindowTag(cboGotur, r.text(NGata));
        serheiti(r);
        return;
    }
    if (cboGotur->currentIndex() < 0)
        return;
    const int i = gataMed(r[NGata]);
    // The index may be -1, when the designator is not in the list. The choice is then cleared and
    // the special names stay as they were.
    cboGotur->setCurrentIndex(i);
    if (i >= 0)
        serheiti(r);
}

// Fills the fields from the stored address with the given number. On a failure or an empty reply
// they keep their contents, and the number itself is set by the caller.
void StadfangPanel::SaekjaStadfang(const QString& audkenni)
{
    core::Reply svar(LesaStadfang, core::argText({audkenni, 1}), 1, StadfangLesStaerd);
    if (!svar.ok()) {
        forms::iMsgBox(QStringLiteral("Færsla fannst ekki"), forms::vbOKOnly);
        return;
    }
    // A reply can be in order while the shared request state still carries an error, so this is
    // asked separately and before any row is read.
    if (core::gBeidniStada.errorCode() != 0) {
        core::tellRequestFailure(QStringLiteral("Tókst ekki að lesa færslu\nSQL-villa: ") +
                                     QString::fromLatin1(core::gBeidniStada.Villukodi),
                                 forms::vbOKOnly);
        return;
    }
    if (!svar.next())
        return;
    const core::ReplyRow& r = svar.row();
    txtHeita->setText(r.text(SGata));
    // The server's -1 means no house number and is shown as an empty field.
    txtIHnum->setText(r[SHusnr] == QLatin1String("-1") ? QString() : r.text(SHusnr));
    txtPAukaHnum->setText(r.text(SAukanr));
    veljaILista(cmbNumok, r.text(SNumok));
    txtTvnr->setText(r.text(STvnr));
    txtLysing->setText(r.text(SLysing));
    txtRomv->setText(r.text(SRomv));
    // An identifier of 0 means no designator. The list then stays as the caller left it, which is
    // why both callers clear the choice first.
    if (r[SGotuaudkenni] == QLatin1String("0"))
        return;
    if (cboGotur->count() == 0)
        forms::setWindowTag(cboGotur, r.text(SGotuaudkenni));
    else
        cboGotur->setCurrentIndex(gataMed(r[SGotuaudkenni]));
}

// Switches the panel to another address. The number goes in first, then the address, its special
// names and its points, each read building on the one before. At the end the address counts as
// saved, since what is shown is what was read.
void StadfangPanel::lesaStadfang(const QString& heinum)
{
    txtIHeinum->setText(heinum);
    // Cleared so that the designator of the address left behind does not remain when the read
    // fails or brings none.
    cboGotur->setCurrentIndex(-1);
    SaekjaStadfang(heinum);
    m_sida.bFyllir = true;
    SaekjaHeitisfaerslu(heinum);
    m_sida.hnit()->hlada();
    // The grid now holds the new address's points as stored: nothing of the
    // points left behind is pending any more.
    m_sida.hnit()->gleymaBreytingum();
    m_w.BuidAdVista = true;
    m_sida.bFyllir = false;
}

// Goes back to the main address and lets it be edited again. Unlike lesaStadfang it touches
// neither the grid of points nor the saved mark.
void StadfangPanel::synaAdalheiti()
{
    const QString& adal = m_w.HeinumLodar;
    // Nothing happens while the parcel has no main address number, or when that address is already
    // shown; edits to it are then not overwritten by a new read.
    if (core::leadingNumber(adal) <= 0 || txtIHeinum->text().trimmed() == adal)
        return;
    m_sida.bFyllir = true;
    txtIHeinum->setText(adal);
    cboGotur->setCurrentIndex(-1);
    SaekjaStadfang(adal);
    SaekjaHeitisfaerslu(adal);
    m_sida.bFyllir = false;
    cmdEyda->setEnabled(true);
    cmdVista->setEnabled(true);
}

// With the number at 0, heitisnumer returns 0, which the editor's page change takes as an address
// that has not been stored.
void StadfangPanel::nyttHeiti()
{
    txtIHeinum->setText(QStringLiteral("0"));
}

// --- Values -----------------------------------------------------------------------------------

QString StadfangPanel::heinum() const
{
    return txtIHeinum->text();
}

void StadfangPanel::setHeinum(const QString& heinum)
{
    txtIHeinum->setText(heinum);
}

int StadfangPanel::heitisnumer() const
{
    return core::leadingNumber(txtIHeinum->text().trimmed());
}

QString StadfangPanel::heiti() const
{
    return txtHeita->text();
}

// Fills an empty name only; a name already shown is not replaced.
void StadfangPanel::limaHeiti(const QString& heiti)
{
    if (txtHeita->text().isEmpty())
        txtHeita->setText(heiti);
}

QString StadfangPanel::gata() const
{
    return cboGotur->currentText();
}

bool StadfangPanel::gataValin() const
{
    return cboGotur->currentIndex() >= 0;
}

// Judged by the list as loaded, not by a request. The split command stops when this is true.
bool StadfangPanel::erGotuskraTom() const
{
    return cboGotur->count() == 0;
}

// The identifier comes from the item's data, as its text is just the name. It is empty while no
// designator is chosen.
QString StadfangPanel::gotuaudkenni() const
{
    if (cboGotur->currentIndex() < 0)
        return QString();
    return cboGotur->currentData(records::ItemDataRole).toString();
}

QString StadfangPanel::husnumerSkiptingar() const
{
    return cmbNumok->currentText() == QLatin1String("R") ? QString() : txtIHnum->text();
}

QString StadfangPanel::romverskt() const
{
    return txtRomv->text();
}

void StadfangPanel::virkja(bool virkt)
{
    cmdEyda->setEnabled(virkt);
    cmdVista->setEnabled(virkt);
}

void StadfangPanel::beinaAdVistun()
{
    cmdVista->setFocus();
}

// --- Records ----------------------------------------------------------------------------------

// The check of the form sends the designator before the description.
bool StadfangPanel::athugaHeiti(const QString& landnr, const QString& svfnb) const
{
    const QString villa = records::AthugaHeitiLandeignar(
        landnr, txtIHeinum->text(), svfnb, cboGotur->currentText(), txtIHnum->text(), txtPAukaHnum->text(),
        gotuaudkenni(), txtLysing->text());
    // The caller gets false after the user has seen the message, so it need not show one of its
    // own.
    if (villa.trimmed().isEmpty())
        return true;
    forms::iMsgBox(villa, forms::vbOKOnly);
    return false;
}

// Fields 13 to 18 of the parcel record, as the trailing numbers tell. Their order and count must
// match the positions in the whole record, and greinisfaersla supplies 24 to 27.
QString StadfangPanel::adalheitisfaersla() const
{
    return core::argText({
        cboGotur->currentText(), // 13
        txtIHnum->text(),        // 14
        txtPAukaHnum->text(),    // 15
        kodi(cmbNumok),          // 16
        txtTvnr->text(),         // 17
        txtIHeinum->text(),      // 18
    });
}

// The designator's text is sent here as well as in field 13, so a change to one of the two belongs
// in both.
QString StadfangPanel::greinisfaersla() const
{
    return core::argText({
        gotuaudkenni(),          // 24
        frjalst(txtLysing),      // 25
        cboGotur->currentText(), // 26
        txtRomv->text(),         // 27
    });
}

// One record serves both creating and changing a side address; the number in the third field is 0
// for a new one. The settlement key goes in as one piece of six characters, 1234 and 56 becoming
// 123456.
QString StadfangPanel::heitisfaersla() const
{
    const QString svfnb = m_w.record->sveitarfelagslykill();
    return core::argText({
        core::gVirkurGrunnur,
        m_w.landnr(),
        txtIHeinum->text(),
        svfnb.left(4) + svfnb.right(2),
        "",
        cboGotur->currentText(),
        txtIHnum->text().trimmed(),
        txtPAukaHnum->text(),
        kodi(cmbNumok),
        txtTvnr->text(),
        core::gNotandanumer,
        cboGotur->currentText().trimmed(),
        frjalst(txtLysing),
        gotuaudkenni(),
        txtRomv->text(),
    });
}

// The order differs from heitisfaersla, and the empty text holds a place between the house number
// and the special names. Free text passes through frjalst before it joins the list.
QString StadfangPanel::stadgreinir() const
{
    return core::argText({
        frjalst(txtLysing),
        txtPAukaHnum->text(),
        txtIHeinum->text(),
        m_w.landnr(),
        gotuaudkenni(),
        txtIHnum->text().trimmed(),
        "",
        frjalst(txtSerNf),
        frjalst(txtSerTo),
        frjalst(txtSerTa),
        frjalst(txtSerEi),
        txtRomv->text(),
    });
}

// The loading mark is raised around the read, so callers need not set it. The first number is the
// main address, the second the one to be shown as chosen.
void StadfangPanel::endurlesaStadfong(const QString& adal, const QString& valid)
{
    m_sida.bFyllir = true;
    m_sida.SaekjaStadfongLandeignar(m_w.landnr(), adal, valid);
    m_sida.bFyllir = false;
}

// Saves the address shown. A main address goes out inside the whole parcel record, a side address
// in a record of its own. Only after the server accepts it are the identifier, the address list,
// the points and the name brought up to date; a refusal leaves the fields and the saved mark
// untouched.
void StadfangPanel::cmdVistaClick()
{
    core::SetjaSkilabod(QString());
    // The shared unsaved-change mark is clear however the save ends.
    const auto lokid = qScopeGuard([] { records::gFaerslaBreytt = 0; });
    if (cboGotur->currentIndex() < 0) {
        core::beep();
        core::SetjaSkilabod(QStringLiteral("Ekki búið að velja staðvísir"));
        return;
    }
    const QString landnr = m_w.landnr();
    // Settled before the request, because the reply may put another number in the field and the
    // answer is needed again at the end.
    const bool adal = txtIHeinum->text() == m_w.HeinumLodar;
    const QString faersla = adal ? m_w.landeignarfaersla() : heitisfaersla();

    const QString villa = records::AthugaHeitiLandeignar(
        landnr, txtIHeinum->text(), m_w.record->svfnbOsnidid(), cboGotur->currentText(), txtIHnum->text(),
        txtPAukaHnum->text(), txtLysing->text(), gotuaudkenni());
    // A non-blank answer is the reason for refusal, and nothing has been sent for storing at this
    // point.
    if (!villa.trimmed().isEmpty()) {
        forms::iMsgBox(villa, forms::vbOKOnly);
        return;
    }

    if (adal) {
        // Also inside an open transaction: the address is saved on its own.
        core::Reply svar(SkraLandeign, faersla, 1, FaerslaLesStaerd);
        if (!svar.ok()) {
            core::tellRequestFailure(QStringLiteral("Villa við að vista staðfang ") +
                                         QString::number(svar.status()),
                                     forms::vbExclamation, QStringLiteral("Villa"));
            return;
        }
        if (svar.next())
            txtIHeinum->setText(svar.row().text(SvidHeinumLandeignar));
    } else {
        // Number 0 asks for a new address, any other for a change to the one with that number.
        const bool nytt = txtIHeinum->text().trimmed() == QLatin1String("0");
        core::Reply svar(nytt ? StofnaHeiti : BreytaHeiti, faersla, 1, HeitiLesStaerd);
        // Asked before the general test, which would otherwise report this status with message
        // 105.
        if (svar.status() == HeitiTil) {
            forms::iMsgBox(QStringLiteral("Villa heiti þegar til"), forms::vbExclamation,
                           QStringLiteral("Villa"));
            return;
        }
        if (!svar.ok()) {
            core::BirtaSkilabod(105);
            return;
        }
        core::BirtaSkilabod(106);
        if (svar.next())
            txtIHeinum->setText(svar.row().text(SvidHeinumHeitis));
    }

    const QString heinum = txtIHeinum->text();
    // Comes after the reply has set txtIHeinum, because stadgreinir reads the number from that
    // field.
    search::SkraStadgreini(stadgreinir());
    endurlesaStadfong(m_w.HeinumLodar, heinum);
    // The points wait until the address is stored. The active row is registered and the change
    // mark then dropped, so a second save does not repeat it.
    if (HnitPanel* hnit = m_sida.hnit(); hnit->breytt()) {
        hnit->skraVirkuRod();
        hnit->gleymaBreytingum();
    }
    m_w.BuidAdVista = true;
    const QString heiti = records::FaHeiti(heinum).trimmed();
    // The shared parcel name and the valuation window follow the main address; saving a side
    // address changes neither.
    if (adal) {
        records::gValinLandeign.Heiti = heiti;
        // The valuation-part window of the parcel, when it is open, shows the name too.
        if (valuation::frmVMhl* matshlutar = forms::loadedInstance<valuation::frmVMhl>())
            matshlutar->setjaLodarnafn(heiti);
    }
    txtHeita->setText(heiti);
}

// --- Address commands -------------------------------------------------------------------------

// The fields wait for a new address of the designator chosen, so that the
// next save makes a new address of the same street.
void StadfangPanel::cmdnyttstadfangClick()
{
    // With 0 here the next save takes the path of a new address and not that of changing the one
    // shown before.
    txtIHeinum->setText(QStringLiteral("0"));
    for (QLineEdit* svid :
         {txtIHnum, txtPAukaHnum, txtLysing, txtTvnr, txtSerNf, txtSerTo, txtSerTa, txtSerEi, txtHeita})
        svid->clear();
    m_sida.hnit()->hreinsa();
    txtIHnum->setFocus();
}

// Lets the kind list follow the chosen designator. It runs on choices made by the user and by code
// alike, and does nothing when there is no designator behind the choice.
void StadfangPanel::cboGoturClick()
{
    const search::clsgotur* gata = search::valinnStadvisir(cboGotur);
    if (!gata)
        return;
    if (gata->tegund == Gotuheiti) {
        // A street's addresses have no Roman numeral.
        txtRomv->setVisible(false);
        cmbNumok->setCurrentIndex(Gotuheiti);
    } else if (gata->tegund >= 0 && gata->tegund < FjoldiTegunda) {
        // The kind is used as an index only from 0 to 3: kind 2 shows the third item, while kind 7
        // leaves the list as it is.
        cmbNumok->setCurrentIndex(gata->tegund);
    }
}

// The designators of the settlement are maintained in their own window;
// afterwards the list and the addresses are read again, the designator
// chosen before chosen again.
void StadfangPanel::cmdGoturClick()
{
    search::frmGotur& gotur = forms::instance<search::frmGotur>();
    if (cboGotur->currentIndex() >= 0)
        gotur.Gata = gotuaudkenni();
    gotur.KalladFra = QStringLiteral("frmStofn2");
    const QString sveitarfelag = m_sida.txtsveitarfelag->text();
    gotur.sveit = sveitarfelag.left(4);
    gotur.Byggd = sveitarfelag.right(2);
    gotur.synaSvaedi(sveitarfelag, m_sida.txtHverfi->text());
    forms::execModal(gotur);

    // Forced, since saekjaGoturEfTomar would keep the filled list and miss what was changed in the
    // window.
    saekjaGotur(m_w.record->sveitarfelagslykill());
    m_sida.bFyllir = true;
    m_sida.SaekjaStadfongLandeignar(m_w.landnr(), m_w.HeinumLodar, txtIHeinum->text());
    txtHeita->setText(records::FaHeiti(txtIHeinum->text()).trimmed());
    m_sida.bFyllir = false;
}

// A side address is deleted after a question; the page then shows the
// main address with its points. The main address stays with its parcel.
void StadfangPanel::cmdEydaClick()
{
    // Both numbers are copies, so the reads at the end work with the same values whatever they
    // write to the fields.
    const QString heinum = txtIHeinum->text();
    const QString adal = m_w.HeinumLodar;
    if (heinum == adal) {
        forms::iMsgBox(QStringLiteral("Ekki er leyfilegt að eyða staðfangi landeignar!"), forms::vbOKOnly,
                       QStringLiteral("Aðvörun"));
        return;
    }
    // No is the default button, so a hasty Enter deletes nothing, and any answer but Yes ends the
    // command.
    if (forms::iMsgBox(QStringLiteral("Eyða staðfangi, ") + heinum + QStringLiteral(", ") + txtHeita->text(),
                       forms::vbYesNo + forms::vbDefaultButton2,
                       QStringLiteral("Eyða staðfangi")) != forms::vbYes)
        return;
    // Status 99 gets its own message; any other status but 0 leaves the page as it is, still
    // showing the address.
    const int stada = core::KallaABeidni(EydaHeiti, core::argText({heinum, core::gVirkurGrunnur}), 0);
    if (stada == StadfangINotkun) {
        forms::iMsgBox(QStringLiteral("Staðfang er í notkun, ekki hægt að eyða"), forms::vbExclamation);
        return;
    }
    if (stada != 0)
        return;
    // The list is read first, with the main address as the chosen one, and then its fields and
    // points replace those of the deleted address.
    endurlesaStadfong(adal, adal);
    lesaStadfang(adal);
    // After the reads, each of which clears the status panel.
    core::BirtaSkilabod(111);
}

} // namespace parcels
