/*
 * Fills a list window with a server reply of registered documents and opens the row the user
 * picks. Rows come in through saekjaskjol, which stores in the row what the later steps need: the
 * number as its text, the document query as its tag, and the scanned mark as a column. Selecting a
 * row decides from these whether the open button shows, and the click then picks the route. The
 * scanned route asks the server for Base64 text, decodes it and writes it to a work file in the
 * download folder. Those work files share one name pattern, by which they are swept when the
 * window loads and when it closes.
 */
#include "https/frmskjalalisti.h"

#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/rowrequest.h"
#include "core/textroutines.h"
#include "core/user.h"
#include "forms/formframe.h"
#include "forms/launcher.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/listview.h"
#include "https/base64.h"
#include "https/deeddocuments.h"
#include "https/requests.h"
#include "owners/documentweb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace https {

namespace {

// Columns after the first (the document number).
enum Dalkur { dStada = 1, dTeg = 2, dFasteign = 3, dSkannad = 4, dSkjalid = 5 };
// Reply fields of request 891.
enum Svid { sTeg = 1, sFasteign = 2, sSkjalnr = 3, sStada = 4, sSkannad = 6, sSkjalid = 7, sRafraent = 8 };

constexpr int LesStaerd = 256;
// The row that ends the server's list of documents and a document's text.
const QString Endir = QStringLiteral("&&&");
// How many random work file names are tried before the user is told that they are taken.
constexpr int Tilraunir = 10;

void eydaVinnuskjolum()
{
    // The sweep goes by name pattern, not by a record of what this window wrote, so it also takes
    // copies left by an earlier run. A file that cannot be removed is passed over and stays until
    // a later sweep.
    QDir folder(core::SaekjaNidurhalsmoppu());
    for (const QString& name : folder.entryList({QStringLiteral("Korv_skjal*.pdf")}, QDir::Files))
        folder.remove(name);
}

QString nyttVinnuheiti()
{
    // bounded(10000) gives 0 to 9999, so the names run from Korv_skjal1.pdf to
    // Korv_skjal10000.pdf. The prefix and ending must keep matching the pattern in
    // eydaVinnuskjolum, or the copies would stay on disk.
    return QStringLiteral("Korv_skjal%1.pdf").arg(QRandomGenerator::global()->bounded(10000) + 1);
}

// Why the work file could not be written, as the user is told. Only a file
// of that name that stays after it was to be replaced is one a viewer holds.
QString vinnuskraVilla(const QString& mappa, const QString& nafn, const QString& astaeda)
{
    const QString slod = QDir(mappa).filePath(nafn);
    if (QFile::exists(slod))
        return QStringLiteral("Get ekki opnað ") + slod + QStringLiteral(" hugsanlega er skjal þegar opið með sama nafni");
    // With the folder in place the system's reason stands alone; with no folder, that is said
    // first and the reason follows in parentheses.
    const QString hvers = QFileInfo(mappa).isDir()
                              ? astaeda
                              : QStringLiteral("mappan er ekki til og ekki tókst að búa hana til (") + astaeda + u')';
    return QStringLiteral("Get ekki skrifað vinnuskrána ") + nafn + QStringLiteral(" í möppuna ") +
           QDir::toNativeSeparators(mappa) + QStringLiteral(": ") + hvers + QStringLiteral(". Skjalið var ekki opnað.");
}

} // namespace

frmskjalalisti::frmskjalalisti(QWidget* parent) : QDialog(parent)
{
    // The layout comes first because setUpForm is handed cmdTilBaka as the cancel button, which is
    // null until buildLayout has made it.
    buildLayout();
    forms::setUpForm(this, {.name = QStringLiteral("frmskjalalisti"),
                           .caption = QStringLiteral("Þinglýst skjöl"),
                           .widthTwips = 10560,
                           .heightTwips = 5265,
                           .cancel = cmdTilBaka,
                           .unloadOnClose = true,
                           .centreOnLoad = true});
    eydaVinnuskjolum();
    // A copy shown is on the user's disk while the window is up only: it
    // goes when the window closes, however it closes. An unloaded window is
    // destroyed only when the next one is loaded, which may have copies of
    // its own by then.
    connect(this, &QDialog::finished, this, [this] {
        eydaVinnuskjolum();
        m_lokad = true;
    });
}

frmskjalalisti::~frmskjalalisti()
{
    // Destroyed while still open (the program ends under it).
    if (!m_lokad)
        eydaVinnuskjolum();
}

