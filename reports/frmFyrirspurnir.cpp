/*
 * Builds a window for one server query, runs it and lists the result. faGildi reads the parameter
 * definitions, byggjaBreytu makes a label and usually an input control for each, fyllaLista fills
 * the lists and rymiFyrirGildi then widens and shifts them to fit. Framkvaemafyrirsp joins the
 * controls' values into one argument text, and framkvaema sends it and fills the result list. A
 * parameter's number ties its parts together: it is the label's place in lblfyrirsogn, whose place
 * 0 is a hidden pattern, and it ends the control's name after "Gildi".
 */
#include "reports/frmFyrirspurnir.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/datefield.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/popups.h"
#include "forms/twips.h"
#include "forms/windowregistry.h"
#include "forms/windowroom.h"
#include "forms/windowroutines.h"
#include "grid/listview.h"
#include "reports/requests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <array>

namespace reports {

// The query window whose result list last got a right click. The pointer turns null by itself when
// that window is deleted.
QPointer<frmFyrirspurnir> gFyrirspurnGluggi;

namespace {

// The input control a parameter's kind asks for.
enum class Control { CheckBox, Combo, Year, UserNumber, OneRowList, Date, Text };

// How a parameter's caption label is sized before its control takes that
// width: its caption's width plus `plus` twips, or exactly `exact` twips.
// `taller` adds to the height of one line of text; -1 keeps the control's own.
struct Kind {
    const char16_t* name;
    Control control;
    // Whether the kind is stored as the control's Tag. With an empty Tag the control is not filled
    // from a code list and its text is sent as it stands.
    bool tagged;
    int plus;
    // Takes precedence over `plus`; when both are zero the label keeps the width of its caption.
    int exact;
    int taller;
};

constexpr int Auto = 0;
constexpr int OwnHeight = -1;
// The date field's width: this text and 150 twips.
constexpr int DateWidth = -2;

constexpr std::array<Kind, 17> Kinds{{
    {u"CHECKBOX", Control::CheckBox, true, 600, 0, 100},
    {u"SVEIT", Control::Combo, true, 1500, 0, OwnHeight},
    {u"SVEIT1", Control::Combo, true, 1500, 0, OwnHeight},
    {u"SVEITBYG", Control::Combo, true, 1500, 0, OwnHeight},
    {u"SVEITBYGGD", Control::Combo, true, 500, 0, OwnHeight},
    {u"HVERFI", Control::Combo, true, 2500, 0, OwnHeight},
    {u"MHVERFI", Control::Combo, true, 2500, 0, OwnHeight},
    {u"UMDÆMI", Control::Combo, true, 2500, 0, OwnHeight},
    {u"NOTKUN", Control::Combo, true, 2000, 0, OwnHeight},
    {u"NOTKUNFL", Control::Combo, true, 2000, 0, OwnHeight},
    {u"BSTIG", Control::Combo, true, 0, 2000, OwnHeight},
    {u"MSTIG", Control::Combo, true, 0, 2000, OwnHeight},
    {u"NYLOD", Control::Combo, true, 500, 0, OwnHeight},
    {u"AR", Control::Year, true, Auto, 0, 100},
    {u"USERID", Control::UserNumber, true, Auto, 0, 10},
    {u"GERDHUS", Control::OneRowList, true, 600, 0, 100},
    {u"DATE", Control::Date, false, 0, DateWidth, 100},
}};

// Any other kind, an empty one too: a text box.
constexpr Kind TextKind{u"", Control::Text, false, Auto, 0, 10};

// Compares whole names, so SVEIT does not catch SVEIT1 and the order of the table does not matter.
// The result refers to a constant that lives as long as the program.
const Kind& kindOf(const QString& name)
{
    for (const Kind& k : Kinds)
        if (name == QStringView(k.name))
            return k;
    return TextKind;
}

// The digit before the colon is the part valueOf sends on.
const QStringList& regions()
{
    static const QStringList items{
        QStringLiteral("1:Höfuðborgarsvæðið"), QStringLiteral("2:Reykjanes"),
        QStringLiteral("3:Vesturland"),        QStringLiteral("4:Vestfirðir"),
        QStringLiteral("5:Norðurland vestra"), QStringLiteral("6:Norðurland eystra"),
        QStringLiteral("7:Austurland"),        QStringLiteral("8:Suðurland")};
    return items;
}

// The code lists whose server table is not named by their kind.
QString codeTable(const QString& tag)
{
    if (tag == QLatin1String("BSTIG"))
        return QStringLiteral("BSTIG2");
    if (tag == QLatin1String("MSTIG"))
        return QStringLiteral("TBSTIG");
    return tag;
}

// A parameter's value as the user leaves it, before its kind reads it.
QString shownText(QWidget* control)
{
    // A check box is not read here and would give an empty text; Framkvaemafyrirsp deals with it
    // before calling.
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->currentText();
    // With no row chosen the text is empty, which makes the caller ask whether the field may stay
    // empty.
    if (auto* l = qobject_cast<QListWidget*>(control))
        return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* s = qobject_cast<QSpinBox*>(control))
        return QString::number(s->value());
    if (auto* d = qobject_cast<QDateEdit*>(control))
        return d->text();
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e->text();
    return QString();
}

// The value sent for a parameter's text, by its kind.
QString valueOf(const QString& tag, const QString& texti)
{
    // Covers SVEITBYG and SVEITBYGGD, whose items FyllaByggdalista writes as code, hyphen, code:
    // "1234-56: X" gives "123456".
    if (tag.left(8) == QLatin1String("SVEITBYG"))
        return texti.mid(0, 4) + texti.mid(5, 2);
    const auto code = [&texti] { return core::SaekjaSvid(texti, 1, QStringLiteral(":")); };
    if (tag == QLatin1String("SVEIT") || tag == QLatin1String("SVEIT1")) {
        const QString numer = code();
        // A single digit is one of the regions, so "3:Vesturland" is sent as "3*"; a longer code
        // is sent unchanged.
        return numer.size() == 1 ? numer + u'*' : numer;
    }
    for (const char* k : {"HVERFI", "NOTKUNFL", "BSTIG", "MSTIG", "NYLOD"})
        if (tag == QLatin1String(k))
            return code();
    // The usage items begin with a three-character code, as SaekjaNotkunarsidu writes them.
    if (tag == QLatin1String("NOTKUN"))
        return texti.left(3);
    if (tag == QLatin1String("GERDHUS"))
        return texti.left(1);
    // Years, the user number, dates and plain texts are sent as shown.
    return texti;
}

// Reads and writes numbers with a decimal comma and writes no thousands separator: 1234.5 becomes
// "1234,5". The totals and the test for a numeric cell both go through it.
QLocale icelandic()
{
    QLocale is(QLocale::Icelandic, QLocale::Iceland);
    is.setNumberOptions(QLocale::OmitGroupSeparator);
    return is;
}

} // namespace

