/*
 * Checks how the reader functions turn a server reply row, a string of fields each ended by ";",
 * into the global records. A test sets core::gDateSign and any earlier values that matter, builds
 * a row, calls the reader and looks at the global record, which stays filled until the next read.
 * The parcel reader fills gValinLandeign as well as gLandeignarfaersla. Field numbers in the
 * comments and test data count from 1 while the lists are indexed from 0, so field 8 is fields[7].
 * Number expectations assume a locale with a decimal comma.
 */
#include "core/textroutines.h"
#include "records/recordvars.h"
#include "support/testenv.h"

#include <QMap>
#include <QTest>

using namespace records;

namespace {

// A reply row from its fields, each ended by ";" as the server sends them.
QString row(const QStringList& fields)
{
    // The last field gets its ";" too: {"a", "b"} becomes "a;b;", and an empty list becomes an
    // empty row.
    QString r;
    for (const QString& f : fields)
        r += f + QLatin1Char(';');
    return r;
}

// The 28 fields of a register parcel row (request 287).
QStringList parcelFields()
{
    // The position in this list is the field number, so an entry can't be added or removed without
    // shifting all that follow. Fields 11 and 18 have a text that no member of the record takes.
    // Tests copy the list and replace single entries.
    return {
        QStringLiteral(" 1000 "),          // 1 municipality, trimmed
        QStringLiteral("02"),              // 2 settlement
        QStringLiteral("   12345"),        // 3 plot part, blanks kept
        QStringLiteral("2020-05-01"),      // 4
        QStringLiteral("123456"),          // 5
        QStringLiteral("98765"),           // 6
        QStringLiteral("Íbúðarhúsalóð"),   // 7
        QStringLiteral("12"),              // 8
        QStringLiteral("3"),               // 9
        QStringLiteral("4"),               // 10
        QStringLiteral("ónotað"),          // 11
        QStringLiteral("L"),               // 12
        QStringLiteral("Lækur að austan"), // 13
        QStringLiteral("m²"),              // 14
        QStringLiteral("850.5"),           // 15 kept as sent
        QStringLiteral("11"),              // 16
        QStringLiteral("22"),              // 17
        QStringLiteral("ónotað"),          // 18
        QStringLiteral("01/02/2020"),      // 19
        QStringLiteral("210"),             // 20
        QStringLiteral("123abc"),          // 21
        QStringLiteral("15/06/2021"),      // 22
        QStringLiteral("A"),               // 23
        QStringLiteral("330"),             // 24
        QStringLiteral("105"),             // 25
        QStringLiteral("4500"),            // 26
        QStringLiteral("12.5"),            // 27
        QStringLiteral("L123456"),         // 28
    };
}

// The 62 fields of a building valuation part row (request 290): field n is "v<n>".
QStringList buildingFields()
{
    // Texts such as "v14" don't start with a digit, so a number member reads them as 0. A test
    // that wants a number or a date in a field has to overwrite that entry.
    QStringList f;
    for (int n = 1; n <= 62; ++n)
        f << QStringLiteral("v%1").arg(n);
    return f;
}

// A reply row whose field n is `prefix` and n between blanks, except where
// `special` gives the field's text.
QString distinctRow(const QString& prefix, int fields, const QMap<int, QString>& special)
{
    // The blanks around the default text show whether a reader trims: with prefix "p", field 3 is
    // " p3 ", and a member that trims holds "p3". A text from `special` goes in as it stands,
    // without added blanks. The keys of `special` are field numbers from 1.
    QStringList f;
    for (int n = 1; n <= fields; ++n)
        f << special.value(n, QStringLiteral(" %1%2 ").arg(prefix).arg(n));
    return row(f);
}

// Selects a record in the table-driven test. A new kind needs a case in both members() and
// readRow() and a data row of its own; without the cases nothing would be read and the member list
// would be empty.
enum RecordKind { Parcel, Building, BaseRecord, Benefit, Plan, LandRight };

// Every member of a record, in the order the record declares them, as
// "name=value".
#define MEMBER(r, m) (QStringLiteral(#m "=") + value((r).m))

// Text goes through unchanged, so blanks that a reader left in place remain visible in the
// comparison.
QString value(const QString& v)
{
    return v;
}
// Serves the qint16 members too, which are promoted to this type. MEMBER can therefore be used on
// text and number members alike, with the overload chosen by the type of the member.
QString value(qint32 v)
{
    return QString::number(v);
}

// Returns the current content of the global record as a list to compare in one go. It reads
// nothing itself, so readRow() with the same kind has to come first. The order of the entries must
// match the expected lists in the test data.
QStringList members(RecordKind kind)
{
    switch (kind) {
    case Parcel: {
        const Landeignarfaersla& f = gLandeignarfaersla;
        // The parcel reader also updates the current parcel, so its members follow those of the
        // record. Greinitala, Landnr and BirtLandnr therefore occur twice in the list, first from
        // the record and then from the current parcel.
        const ValinLandeign& v = gValinLandeign;
        return {MEMBER(f, Sveitarfelag),
                MEMBER(f, Byggd),
                MEMBER(f, Greinitala),
                MEMBER(f, Breytt),
                MEMBER(f, Landnr),
                MEMBER(f, Heinum),
                MEMBER(f, Notkunartexti),
                MEMBER(f, Notkun),
                MEMBER(f, Flokkur1),
                MEMBER(f, Flokkur2),
                MEMBER(f, Gerd),
                MEMBER(f, Landmork),
                MEMBER(f, Flatarmalseining),
                MEMBER(f, Flatarmal),
                MEMBER(f, EigendurLodar),
                MEMBER(f, EigendurJardar),
                MEMBER(f, Skrad),
                MEMBER(f, Skraningaradili),
                MEMBER(f, Skjalnumer),
                MEMBER(f, Matsdagur),
                MEMBER(f, Matsskipting),
                MEMBER(f, Matsheimild),
                MEMBER(f, Matsmadur),
                MEMBER(f, Landmat),
                MEMBER(f, Lodarprosenta),
                MEMBER(f, BirtLandnr),
                MEMBER(v, Stadgreinir),
                MEMBER(v, Greinitala),
                MEMBER(v, Landnr),
                MEMBER(v, BirtLandnr),
                MEMBER(v, Heiti)};
    }
    // Matsstig comes before DagsMatsstigs here although the reply has them the other way round, in
    // fields 61 and 60.
    case Building: {
        const Matshlutafaersla& f = gMatshlutafaersla;
        return {MEMBER(f, Landnr),
                MEMBER(f, Mhlnr),
                MEMBER(f, Breytt),
                MEMBER(f, Byggingardagur),
                MEMBER(f, Byggingarstig),
                MEMBER(f, Bsaga),
                MEMBER(f, Byggingaar),
                MEMBER(f, Afstada),
                MEMBER(f, Lodarmat),
                MEMBER(f, Vidhaldseinkunn),
                MEMBER(f, Utveggir),
                MEMBER(f, Burdargrind),
                MEMBER(f, FjoldiHaeda),
                MEMBER(f, FjoldiKjallarahaeda),
                MEMBER(f, Bruttom2),
                MEMBER(f, Kjallaram2),
                MEMBER(f, Svalam2),
                MEMBER(f, Sereignam2),
                MEMBER(f, Sameignam2),
                MEMBER(f, SkFlmSameigna),
                MEMBER(f, SkFlmSamtals),
                MEMBER(f, FjoldiSereigna),
                MEMBER(f, FjoldiIbuda),
                MEMBER(f, Bruttom3),
                MEMBER(f, Einingam3),
                MEMBER(f, Ummal),
                MEMBER(f, Medalhaed),
                MEMBER(f, Utveggjam2),
                MEMBER(f, Urelding),
                MEMBER(f, Skodunardagur),
                MEMBER(f, Skodunarmadur),
                MEMBER(f, TegundSkodunar),
                MEMBER(f, FragangurUtveggja),
                MEMBER(f, UtveggirGaedi),
                MEMBER(f, UtveggirAstand),
                MEMBER(f, UpphitunVeita),
                MEMBER(f, UpphitunKerfi),
                MEMBER(f, ThakGaedi),
                MEMBER(f, ThakAstand),
                MEMBER(f, Lyftur),
                MEMBER(f, Arinn),
                MEMBER(f, Flokkur),
                MEMBER(f, UtihusGaedi),
                MEMBER(f, UtihusAstand),
                MEMBER(f, Eignarettur),
                MEMBER(f, FjoldiGripa),
                MEMBER(f, Matsdagur),
                MEMBER(f, TegundMats),
                MEMBER(f, Afskriftir),
                MEMBER(f, Afskriftarar),
                MEMBER(f, Velmatsmodel),
                MEMBER(f, Matsmadur),
                MEMBER(f, Leidrettingarstudull),
                MEMBER(f, Est),
                MEMBER(f, Aest),
                MEMBER(f, Matsstig),
                MEMBER(f, DagsMatsstigs),
                MEMBER(f, BirtLandnr)};
    }
    // The order differs from that of the reply: Skraningaradferd is filled from field 17 but
    // stands before Skraningaradili from field 12, and Heiti from field 15 comes last.
    case BaseRecord: {
        const MatshlutaStofnfaersla& f = gMatshlutaStofnfaersla;
        return {MEMBER(f, Landnr),
                MEMBER(f, Mhlnr),
                MEMBER(f, Breytt),
                MEMBER(f, Heinum),
                MEMBER(f, FjoldiEigna),
                MEMBER(f, Rymi),
                MEMBER(f, Uppruni),
                MEMBER(f, Tegund),
                MEMBER(f, Gerd),
                MEMBER(f, Notkun),
                MEMBER(f, Texti),
                MEMBER(f, Skraningaradferd),
                MEMBER(f, Skraningaradili),
                MEMBER(f, Skjalnumer),
                MEMBER(f, Skrad),
                MEMBER(f, Mannvirkjahlutanr),
                MEMBER(f, Heiti)};
    }
    case Benefit: {
        const Hlunnindafaersla& f = gHlunnindafaersla;
        return {MEMBER(f, Landnr),           MEMBER(f, Mhlnr),       MEMBER(f, Skrad),
                MEMBER(f, Matsadferd),       MEMBER(f, Nettotekjur), MEMBER(f, Avoxtunarkrafa),
                MEMBER(f, Heimild),          MEMBER(f, Matsmadur),   MEMBER(f, Grunnmat),
                MEMBER(f, Matseiningarnumer)};
    }
    case Plan: {
        const Flatarfaersla& f = gFlatarfaersla;
        return {MEMBER(f, Landnr),
                MEMBER(f, Mhlnr),
                MEMBER(f, Eining),
                MEMBER(f, Flatarmal),
                MEMBER(f, Skrad),
                MEMBER(f, TegundMats),
                MEMBER(f, Afskriftir),
                MEMBER(f, Heimild),
                MEMBER(f, Matsmadur),
                MEMBER(f, Est),
                MEMBER(f, Aest),
                MEMBER(f, Grunnmat),
                MEMBER(f, Matseiningarnumer)};
    }
    // Matseiningarnumer is listed although the land right row doesn't carry it. It holds "0" until
    // a unit row is read.
    case LandRight: {
        const Landrettindafaersla& f = gLandrettindafaersla;
        return {MEMBER(f, Landnr),           MEMBER(f, Mhlnr),        MEMBER(f, Skrad),
                MEMBER(f, Heimild),          MEMBER(f, SidastBreytt), MEMBER(f, BreyttAf),
                MEMBER(f, Staerd),           MEMBER(f, Eining),       MEMBER(f, Einingaverd),
                MEMBER(f, Matseiningarnumer)};
    }
    }
    // Reached only with a value outside the enum. The empty list equals none of the expected
    // lists, so the test would fail rather than pass unnoticed.
    return {};
}

#undef MEMBER

// Passes the row to the reader that fills the record members() looks at for the same kind. The two
// switches have to stay paired, or a test would compare a record that was not read.
void readRow(RecordKind kind, const QString& rod)
{
    switch (kind) {
    case Parcel:
        LesaLandeignarfaerslu(rod);
        break;
    case Building:
        LesaMatshlutafaerslu(rod);
        break;
    case BaseRecord:
        LesaMatshlutaStofnfaerslu(rod);
        break;
    case Benefit:
        LesaHlunnindafaerslu(rod);
        break;
    case Plan:
        LesaFlatarfaerslu(rod);
        break;
    case LandRight:
        LesaLandrettindafaerslu(rod);
        break;
    }
}

} // namespace

