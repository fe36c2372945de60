// The parcel editor's land-number buttons: allocating a new number,
// confirming the whole parcel, and the merge steps that go with both.
#include "mergeworld.h"

#include "core/mainlink.h"
#include "forms/openers.h"
#include "parcels/frmVLand.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace parcels;

namespace {

frmStofn2* editor()
{
    return forms::loadedInstance<frmStofn2>();
}

// A new parcel as the parcel list opens it, its fields filled in.
frmStofn2& newParcel(WindowFixture& fx, const QString& svfnb, const QString& lodnr = QString())
{
    core::gNotandanumer = 312;
    opnaNyjaLandeign();
    frmStofn2& w = *editor();
    fillNewParcel(w, svfnb, lodnr);
    fx.server.clearReceived();
    return w;
}

// The merge window confirmed: the editor comes up new in merge mode.
frmStofn2& confirmedMerge(WindowFixture& fx, const QList<MergeRow>& rows = melavegur())
{
    core::gNotandanumer = 312;
    frmSamruni& s = mergeWindow(rows);
    fx.server.clearReceived();
    click(s.cmdStadfesta);
    frmStofn2& w = *editor();
    fillNewParcel(w, QStringLiteral("0000-01"));
    return w;
}

// The merge steps of one row at allocation, in group `hopur`.
QList<Sent> rowSteps(const QString& key, int hopur)
{
    return {{784, key + QStringLiteral(";213456;312; ;") + QString::number(hopur) + QStringLiteral(";0;")},
            {722, key + QStringLiteral(";*;304;")},
            {451, QStringLiteral("213456;") + key + QStringLiteral(";88;")},
            {685, key + QStringLiteral(";312;99;Landeign sameinuð við 213456;-1;1;")}};
}

bool sentInOrder(const WindowFixture& fx, const QList<Sent>& expected)
{
    QStringList want;
    for (const Sent& s : expected)
        want << QString::number(s.request) + u' ' + s.text;
    // The parcel list the confirmation tells is made with its own requests.
    const QStringList got =
        fx.server.requestLines().filter(QRegularExpression(QStringLiteral("^(?!746 |315 TIMABIL;)")));
    if (got != want) {
        qWarning() << "sent" << got;
        qWarning() << "expected" << want;
        return false;
    }
    return true;
}

// Closes the summary's preview, keeping the text of its pages.
void readSummary(WindowFixture& fx, QString& text)
{
    fx.answerer.push([&text](QDialog& d) {
        if (auto* w = qobject_cast<reports::frmskyrslur*>(&d))
            for (int p = 1; p <= w->VSskyrsla->pageCount(); ++p)
                text += w->VSskyrsla->pageText(p);
        d.reject();
    });
}

} // namespace

class TestFrmStofn2Allocation : public QObject {
    Q_OBJECT
private slots:
    void init() { startMergeTest(); }
    void cleanup() { endMergeTest(); }

    // A new parcel gets its number; a second press is refused by the check
    // and allocates nothing.
    void allocatesOnce()
    {
        WindowFixture fx(
            newParcelWorld() +
            on(637, QStringLiteral("1000;01;;312;0;0;0;")).row(QStringLiteral("213456;L213456;")));
        frmStofn2& w = newParcel(fx, QStringLiteral("1000-01"));
        QVERIFY(w.butLandnr[0]->isEnabled());
        click(w.butLandnr[0]);
        fx.expectSent({{109, "1"}, {171, "12;1;"}, {637, "1000;01;;312;0;0;0;"}});
        QCOMPARE(w.windowTitle(), QStringLiteral("Ný lóð/jörð L213456"));
        QCOMPARE(w.landnr(), QStringLiteral("213456"));
        QCOMPARE(w.record->intLandnr->text(), QStringLiteral("L213456"));

        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        w.butLandnrClick(0);
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Búið að úthluta landeignanúmeri!!!"));
        // Only the database switch that every press begins with.
        fx.expectSent({{109, "1"}});
        QVERIFY(editor());
    }

