#include "parcels/frmStofn2eigendur.h"

#include "core/errortexts.h"
#include "core/login.h"
#include "core/mainlink.h"
#include "core/reply.h"
#include "core/request.h"
#include "core/requests.h"
#include "core/runmodes.h"
#include "core/textroutines.h"
#include "core/transactions.h"
#include "core/user.h"
#include "grid/gridroutines.h"
#include "grid/roweditor.h"
#include "grid/spreadcells.h"
#include "grid/spreadgrid.h"
#include "parcels/frmStofn2.h"
#include "parcels/frmStofn2controls.h"
#include "parcels/frmStofn2grids.h"
#include "parcels/groups.h"
#include "parcels/ownerkinds.h"
#include "parcels/requests.h"
#include "records/ownersgrid.h"
#include "records/recordvars.h"
#include "records/requests.h"
#include "records/smallrequests.h"

#include <QDate>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace parcels {

using namespace stofn2;

namespace {

// The owner kinds, each at the editor's own first choice.
const FastListi Eigul{eigendurLodar(), 2};
const FastListi Eigul2{umradendurLodar(), 0};
const FastListi Eiguj{eigendurJardar(), 1};
const FastListi Eiguj2{nytingJardar(), 0};

// Row 1 of request 285: the owner kinds.
enum TegundSvid { LEigul = 17, LEigul2 = 18, LEiguj = 19, LEiguj2 = 20 };

// Fields of an owner line, as request 647 carries the grid's columns.
constexpr int FjoldiEigandasvida = 11;
// The authority code the grid gives the shares of a looked-up owner.
const QString Heimild = QStringLiteral("21");
const QString EkkiUppfaert = QStringLiteral("Tókst ekki að uppfæra færslu");

// A date as the owners grid shows it.
QString dagur(const QDate& d, const QString& skil)
{
    return d.toString(QStringLiteral("dd")) + skil + d.toString(QStringLiteral("MM")) + skil +
           d.toString(QStringLiteral("yyyy"));
}

// A part of a date: its digits only, or no number at all (-1).
int dagatala(const QString& hluti)
{
    bool ok = false;
    const int tala = hluti.toInt(&ok);
    return ok && !hluti.contains(u'-') && !hluti.contains(u'+') ? tala : -1;
}

bool stoppa(const QString& skilabod)
{
    core::beep();
    core::SetjaSkilabod(skilabod);
    return false;
}

} // namespace

EigendurPanel::EigendurPanel(frmStofn2& w) : m_w(w)
{
    buildLayout();
    connectGrid();
}

void EigendurPanel::buildLayout()
{
    QWidget* page = this;
    Label15 =
        forms::control<QLabel>(page, QStringLiteral("Label15"),
                               QStringLiteral("Skrá skal þriggja stafa raðnúmer eiganda í fyrsta dálkinn, "
                                              "þá kennitölu og eignarhlutfall viðkomandi."));
    Label15->setWordWrap(true);
    sprEigendur = forms::control<grid::SpreadGrid>(page, QStringLiteral("sprEigendur"), 1, 11);
    sprEigendur->setToolTip(QStringLiteral("Eigendur lóðar eða jarðar"));
    setUpEigendur(*sprEigendur);
    eigendurDagsetningarSemTexti(*sprEigendur);
    buildOwnerKinds(page, QStringLiteral("Jarðareigandi"));
    // Alt+Y is the window's "< F&yrri": the owner's deletion takes another letter.
    butHenda = forms::commandButton(page, QStringLiteral("butHenda"), QStringLiteral("Ey&ða"),
                                    QStringLiteral("Eyða eiganda"));
    butHenda->setVisible(false);

    // A farm's lists take the places of a plot's (the owners page shows one pair).
    auto* kinds = new QGridLayout;
    kinds->addWidget(labEigul, 0, 0);
    kinds->addWidget(labEiguj, 0, 0);
    kinds->addWidget(cmbEigul, 0, 1);
    kinds->addWidget(cmbEiguj, 0, 1);
    kinds->addWidget(labEigul2, 1, 0);
    kinds->addWidget(labEiguj2, 1, 0);
    kinds->addWidget(cmbEigul2, 1, 1);
    kinds->addWidget(cmbEiguj2, 1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{labEiguj, cmbEiguj, labEiguj2, cmbEiguj2})
        w->setVisible(false);
    kinds->setColumnStretch(2, 1);
    kinds->addWidget(butHenda, 1, 3);

    auto* v = new QVBoxLayout(page);
    v->addWidget(Label15);
    v->addWidget(sprEigendur, 1);
    v->addLayout(kinds);

    connect(butHenda, &QPushButton::clicked, this, &EigendurPanel::butHendaClick);
}