// Makes the enum usable as a column type in addColumn and QFETCH. The macro has to stand outside
// any namespace, so it comes after the unnamed one is closed.
Q_DECLARE_METATYPE(RecordKind)

class TestRecordVars : public QObject {
    Q_OBJECT
private slots:
    // Each record kind read from a row whose fields all differ: every member
    // comes from its own reply field with its own reading, and the fields a
    // record leaves out reach no member. A number field read in the user's
    // locale gets "n,6" (rounded up; the leading number would be n), one
    // read by its leading number gets "nx" (not a number in the locale).
    void everyMemberFromItsOwnField_data()
    {
        // The column expected follows the order of members(), not that of the reply. Each row has
        // at least one field more than its record takes, and the surplus text must not show up
        // anywhere.
        QTest::addColumn<RecordKind>("kind");
        QTest::addColumn<QString>("rod");
        QTest::addColumn<QStringList>("expected");

        // Field 8 is "7,6", which rounds to 8, so the expected number equals the field number;
        // reading only the leading digits would give 7. Fields 11, 18 and 29 go nowhere.
        // Greinitala keeps its blanks, and Stadgreinir joins fields 1 and 2 to "p1p2". "L999" and
        // "Fyrri lóð" are set by the test before the read and must survive it.
        QTest::newRow("parcel") << Parcel
                                << distinctRow(QStringLiteral("p"), 29,
                                               {{8, "7,6"},
                                                {9, "8,6"},
                                                {10, "9,6"},
                                                {19, "19/01/2019"},
                                                {20, "19,6"},
                                                {21, "21x"},
                                                {22, "22/02/2022"},
                                                {24, "23,6"},
                                                {25, "24,6"},
                                                {27, "27.5"}})
                                << QStringList{"Sveitarfelag=p1",
                                               "Byggd=p2",
                                               "Greinitala= p3 ",
                                               "Breytt=p4",
                                               "Landnr=p5",
                                               "Heinum=p6",
                                               "Notkunartexti=p7",
                                               "Notkun=8",
                                               "Flokkur1=9",
                                               "Flokkur2=10",
                                               "Gerd=p12",
                                               "Landmork=p13",
                                               "Flatarmalseining=p14",
                                               "Flatarmal=p15",
                                               "EigendurLodar=p16",
                                               "EigendurJardar=p17",
                                               "Skrad=19.01.2019",
                                               "Skraningaradili=20",
                                               "Skjalnumer=21",
                                               "Matsdagur=22.02.2022",
                                               "Matsskipting=p23",
                                               "Matsheimild=24",
                                               "Matsmadur=25",
                                               "Landmat=p26",
                                               "Lodarprosenta=27,5",
                                               "BirtLandnr=p28",
                                               "Stadgreinir=p1p2",
                                               "Greinitala= p3 ",
                                               "Landnr=p5",
                                               "BirtLandnr=L999",
                                               "Heiti=Fyrri lóð"};
        // The number fields are read by their leading digits, so "14x" gives 14. Fields 4, 57, 58,
        // 59 and 63 reach no member. The three dates arrive with "/" and come out with the
        // separator from the setting.
        QTest::newRow("building") << Building
                                  << distinctRow(QStringLiteral("b"), 63,
                                                 {{5, "01/02/2005"},
                                                  {14, "14x"},
                                                  {15, "15x"},
                                                  {23, "23x"},
                                                  {24, "24x"},
                                                  {31, "01/02/2031"},
                                                  {32, "32x"},
                                                  {41, "41x"},
                                                  {42, "42x"},
                                                  {47, "47x"},
                                                  {48, "01/02/2048"},
                                                  {53, "53x"}})
                                  << QStringList{"Landnr=b1",
                                                 "Mhlnr=b2",
                                                 "Breytt=b3",
                                                 "Byggingardagur=01.02.2005",
                                                 "Byggingarstig=b6",
                                                 "Bsaga=b7",
                                                 "Byggingaar=b8",
                                                 "Afstada=b9",
                                                 "Lodarmat=b10",
                                                 "Vidhaldseinkunn=b11",
                                                 "Utveggir=b12",
                                                 "Burdargrind=b13",
                                                 "FjoldiHaeda=14",
                                                 "FjoldiKjallarahaeda=15",
                                                 "Bruttom2=b16",
                                                 "Kjallaram2=b17",
                                                 "Svalam2=b18",
                                                 "Sereignam2=b19",
                                                 "Sameignam2=b20",
                                                 "SkFlmSameigna=b21",
                                                 "SkFlmSamtals=b22",
                                                 "FjoldiSereigna=23",
                                                 "FjoldiIbuda=24",
                                                 "Bruttom3=b25",
                                                 "Einingam3=b26",
                                                 "Ummal=b27",
                                                 "Medalhaed=b28",
                                                 "Utveggjam2=b29",
                                                 "Urelding=b30",
                                                 "Skodunardagur=01.02.2031",
                                                 "Skodunarmadur=32",
                                                 "TegundSkodunar=b33",
                                                 "FragangurUtveggja=b34",
                                                 "UtveggirGaedi=b35",
                                                 "UtveggirAstand=b36",
                                                 "UpphitunVeita=b37",
                                                 "UpphitunKerfi=b38",
                                                 "ThakGaedi=b39",
                                                 "ThakAstand=b40",
                                                 "Lyftur=41",
                                                 "Arinn=42",
                                                 "Flokkur=b43",
                                                 "UtihusGaedi=b44",
                                                 "UtihusAstand=b45",
                                                 "Eignarettur=b46",
                                                 "FjoldiGripa=47",
                                                 "Matsdagur=01.02.2048",
                                                 "TegundMats=b49",
                                                 "Afskriftir=b50",
                                                 "Afskriftarar=b51",
                                                 "Velmatsmodel=b52",
                                                 "Matsmadur=53",
                                                 "Leidrettingarstudull=b54",
                                                 "Est=b55",
                                                 "Aest=b56",
                                                 "Matsstig=b61",
                                                 "DagsMatsstigs=b60",
                                                 "BirtLandnr=b62"};
        // FjoldiEigna is read by its leading digits, "5x" giving 5, while the other four numbers
        // are read in the locale, "8,6" giving 9. Field 3 is a date with a time and is turned
        // round to day, month, year. Fields 16, 18, 19 and 21 reach no member.
        QTest::newRow("base record")
            << BaseRecord
            << distinctRow(
                   QStringLiteral("s"), 21,
                   {{3, "2003-03-03 03:03"}, {5, "5x"}, {9, "8,6"}, {10, "9,6"}, {12, "11,6"}, {13, "12,6"}})
            << QStringList{"Landnr=s1",
                           "Mhlnr=s2",
                           "Breytt=03.03.2003 03:03",
                           "Heinum=s4",
                           "FjoldiEigna=5",
                           "Rymi=s6",
                           "Uppruni=s7",
                           "Tegund=s8",
                           "Gerd=9",
                           "Notkun=10",
                           "Texti=s11",
                           "Skraningaradferd=s17",
                           "Skraningaradili=12",
                           "Skjalnumer=13",
                           "Skrad=s14",
                           "Mannvirkjahlutanr=s20",
                           "Heiti=s15"};
        // Heimild and Matsmadur are read here by their leading digits, "7x" giving 7. Field 11 is
        // surplus.
        QTest::newRow("benefit") << Benefit << distinctRow(QStringLiteral("h"), 11, {{7, "7x"}, {8, "8x"}})
                                 << QStringList{"Landnr=h1",      "Mhlnr=h2",
                                                "Skrad=h3",       "Matsadferd=h4",
                                                "Nettotekjur=h5", "Avoxtunarkrafa=h6",
                                                "Heimild=7",      "Matsmadur=8",
                                                "Grunnmat=h9",    "Matseiningarnumer=h10"};
        // The members named Heimild and Matsmadur are read in the locale here, "7,6" giving 8,
        // unlike those of the benefit record. A reading shared by both records would break one of
        // these two rows.
        QTest::newRow("plan") << Plan << distinctRow(QStringLiteral("f"), 14, {{8, "7,6"}, {9, "8,6"}})
                              << QStringList{"Landnr=f1",
                                             "Mhlnr=f2",
                                             "Eining=f3",
                                             "Flatarmal=f4",
                                             "Skrad=f5",
                                             "TegundMats=f6",
                                             "Afskriftir=f7",
                                             "Heimild=8",
                                             "Matsmadur=9",
                                             "Est=f10",
                                             "Aest=f11",
                                             "Grunnmat=f12",
                                             "Matseiningarnumer=f13"};
        // Heimild and BreyttAf are text members holding a number: "004" becomes "4" and "5,6"
        // becomes "6". Field 10 is surplus and must not land in Matseiningarnumer, which starts at
        // "0".
        QTest::newRow("land right") << LandRight
                                    << distinctRow(QStringLiteral("r"), 10, {{4, "004"}, {6, "5,6"}})
                                    << QStringList{"Landnr=r1",          "Mhlnr=r2",        "Skrad=r3",
                                                   "Heimild=4",          "SidastBreytt=r5", "BreyttAf=6",
                                                   "Staerd=r7",          "Eining=r8",       "Einingaverd=r9",
                                                   "Matseiningarnumer=0"};
    }

