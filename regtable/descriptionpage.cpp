/*
 * Builds and runs the page that shows and edits the description of a building part. The lists are
 * filled by fyllaLista, which has to come before lesa, because lesa passes the reply to syna and
 * syna can only pick items that are there. On the way back faersla gathers the controls into one
 * record and butMannvClick checks it and hands it to the m_vista callback. The shared flag
 * gFaerslaBreytt is -1 while changes are unsaved and 0 otherwise. The event filter handles Enter,
 * locking and the building stage's date.
 */
#include "regtable/descriptionpage.h"

#include "core/buildingcodelists.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "forms/focusleave.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/msgbox.h"
#include "forms/windowroutines.h"
#include "records/codelists.h"
#include "records/recordvars.h"
#include "records/regionlists.h"
#include "regtable/requests.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <vector>

namespace regtable {

namespace {

constexpr int LysingLesStaerd = 200;
// Four digits, in step with the upper bound 9999 of the validator in tala.
constexpr int TalaLengd = 4;

// The fixed lists of this page alone (the shared ones are in
// core/buildingcodelists.h): their items, each ended by the blank "no choice".
const QStringList Undirstodur{QStringLiteral("1: Steyptir sökklar"), QStringLiteral("2: Steyptar súlur"),
                              QStringLiteral("3: Staurar"),          QStringLiteral("4: Annað"),
                              QStringLiteral("5: Engar "),           QStringLiteral(" ")};
const QStringList Botnplata{QStringLiteral("1: Steypt á fyllingu"),
                            QStringLiteral("2: Steypt berandi"),
                            QStringLiteral("3: Timbur"),
                            QStringLiteral("4: Malbik"),
                            QStringLiteral("5: Hellur"),
                            QStringLiteral("6: Annað"),
                            QStringLiteral("7: Engin"),
                            QStringLiteral(" ")};
const QStringList Milliplotur{QStringLiteral("1: Steypt"), QStringLiteral("2: Forspennt"),
                              QStringLiteral("3: Timbur"), QStringLiteral("4: Annað"), QStringLiteral(" ")};
// In these lists a code is one character, as listakodi takes only the first: "9: Ekkert" is sent
// as "9". An item numbered 10 would be sent as "1".
const QStringList Thakvirki{QStringLiteral("1: Steypt plata"),
                            QStringLiteral("2: Forspennt plata"),
                            QStringLiteral("3: Steyptir bitar"),
                            QStringLiteral("4: Stálbitar"),
                            QStringLiteral("5: Límtrébitar"),
                            QStringLiteral("6: Kraftsperrur - timbur"),
                            QStringLiteral("7: Kraftsperrur - stál"),
                            QStringLiteral("8: Annað"),
                            QStringLiteral("9: Ekkert"),
                            QStringLiteral(" ")};
const QStringList Fraveita{QStringLiteral("1: Almenn fráveita"), QStringLiteral("2: Söfnunartankur"),
                           QStringLiteral("3: Rotþró"),          QStringLiteral("4: Einka fráveita"),
                           QStringLiteral("5: Einkaútrás"),      QStringLiteral("6: Annað"),
                           QStringLiteral("7: Engin"),           QStringLiteral(" ")};

// The reply fields of the controls (from 1).
enum Svid {
    fAfst = 1,
    fUndir,
    fBotn,
    fMilli,
    fEfnu,
    fEfnb,
    fThak,
    fFjhaed,
    fFjkjal,
    fFjser,
    fFjib,
    fUpphV,
    fUpphK,
    fFrav,
    fBstig,
    fBdags,
    fByggar,
    fLyftur,
    // The reply jumps from field 18 to field 25; the page does not use the fields between. These
    // positions hold for reading only, as faersla sends its fields in another order.
    fMBstig = 25,
    fMBdags = 26,
};

QComboBox* listi(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* c = forms::control<QComboBox>(parent, name);
    c->setEditable(false);
    c->setToolTip(toolTip);
    return c;
}

QLineEdit* tala(QWidget* parent, const QString& name, const QString& toolTip)
{
    QLineEdit* f = forms::editField(parent, name, toolTip);
    f->setMaxLength(TalaLengd);
    // An emptied field is merely unfinished to the validator, so its text can still be read and
    // sent as empty. The field owns the validator.
    f->setValidator(new QIntValidator(0, 9999, f));
    return f;
}

// The stages from which a construction year must be given.
bool krefstByggingarars(const QString& kodi)
{
    // Whole codes are compared, so "B2" is found while "B1" and "3" are not.
    static const QStringList Stig{QStringLiteral("4"), QStringLiteral("5"),  QStringLiteral("6"),
                                  QStringLiteral("7"), QStringLiteral("B2"), QStringLiteral("B3"),
                                  QStringLiteral("B4")};
    return Stig.contains(kodi);
}

bool engiAr(const QString& ar)
{
    const QString a = ar.trimmed();
    return a.isEmpty() || a == QLatin1String("0");
}

// A description list's code: the first character of the item shown.
QString listakodi(const QComboBox* c)
{
    // With no item chosen this is an empty text, with the blank item it is one blank.
    return c->currentText().left(1);
}

QString dagsSkil()
{
    // Only the first character of the setting is used, and a full stop when it is empty.
    return core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1);
}

} // namespace

