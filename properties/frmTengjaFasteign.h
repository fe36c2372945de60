#pragma once

#include "grid/actionwindow.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace forms {
class Bidbendill;
}

namespace properties {

// "Tengja matseiningar og fasteignir": the workbench in which a parcel's
// valuation units are linked to its properties in the user's working
// database. On the right the properties of the parcel Landnr and the units
// linked to the chosen one; on the left the units of the parcel typed in
// tilLandnr (at first the same parcel), of all its names or of one.
//
// A new instance per use, shown modally through the opener
// "frmTengjaFasteign" (registerLinkingWorkbench) with the four public
// members set before the show. While it is shown it is the operation
// window (grid::gAdgerdargluggi) that the parcel chooser writes into and the
// group window reads. It hands nothing back.
class frmTengjaFasteign : public QDialog, public grid::ActionWindow {
    Q_OBJECT
public:
    explicit frmTengjaFasteign(QWidget* parent = nullptr);

    // Key of the right-hand parcel (six digits) and the number as shown.
    QString Landnr;
    QString BirtLandnr;
    // The chosen property or unit ("0": none); from the first property-list
    // load on, the property selected in lstvFasteignir.
    QString matseining;
    // Name number of the chosen row, else of the parcel.
    QString heinum;
    // Set by the group window when it took back executed work.
    bool Breytt = false;

    // --- grid::ActionWindow -----------------------------------------------
    void setTilLandnr(const QString& tag, const QString& text) override;
    QString tilLandnrTag() const override;
    QString tilLandnrText() const override;
    void setBreytt(bool breytt) override { Breytt = breytt; }
    bool breytt() const override { return Breytt; }
    grid::ListView* listiTIL() override { return m_lstvTIL; }
    grid::ListView& lstvTIL() { return *m_lstvTIL; }
    void setAdurEnabled(bool enabled) override;
    const grid::ListView* lstvFasteignir() const override { return m_lstvFasteignir; }
    QString birtLandnr() const override { return BirtLandnr; }
    QString sveitarfelag() const override;

    // --- Controls, in on-screen order ---------------------------------------
    QWidget* pnlFlutningur;
    QLabel* lblInfo;
    QGroupBox* Frame2; // left: the units to link
    std::array<QLabel*, 4> Label1{}; // (3) "Landeignanúmer til að tengja", (0) "Landeignanúmer fasteignar"
    QLineEdit* tilLandnr; // text: as shown; Tag: the key
    QPushButton* cmdFinnaLandnr;
    QLabel* Label5;
    QComboBox* cmbheiti; // item data: the name number
    QLabel* Label_Heiti;
    QLabel* Label_Svfn;
    QLabel* Label3;
    grid::ListView* lstvFRA;
    QPushButton* cmdBaetaVid;
    QPushButton* cmdTakaAf;
    QPushButton* cmdTengjaMarga;
    QGroupBox* Frame1; // right: the parcel's properties
    QLabel* Label4;
    QCheckBox* chkSynaOvirkar;
    grid::ListView* m_lstvFasteignir; // lstvFasteignir
    QLabel* intLandnr;
    QLabel* Label_FraHeiti;
    QLabel* Label_FraSvfn;
    QPushButton* cmdNyFasteign;
    QPushButton* cmdBreyta;
    QPushButton* cmdSameina;
    QPushButton* cmdSameinaJ;
    QPushButton* cmdNyAnUppruna;
    QLabel* lbmatseining;
    grid::ListView* m_lstvTIL; // lstvTIL
    QLabel* Label2;
    QLabel* lblvaldarfasteignir;
    QLabel* lbvaldarmatseiningar;
    QPushButton* cmdAdur;
    QPushButton* cmdFramkvaema;
    QPushButton* cmdvottord;
    QPushButton* cmdhaetta;
    QLineEdit* txtSameign;

    // The hidden pop-ups, shown from the lists.
    QMenu* mnuadaleign;
    QAction* mnuBreyaIadal;
    QMenu* mnuStofna;
    QAction* mnuStofnaFast;
    QMenu* mnuBreyta;
    QAction* mnuBreytaFast;
    QAction* mnuSameina;
    QAction* mnuovirkja;
    QAction* mnuuppruni;
    QAction* mnuskodaskannad;
    QAction* mnuskodauppruna;

    // --- Routines shared with the window's operations --------------------
    void SaekjaFasteignir();
    void SaekjaTengdarMatseiningar();
    void SaekjaHeiti(const QString& landnr);
    void SynaValdaFasteign();
    static bool ErLykillILista(const QString& lykill, const grid::ListView& listi);

    // --- Handlers -----------------------------------------------------------
    void tilLandnrChange();
    void tilLandnrLostFocus();
    void cmdFinnaLandnrClick();
    void cmbheitiClick();
    void chkSynaOvirkarClick();
    void cmdhaettaClick();
    void cmdAdurClick();

