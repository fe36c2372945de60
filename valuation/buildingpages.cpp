/*
 * Builds the pages and the area frame through which the shared record gMatshlutafaersla is edited,
 * and carries values both ways between controls and record. fyllaLista fills the lists, syna shows
 * a record, and tengjaGeymslur puts handlers that store a control's value into the caller's map.
 * The lists must be filled before syna, because a code can only be selected from entries that
 * exist, and the record must be read before fyllaLista, which looks at some of its codes. The
 * handlers write to the shared record, whichever record syna was given.
 */
#include "valuation/buildingpages.h"

#include "core/buildingcodelists.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "records/codelists.h"
#include "records/recordvars.h"
#include "records/regionlists.h"
#include "valuation/fixedlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace valuation {

namespace byggingarsvid {

// Read-only with click focus: the text can still be marked and copied with the mouse, while the
// Tab key passes the field by.
QLineEdit* birting(QWidget* parent, const QString& name)
{
    auto* f = forms::control<QLineEdit>(parent, name);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::ClickFocus);
    return f;
}

// The label takes column c and the control c + 1, so callers step the column by two. The control
// must already have its parent, which the label shares; that way both disappear with a hidden
// frame. The buddy link is also what later finds the label of a given control.
QLabel* rod(QGridLayout* g, int r, int c, const QString& caption, QWidget* w)
{
    auto* l = new QLabel(caption, w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, r, c);
    g->addWidget(w, r, c + 1);
    return l;
}

// Turning the tab stop off leaves the control reachable by mouse.
void setTabStop(QWidget* w, bool on)
{
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool hasTabStop(const QWidget* w)
{
    // StrongFocus contains the TabFocus bit and ClickFocus does not, so this reads back what
    // setTabStop set.
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace byggingarsvid

namespace {

using byggingarsvid::birting;
using byggingarsvid::rod;

// The entries of this list and of those below that are bound with binda must begin with their
// one-character code, since only the first character of the chosen text is stored.
const QStringList Lodarmat{QStringLiteral("0: Með lóðarmat"), QStringLiteral("1: Án lóðarmats")};
const QStringList Vidhald{QStringLiteral("1. Fullkomið viðhald"), QStringLiteral("2. Gott viðhald"),
                          QStringLiteral("3. Eðlilegt viðhald"), QStringLiteral("4. Lítið viðhald"),
                          QStringLiteral("5. Ekkert viðhald")};
const QStringList Urelding{QStringLiteral("1. Góð"), QStringLiteral("2. Viðunandi"),
                           QStringLiteral("3. Ófullkomin"), QStringLiteral("4. Úrelt"),
                           QStringLiteral("5. Ónothæft")};
// The last entry is a single blank, which lets the user take a choice back; it is stored as a
// blank.
const QStringList Eignarettur{QStringLiteral("1: Jarðeigandi"), QStringLiteral("2: Ábúandi"),
                              QStringLiteral("3: Jarðeigandi og ábúandi"), QStringLiteral("4: Aðrir"),
                              QStringLiteral(" ")};
// sjalfvirkarAfskriftir looks entries up by their full text, so a changed wording here must be
// changed in its table too.
const QStringList Afskriftir{
    QStringLiteral("1: 0,67%"), QStringLiteral("2: 1,00%"), QStringLiteral("3: 1,33%"),
    QStringLiteral("4: 2,00%"), QStringLiteral("5: 2,85%"), QStringLiteral("6: 4,00%"),
    QStringLiteral("7: 5,00%"), QStringLiteral("8: 6,67%"), QStringLiteral("9: 8,35%"),
    QStringLiteral("0: Annað"), QStringLiteral(" ")};
const QStringList FragangurUtveggja{QStringLiteral("1: Múrhúðað"),
                                    QStringLiteral("2: Timbur"),
                                    QStringLiteral("3: Bárujárn"),
                                    QStringLiteral("4: Ál"),
                                    QStringLiteral("5: Plast"),
                                    QStringLiteral("6: Eir"),
                                    QStringLiteral(" ")};
// These codes take two characters, so the list is stored by a handler of its own instead of
// through binda.
const QStringList Velmatsmodel{QStringLiteral("01: Fjölbýlishúsamódel"),
                               QStringLiteral("11: Einbýlishúsamódel"), QStringLiteral("21: Bílskúrsmódel"),
                               QStringLiteral("   ")};
// The first character is the class and the second its sign, a blank when there is none. Both
// positions are cut out when the choice is stored, so the spacing of these texts matters.
const QStringList UtihusGaedi{QStringLiteral("1+  Mjög, sérstaklega vandað"),
                              QStringLiteral("1   Mjög vandað"),
                              QStringLiteral("1-  Vandað"),
                              QStringLiteral("2+  Mjög, sæmilegt"),
                              QStringLiteral("2   Sæmilegt"),
                              QStringLiteral("2-  Nokkuð sæmilegt"),
                              QStringLiteral("3+  Þokkalega byggt úr gömlu"),
                              QStringLiteral("3   Óvandað byggt úr gömlu"),
                              QStringLiteral("3-  Illa byggt úr gömlu"),
                              QStringLiteral("4+  Lélegt, byggt úr torfi/grjóti"),
                              QStringLiteral("4   Slæmt, byggt úr torfi/grjóti"),
                              QStringLiteral("4-  Ónýtt, byggt úr torfi/grjóti")};
const QStringList UtihusAstand{QStringLiteral("A. Vel viðhaldið"), QStringLiteral("B. Snáð, en nothæft"),
                               QStringLiteral("C. Lélegt, en nothæft"), QStringLiteral("D. Ónýtt hús")};

// Signals are blocked so that refilling does not look like a choice by the user. An empty combo
// box selects its first entry when items are added; index -1 undoes that, so that nothing is
// chosen until syna picks a code.
void fylla(QComboBox* listi, const QStringList& items)
{
    const QSignalBlocker blocker(listi);
    listi->clear();
    listi->addItems(items);
    listi->setCurrentIndex(-1);
}

QComboBox* listi(QWidget* parent, const QString& name)
{
    auto* c = forms::control<QComboBox>(parent, name);
    c->setMinimumContentsLength(14);
    return c;
}

// A field that takes only what the pattern allows; numbers and dates are
// the edit fields a locked window makes read-only.
QLineEdit* svid(QWidget* parent, const QString& name, const QString& re = QString())
{
    // The validator belongs to the field and is deleted with it. Without a pattern any text is
    // accepted and the alignment stays at its default. A validator restrains typing only; text set
    // by the program is not checked.
    auto* f = forms::control<QLineEdit>(parent, name);
    if (!re.isEmpty()) {
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(re), f));
        f->setAlignment(Qt::AlignRight);
    }
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// At most four digits, so a typed value fits the record's qint16; an empty field is allowed.
QLineEdit* heiltala(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,4}"));
}

// Five digits can exceed what a qint16 holds; the conversion on storing limits the value.
QLineEdit* notandi(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,5}"));
}

