/*
 * Shows and edits one building part on three tabbed pages with an area frame below them. The pages
 * write into the shared record records::gMatshlutafaersla: when a field loses the focus,
 * eventFilter runs the store registered for it in m_geymslur and then checks the value. Commands
 * that read the record or leave the part first call geymaVirkaSvid, because the focused field has
 * not been stored yet. The constructor must finish the layout, the stores and the list filling
 * before load writes a part into the controls. Closing the window has the valuation-part list read
 * again.
 */
#include "valuation/frmSBygg.h"

#include "core/directrequest.h"
#include "core/endprogram.h"
#include "core/errortexts.h"
#include "core/mainlink.h"
#include "forms/focusleave.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "grid/spreadgrid.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "valuation/buildingopener.h"
#include "records/codelists.h"
#include "records/recordvars.h"
#include "records/smallrequests.h"
#include "valuation/valuationparts.h"
#include "search/keypreview.h"
#include "valuation/buildingrecord.h"
#include "valuation/buildingrequests.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace valuation {

namespace {

// The values are the tab indexes, so they must follow the order of the addTab calls. They are also
// added to HjalpLysing, which gives the pages help numbers 50, 51 and 52.
enum Sida { SidaLysing = 0, SidaSkodun = 1, SidaMat = 2 };
constexpr int HjalpLysing = 50;

using byggingarsvid::birting;
using byggingarsvid::hasTabStop;
using byggingarsvid::rod;
using byggingarsvid::setTabStop;

// A masked date field shows its separators even when nothing is typed. With "." as the sign, "  .
// .    " loses its dots and trims to nothing, so it counts as empty.
bool tomDagsetning(const QLineEdit* dags)
{
    QString t = dags->displayText();
    t.remove(core::gDateSign.left(1));
    return t.trimmed().isEmpty();
}

} // namespace

frmSBygg::frmSBygg(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmSBygg"),
                            .caption = QStringLiteral("Byggingarmatshluti"),
                            .tag = QStringLiteral("vg"),
                            .fixedSize = true,
                            .cancel = butTilbaka,
                            .unloadOnClose = true,
                            .restoreOnActivate = true,
                            .activate = [this] { activate(); }});
    search::setKeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    // The stores need the controls that buildLayout made, so this cannot come earlier.
    tengjaGeymslur();
    // Loaded when first touched: the opener's filler writes into filled lists.
    formLoad();
}

// --- Layout ---------------------------------------------------------------------------------

