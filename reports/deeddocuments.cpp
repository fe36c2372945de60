/*
 * Turns the server's deed rows into a printed report. PrentaSkjolAEign reads the rows into a list
 * and gives the report window a plan, whose body callback walks them with Skjalaskyrsla. Field 1
 * of a row picks an entry in a table of kinds, which supplies column format, titles and cells.
 * Neighbouring rows of one kind form a section, opened by its titles and closed when the next
 * row's kind differs. The identification line is known only once the body has run, and the
 * callback under the title prints it.
 */
#include "reports/deeddocuments.h"

#include "core/reply.h"
#include "core/request.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "reports/reportsteps.h"
#include "reports/requests.h"

#include <QColor>
#include <QList>

#include <algorithm>

namespace reports {

namespace {

constexpr int LesStaerd = 500;

enum class Haus { Keep, Clear, Set };

// A kind of record: what it sets on the window, its table and the reply
// fields of its cells (after them `tail`: the closing "|" or empty cells).
struct Tegund {
    const char* kodi;
    Haus haus;
    // Read only when haus is Set; the kinds that clear the running heading leave it empty.
    const char* heading;
    bool repeat; // a page break inside the section repeats heading and titles
    const char* format;
    const char* titles;
    // Reply field numbers in column order, which need not rise: kind A prints field 8 before field
    // 3.
    QList<int> fields;
    const char* tail;
    bool kennitala; // the first field is an identity number
};

// The encumbrances' kinds share one table: the document's number, its type
// and the text.
Tegund kvod(const char* kodi, const char* heading)
{
    const char* format = "+1670|+1710|+7330;";
    const char* titles = "Skjalnúmer|Skjaltegund|Lýsing";
    return {kodi, Haus::Set, heading, true, format, titles, {3, 6, 7}, "", false};
}

// Built on the first call and kept until the program ends, which is why finnaTegund can hand out
// pointers into it.
const QList<Tegund>& tegundir()
{
    static const QList<Tegund> t = {
        {"T", Haus::Clear, "", false, "+<5000;", "Tilgreining samkvæmt þinglýsingarbók;", {3}, "", false},
        {"E",
         Haus::Set,
         "Þinglýstur eigandi / eigendur",
         true,
         "1300|2700|+^800|2000|+1650|1040|1240;",
         "Kennitala|Eigandi|Ehl%|Eignarheimild|Skjalnúmer|Útgáfudagur|Móttökudagur",
         {3, 13, 4, 14, 6, 10, 11},
         "|",
         true},
        {"A",
         Haus::Clear,
         "",
         true,
         "+2072|+1650|+1000|+1060|+3786|+1182;",
         "Skjaltegund|Skjalnúmer|Útgáfudagur|Móttökudagur||Aths.;",
         {8, 3, 5, 6, 10},
         "|",
         false},
        {"M",
         Haus::Set,
         "Skilmálabreytingar",
         true,
         "+1650|+>1050|+>1060|+^1760|+<5200;",
         "Skjalnúmer|Útgáfudagur|Móttökudagur|Upprunaskjal|Skjaltegund",
         {3, 5, 6, 8, 9},
         "",
         false},
        {"F",
         Haus::Set,
         "Frumheimild",
         true,
         "+2482|+2382|+2182|+2182|+1482;",
         "Skjaltegund|Skjalnúmer|Útgáfudagur|Móttökudagur|Aths.;",
         {9, 3, 6, 7, 10},
         "",
         false},
        kvod("KK", "Kvaðir"),
        kvod("KE", "Efnisatriði"),
        kvod("KA", "Athugasemdir"),
        kvod("KO", "Ósamræmi"),
        {"ON",
         Haus::Set,
         "Önnur þinglýst skjöl",
         true,
         "+1670|+<1700|+>1050|+>1090;",
         "Skjalnúmer|Skjaltegund|Útgáfudagur|Móttökudagur",
         {3, 8, 5, 6},
         "",
         false},
        // The rows carry only fields 3, 6 and 7; the issuer and recipient
        // columns stay empty.
        {"D",
         Haus::Set,
         "* Móttekin óinnfærð skjöl",
         true,
         "+1670|+>950|+>1040|+<2090|2480|2480;",
         "Skjalnúmer|Útgáfudagur|Móttökudagur|Skjaltegund|Útgefandi|Viðtakandi",
         {3, 6, 7},
         "|||",
         false},
    };
    return t;
}

// Null for a code that is not in the table; rowText prints such a row as an error word instead of
// dropping it.
const Tegund* finnaTegund(const QString& kodi)
{
    for (const Tegund& t : tegundir())
        if (kodi == QLatin1String(t.kodi))
            return &t;
    return nullptr;
}

// The objects' two forms, by field 5 of the section's first row.
const QString SnidAndlag3 = QStringLiteral("+<2050|+<2510|+<2000;");
const QString TitlarAndlag3 = QStringLiteral("Andlag|Lýsing|Byggingarstig;");
const QString SnidAndlag2 = QStringLiteral("+<2050|+<3510;");
const QString TitlarAndlag2 = QStringLiteral("Andlag|Lýsing|;");

const QColor Hvitur(255, 255, 255);
const QColor Svartur(0, 0, 0);

// A description text (kind T) in pieces of 60 characters, at most three; the
// third only when the second holds something.
QStringList tilgreining(const QString& texti)
{
    if (texti.size() <= 60)
        return {texti};
    // A text of 130 characters gives characters 0 to 59, 60 to 119 and 120 to 129. If the second
    // piece is blank, the third is not looked at.
    QStringList bitar = {texti.mid(0, 60).trimmed(), texti.mid(60, 60).trimmed()};
    if (!bitar.at(1).isEmpty())
        bitar.append(texti.mid(120, 60).trimmed());
    // Holds at least one piece on either path, so rowText can take the last one without a check.
    return bitar;
}

// Builds the document from the reply rows; the identification line of the
// last EI row goes to `audkenni`.
class Skjalaskyrsla {
public:
    // Keeps references only: the window, its print control and the rows must outlive this object.
    Skjalaskyrsla(frmskyrslur& w, const QList<core::ReplyRow>& rows)
        : m_w(w), m_vs(*w.VSskyrsla), m_rows(rows)
    {
    }