LysingSida::LysingSida(QWidget* parent) : QWidget(parent)
{
    buildLayout();
}

void LysingSida::buildLayout()
{
    cmbAfst = listi(this, QStringLiteral("cmbAfst"), QStringLiteral("Afstaða húss"));
    cmbUndir = listi(this, QStringLiteral("cmbUndir"), QStringLiteral("Undirstöður húss"));
    cmbBotn = listi(this, QStringLiteral("cmbBotn"), QStringLiteral("Byggingarefni botnplötu"));
    cmbMilli = listi(this, QStringLiteral("cmbMilli"), QStringLiteral("Gerð milliplötu"));
    cmbThak = listi(this, QStringLiteral("cmbThak"), QStringLiteral("Byggingarefni þakvirkis"));
    cmbEfnu = listi(this, QStringLiteral("cmbEfnu"), QStringLiteral("Byggingarefni útveggja"));
    cmbEfnb = listi(this, QStringLiteral("cmbEfnb"), QStringLiteral("Byggingarefni burðargrindar"));
    cmbUpph_v = listi(this, QStringLiteral("cmbUpph_v"), QStringLiteral("Gerð upphitunarveitu"));
    cmbUpph_k = listi(this, QStringLiteral("cmbUpph_k"), QStringLiteral("Gerð upphitunarkerfis"));
    cmbFrav = listi(this, QStringLiteral("cmbFrav"), QStringLiteral("Gerð fráveitu"));
    txtIFjhaed = tala(this, QStringLiteral("txtIFjhaed"), QStringLiteral("Fjöldi hæða í matshluta"));
    txtIFjkjal = tala(this, QStringLiteral("txtIFjkjal"), QStringLiteral("Fjöldi hæða í kjallara matshluta"));
    txtIFjser = tala(this, QStringLiteral("txtIFjser"), QStringLiteral("Fjöldi séreigna í matshluta"));
    txtIFjib = tala(this, QStringLiteral("txtIFjib"), QStringLiteral("Fjöldi íbúða í matshluta"));
    cmbBstig = listi(this, QStringLiteral("cmbBstig"), QStringLiteral("Núgildandi byggingarstig matshluta"));
    datBdags = forms::editField(this, QStringLiteral("datBdags"),
                                QStringLiteral("Samþykktardagsetning núgildandi byggingarstigs"));
    cmbmBstig = listi(this, QStringLiteral("cmbmBstig"), QString());
    // For display only, yet faersla still sends its code back with the record.
    cmbmBstig->setEnabled(false);
    datmbdags = forms::editField(this, QStringLiteral("datmbdags"));
    txtPByggar =
        forms::editField(this, QStringLiteral("txtPByggar"), QStringLiteral("Fokheldisár matshluta"));
    // In a Qt mask # permits a digit or a sign but requires neither, so the year can be left short
    // or empty and is checked when saving.
    txtPByggar->setInputMask(QStringLiteral("####"));
    txtILyftur = tala(this, QStringLiteral("txtILyftur"), QStringLiteral("Fjöldi lyfta í matshluta"));
    butMannv = forms::commandButton(this, QStringLiteral("butMannv"), QStringLiteral("Stað&festa"),
                                    QStringLiteral("Staðfesta breytingar"));

    auto* g = new QGridLayout(this);
    const std::pair<const char*, QWidget*> vinstri[] = {
        {"Afstaða", cmbAfst},      {"Undirstöður", cmbUndir}, {"Botnplata", cmbBotn},
        {"Milliplötur", cmbMilli}, {"Þakvirki", cmbThak},     {"Útveggir", cmbEfnu},
        {"Burðargrind", cmbEfnb},  {"Upph.veita", cmbUpph_v}, {"Upph.kerfi", cmbUpph_k},
        {"Fráveita", cmbFrav},
    };
    const std::pair<const char*, QWidget*> haegri[] = {
        {"Heildarfjöldi hæða", txtIFjhaed},
        {"Þar af fjöldi kjallarahæða", txtIFjkjal},
        {"Fj.séreigna", txtIFjser},
        {"Fj.íbúða", txtIFjib},
        {"Byggingarstig", cmbBstig},
        {"Dags.  byggingarstigs", datBdags},
        {"Matsstig", cmbmBstig},
        {"Dags. matsstigs", datmbdags},
        {"Byggingarár", txtPByggar},
        {"Lyftur", txtILyftur},
    };
    // All labels share one name and differ in their Index, which runs on over both calls: 0 to 9
    // on the left, 10 to 19 on the right. The buddy ties a label to its control, and
    // stuttHaedaheiti finds its labels that way.
    const auto setja = [&](const auto& dalkur, int c) {
        int r = 0;
        for (const auto& [texti, styring] : dalkur) {
            auto* l = forms::control<QLabel>(this, QStringLiteral("Label1"), QString::fromUtf8(texti));
            l->setProperty("Index", int(Label1.size()));
            l->setBuddy(styring);
            Label1.append(l);
            g->addWidget(l, r, c);
            g->addWidget(styring, r, c + 1);
            ++r;
        }
    };
    setja(vinstri, 0);
    setja(haegri, 2);
    g->addWidget(butMannv, 11, 3, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The ten pairs fill rows 0 to 9; the empty row 10 takes the spare height and keeps the button
    // at the bottom.
    g->setRowStretch(10, 1);
    connect(butMannv, &QPushButton::clicked, this, &LysingSida::butMannvClick);

    datBdags->installEventFilter(this);
    forms::newDateAfterClick(datBdags);
    // The number fields: a change is a change of the description, and Enter
    // goes on to the next field of their chain.
    m_talnaRod = {{txtIFjhaed, txtIFjkjal}, {txtIFjkjal, txtIFjser},  {txtIFjser, txtIFjib},
                  {txtIFjib, cmbBstig},     {txtPByggar, txtILyftur}, {txtILyftur, cmbAfst}};
    for (const auto& [reitur, naesti] : m_talnaRod) {
        reitur->installEventFilter(this);
        // textChanged fires for setText as well, so loading a record through syna can raise the
        // flag too. It speaks for the user's own changes only once it has been set to 0 after a
        // load.
        connect(reitur, &QLineEdit::textChanged, this, [] { records::gFaerslaBreytt = -1; });
    }
    // This is the order in which Enter walks the lists; after cmbFrav the event filter goes on to
    // txtIFjhaed.
    m_efni = {cmbAfst, cmbUndir, cmbBotn, cmbMilli, cmbThak, cmbEfnu, cmbEfnb, cmbUpph_v, cmbUpph_k, cmbFrav};
    // cmbmBstig is left out, being disabled.
    for (QComboBox* c : m_efni + QList<QComboBox*>{cmbBstig}) {
        c->installEventFilter(this);
        connect(c, &QComboBox::currentIndexChanged, this, [](int i) {
            // Index -1 only takes the choice away, as happens when a list is cleared, and does not
            // count as a change.
            if (i >= 0)
                records::gFaerslaBreytt = -1;
        });
    }
}

LysingSida::Listar LysingSida::fyllaLista(const std::function<void(QComboBox* listi)>& ekkiFyllt,
                                          bool villanKallanda)
{
    // Filling a list is no choice of the user's.
    std::vector<QSignalBlocker> hljod;
    // The blockers live until the function returns, so they also cover the resetting of the lists
    // at its end.
    hljod.reserve(16);
    for (QComboBox* c : findChildren<QComboBox*>())
        hljod.emplace_back(c);
    const std::pair<QComboBox*, const QStringList*> fastir[] = {
        {cmbAfst, &core::Afstodur()},
        {cmbUndir, &Undirstodur},
        {cmbBotn, &Botnplata},
        {cmbMilli, &Milliplotur},
        {cmbThak, &Thakvirki},
        {cmbUpph_v, &core::Upphitunarveitur()},
        {cmbUpph_k, &core::Upphitunarkerfi()},
        {cmbFrav, &Fraveita},
    };
    for (const auto& [c, atridi] : fastir) {
        // Cleared first, so that a second call does not double the items.
        c->clear();
        c->addItems(*atridi);
        // Qt selects the first item added to an empty list; this takes that choice away again,
        // leaving the list without one until a record is shown.
        c->setCurrentIndex(-1);
    }
    const records::Midlaravilla villa =
        villanKallanda ? records::Midlaravilla::Kallandi : records::Midlaravilla::Birta;
    Listar komu;
    const auto kodar = [&ekkiFyllt, &komu, villa](QComboBox* listi, const QString& tafla) {
        // After the first error the remaining code lists are not asked for, and they report false.
        if (komu.villa)
            return false;
        const bool kom = records::SaekjaKoda(listi, tafla, 2, true, villa);
        // A list that was not filled is an error only when the status record holds a code. Without
        // one it counts as merely unfilled, and the caller's callback may deal with it.
        komu.villa = !kom && core::gBeidniStada.errorCode() != 0;
        if (!kom && !komu.villa && ekkiFyllt)
            ekkiFyllt(listi);
        return kom;
    };
    komu.efnu = kodar(cmbEfnu, QStringLiteral("BYGGEFNI"));
    komu.efnb = kodar(cmbEfnb, QStringLiteral("BYGGEFNI"));
    if (!komu.villa)
        records::FyllaByggingarstig(cmbmBstig, villa);
    // FyllaByggingarstig's outcome is read from the status record. An earlier error is kept, and
    // either one makes the next call skip its request.
    komu.villa = komu.villa || core::gBeidniStada.errorCode() != 0;
    komu.stig = kodar(cmbBstig, QStringLiteral("BSTIG2"));
    for (QComboBox* c : {cmbEfnu, cmbEfnb, cmbmBstig, cmbBstig})
        c->setCurrentIndex(-1);
    return komu;
}

bool LysingSida::lesa(const QString& lnr, const QString& mnr)
{
    // Only a refused request gives false; a reply without a row counts as read.
    core::Reply svar(SaekjaByggingarlysingu, core::argText({lnr, mnr}), 1, LysingLesStaerd);
    if (!svar.ok())
        return false;
    // No row empties the page.
    syna(svar.next() ? svar.row().line() : QString());
    return true;
}

void LysingSida::syna(const QString& lina)
{
    const core::ReplyRow r(lina);
    const std::pair<QComboBox*, int> listar[] = {
        {cmbAfst, fAfst},    {cmbUndir, fUndir}, {cmbBotn, fBotn},   {cmbMilli, fMilli},
        {cmbEfnu, fEfnu},    {cmbEfnb, fEfnb},   {cmbThak, fThak},   {cmbUpph_v, fUpphV},
        {cmbUpph_k, fUpphK}, {cmbFrav, fFrav},   {cmbBstig, fBstig}, {cmbmBstig, fMBstig},
    };
    // A list takes the field as it came: one blank picks the blank item.
    for (const auto& [c, svid] : listar)
        forms::FinnaILista(c, r.raw(svid).toString());
    const std::pair<QLineEdit*, int> reitir[] = {
        {txtIFjhaed, fFjhaed}, {txtIFjkjal, fFjkjal}, {txtIFjser, fFjser},   {txtIFjib, fFjib},
        {datBdags, fBdags},    {txtPByggar, fByggar}, {txtILyftur, fLyftur},
    };
    // The line edits get the trimmed text, unlike the lists above, where a blank has a meaning.
    for (const auto& [f, svid] : reitir)
        f->setText(r.text(svid));
    // Taken untrimmed, so that faersla sends the field back just as it came unless it has been
    // edited.
    datmbdags->setText(r.raw(fMBdags).toString());
}

void LysingSida::stuttHaedaheiti()
{
    // The labels are found through their buddies, so this keeps working if the rows are put in
    // another order.
    for (QLabel* l : std::as_const(Label1)) {
        if (l->buddy() == txtIFjhaed)
            l->setText(QStringLiteral("Hæðir"));
        else if (l->buddy() == txtIFjkjal)
            l->setText(QStringLiteral("Kjallarahæðir"));
    }
}

void LysingSida::laesa()
{
    m_laest = true;
    // The lists stay enabled and the event filter refuses changes instead. Installing it again
    // where it already sits does not make it run twice, as Qt keeps one entry for each filter
    // object.
    for (QComboBox* c : findChildren<QComboBox*>())
        c->installEventFilter(this);
    for (QLineEdit* f : {txtIFjhaed, txtIFjkjal, txtIFjser, txtIFjib, txtPByggar, txtILyftur})
        f->setReadOnly(true);
    butMannv->hide();
}

QString LysingSida::faersla() const
{
    // The server expects 22 fields in this order, which is not that of the reply: the roof comes
    // before the outer walls here and after the frame there. The two stages go through stigKodi
    // because their codes can be longer than one character, such as "B2", which listakodi would
    // cut to "B".
    return core::argText({listakodi(cmbAfst),     listakodi(cmbUndir),  listakodi(cmbBotn),
                          listakodi(cmbMilli),    listakodi(cmbThak),   listakodi(cmbEfnu),
                          listakodi(cmbEfnb),     listakodi(cmbUpph_v), listakodi(cmbUpph_k),
                          listakodi(cmbFrav),     txtIFjhaed->text(),   txtIFjkjal->text(),
                          txtIFjser->text(),      txtIFjib->text(),     stigKodi(cmbmBstig->currentText()),
                          datmbdags->text(),      txtPByggar->text(),   txtILyftur->text(),
                          QStringLiteral("xxxx"), QStringLiteral("x"),  stigKodi(cmbBstig->currentText()),
                          datBdags->text()});
}

bool LysingSida::stigByrjar(const QString& byrjun) const
{
    for (int i = 0; i < cmbBstig->count(); ++i)
        if (cmbBstig->itemText(i).startsWith(byrjun, Qt::CaseSensitive))
            return true;
    return false;
}

bool LysingSida::butMannvClick()
{
    const QString stig = stigKodi(cmbBstig->currentText());
    // None of the questions and checks below run while bExcelLestur is set; the record then goes
    // straight to storing.
    if (!bExcelLestur) {
        if (stig.isEmpty() && forms::iMsgBox(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"),
                                             forms::vbYesNo, QStringLiteral("Byggingarstig")) == forms::vbNo)
            return false;
        bool tala = false;
        const int ar = txtPByggar->text().trimmed().toInt(&tala);
        // A text that is no number passes this check, because the comparison needs a successful
        // conversion.
        if (tala && ar > QDate::currentDate().year()) {
            forms::iMsgBox(QStringLiteral("Byggingarár getur ekki verið fram í tímann!"), forms::vbCritical,
                           QStringLiteral("Villa"));
            txtPByggar->setFocus();
            return false;
        }
        // This only informs: the record is stored afterwards even without a year, whereas a year
        // in the future stops the save.
        if (krefstByggingarars(stig) && engiAr(txtPByggar->text()))
            forms::iMsgBox(QStringLiteral("Byggingarár verður að vera sett ef byggingarstig orðið >=4 (B2)"),
                           forms::vbInformation, QStringLiteral("Villa"));
    }
    // Without a callback the save counts as failed, so the changes stay marked as unsaved.
    const int stada = m_vista ? m_vista(SkraByggingarlysingu, faersla()) : -1;
    if (stada != 0) {
        core::SetjaSkilabod(QStringLiteral("Villa: skrá lýsingu"));
        // Not stored: the description is still to be confirmed.
        return false;
    }
    // Cleared only after a successful save; otherwise spyrjaUmBreytingar would no longer ask about
    // changes the server does not have.
    records::gFaerslaBreytt = 0;
    return true;
}

void LysingSida::spyrjaUmBreytingar()
{
    if (core::gSkrifheimild == 0 || records::gFaerslaBreytt != -1)
        return;
    // After a yes the flag is left to butMannvClick, so a save that was stopped or refused remains
    // pending. After a no only the flag is cleared, and the controls keep what was typed.
    if (forms::iMsgBox(QStringLiteral("Færslu breytt, geyma breytingar ?"), forms::vbYesNo) == forms::vbYes)
        butMannvClick();
    else
        records::gFaerslaBreytt = 0;
}

QString LysingSida::stigKodi(const QString& texti)
{
    // "B2: text" gives "B2"; a text without a colon is returned whole, and the blank item gives an
    // empty code.
    return texti.section(u':', 0, 0).trimmed();
}

void LysingSida::stigYfirgefid()
{
    const QString kodi = stigKodi(cmbBstig->currentText());
    // Compared with the code noted when the list got the focus, so passing through it without a
    // change leaves the date alone.
    if (kodi == gFyrraByggingarstig)
        return;
    const QString s = dagsSkil();
    datBdags->setText(QDate::currentDate().toString(QStringLiteral("dd") + s + QStringLiteral("MM") + s +
                                                    QStringLiteral("yyyy")));
    // Selected whole, so that typing replaces the suggested date at once.
    datBdags->setSelection(0, int(datBdags->text().size()));
    if (krefstByggingarars(kodi) && engiAr(txtPByggar->text()))
        txtPByggar->setText(datBdags->text().right(4));
}

void LysingSida::dagsetningKlarud()
{
    const QString t = datBdags->text();
    // An empty date stays empty, and a date in an unchanged record is not rewritten.
    if (t.trimmed().isEmpty() || records::gFaerslaBreytt == 0)
        return;
    // Day, month and year as typed between the separators; a day or month of
    // one digit would otherwise shift the parts read at fixed places.
    static const QRegularExpression Skil(QStringLiteral("[^0-9]+"));
    const QStringList hlutar = t.trimmed().split(Skil);
    // Three parts are taken as typed. Any other number of parts, such as a date without
    // separators, is read at the fixed places of a date with two-digit day and month.
    const QString mdy = hlutar.size() == 3
                            ? core::SetjaSamanDagsetningu(hlutar[0], hlutar[1], hlutar[2])
                            : core::SetjaSamanDagsetningu(t.mid(0, 2), t.mid(3, 2), t.mid(6, 4));
    const QString s = dagsSkil();
    // The joined text has month, day and year in that order. Day 5 and month 3 come back as "0305"
    // and the year, and are turned here into "05.03." and the year when the separator is a full
    // stop.
    datBdags->setText(mdy.mid(2, 2) + s + mdy.left(2) + s + mdy.mid(4, 4));
}

bool LysingSida::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int lykill = static_cast<QKeyEvent*>(event)->key();
        // Only Enter is taken here. Other keys in a number field run on to the base class at the
        // list test below, and the field handles them itself.
        for (const auto& [reitur, naesti] : m_talnaRod)
            if (watched == reitur && (lykill == Qt::Key_Return || lykill == Qt::Key_Enter)) {
                naesti->setFocus();
                return true;
            }
    }
    if (watched == datBdags && event->type() == QEvent::FocusOut) {
        if (forms::fieldLeft(event))
            dagsetningKlarud();
        // Returning false lets the field see its own loss of focus after the text has been put in
        // order.
        return false;
    }
    if (watched == datBdags && event->type() == QEvent::KeyPress) {
        const int lykill = static_cast<QKeyEvent*>(event)->key();
        if (lykill == Qt::Key_Return || lykill == Qt::Key_Enter) {
            txtPByggar->setFocus();
            return true;
        }
        return false;
    }
    // The number and date fields are dealt with by now, so anything that is not a list goes to the
    // base class.
    auto* c = qobject_cast<QComboBox*>(watched);
    if (!c)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter leads from the stage to its date, then to the year, the lifts and back to the
            // first list, which closes the ring through the page.
            if (c == cmbBstig)
                datBdags->setFocus();
            else if (const qsizetype i = m_efni.indexOf(c); i >= 0)
                (i + 1 < m_efni.size() ? static_cast<QWidget*>(m_efni.at(i + 1)) : txtIFjhaed)->setFocus();
            // Enter is consumed even when the list is in neither chain, in which case the focus
            // stays.
            return true;
        }
        // A locked list keeps its choice; Tab still moves on.
        return m_laest && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // A locked list still takes the focus on a click or a turn of the wheel, but the event
        // stops here, so it neither opens nor changes its choice.
        if (m_laest) {
            c->setFocus();
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Noted on entry, because stigYfirgefid needs the earlier code to tell whether the stage
        // was changed.
        if (c == cmbBstig)
            gFyrraByggingarstig = stigKodi(c->currentText());
        break;
    case QEvent::FocusOut:
        // Runs before the list handles the event itself, as the switch ends in the base class
        // call. In a locked list the code is normally the same as on entry, so the date is left as
        // it is.
        if (c == cmbBstig)
            stigYfirgefid();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace regtable