    // Reads one row and compares the whole record with a single list. The entries have the form
    // "name=value", so a failure names the member that got the wrong field.
    void everyMemberFromItsOwnField()
    {
        QFETCH(RecordKind, kind);
        QFETCH(QString, rod);
        QFETCH(QStringList, expected);
        TestEnvironment env;
        core::gDateSign = QStringLiteral(".");
        // Values of an earlier parcel that the parcel reader has to leave alone. The expected list
        // of the parcel row contains them, so they must be set before the read.
        gValinLandeign.BirtLandnr = QStringLiteral("L999");
        gValinLandeign.Heiti = QStringLiteral("Fyrri lóð");

        readRow(kind, rod);
        QCOMPARE(members(kind), expected);

        // The unit number of a land right arrives in a reply row of its own. Only the first field
        // counts, trimmed: " u1 ; u2 ;" gives "u1", which is both returned and stored in the
        // record. This has to come after the comparison above, which expects "0".
        if (kind == LandRight) {
            QCOMPARE(LesaMatseininguLandrettinda(QStringLiteral(" u1 ; u2 ;")), QStringLiteral("u1"));
            QCOMPARE(gLandrettindafaersla.Matseiningarnumer, QStringLiteral("u1"));
        }
    }

    // Reads a realistic row and checks the typed members one by one. QCOMPARE needs the same type
    // on both sides, so the casts also pin the width of the number members.
    void parcelRowFillsRecordAndCurrentParcel()
    {
        TestEnvironment env;
        core::gDateSign = QStringLiteral(".");
        gValinLandeign.BirtLandnr = QStringLiteral("L999");
        gValinLandeign.Heiti = QStringLiteral("Fyrri lóð");

        LesaLandeignarfaerslu(row(parcelFields()));

        // A reference to the global record, so the checks see what the reader has just stored.
        const Landeignarfaersla& f = gLandeignarfaersla;
        QCOMPARE(f.Sveitarfelag, QStringLiteral("1000"));
        QCOMPARE(f.Byggd, QStringLiteral("02"));
        // The leading blanks stay, whereas the blanks around " 1000 " in field 1 are removed.
        QCOMPARE(f.Greinitala, QStringLiteral("   12345"));
        QCOMPARE(f.Breytt, QStringLiteral("2020-05-01"));
        QCOMPARE(f.Landnr, QStringLiteral("123456"));
        QCOMPARE(f.Heinum, QStringLiteral("98765"));
        QCOMPARE(f.Notkunartexti, QStringLiteral("Íbúðarhúsalóð"));
        QCOMPARE(f.Notkun, qint16(12));
        QCOMPARE(f.Flokkur1, qint16(3));
        QCOMPARE(f.Flokkur2, qint16(4));
        QCOMPARE(f.Gerd, QStringLiteral("L"));
        QCOMPARE(f.Landmork, QStringLiteral("Lækur að austan"));
        QCOMPARE(f.Flatarmalseining, QStringLiteral("m²"));
        // The decimal point stays in this field. Lodarprosenta below has its point turned into a
        // comma, so the two can't share one reading.
        QCOMPARE(f.Flatarmal, QStringLiteral("850.5"));
        QCOMPARE(f.EigendurLodar, QStringLiteral("11"));
        QCOMPARE(f.EigendurJardar, QStringLiteral("22"));
        // The reply has "01/02/2020"; the separators are replaced by the "." set above, and day
        // and month keep their places.
        QCOMPARE(f.Skrad, QStringLiteral("01.02.2020"));
        QCOMPARE(f.Skraningaradili, qint16(210));
        // The field is "123abc"; reading stops at the first character that can't belong to the
        // number.
        QCOMPARE(f.Skjalnumer, qint32(123));
        QCOMPARE(f.Matsdagur, QStringLiteral("15.06.2021"));
        QCOMPARE(f.Matsskipting, QStringLiteral("A"));
        QCOMPARE(f.Matsheimild, qint16(330));
        QCOMPARE(f.Matsmadur, qint16(105));
        QCOMPARE(f.Landmat, QStringLiteral("4500"));
        QCOMPARE(f.Lodarprosenta, QStringLiteral("12,5"));
        QCOMPARE(f.BirtLandnr, QStringLiteral("L123456"));

        // Only the location code and the key of the current parcel change.
        QCOMPARE(gValinLandeign.Stadgreinir, QStringLiteral("100002"));
        QCOMPARE(gValinLandeign.Greinitala, QStringLiteral("   12345"));
        QCOMPARE(gValinLandeign.Landnr, QStringLiteral("123456"));
        QCOMPARE(gValinLandeign.BirtLandnr, QStringLiteral("L999"));
        QCOMPARE(gValinLandeign.Heiti, QStringLiteral("Fyrri lóð"));
    }