frmFyrirspurnir::frmFyrirspurnir(QWidget* parent) : QWidget(parent)
{
    // The window deletes itself when closed, so the opener keeps no pointer to free.
    setAttribute(Qt::WA_DeleteOnClose);
    // Creates the controls, so it must run before the connections below and before the form is
    // given its size, as resizeEvent uses the result list.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmFyrirspurnir"),
                            .caption = QStringLiteral("Fyrirspurnir"),
                            .widthTwips = 10080,
                            .heightTwips = 10425});
    connect(cmdSaekja, &QPushButton::clicked, this, &frmFyrirspurnir::Framkvaemafyrirsp);
    connect(Cmdexcel, &QPushButton::clicked, this, [this] { afhenda(true); });
    connect(cmdPrenta, &QPushButton::clicked, this, [this] { afhenda(false); });
    connect(lstvutlistun, &grid::ListView::ColumnClick, this, &frmFyrirspurnir::lstvutlistun_ColumnClick);
    connect(lstvutlistun, &grid::ListView::MouseDown, this, &frmFyrirspurnir::lstvutlistun_MouseDown);
    watchKeys();
}

frmFyrirspurnir::~frmFyrirspurnir() = default;

void frmFyrirspurnir::place(QWidget* w, int left, int top, int width, int height) const
{
    w->setGeometry(forms::twipsToPixelsX(left, this), forms::twipsToPixelsY(top, this),
                   forms::twipsToPixelsX(width, this), forms::twipsToPixelsY(height, this));
}