void EigendurPanel::connectGrid()
{
    m_eigendur = new grid::RowEditor(*sprEigendur);
    m_eigendur->setCellCheck([this](int col, int row) { return athugaEiganda(col, row); });
    m_eigendur->setRowSave([this](int row) { return vistaEiganda(row); });
    // Alt+D is the owner delete button's own command, while the button is there.
    m_eigendur->setRowDelete([this](int) {
        if (!butHenda->isHidden())
            butHendaClick();
        return false;
    });
    // The owners grid keeps the column of its last change in the shared mark.
    connect(sprEigendur, &grid::SpreadGrid::Change, this,
            [](int col, int) { records::gFaerslaBreytt = col; });
    connect(m_eigendur, &grid::RowEditor::advanced, this, &EigendurPanel::eftirEigendur);
}

void EigendurPanel::hlada()
{
    stofn2::fylla(cmbEigul, Eigul);
    stofn2::fylla(cmbEigul2, Eigul2);
    stofn2::fylla(cmbEiguj, Eiguj);
    stofn2::fylla(cmbEiguj2, Eiguj2);

    sprEigendur->setTypeDateSeparator(QStringLiteral("/"));
    if (core::gSkuggalitur != 0) {
        const unsigned c = core::gSkuggalitur;
        const QColor shadow(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        sprEigendur->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(shadow.name()));
    }
}

void EigendurPanel::fylla(const core::ReplyRow& r)
{
    veljaILista(cmbEigul, r.text(LEigul));
    veljaILista(cmbEigul2, r.text(LEigul2));
    veljaILista(cmbEiguj, r.text(LEiguj));
    veljaILista(cmbEiguj2, r.text(LEiguj2));
}

void EigendurPanel::lesa(const QString& landnr)
{
    records::SaekjaEigendur(landnr, records::SaekjaEigendurVinnugrunns, *sprEigendur);
    m_eigendur->clearChanges();
}

void EigendurPanel::stilla(const QString& landnr, bool jord)
{
    // Owners may be changed by a user with the right, on a parcel that no
    // new parcel of its group comes from, while the parcel is the user's.
    const bool breyta = core::AthugaRettindi(core::gNotandanumer, core::RetturNyLodTakki,
                                             core::AthugaRettindiNotanda, QStringLiteral("0")) != 0 &&
                        !ErNyLandeignIHop(core::argText({landnr, 1})) &&
                        records::AthugaStoduEignar(landnr, core::gNotandanumer) == 0;
    butHenda->setVisible(breyta);
    grid::LaesaToflu(sprEigendur, !breyta);

    // A farm's owner kinds in the places of a plot's; the holder or user of
    // the land is asked of building officers only.
    const bool fulltrui = core::gbByggingarfulltruar;
    labEigul->setVisible(!jord);
    cmbEigul->setVisible(!jord);
    labEiguj->setVisible(jord);
    cmbEiguj->setVisible(jord);
    labEigul2->setVisible(!jord && fulltrui);
    cmbEigul2->setVisible(!jord && fulltrui);
    labEiguj2->setVisible(jord && fulltrui);
    cmbEiguj2->setVisible(jord && fulltrui);
    const std::array<QComboBox*, 2> ekkiNotud = jord ? std::array<QComboBox*, 2>{cmbEigul, cmbEigul2}
                                                     : std::array<QComboBox*, 2>{cmbEiguj, cmbEiguj2};
    for (QComboBox* listi : ekkiNotud)
        listi->setCurrentIndex(-1);
    sprEigendur->setFocus();
}

void EigendurPanel::synaEydingu(bool syna)
{
    butHenda->setVisible(syna);
}

QString EigendurPanel::tegundafaersla() const
{
    return core::argText({kodi(cmbEigul), kodi(cmbEigul2), kodi(cmbEiguj), kodi(cmbEiguj2)});
}

bool EigendurPanel::umradandiValinn(bool jord) const
{
    return (jord ? cmbEiguj2 : cmbEigul2)->currentIndex() >= 0;
}

