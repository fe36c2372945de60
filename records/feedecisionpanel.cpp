/*
 * Holds a yes/no fee decision with an explanation in a frame that stays hidden until a stored
 * decision is loaded. load() fills the controls from a FeeDecision and shows the frame, hreinsa()
 * returns it to the opening state, and akvordun() reads the answer back from the buttons, which
 * are the only place it is kept.
 */
#include "records/feedecisionpanel.h"

#include "core/request.h"
#include "forms/formframe.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace records {

namespace {

// Sets an option button on or off; off must work also inside an exclusive
// group, where Qt would keep the last checked button on.
void setOption(QAbstractButton* b, bool on)
{
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(on);
    b->setAutoExclusive(exclusive);
}

} // namespace

FeeDecisionPanel::FeeDecisionPanel(QWidget* parent, const QString& spurning)
    : QGroupBox(spurning, parent), m_spurning(spurning)
{
    setObjectName(QStringLiteral("frGjaldtaka"));
    opGjald[0] = forms::control<QRadioButton>(this, QStringLiteral("opGjald0"), QStringLiteral("Já"));
    opGjald[1] = forms::control<QRadioButton>(this, QStringLiteral("opGjald1"), QStringLiteral("Nei"));
    txtSkyring = forms::control<QLineEdit>(this, QStringLiteral("txtSkyring"));
    txtSkyring->setToolTip(QStringLiteral("Skýring með gjaldtöku"));
    auto* gjald = new QGridLayout(this);
    gjald->addWidget(opGjald[0], 0, 0);
    gjald->addWidget(opGjald[1], 0, 1);
    gjald->addWidget(new QLabel(QStringLiteral("Skýring"), this), 1, 0);
    gjald->addWidget(txtSkyring, 1, 1, 1, 2);
    gjald->setColumnStretch(2, 1);
    // Comes last because it works on the controls created above.
    hreinsa();
}

void FeeDecisionPanel::load(const FeeDecision& akvordun)
{
    txtSkyring->setText(akvordun.skyring);
    // A stored value other than "J" or "N" leaves both buttons off, and akvordun() then answers
    // "N".
    setOption(opGjald[0], akvordun.akvordun == QLatin1StringView("J"));
    setOption(opGjald[1], akvordun.akvordun == QLatin1StringView("N"));
    // Without a positive user number the caption is left as it stands.
    if (core::leadingNumber(akvordun.notandi) > 0)
        setTitle(QStringLiteral("Gjaldtaka skráð af notanda (") + akvordun.notandi + QLatin1Char(')'));
    setVisible(true);
}

void FeeDecisionPanel::hreinsa()
{
    setVisible(false);
    setTitle(m_spurning);
    // Checking "Já" also turns "Nei" off, since radio buttons with the same parent exclude each
    // other.
    opGjald[0]->setChecked(true);
    txtSkyring->clear();
}

QString FeeDecisionPanel::akvordun() const
{
    return opGjald[0]->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace records
