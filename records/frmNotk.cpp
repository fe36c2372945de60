/*
 * Offers lines from one of several code lists and returns the picked code both through gValinnKodi
 * and to the receiving control. The fill methods also set the window tag, which records what kind
 * of list is loaded. velja uses that tag to tell a textual settlement code from a number, and
 * meira uses it to decide whether there is more to fetch, so lines and tag must change together.
 */
#include "records/frmNotk.h"

#include "records/codelists.h"
#include "core/request.h"
#include "forms/windowregistry.h"
#include "records/pick.h"

#include <QListWidget>
#include <QPushButton>

namespace records {

namespace {
const QString Byggdir = QStringLiteral("Byggdir");
}

frmNotk::frmNotk(QWidget* parent) : ListPicker(parent)
{
    lstNotk = forms::control<QListWidget>(this, QStringLiteral("lstNotk"));
    butMeira = forms::commandButton(this, QStringLiteral("butMeira"), QStringLiteral("Meira"),
                                   QStringLiteral("Sækja fleiri notkunartexta"));
    Command1 = forms::commandButton(this, QStringLiteral("Command1"), QStringLiteral("Til &baka"),
                                   QStringLiteral("Loka mynd"));
    setUpPicker({.name = QStringLiteral("frmNotk"),
                 .caption = QStringLiteral("Listi yfir notkun"),
                 .tag = QStringLiteral("vg"),
                 .widthTwips = 5400,
                 .heightTwips = 5200,
                 .cancel = Command1,
                 .centreOnLoad = true,
                 .restoreOnActivate = true},
                lstNotk, {butMeira}, {Command1});
    pickFromList(lstNotk);
    connect(butMeira, &QPushButton::clicked, this, &frmNotk::meira);
}

void frmNotk::hreinsa()
{
    lstNotk->clear();
}

void frmNotk::setjaByggdir(const QStringList& linur, int valin)
{
    lstNotk->clear();
    lstNotk->addItems(linur);
    ListControl(lstNotk).setCurrentIndex(valin);
    // velja and meira both compare against this tag; without it a settlement code would be read as
    // a number and "Meira" would do nothing.
    forms::setWindowTag(this, Byggdir);
    setWindowTitle(QStringLiteral("Listi yfir sveitarfélög/byggðir"));
    butMeira->setToolTip(QStringLiteral("Sækja allt"));
}

void frmNotk::setjaNotkun(const QStringList& linur, int stada)
{
    ListControl listi(lstNotk);
    // Each line goes in just below the previous one, so the block keeps its order. Starting at row
    // 1, two lines take rows 1 and 2, and rows already there from 1 on move down.
    for (const QString& lina : linur)
        stada = listi.insertItem(stada, lina) + 1;
    forms::setWindowTag(this, QStringLiteral("Notkun"));
    butMeira->setEnabled(false);
}

bool frmNotk::fyllaKodatoflu(const QString& tafla, int n)
{
    // A list of kinds is no list of settlements.
    forms::setWindowTag(this, QStringLiteral("vg"));
    // The tag is already changed by now, so it stays "vg" even when the fetch fails, while "Meira"
    // is left as it was.
    if (!SaekjaKoda(lstNotk, tafla, n, false))
        return false;
    butMeira->setEnabled(false);
    return true;
}

void frmNotk::velja()
{
    const int at = selectedRow(lstNotk);
    // Without a selected line there is nothing to hand back; writing would
    // only put a 0 into the receiving field.
    if (at < 0)
        return;
    const QString lina = lstNotk->item(at)->text();
    const bool byggdir = forms::windowTag(this) == Byggdir;
    QString textahluti;
    if (!lina.contains(':')) {
        // Lines without a colon carry the number in their first three characters: "110", a TAB and
        // "x" give Kodi 110 and the text "x". With no TAB, the last 22 characters serve as the
        // text.
        gValinnKodi.Kodi = core::leadingNumber(lina.left(3));
        // Usage lines: code, a TAB, then the text.
        const qsizetype tab = lina.indexOf('\t');
        textahluti = tab >= 0 ? lina.mid(tab + 1) : lina.right(22);
    } else if (byggdir) {
        // A settlement code such as "1000-01" is kept as text, since a number could not hold the
        // part after the hyphen.
        gValinnKodi.KodiTexti = core::SaekjaSvid(lina, 1, QStringLiteral(":"));
        textahluti = core::SaekjaSvid(lina, 2, QStringLiteral(":"));
    } else {
        gValinnKodi.Kodi = core::leadingNumber(core::SaekjaSvid(lina, 1, QStringLiteral(":")));
        textahluti = core::SaekjaSvid(lina, 2, QStringLiteral(":"));
    }
    gValinnKodi.Texti = textahluti.trimmed();
    // A code's leading zeros are not kept: 012 is written as 12.
    handBack(byggdir ? gValinnKodi.KodiTexti : QString::number(gValinnKodi.Kodi));
}

void frmNotk::meira()
{
    // In the other lists the button has no effect, even while it is enabled.
    if (forms::windowTag(this) == Byggdir)
        records::SaekjaByggdir(*this, QString());
}

} // namespace records
