#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace handover {

// "Tékklisti": the check list the server keeps for a parcel, headings with
// items and sub-items, each with a tick box. The building officer ticks
// what was checked before handing the parcel over; "Staðfesta" stores every
// ticked entry on the server. The caller loads it
// (forms::instance<FrmTekklisti>()), calls SaekjaTekklistann, shows it modal,
// reads TekkHaettavid and unloads it.
class FrmTekklisti : public QDialog {
    Q_OBJECT
public:
    explicit FrmTekklisti(QWidget* parent = nullptr);

    // Fetches and shows the list of `sLandnr`; `gerd` 1 only shows it.
    // -1 when the list was fetched (also an empty one), 0 when it was refused.
    int SaekjaTekklistann(const QString& sLandnr, int gerd);

    // -1: the list was not confirmed; 0: every ticked entry was stored.
    int TekkHaettavid = -1;

    QLabel* Label1 = nullptr;
    QTreeWidget* Tekklisti = nullptr;
    QPushButton* cmdStadfesta = nullptr; // "Staðfesta"
    QPushButton* Command1 = nullptr;     // "Hætta við", "Til baka" when only shown

    void cmdStadfestaClick();
    void Command1Click();
    // Escape and the close box give up, as "Hætta við" does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The nodes in the order their rows came.
    std::vector<QTreeWidgetItem*> m_hnutar;
    QString m_landnr;
};

// Fills the opener of the check list (SaekjaTekklistann).
void registerCheckList();

} // namespace handover