    // Composing links (linkcomposing.cpp): choosing the property and the
    // units, moving units into lstvTIL and back, taking linked units off.
    void lstvFasteignirClick();
    void lstvFRAClick();
    void lstvTILClick();
    void cmdBaetaVidClick();
    void cmdTakaAfClick();
    void lstvFasteignirColumnClick(int dalkur);
    // Right-click menus: of a property, of a unit of no property, of a
    // linked unit.
    void lstvFasteignirMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);
    void lstvFRAMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);
    void lstvTILMouseDown(Qt::MouseButton hnappur, const QPoint& stadur);
    // Keypad + and - make a list's font 2 points larger or smaller.
    static void breytaLetri(grid::ListView& listi, int lykill);
    // Merges the stored list of properties (skrifalangan) by request 199
    // with `texti` and shows the lists again, with the remaining property
    // `eftir` chosen when one is given; false when the server refused.
    bool SameinaEignir(const QString& texti, const QString& eftir = {});
    // "Sameina fasteignir": the selected properties into the one that remains.
    void mnuSameinaClick();
    // "Sameina allar": every property of the farm into its own record.
    void cmdSameinaJClick();
    // "Skoða þinglýst skjöl": the registered deed documents of the selected
    // property, over this window.
    void mnuskodaskannadClick();

    // "Framkvæma" (linkexecution.cpp): the pending units and the main unit
    // linked to the chosen property, the parcel taken into the working
    // database first when nobody holds it.
    void cmdFramkvaemaClick();
    // "++" (linkmany.cpp): into the mode of linking many, and out of it
    // again with each chosen unit linked to a chosen property.
    void cmdTengjaMargaClick();
    // Creating properties (propertycreation.cpp).
    void cmdNyFasteignClick();
    void mnuStofnaFastClick();
    void cmdNyAnUpprunaClick();
    void mnuuppruniClick();
    // Stores the origins and creates `fjoldi` new properties out of them; true
    // when the server created them.
    bool StofnaFasteignirUrUppruna(const QStringList& uppruni, const QString& ist120, const QString& flokkun,
                                   const QString& heitisnr, int fjoldi);
    // Sets the origins of `fasteign` in one transaction, with the owners of
    // the origins when asked; true when committed.
    bool SkraUppruna(const QStringList& uppruni, const QString& fasteign, bool saekjaEigendur);
    // Deselects the selected new (unconfirmed) properties; true when there was one.
    static bool AthugaOstadfestarEignir(grid::ListView& listi);
    // Acting on one property or unit (propertychanges.cpp).
    void mnuovirkjaClick();
    void mnuBreyaIadalClick();
    // "Breyta fasteign": the selected property in the property dialog.
    void mnuBreytaFastClick();
    void mnuskodaupprunaClick();
    // "Fasteignanr. listi": the property numbers allotted on the parcel.
    void cmdvottordClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildLayout();
    void buildMenus();
    void tengjaSamsetningu();
    void uppfaeraTakaAf();
    void takaAfTengdar();
    void faeraTilBaka(grid::ListItem& lina);
    void synaEftirSameiningu(const QString& eftir);
    void Load();
    void Activate();
    // Puts the right-hand parcel back into tilLandnr after a refusal.
    void setjaAfturLandnr();
    // The units of the chosen name, or of all names of the left parcel.
    void hladaEiningum();
    bool synaHop(bool syna);
    bool lodIVinnugrunni(std::optional<forms::Bidbendill>& bidbendill);
    void eftirTengingu();
    grid::ListItem* fokusFasteign() const;
    QString heitisnumerUppruna(const grid::ListItem& uppruni) const;
    bool valdarUpprunaeignir(QStringList& uppruni, QString& birt);
    bool stofnaFasteignEiningar(const QStringList& uppruni, const QString& numer);
    // The buttons the mode of linking many hides, in the order syniHnappa keeps them.
    std::array<QWidget*, 8> faldirIMorgum() const;

    QString valinFasteign;
    QString upphaflegMatseining;
    bool fyrstaVirkjun = false;
    QString gerdLandeignar;
    bool bTengjaMarga = false;
    int fjoldiFasteigna = 0;
    int fjoldiMatseininga = 0;
    int fjoldiBaettVid = 0;
    std::array<bool, 8> syniHnappa{}; // shown before the mode of linking many
    QString sidastaLandnr;
    bool m_leitOpin = false; // the search is open over the window
    bool m_laekkandi = false; // lstvFasteignir sorted descending at the last heading click
};

// Fills the opener "frmTengjaFasteign" (Landnr, BirtLandnr, matseining, heinum).
void registerLinkingWorkbench();

} // namespace properties
