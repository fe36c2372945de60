/*
 * Errors are gathered in a keyed list and shown to the user, in a message box or a modal list
 * depending on how many there are. The services share one collection, which comes into being when
 * first asked for and lasts until it is reset. Showing the errors does not remove them, so they
 * stay until the collection is emptied.
 */
#include "https/colVillur.h"

#include "forms/modal.h"
#include "forms/msgbox.h"
#include "grid/frmVillulisti.h"
#include "grid/listview.h"

namespace https {

void colVillur::HreinsaVillur()
{
    clear();
}

clsVillur* colVillur::Add(const QString& Villubod, int Villunumer, const QString& uppruni, int Style,
                          const QString& Titill, const QString& sKey)
{
    // The initialiser follows the field order of clsVillur, origin first, and not the parameter
    // order; several fields are texts, so a swap would still compile.
    return KeyedCollection::Add(std::make_unique<clsVillur>(clsVillur{uppruni, Villunumer, Villubod, Style, Titill}),
                                sKey);
}

QString villuTexti(const clsVillur& villa)
{
    QString text;
    const auto line = [&text](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += part;
    };
    if (!villa.uppruni.isEmpty())
        line(QStringLiteral("Uppruni villu: ") + villa.uppruni);
    if (!villa.Villubod.isEmpty()) {
        // A description that stands alone needs no label; it gets one when an origin or a number
        // is shown beside it.
        const bool labelled = !villa.uppruni.isEmpty() || villa.Villunumer != 0;
        line((labelled ? QStringLiteral("Lýsing: ") : QString()) + villa.Villubod);
    }
    if (villa.Villunumer != 0)
        line(QStringLiteral("Villunúmer: ") + QString::number(villa.Villunumer));
    return text;
}

void colVillur::Birtavillur() const
{
    if (count() == 0)
        return;
    if (count() == 1) {
        const clsVillur& villa = *Item(1);
        forms::iMsgBox(villuTexti(villa), villa.Style, villa.Titill);
        return;
    }
    grid::frmVillulisti listi;
    QList<grid::ListItem*> rows;
    rows.reserve(count());
    for (int i = 1; i <= count(); ++i) {
        const clsVillur& villa = *Item(i);
        grid::ListItem* row = grid::ListView::MakeItem(QString(), QString());
        row->SetSubItem(1, villa.uppruni);
        row->SetSubItem(2, villa.Villubod);
        row->SetSubItem(3, QString::number(villa.Villunumer));
        rows << row;
    }
    listi.lstVillur->AddItems(rows);
    forms::execModal(listi);
}

namespace {

std::unique_ptr<colVillur>& restVillur()
{
    static std::unique_ptr<colVillur> villur;
    return villur;
}

} // namespace

colVillur& gRestVillur()
{
    std::unique_ptr<colVillur>& villur = restVillur();
    if (!villur)
        villur = std::make_unique<colVillur>();
    return *villur;
}

void resetRestErrorState()
{
    // The collection itself is destroyed, so a reference taken earlier from gRestVillur must not
    // be used afterwards; the next call there makes a new, empty one.
    restVillur().reset();
}

} // namespace https