void frmSBygg::buildLayout()
{
    txtPStadgr = birting(this, QStringLiteral("txtPStadgr"));
    txtPLodNafn = forms::control<QLabel>(this, QStringLiteral("txtPLodNafn"));
    txtPLodNafn->setMinimumWidth(200);
    datDags1 = birting(this, QStringLiteral("datDags1"));
    txtPBreytt = birting(this, QStringLiteral("txtPBreytt"));
    auto* stadur = new QGroupBox(this);
    auto* s = new QGridLayout(stadur);
    rod(s, 0, 0, QStringLiteral("Greinitala"), txtPStadgr);
    s->addWidget(new QLabel(QStringLiteral("Heiti"), stadur), 1, 0);
    s->addWidget(txtPLodNafn, 1, 1);
    auto* skrad = new QGroupBox(this);
    auto* k = new QGridLayout(skrad);
    rod(k, 0, 0, QStringLiteral("Skráð"), datDags1);
    rod(k, 1, 0, QStringLiteral("Breytt"), txtPBreytt);

    tabBygg = forms::control<QTabWidget>(this, QStringLiteral("tabBygg"));
    // The pages are made without a parent; addTab below gives them one.
    lysing = new BuildingDescriptionPage;
    skodun = new BuildingInspectionPage;
    mat = new BuildingValuationPage;
    tabBygg->addTab(lysing, QStringLiteral("&Lýsing"));
    tabBygg->addTab(skodun, QStringLiteral("S&koðun"));
    tabBygg->addTab(mat, QStringLiteral("&Mat"));
    // The labels are watched so that a right click on them opens the building menu, as it does on
    // the tab bar.
    for (QLabel* l : lysing->Label1)
        l->installEventFilter(this);
    frmFlatarmal = new BuildingAreaFrame(this);
    // Connected after the pages are added, because adding the first page makes it current and
    // would already run tabByggClick.
    connect(tabBygg, &QTabWidget::currentChanged, this, &frmSBygg::tabByggClick);
    tabBygg->tabBar()->installEventFilter(this);

    butEyda = forms::commandButton(this, QStringLiteral("butEyda"), QStringLiteral("&Eyða færslu"));
    butRein = forms::commandButton(this, QStringLiteral("butRein"), QStringLiteral("&Notaeining"),
                                   QStringLiteral("Notaeiningar matshlutans"));
    butBreyta = forms::commandButton(this, QStringLiteral("butBreyta"), QStringLiteral("Sta&ðfesta"));
    butTilbaka = forms::commandButton(this, QStringLiteral("butTilbaka"), QStringLiteral("Til &baka"));
    connect(butEyda, &QPushButton::clicked, this, &frmSBygg::butEydaClick);
    connect(butRein, &QPushButton::clicked, this, &frmSBygg::butReinClick);
    connect(butBreyta, &QPushButton::clicked, this, &frmSBygg::butBreytaClick);

    auto* top = new QHBoxLayout;
    top->addWidget(stadur, 2);
    top->addWidget(skrad, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butEyda);
    buttons->addStretch();
    buttons->addWidget(butRein);
    buttons->addWidget(butBreyta);
    buttons->addWidget(butTilbaka);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabBygg);
    main->addWidget(frmFlatarmal);
    main->addLayout(buttons);

    // The tab order of the design; the Enter walk follows it too.
    const BuildingDescriptionPage& l = *lysing;
    const BuildingInspectionPage& sk = *skodun;
    const BuildingValuationPage& m = *mat;
    const BuildingAreaFrame& f = *frmFlatarmal;
    m_rod = {l.txtPLandNr,  l.txtPMhlnr,       l.cmbAfst,    l.cmbEfnu,    l.cmbEfnb,     l.cmbTskod,
             l.cmbflk1,     l.txtIFlk2,        l.txtIFjhaed, l.txtIFjkjal, l.txtIFjser,   l.txtIFjib,
             l.cmbBstig,    l.txtPByggar,      l.txtPEinkun, sk.datDags,   sk.txtISheimd, sk.cmbThak_g,
             sk.cmbThak_a,  sk.cmbUpph_v,      sk.cmbUpph_k, sk.cmbUtv_g,  sk.cmbUtv_a,   sk.cmbUtv_f,
             sk.txtILyfta,  sk.txtIArinn,      sk.txtIFlokk, sk.cmbUhus_g, sk.cmbUhus_a,  sk.cmbEirett,
             sk.txtIFjgrip, m.cmbTegmat,       m.cmbModel,   m.cmbAfskr,   m.txtIAfskar,  m.datMdags,
             m.txtFEst,     m.txtIMMadur,      m.txtFLeidr,  m.txtFAest,   butTilbaka,    f.txtFBrm2,
             f.txtFKjalm2,  f.txtFSvalm2,      f.txtFSerm2,  f.txtFSamm2,  f.txtFSamflm,  f.txtFBrm3,
             f.txtFSerm3,   f.txtFUmmal,       f.txtFMhaed,  f.txtFUtvm2,  f.txtFSkflm,   butBreyta,
             butRein,       tabBygg->tabBar(), butEyda,      txtPStadgr,   datDags1,      txtPBreytt,
             l.chkBsaga,    m.cmbEinkun,       m.cmbFlk2,    l.datMbdags,  l.cmbmBstig,   l.datBdags};
    // Qt links two controls in the tab order only when they are in the same window, so this waits
    // until the pages and the frame have been placed.
    for (qsizetype i = 1; i < m_rod.size(); ++i)
        QWidget::setTabOrder(m_rod.at(i - 1), m_rod.at(i));
    // Both start outside the tab order; tabByggClick lets them in when the kind of valuation calls
    // for it.
    setTabStop(mat->txtFEst, false);
    setTabStop(mat->txtFAest, false);
}

// --- Load, activation, unload ----------------------------------------------------------------

