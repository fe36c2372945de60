#pragma once

#include "valuation/valuationparts.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace records {
struct ValinLandeign;
}

namespace valuation {

// The number patterns of the component windows: "#######" a whole number,
// "######.#" one decimal, "#.####" at most four; a decimal comma, and a
// value below one keeps its leading zero. A text that is no number stays
// as it came.
enum class Talnasnid { Heil, EinnAukastafur, FjorirAukastafir };
QString snidTolu(const QString& texti, Talnasnid snid);

// What the land-right, plan and benefit windows share: Going back with the
// save question, Enter moving on through the fields, PgUp and PgDn paging
// through the valuation-part window's rows of the window's kind, and the
// valuation unit of the record.
class ComponentEditor : public QWidget {
    Q_OBJECT
public:
    explicit ComponentEditor(QWidget* parent = nullptr);

    // "Til &baka" (also Escape): asks to save a changed record where the
    // database may be changed; Yes saves, No closes.
    void butTilbakaClick();
    // Saves the record; true when the server took it.
    virtual bool vista() = 0;
    virtual void butEydaClick() = 0;
    // The valuation unit of the record.
    virtual void Command1Click() = 0;
    // The activation step: the fields by the user's rights.
    virtual void virkja() = 0;
    // The window's editable fields open (editable, in the tab order) or shut.
    virtual void VirkjaReiti(bool opid) = 0;

    // The buttons the three windows share, made by hnappar().
    QPushButton* Command1 = nullptr;   // "&Matseining"
    QPushButton* butSam = nullptr;     // "&Staðfesta"
    QPushButton* butTilbaka = nullptr; // "Til &baka"
    QPushButton* butEyda = nullptr;    // "&Eyða"

protected:
    // The fields Enter walks, in tab order (position 0 first), and the last
    // field, after which the walk starts again at position 1.
    virtual QList<QWidget*> tabRod() const = 0;
    virtual QWidget* sidastaSvid() const = 0;
    // PgDn (+1) and PgUp (-1); nothing in the land-right window.
    virtual void FlettaFaerslu(int att) { Q_UNUSED(att); }
    virtual bool flettir() const { return false; }
    // Any other key clears the status panel (the plan window).
    virtual bool hreinsarStodu() const { return false; }

    // Enter: the next field that can take the focus, after at most one round.
    void enterAfram();
    // The keys of a row of the valuation-part window.
    struct Lykill {
        QString landnr;
        QString mhlnr;
    };
    // The next row of kind `tegund` of the valuation-part window from its
    // active row, made the active one; none when there is none (status
    // message 107). `bakka` puts the cursor back on the row before an empty
    // one.
    static std::optional<Lykill> naestaFaersla(int att, const QString& tegund, bool bakka);

    // The rights that let a record be changed: the change right, the
    // working database and the write right.
    static bool maBreyta();
    // The fields opened or shut; the focus goes to "Til baka" when shut.
    void virkjaReitina(bool opid);
    // A valuation unit can be opened or proposed here.
    static bool matseiningTiltaek();

    // The record's valuation unit: a number above "0" opens it, else a new
    // unit is proposed with `ny`.
    static void opnaMatseiningu(const QString& landnr, const QString& mhlnr, const QString& numer,
                                const QString& tag);
    // The unit command of a plan or a benefit: the unit numbered in `fnum`
    // opens, or a new one is proposed (nyMatseiningSystra) with the parcel
    // of `landnr` and its municipality found from `sveitLandnr`.
    void matseiningFaerslu(const QLineEdit* landnr, const QLineEdit* mhl, const QLineEdit* fnum,
                           const QString& sveitLandnr, const QString& tag);
    static void nyMatseining(valuation::NyMatseining ny);
    // What a new unit of a plan or a benefit proposes: usage "0", no text,
    // the share options hidden.
    static valuation::NyMatseining nyMatseiningSystra(const QString& landnr, const QString& birtLandnr,
                                                      const QString& mhlnr, const QString& sveitLandnr,
                                                      const QString& tag);

    // The parcel header the plan and benefit windows share: location key,
    // name and land number as shown, its key in the number's Tag.
    static void fyllaHaus(QLineEdit* stadgr, QLineEdit* heiti, QLineEdit* landnr, const QString& lykill,
                          const records::ValinLandeign& landeign);

    // A delete the server refused because valuation units are still linked
    // to the record: the user is told to delete them first.
    static bool matseiningarTengdar(int nidurstada);

    // Key preview: PgUp/PgDn and Enter; true when the key was used.
    bool lykill(QKeyEvent* e);

    // Makes the shared buttons, in their tab order.
    void hnappar();
    // What the constructors of the three windows share: the form frame
    // (Tag "vg", fixed, centred, the activation step), the grid of fields
    // over the row of buttons `rod`, and the shared buttons' commands.
    void ramma(const QString& nafn, const QString& fyrirsogn, class QGridLayout* grid,
               std::initializer_list<QPushButton*> rod);
    // Save and delete as the load step leaves them: usable in the working
    // database with the change right.
    void stillaVistun();

    // A field with its label at (row, column pair) of the window's grid.
    QLabel* reitur(class QGridLayout* grid, int rod, int dalkur, const QString& merki, QWidget* svid,
                   const QString& nafn = QString());
    // Controls as the three windows build them.
    QLineEdit* synisvid(const QString& name);
    QLineEdit* talnasvid(const QString& name, const QString& toolTip = QString());
};

// Marks the record of the open component window changed.
void merkjaBreytt();
// A field in or out of the tab order, and editable or not.
void opnaSvid(QWidget* svid, bool opid);

} // namespace valuation
