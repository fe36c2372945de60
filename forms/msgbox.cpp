#include "forms/msgbox.h"

#include "forms/modal.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace forms {

int gSjalfgefinnHnappur = 0;
int gGluggaSvar = 0;

QString applicationTitle()
{
    return QStringLiteral("Korvale");
}

namespace {

struct ButtonSet {
    std::array<const char*, 3> captions;
    int cancel; // index of the button Escape presses, -1 for none
    std::array<int, 3> answers;
    int count;
};

// The button sets of the system's message-box numbering; the last row serves
// any other number.
const ButtonSet& buttonSet(int set)
{
    static const ButtonSet sets[] = {
        {{"Í &lagi", nullptr, nullptr}, -1, {1, 0, 0}, 1},
        {{"Í &lagi", "Hætta við", nullptr}, 1, {1, 2, 0}, 2},
        {{"&Hætta", "&Aftur", "H&unsa"}, -1, {3, 4, 5}, 3},
        {{"&Já", "&Nei", "Hætta við"}, 2, {6, 7, 2}, 3},
        {{"&Já", "&Nei", nullptr}, -1, {6, 7, 0}, 2},
        {{"&Aftur", "Hætta við", nullptr}, 1, {4, 2, 0}, 2},
        {{"Í lagi", nullptr, nullptr}, -1, {1, 0, 0}, 1},
    };
    return (set >= 0 && set <= 5) ? sets[set] : sets[6];
}

QString plainCaption(QString caption)
{
    return caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
}

} // namespace

QString breakableText(const QString& text, int run)
{
    constexpr QChar ZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / std::max(run, 1));
    int length = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == ZeroWidthSpace) {
            length = 0;
        } else {
            if (length >= run && !c.isLowSurrogate()) {
                out.append(ZeroWidthSpace);
                length = 0;
            }
            ++length;
        }
        out.append(c);
    }
    return out;
}

frmBodBox::frmBodBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBodBox"));
    // A fixed dialog frame without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("iMsgBox"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    setFont(f);

    cmd1 = new QPushButton(this);
    cmd2 = new QPushButton(this);
    cmd3 = new QPushButton(this);
    cmd1->setObjectName(QStringLiteral("cmd1"));
    cmd2->setObjectName(QStringLiteral("cmd2"));
    cmd3->setObjectName(QStringLiteral("cmd3"));
    lblSkilabod = new QLabel(this);
    lblSkilabod->setObjectName(QStringLiteral("lblSkilabod"));
    lblSkilabod->setTextFormat(Qt::PlainText);
    lblSkilabod->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgBodMynd = new QLabel(this);
    imgBodMynd->setObjectName(QStringLiteral("imgBodMynd"));

    placeTwips(cmd1, 300, 1080, 1000, 375);
    placeTwips(cmd2, 1320, 1080, 1000, 375);
    placeTwips(cmd3, 2340, 1080, 1000, 375);
    placeTwips(imgBodMynd, 240, 240, 480, 480);
    lblSkilabod->move(twipsToPixelsX(960), twipsToPixelsY(360));
    for (QPushButton* b : {cmd1, cmd2, cmd3}) {
        b->hide();
        b->setAutoDefault(false);
    }
    connect(cmd1, &QPushButton::clicked, this, [this] { answer(0); });
    connect(cmd2, &QPushButton::clicked, this, [this] { answer(1); });
    connect(cmd3, &QPushButton::clicked, this, [this] { answer(2); });
    setFixedSize(twipsToPixelsX(3615), twipsToPixelsY(1665));
}

void frmBodBox::placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