void frmFyrirspurnir::buildLayout()
{
    lblysing = forms::control<QLabel>(this, QStringLiteral("lblysing"));
    lblysing->move(forms::twipsToPixelsX(165, this), forms::twipsToPixelsY(90, this));

    // The hidden pattern label. It gives the first parameter its position and fills place 0 of the
    // list, so that parameter i is found at place i.
    QLabel* mynd = forms::control<QLabel>(this, QStringLiteral("lblfyrirsogn"));
    place(mynd, 330, 1005, 870, 255);
    mynd->setEnabled(false);
    mynd->hide();
    lblfyrirsogn.append(mynd);

    cmdSaekja = forms::commandButton(this, QStringLiteral("cmdSaekja"), QStringLiteral("Sækja gögn"));
    place(cmdSaekja, 330, 540, 1260, 270);
    Cmdexcel = forms::commandButton(this, QStringLiteral("Cmdexcel"), QStringLiteral("Setja í Excel"));
    place(Cmdexcel, 1665, 525, 1260, 270);
    // Asked once, while the window is built: an opener registered later does not enable the button
    // of a window that already exists. The same goes for cmdPrenta below.
    Cmdexcel->setEnabled(forms::hasOpener(forms::keys::KeyraExcel));
    cmdPrenta = forms::commandButton(this, QStringLiteral("cmdPrenta"), QStringLiteral("Prenta"));
    place(cmdPrenta, 3030, 540, 1260, 270);
    cmdPrenta->setEnabled(forms::hasOpener(forms::keys::PrentaSkyrslu));

    Line1 = forms::control<QFrame>(this, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setLineWidth(3);
    // Half of the frame's height of 45 is taken off the top, which centres the line on 840.
    place(Line1, 0, 840 - 22, 18315, 45);

    Gangurinn = forms::control<QProgressBar>(this, QStringLiteral("Gangurinn"));
    place(Gangurinn, 3030, 1590, 5265, 240);
    Gangurinn->hide();

    Label13 = forms::fontLabel(this, QStringLiteral("Label13"), QStringLiteral("Niðurstöður"), 9.75, true);
    QFont arial = Label13->font();
    arial.setFamily(QStringLiteral("Arial"));
    Label13->setFont(arial);
    place(Label13, 270, 1605, 1215, 255);

    lstvutlistun = forms::control<grid::ListView>(this, QStringLiteral("lstvutlistun"));
    lstvutlistun->setToolTip(
        QStringLiteral("Með því að vinstrismella á dálkafyrirsögn er hægt að hægri jafna þá "
                       "eða fela þá með því að draga þá saman."));
    place(lstvutlistun, 300, 1890, 8655, 5520);
}

// The window sees key strokes before its controls.
void frmFyrirspurnir::watchKeys()
{
    installEventFilter(this);
    // Widgets that are windows of their own, such as an opened combo list, are left out, so Escape
    // there does not close this window. The comparison holds only while this widget is itself top
    // level, so the method has to run before the window is placed inside the main window.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this)
            w->installEventFilter(this);
}

// False only when the definitions broke off midway, and the opener then deletes the window. A
// refused request gives true and leaves the window without parameters.
bool frmFyrirspurnir::faGildi(const QString& fyrirsp, const QString& lysing, const QString& lysing2)
{
    forms::Stundaglas();
    // Kept in 16 bits for the later run, so the number must not exceed 32767; a text that is not a
    // number becomes 0.
    fyrirspurnNr = qint16(fyrirsp.trimmed().toInt());
    setWindowTitle(lysing);
    core::SetjaSkilabod(QStringLiteral("Sæki fyrirspurn"));
    core::Reply reply(SaekjaFyrirspurnarbreytur, core::argText({fyrirsp}), 0, 256);
    if (!reply.ok()) {
        forms::VenjulegurBendill();
        core::SetjaSkilabod(QString());
        return true;
    }
    fyrirspurnHeiti = lysing;
    lblysing->setText(lysing2);
    lblysing->adjustSize();

    int i = 0;
    // Numbers the parameters from 1, in step with their labels' places in lblfyrirsogn.
    for (const core::ReplyRow& row : reply)
        byggjaBreytu(++i, row.text(1), row.text(2), row.text(3), row.text(4));
    // Some of the parameters only (the reply said so): the query is not
    // offered, since it would be run with fields missing.
    if (reply.brokenOff()) {
        forms::VenjulegurBendill();
        core::SetjaSkilabod(QString());
        return false;
    }

    // Runs once the definitions are known to be complete, since filling a list can send requests
    // of its own.
    for (QWidget* control : std::as_const(m_gildi)) {
        fyllaLista(control, control->property("Tag").toString());
        // A chosen item longer than its field shows from its start.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->setCursorPosition(0);
    }
    // Has to follow the filling, because it measures the items the lists now hold.
    rymiFyrirGildi();
    // The constructor's call covered only the fixed controls. Installing the same filter twice on
    // a widget does not make it run twice.
    watchKeys();
    forms::VenjulegurBendill();
    core::SetjaSkilabod(QString());
    return true;
}

// The label and input control of parameter i, one row of the definitions.
void frmFyrirspurnir::byggjaBreytu(int i, const QString& caption, const QString& type, const QString& kind,
                                   const QString& help)
{
    const QLabel* mynd = lblfyrirsogn.constFirst();
    auto* label = forms::control<QLabel>(this, QStringLiteral("lblfyrirsogn"));
    label->setProperty("Index", i);
    label->setText(caption);
    const QFontMetrics fm(font());
    int left = mynd->x();
    if (i > 1) {
        // The label before has already been widened for its own control, so starting after it
        // keeps the controls from overlapping.
        const QLabel* before = lblfyrirsogn.at(i - 1);
        left = before->x() + before->width() + forms::twipsToPixelsX(100, this);
    }
    label->setGeometry(left, mynd->y(), fm.horizontalAdvance(caption), fm.height());
    label->show();
    // Added before the type is checked, so the numbering holds even for a parameter that gets no
    // control.
    lblfyrirsogn.append(label);

    // Other types get a label only. m_gildi can therefore be shorter than lblfyrirsogn, and a
    // control has to be matched to its label by the number in its name, not by its place.
    if (type != QLatin1String("TEXT") && type != QLatin1String("INT") && type != QLatin1String("CHAR"))
        return;

    const Kind& k = kindOf(kind);
    const QString tag = k.tagged ? kind : QString();
    if (k.exact == DateWidth)
        label->resize(fm.horizontalAdvance(QStringLiteral("22/12/9999   99")) +
                          forms::twipsToPixelsX(150, this),
                      label->height());
    else if (k.exact > 0)
        label->resize(forms::twipsToPixelsX(k.exact, this), label->height());
    else if (k.plus > 0)
        label->resize(label->width() + forms::twipsToPixelsX(k.plus, this), label->height());

    QWidget* control = nullptr;
    const QString name = QStringLiteral("Gildi") + QString::number(i);
    switch (k.control) {
    case Control::CheckBox:
        control = forms::control<QCheckBox>(this, name);
        break;
    case Control::Combo: {
        auto* c = forms::control<QComboBox>(this, name);
        // The user can type a text that is not in the list; valueOf then takes that text apart
        // like a chosen item.
        c->setEditable(true);
        control = c;
        break;
    }
    case Control::Year: {
        auto* s = forms::control<QSpinBox>(this, name);
        const int year = QDate::currentDate().year();
        // Starts at the present year, which is also the highest one accepted.
        s->setRange(1000, year);
        s->setValue(year);
        control = s;
        break;
    }
    case Control::UserNumber: {
        auto* e = forms::control<QLineEdit>(this, name);
        e->setText(QString::number(core::gInnskradNumer));
        // Disabled, so the number set here is the one that is sent.
        e->setEnabled(false);
        control = e;
        break;
    }
    case Control::OneRowList:
        control = forms::control<QListWidget>(this, name);
        break;
    case Control::Date:
        control = forms::control<forms::DateField>(this, name);
        break;
    case Control::Text:
        control = forms::control<QLineEdit>(this, name);
        break;
    }
    control->setProperty("Tag", tag);
    control->setToolTip(help);
    const int height = k.taller == OwnHeight ? control->sizeHint().height()
                                             : fm.height() + forms::twipsToPixelsY(k.taller, this);
    // The control takes over the label's left edge and width, so the label's width decides the
    // layout of the row.
    control->setGeometry(label->x(), label->y() + label->height() + forms::twipsToPixelsY(100, this),
                         label->width(), height);
    control->show();
    // The order of this list is the order in which the values are sent.
    m_gildi.append(control);
}

namespace {

// The size a list control needs to show each of its items whole: a combo
// box its widest item in its field, a list its widest item beside its
// scroll bar and one row whole. An empty size for any other control.
QSize rymiAtrida(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        const QFontMetrics fm = combo->fontMetrics();
        int breidast = 0;
        for (int i = 0; i < combo->count(); ++i)
            breidast = std::max(breidast, fm.horizontalAdvance(combo->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        // The difference between the box and its edit field is what the arrow and the frame take.
        // With a widest item of 200 pixels, a box of 100 and a field of 78, the width needed is
        // 200 + 4 + 22 = 226. The zero height lets the caller keep the present one.
        const QRect svid =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // The field's text keeps two pixels from each of its edges.
        return {breidast + 4 + combo->width() - svid.width(), 0};
    }
    if (const auto* listi = qobject_cast<const QListWidget*>(&control)) {
        if (listi->count() == 0)
            return {};
        const int rammi = 2 * listi->frameWidth();
        const int rod = listi->sizeHintForRow(0) + rammi;
        // Only one row is in view, so a scroll bar is allowed for as soon as there is a second
        // item.
        const int skrunstika =
            listi->count() > 1 ? listi->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listi) : 0;
        return {listi->sizeHintForColumn(0) + rammi + skrunstika, rod};
    }
    // A default QSize has negative sides, so the caller's comparisons leave the label and the
    // control at their present size.
    return {};
}

} // namespace

// Goes from left to right, as each label is placed after the final width of the one before it. If
// the first grows from 120 to 180 pixels, those after it move 60 to the right. Labels only grow
// here, and a label without a control is moved but not resized.
void frmFyrirspurnir::rymiFyrirGildi()
{
    const int bil = forms::twipsToPixelsX(100, this);
    for (qsizetype i = 1; i < lblfyrirsogn.size(); ++i) {
        QLabel* label = lblfyrirsogn.at(i);
        if (i > 1) {
            const QLabel* adur = lblfyrirsogn.at(i - 1);
            label->move(adur->x() + adur->width() + bil, label->y());
        }
        const QString nafn = QStringLiteral("Gildi") + QString::number(i);
        const auto control = std::find_if(m_gildi.cbegin(), m_gildi.cend(),
                                          [&nafn](const QWidget* w) { return w->objectName() == nafn; });
        if (control == m_gildi.cend())
            continue;
        const QSize tharf = rymiAtrida(**control);
        if (tharf.width() > label->width())
            label->resize(tharf.width(), label->height());
        (*control)->setGeometry(label->x(), (*control)->y(), label->width(),
                                std::max((*control)->height(), tharf.height()));
    }
}

// The right edge of the rightmost label or control plus the first parameter's left margin. right()
// gives the last pixel inside, hence the added one: a label at 22 that is 100 wide ends at 122,
// and with the margin the answer is 144.
int frmFyrirspurnir::breiddFyrirGildi() const
{
    int haegri = 0;
    // isVisibleTo answers for the window as if it were shown, so the measure works before it
    // appears, and the hidden pattern label is left out.
    for (const QLabel* label : lblfyrirsogn)
        if (label->isVisibleTo(this))
            haegri = std::max(haegri, label->geometry().right() + 1);
    for (const QWidget* control : m_gildi)
        haegri = std::max(haegri, control->geometry().right() + 1);
    return haegri + lblfyrirsogn.constFirst()->x();
}

// The second pass: the list controls filled by their kind.
void frmFyrirspurnir::fyllaLista(QWidget* control, const QString& tag)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    auto* list = qobject_cast<QListWidget*>(control);
    // Text boxes, years, dates and check boxes have nothing to fill.
    if (tag.isEmpty() || (!combo && !list))
        return;
    records::ListControl listi = combo ? records::ListControl(combo) : records::ListControl(list);
    if (tag == QLatin1String("SVEITBYGGD") || tag == QLatin1String("SVEITBYG")) {
        if (combo)
            FyllaByggdalista(combo);
    } else if (tag == QLatin1String("SVEIT") || tag == QLatin1String("SVEIT1")) {
        if (!combo)
            return;
        records::SaekjaSveitarfelog(combo);
        if (tag == QLatin1String("SVEIT1")) {
            // Inserted at the top from last to first, so the regions end up in rising order above
            // the municipalities.
            for (auto it = regions().crbegin(); it != regions().crend(); ++it)
                listi.insertItem(0, *it);
            // Comes after the insertions, which would otherwise move the chosen item; the first
            // region is then the one chosen.
            listi.setCurrentIndex(0);
        }
    } else if (tag == QStringView(u"UMDÆMI")) {
        for (const char16_t* item :
             {u"0. Suðurland", u"1. Vestfirðir", u"2. Norðurland", u"3. Austurland", u"10. Öll umdæmi"})
            listi.addItem(QString::fromUtf16(item));
        listi.setCurrentIndex(1);
    } else if (tag == QLatin1String("NOTKUN")) {
        SaekjaNotkunarkoda(listi);
    } else if (tag == QLatin1String("GERDHUS")) {
        listi.addItem(QStringLiteral("0. Atvinnuhúsnæði"));
        listi.addItem(QStringLiteral("1. Íbúðarhúsnæði"));
        listi.setCurrentIndex(1);
    } else {
        // A filled list has no item chosen: the user picks the code.
        records::SaekjaKoda(listi, codeTable(tag), 2, false);
        listi.setCurrentIndex(-1);
    }
}

