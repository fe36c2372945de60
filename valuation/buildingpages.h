#pragma once

#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace records {
struct Matshlutafaersla;
} // namespace records

// The pages and the area frame of the building record window frmSBygg.
// Each owns its fields, fills its lists, shows its part of the record and
// says how each of its fields writes its value back into the record.
namespace valuation {

// What a field writes into records::gMatshlutafaersla when it loses the
// focus, by field. The date fields are stored by the window itself: their
// check spans the pages.
using Geymslur = QHash<QWidget*, std::function<void()>>;

// The field makers the window shares with its pages.
namespace byggingarsvid {
// A display field: shown, never changed by the user, no tab stop.
QLineEdit* birting(QWidget* parent, const QString& name);
// One "caption + control" cell pair of a grid layout; returns the caption.
QLabel* rod(QGridLayout* g, int r, int c, const QString& caption, QWidget* w);
void setTabStop(QWidget* w, bool on);
bool hasTabStop(const QWidget* w);
} // namespace byggingarsvid

// What the pages share: the fields that show one field of the record and
// store it back as the record keeps it, a list by its item's first
// character and a number field as a whole number, each bound as it is made.
class BuildingPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    using Faersla = records::Matshlutafaersla;

    QComboBox* binda(QComboBox* listi, QString Faersla::*reitur);
    QLineEdit* binda(QLineEdit* svid, qint16 Faersla::*reitur);
    void synaReiti(const Faersla& f) const;
    void geymaReiti(Geymslur& g) const;

private:
    std::vector<std::pair<QComboBox*, QString Faersla::*>> m_listar;
    std::vector<std::pair<QLineEdit*, qint16 Faersla::*>> m_tolur;
};

// Page "&Lýsing": the part's key, its position, materials, floors and
// stages. Label1 holds its captions (the right button over one shows the
// building pop-up).
class BuildingDescriptionPage : public BuildingPage {
public:
    explicit BuildingDescriptionPage(QWidget* parent = nullptr);

    void fyllaLista();
    void syna(const records::Matshlutafaersla& f);
    void tengjaGeymslur(Geymslur& g);
    // The fields the user may change when the window allows it.
    QList<QWidget*> breytanleg() const;

    QList<QLabel*> Label1;
    QLineEdit* txtPLandNr = nullptr;
    QLineEdit* txtPMhlnr = nullptr;
    QComboBox* cmbAfst = nullptr;
    QComboBox* cmbEfnu = nullptr;
    QComboBox* cmbEfnb = nullptr;
    QComboBox* cmbTskod = nullptr;
    QComboBox* cmbflk1 = nullptr;
    QLineEdit* txtIFlk2 = nullptr; // hidden
    QLineEdit* txtIFjhaed = nullptr;
    QLineEdit* txtIFjkjal = nullptr;
    QLineEdit* txtIFjser = nullptr;
    QLineEdit* txtIFjib = nullptr;
    QComboBox* cmbBstig = nullptr;
    QLineEdit* datBdags = nullptr;
    QComboBox* cmbmBstig = nullptr;
    QLineEdit* datMbdags = nullptr;
    QLineEdit* txtPByggar = nullptr;
    QLineEdit* txtPEinkun = nullptr; // hidden
    QCheckBox* chkBsaga = nullptr;
};

// Page "S&koðun": the inspection, with the building frame frm5 or, for an
// inspection of kind "U", the outbuilding frame frm10.
class BuildingInspectionPage : public BuildingPage {
public:
    explicit BuildingInspectionPage(QWidget* parent = nullptr);

    void fyllaLista();
    // `utihus`: the inspection is of an outbuilding.
    void syna(const records::Matshlutafaersla& f, bool utihus);
    void tengjaGeymslur(Geymslur& g);
    QList<QWidget*> breytanleg() const;
    void synaUtihusaramma(bool utihus);

    QLineEdit* datDags = nullptr;
    QLineEdit* txtISheimd = nullptr;
    QGroupBox* frm5 = nullptr;
    QComboBox* cmbThak_g = nullptr;
    QComboBox* cmbThak_a = nullptr;
    QComboBox* cmbUpph_v = nullptr;
    QComboBox* cmbUpph_k = nullptr;
    QComboBox* cmbUtv_g = nullptr;
    QComboBox* cmbUtv_a = nullptr;
    QComboBox* cmbUtv_f = nullptr;
    QLineEdit* txtILyfta = nullptr;
    QLineEdit* txtIArinn = nullptr;
    QLineEdit* txtIFlokk = nullptr;
    QGroupBox* frm10 = nullptr;
    QComboBox* cmbUhus_g = nullptr;
    QComboBox* cmbUhus_a = nullptr;
    QComboBox* cmbEirett = nullptr;
    QLineEdit* txtIFjgrip = nullptr;
};

// Page "&Mat": the valuation, its depreciation and factors.
class BuildingValuationPage : public BuildingPage {
public:
    explicit BuildingValuationPage(QWidget* parent = nullptr);

    void fyllaLista();
    void syna(const records::Matshlutafaersla& f);
    void tengjaGeymslur(Geymslur& g);
    QList<QWidget*> breytanleg() const;
    // EST, AEST and "Metið": editable with a tab stop, or read-only without.
    void virkjaMatssvid(bool virkt);
    // The depreciation the outer walls' material gives, when none is chosen.
    void sjalfvirkarAfskriftir(const QString& utveggir);

    QComboBox* cmbTegmat = nullptr;
    QComboBox* cmbModel = nullptr;
    QComboBox* cmbFlk2 = nullptr;
    QComboBox* cmbEinkun = nullptr;
    QComboBox* cmbAfskr = nullptr; // hidden
    QLineEdit* txtIAfskar = nullptr;
    QLineEdit* datMdags = nullptr;
    QLineEdit* txtFEst = nullptr;
    QLineEdit* txtIMMadur = nullptr;
    QLineEdit* txtFLeidr = nullptr;
    QLineEdit* txtFAest = nullptr;
};

// The area frame below the pages, "frmFlatarmal".
class BuildingAreaFrame : public QGroupBox {
public:
    explicit BuildingAreaFrame(QWidget* parent = nullptr);

    void syna(const records::Matshlutafaersla& f);
    void tengjaGeymslur(Geymslur& g);
    QList<QWidget*> breytanleg() const;

    QLineEdit* txtFBrm2 = nullptr;
    QLineEdit* txtFKjalm2 = nullptr;
    QLineEdit* txtFSvalm2 = nullptr;
    QLineEdit* txtFSerm2 = nullptr;
    QLineEdit* txtFSamm2 = nullptr;
    QLineEdit* txtFSamflm = nullptr;
    QLineEdit* txtFSkflm = nullptr;
    QLineEdit* txtFBrm3 = nullptr;
    QLineEdit* txtFSerm3 = nullptr;
    QLineEdit* txtFUmmal = nullptr;
    QLineEdit* txtFMhaed = nullptr;
    QLineEdit* txtFUtvm2 = nullptr;

private:
    void reiknaUtveggi();
};

} // namespace valuation