void frmskjalalisti::buildLayout()
{
    lstListi = forms::control<grid::ListView>(this, QStringLiteral("lstListi"));
    // The headers are added in the order of Dalkur, with the document number as column 0; a column
    // moved here must move there too, since cells are filled and read by those numbers.
    lstListi->AddColumnHeader(QStringLiteral("Skjalnr"), 2822);
    lstListi->AddColumnHeader(QStringLiteral("Staða"), 1587);
    lstListi->AddColumnHeader(QStringLiteral("Teg"), 3528);
    lstListi->AddColumnHeader(QStringLiteral("Fasteign"), 2646);
    lstListi->AddColumnHeader(QStringLiteral("Skannað"), 1764);
    lstListi->AddColumnHeader(QStringLiteral("skjalid"), 0);
    lstListi->setColumnHidden(dSkjalid, true);
    cmdskoda = forms::commandButton(this, QStringLiteral("cmdskoda"), QStringLiteral("Skoða skjal"));
    cmdTilBaka = forms::commandButton(this, QStringLiteral("cmdTilBaka"), QStringLiteral("Til &baka"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdskoda);
    buttons->addStretch();
    buttons->addWidget(cmdTilBaka);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lstListi);
    v->addLayout(buttons);

    connect(cmdskoda, &QPushButton::clicked, this, &frmskjalalisti::cmdskodaClick);
    connect(lstListi, &QTreeWidget::itemSelectionChanged, this, &frmskjalalisti::lstListiClick);
    // A double click follows the button's rule: with the button hidden the row has nothing to
    // open.
    connect(lstListi, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdskoda->isVisible())
            cmdskodaClick();
    });
    connect(lstListi, &grid::ListView::ColumnClick, this, &frmskjalalisti::lstListiColumnClick);
}

bool frmskjalalisti::ErIListanum(const QString& key) const
{
    return lstListi->Item(key) != nullptr;
}

void frmskjalalisti::saekjaskjol(const QString& Fasteign, const QString& gerd, QWidget* mynd)
{
    cmdskoda->hide();
    {
        // The reply lives in a block of its own, so it is destroyed before execModal below holds
        // this method until the window closes.
        core::Reply reply(LesaSkjol, core::unendedText({Fasteign, gerd}), core::gRadafjoldi, LesStaerd);
        reply.until(Endir);
        if (!reply.ok()) {
            forms::iMsgBox(QStringLiteral("Gat ekki sótt gögn!"), forms::vbOKOnly, QStringLiteral("Villa"));
        } else {
            if (gerd == QLatin1StringView("L"))
                lstListi->SetColumnHeaderWidth(dFasteign + 1, 0);
            for (const core::ReplyRow& r : reply) {
                if (r.line().isEmpty())
                    break;
                // The number is the row's identity: a document that comes again, in this reply or
                // in a later call on the same window, keeps its first row.
                const QString key = u'K' + r.text(sSkjalnr);
                if (ErIListanum(key))
                    continue;
                grid::ListItem* item = lstListi->Add(key, r.text(sSkjalnr));
                const QString tag = r.text(sRafraent);
                item->SetSubItem(dStada, r.text(sStada));
                item->SetSubItem(dTeg, r.text(sTeg));
                item->SetSubItem(dFasteign, r.text(sFasteign));
                // A row with a document query counts as available even when its scanned field is
                // 0. The word is also data: lstListiClick compares the cell with the same "já".
                item->SetSubItem(dSkannad,
                                 r.number(sSkannad) != 0 || !tag.isEmpty() ? QStringLiteral("já") : QStringLiteral("nei"));
                item->SetSubItem(dSkjalid, r.text(sSkjalid));
                item->SetTag(tag);
            }
        }
    }
    // The window flags are passed along because setParent without them would turn the dialog into
    // a child drawn inside its new parent. Changing the parent also hides the window, so this
    // comes before it is shown.
    if (mynd && parentWidget() != mynd)
        setParent(mynd, windowFlags());
    if (gerd == QLatin1StringView("F")) {
        forms::execModal(*this);
    } else {
        // Modality is cleared before show, which would otherwise honour an earlier modal setting;
        // raise brings forward a window that was already open.
        setModal(false);
        show();
        raise();
    }
}

void frmskjalalisti::lstListiClick()
{
    grid::ListItem* item = lstListi->SelectedItem();
    cmdskoda->setVisible(item && (item->SubItem(dSkannad) == QStringView(u"já") || !item->Tag().isEmpty()));
}

