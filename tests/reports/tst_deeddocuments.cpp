#include "core/request.h"
#include "forms/openerkeys.h"
#include "forms/openers.h"
#include "forms/windowregistry.h"
#include "grid/spreadgrid.h"
#include "previewpages.h"
#include "properties/frmTengi.h"
#include "reports/deeddocuments.h"
#include "reports/frmskyrslur.h"
#include "reports/printpreviewcontrol.h"
#include "support/screens.h"
#include "support/serverscript.h"
#include "support/testhelpers.h"
#include "support/useractions.h"
#include "support/windowfixture.h"
#include "valuation/frmVMhl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using reports::ControlCall;
using reports::frmskyrslur;

namespace {

QString chars(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

// Eighty owners of F2012345, the first two with the identity numbers
// "123456789" and "AB-12"; then a document, two description texts (kind T) of 61
// and 200 characters and a row of an unknown kind.
ServerScript deeds()
{
    return on(211, "2012345;")
        .row("EI;F2012345;Melavegur 3;0101")
        .row("E;;123456789;50%;;411-A-000512/1998;;;;01.02.1998;03.02.1998;;Jón Jónsson;Kaupsamningur")
        .row("E;;AB-12;50%;;411-A-000513/1998;;;;01.02.1998;03.02.1998;;Gunna Jóns;Kaupsamningur")
        .rows(78, "E;;0101{n}0000;1%;;411-A-0{n}/2001;;;;05.05.2001;06.05.2001;;Eigandi {n};Erfðir")
        .row("A;;411-A-000600/2004;;12.03.2004;13.03.2004;;Veðskuldabréf;;Áhvílandi")
        .row(QStringLiteral("T;;") + chars(61))
        .row(QStringLiteral("T;;") + chars(200))
        .row("X;;óþekkt");
}

} // namespace

class TestDeedDocuments : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clearOpeners(); }

    void identityNumber_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("printed");
        QTest::newRow("nine digits") << "123456789"
                                     << "012345-6789";
        QTest::newRow("ten digits") << "1203894569"
                                    << "120389-4569";
        QTest::newRow("letters") << "AB-12"
                                 << "AB-12";
        QTest::newRow("eight digits") << "12345678"
                                      << "12345678";
        QTest::newRow("eleven digits") << "12345678901"
                                       << "12345678901";
        QTest::newRow("empty") << ""
                               << "";
    }
    void identityNumber()
    {
        QFETCH(QString, sent);
        QFETCH(QString, printed);
        QCOMPARE(reports::kennitalaTexti(sent), printed);
    }

    // The whole report through "PDF": every page stamped "Skjöl á eign" with
    // its number of the count; the owners' heading and titles on both pages
    // the owners take; identity numbers printed by their form; the 61
    // characters of description in two rows and the 200 in three (the last
    // 20 dropped); the unknown kind as "Villa". Page 1 kept as a picture.
    void reportThroughPdf()
    {
        WindowFixture fx(deeds());
        WithMat m;
        const QString docs = pointDocumentsFolder(fx.env);
        reports::PrentaSkjolAEign(QStringLiteral("2012345"));
        QVERIFY(fx.expectSent({{211, "2012345;"}}));
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->VSskyrsla->docName(), QStringLiteral("Skjöl"));

        QStringList lysing;
        for (const ControlCall& c : previewCalls(QStringLiteral("add table")))
            if (c.args.at(0) == QLatin1String("+<5000;") && c.args.at(1) == QLatin1String(" ;"))
                lysing << c.args.at(2);
        // The unknown kind prints "Villa" in the section's format.
        QCOMPARE(lysing, (QStringList{chars(60), chars(61).mid(60), chars(200).left(60),
                                             chars(200).mid(60, 60), chars(200).mid(120, 60), "Villa"}));

        fx.answerer.pushClick(Ok);
        click(s->cmdPDF);
        const QStringList files = QDir(docs).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(files.size(), 1);
        const QString pdf = docs + u'/' + files.at(0);
        const QStringList pages = pdfPageTexts(pdf);
        QVERIFY(pages.size() >= 2);
        int ownerPages = 0;
        for (int n = 1; n <= pages.size(); ++n) {
            const QString& page = pages.at(n - 1);
            QVERIFY(page.contains(QStringLiteral("Skjöl á eign")));
            QVERIFY(page.contains(QStringLiteral("Síða:")));
            QVERIFY2(page.contains(QStringLiteral("%1 af %2").arg(n).arg(pages.size())), qPrintable(page));
            QVERIFY2(page.contains(QStringLiteral("F2012345 Melavegur 3")), qPrintable(page.left(400)));
            if (page.contains(QStringLiteral("Eigandi "))) {
                ++ownerPages;
                QVERIFY(page.contains(QStringLiteral("Þinglýstur eigandi / eigendur")));
                QVERIFY(page.contains(QStringLiteral("Kennitala")));
            }
        }
        QVERIFY(ownerPages >= 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("012345-6789")));
        QVERIFY(pages.at(0).contains(QStringLiteral("AB-12")));

        QVERIFY(savePdfPagePicture(pdf, 1, QStringLiteral("deed-documents-page1")));
    }

    // As prufa in the sample world: Melavegur 3's part 01, its connection
    // records, the units tab, F2012345 and "Skjöl": the deed documents in
    // the preview, not modal.
    void roadFromTheConnectionRecords()
    {
        SampleClient client;
        QVERIFY(client.start());
        QApplication::setActiveWindow(&*client.mat);
        properties::frmTengi* w = openConnectionRecords(client, QStringLiteral("100345"));
        QVERIFY(w);
        w->tabLod->setCurrentIndex(1);
        int row = 0;
        for (int r = 1; r <= w->sprFaste->MaxRows() && !row; ++r)
            if (w->sprFaste->GetText(1, r) == QLatin1String("2012345"))
                row = r;
        QVERIFY(row > 0);
        QVERIFY(w->sprFaste->SetActiveCell(1, row));
        QVERIFY(w->cmdSkodaSkjol->isEnabled());
        click(w->cmdSkodaSkjol);
        QVERIFY(client.srv.requestLines().contains(QStringLiteral("211 2012345;")));
        frmskyrslur* s = forms::loadedInstance<frmskyrslur>();
        QVERIFY(s && s->isVisible());
        QVERIFY(!s->isModal());
        const QString page = s->VSskyrsla->pageText(1);
        for (const char* text : {"Skjöl á eign", "F2012345 Melavegur 3  Íbúð 0101",
                                 "Þinglýstur eigandi / eigendur", "010130-2989", "Sigurður Pálsson", "Kvaðir",
                                 "* Móttekin óinnfærð skjöl", "123/2024", "Fokheld bygging"})
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        saveScreenshot(*s, QStringLiteral("deed-documents-preview.png"));
    }

    // A refused request shows nothing.
    void refused()
    {
        WindowFixture fx(on(211, "2012345;").status(100));
        WithMat m;
        reports::PrentaSkjolAEign(QStringLiteral("2012345"));
        QVERIFY(!forms::loadedInstance<frmskyrslur>());
    }
};

QTEST_MAIN(TestDeedDocuments)
#include "tst_deeddocuments.moc"
