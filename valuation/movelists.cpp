/*
 * Holds the two sides of the move and merge window: the source parcel's list of building parts and
 * the target parcel's. Both are filled by the same routine from the same request, which gives a
 * part the same key on either side, and the planning relies on that to find a part's row in the
 * other list. The target side also suggests and checks part numbers, and lets a planned row's
 * number be edited in place through its delegate. Before a run, iVinnugrunni makes sure that the
 * user holds the target parcel, taking it and its linked parcels into the user's working database
 * if nobody has it.
 */
#include "valuation/movelists.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/parcelheading.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "grid/actionwindow.h"
#include "grid/listview.h"
#include "parcels/clsListi.h"
#include "parcels/parcellinks.h"
#include "parcels/requests.h"
#include "records/parcelstatus.h"
#include "records/requests.h"
#include "valuation/moverequests.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace valuation {

namespace {

constexpr int MhlLesStaerd = 220;

// A list's column headers: text and width in twips.
struct Dalkshaus {
    const char* texti;
    int breidd;
};

// The order counts, as the rows are filled by column position. The two columns of width 0 hold
// their places without showing.
constexpr Dalkshaus FraDalkar[] = {
    {"Mhl", 600}, {"Notkun", 2100}, {"auka", 0}, {"auka2", 0}, {"Aðferð", 800}};
// Notkun and Aðferð must stay second and fifth, as in the source list: fylla writes both lists
// through the source side's column names.
constexpr Dalkshaus TilDalkar[] = {
    {"Mhl", 500}, {"Notkun", 1350}, {"Var mhl", 800}, {"Skjalnr", 750}, {"Aðferð", 700}};

void dalkar(grid::ListView& listi, const auto& hausar)
{
    // The header texts hold Icelandic letters as UTF-8, so they are converted explicitly.
    for (const Dalkshaus& d : hausar)
        listi.AddColumnHeader(QString::fromUtf8(d.texti), d.breidd);
}

QLabel* merki(QWidget* foreldri, const QString& nafn, const QString& texti)
{
    return forms::control<QLabel>(foreldri, nafn, texti);
}

QLineEdit* landnrSvid(QWidget* foreldri, const QString& nafn)
{
    auto* f = forms::control<QLineEdit>(foreldri, nafn);
    // The land number goes into the move's requests as one field.
    forms::refuseSeparators(f);
    f->setMaximumWidth(forms::twipsToPixelsX(1100, foreldri));
    forms::setControlKind(f, forms::ControlKind::EditField);
    return f;
}

// The land-number field is written as the lists' own fill: the target's
// change handling does not act on it.
void skrifaLandnr(QLineEdit* field, const QString& texti)
{
    const QSignalBlocker hljott(field);
    field->setText(texti);
}

// Fills either list with a parcel's parts. The list is emptied before the request, so a failure
// leaves it empty rather than showing another parcel's parts.
void fylla(grid::ListView& listi, QLineEdit* reitur, int hamur, const QString& landnr, bool breytanleg)
{
    listi.Clear();
    core::Reply svar(records::SaekjaMatshlutalista, core::argText({hamur, landnr}), core::gRadafjoldi,
                     MhlLesStaerd);
    if (!svar.ok()) {
        core::BirtaSkilabod(105);
        core::beep();
        return;
    }
    bool fyrsta = true;
    for (const core::ReplyRow& rod : svar) {
        // The shown land number comes from the first row of the reply, not from the key that was
        // asked for; the later rows are not read for it.
        if (fyrsta)
            skrifaLandnr(reitur, rod.text(18));
        fyrsta = false;
        // The key is K, the parcel key and the part number: part 02 of parcel 123456 gets
        // K12345602. The parcel key keeps parts with the same number on different parcels apart.
        grid::ListItem* lina = listi.Add(u'K' + landnr + rod.text(1), rod.text(1));
        lina->SetSubItem(MoveFromList::FraNotkun, rod.text(5));
        lina->SetSubItem(MoveFromList::FraAdferd, rod.text(14));
        if (breytanleg)
            lina->setFlags(lina->flags() | Qt::ItemIsEditable);
    }
    // No row came, so there is no land number to show either; the field is emptied so as not to
    // keep the last parcel's.
    if (fyrsta)
        skrifaLandnr(reitur, QString());
}

// The target list's number edited in place: only a planned move opens an
// editor, and a number the list already has is refused.
class TilEditDelegate : public QStyledItemDelegate {
public:
    TilEditDelegate(MoveToList* til, QObject* foreldri) : QStyledItemDelegate(foreldri), m_til(til) {}

