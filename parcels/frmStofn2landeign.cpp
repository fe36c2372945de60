/*
 * Builds the parcel page, fills it from a reply row, checks it and turns it into the argument
 * texts of the save requests. The field signals carry most of the logic: a whole location key
 * looks up the municipality and district and decides whether a land number may be allocated, and a
 * usage code brings its text. These signals also fire when code fills the fields, so the order of
 * assignments matters. The shared records::gBreytingarOvistadar holds the change mark and
 * records::gValStyring the field a picker is open for. The land number has two forms, a key kept
 * in the window tag and the text shown.
 */
#include "parcels/frmStofn2landeign.h"

#include "core/login.h"
#include "core/reply.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/focusleave.h"
#include "forms/maskedfield.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2heiti.h"
#include "parcels/frmStofn2stadfang.h"
#include "records/codelists.h"
#include "records/frmNotk.h"
#include "records/pick.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "search/addressroutines.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace parcels {

using namespace stofn2;

namespace {

// A full location key, "####-##" with its hyphen.
constexpr int LengdLykils = 7;
// The change mark of a usage code typed or picked: the field's tab position.
constexpr int NotkunBreytt = 4;
// The base record was changed.
constexpr int GrunnurBreyttur = 1;
// The usage codes the picker lists.
constexpr int FyrstaNotkun = 0;
// The same range, 0 to 99, that athuga accepts.
constexpr int SidastaNotkun = 99;

// Row 1 of request 285: the parcel.
enum LandeignSvid {
    // Field numbers count from 1. The gaps are fields that fylla does not read.
    LSveitarfelag = 1,
    LByggd = 2,
    LLodarnr = 3,
    LLandnr = 4,
    LTexti = 6,
    LNotkun = 7,
    LSkrad = 8,
    LBreyttAf = 9,
    LGerd = 13,
    LEining = 15,
    LFlatarmal = 16,
    LBreytt = 22,
    LSkradDags = 23,
    LNytingarhlutfall = 24,
    LBirtLandnr = 25,
};

// A utilisation ratio as the field shows it; empty when it is not a number.
QString nytingarhlutfallSvids(QStringView svid)
{
    // The first point is the decimal sign, as is a comma.
    QString t = svid.trimmed().toString();
    // With the steps below, "0.2500" is read as 0.25 and comes out as "0,25", so trailing zeros
    // go. An empty or non-numeric text gives an empty field.
    if (const qsizetype i = t.indexOf(u'.'); i >= 0)
        t[i] = u',';
    bool ok = false;
    const double v = t.replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return QString();
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// A number field with the decimal comma the requests carry.
QString medKommu(const QLineEdit* svid)
{
    // Works on a copy, since replace changes the string in place. "12.5" becomes "12,5".
    return QString(svid->text()).replace(u'.', u',');
}


} // namespace

LandeignPanel::LandeignPanel(frmStofn2& w) : m_w(w)
{
    // The fields must exist before connectFields attaches signals and event filters to them.
    buildLayout();
    connectFields();
}

void LandeignPanel::buildLayout()
{
    QWidget* page = this;
    intLandnr = masked(page, QStringLiteral("intLandnr"), QStringLiteral("x000000"));
    // Read-only stops typing, but setLandnr can still write the text and textChanged still fires.
    intLandnr->setReadOnly(true);
    cmdStofn = forms::commandButton(
        page, QStringLiteral("cmdStofn"), QStringLiteral("Uppruni"),
        QStringLiteral(
            "Sýnir úr hvaða lóð þessi lóð var tekin ásamt  því hvaða aðrar lóðir voru gerðar um leið"));
    cmdAdurStofnad = forms::commandButton(
        page, QStringLiteral("cmdAdurStofnad"), QStringLiteral("Úrtekið"),
        QStringLiteral("Sýnir hvaða lóðir hafa verið teknar úr þessari og eru enn bara í til í vinnugrunni"));
    txtSvfnb = masked(page, QStringLiteral("txtSvfnb"), QStringLiteral("0000-00"));
    cmdsveitarfelog = forms::commandButton(page, QStringLiteral("cmdsveitarfelog"), QStringLiteral("..."),
                                           QStringLiteral("Kallar fram lista yfir sveitarfélög"));
    labSveitarfelag = forms::control<QLabel>(page, QStringLiteral("labSveitarfelag"));
    cmbHverfi = list(page, QStringLiteral("cmbHverfi"));
    // Editable so that setEditText can show a district that is not in the list; disabled so that
    // the user cannot change it.
    cmbHverfi->setEditable(true);
    cmbHverfi->setEnabled(false);
    txtLodnr = pattern(page, QStringLiteral("txtLodnr"), QStringLiteral("[ 0-9]*"));
    txtINotk = pattern(page, QStringLiteral("txtINotk"), QStringLiteral("-?[0-9]{0,5}"),
                       QStringLiteral("Númer notkunar"));
    butLNotk = forms::commandButton(page, QStringLiteral("butLNotk"), QStringLiteral("..."));
    labNotkun = forms::control<QLabel>(page, QStringLiteral("labNotkun"));
    txtHTexti = field(page, QStringLiteral("txtHTexti"));
    cmbGerd = list(page, QStringLiteral("cmbGerd"));
    txtFFlmal = pattern(page, QStringLiteral("txtFFlmal"), QStringLiteral("[0-9]{0,11}([.,][0-9]?)?"));
    optM2 = forms::control<QRadioButton>(page, QStringLiteral("optM2"), QStringLiteral("m²"));
    optHa = forms::control<QRadioButton>(page, QStringLiteral("optHa"), QStringLiteral("ha"));
    // grunnfaersla sends this tag as the unit of area when hectares are not chosen.
    forms::setWindowTag(optM2, QStringLiteral("m²"));
    forms::setWindowTag(optHa, QStringLiteral("ha"));
    txtFLproc = pattern(page, QStringLiteral("txtFLproc"), QStringLiteral("-?[0-9]{0,10}([.,][0-9]{0,4})?"));
    intNotandi = pattern(page, QStringLiteral("intNotandi"), QStringLiteral("[0-9]{0,5}"));
    labNotandi = forms::control<QLabel>(page, QStringLiteral("labNotandi"));
    datSdag = field(page, QStringLiteral("datSdag"));
    intHeim = pattern(page, QStringLiteral("intHeim"), QStringLiteral("[0-9]{0,5}"));
    txtBreytt = field(page, QStringLiteral("txtBreytt"));
    intBreytt = pattern(page, QStringLiteral("intBreytt"), QStringLiteral("[0-9]{0,5}"));
    forms::setControlKind(datSdag, forms::ControlKind::EditField);
    forms::newDateAfterClick(datSdag);

    frGjaldtaka = new records::FeeDecisionPanel(page, QStringLiteral("Á landeign að koma til gjaldtöku?"));

    cmdStofnaLodir = forms::commandButton(page, QStringLiteral("cmdStofnaLodir"),
                                          QStringLiteral("Stof&na landeign/ir úr þessari"));
    cmdSameina =
        forms::commandButton(page, QStringLiteral("cmdSameina"), QStringLiteral("Sa&meina landeignir"));

    auto* g = new QGridLayout;
    // The row number goes up on the last widget of each line, so widgets that share a line must be
    // added before the one with r++.
    int r = 0;
    row(g, r, QStringLiteral("Landeignanúmer"), intLandnr);
    g->addWidget(cmdStofn, r, 2);
    g->addWidget(cmdAdurStofnad, r++, 3);
    row(g, r, QStringLiteral("Sveitarfélag"), txtSvfnb);
    g->addWidget(cmdsveitarfelog, r, 2);
    g->addWidget(labSveitarfelag, r++, 3, 1, 3);
    row(g, r++, QStringLiteral("Hverfi"), cmbHverfi);
    row(g, r++, QStringLiteral("Lóðarnúmer"), txtLodnr);
    row(g, r, QStringLiteral("Notkun"), txtINotk);
    g->addWidget(butLNotk, r, 2);
    g->addWidget(labNotkun, r++, 3, 1, 3);
    row(g, r++, QStringLiteral("Texti"), txtHTexti, 5);
    row(g, r++, QStringLiteral("Gerð landeignar"), cmbGerd, 3);
    row(g, r, QStringLiteral("Flatarmál"), txtFFlmal);
    g->addWidget(optM2, r, 2);
    g->addWidget(optHa, r++, 3);
    row(g, r++, QStringLiteral("Nýtingarhlutfall"), txtFLproc);
    row(g, r, QStringLiteral("Skráningaraðili"), intNotandi);
    g->addWidget(labNotandi, r++, 2, 1, 4);
    row(g, r, QStringLiteral("Skráð"), datSdag);
    g->addWidget(label(page, QStringLiteral("af")), r, 2);
    g->addWidget(intHeim, r++, 3);
    row(g, r, QStringLiteral("Breytt"), txtBreytt);
    g->addWidget(label(page, QStringLiteral("af")), r, 2);
    g->addWidget(intBreytt, r++, 3);
    g->setColumnStretch(5, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(frGjaldtaka);
    side->addStretch();
    side->addWidget(cmdStofnaLodir);
    side->addWidget(cmdSameina);

    auto* h = new QHBoxLayout(page);
    h->addLayout(g, 3);
    h->addLayout(side, 1);

    connect(cmdsveitarfelog, &QPushButton::clicked, this, &LandeignPanel::cmdsveitarfelogClick);
    connect(butLNotk, &QPushButton::clicked, this, &LandeignPanel::butLNotkClick);
}

void LandeignPanel::connectFields()
{
    // Signals are connected once the fields are built. From here on, each change made by code runs
    // the same handlers as typing.
    connect(intLandnr, &QLineEdit::textChanged, this, &LandeignPanel::intLandnrChange);
    connect(txtSvfnb, &QLineEdit::textChanged, this, &LandeignPanel::txtSvfnbChange);
    connect(txtINotk, &QLineEdit::textChanged, this, &LandeignPanel::txtINotkChange);
    // The base record is changed by any change of these fields, also one
    // that code makes: the openers clear the mark once they have filled them.
    for (QLineEdit* svid : {txtLodnr, txtHTexti, txtFFlmal, txtFLproc, intNotandi})
        connect(svid, &QLineEdit::textChanged, this, [] { records::gBreytingarOvistadar = GrunnurBreyttur; });
    // These six are the start fields of the path in eventFilter. A field added to that path must
    // be added here too, or its keys never reach the filter.
    for (QWidget* w : std::initializer_list<QWidget*>{intLandnr, txtSvfnb, txtLodnr, txtINotk, txtHTexti,
                                                      intNotandi})
        w->installEventFilter(this);
}

void LandeignPanel::hlada()
{
    // While the user fills the window, the current user is entered as the registrant and the
    // buttons for splitting and merging are hidden.
    if (records::gLandeignFyllt != 0) {
        intNotandi->setText(QString::number(core::gNotandanumer));
        labNotandi->setText(core::FaNotanda(intNotandi->text()));
        synaSkiptingu(false);
    }
    if (!records::SaekjaKoda(cmbGerd, QStringLiteral("GERDLODAR"), 2, false)) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja gerð landeignar"), forms::vbCritical);
    } else if (cmbGerd->count() > 1) {
        // The count test above ensures that index 1 exists. It is chosen first, and then the entry
        // "L: Lóð" is looked for.
        cmbGerd->setCurrentIndex(1);
        forms::FinnaILista(cmbGerd, QStringLiteral("L: Lóð"));
    }
    optM2->setChecked(true);
    if (core::gbByggingarfulltruar) {
        // The width is taken from the other button with a small margin, because the caption set
        // next is longer than the original one.
        cmdSameina->setFixedWidth(cmdStofnaLodir->sizeHint().width() + forms::twipsToPixelsX(100));
        cmdSameina->setText(QStringLiteral("Beiðni um sa&mruna landeigna"));
        cmdSameina->setToolTip(
            QStringLiteral("Til að búa til beiðni um að sameina þessa landeign við aðrar og búa til nýja"));
    }
}

void LandeignPanel::fylla(const core::ReplyRow& r)
{
    // The mask supplies the hyphen, so "1000" and "05" show as "1000-05". This runs txtSvfnbChange
    // before the land number is set below, so that handler still sees the previous number.
    txtSvfnb->setText(r.text(LSveitarfelag) + r.text(LByggd));
    txtLodnr->setText(r.raw(LLodarnr).toString());
    setLandnr(r.text(LLandnr), r.text(LBirtLandnr));
    txtHTexti->setText(r.text(LTexti));
    // The code is filled in without fetching its text; lesaTexta does that afterwards and keeps
    // the explanation set here.
    txtINotk->setText(r.text(LNotkun));
    intHeim->setText(r.text(LSkrad));
    intBreytt->setText(r.text(LBreyttAf));
    veljaILista(cmbGerd, r.text(LGerd));
    // Anything other than "ha" is taken as square metres, including an empty unit.
    if (r[LEining] == QLatin1String("ha"))
        optHa->setChecked(true);
    else
        optM2->setChecked(true);
    txtFFlmal->setText(r.text(LFlatarmal));
    txtBreytt->setText(r.text(LBreytt));
    datSdag->setText(r.text(LSkradDags));
    txtFLproc->setText(nytingarhlutfallSvids(r[LNytingarhlutfall]));
    // The registrant becomes the current user, not the one in the reply; intHeim and intBreytt
    // show the users who created and last changed the record.
    intNotandi->setText(QString::number(core::gNotandanumer));
}

void LandeignPanel::lesaTexta()
{
    // setNotkunartexti overwrites this field with the usage text, so the explanation is set aside
    // here and put back afterwards.
    const QString texti = txtHTexti->text();
    m_w.setSveitarfelag(records::FaSveitarfelag(svfnbOsnidid(), QStringLiteral("S")));
    // The stored explanation stays, not the usage text that comes with the code.
    setNotkunartexti(records::SaekjaNotkunartexta(txtINotk->text(), 1));
    txtHTexti->setText(texti);
    labNotandi->setText(core::FaNotanda(intNotandi->text()));
}

void LandeignPanel::saekjaHverfiEfTomt()
{
    // An existing district is left alone, and in that case the name page is not updated either.
    if (!cmbHverfi->currentText().isEmpty())
        return;
    cmbHverfi->setEditText(search::SaekjaHverfisnumer(svfnbOsnidid()));
    m_w.names->setHverfi(cmbHverfi->currentText());
}

void LandeignPanel::nyLandeign()
{
    // Showing the fee panel also makes gjaldtokufaersla return a record instead of an empty text.
    frGjaldtaka->setVisible(true);
    txtSvfnb->setEnabled(true);
}

// --- Values -------------------------------------------------------------------------------

QString LandeignPanel::landnr() const
{
    // Gives the key from the window tag, not the text the user sees; birtLandnr() gives the
    // latter.
    return forms::windowTag(intLandnr).trimmed();
}

void LandeignPanel::setLandnr(const QString& key, const QString& shown)
{
    // The tag must be set before the text. setText runs intLandnrChange at once, and that asks
    // erLandnr(), which reads the tag. The other way round, a newly allocated number would be
    // judged by the old key and landnrUthlutad would not be sent.
    forms::setWindowTag(intLandnr, key);
    intLandnr->setText(shown);
}

bool LandeignPanel::erLandnr() const
{
    return core::leadingNumber(landnr()) > 0;
}

QString LandeignPanel::birtLandnr() const
{
    return intLandnr->text();
}

QString LandeignPanel::sveitarfelagslykill() const
{
    return txtSvfnb->text();
}

void LandeignPanel::setSveitarfelagslykill(const QString& texti)
{
    txtSvfnb->setText(texti);
}

QString LandeignPanel::svfnbOsnidid() const
{
    // "1000-05" becomes "100005", the form that athuga measures and grunnfaersla splits. A field
    // that holds nothing but its hyphen comes out empty.
    QString s = txtSvfnb->text();
    s.remove(u'-');
    return s.trimmed();
}

QString LandeignPanel::sveitarfelag() const
{
    return labSveitarfelag->text();
}

void LandeignPanel::setSveitarfelag(const QString& nafn)
{
    labSveitarfelag->setText(nafn);
}

void LandeignPanel::setNotkunartexti(const QString& texti)
{
    // Writes both the label and the explanation. The second raises textChanged and so sets the
    // change mark to GrunnurBreyttur; callers that need the old explanation or mark must save it
    // first.
    labNotkun->setText(texti);
    txtHTexti->setText(texti);
}

QString LandeignPanel::notkun() const
{
    return txtINotk->text();
}

QString LandeignPanel::lodarnumer() const
{
    return txtLodnr->text();
}

QString LandeignPanel::notandi() const
{
    return intNotandi->text();
}

QString LandeignPanel::nytingarhlutfall() const
{
    return txtFLproc->text();
}

QString LandeignPanel::gerd() const
{
    return cmbGerd->currentText();
}

QStringList LandeignPanel::gerdir() const
{
    QStringList gerdir;
    for (int i = 0; i < cmbGerd->count(); ++i)
        gerdir << cmbGerd->itemText(i);
    return gerdir;
}

bool LandeignPanel::erJord() const
{
    // List entries begin with their code letter, as in "L: Lóð", so the first letter decides. The
    // test is case-sensitive.
    return cmbGerd->currentText().startsWith(u'J');
}

QString LandeignPanel::flatarmal() const
{
    return txtFFlmal->text();
}

void LandeignPanel::setFlatarmal(const QString& texti)
{
    txtFFlmal->setText(texti);
}

bool LandeignPanel::erHektarar() const
{
    return optHa->isChecked();
}

QString LandeignPanel::eining() const
{
    return optHa->isChecked() ? QStringLiteral("ha") : QStringLiteral("m²");
}

void LandeignPanel::synaSkiptingu(bool syna)
{
    cmdStofnaLodir->setVisible(syna);
    cmdSameina->setVisible(syna);
}

// --- Records ------------------------------------------------------------------------------

bool LandeignPanel::athuga(int index) const
{
    // Index 0 is refused when the parcel already has a land number; the other checks are the same
    // for each index. They run in order and stop at the first failure, so the user gets one
    // message.
    const QString key = landnr();
    if (!(key.isEmpty() || key == QLatin1String("0")) && index == 0)
        return neita("Búið að úthluta landeignanúmeri!!!");
    const QString svfnb = svfnbOsnidid();
    // Four digits of municipality and two of settlement. A key typed halfway is shorter and stops
    // here, so the later right(2) does give the settlement.
    if (svfnb.size() != 6)
        return neita("Sveitarfélag ekki rétt!!!");
    if (labSveitarfelag->text().trimmed().isEmpty())
        return neita("Sveitarfélag ekki til!!!");
    bool ok = false;
    // The field's pattern lets through a minus sign and up to five digits, so "-5" and "12345"
    // must be stopped here.
    const int notkun = txtINotk->text().trimmed().toInt(&ok);
    if (!ok || notkun < 0 || notkun > 99)
        return neita("Notkunarkódi ekki réttur");
    // The lookup uses the parsed number, so "07" is looked up as "7".
    if (records::SaekjaNotkunartexta(QString::number(notkun), 1).trimmed().isEmpty())
        return neita("Notkunarkódi ekki til");
    if (txtHTexti->text().trimmed().isEmpty())
        return neita("Vantar skýringartexta með landeign");
    if (cmbGerd->currentText().trimmed().isEmpty())
        return neita("Vantar gerð landeignar");
    if (svfnb.right(2) == QLatin1String("00"))
        return neita("Byggðarnúmer má ekki vera 00");
    // Both are needed: a user number other than 0 and a name shown for it.
    if (labNotandi->text().trimmed().isEmpty() || core::leadingNumber(intNotandi->text().trimmed()) == 0)
        return neita("Vantar notandanúmer!!!");
    return true;
}

QString LandeignPanel::grunnfaersla(const QString& radnumer) const
{
    const QString svfnb = svfnbOsnidid();
    // The values are positional, as numbered, so none may be left out or moved. A key of "100005"
    // is sent as "1000" and "05", and an area of "12.5" as "12,5". The explanation goes through
    // core::SkiptaUtSemikommum first.
    return core::argText({
        landnr(),                                                            // 1
        svfnb.left(4),                                                       // 2
        svfnb.right(2),                                                      // 3
        txtLodnr->text(),                                                    // 4
        txtINotk->text(),                                                    // 5
        core::SkiptaUtSemikommum(txtHTexti->text()),                         // 6
        kodi(cmbGerd),                                                       // 7
        "0",                                                                 // 8
        medKommu(txtFFlmal),                                                 // 9
        optHa->isChecked() ? QStringLiteral("ha") : forms::windowTag(optM2), // 10
        radnumer,                                                            // 11
        intNotandi->text(),                                                  // 12
    });
}

QString LandeignPanel::nytingarfaersla() const
{
    return core::argText({medKommu(txtFLproc)});
}

QString LandeignPanel::gjaldtokufaersla(const QString& landnr) const
{
    // isHidden asks about the panel itself. isVisible would also be false when another page is in
    // front, and the fee decision would then be dropped.
    if (frGjaldtaka->isHidden())
        return QString();
    // The parameter hides the method landnr(), so the record carries the number the caller gives,
    // which need not be the one on the page.
    return core::argText(
        {landnr, "00", frGjaldtaka->akvordun(), core::gNotandanumer, frGjaldtaka->txtSkyring->text()});
}

// --- Fields -------------------------------------------------------------------------------

bool LandeignPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& e = *static_cast<QKeyEvent*>(event);
        if (erFaersla(e)) {
            // The key moves the focus from txtSvfnb by way of txtLodnr, txtINotk and txtHTexti to
            // cmbGerd. The land number leads to the usage code, and intNotandi back to the
            // location key.
            const std::pair<QWidget*, QWidget*> slod[] = {
                {intLandnr, txtINotk}, {txtSvfnb, txtLodnr},  {txtLodnr, txtINotk},
                {txtINotk, txtHTexti}, {txtHTexti, cmbGerd}, {intNotandi, txtSvfnb},
            };
            for (const auto& [fra, til] : slod) {
                if (watched == fra) {
                    // The tab reason makes the next field act as if it had been reached with the
                    // Tab key. Returning true keeps the key from the field that is left.
                    til->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
        if (watched == txtSvfnb && e.text() == QLatin1String("?")) {
            // A field the window keeps from change takes no pick either.
            if (!txtSvfnb->isReadOnly())
                cmdsveitarfelogClick();
            // The question mark is swallowed even when the field is read-only, so it never ends up
            // in the key.
            return true;
        }
    } else if (watched == txtINotk && forms::fieldLeft(event)) {
        // Leaving the field is only noted: the event still goes on to the base class, so the focus
        // change takes place as usual.
        txtINotkLostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void LandeignPanel::intLandnrChange()
{
    // Depends on setLandnr having stored the key before the text changed.
    if (erLandnr())
        emit landnrUthlutad();
}

// A whole location key brings the municipality's name, the district and
// the street designators of the settlement (while the user fills the
// window), and decides whether a land number may be allocated.
void LandeignPanel::txtSvfnbChange()
{
    const QString texti = txtSvfnb->text();
    // "1000-0" has six characters and is not whole yet, so allocation is barred until the seventh
    // is there.
    if (texti.size() != LengdLykils) {
        emit uthlutunLeyfd(false);
    } else {
        // The lookups come before the signal below, which needs the municipality's name. When a
        // stored parcel is filled in, they are skipped and lesaTexta fetches the name instead.
        if (records::gLandeignFyllt != 0) {
            const QString lykill = svfnbOsnidid();
            m_w.setSveitarfelag(records::FaSveitarfelag(lykill, QStringLiteral("S")));
            // Clears the old entries before the new district is written, and the same district is
            // then handed to the name page.
            cmbHverfi->clear();
            cmbHverfi->setEditText(search::SaekjaHverfisnumer(lykill));
            m_w.names->setHverfi(cmbHverfi->currentText());
            m_w.names->stadfang->saekjaGotur(texti);
        }
        // A settlement "00" is the whole municipality, where no parcel lies.
        emit uthlutunLeyfd(texti.right(2) != QLatin1String("00") && !erLandnr() &&
                           !labSveitarfelag->text().trimmed().isEmpty());
        // The name page gets whole keys only, so it keeps the last one while the user is typing.
        m_w.names->setSveitarfelagslykill(texti);
    }
    // Set for a partial key as well as for a whole one.
    records::gBreytingarOvistadar = GrunnurBreyttur;
}

void LandeignPanel::txtINotkChange()
{
    // A code the picker wrote brings the picked text with it.
    if (records::gValStyring && records::gValinnKodi.Kodi > 0) {
        // The picked text is used only if the field holds exactly the picked value. The pick is
        // then cleared, so that the next typed change is not taken for a pick.
        if (txtINotk->text() == records::lesaVal(records::gValStyring))
            setNotkunartexti(records::gValinnKodi.Texti);
        records::hreinsaVal();
    }
    // Remembers the mark from before the first change of the code. If it was 1, typing "12" saves
    // 1 at the first digit and sets the mark to 4; at the second digit the mark is already 4, so
    // the saved 1 stays.
    if (records::gBreytingarOvistadar != NotkunBreytt)
        m_merkiFyrirNotkun = records::gBreytingarOvistadar;
    records::gBreytingarOvistadar = NotkunBreytt;
}

// Leaving the usage code fetches its text. A changed usage code does not by
// itself count as an unsaved change then; a change of another base field
// made before it still does.
void LandeignPanel::txtINotkLostFocus()
{
    // A negative mark means no change is pending, so tabbing through the field costs no lookup.
    if (records::gBreytingarOvistadar < 0)
        return;
    const QString kodi = txtINotk->text().trimmed();
    bool tala = false;
    kodi.toInt(&tala);
    // An empty or non-numeric code leaves the mark and the text as they are.
    if (!tala)
        return;
    // Must be worked out before the text is fetched, because setNotkunartexti changes the mark. If
    // the mark is no longer 4, another field was changed after the code and the mark itself
    // answers; otherwise the one saved by txtINotkChange does.
    const bool annad = records::gBreytingarOvistadar != NotkunBreytt ? records::gBreytingarOvistadar > 0
                                                                     : m_merkiFyrirNotkun > 0;
    if (records::gLandeignFyllt != 0)
        setNotkunartexti(records::SaekjaNotkunartexta(kodi, 1));
    // Overrides the mark that writing the text has just set. With a saved mark of 1 the result is
    // 1, and with a saved -1 it is -1, so the code alone leaves nothing pending.
    records::gBreytingarOvistadar = annad ? GrunnurBreyttur : -1;
    m_merkiFyrirNotkun = -1;
}

// --- Pickers ------------------------------------------------------------------------------

void LandeignPanel::cmdsveitarfelogClick()
{
    // Names the field the pick is for, so it must be set before the list is filled and cleared
    // again once the pick is over.
    records::gValStyring = txtSvfnb;
    records::frmNotk listi(&m_w);
    // An empty field lists every settlement; a typed one those of its municipality.
    records::SaekjaByggdir(listi, svfnbOsnidid().isEmpty() ? QString() : txtSvfnb->text());
    records::hreinsaVal();
}

void LandeignPanel::butLNotkClick()
{
    // txtINotkChange looks at this field to tell a pick from typing.
    records::gValStyring = txtINotk;
    records::frmNotk listi(&m_w);
    records::SaekjaNotkunarlista(listi, FyrstaNotkun, SidastaNotkun, 0);
    // Clears the pick here too, since txtINotkChange does so only for a code above 0 and does not
    // run when nothing was picked.
    records::hreinsaVal();
}

} // namespace parcels