void frmFyrirspurnir::FyllaByggdalista(QComboBox* cmb)
{
    cmb->clear();
    core::Reply reply(core::SaekjaSveitarfelogNotanda, core::argText({core::gNotandanumer, "KORVALE"}), 0,
                      256);
    if (!reply.ok())
        return;
    // valueOf cuts this text by position, so the first field must be four characters long and the
    // second two. A change of form here needs the same change there.
    for (const core::ReplyRow& row : reply)
        cmb->addItem(row.text(1) + u'-' + row.text(2) + QStringLiteral(": ") + row.text(3));
    cmb->setCurrentIndex(-1);
}

// Page after page of usage codes. The paging also stops when a page brings
// nothing or its last code does not move on, which a server that answers
// every page alike would otherwise turn into an endless loop.
void frmFyrirspurnir::SaekjaNotkunarkoda(records::ListControl listi)
{
    // Each request starts from the last code listed so far: a page that ends with "340 ..." makes
    // the next one start at 340.
    int start = 1;
    for (;;) {
        // Remembered before the request, to tell whether the page added anything.
        const int added = listi.count();
        const int result = SaekjaNotkunarsidu(listi, start);
        if (result != 0 || listi.count() == added || listi.count() == 0)
            break;
        const int next = listi.itemText(listi.count() - 1).left(3).toInt();
        if (next == 670 || next <= start)
            break;
        start = next;
    }
    listi.setCurrentIndex(-1);
}