void frmBodBox::fill(const QString& text, int style, const QString& title, const QString& caption1,
                     const QString& caption2, const QString& caption3)
{
    // 1. Take the style apart.
    int rest = style;
    rest %= 4096; // the modality part is never used
    const int defaultButton = rest / 256;
    rest %= 256;
    int icon = rest / 16;
    const int set = rest % 16;
    gSjalfgefinnHnappur = defaultButton;

    // 2. The buttons of the set.
    const ButtonSet& bs = buttonSet(set);
    QPushButton* buttons[3] = {cmd1, cmd2, cmd3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setVisible(i < bs.count);
        buttons[i]->setText(bs.captions[i] ? QString::fromUtf8(bs.captions[i]) : QString());
    }
    m_cancel = bs.cancel >= 0 ? buttons[bs.cancel] : nullptr;

    // 3. Callers' captions, widening a button whose text does not fit.
    const QFontMetrics fm(font());
    const QString captions[3] = {caption1, caption2, caption3};
    double widths[3] = {1000, 1000, 1000};
    for (int i = 0; i < 3; ++i) {
        if (captions[i].isEmpty())
            continue;
        buttons[i]->setText(captions[i]);
        const double textWidth = pixelsToTwipsX(fm.horizontalAdvance(plainCaption(captions[i])), this);
        if (textWidth + 150 > 1000)
            widths[i] = textWidth + 200;
    }

    // 4. and 5. The buttons stand apart by the platform's spacing.
    iButton = set;
    int spacingPx = QWidget::style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                    Qt::Horizontal, nullptr, this);
    if (spacingPx < 0)
        spacingPx = QWidget::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    const double gap = pixelsToTwipsX(std::max(spacingPx, 6), this);
    double group = widths[0];
    for (int i = 1; i < bs.count; ++i)
        group += gap + widths[i];

    // 6. The icon. A box that asks (Yes and No) and names no icon shows the
    // question mark; any other the information picture.
    if (icon < 1 || icon > 4)
        icon = (set == vbYesNo || set == vbYesNoCancel) ? 2 : 4;
    m_icon = icon;
    static const QStyle::StandardPixmap pictures[5] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical,
                                                       QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
                                                       QStyle::SP_MessageBoxInformation};
    const int side = twipsToPixelsX(480);
    imgBodMynd->setPixmap(QWidget::style()->standardIcon(pictures[icon], nullptr, this).pixmap(side, side));
    const double textLeft = 960;

    // 7. Text and caption. A carriage return alone ends a line, as the
    // program's texts use it; the label breaks only at a line feed.
    static const QRegularExpression loneReturn(QStringLiteral("\r(?!\n)"));
    const QString shown = QString(text).replace(loneReturn, QStringLiteral("\n"));
    lblSkilabod->setText(shown);
    setWindowTitle(title.isEmpty() ? applicationTitle() : title);

    // The label sizes itself to its text.
    lblSkilabod->setWordWrap(false);
    QSize labelPx = lblSkilabod->sizeHint();
    double labelWidth = pixelsToTwipsX(labelPx.width(), this);
    double labelHeight = pixelsToTwipsY(labelPx.height(), this);

    // 8. A label wider than 0.8 of the screen wraps and grows downward; a long
    // word in it gets break points, or it would keep the label as wide.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double screenWidth = screen ? pixelsToTwipsX(screen->geometry().width(), this) : 15360;
    const double screenHeight = screen ? pixelsToTwipsY(screen->geometry().height(), this) : 11520;
    if (labelWidth > 0.8 * screenWidth) {
        labelWidth = 0.8 * screenWidth;
        lblSkilabod->setText(breakableText(shown));
        lblSkilabod->setWordWrap(true);
        const int wpx = twipsToPixelsX(labelWidth, this);
        labelHeight = pixelsToTwipsY(lblSkilabod->heightForWidth(wpx), this);
    }
    lblSkilabod->resize(twipsToPixelsX(labelWidth, this), twipsToPixelsY(labelHeight, this));
    // A text taller than 0.6 of the screen scrolls inside the box instead of
    // pushing the buttons off the screen.
    if (labelHeight > 0.6 * screenHeight) {
        if (!m_scroll) {
            m_scroll = new QScrollArea(this);
            m_scroll->setFrameShape(QFrame::NoFrame);
            m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_scroll->setWidget(lblSkilabod);
        }
        labelHeight = 0.6 * screenHeight;
        const int barWidth = m_scroll->verticalScrollBar()->sizeHint().width();
        m_scroll->setGeometry(twipsToPixelsX(textLeft), twipsToPixelsY(360), lblSkilabod->width() + barWidth,
                              twipsToPixelsY(labelHeight, this));
        labelWidth += pixelsToTwipsX(barWidth, this);
    }

    // 9. to 11. The form's size: the text beside the icon, the buttons
    // below them and a dialog's margin around them.
    const double margin = 225;
    const double contentBottom = std::max(360 + labelHeight, 720.0);
    const double top = contentBottom + margin;
    const double formHeight = top + 375 + margin;
    double formWidth = labelWidth + textLeft + 440;
    if (formWidth < group + 2 * margin)
        formWidth = group + 2 * margin;

    // 12. Place the buttons.
    double left[3] = {0, 0, 0};
    if (bs.count == 1) {
        left[0] = std::round(formWidth / 2 - widths[0] / 2);
    } else if (bs.count == 2) {
        if (formWidth < 2600)
            formWidth = 2600;
        left[0] = std::round(formWidth / 2 - group / 2);
        left[1] = left[0] + widths[0] + gap;
    } else {
        if (formWidth < 3600)
            formWidth = 3600;
        left[0] = std::round(formWidth / 2 - group / 2);
        left[1] = left[0] + widths[0] + gap;
        left[2] = left[1] + widths[1] + gap;
    }
    // 13. The buttons stand below the text.
    for (int i = 0; i < 3; ++i)
        placeTwips(buttons[i], left[i], top, widths[i], 375);
    setFixedSize(twipsToPixelsX(formWidth, this), twipsToPixelsY(formHeight, this));
}

void frmBodBox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activation makes the chosen button the default one and gives it focus.
    QPushButton* buttons[3] = {cmd1, cmd2, cmd3};
    if (gSjalfgefinnHnappur >= 0 && gSjalfgefinnHnappur <= 2) {
        QPushButton* b = buttons[gSjalfgefinnHnappur];
        for (QPushButton* o : buttons)
            o->setDefault(o == b);
        b->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (parentWidget()) {
        const QRect p = parentWidget()->window()->frameGeometry();
        move(p.center() - rect().center());
    }
}

void frmBodBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_cancel)
            m_cancel->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmBodBox::closeEvent(QCloseEvent* e)
{
    // There is no close button; only an answer closes the box.
    if (!m_answered)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void frmBodBox::answer(int buttonIndex)
{
    const ButtonSet& bs = buttonSet(iButton);
    gGluggaSvar = bs.answers[buttonIndex];
    m_answered = true;
    done(gGluggaSvar);
}

int iMsgBox(const QString& text, int style, const QString& title, const QString& caption1, const QString& caption2,
            const QString& caption3)
{
    frmBodBox box(QApplication::activeWindow());
    box.fill(text, style, title, caption1, caption2, caption3);
    execModal(box);
    return gGluggaSvar;
}

} // namespace forms