QString EigendurPanel::fyrstaRod() const
{
    if (sprEigendur->GetText(1, 1).isEmpty())
        return QString();
    QString rod;
    for (int c = 1; c <= sprEigendur->MaxCols(); ++c)
        rod += sprEigendur->GetText(c, 1) + u';';
    return rod;
}

void EigendurPanel::limaEigendur(const QString& rod)
{
    // A grid the user may not change takes no paste either.
    if (!sprEigendur->cellEditable(1, EigKennitala))
        return;
    for (int c = 1; c <= FjoldiEigandasvida; ++c)
        sprEigendur->SetText(c, 1, core::SaekjaSvid(rod, c));
    records::gFaerslaBreytt = -1;
    m_eigendur->markRowChanged(1);
    // Registered as if the cursor went from the kennitala of row 1 to row 2.
    m_eigendur->leaveCell(EigKennitala, 1, 2);
}

QList<std::pair<QString, QString>> EigendurPanel::nofnOgKennitolur(const QString& landnr)
{
    if (sprEigendur->GetText(1, 1).trimmed().isEmpty())
        records::SaekjaEigendur(landnr, records::SaekjaEigendurVinnugrunns, *sprEigendur);
    QList<std::pair<QString, QString>> eigendur;
    for (int r = 1; r <= sprEigendur->MaxRows(); ++r) {
        const QString nafn = sprEigendur->GetText(EigNafn, r);
        if (!nafn.trimmed().isEmpty())
            eigendur.append({nafn, sprEigendur->GetText(EigKennitala, r)});
    }
    return eigendur;
}

// The cell (col, row) of a changed owner row is being left. False keeps the
// cursor in it (after the user was told why).
bool EigendurPanel::athugaEiganda(int col, int row)
{
    grid::SpreadGrid& grid = *sprEigendur;
    grid.setRow(row);
    grid.setCol(col);
    if (col == records::gFaerslaBreytt)
        grid.setForeColor(QColor(255, 0, 0));
    const QString texti = grid.GetText(col, row).trimmed();
    switch (col) {
    case EigEignr:
        if (texti.isEmpty() || core::leadingNumber(texti) == 0)
            return stoppa(QStringLiteral("Ólöglegt eigandanúmer"));
        if (texti.size() < 3)
            grid.SetText(col, row, texti.rightJustified(3, u'0'));
        return true;
    case EigKennitala: {
        const QString kennitala = grid.cellValue(row, col).trimmed();
        if (kennitala.size() < 10) {
            stoppa(QStringLiteral("Ólögleg kennitala"));
            forms::iMsgBox(QStringLiteral("Ólögleg kennitala (") + kennitala + u')', forms::vbOKOnly);
            return false;
        }
        const QString nafn = records::FinnaAdila(kennitala).trimmed();
        if (!nafn.isEmpty())
            grid.SetText(EigNafn, row, nafn);
        grid.SetText(EigHeim, row, Heimild);
        grid.SetText(EigHeimSkatts, row, Heimild);
        const QString idag = dagur(QDate::currentDate(), QStringLiteral("/"));
        for (int c : {EigKaupdags, EigFlutningsdags, EigSkraningardags})
            grid.SetText(c, row, idag);
        return true;
    }
    case EigEignahlf:
    case EigSkattahlf: {
        double tala = 0;
        if (!grid::parseNumber(texti, tala))
            grid.setCellValue(row, col, QStringLiteral("0.0"));
        return true;
    }
    case EigKaupdags:
    case EigFlutningsdags:
    case EigSkraningardags: {
        QDate dags;
        if (!texti.isEmpty()) {
            // Day, month and year as typed; a day past the month's end is its last day.
            const QString mdy =
                core::SetjaSamanDagsetningu(texti.mid(0, 2), texti.mid(3, 2), texti.mid(6, 4));
            dags = QDate(dagatala(mdy.mid(4, 4)), dagatala(mdy.left(2)), dagatala(mdy.mid(2, 2)));
            // A text that is no date is not stored as one.
            if (!dags.isValid() || dags < FyrstiEigandadagur || dags > SidastiEigandadagur)
                return col == EigKaupdags ? stoppa(QStringLiteral("Kaupdagsetning röng")) : stoppa(QString());
            grid.SetText(col, row, dagur(dags, QStringLiteral("/")));
        }
        if (col != EigKaupdags)
            return true;
        if (texti.isEmpty())
            return stoppa(QStringLiteral("Vantar kaupdagsetningu"));
        if (dags > QDate::currentDate())
            return stoppa(QStringLiteral("Kaupdagsetning röng"));
        return true;
    }
    default:
        return true;
    }
}