void frmSBygg::formLoad()
{
    forms::MidjaGlugga(this);
    lysing->fyllaLista();
    skodun->fyllaLista();
    mat->fyllaLista();
    const bool breyta = core::gBreytingarheimild != 0;
    butEyda->setVisible(breyta);
    butBreyta->setVisible(breyta);
    forms::VenjulegurBendill();
}

void frmSBygg::load(const QString& nafn)
{
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    const records::ValinLandeign& lod = records::gValinLandeign;
    // With Stadgreinir "130102", Greinitala "01234567" and part "01", the line reads "1301-02
    // 01234567-01".
    txtPStadgr->setText(lod.Stadgreinir.left(4) + u'-' + lod.Stadgreinir.mid(4, 2) + u' ' +
                        lod.Greinitala.left(8) + u'-' + f.Mhlnr.left(2));
    txtPLodNafn->setText(nafn);
    setWindowTitle(QStringLiteral("Byggingarmatshluti ") + f.Mhlnr + QStringLiteral(", ") + nafn);
    // This page is filled before the inspection page, which is told below whether the text now in
    // cmbTskod begins with U.
    lysing->syna(f);
    // A part whose mark is "1" gets no access to its units of use.
    stillaNotaeiningu(records::FaMatshlutamerki(f.Landnr, f.Mhlnr) != QLatin1String("1"));
    datDags1->setText(f.Skodunardagur);
    txtPBreytt->setText(f.Breytt);
    frmFlatarmal->syna(f);
    mat->syna(f);
    skodun->syna(f, lysing->cmbTskod->currentText().startsWith(u'U'));
    core::mainWindowLink().showChild(this);
}

void frmSBygg::activate()
{
    if (core::gBreytingarheimild != 0) {
        VirkjaSvid(true);
    } else {
        VirkjaSvid(false);
        // With the fields closed, the way back is the useful place for the focus.
        butTilbaka->setFocus();
    }
}

void frmSBygg::closeEvent(QCloseEvent* e)
{
    unload();
    QWidget::closeEvent(e);
}

void frmSBygg::unload()
{
    if (m_unloaded)
        return;
    // Set before the list is read, so that a second call of unload does nothing.
    m_unloaded = true;
    // The valuation-part list is read again from the database the client
    // works in, so that it shows what was saved or deleted here; not while
    // the program shuts down.
    if (!landnr().isEmpty() && !core::shutDownBegun())
        valuation::SynaMatshlutalista(landnr(), core::gVirkurGrunnur, 0);
}

QString frmSBygg::landnr() const
{
    return forms::windowTag(lysing->txtPLandNr);
}

// The values are what the controls show now, including edits not yet saved, and they are returned
// as a copy.
frmSBygg::Haus frmSBygg::haus() const
{
    return {.stadgr = txtPStadgr->text(),
            .lodNafn = txtPLodNafn->text(),
            .mhlnr = lysing->txtPMhlnr->text(),
            .afst = lysing->cmbAfst->currentText(),
            .efnu = lysing->cmbEfnu->currentText(),
            .byggar = lysing->txtPByggar->text(),
            .fjHaed = lysing->txtIFjhaed->text(),
            .tegmat = mat->cmbTegmat->currentText(),
            .bstig = lysing->cmbBstig->currentText(),
            .bruttoRummal = frmFlatarmal->txtFBrm3->text(),
            .bruttoFlatarmal = frmFlatarmal->txtFBrm2->text(),
            .bruttoUtveggir = frmFlatarmal->txtFUtvm2->text()};
}

void frmSBygg::VirkjaSvid(bool virkt)
{
    const QList<QWidget*> svid =
        lysing->breytanleg() + skodun->breytanleg() + mat->breytanleg() + frmFlatarmal->breytanleg();
    // A text field becomes read-only and not disabled, so its text can still be selected and
    // copied. It therefore still counts as enabled, which is why the tab stop is switched too: Tab
    // and the Enter walk skip it by that.
    for (QWidget* w : svid) {
        if (auto* f = qobject_cast<QLineEdit*>(w))
            f->setReadOnly(!virkt);
        else
            w->setEnabled(virkt);
        setTabStop(w, virkt);
    }
}

void frmSBygg::stillaNotaeiningu(bool leyft)
{
    butRein->setEnabled(leyft && forms::hasOpener(forms::keys::SaekjaHaedir));
}