// Up to nine digits, then optionally a point or comma with up to six decimals. There is no sign in
// the pattern, so a negative number cannot be typed.
QLineEdit* tala(QWidget* parent, const QString& name)
{
    return svid(parent, name, QStringLiteral("[0-9]{0,9}([.,][0-9]{0,6})?"));
}

QLineEdit* dagsetning(QWidget* parent, const QString& name)
{
    auto* f = svid(parent, name);
    // The separator is escaped: it could be a character with a meaning in a mask.
    const QString s =
        QStringLiteral("\\") + (core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1));
    // With "." as the separator the mask reads "99\.99\.9999", and the blank after the semicolon
    // marks the places not yet filled. Because of the mask, text() of an empty field still returns
    // the two separators, so it must not be tested with isEmpty().
    f->setInputMask(QStringLiteral("99") + s + QStringLiteral("99") + s + QStringLiteral("9999; "));
    forms::keepCursorInMask(f);
    forms::newDateAfterClick(f);
    return f;
}

// Limits the number before narrowing it: 40000 becomes 32767 instead of wrapping round to a
// negative value.
qint16 heiltala(const QString& texti)
{
    return qint16(std::clamp(core::leadingNumber(texti), -32768, 32767));
}

// A decimal field's value as a number: "." or "," as the decimal sign,
// nothing or no number counting as 0.
double tugabrot(const QString& texti)
{
    bool ok = false;
    const double d = QString(texti).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// A number as a decimal field shows it: a comma for the decimal sign, no
// trailing zeros.
QString tugabrotTexti(double d)
{
    // Four decimals are always written first, so there is a point at which the removal of zeros
    // stops: 12.5 goes from "12.5000" to "12,5", and 10 from "10.0000" by way of "10." to "10".
    // Without the point, the zero of 10 itself would be lost.
    QString s = QString::number(d, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

QString kommuTexti(const QString& texti)
{
    return core::PunktIKommu(texti.trimmed());
}

void velja(QComboBox* listi, const QString& kodi)
{
    forms::FinnaILista(listi, kodi);
}

QString tala(qint16 n)
{
    return QString::number(n);
}

// `breyta` turns the field's text into the stored text.
void texti(Geymslur& g, QLineEdit* svid, QString& reitur, QString (*breyta)(const QString&))
{
    // The handler keeps a reference to the record's member, so `reitur` must outlive the map;
    // callers pass members of the shared record. The field's text is read when the handler runs,
    // not here.
    g.insert(svid, [svid, &reitur, breyta] { reitur = breyta(svid->text()); });
}

// The plain functions here are passed as `breyta`, which is a function pointer: a lambda fits
// there only if it captures nothing.
QString obreytt(const QString& t)
{
    return t;
}

QString snyrt(const QString& t)
{
    return t.trimmed();
}

} // namespace

// --- What the pages share ------------------------------------------------------------------

QComboBox* BuildingPage::binda(QComboBox* listi, QString Faersla::*reitur)
{
    // Stores a pointer to member, not an address, so the same pair can read from the record given
    // to synaReiti and write to the shared one in geymaReiti. Returning the control lets a
    // constructor create and bind it in one expression.
    m_listar.emplace_back(listi, reitur);
    return listi;
}

QLineEdit* BuildingPage::binda(QLineEdit* svid, qint16 Faersla::*reitur)
{
    m_tolur.emplace_back(svid, reitur);
    return svid;
}

// Shows the bound members only; values with a form of their own are set by each page's syna. A
// number 0 appears as "0", not as an empty field.
void BuildingPage::synaReiti(const Faersla& f) const
{
    for (const auto& [listi, reitur] : m_listar)
        velja(listi, f.*reitur);
    for (const auto& [svid, reitur] : m_tolur)
        svid->setText(tala(f.*reitur));
}

// Adds one handler for each bound control. A list stores the first character of its text, or an
// empty text when nothing is chosen, so binda suits only lists with one-character codes. Number
// fields pass through the limiting conversion.
void BuildingPage::geymaReiti(Geymslur& g) const
{
    // Captured by name, as every compiler we build with can capture them.
    for (const auto& [listi, reitur] : m_listar)
        g.insert(listi, [l = listi, r = reitur] { records::gMatshlutafaersla.*r = l->currentText().left(1); });
    for (const auto& [svid, reitur] : m_tolur)
        g.insert(svid, [s = svid, r = reitur] { records::gMatshlutafaersla.*r = heiltala(s->text()); });
}

// --- Page "&Lýsing" ------------------------------------------------------------------------

BuildingDescriptionPage::BuildingDescriptionPage(QWidget* parent) : BuildingPage(parent)
{
    QWidget* page = this;
    txtPLandNr = birting(page, QStringLiteral("txtPLandNr"));
    txtPMhlnr = birting(page, QStringLiteral("txtPMhlnr"));
    cmbAfst = binda(listi(page, QStringLiteral("cmbAfst")), &Faersla::Afstada);
    cmbEfnu = binda(listi(page, QStringLiteral("cmbEfnu")), &Faersla::Utveggir);
    cmbEfnb = binda(listi(page, QStringLiteral("cmbEfnb")), &Faersla::Burdargrind);
    cmbTskod = binda(listi(page, QStringLiteral("cmbTskod")), &Faersla::TegundSkodunar);
    cmbflk1 = binda(listi(page, QStringLiteral("cmbflk1")), &Faersla::Lodarmat);
    txtIFlk2 = heiltala(page, QStringLiteral("txtIFlk2"));
    txtIFjhaed = binda(heiltala(page, QStringLiteral("txtIFjhaed")), &Faersla::FjoldiHaeda);
    txtIFjkjal = binda(heiltala(page, QStringLiteral("txtIFjkjal")), &Faersla::FjoldiKjallarahaeda);
    txtIFjser = binda(heiltala(page, QStringLiteral("txtIFjser")), &Faersla::FjoldiSereigna);
    txtIFjib = binda(heiltala(page, QStringLiteral("txtIFjib")), &Faersla::FjoldiIbuda);
    // Not bound: its code is whatever stands before the colon, so syna and tengjaGeymslur treat it
    // on their own.
    cmbBstig = listi(page, QStringLiteral("cmbBstig"));
    datBdags = dagsetning(page, QStringLiteral("datBdags"));
    cmbmBstig = listi(page, QStringLiteral("cmbmBstig"));
    // The valuation stage and its date are shown here but cannot be changed on this page.
    cmbmBstig->setEnabled(false);
    datMbdags = birting(page, QStringLiteral("datMbdags"));
    txtPByggar = heiltala(page, QStringLiteral("txtPByggar"));
    txtPEinkun = svid(page, QStringLiteral("txtPEinkun"));
    chkBsaga = forms::control<QCheckBox>(page, QStringLiteral("chkBsaga"), QStringLiteral("B.saga"));

    auto* g = new QGridLayout(page);
    // Collects the labels in Label1 in the order of the calls, so that the loop at the end can
    // find those of the hidden fields. The captions are UTF-8 bytes, hence fromUtf8.
    const auto caption = [this, g](int r, int c, const char* text, QWidget* w) {
        Label1.append(rod(g, r, c, QString::fromUtf8(text), w));
    };
    caption(0, 0, "Landeignanúmer", txtPLandNr);
    caption(1, 0, "Matshlutanúmer", txtPMhlnr);
    caption(2, 0, "Afstaða", cmbAfst);
    caption(3, 0, "Útveggir", cmbEfnu);
    caption(4, 0, "Burðargrind", cmbEfnb);
    caption(5, 0, "Teg.skoð.", cmbTskod);
    caption(6, 0, "Lóðarmat", cmbflk1);
    caption(7, 0, "Flokkur", txtIFlk2);
    caption(0, 2, "Heildarfjöldi hæða", txtIFjhaed);
    caption(1, 2, "Þar af kjallarahæðir", txtIFjkjal);
    caption(2, 2, "Fj.séreigna", txtIFjser);
    caption(3, 2, "Fj.íbúða", txtIFjib);
    caption(4, 2, "Byggingastig", cmbBstig);
    caption(5, 2, "Bygg.dags.", datBdags);
    caption(6, 2, "Matsstig", cmbmBstig);
    caption(7, 2, "Dags. matsstigs", datMbdags);
    caption(8, 2, "Byggingaár", txtPByggar);
    caption(8, 0, "Einkunn", txtPEinkun);
    g->addWidget(chkBsaga, 9, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Two fields of the page are kept out of sight.
    txtIFlk2->hide();
    txtPEinkun->hide();
    // Hiding a control does not hide its label, so the labels of the two hidden fields are found
    // through their buddies.
    for (QLabel* l : Label1)
        if (l->buddy() == txtIFlk2 || l->buddy() == txtPEinkun)
            l->hide();
}

// The last call takes the inspection kind from the shared record, so that record has to be read
// before the lists are filled. A failure to fetch the building stages is reported, and filling
// then goes on with the other lists.
void BuildingDescriptionPage::fyllaLista()
{
    fylla(cmbAfst, core::Afstodur());
    fylla(cmbflk1, Lodarmat);
    records::SaekjaKoda(cmbEfnu, QStringLiteral("BYGGEFNI"), 2, true);
    records::SaekjaKoda(cmbEfnb, QStringLiteral("BYGGEFNI"), 2, true);
    if (!records::SaekjaKoda(cmbBstig, QStringLiteral("BSTIG2"), 2, true))
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja byggingarstig"), forms::vbExclamation);
    records::FyllaByggingarstig(cmbmBstig);
    FyllaMatsadferd(cmbTskod, records::gMatshlutafaersla.TegundSkodunar);
}

void BuildingDescriptionPage::syna(const records::Matshlutafaersla& f)
{
    // The record's key; the field shows the land number as the user knows it.
    txtPLandNr->setText(f.BirtLandnr);
    // The number shown and the number used as key can differ, so the key travels along as the
    // field's tag.
    forms::setWindowTag(txtPLandNr, f.Landnr);
    txtPMhlnr->setText(f.Mhlnr);
    synaReiti(f);
    velja(cmbBstig, f.Byggingarstig);
    velja(cmbmBstig, f.Matsstig);
    // Only "N" clears the box; an empty value shows as ticked.
    chkBsaga->setChecked(f.Bsaga != QLatin1String("N"));
    txtPByggar->setText(f.Byggingaar);
    datBdags->setText(f.Byggingardagur);
    // The record keeps the stage's date as it came; it is shown with the user's separator.
    datMbdags->setText(core::StillaDagsetningu(f.DagsMatsstigs));
}

void BuildingDescriptionPage::tengjaGeymslur(Geymslur& g)
{
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    // Captured by the handlers below; a reference to the shared record would
    // not be captured alike by every compiler.
    records::Matshlutafaersla* fp = &f;
    geymaReiti(g);
    // "12: abc" is stored as "12"; a text without a colon is stored whole, trimmed.
    g.insert(cmbBstig,
             [this, fp] { fp->Byggingarstig = cmbBstig->currentText().section(u':', 0, 0).trimmed(); });
    texti(g, txtPMhlnr, f.Mhlnr, obreytt);
    texti(g, txtPByggar, f.Byggingaar, obreytt);
    // clicked comes from the user's action and not from setChecked, so showing a record whose
    // value is empty does not turn it into "J". The box writes at once instead of through the map.
    QObject::connect(chkBsaga, &QCheckBox::clicked, chkBsaga, [this, fp] {
        fp->Bsaga = chkBsaga->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    });
}

// The land number, part number, valuation stage and its date are left out, as they are only for
// display.
QList<QWidget*> BuildingDescriptionPage::breytanleg() const
{
    return {cmbAfst,   cmbEfnu,  cmbEfnb,  cmbTskod, cmbflk1,    txtIFlk2,   txtIFjhaed, txtIFjkjal,
            txtIFjser, txtIFjib, cmbBstig, datBdags, txtPByggar, txtPEinkun, chkBsaga};
}

// --- Page "S&koðun" ------------------------------------------------------------------------

BuildingInspectionPage::BuildingInspectionPage(QWidget* parent) : BuildingPage(parent)
{
    QWidget* page = this;
    datDags = dagsetning(page, QStringLiteral("datDags"));
    txtISheimd = binda(notandi(page, QStringLiteral("txtISheimd")), &Faersla::Skodunarmadur);

    // The controls of this group have the frame as their parent, so that synaUtihusaramma can swap
    // them all, with their labels, by showing one frame and hiding the other.
    frm5 = forms::control<QGroupBox>(page, QStringLiteral("frm5"));
    cmbThak_g = binda(listi(frm5, QStringLiteral("cmbThak_g")), &Faersla::ThakGaedi);
    cmbThak_a = binda(listi(frm5, QStringLiteral("cmbThak_a")), &Faersla::ThakAstand);
    cmbUpph_v = binda(listi(frm5, QStringLiteral("cmbUpph_v")), &Faersla::UpphitunVeita);
    cmbUpph_k = binda(listi(frm5, QStringLiteral("cmbUpph_k")), &Faersla::UpphitunKerfi);
    cmbUtv_g = binda(listi(frm5, QStringLiteral("cmbUtv_g")), &Faersla::UtveggirGaedi);
    cmbUtv_a = binda(listi(frm5, QStringLiteral("cmbUtv_a")), &Faersla::UtveggirAstand);
    cmbUtv_f = binda(listi(frm5, QStringLiteral("cmbUtv_f")), &Faersla::FragangurUtveggja);
    txtILyfta = binda(heiltala(frm5, QStringLiteral("txtILyfta")), &Faersla::Lyftur);
    txtIArinn = binda(heiltala(frm5, QStringLiteral("txtIArinn")), &Faersla::Arinn);
    // Limited to two digits but not bound, because the record keeps this value as text.
    txtIFlokk = svid(frm5, QStringLiteral("txtIFlokk"), QStringLiteral("[0-9]{0,2}"));
    auto* b = new QGridLayout(frm5);
    rod(b, 0, 0, QStringLiteral("Þak gæði"), cmbThak_g);
    rod(b, 1, 0, QStringLiteral("Þak ástand"), cmbThak_a);
    rod(b, 2, 0, QStringLiteral("Upphitun veita"), cmbUpph_v);
    rod(b, 3, 0, QStringLiteral("Upphitun kerfi"), cmbUpph_k);
    rod(b, 0, 2, QStringLiteral("Útveggir gæði"), cmbUtv_g);
    rod(b, 1, 2, QStringLiteral("Útveggir ástand"), cmbUtv_a);
    rod(b, 2, 2, QStringLiteral("Frág. útveggja"), cmbUtv_f);
    rod(b, 4, 0, QStringLiteral("Lyftur"), txtILyfta);
    rod(b, 5, 0, QStringLiteral("Arinn"), txtIArinn);
    rod(b, 3, 2, QStringLiteral("Flokkur"), txtIFlokk);

    frm10 = forms::control<QGroupBox>(page, QStringLiteral("frm10"));
    // Not bound, since one entry here holds two record members, the class and its sign.
    cmbUhus_g = listi(frm10, QStringLiteral("cmbUhus_g"));
    cmbUhus_g->setMinimumContentsLength(28);
    cmbUhus_a = binda(listi(frm10, QStringLiteral("cmbUhus_a")), &Faersla::UtihusAstand);
    cmbEirett = binda(listi(frm10, QStringLiteral("cmbEirett")), &Faersla::Eignarettur);
    txtIFjgrip = binda(heiltala(frm10, QStringLiteral("txtIFjgrip")), &Faersla::FjoldiGripa);
    auto* u = new QGridLayout(frm10);
    rod(u, 0, 0, QStringLiteral("Útihús gæði"), cmbUhus_g);
    rod(u, 1, 0, QStringLiteral("Útihús ástand"), cmbUhus_a);
    rod(u, 2, 0, QStringLiteral("Eignaréttur"), cmbEirett);
    rod(u, 3, 0, QStringLiteral("Fj. gripa"), txtIFjgrip);
    // Hidden until syna knows whether the part is an outbuilding.
    frm10->hide();

    auto* g = new QGridLayout;
    rod(g, 0, 0, QStringLiteral("Skoðunardagur sameignar"), datDags);
    rod(g, 0, 2, QStringLiteral("Skoðunarmaður"), txtISheimd);
    // The empty column takes the spare width, which keeps the two fields above together at the
    // left.
    g->setColumnStretch(4, 1);
    auto* v = new QVBoxLayout(page);
    v->addLayout(g);
    v->addWidget(frm5);
    v->addWidget(frm10);
    v->addStretch();
}

// The grade and condition lists are filled with the record's current code in hand, so the shared
// record must be read before this runs.
void BuildingInspectionPage::fyllaLista()
{
    fylla(cmbEirett, Eignarettur);
    fylla(cmbUpph_v, core::Upphitunarveitur());
    fylla(cmbUpph_k, core::Upphitunarkerfi());
    fylla(cmbUtv_f, FragangurUtveggja);
    fylla(cmbUhus_g, UtihusGaedi);
    fylla(cmbUhus_a, UtihusAstand);
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    FyllaGaedi(cmbUtv_g, f.UtveggirGaedi);
    FyllaGaedi(cmbThak_g, f.ThakGaedi);
    FyllaAstand(cmbUtv_a, f.UtveggirAstand);
    FyllaAstand(cmbThak_a, f.ThakAstand);
}

// `utihus` decides both which frame is seen and how the grade is looked up; the caller has to
// supply it, as it is not worked out here.
void BuildingInspectionPage::syna(const records::Matshlutafaersla& f, bool utihus)
{
    datDags->setText(f.Skodunardagur);
    synaReiti(f);
    txtIFlokk->setText(f.Flokkur);
    synaUtihusaramma(utihus);
    // The sign of a grade came trimmed: a grade without one is its blank.
    const QString formerki = f.UtihusGaedi.isEmpty() ? QStringLiteral(" ") : f.UtihusGaedi;
    // Class "2" without a sign is looked up as "2 ", the start of "2   Sæmilegt"; "2" alone would
    // fit "2+" just as well.
    velja(cmbUhus_g, utihus ? f.Flokkur + formerki : f.UtihusGaedi);
}

void BuildingInspectionPage::tengjaGeymslur(Geymslur& g)
{
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    records::Matshlutafaersla* fp = &f;
    geymaReiti(g);
    // "3-  Illa byggt úr gömlu" is stored as class "3" and sign "-"; an entry without a sign
    // stores a blank. The field txtIFlokk writes the same class member, but the two controls sit
    // in different frames, of which synaUtihusaramma shows one at a time.
    g.insert(cmbUhus_g, [this, fp] {
        const QString t = cmbUhus_g->currentText();
        fp->Flokkur = t.left(1);
        fp->UtihusGaedi = t.mid(1, 1);
    });
    texti(g, txtIFlokk, f.Flokkur, obreytt);
}

// Names the controls of both frames, whichever is showing, so the caller need not know the kind of
// building.
QList<QWidget*> BuildingInspectionPage::breytanleg() const
{
    return {datDags,  txtISheimd, cmbThak_g, cmbThak_a, cmbUpph_v, cmbUpph_k, cmbUtv_g,  cmbUtv_a,
            cmbUtv_f, txtILyfta,  txtIArinn, txtIFlokk, cmbUhus_g, cmbUhus_a, cmbEirett, txtIFjgrip};
}

void BuildingInspectionPage::synaUtihusaramma(bool utihus)
{
    frm5->setVisible(!utihus);
    frm10->setVisible(utihus);
}

// --- Page "&Mat" ---------------------------------------------------------------------------

BuildingValuationPage::BuildingValuationPage(QWidget* parent) : BuildingPage(parent)
{
    QWidget* page = this;
    cmbTegmat = binda(listi(page, QStringLiteral("cmbTegmat")), &Faersla::TegundMats);
    // Not bound because its codes have two digits, where binda would keep only the first.
    cmbModel = listi(page, QStringLiteral("cmbModel"));
    cmbFlk2 = binda(listi(page, QStringLiteral("cmbFlk2")), &Faersla::Vidhaldseinkunn);
    cmbEinkun = binda(listi(page, QStringLiteral("cmbEinkun")), &Faersla::Urelding);
    cmbAfskr = binda(listi(page, QStringLiteral("cmbAfskr")), &Faersla::Afskriftir);
    txtIAfskar = heiltala(page, QStringLiteral("txtIAfskar"));
    datMdags = dagsetning(page, QStringLiteral("datMdags"));
    txtFEst = tala(page, QStringLiteral("txtFEst"));
    txtIMMadur = binda(notandi(page, QStringLiteral("txtIMMadur")), &Faersla::Matsmadur);
    txtFLeidr = tala(page, QStringLiteral("txtFLeidr"));
    txtFAest = tala(page, QStringLiteral("txtFAest"));

    auto* g = new QGridLayout(page);
    rod(g, 0, 0, QStringLiteral("Teg. mats."), cmbTegmat);
    rod(g, 1, 0, QStringLiteral("Vélmatsmódel"), cmbModel);
    rod(g, 2, 0, QStringLiteral("Viðhaldseinkunn"), cmbFlk2);
    rod(g, 3, 0, QStringLiteral("Úrelding"), cmbEinkun);
    // The label is kept so that it can be hidden below along with its list.
    QLabel* afskriftir = rod(g, 4, 0, QStringLiteral("Afskriftir"), cmbAfskr);
    rod(g, 5, 0, QStringLiteral("Afskriftar ár"), txtIAfskar);
    rod(g, 0, 2, QStringLiteral("Metið"), datMdags);
    rod(g, 1, 2, QStringLiteral("EST"), txtFEst);
    rod(g, 2, 2, QStringLiteral("Metið af"), txtIMMadur);
    rod(g, 3, 2, QStringLiteral("Leiðréttingarst."), txtFLeidr);
    rod(g, 4, 2, QStringLiteral("AEST"), txtFAest);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    // The depreciation is chosen by the window, not by the user.
    afskriftir->hide();
    cmbAfskr->hide();
}

void BuildingValuationPage::fyllaLista()
{
    fylla(cmbFlk2, Vidhald);
    fylla(cmbEinkun, Urelding);
    fylla(cmbAfskr, Afskriftir);
    fylla(cmbModel, Velmatsmodel);
    FyllaMatsadferd(cmbTegmat, records::gMatshlutafaersla.TegundMats);
}

// synaReiti must come first: the kind of valuation is then read from the list's current text, and
// entries beginning with H or U open the EST, AEST and valuation date fields for typing.
void BuildingValuationPage::syna(const records::Matshlutafaersla& f)
{
    synaReiti(f);
    txtFLeidr->setText(f.Leidrettingarstudull);
    txtFEst->setText(f.Est);
    txtFAest->setText(f.Aest);
    const QString tegmat = cmbTegmat->currentText();
    virkjaMatssvid(tegmat.startsWith(u'H') || tegmat.startsWith(u'U'));
    datMdags->setText(f.Matsdagur);
    txtIAfskar->setText(QString::number(core::leadingNumber(f.Afskriftarar)));
    velja(cmbModel, f.Velmatsmodel);
}

void BuildingValuationPage::tengjaGeymslur(Geymslur& g)
{
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    records::Matshlutafaersla* fp = &f;
    geymaReiti(g);
    // Takes both digits: "11: Einbýlishúsamódel" is stored as "11", and the blank entry as two
    // blanks.
    g.insert(cmbModel, [this, fp] { fp->Velmatsmodel = cmbModel->currentText().left(2); });
    // The years are kept as text but pass through a number, which drops leading zeros, as syna
    // does when it shows them.
    texti(g, txtIAfskar, f.Afskriftarar,
          [](const QString& t) { return QString::number(core::leadingNumber(t)); });
    texti(g, txtFLeidr, f.Leidrettingarstudull, kommuTexti);
    texti(g, txtFAest, f.Aest, obreytt);
    texti(g, txtFEst, f.Est, snyrt);
}

QList<QWidget*> BuildingValuationPage::breytanleg() const
{
    return {cmbTegmat, cmbModel, cmbAfskr, txtIAfskar, txtIMMadur, txtFLeidr, txtFEst, txtFAest};
}

// Read-only state and tab stop change together, so the Tab key does not halt at a field that
// cannot be typed in.
void BuildingValuationPage::virkjaMatssvid(bool virkt)
{
    for (QLineEdit* f : {txtFEst, txtFAest, datMdags}) {
        f->setReadOnly(!virkt);
        byggingarsvid::setTabStop(f, virkt);
    }
}

// Picks a depreciation from the first character of the outer wall code, but only while none is
// chosen; the blank entry trims to nothing and counts as none. Wall code "3" is found in "238" and
// selects "3: 1,33%". A code found in no row leaves the list as it is. The list must have been
// filled before this is called.
void BuildingValuationPage::sjalfvirkarAfskriftir(const QString& utveggir)
{
    if (cmbAfskr->currentText().trimmed().isEmpty()) {
        static const struct {
            const char* efni;
            const char* afskrift;
        } Afskriftir[] = {{"14", "2: 1,00%"}, {"238", "3: 1,33%"}, {"5679", "4: 2,00%"}, {"0", "6: 4,00%"}};
        const QString efni = utveggir.left(1);
        // The test for an empty code is needed because every string contains the empty string:
        // each row would match and the last would win.
        for (const auto& a : Afskriftir)
            if (!efni.isEmpty() && QLatin1String(a.efni).contains(efni))
                cmbAfskr->setCurrentIndex(cmbAfskr->findText(QString::fromUtf8(a.afskrift)));
    }
    // Stored at once and in every case, so the record agrees with the list even when the choice
    // was already there.
    records::gMatshlutafaersla.Afskriftir = cmbAfskr->currentText().left(1);
}

// --- The area frame ------------------------------------------------------------------------

BuildingAreaFrame::BuildingAreaFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("frmFlatarmal"));
    const auto f = [this](const char* name) { return tala(this, QLatin1String(name)); };
    txtFBrm2 = f("txtFBrm2");
    txtFKjalm2 = f("txtFKjalm2");
    txtFSvalm2 = f("txtFSvalm2");
    txtFSerm2 = f("txtFSerm2");
    txtFSamm2 = f("txtFSamm2");
    txtFSamflm = f("txtFSamflm");
    txtFSkflm = f("txtFSkflm");
    txtFBrm3 = f("txtFBrm3");
    txtFSerm3 = f("txtFSerm3");
    txtFUmmal = f("txtFUmmal");
    txtFMhaed = f("txtFMhaed");
    txtFUtvm2 = f("txtFUtvm2");
    auto* g = new QGridLayout(this);
    rod(g, 0, 0, QStringLiteral("Brúttó m2"), txtFBrm2);
    rod(g, 1, 0, QStringLiteral("Kjallar m2"), txtFKjalm2);
    rod(g, 2, 0, QStringLiteral("Svala m2"), txtFSvalm2);
    rod(g, 3, 0, QStringLiteral("Séreigna m2"), txtFSerm2);
    rod(g, 0, 2, QStringLiteral("Sameigna m2"), txtFSamm2);
    rod(g, 1, 2, QStringLiteral("Sk. flm. sameigna"), txtFSamflm);
    rod(g, 2, 2, QStringLiteral("Sk. flm. samtals"), txtFSkflm);
    rod(g, 3, 2, QStringLiteral("Brúttó m3"), txtFBrm3);
    rod(g, 0, 4, QStringLiteral("Eininga m3"), txtFSerm3);
    rod(g, 1, 4, QStringLiteral("Ummál m"), txtFUmmal);
    rod(g, 2, 4, QStringLiteral("Meðalhæð m"), txtFMhaed);
    rod(g, 3, 4, QStringLiteral("Útveggir m2"), txtFUtvm2);
}

// The texts go into the fields as the record has them, without reformatting. The table holds
// pointers into `f`, which are used only within this call.
void BuildingAreaFrame::syna(const records::Matshlutafaersla& f)
{
    const std::pair<QLineEdit*, const QString*> svid[] = {
        {txtFBrm2, &f.Bruttom2},      {txtFKjalm2, &f.Kjallaram2}, {txtFSvalm2, &f.Svalam2},
        {txtFSerm2, &f.Sereignam2},   {txtFSamm2, &f.Sameignam2},  {txtFSamflm, &f.SkFlmSameigna},
        {txtFSkflm, &f.SkFlmSamtals}, {txtFBrm3, &f.Bruttom3},     {txtFSerm3, &f.Einingam3},
        {txtFUmmal, &f.Ummal},        {txtFMhaed, &f.Medalhaed},   {txtFUtvm2, &f.Utveggjam2}};
    for (const auto& [control, value] : svid)
        control->setText(*value);
}

// Most of these fields are stored trimmed and through core::PunktIKommu; the others keep their own
// form. The total wall area gets no handler, because reiknaUtveggi stores it.
void BuildingAreaFrame::tengjaGeymslur(Geymslur& g)
{
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    records::Matshlutafaersla* fp = &f;
    // The pointers lead into the shared record, so the references that texti captures stay valid
    // after this array is gone.
    for (const auto& [svid, reitur] :
         {std::pair{txtFBrm2, &f.Bruttom2}, std::pair{txtFKjalm2, &f.Kjallaram2},
          std::pair{txtFSvalm2, &f.Svalam2}, std::pair{txtFSerm2, &f.Sereignam2},
          std::pair{txtFSamm2, &f.Sameignam2}, std::pair{txtFSkflm, &f.SkFlmSamtals}})
        texti(g, svid, *reitur, kommuTexti);
    texti(g, txtFSamflm, f.SkFlmSameigna, obreytt);
    texti(g, txtFBrm3, f.Bruttom3, snyrt);
    texti(g, txtFSerm3, f.Einingam3, snyrt);
    // The height is stored before the calculation, which reads the record and not the fields. The
    // perimeter is already there, as it is stored with each change of its text.
    g.insert(txtFMhaed, [this, fp] {
        fp->Medalhaed = kommuTexti(txtFMhaed->text());
        reiknaUtveggi();
    });
    // The perimeter is stored as it is typed, not on leaving.
    connect(txtFUmmal, &QLineEdit::textChanged, this, [fp](const QString& t) { fp->Ummal = kommuTexti(t); });
}

// The wall area is left out because it is calculated from the perimeter and the height.
QList<QWidget*> BuildingAreaFrame::breytanleg() const
{
    return {txtFBrm2, txtFKjalm2, txtFBrm3, txtFUmmal, txtFMhaed};
}

// Wall area is perimeter times mean height: "42,5" and "2,6" give "110,5". If either is empty or
// no number it counts as 0, and the area becomes "0", replacing what was there. Field and record
// are set together so that they agree.
void BuildingAreaFrame::reiknaUtveggi()
{
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    txtFUtvm2->setText(tugabrotTexti(tugabrot(f.Ummal) * tugabrot(f.Medalhaed)));
    records::gMatshlutafaersla.Utveggjam2 = txtFUtvm2->text();
}

} // namespace valuation
