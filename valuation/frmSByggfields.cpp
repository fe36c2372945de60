// How each field of the building record window writes its value into the
// record variables, and what leaving a field checks.

#include "valuation/frmSBygg.h"

#include "core/errortexts.h"
#include "forms/msgbox.h"
#include "core/request.h"
#include "core/textroutines.h"
#include "properties/propertynumbers.h"
#include "records/recordvars.h"
#include "valuation/buildingrecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace valuation {

namespace {

// Limits the number read from the text to the 16-bit range before narrowing it: 40000 is stored as
// 32767 instead of wrapping round to a negative value.
qint16 heiltala(const QString& texti)
{
    return qint16(std::clamp(core::leadingNumber(texti), -32768, 32767));
}

// A decimal field's value as a number: "." or "," as the decimal sign,
// nothing or no number counting as 0.
double tugabrot(const QString& texti)
{
    // The text must hold one decimal sign at most. "2,5" is read as 2.5, while "1.234,5" turns
    // into "1.234.5", fails the conversion and counts as 0.
    bool ok = false;
    const double d = QString(texti).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// A number as a decimal field shows it: a comma for the decimal sign, no
// trailing zeros.
QString tugabrotTexti(double d)
{
    // Four decimals are always written first, so there is a point for the zero trimming to stop
    // at: 100 goes "100.0000", "100.", "100" and keeps its own zeros, and 12.5 ends as "12,5".
    QString s = QString::number(d, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

QString kommuTexti(const QString& texti)
{
    return properties::PunktIKommu(texti.trimmed());
}

// Works on the displayed text, where a masked date field shows its separators even when nothing is
// typed; with the separators removed, only blanks remain for an empty date.
bool tomDagsetning(const QLineEdit* dags)
{
    QString t = dags->displayText();
    t.remove(core::gDateSign.left(1));
    return t.trimmed().isEmpty();
}

} // namespace

// Registers one writer per control in m_geymslur, which geyma() later looks up by the control's
// pointer. The writers hold references into the global record, so they stay valid when another
// record is assigned to it and need registering only once.
void frmSBygg::tengjaGeymslur()
{
    records::Matshlutafaersla& f = records::gMatshlutafaersla;
    // Captured by the handlers below; a reference to the shared record would
    // not be captured alike by every compiler.
    records::Matshlutafaersla* fp = &f;
    // For lists whose entries start with a one-character code: "4: 2,00%" is stored as "4", and a
    // list with nothing selected stores an empty text.
    const auto fyrstiStafur = [this](QComboBox* listi, QString& reitur) {
        m_geymslur.insert(listi, [listi, &reitur] { reitur = listi->currentText().left(1); });
    };
    fyrstiStafur(cmbAfst, f.Afstada);
    fyrstiStafur(cmbflk1, f.Lodarmat);
    fyrstiStafur(cmbFlk2, f.Vidhaldseinkunn);
    fyrstiStafur(cmbEfnu, f.Utveggir);
    fyrstiStafur(cmbEfnb, f.Burdargrind);
    fyrstiStafur(cmbEinkun, f.Urelding);
    fyrstiStafur(cmbTskod, f.TegundSkodunar);
    fyrstiStafur(cmbUtv_f, f.FragangurUtveggja);
    fyrstiStafur(cmbUtv_g, f.UtveggirGaedi);
    fyrstiStafur(cmbUtv_a, f.UtveggirAstand);
    fyrstiStafur(cmbUpph_v, f.UpphitunVeita);
    fyrstiStafur(cmbUpph_k, f.UpphitunKerfi);
    fyrstiStafur(cmbThak_g, f.ThakGaedi);
    fyrstiStafur(cmbThak_a, f.ThakAstand);
    fyrstiStafur(cmbUhus_a, f.UtihusAstand);
    fyrstiStafur(cmbEirett, f.Eignarettur);
    fyrstiStafur(cmbTegmat, f.TegundMats);
    fyrstiStafur(cmbAfskr, f.Afskriftir);
    // Cut at the colon rather than after one character, so a code of two or more characters is
    // stored whole.
    m_geymslur.insert(
        cmbBstig, [this, fp] { fp->Byggingarstig = cmbBstig->currentText().section(u':', 0, 0).trimmed(); });
    m_geymslur.insert(cmbModel, [this, fp] { fp->Velmatsmodel = cmbModel->currentText().left(2); });
    // One list feeds two record fields: an entry starting "31" stores "3" as Flokkur and "1" as
    // UtihusGaedi. Flokkur is also written by txtIFlokk, so whichever of the two is stored last
    // decides it.
    m_geymslur.insert(cmbUhus_g, [this, fp] {
        const QString t = cmbUhus_g->currentText();
        fp->Flokkur = t.left(1);
        fp->UtihusGaedi = t.mid(1, 1);
    });

    const auto heil = [this](QLineEdit* svid, qint16& reitur) {
        m_geymslur.insert(svid, [svid, &reitur] { reitur = heiltala(svid->text()); });
    };
    heil(txtIFjhaed, f.FjoldiHaeda);
    heil(txtIFjkjal, f.FjoldiKjallarahaeda);
    heil(txtIFjser, f.FjoldiSereigna);
    heil(txtIFjib, f.FjoldiIbuda);
    heil(txtILyfta, f.Lyftur);
    heil(txtIArinn, f.Arinn);
    heil(txtIFjgrip, f.FjoldiGripa);
    heil(txtISheimd, f.Skodunarmadur);
    heil(txtIMMadur, f.Matsmadur);

    // `breyta` turns the field's text into the stored text.
    const auto texti = [this](QLineEdit* svid, QString& reitur, QString (*breyta)(const QString&)) {
        m_geymslur.insert(svid, [svid, &reitur, breyta] { reitur = breyta(svid->text()); });
    };
    const auto obreytt = [](const QString& t) { return t; };
    const auto snyrt = [](const QString& t) { return t.trimmed(); };
    texti(txtPMhlnr, f.Mhlnr, obreytt);
    texti(txtPByggar, f.Byggingaar, obreytt);
    texti(txtIFlokk, f.Flokkur, obreytt);
    texti(txtIAfskar, f.Afskriftarar,
          [](const QString& t) { return QString::number(core::leadingNumber(t)); });
    // The record fields are listed as pointers because an initializer list copies its elements;
    // copied strings would leave the writers referring to temporaries instead of the record.
    for (const auto& [svid, reitur] :
         {std::pair{txtFBrm2, &f.Bruttom2}, std::pair{txtFKjalm2, &f.Kjallaram2},
          std::pair{txtFSvalm2, &f.Svalam2}, std::pair{txtFSerm2, &f.Sereignam2},
          std::pair{txtFSamm2, &f.Sameignam2}, std::pair{txtFSkflm, &f.SkFlmSamtals},
          std::pair{txtFLeidr, &f.Leidrettingarstudull}})
        texti(svid, *reitur, kommuTexti);
    texti(txtFSamflm, f.SkFlmSameigna, obreytt);
    texti(txtFAest, f.Aest, obreytt);
    texti(txtFBrm3, f.Bruttom3, snyrt);
    texti(txtFSerm3, f.Einingam3, snyrt);
    texti(txtFEst, f.Est, snyrt);
    // The mean height must reach the record first, since reiknaUtveggi() multiplies the stored
    // values and not the texts in the fields.
    m_geymslur.insert(txtFMhaed, [this, fp] {
        fp->Medalhaed = kommuTexti(txtFMhaed->text());
        reiknaUtveggi();
    });
    // The perimeter is stored as it is typed, not on leaving.
    connect(txtFUmmal, &QLineEdit::textChanged, this, [fp](const QString& t) { fp->Ummal = kommuTexti(t); });
    // clicked comes from the user's action and not from setChecked(), so showing a record does not
    // write the mark back.
    connect(chkBsaga, &QCheckBox::clicked, this,
            [this, fp] { fp->Bsaga = chkBsaga->isChecked() ? QStringLiteral("J") : QStringLiteral("N"); });

    for (const auto& par : {std::pair{datBdags, &f.Byggingardagur}, std::pair{datDags, &f.Skodunardagur},
                            std::pair{datMdags, &f.Matsdagur}}) {
        auto* dags = par.first;
        QString* reitur = par.second;
        m_geymslur.insert(dags, [this, dags, reitur] { dagsetningGeymd(dags, *reitur); });
        // textEdited is not sent for setText(), so neither filling the window nor the reformatting
        // in dagsetningGeymd() counts as a change. The three date fields share this one flag.
        connect(dags, &QLineEdit::textEdited, this, [this] { m_dagsetningBreytt = true; });
    }
    for (QWidget* w : m_geymslur.keys())
        w->installEventFilter(this);
}

// Runs the control's writer and then what depends on the new value. Controls without a writer, and
// a null pointer, are ignored.
void frmSBygg::geyma(QWidget* stjornun)
{
    const auto geymsla = m_geymslur.constFind(stjornun);
    if (geymsla == m_geymslur.constEnd())
        return;
    geymsla.value()();
    if (stjornun == cmbEfnu) {
        sjalfvirkarAfskriftir();
    } else if (stjornun == cmbTegmat) {
        // Read from the record, which is current only because the writer has already run.
        const QString t = records::gMatshlutafaersla.TegundMats;
        virkjaMatssvid(t == QLatin1String("M") || t == QLatin1String("U") || t == QLatin1String("H"));
    }
}

// For commands that run while the cursor is still in a field, whose value would otherwise be
// missing from the record. Focus in another window is ignored, and the checks of athugaBrottfor()
// are not run here.
void frmSBygg::geymaVirkaSvid()
{
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && isAncestorOf(fokus))
        geyma(fokus);
}

// Expects geyma() to have run for the same control, because storing a date is what sets
// m_dagsetningKlarad. A failed check reports and returns the focus; it does not restore the former
// record value.
void frmSBygg::athugaBrottfor(QWidget* stjornun)
{
    // Postponed to the event loop, so that the focus change under way finishes before the focus is
    // moved back. Tying the timer to the control cancels it if the control is destroyed.
    const auto tilBaka = [stjornun] {
        QTimer::singleShot(0, stjornun, [stjornun] { stjornun->setFocus(); });
    };
    if (stjornun == txtPByggar) {
        const QString ar = txtPByggar->text().trimmed();
        if (!ar.isEmpty() && core::leadingNumber(ar) > QDate::currentDate().year()) {
            forms::iMsgBox(QStringLiteral("Byggingarár getur ekki verið fram í tíman!"), forms::vbCritical,
                          QStringLiteral("Villa"));
            tilBaka();
        }
        return;
    }
    if (stjornun != datBdags && stjornun != datDags && stjornun != datMdags)
        return;
    // Only a date just typed and stored is compared, so an old one left untouched raises no
    // message. Today's date is accepted.
    if (m_dagsetningKlarad &&
        dagsetningSvids(static_cast<QLineEdit*>(stjornun)->displayText()) > QDate::currentDate()) {
        tilBaka();
        core::BirtaSkilabod(103);
    }
    m_dagsetningKlarad = false;
}

// Rewrites a typed date in the display form and stores that same text. A date that is unchanged or
// empty alters neither the field nor the record.
void frmSBygg::dagsetningGeymd(QLineEdit* dags, QString& reitur)
{
    m_dagsetningKlarad = false;
    if (m_dagsetningBreytt && !tomDagsetning(dags)) {
        const QString t = dags->displayText();
        // The parts are cut at fixed positions, so "05.03.2024" gives "05", "03" and "2024". The
        // joined text has the month first: "03052024" is taken apart again below into day, month
        // and year.
        const QString mdy = core::SetjaSamanDagsetningu(t.mid(0, 2), t.mid(3, 2), t.mid(6, 4));
        const QString s = core::gDateSign.left(1);
        const QString texti = mdy.mid(2, 2) + s + mdy.left(2) + s + mdy.mid(4, 4);
        dags->setText(texti);
        reitur = texti;
        m_dagsetningKlarad = true;
    }
    // The building date keeps its flag when it was left empty.
    if (dags != datBdags || m_dagsetningKlarad)
        m_dagsetningBreytt = false;
}

// Proposes a depreciation class from the wall material, but only while none is chosen, so the
// user's own choice is kept. Material "7" is found in "5679", which selects "4: 2,00%" and stores
// "4".
void frmSBygg::sjalfvirkarAfskriftir()
{
    if (cmbAfskr->currentText().trimmed().isEmpty()) {
        static const struct {
            const char* efni;
            const char* afskrift;
        } Afskriftir[] = {{"14", "2: 1,00%"}, {"238", "3: 1,33%"}, {"5679", "4: 2,00%"}, {"0", "6: 4,00%"}};
        const QString efni = cmbEfnu->currentText().left(1);
        // The test for an empty material is needed because each row's text contains the empty
        // string, which would make the last row win.
        for (const auto& a : Afskriftir)
            if (!efni.isEmpty() && QLatin1String(a.efni).contains(efni))
                cmbAfskr->setCurrentIndex(cmbAfskr->findText(QString::fromUtf8(a.afskrift)));
    }
    // Stored directly, since selecting an entry from code does not move the focus and so triggers
    // no writer for cmbAfskr.
    records::gMatshlutafaersla.Afskriftir = cmbAfskr->currentText().left(1);
}

// Multiplies the stored perimeter by the stored mean height: "40,5" and "2,6" give "105,3". A
// missing factor counts as 0 and gives "0". The record receives the text shown, rounded to four
// decimals.
void frmSBygg::reiknaUtveggi()
{
    const records::Matshlutafaersla& f = records::gMatshlutafaersla;
    txtFUtvm2->setText(tugabrotTexti(tugabrot(f.Ummal) * tugabrot(f.Medalhaed)));
    records::gMatshlutafaersla.Utveggjam2 = txtFUtvm2->text();
}

// A year that reads as 0 counts as not given and takes the building year. Only the field is
// filled; the record follows when the writer of txtIAfskar runs.
void frmSBygg::afskriftararSjalfgefid()
{
    if (core::leadingNumber(txtIAfskar->text()) == 0)
        txtIAfskar->setText(txtPByggar->text());
}

} // namespace valuation