// --- Pages ------------------------------------------------------------------------------------

QWidget* frmSBygg::fyrstaSvidSidu() const
{
    switch (tabBygg->currentIndex()) {
    case SidaSkodun:
        return skodun->datDags;
    case SidaMat:
        return mat->cmbTegmat;
    default:
        return lysing->cmbAfst;
    }
}

void frmSBygg::tabByggClick(int sida)
{
    HelpContextID = HjalpLysing + sida;
    // The choice in cmbTskod can have changed on the first page since the last visit, so the frame
    // is decided again each time this page comes forward.
    if (sida == SidaSkodun)
        skodun->synaUtihusaramma(lysing->cmbTskod->currentText().startsWith(u'U'));
    if (sida == SidaMat && core::gBreytingarheimild == 1) {
        const QString t = mat->cmbTegmat->currentText();
        // The two amounts can be typed in only while the kind of valuation begins with M or H. The
        // same answer sets their tab stops, which enterGanga reads.
        const bool matsmadur = t.startsWith(u'M') || t.startsWith(u'H');
        for (QLineEdit* f : {mat->txtFEst, mat->txtFAest}) {
            f->setReadOnly(!matsmadur);
            setTabStop(f, matsmadur);
        }
    }
    QWidget* fyrsta = fyrstaSvidSidu();
    // While setjaFokus is turning pages it has its own target, and moving the focus here would run
    // an extra leave and store on the first field.
    if (fyrsta->isEnabled() && !m_iGongu)
        fyrsta->setFocus();
}

// --- Commands ---------------------------------------------------------------------------------

void frmSBygg::butBreytaClick()
{
    // A shortcut key presses the button without moving the focus, so the field being edited has to
    // be stored here or its last change would be missing from the record.
    geymaVirkaSvid();
    const struct {
        QLineEdit* svid;
        const char* texti;
    } dagsetningar[] = {{skodun->datDags, "Ath. færsla ekki skráð. Skoðunardagsetning of ný"},
                        {lysing->datBdags, "Ath. færsla ekki skráð. Byggingadagsetning of ný"},
                        {mat->datMdags, "Ath. færsla ekki skráð. Matsdagsetning of ný"}};
    for (const auto& d : dagsetningar) {
        // Today passes and tomorrow stops the save. A text that yields no valid date compares as
        // earlier than today and passes as well.
        if (dagsetningSvids(d.svid->displayText()) > QDate::currentDate()) {
            forms::iMsgBox(QString::fromUtf8(d.texti), forms::vbCritical);
            setjaFokus(fyrstaSvidSidu());
            return;
        }
    }
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    // Read from the record and not from the control, which works because the active field was
    // stored above. Answering no ends the save with nothing sent.
    if (f.Byggingarstig.isEmpty() &&
        forms::iMsgBox(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), forms::vbYesNo,
                       QStringLiteral("Byggingarstig")) == forms::vbNo)
        return;
    static const QStringList Fullgerd{QStringLiteral("4"), QStringLiteral("5"),  QStringLiteral("6"),
                                      QStringLiteral("7"), QStringLiteral("B2"), QStringLiteral("B3"),
                                      QStringLiteral("B4")};
    const QString ar = lysing->txtPByggar->text().trimmed();
    // Concerns a stage in the list whose year is empty or "0". The box informs and does not
    // return, so the record is still sent.
    if (Fullgerd.contains(f.Byggingarstig) && (ar.isEmpty() || ar == QLatin1String("0")))
        forms::iMsgBox(QStringLiteral("Byggingarár verður að vera sett ef byggingarstig orðið >=B2 (áður 4)"),
                       forms::vbInformation, QStringLiteral("Villa"));
    // The text is composed without arguments from this window, so the stores must have run before
    // this line.
    core::SendaBeint(records::gVistkodiMatshluta, SetjaSamanMatshlutafaerslu(), 106);
    setjaFokus(fyrstaSvidSidu());
}

