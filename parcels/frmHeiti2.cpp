// The parcel name dialog of the new-parcels window.
#include "parcels/frmHeiti2.h"

#include "records/codelists.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "records/smallrequests.h"
#include "core/textroutines.h"
#include "forms/windowregistry.h"
#include "forms/windowroutines.h"
#include "parcels/clsHeiti.h"
#include "search/addressroutines.h"
#include "search/colGotur.h"
#include "search/frmGotur.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace parcels {

namespace {

// The kind of a street name, used both as the index in cmbNumok and as the value compared with a
// designator's tegund.
constexpr int Gotuheiti = 1;
// Must equal the number of entries hlada puts in cmbNumok, since cboGoturClick uses it as the
// upper bound for a list index.
constexpr int FjoldiTegunda = 4;

// Runs `step` when the field loses the focus.
class FocusOut : public QObject {
public:
    // The parent owns the filter object, so it lives as long as the dialog whose fields the step
    // uses.
    FocusOut(QObject* parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_step();
        // The event is watched and not consumed, so the field still handles its own loss of focus.
        return false;
    }

private:
    std::function<void()> m_step;
};

} // namespace

// The controls are built first because the frame, the cancel button and the connections below all
// need them to exist. The record is not read here: hlada runs as the frame's load step, after the
// caller has set radnumerHeitis and heitisveit.
frmHeiti2::frmHeiti2(QWidget* parent) : QDialog(parent)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmHeiti2"),
                           .caption = QStringLiteral("Heiti landeignar"),
                           .fixedSize = true,
                           .unloadOnClose = true,
                           .centreOnLoad = true,
                           .load = [this] { hlada(); }});
    forms::setCancelButton(this, cmdHaetta);
    connect(cmdHaetta, &QPushButton::clicked, this, &frmHeiti2::cmdHaettaClick);
    connect(cmdStadfesta, &QPushButton::clicked, this, &frmHeiti2::cmdStadfestaClick);
    connect(cmdgotur, &QPushButton::clicked, this, &frmHeiti2::cmdgoturClick);
    connect(cboGotur, &QComboBox::currentIndexChanged, this, &frmHeiti2::cboGoturClick);
    // The hidden name field is a copy of what the combo shows, typed or chosen.
    connect(cboGotur, &QComboBox::editTextChanged, txtHeita, &QLineEdit::setText);
    // Setting the text emits textChanged again, but the upper-case text then equals its own upper
    // case and the recursion ends. Typing "b" gives one extra round with "B".
    connect(txtPAukaHnum, &QLineEdit::textChanged, this, [this](const QString& texti) {
        if (!texti.isEmpty() && texti != texti.toUpper())
            txtPAukaHnum->setText(texti.toUpper());
    });
    txtLysing->installEventFilter(new FocusOut(this, [this] {
        // The message box takes the focus too: one check at a time.
        static bool athugar = false;
        // A focus loss while the dialog is hidden starts no check.
        if (!isVisible() || athugar)
            return;
        athugar = true;
        core::AthugaVidskeyti(txtLysing);
        athugar = false;
    }));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void frmHeiti2::buildLayout()
{
    cboGotur = forms::control<QComboBox>(this, QStringLiteral("cboGotur"));
    cboGotur->setEditable(true);
    // Typed text must not become an item. An index of 0 or more therefore means that a designator
    // from the list is chosen, which gotuaudkenni and the checks in cmdStadfestaClick rely on.
    cboGotur->setInsertPolicy(QComboBox::NoInsert);
    lblstjarna = forms::fontLabel(this, QStringLiteral("lblstjarna"), QStringLiteral("*"), 0, true);
    txtIHnum = forms::control<QLineEdit>(this, QStringLiteral("txtIHnum"));
    txtIHnum->setToolTip(QStringLiteral("Húsnúmer"));
    txtPAukaHnum = forms::control<QLineEdit>(this, QStringLiteral("txtPAukaHnum"));
    txtPAukaHnum->setToolTip(QStringLiteral("Aukanúmer s.s A,B,C...."));
    txtPAukaHnum->setMaxLength(1);
    txtLysing = forms::control<QLineEdit>(this, QStringLiteral("txtLysing"));
    txtLysing->setToolTip(QStringLiteral("Aukanúmer s.s A,B,C...."));
    txtRomv = forms::control<QLineEdit>(this, QStringLiteral("txtRomv"));
    txtRomv->setReadOnly(true);
    txtRomv->setVisible(false);
    txtHeita = forms::control<QLineEdit>(this, QStringLiteral("txtHeita"));
    txtHeita->setToolTip(QStringLiteral("Götuheiti"));
    txtHeita->setVisible(false);
    cmbNumok = forms::control<QComboBox>(this, QStringLiteral("cmbNumok"));
    cmbNumok->setToolTip(QStringLiteral("Gerð húsnúmers"));
    // Hidden and disabled, yet still in use: cboGoturClick sets the kind here and
    // cmdStadfestaClick reads it back into the record.
    cmbNumok->setVisible(false);
    cmbNumok->setEnabled(false);
    Label1 = forms::control<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral("Ath. að ef landeign á að hafa marga staðvísa (mörg númer)  byrjið þá á að setja inn "
                       "lægsta hér"));
    Label1->setWordWrap(true);
    Label3 = forms::fontLabel(this, QStringLiteral("Label3"),
                             QStringLiteral("Svið merkt með * verður að fylla út"), 0, true);
    cmdgotur = forms::commandButton(this, QStringLiteral("cmdgotur"), QStringLiteral("Breyta staðvísum"),
                                   QStringLiteral("Breyta/ stofna götur"));
    cmdStadfesta = forms::commandButton(this, QStringLiteral("cmdStadfesta"), QStringLiteral("&Staðfesta"));
    cmdHaetta = forms::commandButton(this, QStringLiteral("cmdHaetta"), QStringLiteral("&Hætta við"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Staðvísir"), this), 0, 0);
    g->addWidget(cboGotur, 0, 1, 1, 2);
    g->addWidget(lblstjarna, 0, 3);
    g->addWidget(cmdgotur, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Staðgreinir"), this), 1, 0);
    g->addWidget(txtIHnum, 1, 1);
    g->addWidget(txtPAukaHnum, 1, 2);
    g->addWidget(txtRomv, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Lýsing/viðskeyti"), this), 2, 0);
    g->addWidget(txtLysing, 2, 1, 1, 2);
    g->addWidget(txtHeita, 3, 1);
    g->addWidget(cmbNumok, 3, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3);
    buttons->addStretch();
    buttons->addWidget(cmdStadfesta);
    buttons->addWidget(cmdHaetta);

    auto* main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addWidget(Label1);
    main->addLayout(buttons);
}

// Empty when no list item is chosen, even if text has been typed into the combo.
QString frmHeiti2::gotuaudkenni() const
{
    return cboGotur->currentIndex() >= 0 ? cboGotur->currentData(records::ItemDataRole).toString() : QString();
}

// Chooses nothing at once. The selection is dropped and the identifier is left as the combo's tag,
// where the next reading of the list finds it; hlada hands over the record's own designator in the
// same way.
void frmHeiti2::veljaGotuVidLestur(const QString& gata)
{
    cboGotur->setCurrentIndex(-1);
    forms::setWindowTag(cboGotur, gata);
}

void frmHeiti2::fyllaGotur()
{
    records::SaekjaGotur(cboGotur, records::byggdKey(heitisveit));
}

void frmHeiti2::hlada()
{
    {
        const QSignalBlocker blocker(cmbNumok);
        cmbNumok->clear();
        // The position of each entry must equal its leading digit: kinds are set by index but
        // saved as the first character of the text.
        cmbNumok->addItems({QStringLiteral("0: Óskilgreint"), QStringLiteral("1: Götuheiti"),
                            QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")});
        cmbNumok->setCurrentIndex(Gotuheiti);
    }
    // The dialog keeps a plain pointer into gHeitacol and later writes through it, so the record
    // must stay in the collection while the window is open.
    m_heiti = gHeitacol ? gHeitacol->Item(heitalykill(radnumerHeitis)) : nullptr;
    if (!m_heiti) {
        // Nothing to edit: the caller made no record for the row.
        cmdStadfesta->setEnabled(false);
        return;
    }
    // "NÝ" in the description marks a record that has not been confirmed yet. It is remembered in
    // m_nytt and shown as an empty field, so that the marker is not saved as a description.
    m_nytt = m_heiti->lysing == QStringLiteral("NÝ");
    txtHeita->setText(m_heiti->Heiti);
    txtIHnum->setText(m_heiti->Husnumer);
    txtPAukaHnum->setText(m_heiti->aukanumer);
    forms::FinnaILista(cmbNumok, m_heiti->numok);
    txtLysing->setText(m_nytt ? QString() : m_heiti->lysing);
    txtRomv->setText(m_heiti->Romv);
    {
        // Without the blocker, emptying the combo would run cboGoturClick and copy the empty text
        // over the name just put in txtHeita.
        const QSignalBlocker blocker(cboGotur);
        cboGotur->setCurrentIndex(-1);
        cboGotur->setEditText(QString());
    }
    // The tag has to be set before fyllaGotur, which reads the list with it.
    forms::setWindowTag(cboGotur, m_heiti->Gata);
    fyllaGotur();
    // Called directly so that the dependent fields agree with the combo even if reading the list
    // changed no index.
    cboGoturClick();
}

// Brings the other fields into line with the chosen designator. With none chosen, just the hidden
// name is copied and the kind and house number stay as they are.
void frmHeiti2::cboGoturClick()
{
    txtHeita->setText(cboGotur->currentText());
    const search::clsgotur* gata = search::valinnStadvisir(cboGotur);
    if (!gata)
        return;
    if (gata->tegund == Gotuheiti) {
        txtIHnum->setVisible(true);
        txtPAukaHnum->setVisible(true);
        txtRomv->setVisible(false);
        cmbNumok->setCurrentIndex(Gotuheiti);
        Label1->setVisible(true);
        return;
    }
    // The house number belongs to street names, so it is dropped for the other kinds. Kind 2 then
    // selects "2: Bæjarheiti", while kind 7 gives index -1 and is saved as an empty kind.
    txtIHnum->clear();
    // A kind the list does not hold leaves it without a selection.
    cmbNumok->setCurrentIndex(gata->tegund >= 0 && gata->tegund < FjoldiTegunda ? gata->tegund : -1);
    Label1->setVisible(false);
}

// The comparison is exact, including case and blanks, and the first of several equal texts wins.
bool frmHeiti2::veljaSlegid()
{
    const QString texti = cboGotur->currentText();
    for (int i = 0; i < cboGotur->count(); ++i) {
        if (cboGotur->itemText(i) == texti) {
            cboGotur->setCurrentIndex(i);
            return true;
        }
    }
    // Dropping the selection also empties the edit field, so the typed text is put back
    // afterwards.
    cboGotur->setCurrentIndex(-1);
    cboGotur->setEditText(texti);
    return false;
}

void frmHeiti2::cmdgoturClick()
{
    // Text typed without choosing is matched against the list first, so the street window can open
    // on that designator.
    if (cboGotur->currentIndex() < 0 && !cboGotur->currentText().isEmpty())
        veljaSlegid();
    search::frmGotur& gotur = forms::instance<search::frmGotur>();
    if (cboGotur->currentIndex() >= 0)
        gotur.Gata = gotuaudkenni();
    gotur.KalladFra = QStringLiteral("frmHeiti2");
    gotur.sveit = heitisveit.left(4);
    gotur.Byggd = heitisveit.right(2);
    // The municipality's name is asked for before the district.
    const QString sveitarfelag = records::FaSveitarfelag(heitisveit, QStringLiteral("S"));
    // The location key goes without its dash: "0000-01" becomes "000001".
    gotur.synaSvaedi(sveitarfelag, search::SaekjaHverfisnumer(heitisveit.left(4) + heitisveit.right(2)));
    forms::execModal(gotur);
    // The list may have changed while the modal window was open, so it is read again.
    fyllaGotur();
}

void frmHeiti2::cmdStadfestaClick()
{
    if (!m_heiti)
        return;
    clsHeiti& h = *m_heiti;
    h.Heiti = txtHeita->text();
    h.Husnumer = txtIHnum->text();
    h.aukanumer = txtPAukaHnum->text();
    // Keeps the digit: "2: Bæjarheiti" is saved as "2", and a combo without a selection as an
    // empty text.
    h.numok = cmbNumok->currentText().left(1);
    h.lysing = txtLysing->text();
    h.Romv = txtRomv->text();
    if (cboGotur->currentIndex() >= 0) {
        h.Gata = gotuaudkenni();
    } else {
        // The old identifier is cleared first, so that typed text matching no designator cannot
        // keep it; the check on Gata below then stops the confirmation.
        h.Gata.clear();
        if (!cboGotur->currentText().isEmpty() && veljaSlegid())
            h.Gata = gotuaudkenni();
    }
    // An empty kind is not "0".
    if (h.numok == QLatin1String("0"))
        h.Heiti = cboGotur->currentText() + u' ' + h.lysing;
    // The trimming matters for kind 0, where the joined name holds at least the blank between its
    // two parts and would not count as empty.
    if (h.Heiti.trimmed().isEmpty()) {
        forms::iMsgBox(QStringLiteral("Vantar heiti!!!"), forms::vbCritical);
        cboGotur->setFocus();
        return;
    }
    if (h.Gata.isEmpty()) {
        forms::iMsgBox(QStringLiteral("Ekki búið að velja götu eða gata ekki til"), forms::vbCritical);
        cboGotur->setFocus();
        return;
    }
    forms::closeForm(this, QDialog::Accepted);
}

// "Hætt" tells the caller that a new record was given up. A record that existed before keeps its
// description.
void frmHeiti2::cmdHaettaClick()
{
    if (m_nytt && m_heiti)
        m_heiti->lysing = QStringLiteral("Hætt");
    forms::closeForm(this, QDialog::Rejected);
}

void frmHeiti2::reject()
{
    // The close box cancels as "&Hætta við" does: a new record must not keep "NÝ".
    if (m_nytt && m_heiti)
        m_heiti->lysing = QStringLiteral("Hætt");
    QDialog::reject();
}

} // namespace parcels