int frmFyrirspurnir::SaekjaNotkunarsidu(records::ListControl listi, int start)
{
    core::Reply reply(core::LesaNotkunarkoda, core::argText({start, 999}), 0, 256);
    if (!reply.ok())
        return reply.status();
    // The row is read by fixed positions, not by separators: three characters of code, then up to
    // 22 of text. The code must stay in front, as both the paging and valueOf read it from there.
    for (const core::ReplyRow& row : reply)
        listi.addItem(row.line().left(3) + u' ' + row.line().mid(3, 22));
    // A page that broke off ends the paging.
    return reply.brokenOff() ? -1 : 0;
}

// Builds the argument text from the query's number and then one field for each control, in the
// order the parameters were defined. Each control must add exactly one field, or the later values
// land on the wrong parameters.
void frmFyrirspurnir::Framkvaemafyrirsp()
{
    core::SetjaSkilabod(QStringLiteral("Keyri fyrirspurn"));
    QString texti = core::argText({fyrirspurnNr});
    for (QWidget* control : std::as_const(m_gildi)) {
        // A check box has no empty state, so it is sent as 1 or 0 without a question.
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            texti += core::argText({box->isChecked() ? 1 : 0});
            continue;
        }
        const QString shown = shownText(control);
        if (shown.trimmed().isEmpty()) {
            // Cuts off "Gildi", so "Gildi12" gives 12, the place of the caption to show in the
            // question.
            const int i = control->objectName().mid(5).toInt();
            const QString caption =
                i >= 1 && i < lblfyrirsogn.size() ? lblfyrirsogn.at(i)->text() : QString();
            // The second button is the default, so a hasty Enter means no: the run is given up and
            // the empty field gets the focus.
            if (forms::iMsgBox(QStringLiteral("Ekki hefur verið valið fyrir ") + caption +
                                   QStringLiteral(". Á sviðið að vera tómt?"),
                               forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) !=
                forms::vbYes) {
                control->setFocus();
                forms::VenjulegurBendill();
                return;
            }
            // A single space holds the empty field's place, so the values after it keep theirs.
            texti += core::argText({QStringLiteral(" ")});
            continue;
        }
        // A ";" typed into a value would shift every later field.
        texti +=
            core::argText({core::SkiptaUtSemikommum(valueOf(control->property("Tag").toString(), shown))});
    }
    forms::Stundaglas();
    const bool heilt = framkvaema(texti);
    core::SetjaSkilabod(QString());
    forms::VenjulegurBendill();
    // A result that broke off also leaves the list empty, but must not be reported as nothing
    // found.
    if (heilt && lstvutlistun->Count() == 0)
        core::SetjaSkilabod(QStringLiteral("Ekkert fannst"));
}

