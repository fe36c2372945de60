/*
 * Turns the properties selected in a list into origins and sends the requests that create new
 * properties from them or set the origins of an existing one. The selection is checked and
 * collected first, and its keys then travel in NyjarFasteignir or as a plain list. Each writing
 * routine stores the full origin list through geymaUppruna before its other requests, since those
 * carry one origin number at most. MyndaFasteignirUrUppruna opens no transaction itself,
 * StofnaFasteignUrEiningu commits the one its caller began, and SkraUppruna runs its own from
 * start to end.
 */
#include "properties/propertycreation.h"

#include "core/errortexts.h"
#include "core/reply.h"
#include "core/requests.h"
#include "core/request.h"
#include "core/transactions.h"
#include "forms/msgbox.h"
#include "grid/listview.h"
#include "properties/creationdialogs.h"
#include "properties/linkinglists.h"
#include "properties/requests.h"

#include <QApplication>

#include <algorithm>

namespace properties {

namespace {

const QString NyrriGerd = QStringLiteral("NYF"); // origin kind: a new property
const QString TvoBil = QStringLiteral("  ");
const QString Spurning = QStringLiteral("Stofna fasteign uppúr eftirfarandi fasteignum ");
const QString SpurningTitill = QStringLiteral("Stofna nýja fasteign");

// The origin field of a property record: the one origin, else "0".
QString eittUpprunanumer(const QStringList& uppruni)
{
    // Two or more origins also give "0"; they reach the server only through the list that
    // geymaUppruna stores.
    return uppruni.size() == 1 ? uppruni.first() : QStringLiteral("0");
}

QString villukodi()
{
    return QString::fromLatin1(core::gBeidniStada.Villukodi);
}

// Stores the origin list as the server keeps it: each number followed by "#".
bool geymaUppruna(const QStringList& uppruni)
{
    // The join puts "#" only between numbers, so the last one is added here: "12" and "34" become
    // "12#34#".
    return core::skrifalangan(uppruni.join(u'#') + u'#');
}

// Request 842: the stored origins become those of `fasteign`.
bool vistaUppruna(const QString& fasteign)
{
    // The request names only the property and the origin kind, so geymaUppruna must have succeeded
    // just before it.
    return core::KallaABeidni(VistaUppruna, core::argText({fasteign, NyrriGerd}), 0) == 0;
}

} // namespace

bool AthugaOstadfestarEignir(grid::ListView& listi)
{
    const QString ny = stoduTexti(u"0");
    bool fannst = false;
    // Runs through the whole list instead of stopping at the first hit, so that every unconfirmed
    // property is deselected while the confirmed ones stay selected for another try.
    for (int i = 1; i <= listi.Count(); ++i) {
        grid::ListItem* lina = listi.Item(i);
        if (lina->isSelected() && lina->SubItem(FStada) == ny) {
            lina->setSelected(false);
            fannst = true;
        }
    }
    return fannst;
}

QString heitisnumerUppruna(const grid::ListItem& uppruni, const QString& landnr)
{
    // Both new-property routines send this value on as the name number, so a property from another
    // parcel never passes on its own.
    return uppruni.SubItem(Flandnr) == landnr ? uppruni.SubItem(Fheinum) : TvoBil;
}

bool valdarUpprunaeignir(grid::ListView& listi, QStringList& uppruni, QString& birt)
{
    // Checked before anything is collected, so a refusal leaves `uppruni` and `birt` untouched.
    if (AthugaOstadfestarEignir(listi)) {
        forms::iMsgBox(QStringLiteral("Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign."),
                       forms::vbExclamation);
        return false;
    }
    QStringList linur;
    for (int i = 1; i <= listi.Count(); ++i) {
        const grid::ListItem* lina = listi.Item(i);
        if (!lina->isSelected())
            continue;
        // Keys are appended to what the caller's list already holds, so it must come in empty for
        // the test below to mean that nothing was selected.
        uppruni << lina->Tag();
        linur << lina->Text();
    }
    if (uppruni.isEmpty()) {
        listi.setCurrentItem(nullptr);
        forms::iMsgBox(QStringLiteral("Ekkert valið sem uppruni"));
        return false;
    }
    birt = linur.join(QStringLiteral("\r\n"));
    return true;
}

int spyrjaUmFjolda(const QString& birt, QWidget* eigandi)
{
    // Yes means one property, No means several and leads to the count dialog, and any other answer
    // gives 0.
    const int svar = forms::iMsgBox(Spurning + birt, forms::vbYesNoCancel, SpurningTitill, QString(),
                                    QStringLiteral("Stofna fleiri en eina"));
    if (svar == forms::vbYes)
        return 1;
    if (svar != forms::vbNo)
        return 0;
    frmfjoldi fj;
    // A negative count from the dialog is raised to 0, which callers read as stopped.
    return std::max(fj.FaFjoldann(1, eigandi), 0);
}

bool MyndaFasteignirUrUppruna(const NyjarFasteignir& ny, const QString& villutexti)
{
    // A failure to store the list returns without showing `villutexti`; that text is kept for a
    // refused creation.
    if (!geymaUppruna(ny.uppruni))
        return false;
    // Status new ("0"), no date, origin kind NYF.
    if (core::KallaABeidni(MyndaFasteignir,
                           core::argText({QStringLiteral("0"), ny.landnr, ny.heitisnr,
                                          eittUpprunanumer(ny.uppruni), ny.merking, ny.ist120, ny.flokkun,
                                          QStringLiteral("0"), QStringLiteral(" "), NyrriGerd, ny.fjoldi}),
                           0) != 0) {
        forms::iMsgBox(villutexti + villukodi());
        return false;
    }
    return true;
}

bool StofnaFasteignUrEiningu(core::TransactionGuard& faersla, const NyjarFasteignir& ny, const QString& numer)
{
    // Returns with the transaction still open, leaving the rollback to the caller's guard.
    if (!geymaUppruna(ny.uppruni))
        return false;
    const auto hafna = [&faersla](const QString& bod) {
        // Read before the rollback, which sends a request of its own and could replace the status
        // shared by all requests.
        const int kodi = core::gBeidniStada.errorCode();
        // Rolled back before the refusal is told.
        faersla.rollback();
        forms::iMsgBox(bod + QString::number(kodi));
        return false;
    };
    // Origins and record are written under the same number in one transaction, so refusing either
    // one undoes both.
    if (!vistaUppruna(numer))
        return hafna(QStringLiteral("Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. "));
    if (core::KallaABeidni(core::SkraFasteign,
                           core::argText({numer, ny.landnr, ny.heitisnr, eittUpprunanumer(ny.uppruni), ny.merking,
                                          ny.ist120, ny.flokkun, QStringLiteral("0"), QStringLiteral(" ")}),
                           0) != 0)
        return hafna(QStringLiteral("Tókst ekki að breyta/búa til fasteign "));
    // Unless the server took the whole, nothing is linked to a property it may not have.
    return faersla.commit(0, core::TransactionGuard::Refused::Leave);
}

bool SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur)
{
    // The guard is local, so the early returns below need no rollback of their own: it happens as
    // the guard goes out of scope.
    core::TransactionGuard faersla;
    if (!faersla.begin(0))
        return false;
    if (!geymaUppruna(uppruni))
        return false;
    if (!vistaUppruna(fasteign)) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að skrá uppruna fasteignar. ") + villukodi());
        return false;
    }
    if (saekjaEigendur) {
        // Any status but 0 also undoes the origins just recorded, so they are never changed
        // without the owners that were asked for. Status 99 gets its own text, too many owners.
        const int stada = core::KallaABeidni(EndursaekjaEigendur, core::argText({fasteign}), 0);
        if (stada != 0) {
            // Rolled back before the status panel says why: the rollback's
            // request would clear the panel.
            faersla.rollback();
            QApplication::beep();
            core::SetjaSkilabod(stada == 99 ? QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!")
                                            : QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(") +
                                                  QString::number(stada) + u')');
            return false;
        }
    }
    // A commit the server refused is no change of origin.
    return faersla.commit(0, core::TransactionGuard::Refused::Leave);
}

} // namespace properties