    // A location that already has a parcel names it and where; the window
    // keeps every field for the user to correct.
    void locationTaken_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("268")
            << 268 << "Villa: 268 úthluta landnúmeri, staðgreinir 1000-01-00014 þegar til í Reitaból";
        QTest::newRow("239")
            << 239 << "Villa: 239 úthluta landnúmeri, staðgreinir 1000-01-00014 þegar til í vinnugrunni";
        QTest::newRow("other") << 12 << "Villa: 12 úthluta landnúmeri";
    }

    void locationTaken()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        // The server gives the two known refusals as error codes.
        WindowFixture fx(newParcelWorld() + (status > 99 ? on(637).error(status) : on(637).status(status)));
        frmStofn2& w = newParcel(fx, QStringLiteral("1000-01"), QStringLiteral("00014"));
        // The request sender's own report of an error code comes first.
        if (status > 99)
            fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        click(w.butLandnr[0]);
        QCOMPARE(fx.answerer.shown().last().text, message);
        QCOMPARE(w.landnr(), QStringLiteral("0"));
        QCOMPARE(w.record->txtLodnr->text(), QStringLiteral("00014"));
        QCOMPARE(w.record->txtSvfnb->text(), QStringLiteral("1000-01"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Ný landeign"));
    }

    // Three parcels into one with a new number: the merge window's checks,
    // the allocation with its merge steps in one transaction, then the
    // record in a second one, the summary and the address identifier.
    void newNumberMerge()
    {
        WindowFixture fx(mergeWorld());
        frmStofn2& w = confirmedMerge(fx);
        QCOMPARE(fx.server.requestLines().mid(0, 2),
                 (QStringList{QStringLiteral("787 1;21;100345#100347#100348#;"), QStringLiteral("788 ")}));
        QVERIFY(w.Samruni);
        QVERIFY(!w.Halda);
        QCOMPARE(w.landnr(), QStringLiteral("0"));
        QCOMPARE(w.record->txtFFlmal->text(), QStringLiteral("16312,5"));

        fx.server.clearReceived();
        w.butLandnrClick(0);
        QList<Sent> allocation{
            {109, "1"}, {171, "12;1;"}, {637, "0000;01;;312;0;0;0;"}, {803, ""}, {412, ""}};
        allocation += rowSteps(QStringLiteral("100345"), 0);
        allocation += rowSteps(QStringLiteral("100347"), 17);
        allocation += rowSteps(QStringLiteral("100348"), 17);
        allocation += Sent{804, ""};
        QVERIFY(sentInOrder(fx, allocation));
        QCOMPARE(w.RadnumerLodar, QStringLiteral("88"));

        fx.server.clearReceived();
        QString summary;
        readSummary(fx, summary);
        QPointer<frmStofn2> gluggi(&w);
        w.butLandnrClick(2);
        QVERIFY(sentInOrder(fx, {{109, "1"},
                                 {171, "12;1;"},
                                 {293, fx.server.requestLines().value(2).mid(4)},
                                 {803, ""},
                                 {805, fx.server.requestLines().value(4).mid(4)},
                                 {389, "213456;00;J;312;;"},
                                 {804, ""},
                                 {286, "213456;"},
                                 {836, ";;4013000;213456;20010;;;;;;;"}}));
        QVERIFY(fx.server.requestLines().value(4).startsWith(QStringLiteral("805 213456;0000;01;")));
        for (const QString& row :
             {QStringLiteral("Melavegur 3"), QStringLiteral("Melavegur 9"), QStringLiteral("Melavegur 11")})
            QVERIFY2(summary.contains(row), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("Sameinaðar landeignir")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gluggi || !gluggi->isVisible());
        QCOMPARE(forms::instance<frmVLand>().ListaHamur, 1);
        // The merge window goes with the editor.
        QVERIFY(!forms::loadedInstance<frmSamruni>());
    }

    // A refused group link stops the merge steps: the remaining rows get
    // their link only, the transaction is rolled back and the user told; the
    // next confirmation runs the steps again before its own transaction.
    void refusedLinkRollsBack()
    {
        WindowFixture fx(mergeWorld() + on(784, QStringLiteral("100347;213456;312; ;17;0;")).status(12));
        frmStofn2& w = confirmedMerge(fx);
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok); // the refusal of 784
        fx.answerer.pushClick(Ok); // "Sameining landeigna var ekki skráð"
        w.butLandnrClick(0);
        QList<Sent> allocation{
            {109, "1"}, {171, "12;1;"}, {637, "0000;01;;312;0;0;0;"}, {803, ""}, {412, ""}};
        allocation += rowSteps(QStringLiteral("100345"), 0);
        allocation += Sent{784, "100347;213456;312; ;17;0;"};
        allocation += Sent{784, "100348;213456;312; ;0;0;"};
        allocation += Sent{503, ""};
        QVERIFY(sentInOrder(fx, allocation));
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Sameining landeigna var ekki skráð"));
        QCOMPARE(w.landnr(), QStringLiteral("213456"));

        // Refused again: the confirmation stops after the steps.
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        w.butLandnrClick(2);
        const QStringList again = fx.server.requestLines();
        QCOMPARE(again.last(), QStringLiteral("503 "));
        QVERIFY(again.contains(QStringLiteral("803 ")));
        QVERIFY(again.filter(QRegularExpression(QStringLiteral("^80[45] "))).isEmpty());
        QCOMPARE(fx.answerer.shown().last().text, QStringLiteral("Sameining landeigna var ekki skráð"));
        QVERIFY(editor());
    }

    // The steps accepted on the second try: they run before the
    // confirmation's own transaction.
    void stepsRunAgainBeforeTheRecord()
    {
        WindowFixture fx(mergeWorld() + on(784, QStringLiteral("100347;213456;312; ;17;0;"))
                                            .status(12)
                                            .then()
                                            .row(QStringLiteral("17;")));
        frmStofn2& w = confirmedMerge(fx);
        fx.answerer.pushClick(Ok);
        fx.answerer.pushClick(Ok);
        w.butLandnrClick(0);
        fx.server.clearReceived();
        QString summary;
        readSummary(fx, summary);
        w.butLandnrClick(2);
        const QStringList sent = fx.server.requestLines();
        const qsizetype first803 = sent.indexOf(QStringLiteral("803 "));
        const qsizetype first804 = sent.indexOf(QStringLiteral("804 "));
        QVERIFY(first803 >= 0 && first804 > first803);
        QCOMPARE(sent.mid(first803 + 1, 1), QStringList{QStringLiteral("412 ")});
        QCOMPARE(sent.value(first804 + 1), QStringLiteral("803 "));
        QVERIFY(sent.filter(QRegularExpression(QStringLiteral("^805 "))).size() == 1);
        QVERIFY(sent.filter(QRegularExpression(QStringLiteral("^836 "))).size() == 1);
    }

    // A kept number: the merged list is cut to 490 characters, stored as a
    // long text and logged as "LANGUR"; building officers move no owners
    // and write no deletion notes.
    void keptNumberLongList_data()
    {
        QTest::addColumn<bool>("officers");
        QTest::newRow("registration staff") << false;
        QTest::newRow("building officers") << true;
    }

    void keptNumberLongList()
    {
        QFETCH(bool, officers);
        WindowFixture fx(mergeWorld());
        core::gNotandanumer = 312;
        core::gbByggingarfulltruar = officers;
        QList<MergeRow> rows;
        for (int i = 0; i < 75; ++i)
            rows.append({QString::number(300000 + i), QStringLiteral("Lóð"), QStringLiteral("10"),
                         QStringLiteral("m²")});
        frmSamruni& s = mergeWindow(rows);
        Q_UNUSED(s);
        // The editor on the kept parcel, as the merge window leaves it.
        opnaNyjaLandeign();
        frmStofn2& w = *editor();
        fillNewParcel(w, QStringLiteral("0000-01"));
        core::gbRakning = true;
        QString summary;
        readSummary(fx, summary);
        w.setLandnr(QStringLiteral("300000"), QStringLiteral("L300000"));
        w.Samruni = true;
        w.Halda = true;
        w.record->frGjaldtaka->setVisible(false);
        fx.server.clearReceived();
        w.butLandnrClick(2);
        const QStringList sent = fx.server.requestLines();
        core::gbRakning = false;
        QVERIFY(traceText().contains(QStringLiteral("stytti strenginn")));
        const QStringList pieces = sent.filter(QRegularExpression(QStringLiteral("^787 ")));
        QCOMPARE(pieces.size(), 2);
        QVERIFY(pieces[0].startsWith(QStringLiteral("787 1;250;300000,300001,")));
        QVERIFY(pieces[1].startsWith(QStringLiteral("787 0;242;")));
        QVERIFY(pieces[1].endsWith(QStringLiteral("..")));
        QVERIFY(sent.contains(QStringLiteral("733 300000;312;;312;638;BSL;Sameining lóða LANGUR;RAU;0;")));
        QCOMPARE(sent.filter(QRegularExpression(QStringLiteral("^451 "))).isEmpty(), officers);
        QCOMPARE(sent.filter(QRegularExpression(QStringLiteral("^685 "))).isEmpty(), officers);
        // The kept parcel gets no deletion note of its own.
        QVERIFY(!sent.contains(QStringLiteral("685 300000;312;99;Landeign sameinuð við 300000;-1;1;")));
        QCOMPARE(sent.filter(QRegularExpression(QStringLiteral("^784 "))).size(), 75);
        QVERIFY(sent.contains(QStringLiteral("805 ") + w.landeignarfaersla()) || !editor());
    }

    // Outside a transaction a refused fee decision leaves the registered
    // record with its address identifier; the window closes.
    void refusedFeeKeepsTheIdentifier()
    {
        WindowFixture fx(mergeWorld() + on(389).status(12));
        frmStofn2& w = newParcel(fx, QStringLiteral("0000-01"));
        w.setLandnr(QStringLiteral("213456"), QStringLiteral("L213456"));
        fx.server.clearReceived();
        fx.answerer.pushClick(Ok);
        w.butLandnrClick(2);
        const QStringList sent = fx.server.requestLines();
        QVERIFY(sent.filter(QRegularExpression(QStringLiteral("^638 "))).size() == 1);
        QVERIFY(sent.contains(QStringLiteral("389 213456;00;J;312;;")));
        QVERIFY(sent.contains(QStringLiteral("836 ;;4013000;213456;20010;;;;;;;")));
        QVERIFY(!sent.join(u'\n').contains(QStringLiteral("803 ")));
    }
};

QTEST_MAIN(TestFrmStofn2Allocation)
#include "tst_frmstofn2allocation.moc"