// False only when the result broke off while being read. A refused request shows its own message,
// returns true and leaves the earlier result in the list, as the list is cleared only after the
// reply is accepted.
bool frmFyrirspurnir::framkvaema(const QString& fyrirsp)
{
    core::Reply reply(KeyraFyrirspurn, fyrirsp, 0, 1024);
    if (!reply.ok()) {
        const QString kodi = QString::fromLatin1(core::gBeidniStada.Villukodi);
        // The number is the first word of the error text; a text without one gives 0 and so no
        // explanation between the brackets.
        const int numer = core::SaekjaSvid(kodi, 1, QStringLiteral(" ")).toInt();
        const QString astaeda = numer == 674   ? QStringLiteral("Fann ekki stefju")
                                : numer == 100 ? QStringLiteral("Ekkert fannst")
                                               : QString();
        forms::iMsgBox(QStringLiteral("Villa ") + kodi + QStringLiteral(" (") + astaeda +
                       QStringLiteral("), gat ekki framkvæmt fyrirspurn "));
        forms::VenjulegurBendill();
        return true;
    }
    core::SetjaSkilabod(QStringLiteral("Sæki gögnin"));
    lstvutlistun->Clear();
    int dalkar = 0;
    // Until a heading row has come the number of columns is unknown, and a row fills the first
    // column only.
    bool hausKominn = false;
    QList<grid::ListItem*> rows;
    // Each text noted for the columns' widths as it is set.
    grid::TextColumnWidths texts = lstvutlistun->NewLineTexts();
    // Adds the gathered rows in one go with the text widths noted for them, then starts both
    // afresh.
    const auto addRows = [this, &rows, &texts] {
        lstvutlistun->AddItems(rows, texts);
        rows.clear();
        texts = lstvutlistun->NewLineTexts();
    };
    // The rows are read as their bytes: each field shown becomes text once,
    // with no text made of the whole row first.
    reply.asBytes();
    for (const core::ReplyRow& row : reply) {
        // A heading row: field 2 holds the number of columns and the names follow from field 3.
        // With three columns they are fields 3, 4 and 5.
        if (row.field(1) == u"D") {
            // The waiting rows belong to the old columns, so they go in before the headings are
            // replaced.
            addRows();
            dalkar = row.number(2);
            hausKominn = true;
            lstvutlistun->ClearColumnHeaders();
            for (int c = 1; c <= dalkar; ++c)
                lstvutlistun->AddColumnHeader(row.text(c + 2), 1000);
            // Asked for again because the columns have just changed.
            texts = lstvutlistun->NewLineTexts();
            const double breidd = forms::pixelsToTwipsX(lstvutlistun->width(), this);
            // Each column is reckoned at 1000 twips. Twelve columns in a list narrower than 12000
            // make it 12300 wide, or the window's width less 1000 if that is smaller.
            if (1000.0 * dalkar > breidd) {
                const double haest = forms::pixelsToTwipsX(width(), this) - 1000;
                lstvutlistun->resize(forms::twipsToPixelsX(std::min(1000.0 * dalkar + 300, haest), this),
                                     lstvutlistun->height());
            }
            continue;
        }
        // A first field that begins with a minus sign reports an error. The rows read so far are
        // added first, so they are in the list while the message waits for an answer.
        if (const QAnyStringView upphaf = row.rawField(1); !upphaf.isEmpty() && upphaf.front() == u'-') {
            addRows();
            forms::iMsgBox(row.line().trimmed(), forms::vbExclamation, QStringLiteral("Villa sækja lista"));
        }
        const QString first = row.field(2).toString();
        // Rows still waiting are counted too, so the numbers go on rising between two additions.
        auto* item = grid::ListView::MakeItem('K', lstvutlistun->Count() + rows.size(), first);
        texts.add(0, first);
        if (hausKominn)
            for (int k = 1; k < dalkar; ++k) {
                const QString text = row.field(k + 2).toString();
                item->SetSubItem(k, text);
                texts.add(k, text);
            }
        rows.append(item);
    }
    // Adds the rows gathered since the last heading or error row.
    addRows();
    // The rows read of a result that broke off (the reply said so) are not
    // shown as the query's whole result.
    if (reply.brokenOff())
        lstvutlistun->Clear();
    // The texts whole where the window has room; printed and exported by
    // the columns' own widths all the same.
    widenListForColumns();
    forms::VenjulegurBendill();
    return !reply.brokenOff();
}

