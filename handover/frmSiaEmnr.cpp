/*
 * Lets the user choose a from-to range of offices and refilters the notices window with it.
 * Constructing the dialog already requests the offices and selects the saved range, so creating
 * the instance costs a server call. The button handler checks the order of the two ends, saves
 * their numbers and runs the notice filter, which reads the current text of both boxes rather than
 * the setting.
 */
#include "handover/frmSiaEmnr.h"

#include "core/reply.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "forms/formframe.h"
#include "forms/msgbox.h"
#include "handover/frmTilkynning.h"
#include "handover/requests.h"
#include "parcels/parcellist.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace handover {

namespace {

const QString EmbaettiKey = QStringLiteral("Embætti");

// The office number of an item: its text before ":".
QString numerEmbaettis(const QString& texti)
{
    // Typed text may lack a colon: indexOf then gives -1 and left(-1) returns the whole text, so a
    // bare "411" still yields "411".
    return texti.left(texti.indexOf(QLatin1Char(':'))).trimmed();
}

// Selects the first item after the first whose number is `numer`, else the
// second item. A list of one office selects it.
void veljaEmbaetti(QComboBox* listi, const QString& numer)
{
    // load() returns early on an empty list, so past this branch there are at least two items and
    // index 1 exists.
    if (listi->count() == 1) {
        listi->setCurrentIndex(0);
        return;
    }
    for (int i = 1; i < listi->count(); ++i)
        if (numerEmbaettis(listi->itemText(i)) == numer) {
            listi->setCurrentIndex(i);
            return;
        }
    listi->setCurrentIndex(1);
}

} // namespace

frmSiaEmnr::frmSiaEmnr(QWidget* parent) : ListFilterDialog(parent)
{
    Label1 = forms::control<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Veldu þau embætti sem á að birta"));
    cbfra = forms::control<QComboBox>(this, QStringLiteral("cbfra"));
    cbtil = forms::control<QComboBox>(this, QStringLiteral("cbtil"));
    for (QComboBox* c : {cbfra, cbtil}) {
        // The user may type into these boxes; NoInsert keeps the text out of the list, but
        // currentText() still returns it.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    Command1 = setUpFilter({.name = QStringLiteral("frmSiaEmnr"),
                            .caption = QStringLiteral("Sýslumannsembætti"),
                            .widthTwips = 3675,
                            .heightTwips = 2580,
                            .buttonName = QStringLiteral("Command1"),
                            .buttonText = QStringLiteral("Á&fram")},
                           Label1, rangeRows(QStringLiteral("Frá"), cbfra, QStringLiteral("Til"), cbtil));
    connect(Command1, &QPushButton::clicked, this, &frmSiaEmnr::Command1Click);
    load();
}

void frmSiaEmnr::load()
{
    cbfra->clear();
    cbtil->clear();
    core::Reply svar(SaekjaEmbaetti, QString(), core::gRadafjoldi, 256);
    if (svar.ok()) {
        for (const core::ReplyRow& rod : svar) {
            core::gLesStada = svar.readResult();
            const QString texti = rod.text(1) + QLatin1Char(':') + rod.text(2);
            cbfra->addItem(texti);
            cbtil->addItem(texti);
        }
        core::gLesStada = svar.readResult();
    }
    if (cbfra->count() == 0) {
        forms::iMsgBox(QStringLiteral("Tókst ekki að sækja embætti fyrir síur"), forms::vbCritical);
        return;
    }
    QString saved = core::userSetting(parcels::SiurSection, EmbaettiKey);
    if (saved.isEmpty())
        saved = QStringLiteral("411|449");
    // The default "411|449" gives "411" to the first box and "449" to the second; value() makes a
    // missing half empty instead of failing.
    const QStringList bil = saved.split(QLatin1Char('|'));
    veljaEmbaetti(cbfra, bil.value(0).trimmed());
    veljaEmbaetti(cbtil, bil.value(1).trimmed());
}

void frmSiaEmnr::Command1Click()
{
    // Equal numbers pass, so a single office can be the range; 449 to 411 is refused, and the
    // dialog stays open with nothing saved.
    if (core::leadingNumber(cbtil->currentText()) < core::leadingNumber(cbfra->currentText())) {
        forms::iMsgBox(QStringLiteral("Embætti frá má ekki hafa hærra númer en embætti til"), forms::vbOKOnly,
                       QStringLiteral("Röng skilyrði"));
        return;
    }
    core::setUserSetting(parcels::SiurSection, EmbaettiKey,
                         numerEmbaettis(cbfra->currentText()) + QLatin1Char('|') +
                             numerEmbaettis(cbtil->currentText()));
    done(Accepted);
    siaTilkynningalista();
}

} // namespace handover
