/*
 * Builds the search form shared by the main search window and its twin, and turns its three fields
 * into one search. butLeitaClick resets shared values in core, picks the first field that holds
 * something, calls the form's own nameHits or parcelHits and ends with searchDone. The number and
 * the location key are read through unmaskedText, which drops the mask's separators. Enter reaches
 * the same search through the key preview. buildSearchForm has to run first, because it creates
 * the controls and registers the load step that empties the fields and sets their tooltips.
 */
#include "search/searchform.h"

#include "forms/formframe.h"
#include "forms/maskedfield.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "forms/windowroutines.h"
#include "search/keypreview.h"
#include "search/requests.h"
#include "search/searchwindows.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace search {

namespace {

const QString HeitiTip = QStringLiteral(
    "Leita eftir götuheiti.  Há- og lágstafir skipta ekki mál, eins eru broddstafir jafngildir (t.d. a=á,í=i "
    "osfrv.).  Götunúmer má setja á eftir með einu bili.");
const QString StadgrTip = QStringLiteral("Leita eftir staðgreini.  Fyrstu 4 stafirnir tákna sveitarfélag, "
                                         "næstu 2 er byggðarnúmer og síðustu 8 tákna "
                                         "landeignanúmer.  Lágmarks leit er sveitarfélag og byggð.");

// A complete location key: municipality, settlement and location number.
constexpr int FullKeyLength = 14;
// The shortest number searched for.
constexpr int ShortestNumber = 6;

// The masks' placeholder characters; every other character of a mask is a
// separator.
bool isPlaceholder(QChar c)
{
    // These are the mask letters that stand for one typed character; the case marks and the
    // backslash are dealt with in unmaskedText.
    return QStringView(u"AaNnXx90DdHhBb#").contains(c);
}

// The text of a masked field without its separators, an unfilled position
// read as a blank.
QString unmaskedText(const QLineEdit* field)
{
    // Walks the mask and the shown text side by side. With the mask 0000-00-xxxxxxxx;_ the shown
    // 1234-05-________ gives 123405 followed by eight blanks, which the callers trim.
    // displayText() is needed because it keeps the unfilled positions; text() drops them, and mask
    // and text would no longer line up.
    const QString mask = field->inputMask();
    const QString shown = field->displayText();
    if (mask.isEmpty())
        return field->text();
    const qsizetype end = mask.indexOf(u';');
    // The character after the semicolon is the mask's blank; without one Qt uses a space.
    const QChar blank = end >= 0 && end + 1 < mask.size() ? mask.at(end + 1) : QChar(u' ');
    QString text;
    qsizetype position = 0;
    for (qsizetype i = 0; i < (end < 0 ? mask.size() : end) && position < shown.size(); ++i) {
        const QChar m = mask.at(i);
        // These marks only steer letter case and take no place in the shown text, so position
        // stays put.
        if (m == u'<' || m == u'>' || m == u'!')
            continue;
        // An escaped character is a literal separator: two characters of the mask but one of the
        // shown text.
        if (m == u'\\') {
            ++i;
            ++position;
            continue;
        }
        if (isPlaceholder(m)) {
            const QChar c = shown.at(position);
            text += c == blank ? QChar(u' ') : c;
        }
        ++position;
    }
    return text;
}

// Expects a mask with a semicolon: the minimum width is one W for each mask character before it,
// separators included, plus 12 pixels.
QLineEdit* maskedField(QWidget* parent, const QString& name, const QString& mask)
{
    auto* field = forms::control<QLineEdit>(parent, name);
    field->setInputMask(mask);
    forms::keepCursorInMask(field);
    // The mask's blanks are shown as "_" and read back as nothing.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(mask.indexOf(u';'), u'W')) + 12);
    return field;
}

} // namespace