// Adds an entry to the running total kept under the same key. The first entry of a key is stored
// itself; a later one only gives its value and is destroyed on return. A missing entry or an empty
// value changes nothing and counts as success. False means that the entry could not be stored or
// that one of the two values is not a number.
bool frmFyrirspurnir::Samtolur(std::unique_ptr<clsTeljari> gildi)
{
    if (!gildi || gildi->Gildi.isEmpty())
        return true;
    const QString lykill = gildi->key + gildi->SubKey.trimmed() + gildi->notandi;
    clsTeljari* kept = coSundurlidun.Item(lykill);
    if (!kept) {
        if (!coSundurlidun.Add(std::move(gildi), lykill))
            return false;
        return true;
    }
    const QLocale is = icelandic();
    bool ok1 = false;
    bool ok2 = false;
    // "10,5" and "2,25" give "12,75". The first value of a key is not read as a number until a
    // second one arrives; if either fails, the kept total stays as it was.
    const double summa = is.toDouble(kept->Gildi, &ok1) + is.toDouble(gildi->Gildi, &ok2);
    if (!ok1 || !ok2)
        return false;
    // Fifteen significant digits keep binary rounding out of the text: 0,1 and 0,2 add up to
    // "0,3".
    kept->Gildi = is.toString(summa, 'g', 15);
    return true;
}

void frmFyrirspurnir::lstvutlistun_ColumnClick(int index)
{
    // Columns count from 1 here. The column is remembered even when its alignment stays the same,
    // as the right button's menu depends on it.
    gDalkur = index;
    // A second click undoes the first: alignment and the INT tag are set and removed together. The
    // first column cannot be turned to the right.
    if (lstvutlistun->ColumnHeaderAlignment(index) & Qt::AlignRight) {
        lstvutlistun->SetColumnHeaderAlignment(index, Qt::AlignLeft);
        lstvutlistun->SetColumnHeaderTag(index, QString());
    } else if (index > 1) {
        lstvutlistun->SetColumnHeaderAlignment(index, Qt::AlignRight);
        lstvutlistun->SetColumnHeaderTag(index, QStringLiteral("INT"));
    }
}

