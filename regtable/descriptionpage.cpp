#include "regtable/descriptionpage.h"

#include "core/reply.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/windowroutines.h"
#include "records/codelists.h"
#include "records/recordvars.h"
#include "records/regionlists.h"
#include "regtable/requests.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <vector>

namespace regtable {

namespace {

constexpr int LysingLesStaerd = 256;
constexpr int TalaLengd = 4;

// The fixed lists: their items, each ended by the blank "no choice".
const QStringList Afstada{QStringLiteral("1: Sérstætt/Einb."), QStringLiteral("2: Miðja/Parh."),
                          QStringLiteral("3: Endi/Raðhús"), QStringLiteral(" ")};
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
const QStringList Upphitunarveita{QStringLiteral("1: Hitaveita"), QStringLiteral("2: Olíukynding"),
                                  QStringLiteral("3: Rafmagnskynding"), QStringLiteral("4: Fjarhitun"),
                                  QStringLiteral(" ")};
const QStringList Upphitunarkerfi{QStringLiteral("1: Miðstöð"), QStringLiteral("2: Lofthitun"),
                                  QStringLiteral("3: Geislahitun"), QStringLiteral("4: Þilofnar"),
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
    return f;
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
    cmbmBstig->setEnabled(false);
    datmbdags = forms::editField(this, QStringLiteral("datmbdags"));
    txtPByggar =
        forms::editField(this, QStringLiteral("txtPByggar"), QStringLiteral("Fokheldisár matshluta"));
    txtPByggar->setInputMask(QStringLiteral("####"));
    txtILyftur = tala(this, QStringLiteral("txtILyftur"), QStringLiteral("Fjöldi lyfta í matshluta"));

    auto* g = new QGridLayout(this);
    const std::pair<const char*, QWidget*> vinstri[] = {
        {"Afstaða", cmbAfst},      {"Undirstöður", cmbUndir}, {"Botnplata", cmbBotn},
        {"Milliplötur", cmbMilli}, {"Þakvirki", cmbThak},     {"Útveggir", cmbEfnu},
        {"Burðargrind", cmbEfnb},  {"Upph.veita", cmbUpph_v}, {"Upph.kerfi", cmbUpph_k},
        {"Fráveita", cmbFrav},
    };
    const std::pair<const char*, QWidget*> haegri[] = {
        {"Hæðir", txtIFjhaed},   {"Kjallarahæðir", txtIFjkjal},  {"Fj.séreigna", txtIFjser},
        {"Fj.íbúða", txtIFjib},  {"Byggingarstig", cmbBstig},    {"Dags.  byggingarstigs", datBdags},
        {"Matsstig", cmbmBstig}, {"Dags. matsstigs", datmbdags}, {"Byggingarár", txtPByggar},
        {"Lyftur", txtILyftur},
    };
    const auto setja = [&](const auto& dalkur, int c) {
        int r = 0;
        for (const auto& [texti, styring] : dalkur) {
            auto* l = forms::control<QLabel>(this, QStringLiteral("Label1"), QString::fromUtf8(texti));
            l->setProperty("Index", int(Label1.size()));
            Label1.append(l);
            g->addWidget(l, r, c);
            g->addWidget(styring, r, c + 1);
            ++r;
        }
    };
    setja(vinstri, 0);
    setja(haegri, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(10, 1);

    datBdags->installEventFilter(this);
    // The number fields: a change is a change of the description, and Enter
    // goes on to the next field of their chain.
    m_talnaRod = {{txtIFjhaed, txtIFjkjal}, {txtIFjkjal, txtIFjser},  {txtIFjser, txtIFjib},
                  {txtIFjib, cmbBstig},     {txtPByggar, txtILyftur}, {txtILyftur, cmbAfst}};
    for (const auto& [reitur, naesti] : m_talnaRod) {
        reitur->installEventFilter(this);
        connect(reitur, &QLineEdit::textChanged, this, [] { records::gFaerslaBreytt = -1; });
    }
    m_efni = {cmbAfst, cmbUndir, cmbBotn, cmbMilli, cmbThak, cmbEfnu, cmbEfnb, cmbUpph_v, cmbUpph_k, cmbFrav};
    for (QComboBox* c : m_efni + QList<QComboBox*>{cmbBstig}) {
        c->installEventFilter(this);
        connect(c, &QComboBox::currentIndexChanged, this, [](int i) {
            if (i >= 0)
                records::gFaerslaBreytt = -1;
        });
    }
}

LysingSida::Listar LysingSida::fyllaLista(const std::function<void(QComboBox* listi)>& ekkiFyllt)
{
    // Filling a list is no choice of the user's.
    std::vector<QSignalBlocker> hljod;
    hljod.reserve(16);
    for (QComboBox* c : findChildren<QComboBox*>())
        hljod.emplace_back(c);
    const std::pair<QComboBox*, const QStringList*> fastir[] = {
        {cmbAfst, &Afstada},           {cmbUndir, &Undirstodur}, {cmbBotn, &Botnplata},
        {cmbMilli, &Milliplotur},      {cmbThak, &Thakvirki},    {cmbUpph_v, &Upphitunarveita},
        {cmbUpph_k, &Upphitunarkerfi}, {cmbFrav, &Fraveita},
    };
    for (const auto& [c, atridi] : fastir) {
        c->clear();
        c->addItems(*atridi);
        c->setCurrentIndex(-1);
    }
    const auto kodar = [&ekkiFyllt](QComboBox* listi, const QString& tafla) {
        const bool kom = records::SaekjaKoda(listi, tafla, 2, true);
        if (!kom && ekkiFyllt)
            ekkiFyllt(listi);
        return kom;
    };
    Listar komu;
    komu.efnu = kodar(cmbEfnu, QStringLiteral("BYGGEFNI"));
    komu.efnb = kodar(cmbEfnb, QStringLiteral("BYGGEFNI"));
    records::FyllaByggingarstig(cmbmBstig);
    komu.stig = kodar(cmbBstig, QStringLiteral("BSTIG2"));
    for (QComboBox* c : {cmbEfnu, cmbEfnb, cmbmBstig, cmbBstig})
        c->setCurrentIndex(-1);
    return komu;
}

bool LysingSida::lesa(const QString& lnr, const QString& mnr)
{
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
    for (const auto& [f, svid] : reitir)
        f->setText(r.text(svid));
    datmbdags->setText(r.raw(fMBdags).toString());
}

void LysingSida::laesa()
{
    m_laest = true;
    for (QComboBox* c : findChildren<QComboBox*>())
        c->installEventFilter(this);
    for (QLineEdit* f : {txtIFjhaed, txtIFjkjal, txtIFjser, txtIFjib, txtPByggar, txtILyftur})
        f->setReadOnly(true);
}

QString LysingSida::stigKodi(const QString& texti)
{
    return texti.section(u':', 0, 0).trimmed();
}

void LysingSida::stigYfirgefid()
{
    const QString kodi = stigKodi(cmbBstig->currentText());
    if (kodi == gFyrraByggingarstig)
        return;
    const QString s = core::gDateSign.isEmpty() ? QStringLiteral(".") : core::gDateSign.left(1);
    datBdags->setText(QDate::currentDate().toString(QStringLiteral("dd") + s + QStringLiteral("MM") + s +
                                                    QStringLiteral("yyyy")));
    const bool fokhelt = kodi == QLatin1String("B2") || cmbBstig->currentText().startsWith(u'4');
    if (fokhelt && txtPByggar->text().trimmed().isEmpty())
        txtPByggar->setText(datBdags->text().right(4));
}

bool LysingSida::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int lykill = static_cast<QKeyEvent*>(event)->key();
        for (const auto& [reitur, naesti] : m_talnaRod)
            if (watched == reitur && (lykill == Qt::Key_Return || lykill == Qt::Key_Enter)) {
                naesti->setFocus();
                return true;
            }
    }
    if (watched == datBdags && event->type() == QEvent::KeyPress) {
        const int lykill = static_cast<QKeyEvent*>(event)->key();
        if (lykill == Qt::Key_Return || lykill == Qt::Key_Enter) {
            txtPByggar->setFocus();
            return true;
        }
        return false;
    }
    auto* c = qobject_cast<QComboBox*>(watched);
    if (!c)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (c == cmbBstig)
                datBdags->setFocus();
            else if (const qsizetype i = m_efni.indexOf(c); i >= 0)
                (i + 1 < m_efni.size() ? static_cast<QWidget*>(m_efni.at(i + 1)) : txtIFjhaed)->setFocus();
            return true;
        }
        // A locked list keeps its choice; Tab still moves on.
        return m_laest && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (m_laest) {
            c->setFocus();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (c == cmbBstig)
            gFyrraByggingarstig = stigKodi(c->currentText());
        break;
    case QEvent::FocusOut:
        if (c == cmbBstig)
            stigYfirgefid();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace regtable