    QWidget* createEditor(QWidget* foreldri, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const grid::ListItem* rod = lina(index);
        // Returning no editor is what keeps a cell closed, although fylla marks the target rows as
        // editable.
        if (index.column() != 0 || !rod || !MoveToList::maBreytaNumeri(*rod))
            return nullptr;
        return QStyledItemDelegate::createEditor(foreldri, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* reitur = qobject_cast<QLineEdit*>(editor);
        // The text goes through breytaNumeri instead of straight into the model. A refused number
        // therefore leaves the row as it was when the editor closes.
        if (grid::ListItem* rod = lina(index); reitur && rod)
            m_til->breytaNumeri(*rod, reitur->text());
    }

private:
    grid::ListItem* lina(const QModelIndex& index) const
    {
        // The model counts rows from 0 and the list from 1, so model row 0 is Item(1). An invalid
        // or nested index gives no row.
        return index.isValid() && !index.parent().isValid() ? m_til->lstvTIL->Item(index.row() + 1) : nullptr;
    }

    MoveToList* m_til;
};

} // namespace

// --- The source side ---------------------------------------------------------

MoveFromList::MoveFromList(QWidget* panel) : QObject(panel)
{
    intLandnr = landnrSvid(panel, QStringLiteral("intLandnr"));
    intLandnr->setReadOnly(true);
    Label_FraHeiti = merki(panel, QStringLiteral("Label_FraHeiti"), QStringLiteral("Heiti"));
    Label_FraSvfn = merki(panel, QStringLiteral("Label_FraSvfn"), QStringLiteral("sveitarfélag"));
    lstvFRA = forms::control<grid::ListView>(panel, QStringLiteral("lstvFRA"));
    dalkar(*lstvFRA, FraDalkar);
}

void MoveFromList::FyllaMhlLista(int hamur, const QString& landnr)
{
    fylla(*lstvFRA, intLandnr, hamur, landnr, false);
}

bool MoveFromList::lesaHaus(const QString& landnr)
{
    return forms::lesaLandeignarhaus(landnr, Label_FraHeiti, Label_FraSvfn);
}

QString MoveFromList::lykill() const
{
    // The key is the field's tag, not the number the user sees; the requests are built from this
    // one.
    return forms::windowTag(intLandnr);
}

// Puts a part whose plan was taken back into the source list again, under its old key and number,
// and scrolls to it.
void MoveFromList::skilaRod(const QString& lykill, const QString& mhl, const QString& notkun)
{
    grid::ListItem* aftur = lstvFRA->Add(lykill, mhl);
    aftur->SetSubItem(FraNotkun, notkun);
    lstvFRA->scrollToItem(aftur);
}

// --- The target side ---------------------------------------------------------

MoveToList::MoveToList(QWidget* panel) : QObject(panel)
{
    tilLandnr = landnrSvid(panel, QStringLiteral("tilLandnr"));
    tilLandnr->setMaxLength(7);
    Label_Heiti = merki(panel, QStringLiteral("Label_Heiti"), QStringLiteral("Heiti"));
    Label_Svfn = merki(panel, QStringLiteral("Label_Svfn"), QStringLiteral("sveitarfélag"));
    cmdFinnaLandnr = forms::commandButton(panel, QStringLiteral("cmdFinnaLandnr"), QStringLiteral(".."),
                                          QStringLiteral("Leita að landeignanúmer, eftir heiti eða númeri"));
    cmdFinnaLandnr->setMaximumWidth(forms::twipsToPixelsX(400, panel));
    lstvTIL = forms::control<grid::ListView>(panel, QStringLiteral("lstvTIL"));
    dalkar(*lstvTIL, TilDalkar);
    lstvTIL->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // A view does not own its delegate, so the list is given as parent and deletes it.
    lstvTIL->setItemDelegate(new TilEditDelegate(this, lstvTIL));
}

void MoveToList::FyllaMhlLista(int hamur, const QString& landnr)
{
    fylla(*lstvTIL, tilLandnr, hamur, landnr, true);
}

bool MoveToList::lesaHaus(const QString& landnr)
{
    return forms::lesaLandeignarhaus(landnr, Label_Heiti, Label_Svfn);
}

QString MoveToList::lykill() const
{
    return forms::windowTag(tilLandnr);
}

void MoveToList::setjaHam(bool sameina)
{
    // The same column holds the old number in both modes; just its heading changes, as in a merge
    // it is the number of the part being added.
    lstvTIL->headerItem()->setText(TilVarMhl, sameina ? QStringLiteral("+ Mhl") : QStringLiteral("Var mhl"));
}

// Suggests one above the highest number in the list. The numbers are compared as text, which
// follows their size as long as they have the same length. Starting from 00, an empty list gives
// 01; 01, 02 and 09 give 10.
QString MoveToList::nyttNumer() const
{
    QString mest = QStringLiteral("00");
    for (int i = 1; i <= lstvTIL->Count(); ++i)
        mest = std::max(mest, lstvTIL->Item(i)->Text());
    const int numer = core::leadingNumber(mest) + 1;
    return numer < 10 ? u'0' + QString::number(numer) : QString::number(numer);
}

// Besides answering, this tells the user about a number already in the list, so callers just stop
// on false. The match is on the exact text, and planned rows count too.
bool MoveToList::numerLaust(const QString& numer)
{
    for (int i = 1; i <= lstvTIL->Count(); ++i)
        if (lstvTIL->Item(i)->Text() == numer) {
            forms::iMsgBox(QStringLiteral("Mhl númer ") + numer +
                               QStringLiteral(" er til fyrir á landeign nr:") + tilLandnr->text() +
                               QStringLiteral(" vinsamlegast leiðréttið"),
                           forms::vbOKOnly, QStringLiteral("Villa"));
            return false;
        }
    return true;
}

bool MoveToList::maBreytaNumeri(const grid::ListItem& rod)
{
    // A merge row shows the number of the part it is merged into, and a row carried out is already
    // stored, so neither may be changed here.
    return grid::targetRowState(rod) == grid::TargetRowState::PlannedMove;
}

bool MoveToList::breytaNumeri(grid::ListItem& rod, const QString& numer)
{
    if (!numerLaust(numer))
        return false;
    rod.SetText(numer);
    return true;
}

// The target must be in no working database or in the user's own; a parcel
// in nobody's is taken into the user's with its linked parcels.
bool MoveToList::iVinnugrunni(bool sameining)
{
    const QString mark = core::trimBlanks(lykill()).toString();
    const QString ekki = sameining ? QStringLiteral(" Sameining verður ekki framkvæmd")
                                     : QStringLiteral(" Flutningur verður ekki framkvæmdur");
    QString stodutexti;
    // The answer is a state and a holder in one: negative when the parcel's state forbids the
    // change, 0 when nobody holds it, otherwise the number of the user who does.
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
    // The user's own parcel passes without a further request; one that nobody holds passes if it
    // can be taken now.
    return handhafi != 0 || takaIVinnugrunn();
}

bool MoveToList::takaIVinnugrunn()
{
    const QString mark = core::trimBlanks(lykill()).toString();
    parcels::ListaSafnRef taka = std::make_unique<parcels::ListaSafn>();
    // A true answer with no parcel in the list ends the attempt before anything is sent. In the
    // other cases the target is taken, along with whatever the list holds.
    if (parcels::AthugaTengdarLandeignir(core::argText({mark}), taka, false) && (!taka || taka->count() == 0))
        return false;
    // The keys are copied because the loop below empties the list while sending, and the linking
    // at the end needs them again.
    QStringList tengja;
    for (int i = 1; taka && i <= taka->count(); ++i)
        tengja << taka->Item(i)->Gildi;

    QString landnr = mark;
    // Sends the target first and then the linked parcels from the front of the list. With target A
    // and linked B and C, the requests go out for A, B and C, and the empty list then ends the
    // loop.
    for (;;) {
        const int svar = core::KallaABeidni(parcels::FlytjaLandeignIVinnugrunn,
                                            core::argText({core::gNotandanumer, landnr}), 0);
        if (svar < 0)
            forms::iMsgBox(core::SaekjaBod(), forms::vbCritical);
        // A result other than 0 and an error code each count as a failure. The method then returns
        // before any link is made, and the caller's run does not start.
        if (svar != 0 || core::gBeidniStada.errorCode() != 0) {
            core::tellRequestFailure(core::gBeidniStada.errorCode() != 0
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
    // The links are made after all the parcels have been taken, one from the target to each of the
    // others.
    for (const QString& tengd : tengja)
        parcels::TengjaLandeignir(mark, tengd, QString::number(core::gNotandanumer));
    return true;
}

} // namespace valuation