// The right button offers the main window's format menu on a numeric cell
// of the column last clicked; the first column and a column the present
// result does not have are not offered.
void frmFyrirspurnir::lstvutlistun_MouseDown(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return;
    // Set ahead of the checks, so it names this window even when no menu is offered.
    gFyrirspurnGluggi = this;
    if (gDalkur <= 1 || gDalkur > lstvutlistun->ColumnHeaderCount())
        return;
    const grid::ListItem* item = lstvutlistun->SelectedItem();
    if (!item)
        return;
    bool numer = false;
    // Read in the Icelandic way, so "1.234,5" is a number; an empty cell is not, and gets no menu.
    icelandic().toDouble(item->SubItem(gDalkur - 1).trimmed(), &numer);
    if (!numer)
        return;
    forms::popUp(forms::popups::mnusnid, lstvutlistun->viewport()->mapToGlobal(pos));
}

// "Setja í Excel" and "Prenta" hand a result with rows on.
void frmFyrirspurnir::afhenda(bool excel)
{
    if (lstvutlistun->Count() == 0) {
        forms::iMsgBox(QStringLiteral("Ekkert til að prenta"));
        return;
    }
    // Passes the window itself, from which the opener takes the result.
    forms::open(excel ? forms::keys::KeyraExcel : forms::keys::PrentaSkyrslu, this);
}

bool frmFyrirspurnir::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift or Ctrl held together with Alt rules the shortcuts out.
        const bool altAlone =
            (key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier)) ==
            Qt::AltModifier;
        if (altAlone) {
            QPushButton* button = key->key() == Qt::Key_F   ? cmdSaekja
                                  : key->key() == Qt::Key_P ? cmdPrenta
                                  : key->key() == Qt::Key_E ? Cmdexcel
                                                            : nullptr;
            if (button) {
                // The key counts as used even when the button is disabled, so it does not go on to
                // the focused control.
                if (button->isEnabled())
                    button->click();
                return true;
            }
        } else if (key->key() == Qt::Key_Escape) {
            forms::unloadWindow(this);
            // Returns at once, without touching the window after it has been asked to close.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFyrirspurnir::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window's size says nothing about the room for the list, so the list keeps the
    // size it had.
    if (isMinimized())
        return;
    // Keeps 1000 twips free below the list. In a very small window the result can be negative,
    // which is why both sides are held at zero or more.
    const int haed = height() - lstvutlistun->y() - forms::twipsToPixelsY(1000, this);
    const int breidd = width() - forms::twipsToPixelsX(1000, this);
    lstvutlistun->resize(std::max(0, breidd), std::max(0, haed));
    widenListForColumns();
}

// A list whose columns need more room than it has to show their headings
// and texts whole takes the window's room to the right of it, as far as
// the margin it keeps on its left; then its columns are fitted.
void frmFyrirspurnir::widenListForColumns()
{
    // Leaves the same margin on the right as on the left: a window 800 wide with the list at 20
    // allows 760.
    const int mest = width() - 2 * lstvutlistun->x();
    const int tharf = std::min(lstvutlistun->widthForColumns(), mest);
    if (tharf > lstvutlistun->width())
        lstvutlistun->resize(tharf, lstvutlistun->height());
    // Comes after the resizing, so the columns are fitted to the width the list ends up with.
    lstvutlistun->FitColumnsToContents();
}

void frmFyrirspurnir::closeEvent(QCloseEvent* event)
{
    // Puts the ordinary pointer back in case the window closes while the hourglass is showing.
    forms::VenjulegurBendill();
    QWidget::closeEvent(event);
}

// Must run before a query window is built, since the window enables its Excel button only if that
// opener is already registered.
void registerReportWindows()
{
    forms::setOpener(forms::keys::frmFyrirspurnir, [](QString fyrirsp, QString lysing, QString lysing2) {
        auto* w = new frmFyrirspurnir();
        if (!w->faGildi(fyrirsp, lysing, lysing2)) {
            // The window was never shown or closed, so its deletion on close does not come into
            // play.
            delete w;
            return;
        }
        // A child window of the main window: its frame closes it, and
        // "Gluggar" lists it among the others. Its controls stand where
        // the design puts them, so the frame takes the design's size.
        const QSize staerd = w->size();
        core::mainWindowLink().showChild(w);
        if (QMdiSubWindow* sub = forms::subWindowOf(w)) {
            // The frame's own borders are added to the design's size: a frame of 416 by 439 around
            // contents of 400 by 400 adds 16 and 39.
            QSize ytri = sub->size() - sub->contentsRect().size() + staerd;
            // No taller or wider than the main window's room for it.
            if (const QMdiArea* svaedi = sub->mdiArea())
                ytri = ytri.boundedTo(svaedi->viewport()->size());
            sub->resize(ytri);
        }
        // Wider where its parameters need it, as far as the main window has room.
        forms::widenWindow(w, w->breiddFyrirGildi() - w->width());
        forms::MidjaGlugga(w);
    });
    forms::setOpener(forms::keys::KeyraExcel, [](frmFyrirspurnir* w) { w->KeyraExcel(); });
}

void resetQueryState()
{
    // Forgets the window without closing it.
    gFyrirspurnGluggi.clear();
}

} // namespace reports