void frmSBygg::butEydaClick()
{
    geymaVirkaSvid();
    // The key is land and part joined without a separator, such as "12345601" for land 123456 and
    // part 01.
    const QString texti = landnr().trimmed() + lysing->txtPMhlnr->text().trimmed();
    // The window closes only when the server took the deletion, and closing has the list read
    // again without the part. Otherwise it stays open with the part shown.
    if (core::SendaBeint(EydaByggingarmatshluta, texti, 111))
        butTilbakaClick();
}

void frmSBygg::butReinClick()
{
    // The units-of-use window takes this window's header values itself.
    forms::open(forms::keys::SaekjaHaedir, landnr(), lysing->txtPMhlnr->text());
}

void frmSBygg::butTilbakaClick()
{
    forms::closeForm(this, 0);
}

// Moves att rows at a time, 1 forward or -1 back, through the loaded list until it meets a row of
// kind M, and opens that part. If row 3 is shown, row 4 is of another kind and row 5 is M, Page
// Down goes through 4 and opens 5. The list's active row moves along, so it stays on the last row
// visited even when no further part is found.
void frmSBygg::FaraIByggingarmatshluta(int att)
{
    geymaVirkaSvid();
    // Without the list there is no part to go to.
    frmVMhl* listi = forms::loadedInstance<frmVMhl>();
    if (!listi) {
        core::BirtaSkilabod(107);
        return;
    }
    int rod = listi->virkLina();
    std::optional<frmVMhl::Lina> lina;
    for (;;) {
        rod += att;
        lina = listi->lina(rod);
        // A missing row or one without a land number marks the end in either direction and is what
        // ends the loop when no M row is left.
        if (!lina || lina->landnr.trimmed().isEmpty()) {
            core::BirtaSkilabod(107);
            return;
        }
        // The row as the move left it: leaving a row may store it.
        listi->faraALinu(rod);
        lina = listi->lina(rod);
        if (lina && lina->tegund.trimmed() == QLatin1String("M"))
            break;
    }
    valuation::OpnaMatshluta(lina->landnr.trimmed(), lina->mhlnr.trimmed(), records::BreytaByggingarmatshluta);
}

void frmSBygg::synaByggingarvalmynd()
{
    // The menu is given only a position, so the part it concerns has to be put in the global
    // before it opens.
    records::gValinnMatshluti = {landnr(), lysing->txtPMhlnr->text(), QStringLiteral("  "),
                                 QStringLiteral("  ")};
    forms::popUp(forms::popups::mnuBygg, QCursor::pos());
}

// --- Keyboard and mouse -----------------------------------------------------------------------

bool frmSBygg::previewKey(QKeyEvent* e)
{
    // The Enter key of the numeric pad carries the keypad modifier and must still count as plain.
    // With Shift, Ctrl or Alt held, the key goes on to the control as usual.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_PageDown:
        FaraIByggingarmatshluta(1);
        return true;
    case Qt::Key_PageUp:
        FaraIByggingarmatshluta(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterGanga();
        return true;
    default:
        return false;
    }
}

// Whether a control takes the focus from the Enter walk: shown (a control
// of a page not shown counts by its own state), enabled, with a tab stop.
bool frmSBygg::getiTekidVid(QWidget* stjornun) const
{
    if (!stjornun->isEnabled() || !hasTabStop(stjornun))
        return false;
    // The climb starts at the control itself and stops at its page. Qt hides the pages that are
    // not in front, so testing the page too would shut out their fields, although setjaFokus can
    // bring that page forward.
    for (const QWidget* w = stjornun; w && w != this; w = w->parentWidget()) {
        if (tabBygg->indexOf(const_cast<QWidget*>(w)) >= 0)
            return true;
        if (w->isHidden())
            return false;
    }
    return true;
}

// Gives a control the focus, bringing its page to the front first.
void frmSBygg::setjaFokus(QWidget* stjornun)
{
    for (int i = 0; i < tabBygg->count(); ++i) {
        if (i != tabBygg->currentIndex() && tabBygg->widget(i)->isAncestorOf(stjornun)) {
            // Keeps tabByggClick from sending the focus to the page's first field while the page
            // is being changed for another control.
            m_iGongu = true;
            tabBygg->setCurrentIndex(i);
            m_iGongu = false;
        }
    }
    // The page must be in front by now, since a control on a hidden page does not get the focus at
    // once.
    stjornun->setFocus();
}

