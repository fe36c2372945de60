/*
 * Sends vocabulary requests to the server and turns the reply rows into list items, keyed
 * collections or single strings. The list fillers work through ListControl, which hides whether a
 * combo box or a list box is being filled, and block selection signals while they add items. An
 * item's number is kept under ItemDataRole, normally as the code itself when that reads as a
 * number. The classification and the street designators also live in shared collections, which are
 * emptied and rebuilt on every load, so pointers into them should not be held across a reload.
 */
#include "records/codelists.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "core/errortexts.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/user.h"
#include "forms/windowregistry.h"
#include "records/frmNotk.h"
#include "search/colGotur.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

namespace records {

KeyedCollection<clsist120> gIst120col;

namespace {

// These markers are data rows that close a listing. SaekjaIst120 compares the first with field 1
// of each row, and readStreets passes the second to the reply's own loop.
const QString Ist120Endir = QStringLiteral("&&&&");
const QString GoturEndir = QStringLiteral("&&&");

// A code counts as a number when the whole field reads as one (the item
// number is a 32-bit integer).
bool numericCode(const QString& field, int* value)
{
    // The conversion fails for an empty field and for trailing text such as "12A", and then *value
    // is left untouched. Leading zeros are accepted, so "012" reads as 12.
    bool ok = false;
    const int v = field.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Two designator identifiers are the same when they are the same number, or
// the same text when either is not a number.
bool sameIdentifier(const QString& a, const QString& b)
{
    // "012" and "12" are the same designator here, although their texts differ. This matters
    // because a number stored as item data comes back without its leading zeros.
    int x = 0, y = 0;
    if (numericCode(a, &x) && numericCode(b, &y))
        return x == y;
    return a == b;
}

// The street list item of a row of request 852: the name, then the Roman
// numeral and the suffix where they are given.
QString streetText(const core::ReplyRow& row)
{
    // Fields "Gata", "II" and "A" give "Gata II A"; with both extras empty the result is just
    // "Gata", without a trailing space.
    QString text = row.text(4);
    const QStringView romversk = row[5];
    const QStringView vidskeyti = row[6];
    for (QStringView part : {romversk, vidskeyti})
        if (!part.isEmpty()) {
            text += u' ';
            text += part;
        }
    return text;
}

// Sends request 852 into a fresh gGoturcol and hands each designator row to
// `perRow`. False when the request failed.
template <class PerRow> bool readStreets(const QString& texti, PerRow perRow)
{
    // The shared collection is emptied before the request goes out, so after a failed request it
    // holds no streets instead of those of the previous settlement.
    search::gGoturcol = search::colGotur();
    core::Reply reply(core::LesaStadvisa, texti, core::gRadafjoldi, 600);
    if (!reply.ok())
        return false;
    for (const core::ReplyRow& row : reply.until(GoturEndir)) {
        const QString audkenni = row.text(2);
        bool ok = false;
        int tegund = row[3].toInt(&ok);
        // The range is checked before the narrowing to qint16 below, where 40000 would otherwise
        // wrap to -25536.
        if (!ok || tegund < -32768 || tegund > 32767) {
            // An unreadable type is shown as undefined rather than dropping the street.
            core::SkrifaLogg(QStringLiteral("Ógild tegund staðvísis í röð: ") + row.line());
            tegund = 0;
        }
        if (!search::gGoturcol.Add(audkenni, qint16(tegund), row.text(5), QStringLiteral("K") + audkenni))
            core::SkrifaLogg(QStringLiteral("Staðvísir kemur tvisvar, fyrri haldið: ") + row.line());
        // The callback runs even when Add refused a repeated identifier, so a list filled through
        // it shows both rows while the collection keeps the first.
        perRow(row, audkenni);
    }
    return true;
}

} // namespace

// --- ListControl ---------------------------------------------------------------

QWidget* ListControl::widget() const
{
    // The combo box wins when set. The casts give both branches one common type, which the
    // conditional operator needs.
    return m_combo ? static_cast<QWidget*>(m_combo) : static_cast<QWidget*>(m_list);
}

int ListControl::count() const
{
    if (m_combo)
        return m_combo->count();
    return m_list ? m_list->count() : 0;
}

void ListControl::clear()
{
    if (m_combo)
        m_combo->clear();
    else if (m_list)
        m_list->clear();
}

int ListControl::addItem(const QString& text)
{
    return insertItem(count(), text);
}

int ListControl::insertItem(int position, const QString& text)
{
    // With three items, position 9 becomes 3 and position -1 becomes 0. The clamped value is
    // returned, so callers can pass it straight to setItemData.
    const int at = std::clamp(position, 0, count());
    if (m_combo) {
        // A combo box selects its first item by itself; a code list stays
        // without a selection until the user makes one, so no code is chosen
        // for the user.
        const bool wasEmpty = m_combo->count() == 0;
        // Whether the combo was empty has to be noted before this insertion, since the count is at
        // least one afterwards.
        m_combo->insertItem(at, text);
        if (wasEmpty && !m_combo->isEditable())
            m_combo->setCurrentIndex(-1);
    } else if (m_list) {
        m_list->insertItem(at, text);
    }
    return at;
}

QString ListControl::itemText(int position) const
{
    if (m_combo)
        return m_combo->itemText(position);
    if (m_list && m_list->item(position))
        return m_list->item(position)->text();
    return QString();
}

QVariant ListControl::itemData(int position) const
{
    if (m_combo)
        return m_combo->itemData(position, ItemDataRole);
    if (m_list && m_list->item(position))
        return m_list->item(position)->data(ItemDataRole);
    return QVariant();
}

void ListControl::setItemData(int position, const QVariant& data)
{
    if (m_combo)
        m_combo->setItemData(position, data, ItemDataRole);
    else if (m_list && m_list->item(position))
        m_list->item(position)->setData(ItemDataRole, data);
}

int ListControl::currentIndex() const
{
    if (m_combo)
        return m_combo->currentIndex();
    if (m_list) {
        // A list box can have a current item, the one with the keyboard focus, that is not
        // selected. Such an item counts as no selection.
        const QListWidgetItem* item = m_list->currentItem();
        return item && item->isSelected() ? m_list->row(item) : -1;
    }
    return -1;
}

void ListControl::setCurrentIndex(int position)
{
    if (m_combo) {
        m_combo->setCurrentIndex(position);
    } else if (m_list) {
        // A position outside the list clears the selection, and the current row is reset along
        // with it so that currentIndex() gives -1.
        if (position < 0 || position >= m_list->count()) {
            m_list->setCurrentRow(-1);
            m_list->clearSelection();
        } else {
            m_list->setCurrentRow(position);
        }
    }
}

// --- Code tables -------------------------------------------------------------------

bool SaekjaKoda(ListControl listi, const QString& tafla, int n, bool audFyrst, Midlaravilla villa)
{
    // Counts the items in the list, the blank one included, and so doubles as the position of the
    // next item to be added.
    int fjoldi = 0;
    {
        // Filling raises no selection events, as adding items never did.
        const QSignalBlocker blocker(listi.widget());
        listi.clear();
        if (audFyrst) {
            listi.addItem(QStringLiteral(" "));
            fjoldi = 1;
        }
    }
    // Kept in a named variable so that it stays in force until the function returns, through both
    // the sending and the reading of the reply.
    const core::EiginVilluskil eigin(villa == Midlaravilla::Kallandi);
    core::Reply reply(core::LesaKodatoflu, core::argText({tafla}), core::gRadafjoldi, 255);
    if (!reply.ok()) {
        const QString texti = QStringLiteral("Tókst ekki að sækja kóða ") + tafla;
        // A failure without a server error code gets a box even under Kallandi, because the caller
        // then has no code to report from.
        if (villa == Midlaravilla::Birta || core::gBeidniStada.errorCode() == 0)
            forms::iMsgBox(texti, forms::vbCritical);
        core::SkrifaLogg(texti);
        return false;
    }

    const QSignalBlocker blocker(listi.widget());
    const int fyrsta = fjoldi;
    for (const core::ReplyRow& row : reply) {
        const QString kodi = row.text(1);
        const int at = listi.addItem(n > 0 ? kodi + QStringLiteral(": ") + row.text(n) : kodi);
        int numer = 0;
        // With a blank first item and the codes "A", "12" and "B", the items get the numbers 1, 12
        // and 3. A position used in place of a code can thus equal a real numeric code elsewhere
        // in the same list.
        listi.setItemData(at, numericCode(kodi, &numer) ? numer : fjoldi);
        ++fjoldi;
    }
    // The blank item does not count as a row, so a table without codes gives false even though the
    // list holds one item.
    if (fjoldi == fyrsta)
        return false;
    core::SkrifaLogg(QStringLiteral("Tókst að finna (") + tafla + ')');
    return true;
}

void SaekjaSveitarfelog(QComboBox* cmb)
{
    if (!cmb)
        return;
    ListControl listi(cmb);
    core::Reply reply(core::SaekjaSveitarfelogNotanda, core::argText({core::gNotandanumer, "KORVALE"}), 0, 80);
    if (!reply.ok()) {
        // When the request fails, the items already in the combo box stay and the first of them is
        // selected, or none if it is empty.
        cmb->setCurrentIndex(cmb->count() > 0 ? 0 : -1);
        return;
    }
    {
        const QSignalBlocker blocker(cmb);
        // The numbers already listed: the part of each item before ":".
        QSet<QString> listud;
        for (int i = 0; i < cmb->count(); ++i)
            listud.insert(core::SaekjaSvid(cmb->itemText(i), 1, QStringLiteral(":")));
        int fjoldi = 0;
        for (const core::ReplyRow& row : reply) {
            const QString numer = row.text(1);
            if (!listud.contains(numer)) {
                // Recording each added number also keeps out a municipality that the reply itself
                // repeats.
                listud.insert(numer);
                const int at = listi.addItem(numer + QStringLiteral(": ") + row.text(3));
                int tala = 0;
                listi.setItemData(at, numericCode(numer, &tala) ? tala : fjoldi);
            }
            // Skipped rows are counted too, so the number given to a code that is not numeric is
            // its place in the reply, not in the combo box.
            ++fjoldi;
        }
    }
    // This stands outside the blocker's block, so a change of selection is signalled to the
    // window.
    cmb->setCurrentIndex(cmb->count() > 0 ? 0 : -1);
}

// --- Settlements and usage codes into the picker --------------------------------------

void SaekjaByggdir(records::frmNotk& val, const QString& gildi)
{
    core::Reply reply(core::LesaByggdir, QString(), core::gRadafjoldi, 256);
    // The picker is cleared whether or not the request succeeded, so a failed reload does not
    // leave the earlier settlements on view.
    val.hreinsa();
    if (!reply.ok()) {
        core::tellRequestFailure(core::failedRequestText(QStringLiteral("sækja byggðir")),
                                 forms::vbInformation);
        return;
    }
    // For "1000-02" this is "1000", and the rows of that municipality alone are kept. An empty
    // value keeps every row and selects none.
    const QString hofud = gildi.left(4);
    QStringList linur;
    int valin = -1;
    for (const core::ReplyRow& row : reply) {
        const QString sveitarfelag = row.text(1);
        const QString byggd = row.text(2);
        if (gildi.isEmpty() || sveitarfelag == hofud) {
            linur.append(sveitarfelag + '-' + byggd + QStringLiteral(" :") + row.text(3));
            if (!gildi.isEmpty() && sveitarfelag + '-' + byggd == gildi)
                valin = int(linur.size()) - 1;
        }
    }
    // The selected position counts within the filtered lines, not the reply: if "1000-02" is the
    // second line kept, it is 1. It stays -1 when the value is not found.
    val.setjaByggdir(linur, valin);
    // "Meira" reloads the list while the picker is already open.
    if (!val.isVisible())
        forms::execModal(val);
}

void SaekjaNotkunarlista(records::frmNotk& val, int fra, int til, int stada)
{
    core::Reply reply(core::LesaNotkunarkoda, core::argText({fra, til}), core::gRadafjoldi, 80);
    if (!reply.ok()) {
        core::tellRequestFailure(core::failedRequestText(QStringLiteral("sækja notkunarkóða")),
                                 forms::vbInformation);
        return;
    }
    // These rows are cut by column rather than by field: the first three characters are the code
    // and the next 22 the text, joined by a tab for the picker.
    QStringList linur;
    for (const core::ReplyRow& row : reply)
        linur.append(row.line().left(3) + u'\t' + row.line().mid(3, 22));
    val.setjaNotkun(linur, stada);
    if (!val.isVisible())
        forms::execModal(val);
}

// --- Single values ---------------------------------------------------------------------

QString SaekjaNotkunartexta(const QString& kodi, int tegund)
{
    // Both the call's result and the error code must be zero before a row is read; otherwise the
    // text is empty, and no message is shown here.
    if (core::KallaABeidni(core::LesaNotkunartexta, core::argText({kodi, tegund}), 1) != 0 || core::gBeidniStada.errorCode() != 0)
        return QString();
    QString row;
    if (core::LesaSvar(row, 80) != 0)
        return QString();
    return row.left(tegund == 1 ? 22 : tegund == 2 ? 8 : 21);
}

QString SaekjaNotkunarflokk(const QString& kodi)
{
    // A failed request gives "0", whereas a reply row that cannot be read gives an empty string,
    // so callers have two cases to tell apart.
    if (core::KallaABeidni(core::LesaNotkunarflokk, core::argText({kodi}), 0) != 0)
        return QStringLiteral("0");
    QString row;
    if (core::LesaSvar(row, 100) != 0)
        return QString();
    return row.trimmed();
}

QString SaekjaByggingarstig(const QString& kodi)
{
    if (core::KallaABeidni(core::SaekjaByggingarstigsTengsl, core::argText({kodi}), 0) != 0)
        return kodi;
    QString row;
    // Only a failed request falls back to the code itself; if no row can be read the stage is
    // empty.
    if (core::LesaSvar(row, 100) != 0)
        return QString();
    return core::SaekjaSvid(row, 1);
}

QString byggdKey(const QString& sveitByggd)
{
    // "100002" gives "1000;02;". Taking the ends of the text means that "1000-02" gives the same
    // key.
    return core::argText({sveitByggd.left(4), sveitByggd.right(2)});
}

QString SaekjaStillingu(const QString& lykill)
{
    QString texti = core::argText({lykill});
    // A key that starts with a digit is sent with a second argument of 1, so "12" goes out as
    // "12;1;" and a key starting with a letter goes out alone.
    if (!lykill.isEmpty() && lykill.at(0).isDigit())
        texti += core::argText({1});
    if (core::KallaABeidni(core::LesaStillingu, texti, 1) != 0 || core::gBeidniStada.errorCode() != 0)
        return QString();
    QString row;
    if (core::LesaSvar(row, 500) != 0)
        return QString();
    return row.trimmed();
}

// --- Usage classification --------------------------------------------------------------------

void SaekjaIst120()
{
    // Emptied first because Add refuses a key that is already present, and a reload would
    // otherwise keep the old entries.
    gIst120col.clear();
    core::Reply reply(core::LesaIst120, QString(), 0, 1200);
    for (const core::ReplyRow& row : reply) {
        const QString kodi = row.text(1);
        // The marker row is recognised before an entry is built, so it never enters the
        // collection.
        if (kodi == Ist120Endir)
            break;
        auto entry = std::make_unique<clsist120>();
        entry->ist120 = kodi;
        entry->Heiti = row.text(2);
        entry->lysing = row.text(3);
        entry->birtheiti = row.text(4);
        if (entry->birtheiti.isEmpty())
            entry->birtheiti = entry->Heiti;
        // A bad row costs its own entry at most, never the start-up.
        bool ok = false;
        const int leyfd = row[5].toInt(&ok);
        if (ok && leyfd >= -32768 && leyfd <= 32767) {
            entry->leyfd = qint16(leyfd);
        } else {
            // The entry is kept but cannot be chosen, since only 1 marks a code as open to choice.
            entry->leyfd = 0;
            core::SkrifaLogg(QStringLiteral("Ist120: ógilt leyfismerki, lesið sem 0: ") + row.line());
        }
        // Ownership passes to the collection here, so entry must not be used afterwards; the log
        // line is built from the row for that reason.
        if (!gIst120col.Add(std::move(entry), QStringLiteral("K") + kodi))
            core::SkrifaLogg(QStringLiteral("Ist120: kóði kemur tvisvar, fyrri haldið: ") + row.line());
    }
}

// --- Street designators -----------------------------------------------------------------------

void SaekjaGotur(QComboBox* cboGotur, const QString& texti)
{
    if (!cboGotur) {
        SaekjaGoturISafn(texti);
        return;
    }
    // The selected designator has to be read before the list is cleared. The combo's Tag serves
    // only when nothing is selected, for instance on the first fill.
    const int selected = cboGotur->currentIndex();
    const QString munad =
        selected >= 0 ? cboGotur->itemData(selected, ItemDataRole).toString() : forms::windowTag(cboGotur).trimmed();
    ListControl listi(cboGotur);
    int valin = -1;
    {
        const QSignalBlocker blocker(cboGotur);
        listi.clear();
        const bool ok = readStreets(texti, [&](const core::ReplyRow& row, const QString& audkenni) {
            const int at = listi.addItem(streetText(row));
            int numer = 0;
            // An identifier that is not a number is stored as text, not replaced by its position
            // as in SaekjaKoda, so that it can be recognised at the next refill.
            listi.setItemData(at, numericCode(audkenni, &numer) ? QVariant(numer) : QVariant(audkenni));
            if (!munad.isEmpty() && sameIdentifier(audkenni, munad))
                valin = at;
        });
        if (!ok) {
            // The reply of a failed request is read once, as the server expects.
            QString row;
            core::LesaSvar(row, 600);
        }
    }
    // Selecting again raises the list's selection event, so the window's
    // handling of the chosen street runs as for a street the user chose.
    if (valin >= 0)
        cboGotur->setCurrentIndex(valin);
}

void SaekjaGoturISafn(const QString& texti)
{
    // The rows need no further handling, because readStreets itself fills the collection.
    readStreets(texti, [](const core::ReplyRow&, const QString&) {});
}

void resetCodeListState()
{
    // Only the classification is reset; search::gGoturcol keeps its contents.
    gIst120col.clear();
}

} // namespace records