void SearchForm::buildSearchForm(QWidget* form, forms::FormFrame frame, const QString& landnrTooltip,
                                 const QList<QPushButton*>& middle, QPushButton* last)
{
    // Stored before setUpForm is called, because loadSearchForm reads it in the load step.
    m_landnrTooltip = landnrTooltip;
    butLeita = forms::commandButton(form, QStringLiteral("butLeita"), QStringLiteral("&Leita"),
                                   QStringLiteral("Leita eftir leitarskilyrðum"));
    butHreinsa = forms::commandButton(form, QStringLiteral("butHreinsa"), QStringLiteral("Hr&einsa"),
                                     QStringLiteral("Hreinsa leitarskilyrði"));
    auto* banner = forms::control<QFrame>(form, QStringLiteral("Frame3D1"));
    banner->setFrameShape(QFrame::Panel);
    banner->setFrameShadow(QFrame::Raised);
    Label1 =
        forms::control<QLabel>(banner, QStringLiteral("Label1"), QStringLiteral("Korvale - skráningarkerfi"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    Label1->setFont(heading);
    Label5 = forms::control<QLabel>(banner, QStringLiteral("Label5"), QStringLiteral("VKR"));
    Label5->setFont(heading);
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->addWidget(Label1, 1);
    bannerRow->addWidget(Label5);

    Frame3D2 = forms::control<QGroupBox>(form, QStringLiteral("Frame3D2"));
    Label3 = forms::control<QLabel>(Frame3D2, QStringLiteral("Label3"), QStringLiteral("Heiti"));
    txtHeiti = maskedField(Frame3D2, QStringLiteral("txtHeiti"), QString(28, u'x') + QStringLiteral(";_"));
    Label4 = forms::control<QLabel>(Frame3D2, QStringLiteral("Label4"), QStringLiteral("Greinitölur"));
    txtPStadgr = maskedField(Frame3D2, QStringLiteral("txtPStadgr"), QStringLiteral("0000-00-xxxxxxxx;_"));
    forms::refuseSeparators(txtPStadgr);
    Label2 = forms::control<QLabel>(Frame3D2, QStringLiteral("Label2"), QStringLiteral("Auðkenni"));
    txtPLandnr = maskedField(Frame3D2, QStringLiteral("txtPLandnr"), QStringLiteral("x0000000;_"));
    forms::refuseSeparators(txtPLandnr);
    auto* fields = new QGridLayout(Frame3D2);
    int row = 0;
    for (auto [label, field] :
         {std::pair{Label3, txtHeiti}, std::pair{Label4, txtPStadgr}, std::pair{Label2, txtPLandnr}}) {
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(butLeita);
    for (QPushButton* b : middle)
        buttonRow->addWidget(b);
    buttonRow->addWidget(butHreinsa);
    buttonRow->addWidget(last);

    auto* all = new QVBoxLayout(form);
    all->addWidget(banner);
    all->addWidget(Frame3D2);
    all->addLayout(buttonRow);

    form->setTabOrder(txtHeiti, txtPStadgr);
    form->setTabOrder(txtPStadgr, txtPLandnr);

    // Caption, tag, fixed size, load and activate replace whatever the caller put in the frame;
    // its other settings, such as name, cancel and unloadOnClose, pass through.
    frame.caption = QStringLiteral("Leit");
    frame.tag = QStringLiteral("g");
    frame.fixedSize = true;
    frame.load = [this, form] {
        forms::UpphafsstillaGlugga(form);
        forms::VenjulegurBendill(form);
        loadSearchForm();
    };
    frame.activate = [form] { forms::LokaUndirgluggum(form); };
    forms::setUpForm(form, frame);
    setKeyPreview(form, [this](QKeyEvent* e) { return searchKeyPress(e); });
    QObject::connect(butLeita, &QPushButton::clicked, form, [this] { butLeitaClick(); });
    QObject::connect(butHreinsa, &QPushButton::clicked, form, [this] { butHreinsaClick(); });
}

void SearchForm::loadSearchForm()
{
    for (QLineEdit* field : {txtHeiti, txtPStadgr, txtPLandnr})
        field->clear();
    // The labels get their tips first, since the fields copy them from the labels below.
    Label3->setToolTip(HeitiTip);
    Label4->setToolTip(StadgrTip);
    Label2->setToolTip(m_landnrTooltip);
    txtHeiti->setToolTip(Label3->toolTip());
    txtPStadgr->setToolTip(Label4->toolTip());
    txtPLandnr->setToolTip(Label2->toolTip());
}

QString SearchForm::stadgreinir() const
{
    return unmaskedText(txtPStadgr).trimmed();
}

void SearchForm::butHreinsaClick()
{
    for (QLineEdit* field : {txtHeiti, txtPStadgr, txtPLandnr})
        field->clear();
    txtHeiti->setFocus();
}

void SearchForm::butLeitaClick()
{
    QWidget* form = butLeita->window();
    forms::Stundaglas(form);
    // Both values are zeroed before nameHits or parcelHits runs; PropertyNamePicker::leita does
    // not reset gHeitaRod itself.
    core::gRadateljari = 0;
    core::gHeitaRod = 0;
    if (!twin())
        setSearchFiltersEnabled(false);
    // From here on the program works in the register.
    core::SkiptaUmGrunn(0);
    core::gBreytingarheimild = 0;
    // Done before the name is tested and passed on, so that both steps use the changed text.
    if (!twin())
        txtHeiti->setText(core::SkiptaUtSemikommum(txtHeiti->text()));

    const QString heiti = txtHeiti->text().trimmed();
    const QString numer = unmaskedText(txtPLandnr).trimmed();
    QString lykill = stadgreinir();
    if (!heiti.isEmpty()) {
        // The trimmed copy only serves the test; the field's own text is passed on.
        nameHits(txtHeiti->text());
    } else if (!numer.isEmpty()) {
        // Five characters bring the message, six are searched for.
        if (numer.size() < ShortestNumber)
            forms::iMsgBox(QStringLiteral("Ekki rétt númer"), forms::vbOKOnly);
        else
            parcelHits(numer, LeitaAdNumeri);
    } else if (!lykill.isEmpty()) {
        // A partial key gets a closing asterisk: 1234-05 is read as 123405 and passed on as
        // 123405*. A key with all 14 characters (4 + 2 + 8) goes out as it is.
        if (lykill.size() < FullKeyLength)
            lykill += u'*';
        parcelHits(lykill, LeitaAdHeitiLandeignar);
    } else {
        forms::iMsgBox(QStringLiteral("Vantar skilyrði"), forms::vbOKOnly);
    }
    // Has to come before searchDone, in which the twin closes its form; nothing here uses the form
    // after that call.
    forms::VenjulegurBendill(form);
    searchDone();
}

bool SearchForm::searchKeyPress(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        focusMunicipalityList();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    const QList<QLineEdit*> cycle{txtHeiti, txtPStadgr, txtPLandnr};
    for (QLineEdit* field : cycle) {
        // Blanks alone count as empty, as they do in butLeitaClick.
        if (!unmaskedText(field).trimmed().isEmpty()) {
            butLeitaClick();
            return true;
        }
    }
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        if (cycle[i]->hasFocus()) {
            // The modulo leads from the third field back to the first: (2 + 1) % 3 = 0.
            cycle[(i + 1) % cycle.size()]->setFocus();
            break;
        }
    }
    // Enter is used up even when none of the three fields has the focus, so it does not press a
    // focused button.
    return true;
}

} // namespace search