void frmskjalalisti::lstListiColumnClick(int index)
{
    // One direction serves all columns and flips on each click: a first click on column 0 sorts
    // ascending, and a next click on column 2 sorts descending.
    m_rod = m_rod == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lstListi->SortByColumn(index, m_rod);
}

void frmskjalalisti::cmdskodaClick()
{
    grid::ListItem* item = lstListi->SelectedItem();
    if (!item)
        return;
    // The tag is tested first, so an electronic document goes to the deed service whatever the
    // user's mode; the mode only chooses between the two routes for the rest.
    if (!item->Tag().isEmpty()) {
        forms::open(forms::keys::SkodaSkjal, item->Text(), item->Tag());
    } else if (core::gbByggingarfulltruar) {
        SaekjaSkjal();
    } else {
        owners::opnaASkjalavef(item->Text(), QStringLiteral("Þinglýst skjöl"));
    }
}

void frmskjalalisti::SaekjaSkjal()
{
    // Needs a selected row: cmdskodaClick has checked for one before it calls.
    const QString skjalnr = lstListi->SelectedItem()->Text();
    QString skref = QStringLiteral("Stilla svæði fyrir vinnuskrá");
    const QString mappa = core::SaekjaNidurhalsmoppu();
    QString nafn;
    // The loop ends early on a name that is free, or on one whose old file could be removed; a
    // file that resists removal costs one try and a new name is drawn.
    for (int i = 1; i <= Tilraunir; ++i) {
        nafn = nyttVinnuheiti();
        const QString slod = QDir(mappa).filePath(nafn);
        if (!QFile::exists(slod))
            break;
        if (QFile::remove(slod)) {
            core::SkrifaLogg(QStringLiteral("Eyða ") + slod);
            break;
        }
        if (i == Tilraunir)
            forms::iMsgBox(
                QStringLiteral("Þú ert með einhver (pdf) skjöl opin sem eru með sama nafn og vinnuskráin ") +
                    nafn,
                forms::vbInformation);
    }
    const QString vinnuskra = QDir(mappa).filePath(nafn);

    skref = QStringLiteral("Er að sækja skjal");
    core::mainWindowLink().setStatusText(skref);
    if (skjalnr.size() < 4) {
        forms::iMsgBox(QStringLiteral("Villa Skjalnúmer er of stutt kom við að ") + skref, forms::vbCritical);
        return;
    }
    QString base64;
    {
        // The number goes as two arguments, its first three characters and what follows the
        // fourth, which is dropped: "123-4567" is sent as "123" and "4567". The length test above
        // makes sure that the first part and the separator position are there.
        core::Reply reply(SaekjaSkjalsefni, core::argText({skjalnr.left(3), skjalnr.mid(4)}), core::gRadafjoldi,
                          LesStaerd);
        reply.until(Endir);
        if (!reply.ok())
            return;
        skref = QStringLiteral("Skrifa skjal");
        // The rows are pieces of one Base64 text, joined in order with nothing between them and
        // decoded only once whole.
        for (const core::ReplyRow& r : reply)
            base64 += r.line();
    }
    skref = QStringLiteral("birta skjalið");
    const Base64Result skjal = Base64Afkoda(base64);
    // A cut text is a cut document: not written, not opened.
    if (!skjal.ok() || !skjal.heilt()) {
        forms::iMsgBox(QStringLiteral("Get ekki opnað ") + vinnuskra +
                           QStringLiteral(": skjalið barst ekki heilt frá miðlaranum."),
                       forms::vbInformation);
        return;
    }
    QString astaeda;
    // On failure astaeda brings back the reason, which vinnuskraVilla weighs against what is found
    // on disk.
    if (!core::writePrivateFile(vinnuskra, skjal.bytes, QIODevice::Truncate, &astaeda)) {
        forms::iMsgBox(vinnuskraVilla(mappa, nafn, astaeda), forms::vbInformation);
        return;
    }
    forms::openProducedFile(vinnuskra);
}

void registerDocumentListWindow()
{
    // Over the window that is modal when it is asked for (a property's
    // window), otherwise over the main window.
    forms::setOpener(forms::keys::SaekjaSkjol, [](QString landnr, QString gerd) {
        // Read before the list is shown, since a list shown modal would itself become the active
        // modal window.
        QWidget* eigandi = QApplication::activeModalWidget();
        forms::instance<frmskjalalisti>().saekjaskjol(landnr, gerd,
                                                      eigandi ? eigandi : core::mainWindowLink().mainWidget());
    });
}

} // namespace https
