/*
 * Turns reply rows into lines for the linking lists and gives those lists their shared headings
 * and key handling. A Dalkar table says which reply field fills which column; Linusmidur walks it
 * for each row, and Fasteignalinur adds the Tag and the status text that the table leaves open.
 * One maker serves a whole fill, because it remembers the texts of the line before.
 */
#include "properties/linkinglists.h"

#include "core/numberreader.h"
#include "core/reply.h"
#include "core/request.h"
#include "grid/listview.h"
#include "properties/requests.h"

#include <QKeyEvent>

#include <algorithm>

namespace properties {

namespace {

constexpr int LeturSkref = 2;

// lstvFasteignir, by the fields of request 537.
constexpr Dalkar FasteignaDalkar{{"Fasteign", 1676, 10}, {"Merking", 1588, 3}, {"Staðfang", 4410, 4},
                                 {"Landnr", 1499, 9},    {"ist120", 0, 5},      {"flokkun", 0, 6},
                                 {"heinum", 0, 7},       {"Staða", 2540},       {"landnr", 0, 8}};

// Keypad + and - on a press, `smellur` on a release.
class ListaTakkar : public QObject {
public:
    ListaTakkar(grid::ListView& listi, std::function<void()> smellur)
        : QObject(&listi), m_listi(listi), m_smellur(std::move(smellur))
    {
    }

protected:
    bool eventFilter(QObject* hlutur, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The modifier keeps the + and - of the main keyboard out, so only the keypad changes
            // the font.
            if (k->modifiers() & Qt::KeypadModifier) {
                if (k->key() == Qt::Key_Plus)
                    breytaLetri(LeturSkref);
                else if (k->key() == Qt::Key_Minus)
                    breytaLetri(-LeturSkref);
            }
        } else if (e->type() == QEvent::KeyRelease && m_smellur) {
            m_smellur();
        }
        return QObject::eventFilter(hlutur, e);
    }

private:
    void breytaLetri(int breyting)
    {
        QFont letur = m_listi.font();
        const int staerd = letur.pointSize() + breyting;
        // From 3 points a minus gives 1; the next would give -1 and is dropped, since a font needs
        // a size above 0.
        if (staerd <= 0)
            return;
        letur.setPointSize(staerd);
        m_listi.setFont(letur);
    }

    grid::ListView& m_listi;
    std::function<void()> m_smellur;
};

} // namespace

qint64 TeknirLyklar::tala(QStringView lykill)
{
    // The largest qint64 has nineteen digits, so a number of eighteen digits fits.
    constexpr qsizetype MestuTolustafir = 18;
    qint64 numer = 0;
    // "012" and "12" are different keys but the same number, so a key with a leading nought stays
    // text. "0" alone is the number 0.
    if (!core::readDigits(lykill, MestuTolustafir, numer) || (lykill.size() > 1 && lykill.front() == u'0'))
        return -1;
    return numer;
}

bool TeknirLyklar::taka(QStringView lykill)
{
    const qint64 numer = tala(lykill);
    if (numer < 0) {
        const qsizetype adur = m_textar.size();
        m_textar.insert(lykill.toString());
        return m_textar.size() != adur;
    }
    // Keys 5, 9, 7: the first two only go into the vector; 7 is not above 9, so all move to the
    // set and 7 is looked up there. A second 9 takes the same way and is found, which gives false.
    if (m_iRod) {
        if (m_rodud.empty() || numer > m_rodud.back()) {
            m_rodud.push_back(numer);
            return true;
        }
        m_iRod = false;
        m_tolur.reserve(qsizetype(m_rodud.size()) * 2);
        for (const qint64 n : m_rodud)
            m_tolur.insert(n);
        m_rodud = {};
    }
    const qsizetype adur = m_tolur.size();
    m_tolur.insert(numer);
    return m_tolur.size() != adur;
}

void TeknirLyklar::sleppa(QStringView lykill)
{
    const qint64 numer = tala(lykill);
    if (numer < 0) {
        m_textar.remove(lykill.toString());
    } else if (!m_iRod) {
        // The vector is sorted, which the binary search below needs, and erasing keeps it so.
        // After 5, 9 and the release of 9, taka accepts 9 again because it is above 5.
        m_tolur.remove(numer);
    } else if (const auto stadur = std::lower_bound(m_rodud.begin(), m_rodud.end(), numer);
               stadur != m_rodud.end() && *stadur == numer) {
        m_rodud.erase(stadur);
    }
}

