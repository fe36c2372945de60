#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <span>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace core {
class ReplyRow;
}
namespace grid {
class SpreadGrid;
}

namespace properties {

// The kinds of line of a property's record (request 535), by field 1 exactly.
enum class FasteignarLina { F, L, E, LE, N, M, R, V, Annad };
FasteignarLina linuTegund(const core::ReplyRow& lina);
// Reads a property's record: sends request 535 with the number and hands
// every line, with its kind, to `lina` until the reply ends or `lina`
// returns false. Returns the sender's result (0 when the reply was read).
int lesaFasteign(const QString& fasteignnr, const std::function<bool(FasteignarLina, const core::ReplyRow&)>& lina);

// The header of a property as the card shows it: the labels filled from
// the F line of the property's record, in a frame of their own. The card
// and the units-of-use window share it.
struct FasteignarHaus {
    QGroupBox* efst = nullptr;
    QGridLayout* uppsetning = nullptr; // room at row 4, columns 4 and 5, for a button
    QLabel* lblFasteignarnumer = nullptr;
    QLabel* lblmerking = nullptr;
    QLabel* lblheiti = nullptr;
    QLabel* lblsveit = nullptr;
    QLabel* lblfasteignamat = nullptr;
    QLabel* lblBrunabotamat = nullptr;
    QLabel* lbllodarmat = nullptr;
    QLabel* Label7 = nullptr; // "Birt flatarmál:", hidden
    QLabel* lblstaerd = nullptr; // hidden
    QLabel* lblthinglyst = nullptr;
    QLabel* Label6 = nullptr; // "Flokkun:"
    QLabel* lblflokkuntexti = nullptr;

    // Makes the labels (children of `form`, with their design names) and the frame.
    void bua(QWidget* form);
    // Fills every label but the property number from the F line.
    void lesa(const core::ReplyRow& f) const;
};

// Fields of the F line that the property windows keep.
enum FasteignarSvid { fsFastnr = 2, fsFlokkun = 10, fsFlokkunartexti = 11, fsHeinum = 14, fsStada = 15, fsBirtFastnr = 16 };

// The property card: one property as the server has it, its values and
// classification, its owners, its valuation units with their rooms and its
// plot with the plot's owners. Two windows share it: FrmFasteign, with the
// units of use, for users with full access, and its older twin FrmFasteigno.
class PropertyCard : public QDialog, public FasteignarHaus {
    Q_OBJECT
public:
    // Set by the opener before loading; the loader replaces it by the
    // number the server returns, which every button then uses.
    QString fasteignnr;

    // The load step: the caption with the number the opener set, and the
    // staff functions hidden in building-officers mode.
    void Form_Load();
    // Fills the card from the server; false when the request failed or the
    // server reported a failure (told to the user).
    bool saekjaGognin();

    // What the change button needs of the property, from its F line.
    QString flokkunarkodi() const { return m_flokkun; }
    QString flokkunartexti() const { return m_flokkunartexti; }
    QString heitinumer() const { return m_heinum; }
    int stada() const { return m_stada; }

    // "Breyta &fasteign": the property's record in the property dialog,
    // then the card read anew.
    void cmdbreytaClick();

    // Top frame: the header's labels, and the change button.
    QPushButton* cmdbreyta = nullptr;
    // Owners, units and rooms.
    QGroupBox* fraEigendur = nullptr;
    grid::SpreadGrid* vaEigandi = nullptr;
    QGroupBox* fraEiningar = nullptr;
    grid::SpreadGrid* vaSpread2 = nullptr;
    QGroupBox* fraRymi = nullptr;
    grid::SpreadGrid* vaSpread3 = nullptr;
    // The plot.
    QGroupBox* fraLod = nullptr;
    QLabel* lbllandnumer = nullptr; // its Tag the land number key
    QLabel* lbltegund = nullptr;
    QLabel* lbllodarstaerd = nullptr;
    QLabel* lblLandgerd = nullptr;
    QGroupBox* fraLandeigendur = nullptr;
    grid::SpreadGrid* vaLandeig = nullptr;
    // Bottom row.
    QPushButton* cmdnotkunar = nullptr; // FrmFasteign only
    QPushButton* cmdskonnud = nullptr;
    QPushButton* cmduppruni[2] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* cmdTilBaka = nullptr;

protected:
    // `notkunareiningar`: the card with the units of use (FrmFasteign).
    PropertyCard(bool notkunareiningar, QWidget* parent);

private:
    void buildLayout();
    void lesaF(const core::ReplyRow& r);
    void lesaL(const core::ReplyRow& r);
    void baetaVidRod(grid::SpreadGrid& g, const core::ReplyRow& r, std::span<const int> svid);
    void syna(int rod);

    bool m_notkunareiningar;
    QString m_flokkun;
    QString m_flokkunartexti;
    QString m_heinum;
    int m_stada = 0;
};

// The card with the units of use, for users with full access.
class FrmFasteign : public PropertyCard {
    Q_OBJECT
public:
    explicit FrmFasteign(QWidget* parent = nullptr);
};

// The older twin without units of use.
class FrmFasteigno : public PropertyCard {
    Q_OBJECT
public:
    explicit FrmFasteigno(QWidget* parent = nullptr);
};

// Fills the openers "FrmFasteign" and "frmNyFasteign".
void registerPropertyCard();

} // namespace properties