    // A field the next row leaves empty must not keep the earlier parcel's
    // value, or a save would write it onto the new parcel.
    void nextParcelRowKeepsNothingOfTheLast()
    {
        TestEnvironment env;
        LesaLandeignarfaerslu(row(parcelFields()));

        QStringList next = parcelFields();
        // Index 4 is field 5, the key of the parcel. It changes so that the test can see that the
        // second row was really taken in.
        next[4] = QStringLiteral("654321");
        next[7].clear();  // usage number
        next[12].clear(); // boundaries
        next[20].clear(); // document number
        next[26].clear(); // land percentage
        LesaLandeignarfaerslu(row(next));
        QCOMPARE(gLandeignarfaersla.Notkun, qint16(0));
        // A null and an empty QString compare equal in Qt, so this accepts either form of
        // "nothing".
        QCOMPARE(gLandeignarfaersla.Landmork, QString());
        QCOMPARE(gLandeignarfaersla.Skjalnumer, qint32(0));
        QCOMPARE(gLandeignarfaersla.Lodarprosenta, QString());
        QCOMPARE(gValinLandeign.Landnr, QStringLiteral("654321"));

        // A short row: every missing field is empty or 0.
        LesaLandeignarfaerslu(QStringLiteral("2000;01;"));
        QCOMPARE(gLandeignarfaersla.Flokkur1, qint16(0));
        QCOMPARE(gLandeignarfaersla.Heinum, QString());
        QCOMPARE(gLandeignarfaersla.BirtLandnr, QString());
        // The row has only its first two fields, and these are enough for the location code:
        // "2000" and "01".
        QCOMPARE(gValinLandeign.Stadgreinir, QStringLiteral("200001"));
        // The key of the current parcel is emptied as well; it does not stay at "654321" from the
        // row before.
        QCOMPARE(gValinLandeign.Landnr, QString());
    }