// Finds the control that Enter leads to in two steps: first a target from where the focus is, then
// the first control from there on that can take it. Some fields close a circle: txtIFlokk and
// txtIFjgrip lead back to datDags, txtFAest to cmbTegmat and txtFMhaed to txtFBrm2. Other controls
// lead to the next one in m_rod, while the last one, or a focus outside the list, leads to
// txtFBrm2.
void frmSBygg::enterGanga()
{
    QWidget* fokus = QApplication::focusWidget();
    QWidget* mark = nullptr;
    if (fokus == tabBygg->tabBar() || fokus == tabBygg) {
        QWidget* fyrsta = fyrstaSvidSidu();
        mark = fyrsta->isEnabled() ? fyrsta : m_rod.first();
    } else if (fokus == skodun->txtIFlokk || fokus == skodun->txtIFjgrip) {
        mark = skodun->datDags;
    } else if (fokus == mat->txtFAest) {
        mark = mat->cmbTegmat;
    } else if (fokus == frmFlatarmal->txtFMhaed) {
        mark = frmFlatarmal->txtFBrm2;
    } else {
        const qsizetype i = m_rod.indexOf(fokus);
        mark = i >= 0 && i + 1 < m_rod.size() ? m_rod.at(i + 1) : frmFlatarmal->txtFBrm2;
    }
    // When txtFAest is closed, Enter from txtFLeidr starts the valuation page again and does not
    // run on to the buttons that follow in the list.
    if (mark == mat->txtFAest && !hasTabStop(mat->txtFAest))
        mark = mat->cmbTegmat;
    // Every target chosen above is in m_rod, so the index is valid; a new target has to be added
    // to that list too.
    qsizetype i = m_rod.indexOf(mark);
    // Counting the steps ends the search after one list length, so it cannot run forever when no
    // control can take the focus.
    for (qsizetype skref = 0; skref < m_rod.size(); ++skref) {
        if (getiTekidVid(m_rod.at(i))) {
            setjaFokus(m_rod.at(i));
            return;
        }
        // Past the end the walk goes on at the area frame, not at the start of the list.
        i = i + 1 < m_rod.size() ? i + 1 : m_rod.indexOf(frmFlatarmal->txtFBrm2);
    }
}

