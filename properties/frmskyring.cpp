#include "properties/frmskyring.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "forms/formframe.h"
#include "forms/windowroutines.h"
#include "properties/reasonframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

frmskyring::frmskyring(QString& gSkyring, QWidget* parent)
    : QDialog(parent ? parent : core::mainWindowLink().mainWidget()), m_gSkyring(gSkyring)
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmskyring"),
                            .caption = QStringLiteral("mynda matseiningu"),
                            .fixedSize = true,
                            .cancel = butSkyrr[0],
                            .centreOnLoad = true,
                            .restoreOnActivate = true});
}

void frmskyring::buildLayout()
{
    fraStofna = myndunarAstaedur(this, QStringLiteral("Ástæður fyrir myndun nýrra matseininga"));
    labNotkun = forms::control<QLabel>(this, QStringLiteral("labNotkun"));
    auto* hnappar = new QHBoxLayout;
    hnappar->addWidget(labNotkun, 1);
    const QString heiti[] = {QStringLiteral("Til &baka"), QStringLiteral("&Staðfesta")};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = forms::commandButton(this, QStringLiteral("butSkyrr_%1").arg(i), heiti[i]);
        butSkyrr.append(b);
        hnappar->addWidget(b);
    }
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(fraStofna);
    allt->addLayout(hnappar);
    // Enter in the explanation goes to the first button, "Til baka".
    // "Til baka" closes as the form's cancel button.
    connect(butSkyrr[1], &QPushButton::clicked, this, &frmskyring::stadfesta);
    connect(fraStofna->txtNanar, &QLineEdit::returnPressed, this, [this] { forms::focusButton(butSkyrr[0]); });
    fraStofna->velja(0);
}

void frmskyring::stadfesta()
{
    int kodi = 0;
    QString texti;
    if (!fraStofna->lesa(kodi, texti))
        return;
    // The reason is sent right after the new unit's "N", so it begins with
    // the ";" that ends that field.
    m_gSkyring = core::argText({QString(), kodi, texti});
    forms::closeForm(this, QDialog::Accepted);
}

} // namespace properties