    void parcelFieldReadings_data()
    {
        // Only the field numbers that have a case in parcelFieldReadings() can be used here.
        // Another number would compare an empty text with the expected one. The expected value is
        // given as text for number members too.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Field 8: a number in the user's locale, halves to the even neighbour.
        QTest::newRow("usage whole") << 8 << "17"
                                     << "17";
        // 12,5 lies halfway between 12 and 13 and goes to the even 12. The next row, 13,5, goes up
        // to the even 14, so always rounding down or always rounding up would fail one of the two.
        QTest::newRow("usage comma half down") << 8 << "12,5"
                                               << "12";
        QTest::newRow("usage comma half up") << 8 << "13,5"
                                             << "14";
        // A text that is no number gives 0 and no error.
        QTest::newRow("usage not a number") << 8 << "abc"
                                            << "0";
        // The largest value of a qint16 is 32767. A number beyond it becomes 0; plain truncation
        // would leave -25536 instead.
        QTest::newRow("usage too large for 16 bits") << 8 << "40000"
                                                     << "0";
        QTest::newRow("usage negative") << 8 << "-3"
                                        << "-3";
        // Field 20: through 32 bits, then 16.
        QTest::newRow("registrant too large") << 20 << "70000"
                                              << "0";
        // Too large even for the 32-bit step, whose upper limit is 2147483647. The result is 0, as
        // for 70000, which passes that step but fails the 16-bit one.
        QTest::newRow("registrant beyond 32 bits") << 20 << "5000000000"
                                                   << "0";
        // Field 21: the number the text starts with, "." as decimal point.
        QTest::newRow("document leading digits") << 21 << "123abc"
                                                 << "123";
        // The point counts as a decimal point whatever the locale, and halves go to the even
        // neighbour: 2.5 gives 2, and 3.5 in the next row gives 4 with its trailing "x" ignored.
        QTest::newRow("document point half down") << 21 << "2.5"
                                                  << "2";
        QTest::newRow("document point half up") << 21 << "3.5x"
                                                << "4";
        // Digits after a letter don't count, because the number has to be at the start of the
        // text.
        QTest::newRow("document no number") << 21 << "x12"
                                            << "0";
        // Skjalnumer is a qint32, so 70000 is kept, while the same text in field 20 becomes 0.
        QTest::newRow("document 32 bits") << 21 << "70000"
                                          << "70000";
        // Field 27: the first "." becomes ",".
        QTest::newRow("percent two points") << 27 << "1.2.3"
                                            << "1,2.3";
        // With no point to replace, the text is left as it is.
        QTest::newRow("percent no point") << 27 << "40"
                                          << "40";
        // Field 19: date separators from the setting.
        QTest::newRow("registered date") << 19 << "01/02/2020"
                                         << "01-02-2020";
    }