    QString run()
    {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const core::ReplyRow& row = m_rows.at(i);
            const QString kind = row.text(1);
            // Alignment and border are reset for each row, since the titles and the closing table
            // of an earlier section leave other settings behind.
            m_vs.setTextAlign(0);
            m_vs.setTableBorder(5);
            if (kind == QLatin1String("S") || kind == QLatin1String("T"))
                m_vs.setTextAlign(1);
            // Must come before sectionStart: it sets the format, the titles and the running
            // heading that sectionStart prints. An EI row gives an empty text and so opens no
            // section, and a T row has by now printed its own titles and set m_started.
            const QString texti = rowText(kind, row);
            if (!m_started && !texti.isEmpty())
                sectionStart();
            if (!texti.isEmpty())
                m_vs.addTable(m_format, QStringLiteral(" ;"), texti, Hvitur, QColor(), true);
            // After the last row the next kind is an empty text, so the last section is closed as
            // well.
            const QString next = i + 1 < m_rows.size() ? m_rows.at(i + 1).text(1) : QString();
            if (kind != QLatin1String("EI") && next != kind) {
                m_started = false;
                m_vs.setTableBorder(2);
                m_vs.addTable(m_format, m_titles, QStringLiteral(" ;"), Hvitur, Svartur, true);
            }
        }
        return m_audkenni;
    }

private:
    void setRunning(Haus haus, const QString& heading, bool repeat)
    {
        if (haus == Haus::Clear)
            m_w.sHaus.clear();
        else if (haus == Haus::Set)
            m_w.sHaus = heading;
        if (repeat)
            m_w.sNewPageTable = true;
        // Copies what rowText has just chosen, so m_format and m_titles must be set before the
        // call.
        m_w.sFormat = m_format;
        m_w.sHeader = m_titles;
    }

    // The column titles framed, and the thin rule under them.
    void titlesBlock()
    {
        m_vs.setTableBorder(1);
        m_vs.setTableText(m_format + m_titles);
        // The small font makes the blank row under the titles thin; size 10 is then set for the
        // rows that follow.
        m_vs.setFontSize(4);
        m_vs.setFontBold(false);
        m_vs.setTableBorder(5);
        m_vs.addTable(m_format, m_titles, QStringLiteral(" ;"), Hvitur, Svartur, true);
        m_vs.setFontSize(10);
        // Set here and not in sectionStart because kind T calls this method directly.
        m_started = true;
    }

    void sectionStart()
    {
        m_vs.setFontSize(12);
        m_vs.setFontBold(true);
        if (!m_w.sHaus.isEmpty()) {
            m_vs.setText(m_w.sHaus);
            m_vs.setParagraph(QString());
        }
        m_vs.setFontSize(8);
        titlesBlock();
    }