bool frmSBygg::eventFilter(QObject* watched, QEvent* event)
{
    const auto haegriHnappur = [event] {
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    };
    // The event type is tested first because the lambda's cast holds only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease && haegriHnappur() &&
        (watched == tabBygg->tabBar() || lysing->Label1.contains(watched))) {
        synaByggingarvalmynd();
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(watched); w && m_geymslur.contains(w)) {
        if (event->type() == QEvent::FocusOut) {
            // Another window or a list's pop-up does not take the field's value.
            if (forms::fieldLeft(event)) {
                // The store comes before the check: for a date it sets m_dagsetningKlarad, which
                // athugaBrottfor reads and clears.
                geyma(w);
                athugaBrottfor(w);
            }
        } else if (event->type() == QEvent::FocusIn && w == mat->txtIAfskar) {
            afskriftararSjalfgefid();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Field storing --------------------------------------------------------------------------

void frmSBygg::tengjaGeymslur()
{
    lysing->tengjaGeymslur(m_geymslur);
    skodun->tengjaGeymslur(m_geymslur);
    mat->tengjaGeymslur(m_geymslur);
    frmFlatarmal->tengjaGeymslur(m_geymslur);
    // The date stores keep pointers to fields of this global record, so they write to whichever
    // part it holds when they run.
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    for (const auto& par :
         {std::pair{lysing->datBdags, &f.Byggingardagur}, std::pair{skodun->datDags, &f.Skodunardagur},
          std::pair{mat->datMdags, &f.Matsdagur}}) {
        auto* dags = par.first;
        QString* reitur = par.second;
        // Inserting replaces an entry already present for the same control, so for the three dates
        // this store is the one that counts. It is therefore done after the pages have added
        // theirs.
        m_geymslur.insert(dags, [this, dags, reitur] { dagsetningGeymd(dags, *reitur); });
        // Setting the text from code does not emit textEdited, so filling or reformatting a date
        // does not count as an edit. One flag serves all three dates.
        connect(dags, &QLineEdit::textEdited, this, [this] { m_dagsetningBreytt = true; });
    }
    // Done last so that each control in the finished table is watched; a control without the
    // filter would not be stored when left.
    for (QWidget* w : m_geymslur.keys())
        w->installEventFilter(this);
}

void frmSBygg::geyma(QWidget* stjornun)
{
    const auto geymsla = m_geymslur.constFind(stjornun);
    if (geymsla == m_geymslur.constEnd())
        return;
    // The store runs before the follow-up steps, because the one for cmbTegmat takes the kind of
    // valuation from the record.
    geymsla.value()();
    if (stjornun == lysing->cmbEfnu) {
        mat->sjalfvirkarAfskriftir(lysing->cmbEfnu->currentText());
    } else if (stjornun == mat->cmbTegmat) {
        const QString t = records::gMatshlutafaersla.TegundMats;
        mat->virkjaMatssvid(t == QLatin1String("M") || t == QLatin1String("U") || t == QLatin1String("H"));
    }
}

void frmSBygg::geymaVirkaSvid()
{
    QWidget* fokus = QApplication::focusWidget();
    // The focus may be in another window of the program, whose fields are not this window's to
    // store.
    if (fokus && isAncestorOf(fokus))
        geyma(fokus);
}

void frmSBygg::athugaBrottfor(QWidget* stjornun)
{
    const auto tilBaka = [stjornun] {
        // The focus change is still under way when this is called, so the return waits until the
        // event loop runs again. Naming the control as context drops the call if the control is
        // destroyed first.
        QTimer::singleShot(0, stjornun, [stjornun] { stjornun->setFocus(); });
    };
    if (stjornun == lysing->txtPByggar) {
        const QString ar = lysing->txtPByggar->text().trimmed();
        // The current year is accepted and next year's is not; an empty field is left alone.
        if (!ar.isEmpty() && core::leadingNumber(ar) > QDate::currentDate().year()) {
            forms::iMsgBox(QStringLiteral("Byggingarár getur ekki verið fram í tíman!"), forms::vbCritical,
                           QStringLiteral("Villa"));
            tilBaka();
        }
        return;
    }
    if (stjornun != lysing->datBdags && stjornun != skodun->datDags && stjornun != mat->datMdags)
        return;
    // A date is checked only if the store has just rewritten it, so passing through an untouched
    // or empty field gives no message. The record already holds the date by now, and
    // butBreytaClick tests it again before sending.
    if (m_dagsetningKlarad &&
        dagsetningSvids(static_cast<QLineEdit*>(stjornun)->displayText()) > QDate::currentDate()) {
        tilBaka();
        core::BirtaSkilabod(103);
    }
    m_dagsetningKlarad = false;
}

void frmSBygg::dagsetningGeymd(QLineEdit* dags, QString& reitur)
{
    m_dagsetningKlarad = false;
    // An empty field, or one the user has not edited, leaves the record's value as it was.
    if (m_dagsetningBreytt && !tomDagsetning(dags)) {
        const QString t = dags->displayText();
        // The pieces are cut by position, skipping the separators: "05.03.1998" gives "05", "03"
        // and "1998". The result is read back with the month first, so "03051998" becomes
        // "05.03.1998" when the sign is ".".
        const QString mdy = core::SetjaSamanDagsetningu(t.mid(0, 2), t.mid(3, 2), t.mid(6, 4));
        const QString s = core::gDateSign.left(1);
        const QString texti = mdy.mid(2, 2) + s + mdy.left(2) + s + mdy.mid(4, 4);
        dags->setText(texti);
        reitur = texti;
        m_dagsetningKlarad = true;
    }
    // The building date keeps its flag when it was left empty.
    if (dags != lysing->datBdags || m_dagsetningKlarad)
        m_dagsetningBreytt = false;
}

void frmSBygg::afskriftararSjalfgefid()
{
    // A nonzero number already in the field is kept. The proposed building year reaches the record
    // when the field is left, as with a typed value.
    if (core::leadingNumber(mat->txtIAfskar->text()) == 0)
        mat->txtIAfskar->setText(lysing->txtPByggar->text());
}

} // namespace valuation