    // Puts one text into an otherwise valid parcel row, reads the row and picks out the member
    // that belongs to the field.
    void parcelFieldReadings()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestEnvironment env;
        // Other tests use "."; a different separator here shows that the reader follows the
        // setting and has none built in.
        core::gDateSign = QStringLiteral("-");

        QStringList fields = parcelFields();
        fields[field - 1] = text;
        LesaLandeignarfaerslu(row(fields));
        const Landeignarfaersla& f = gLandeignarfaersla;
        // Stays empty for a field without a case below. Numbers are turned into text so that one
        // expected column serves all the fields.
        QString got;
        switch (field) {
        case 8:
            got = QString::number(f.Notkun);
            break;
        case 19:
            got = f.Skrad;
            break;
        case 20:
            got = QString::number(f.Skraningaradili);
            break;
        case 21:
            got = QString::number(f.Skjalnumer);
            break;
        case 27:
            got = f.Lodarprosenta;
            break;
        }
        QCOMPARE(got, expected);
    }

    // Reads a building row twice, first with useful values in selected fields and then with three
    // of them emptied. Fields that are not overwritten keep their "v<n>", so the expected text
    // shows which field a member came from.
    void buildingRow()
    {
        TestEnvironment env;
        core::gDateSign = QStringLiteral(".");
        QStringList fields = buildingFields();
        fields[4] = QStringLiteral("01/02/1999");  // building date
        fields[13] = QStringLiteral("3 hæðir");    // floors: leading number
        fields[14] = QStringLiteral("1.5");        // basement floors: halves to even
        fields[30] = QStringLiteral("05/06/2007"); // inspection date
        // Field 41, which goes to Lyftur.
        fields[40] = QStringLiteral("2");
        fields[47] = QStringLiteral("31/12/2010"); // valuation date
        fields[52] = QStringLiteral("330");
        LesaMatshlutafaerslu(row(fields));

        // The reference stays valid for the second read further down, since the reader fills the
        // same global record again.
        const Matshlutafaersla& f = gMatshlutafaersla;
        QCOMPARE(f.Landnr, QStringLiteral("v1"));
        QCOMPARE(f.Breytt, QStringLiteral("v3"));
        QCOMPARE(f.Byggingardagur, QStringLiteral("01.02.1999"));
        QCOMPARE(f.Byggingarstig, QStringLiteral("v6"));
        QCOMPARE(f.Burdargrind, QStringLiteral("v13"));
        QCOMPARE(f.FjoldiHaeda, qint16(3));
        // 1.5 lies between 1 and 2 and goes to the even 2. The point is a decimal point here, not
        // the comma of the locale.
        QCOMPARE(f.FjoldiKjallarahaeda, qint16(2));
        QCOMPARE(f.Bruttom2, QStringLiteral("v16"));
        QCOMPARE(f.SkFlmSamtals, QStringLiteral("v22"));
        QCOMPARE(f.FjoldiSereigna, qint16(0)); // "v23" does not start with a number
        QCOMPARE(f.Urelding, QStringLiteral("v30"));
        QCOMPARE(f.Skodunardagur, QStringLiteral("05.06.2007"));
        QCOMPARE(f.TegundSkodunar, QStringLiteral("v33"));
        QCOMPARE(f.ThakAstand, QStringLiteral("v40"));
        QCOMPARE(f.Lyftur, qint16(2));
        QCOMPARE(f.Eignarettur, QStringLiteral("v46"));
        QCOMPARE(f.Matsdagur, QStringLiteral("31.12.2010"));
        QCOMPARE(f.Velmatsmodel, QStringLiteral("v52"));
        QCOMPARE(f.Matsmadur, qint16(330));
        QCOMPARE(f.Aest, QStringLiteral("v56"));
        // The stage comes from field 61, its date from field 60.
        QCOMPARE(f.Matsstig, QStringLiteral("v61"));
        QCOMPARE(f.DagsMatsstigs, QStringLiteral("v60"));
        QCOMPARE(f.BirtLandnr, QStringLiteral("v62"));

        // The emptied entries are fields 14, 61 and 7: a number, the stage and a plain text. Each
        // has its own way of being empty, checked below.
        fields[13].clear();
        fields[60].clear();
        fields[6].clear();
        LesaMatshlutafaerslu(row(fields));
        QCOMPARE(f.FjoldiHaeda, qint16(0));
        // An empty stage is stored as a single blank, not as an empty text like Bsaga below. Code
        // that tests Matsstig for emptiness has to allow for that.
        QCOMPARE(f.Matsstig, QStringLiteral(" "));
        QCOMPARE(f.Bsaga, QString());
    }

    void baseRecordRow_data()
    {
        // The column changed is the text of field 3. A date is expected as day, month and year
        // with two-digit day and month, followed by hours and minutes.
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("expected");
        // The seconds are dropped, not rounded.
        QTest::newRow("date and time") << "2021-03-04 13:45:10"
                                       << "04.03.2021 13:45";
        // Without a time the result still has one, midnight, so the form is the same for every
        // date that can be read.
        QTest::newRow("date only") << "2021-03-04"
                                   << "04.03.2021 00:00";
        // Day-first input is accepted as well, and single digits are padded: 4.3.2021 9:05 becomes
        // 04.03.2021 09:05.
        QTest::newRow("dotted date and time") << "4.3.2021 9:05"
                                              << "04.03.2021 09:05";
        // A text that can't be read as a date is passed on unchanged, so the user still sees what
        // was sent.
        QTest::newRow("not a date") << "í gær"
                                    << "í gær";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Only field 3 varies between the data rows. The other fields are the same each time and check
    // that each member comes from its own place.
    void baseRecordRow()
    {
        QFETCH(QString, changed);
        QFETCH(QString, expected);
        TestEnvironment env;
        QStringList fields;
        for (int n = 1; n <= 20; ++n)
            fields << QStringLiteral("s%1").arg(n);
        fields[2] = changed;
        // Field 5 is read by its leading digits, so "7 eignir" gives 7.
        fields[4] = QStringLiteral("7 eignir");
        fields[8] = QStringLiteral("2");
        // Field 10 is read in the locale: 1,5 is halfway and goes to the even 2.
        fields[9] = QStringLiteral("1,5");
        fields[11] = QStringLiteral("210");
        fields[12] = QStringLiteral("ekki tala");
        LesaMatshlutaStofnfaerslu(row(fields));

        const MatshlutaStofnfaersla& f = gMatshlutaStofnfaersla;
        QCOMPARE(f.Landnr, QStringLiteral("s1"));
        QCOMPARE(f.Mhlnr, QStringLiteral("s2"));
        QCOMPARE(f.Breytt, expected);
        QCOMPARE(f.Heinum, QStringLiteral("s4"));
        QCOMPARE(f.FjoldiEigna, qint16(7));
        QCOMPARE(f.Rymi, QStringLiteral("s6"));
        QCOMPARE(f.Uppruni, QStringLiteral("s7"));
        QCOMPARE(f.Tegund, QStringLiteral("s8"));
        QCOMPARE(f.Gerd, qint16(2));
        QCOMPARE(f.Notkun, qint16(2));
        QCOMPARE(f.Texti, QStringLiteral("s11"));
        QCOMPARE(f.Skraningaradili, qint16(210));
        // "ekki tala" is no number and gives 0. The member is a qint16 here, while the one of the
        // same name in the parcel record is a qint32.
        QCOMPARE(f.Skjalnumer, qint16(0));
        QCOMPARE(f.Skrad, QStringLiteral("s14"));
        QCOMPARE(f.Heiti, QStringLiteral("s15"));
        // Comes from field 17. Field 16 before it is not stored in any member, nor are fields 18
        // and 19 between this one and Mannvirkjahlutanr.
        QCOMPARE(f.Skraningaradferd, QStringLiteral("s17"));
        QCOMPARE(f.Mannvirkjahlutanr, QStringLiteral("s20"));
    }

    // Reads a benefit and a plan row written out in full. Each reader has its own global record,
    // so h still shows the benefit after the plan has been read.
    void benefitAndPlanRows()
    {
        TestEnvironment env;
        LesaHlunnindafaerslu(QStringLiteral("123456;05;01.02.2020;A;1500;5,5;210x;x;9000;2000001;"));
        const Hlunnindafaersla& h = gHlunnindafaersla;
        QCOMPARE(h.Landnr, QStringLiteral("123456"));
        QCOMPARE(h.Mhlnr, QStringLiteral("05"));
        QCOMPARE(h.Skrad, QStringLiteral("01.02.2020"));
        QCOMPARE(h.Matsadferd, QStringLiteral("A"));
        QCOMPARE(h.Nettotekjur, QStringLiteral("1500"));
        // Stays text with its comma as sent; no number is made of it.
        QCOMPARE(h.Avoxtunarkrafa, QStringLiteral("5,5"));
        // "210x" counts as 210, while the "x" in the next field has no leading digits and gives 0.
        QCOMPARE(h.Heimild, qint16(210));
        QCOMPARE(h.Matsmadur, qint16(0));
        QCOMPARE(h.Grunnmat, QStringLiteral("9000"));
        QCOMPARE(h.Matseiningarnumer, QStringLiteral("2000001"));

        LesaFlatarfaerslu(QStringLiteral("123456;06;ha;12,5;01.02.2020;G;N;210;abc;10;20;30;2000002;"));
        const Flatarfaersla& p = gFlatarfaersla;
        QCOMPARE(p.Landnr, QStringLiteral("123456"));
        QCOMPARE(p.Mhlnr, QStringLiteral("06"));
        QCOMPARE(p.Eining, QStringLiteral("ha"));
        QCOMPARE(p.Flatarmal, QStringLiteral("12,5"));
        QCOMPARE(p.Skrad, QStringLiteral("01.02.2020"));
        QCOMPARE(p.TegundMats, QStringLiteral("G"));
        QCOMPARE(p.Afskriftir, QStringLiteral("N"));
        QCOMPARE(p.Heimild, qint16(210));
        // "abc" is not a number in the locale and gives 0 without disturbing the fields after it.
        QCOMPARE(p.Matsmadur, qint16(0));
        QCOMPARE(p.Est, QStringLiteral("10"));
        QCOMPARE(p.Aest, QStringLiteral("20"));
        QCOMPARE(p.Grunnmat, QStringLiteral("30"));
        QCOMPARE(p.Matseiningarnumer, QStringLiteral("2000002"));

        // The next benefit has no valuation unit: nothing of the last one stays.
        LesaHlunnindafaerslu(QStringLiteral("654321;07;"));
        // The second benefit row ends after two fields. h refers to the same global record, so it
        // now shows the missing text as empty and the missing number as 0.
        QCOMPARE(h.Matseiningarnumer, QString());
        QCOMPARE(h.Heimild, qint16(0));
    }

    // Follows a land right through its replies: first its own row, which sets the unit number to
    // "0", then a row for each unit, which replaces that number. The order matters, because
    // reading a land right again wipes the unit.
    void landRightWithItsUnits()
    {
        TestEnvironment env;
        LesaLandrettindafaerslu(QStringLiteral("123456;08;01.02.2020;007;03.04.2021;abc;12,5;ha;1000;"));
        Landrettindafaersla& f = gLandrettindafaersla;
        QCOMPARE(f.Landnr, QStringLiteral("123456"));
        QCOMPARE(f.Mhlnr, QStringLiteral("08"));
        QCOMPARE(f.Skrad, QStringLiteral("01.02.2020"));
        // The number is kept as text without leading zeros, so "007" becomes "7". In the benefit
        // and plan records the member of this name is a qint16.
        QCOMPARE(f.Heimild, QStringLiteral("7"));
        QCOMPARE(f.SidastBreytt, QStringLiteral("03.04.2021"));
        // "abc" gives an empty text here, not "0", so an unreadable number in this member looks
        // the same as a missing one.
        QCOMPARE(f.BreyttAf, QString());
        QCOMPARE(f.Staerd, QStringLiteral("12,5"));
        QCOMPARE(f.Eining, QStringLiteral("ha"));
        QCOMPARE(f.Einingaverd, QStringLiteral("1000"));
        // The row has nine fields and no unit number; the reader itself puts "0" in.
        QCOMPARE(f.Matseiningarnumer, QStringLiteral("0"));

        QCOMPARE(LesaMatseininguLandrettinda(QStringLiteral("2000001;")), QStringLiteral("2000001"));
        // Each unit row overwrites the one before. After three of them only 2000003 is left in the
        // record, so a caller that needs all the units has to keep the returned values.
        LesaMatseininguLandrettinda(QStringLiteral("2000002;"));
        LesaMatseininguLandrettinda(QStringLiteral("2000003;"));
        QCOMPARE(f.Matseiningarnumer, QStringLiteral("2000003"));

        // The next land right starts again from "0".
        LesaLandrettindafaerslu(QStringLiteral("123456;09;;12;;210;"));
        // Reading a new land right resets the unit, so 2000003 from the previous one is not
        // carried over.
        QCOMPARE(f.Matseiningarnumer, QStringLiteral("0"));
        QCOMPARE(f.BreyttAf, QStringLiteral("210"));
        // The row stops after field 6, and the fields beyond its end read as empty.
        QCOMPARE(f.Staerd, QString());
    }
};

// Only strings and numbers are handled here, so a QCoreApplication without a GUI is enough and the
// test runs without a display. The moc file is included because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(TestRecordVars)
#include "tst_recordvars.moc"