    // Returns a row's cells joined by "|", or an empty text when there is nothing to print. On the
    // way it sets the format, titles and running heading of the row's kind.
    QString rowText(const QString& kind, const core::ReplyRow& row)
    {
        if (kind == QLatin1String("EI")) {
            m_audkenni = row.text(2) + u' ' + row.text(3) + QStringLiteral("  ") + row.text(4);
            return {};
        }
        if (kind == QLatin1String("S")) {
            // Only the first row chooses between two and three columns; later rows keep that form,
            // so the section stays one table.
            if (!m_started) {
                const bool thrir = !row[5].isEmpty();
                m_format = thrir ? SnidAndlag3 : SnidAndlag2;
                m_titles = thrir ? TitlarAndlag3 : TitlarAndlag2;
                setRunning(Haus::Clear, QString(), false);
            }
            // Field 2 stands only on the section's first row; the rows after it leave the first
            // column blank.
            QString texti = (m_started ? QString() : reportCell(row.text(2))) + u'|' +
                            reportCell(row.text(3)) + u' ' + reportCell(row.text(4));
            if (!row[5].isEmpty())
                texti += u'|' + reportCell(row.text(5)) + u':' + reportCell(row.text(6));
            return texti;
        }
        const Tegund* t = finnaTegund(kind);
        if (!t)
            return QStringLiteral("Villa");
        m_format = QString::fromUtf8(t->format);
        m_titles = QString::fromUtf8(t->titles);
        setRunning(t->haus, QString::fromUtf8(t->heading), t->repeat);
        if (kind == QLatin1String("T")) {
            const QStringList bitar = tilgreining(row.text(3));
            if (!m_started) {
                m_vs.setFontBold(true);
                titlesBlock();
            }
            // The pieces before the last are added here; the last is returned, and run adds it
            // like any other row.
            for (qsizetype b = 0; b + 1 < bitar.size(); ++b)
                m_vs.addTable(m_format, QStringLiteral(" ;"), reportCell(bitar.at(b)), Hvitur, Svartur, true);
            return reportCell(bitar.last());
        }
        QStringList cells;
        // The cell list is empty only while the first field is read, so only that field gets the
        // identity number's form.
        for (int f : t->fields)
            cells.append(
                reportCell(t->kennitala && cells.isEmpty() ? kennitalaTexti(row.text(f)) : row.text(f)));
        return cells.join(u'|') + QString::fromUtf8(t->tail);
    }

    frmskyrslur& m_w;
    PrintPreviewControl& m_vs;
    const QList<core::ReplyRow>& m_rows;
    QString m_format;
    QString m_titles;
    QString m_audkenni;
    // True from the moment a section's titles are printed until its last row is done.
    bool m_started = false;
};

} // namespace

// "123456789" gets a leading zero and becomes "012345-6789". A text with other characters or
// another length comes back untouched, with its outer spaces.
QString kennitalaTexti(const QString& text)
{
    const QString t = text.trimmed();
    const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (!digits || t.size() < 9 || t.size() > 10)
        return text;
    const QString ten = t.size() == 9 ? QStringLiteral("0") + t : t;
    return ten.left(6) + u'-' + ten.mid(6);
}

void PrentaSkjolAEign(const QString& key)
{
    core::Reply reply(SaekjaSkjolFasteignar, core::argText({key}), core::gRadafjoldi, LesStaerd);
    if (!reply.ok())
        return;
    // Copied out of the reply because run reaches rows by index and looks one row ahead.
    QList<core::ReplyRow> rows;
    for (const core::ReplyRow& row : reply)
        rows.append(row);

    // Both callbacks use this function's locals by reference, so runReport must be done with them
    // when it returns, even though the window stays open.
    QString audkenni;
    ReportPlan plan;
    plan.runningHeadings = true;
    plan.fontName = QStringLiteral("Arial Narrow");
    plan.fontSize = 8;
    plan.documentName = QStringLiteral("Skjöl");
    plan.body = [&](frmskyrslur& w) { audkenni = Skjalaskyrsla(w, rows).run(); };
    plan.title = QStringLiteral("Skjöl á eign");
    plan.underTitle = [&audkenni](PrintPreviewControl& vs) {
        vs.setParagraph(QString());
        vs.setParagraph(QString());
        vs.setFontSize(10);
        vs.setText(audkenni);
    };
    plan.agency = QStringLiteral("Kvarnaborg");
    plan.modal = false;
    runReport(plan);
}

} // namespace reports
