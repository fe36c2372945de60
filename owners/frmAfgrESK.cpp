/*
 * Shows a parcel's declarations of division in work and marks the ticked ones on the server. The
 * free function SaekjaESK gets the single window and has it fill its list; a first filling with
 * items runs the window modally from inside the member SaekjaESK. Confirming sends one request for
 * each ticked line and then calls the same member again, now from within the modal loop. The flag
 * bBuidAdStadfesta tells the two kinds of filling apart, so the window is not run modally a second
 * time.
 */
#include "owners/frmAfgrESK.h"

#include "core/errortexts.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "forms/formframe.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "owners/requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace owners {

namespace {

// Reply status that SaekjaESK takes without an error message: the list just stays empty.
constexpr int EkkertIVinnslu = 100;

// The leading number of a field; anything else counts as 0.
int talaEda0(QStringView texti)
{
    bool ok = false;
    const int n = texti.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void SaekjaESK(const QString& cvalinlod)
{
    frmAfgrESK& w = forms::instance<frmAfgrESK>();
    w.SaekjaESK(cvalinlod);
    // A first filling with nothing to show leaves no window behind.
    if (!w.isVisible())
        forms::unloadWindow(&w);
}

frmAfgrESK::frmAfgrESK(QWidget* parent) : QDialog(parent ? parent : core::mainWindowLink().mainWidget())
{
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmAfgrESK"),
                            .caption = QStringLiteral("Eignaskiptayfirlýsingar sem verið er að vinna"),
                            .widthTwips = 6000,
                            .heightTwips = 5000,
                            .cancel = cmdTilBaka,
                            .unloadOnClose = true,
                            .centreOnLoad = true});
    // Unticking enables the button as well as ticking, and nothing disables it again;
    // cmdstadfestaClick therefore copes with no line being ticked.
    connect(LstEsk, &grid::ListView::ItemCheck, this, [this] { cmdstadfesta->setEnabled(true); });
    connect(cmdstadfesta, &QPushButton::clicked, this, &frmAfgrESK::cmdstadfestaClick);
}

void frmAfgrESK::buildLayout()
{
    lblHaka = forms::fontLabel(this, QStringLiteral("Label1"),
                               QStringLiteral("Hakið við .þær sem verið er að afgreiða"), 0, true);
    LstEsk = forms::control<grid::ListView>(this, QStringLiteral("LstEsk"));
    LstEsk->AddColumnHeader(QStringLiteral("Skjalnúmer"), 2500);
    LstEsk->AddColumnHeader(QStringLiteral("Skráður fj."), 1500);
    LstEsk->SetCheckboxes(true);
    cmdstadfesta = forms::commandButton(
        this, QStringLiteral("cmdstadfesta"), QStringLiteral("Staðfesta"),
        QStringLiteral("Staðfestir þá ákvörðun að taka út þær tilkynningar sem hafa verið afhakaðar"));
    cmdstadfesta->setEnabled(false);
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"),
                                      QStringLiteral("Lokar myndinni"));
    auto* hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(cmdstadfesta);
    hnappar->addWidget(cmdTilBaka);
    auto* allt = new QVBoxLayout(this);
    allt->addWidget(lblHaka);
    allt->addWidget(LstEsk, 1);
    allt->addLayout(hnappar);
}

// The list is emptied before the request, so a failed reload counts as an empty one and closes the
// window after a confirmation. On a first filling, an empty list shows nothing and a filled one
// blocks here until the user closes it. A reload that still has items only refreshes the open
// window.
void frmAfgrESK::SaekjaESK(const QString& cvalinlod)
{
    LstEsk->Clear();
    valinlod = cvalinlod;
    grid::ListItem* valin = nullptr;
    core::Reply svar(SaekjaEskLista, core::argText({valinlod}), core::gRadafjoldi);
    if (!svar.ok()) {
        if (svar.status() != EkkertIVinnslu)
            core::BirtaSkilabod(105);
    } else {
        QSet<QString> skrad;
        for (const core::ReplyRow& r : svar) {
            if (r.line().isEmpty() || r.startsWith(u"&&&"))
                break;
            const QString numer = r.text(1);
            // A declaration listed twice is one line.
            if (skrad.contains(numer))
                continue;
            skrad.insert(numer);
            grid::ListItem* item = LstEsk->Add(u'K' + numer, numer);
            item->SetSubItem(1, r.text(3));
            // The first line whose third field is a number above 0 is remembered and selected when
            // the window opens; with "0", "" and "2" in turn, that is the third line.
            if (!valin && talaEda0(r[3]) > 0)
                valin = item;
        }
    }
    if (LstEsk->Count() > 0 && !bBuidAdStadfesta) {
        if (valin)
            LstEsk->SetSelectedItem(valin);
        forms::execModal(*this);
    } else if (LstEsk->Count() == 0 && bBuidAdStadfesta) {
        forms::closeForm(this, QDialog::Accepted);
    }
}

void frmAfgrESK::cmdstadfestaClick()
{
    bool hakad = false;
    for (int i = 1; i <= LstEsk->Count(); ++i) {
        const grid::ListItem* item = LstEsk->Item(i);
        if (!item->Checked())
            continue;
        // A refused or too short number gives a message and the loop goes on, so one failure does
        // not stop the other ticked lines.
        hakad = true;
        const QString numer = item->Text();
        // The server knows a declaration by its number from the fifth
        // character; a shorter one cannot be marked.
        if (numer.size() < 5 ||
            core::KallaABeidni(MerkjaEsk, core::argText({valinlod, numer.mid(4)}), core::gRadafjoldi) != 0)
            forms::iMsgBox(QStringLiteral("Tókst ekki að merkja færslu"), forms::vbOKOnly);
    }
    // Set before the reload, which would otherwise start a second modal loop. The reload also has
    // to wait until the loop is done, because it clears the items being walked through.
    bBuidAdStadfesta = true;
    if (hakad)
        SaekjaESK(valinlod);
}

} // namespace owners
