/*
 * Edits one unit of use of a property in a modal dialog and hands the result back to the window
 * that opened it. load fills the code lists and fields; leaving the usage list then looks up the
 * class that belongs to the usage and may replace the description. Confirming passes a separate
 * record to the window's store method and copies the values into cNotkunarEining only when a
 * number comes back. The lists are read through their shown text, so a typed code counts as much
 * as a chosen one.
 */
#include "properties/frmNotkunareining.h"

#include "core/textroutines.h"
#include "forms/focusleave.h"
#include "forms/formframe.h"
#include "forms/windowroutines.h"
#include "properties/FrmFasteignNotaein.h"
#include "records/codelists.h"
#include "records/recordvars.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

namespace {

// The code of a code list's shown text (before the first ":") and its text (after it).
QString kodi(const QComboBox* listi)
{
    // "12: Texti" gives "12"; a text without a colon is returned whole, so a code typed by itself
    // is still found.
    return listi->currentText().section(u':', 0, 0).trimmed();
}

QString kodaTexti(const QComboBox* listi)
{
    // "12: Texti" gives "Texti", and a text without a colon gives an empty string. Only the part
    // up to a second colon is taken: "12: A: B" gives "A".
    return listi->currentText().section(u':', 1, 1).trimmed();
}

} // namespace

frmNotkunareining::frmNotkunareining(FrmFasteignNotaein& gluggi) : QDialog(&gluggi), m_gluggi(gluggi)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmNotkunareining"),
                            .caption = QStringLiteral("Stofna/breyta"),
                            .fixedSize = true,
                            .cancel = CancelButton,
                            .centreOnLoad = true,
                            .load = [this] { setWindowTitle(u'N' + NotkunareiningarNumer); }});
    cobnotk->installEventFilter(this);
    cobflokkur->installEventFilter(this);
    connect(cmdheiti, &QPushButton::clicked, this, &frmNotkunareining::cmdheitiClick);
    connect(OKButton, &QPushButton::clicked, this, &frmNotkunareining::OKButtonClick);
}

void frmNotkunareining::buildLayout()
{
    lblfasteign = forms::control<QLabel>(this, QStringLiteral("lblfasteign"));
    lblheiti = forms::control<QLabel>(this, QStringLiteral("lblheiti"));
    lblheinum = forms::control<QLabel>(this, QStringLiteral("lblheinum"));
    cmdheiti = forms::commandButton(this, QStringLiteral("cmdheiti"), QStringLiteral("&Breyta heiti"),
                                    QStringLiteral("Breyta heiti fasteignar"));
    cobflokkur = forms::control<QComboBox>(this, QStringLiteral("cobflokkur"));
    cobnotk = forms::control<QComboBox>(this, QStringLiteral("cobnotk"));
    for (QComboBox* c : {cobflokkur, cobnotk}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(28);
    }
    txtflokkun = forms::editField(this, QStringLiteral("txtflokkun"));
    txtmerking = forms::editField(this, QStringLiteral("txtmerking"));
    OKButton = forms::commandButton(this, QStringLiteral("OKButton"), QStringLiteral("&Staðfesta"));
    CancelButton = forms::commandButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Hætta við"));

    auto* reitir = new QGridLayout;
    forms::labelledRow(reitir, 0, QStringLiteral("Fasteign:"), lblfasteign);
    reitir->addWidget(lblheinum, 0, 2, Qt::AlignRight);
    forms::labelledRow(reitir, 1, QStringLiteral("Heiti:"), lblheiti);
    reitir->addWidget(cmdheiti, 1, 2);
    forms::labelledRow(reitir, 2, QStringLiteral("Flokkur"), cobflokkur, 2);
    forms::labelledRow(reitir, 3, QStringLiteral("Notkun"), cobnotk, 2);
    forms::labelledRow(reitir, 4, QStringLiteral("Lýsing"), txtflokkun, 2);
    forms::labelledRow(reitir, 5, QStringLiteral("Merking:"), txtmerking, 2);
    reitir->setColumnStretch(1, 1);
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch(1);
    hnappar->addWidget(OKButton);
    hnappar->addWidget(CancelButton);
    auto* allt = new QVBoxLayout(this);
    allt->addLayout(reitir);
    allt->addLayout(hnappar);
}

bool frmNotkunareining::eventFilter(QObject* hlutur, QEvent* atburdur)
{
    // The list drops open when it is entered, but not before the dialog is visible.
    if (hlutur == cobnotk && forms::fieldEntered(atburdur) && isVisible())
        cobnotk->showPopup();
    if (atburdur->type() == QEvent::FocusOut) {
        if (forms::fieldLeft(atburdur)) {
            if (hlutur == cobnotk)
                cobnotkLostFocus();
            else if (hlutur == cobflokkur)
                cobflokkurLostFocus();
        }
    }
    return QDialog::eventFilter(hlutur, atburdur);
}