// Stores the owner line of the row with request 647 and reads the owners
// again. A row without an owner number stays unsaved (and keeps the cursor);
// a refused line stays on screen unsaved, and the cursor may go on.
grid::RowEditor::Saved EigendurPanel::vistaEiganda(int row)
{
    grid::SpreadGrid& grid = *sprEigendur;
    grid.setRow(row);
    grid.setCol(EigEignr);
    if (grid.GetText(EigEignr, row).trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Vantar eigandanúmer"));
        return false;
    }
    // A share left empty is no number: it goes as the share check leaves
    // such a share, never as an empty share the server would count whole.
    if (grid.GetText(EigEignahlf, row).trimmed().isEmpty())
        grid.setCellValue(row, EigEignahlf, QStringLiteral("0.0"));
    // The owner line as the grid shows it (the kennitala with its hyphen,
    // dates as dd/mm/yyyy, shares with the decimal comma), one field a
    // column whatever the server's text in a cell holds.
    const QString lina = grid::rowText(grid, row, eigendurDalkar(), grid::RowForm::Shown);
    grid.setRow(row);
    grid.setCol(EigEignr);
    grid.setRow2(row);
    grid.setCol2(grid.MaxCols());
    grid.setBlockMode(true);
    grid.setForeColor(QColor(0, 0, 0));
    grid.setBlockMode(false);

    const QString key = m_w.landnr();
    grid::RowEditor::Saved vistad = grid::RowEditor::Saved::Stored;
    // A parcel without a land number has no owners on the server to add to.
    if (key.isEmpty() || key == QLatin1String("0")) {
        core::SetjaSkilabod(EkkiUppfaert);
        vistad = grid::RowEditor::Saved::Dropped;
    } else if (records::SkraBeidni(key, lina, core::SkraLandeigandaLinu) &&
               QString::compare(key, QStringLiteral("0")) > 0) {
        records::SaekjaEigendur(key, records::SaekjaEigendurVinnugrunns, grid);
        core::SetjaSkilabod(QStringLiteral("Færslu breytt"));
        grid.setFocus();
    } else {
        core::SetjaSkilabod(EkkiUppfaert);
        vistad = grid::RowEditor::Saved::Dropped;
    }
    records::gFaerslaBreytt = 0;
    return vistad;
}

// The changed last row was stored as the cursor moved past its last cell:
// the cursor goes on to the row for the next owner.
void EigendurPanel::eftirEigendur(int)
{
    sprEigendur->SetActiveCell(EigEignr, sprEigendur->MaxRows());
    sprEigendur->horizontalScrollBar()->setValue(0);
}

// The owner row the cursor is on goes after a question (also Alt+D on the
// grid); the owners are read again with an empty row for a new one.
void EigendurPanel::butHendaClick()
{
    grid::SpreadGrid& grid = *sprEigendur;
    const int row = grid.ActiveRow();
    if (row < 1 || row > grid.MaxRows() || grid.GetText(EigEignr, row).trimmed().isEmpty()) {
        core::SetjaSkilabod(QStringLiteral("Enginn eigandi valinn"));
        core::beep();
    } else {
        // The cells as the grid shows them: the kennitala with its hyphen.
        const QStringList reitir{grid.GetText(EigEignr, row), grid.GetText(EigKennitala, row),
                                 grid.GetText(EigNafn, row)};
        if (forms::iMsgBox(QStringLiteral("Eyða eiganda \n") + reitir.join(u' '),
                           forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes) {
            const QString key = m_w.landnr();
            const int stada = core::KallaABeidni(
                EydaEigandaLandeignar,
                core::argText({key, reitir[0], reitir[1], reitir[2], core::gNotandanumer}), 0);
            if (stada != 0) {
                core::SetjaSkilabod(QStringLiteral("Tókst ekki að eyða færslu (") + QString::number(stada) +
                                    u')');
            } else {
                lesa(key);
                // A new owner is typed into the last row.
                grid.setRow(grid.MaxRows());
                grid.setCol(EigEignr);
                grid.setLock(false);
                core::SetjaSkilabod(QStringLiteral("Færslu eytt"));
            }
        }
    }
    if (grid.isEnabled())
        grid.setFocus();
}

} // namespace parcels