void setjaDalka(grid::ListView& listi, Dalkar dalkar)
{
    listi.ClearColumnHeaders();
    for (const Dalkur& d : dalkar)
        listi.AddColumnHeader(QString::fromUtf8(d.heiti), d.breidd);
}

grid::ListItem* linaUrRod(const core::ReplyRow& rod, int lykill, Dalkar dalkar)
{
    return Linusmidur(lykill, dalkar)(rod);
}

Linusmidur::Linusmidur(int lykill, Dalkar dalkar) : m_lykill(lykill), m_dalkar(dalkar)
{
    m_adur.resize(qsizetype(dalkar.size()));
    int n = 0;
    for (const Dalkur& d : dalkar) {
        // In FasteignaDalkar "Staða" has no field and "landnr" at place 8 has one, so m_sidasti
        // becomes 8. It stays 0 when no column after the first has a field.
        if (n > 0 && d.svid > 0)
            m_sidasti = n;
        ++n;
    }
}

void Linusmidur::setja(grid::ListItem& lina, int dalkur, QStringView texti)
{
    QString& adur = m_adur[dalkur];
    // A null and an empty text compare equal, so the null state is compared on its own. When
    // nothing differs, the kept QString goes to the line without a new one being made.
    if (adur.size() != texti.size() || adur.isNull() != texti.isNull() || QStringView(adur) != texti)
        adur = texti.toString();
    lina.SetSubItem(dalkur, adur);
}

grid::ListItem* Linusmidur::operator()(const core::ReplyRow& rod)
{
    const QStringView numer = rod[m_lykill];
    const Dalkur* d = m_dalkar.begin();
    // A key of digits, as nearly every one is, is held as its number: no
    // key text is made for a line until a key is looked for.
    grid::ListItem* lina = nullptr;
    if (const qint64 tala = TeknirLyklar::tala(numer); tala >= 0) {
        lina = grid::ListView::MakeItem('K', tala, rod.text(d->svid));
    } else {
        QString k;
        k.reserve(numer.size() + 1);
        k.append(u'K').append(numer);
        lina = grid::ListView::MakeItem(k, rod.text(d->svid));
    }
    if (m_sidasti > 0)
        setja(*lina, m_sidasti, rod[d[m_sidasti].svid]);
    // `d` and `n` step together from column 0, which is already the line's text. Columns without a
    // field stay unset for the caller.
    for (int n = 1; ++d != m_dalkar.end(); ++n)
        if (d->svid > 0 && n != m_sidasti)
            setja(*lina, n, rod[d->svid]);
    return lina;
}

void setUpFasteignir(grid::ListView& listi)
{
    setjaDalka(listi, FasteignaDalkar);
}

QString stoduTexti(QStringView stada)
{
    if (stada == u"0")
        return QStringLiteral("Óstaðfest/Ný");
    if (stada == u"1")
        return QStringLiteral("Staðfest");
    if (stada == u"2")
        return QStringLiteral("Óvirk");
    return {};
}

Fasteignalinur::Fasteignalinur() : m_linur(2, FasteignaDalkar) {}

grid::ListItem* Fasteignalinur::operator()(const core::ReplyRow& rod)
{
    grid::ListItem* lina = m_linur(rod);
    lina->SetTag(rod.text(2));
    // FStada has field 0 in the table, so m_linur left it open; the state is in field 1.
    lina->SetSubItem(FStada, stoduTexti(rod[1]));
    return lina;
}

grid::ListItem* fasteignalina(const core::ReplyRow& rod)
{
    return Fasteignalinur()(rod);
}

void tengjaLista(grid::ListView& listi, QObject* mottakari, std::function<void()> smellur)
{
    // The lambda must copy `smellur` here, before the move below empties it. The filter is a child
    // of the list and is deleted with it.
    if (smellur)
        QObject::connect(&listi, &QTreeWidget::itemClicked, mottakari, [smellur] { smellur(); });
    listi.installEventFilter(new ListaTakkar(listi, std::move(smellur)));
}

} // namespace properties