void frmNotkunareining::cobnotkLostFocus()
{
    const QString k = kodi(cobnotk);
    // A usage left unchanged keeps the class and description as they stand. The first time
    // m_notkunSed is false, so the lookup runs even for an empty code, which would otherwise equal
    // the empty m_notkun.
    if (m_notkunSed && k == m_notkun)
        return;
    m_notkunSed = true;
    m_notkun = k;
    m_flokkur = records::SaekjaNotkunarflokk(k);
    // When the class already fits, a description the user has written is left alone. Otherwise the
    // class is switched and its text replaces the description, or an empty text does when no entry
    // is current.
    if (kodi(cobflokkur) == m_flokkur)
        return;
    forms::FinnaILista(cobflokkur, m_flokkur);
    txtflokkun->setText(cobflokkur->currentIndex() >= 0 ? kodaTexti(cobflokkur) : QString());
}

void frmNotkunareining::cobflokkurLostFocus()
{
    // m_flokkur holds the class looked up for the usage last left; only a class that differs from
    // it replaces the description.
    if (kodi(cobflokkur) != m_flokkur)
        txtflokkun->setText(kodaTexti(cobflokkur));
}


void frmNotkunareining::cmdheitiClick()
{
    // The labels hold the state: OKButtonClick stores whatever number and name they then show.
    veljaHeiti(lblheinum, lblheiti, records::gValinLandeign.Landnr);
}

bool frmNotkunareining::load(const clsNotkunareining& c, const QString& heiti, const QString& fasteignnr)
{
    lblheiti->setText(heiti);
    txtmerking->setText(c.Merking);
    lblfasteign->setText(fasteignnr);
    lblheinum->setText(c.heinum);
    const auto notkun = [this] { return records::SaekjaKoda(cobnotk, QStringLiteral("NOTKUN"), 2, true); };
    const auto flokkar = [this] {
        return records::SaekjaKoda(cobflokkur, QStringLiteral("NOTKUNFLOKKAR"), 2, true);
    };
    // Each fill runs only when its turn comes, and a failed first one skips the second. The labels
    // and the marking have been set by then.
    if (!(NyNotkunarEining ? notkun() && flokkar() : flokkar() && notkun()))
        return false;
    if (!NyNotkunarEining || !c.Flokkur.isEmpty())
        forms::FinnaILista(cobflokkur, c.Flokkur);
    if (!NyNotkunarEining || !c.Notkun.isEmpty())
        forms::FinnaILista(cobnotk, c.Notkun);
    // Comes after the class has been chosen, as flokksTexti reads the current entry. A new unit
    // with a class but no description takes the class's text; one with neither stays blank.
    const bool flokksLysing = NyNotkunarEining && c.lysing.isEmpty() && !c.Flokkur.isEmpty();
    txtflokkun->setText(flokksLysing ? flokksTexti() : c.lysing);
    return true;
}

QString frmNotkunareining::flokksTexti() const
{
    return kodaTexti(cobflokkur);
}

void frmNotkunareining::OKButtonClick()
{
    const QString notkun = kodi(cobnotk);
    const QString flokkur = kodi(cobflokkur);
    m_notkun = notkun;
    m_flokkur = flokkur;
    // A record of its own, so that this method leaves cNotkunarEining as it was when the store
    // gives no number. A new unit goes out with number "0".
    clsNotkunareining faersla;
    faersla.notnum = NyNotkunarEining ? QStringLiteral("0") : NotkunareiningarNumer;
    faersla.heinum = lblheinum->text();
    faersla.Notkun = notkun;
    faersla.Flokkur = flokkur;
    faersla.lysing = txtflokkun->text();
    faersla.Merking = txtmerking->text();
    const std::optional<QString> numer = m_gluggi.vistaNotkunareiningu(
        lblfasteign->text(), faersla, NyNotkunarEining ? QStringLiteral("búa til") : QStringLiteral("breyta"));
    if (!numer) {
        forms::closeForm(this, QDialog::Rejected);
        return;
    }
    clsNotkunareining& c = m_gluggi.cNotkunarEining;
    if (NyNotkunarEining) {
        // From here on the unit exists under the returned number, so the dialog no longer counts
        // as creating one. The number is also needed before NotFnum can be tied to the unit.
        NotkunareiningarNumer = *numer;
        setWindowTitle(u'N' + *numer);
        NyNotkunarEining = false;
        c.notnum = *numer;
        if (!NotFnum.isEmpty())
            m_gluggi.TengjaFnumVidNotkunareiningu(NotFnum, *numer);
    }
    c.heinum = lblheinum->text();
    c.Heiti = lblheiti->text();
    // A ";" in the free texts would split the record into more fields.
    c.lysing = core::SkiptaUtSemikommum(faersla.lysing);
    c.Notkun = notkun;
    c.Flokkur = flokkur;
    c.Merking = core::SkiptaUtSemikommum(faersla.Merking);
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace properties
