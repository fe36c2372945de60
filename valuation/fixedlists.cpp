/*
 * Fills the choice lists of the valuation windows, three from texts held here, where the first
 * character is the code, and one from a server answer that carries a number with each text.
 * Signals of the list are blocked while it is filled, so handlers of its signals do not run for
 * these changes.
 */
#include "valuation/fixedlists.h"

#include "core/reply.h"
#include "core/request.h"
#include "valuation/requests.h"

#include <QSignalBlocker>

#include <initializer_list>

namespace valuation {

namespace {

constexpr int SkyringLesStaerd = 300;

void fylla(records::ListControl listi, std::initializer_list<const char*> items, const QString& kodi)
{
    const QSignalBlocker blocker(listi.widget());
    // Items go in from position 0 and nothing is cleared, so entries already in the list end up
    // behind these.
    int position = 0;
    for (const char* item : items)
        listi.insertItem(position++, QString::fromUtf8(item));
    // The blank item stands for no code.
    listi.insertItem(position, QStringLiteral(" "));
    // With the condition list, "B" selects index 1 and a single space selects the blank item. An
    // empty, longer or unknown code matches nothing and leaves -1, no selection. If two items
    // share a code, the later one wins.
    int valin = -1;
    for (int i = 0; i < listi.count(); ++i)
        if (listi.itemText(i).left(1) == kodi)
            valin = i;
    listi.setCurrentIndex(valin);
}

} // namespace

void FyllaAstand(records::ListControl listi, const QString& kodi)
{
    fylla(listi, {"A: Í góðu lagi", "B: Vel nothæfur", "C: Í ólagi"}, kodi);
}

void FyllaGaedi(records::ListControl listi, const QString& kodi)
{
    fylla(listi,
          {"0: Ófullgert", "1: Gæði sambærileg", "+: Gæði meiri", "-: Gæði minni", "2: Vandað",
           "3: Íburðarmikið"},
          kodi);
}

void FyllaMatsadferd(records::ListControl listi, const QString& kodi)
{
    fylla(listi,
          {"B: Bílskúr", "E: Einbýlishús", "F: Fjölbýlishús", "H: Handmat", "U: Útihús", "G: Grunnmat",
           "M: Markaðsaðferð"},
          kodi);
}

bool SaekjaSkyringar(records::ListControl listi, const QString& tegund, const QString& undirtegund)
{
    core::Reply svar(SaekjaSkyringatexta, core::argText({tegund, undirtegund}), core::gRadafjoldi,
                     SkyringLesStaerd);
    // A refused request leaves the list as it was.
    if (!svar.ok())
        return true;
    const QSignalBlocker blocker(listi.widget());
    for (const core::ReplyRow& rod : svar) {
        // A code that is no number must not cut the list short.
        bool tala = false;
        const int kodi = rod[2].toInt(&tala);
        const int at = listi.addItem(rod.text(1));
        listi.setItemData(at, tala ? kodi : 0);
    }
    return true;
}

} // namespace valuation
