#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace reports {
class frmskyrslur;
}

namespace parcels {

class frmStofn2;

// The parcel editor's merge of parcels: the merge window on the parcel, the
// merge steps that go with a new or a kept number, and the summary of a
// registered merge. The window owns one and keeps the merge's state.
class LandeignaSamruni {
public:
    explicit LandeignaSamruni(frmStofn2& w);

    // The merge window on this parcel.
    void cmdSameina_Click();
    // After a new number was allocated in merge mode: its merge steps,
    // told when they were rolled back.
    void eftirUthlutun();
    // Before a confirmation: the merge steps of an allocation that were
    // rolled back run again; false after the user was told they failed again.
    bool skraOskrad();
    // The merge steps of a merge that keeps the number `lykill`, in the open
    // transaction: group links, action codes, owner moves, deletion notes and
    // the action log; false when one failed.
    bool skraHaldid(const QString& lykill);
    // The summary of a registered merge in the report window.
    void PrentaSamruna();
    // The merge window goes with the editor that ends the merge.
    void lokaSamrunaglugga();

private:
    // The merge steps of a new number in their own transaction; false when
    // they were rolled back.
    bool skraNyttNumer();

    frmStofn2& m_w;
    bool m_oskrad = false; // allocated, but the merge steps were rolled back
};

// The end of a summary of new parcels (a merge's or a split's): the line of
// their area in square metres, then the owners' names and kennitölur.
void prentaStaerdOgEigendur(reports::frmskyrslur& w, const QString& staerd,
                            const QList<std::pair<QString, QString>>& eigendur);

} // namespace parcels
