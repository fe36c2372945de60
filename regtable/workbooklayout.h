#pragma once

#include <QString>

#include <array>

// The registration-table workbook as the writer and the reader of the table
// see it: its sheets, the cover cells, the version texts and where the grid
// rows and the structure columns go. Everything else in a template (its
// headings, formulas, formats and macros) is the template's own.
namespace regtable::bok {

// Sheets of the layouts 3 to 5.
inline const QString Forsida = QStringLiteral("Forsíða");
inline const QString Matshluti = QStringLiteral("Matshluti");
inline const QString Haedir = QStringLiteral("Hæðir");
inline const QString SameignSumra = QStringLiteral("Sameign_sumra");
inline const QString Athugasemdir = QStringLiteral("Athugasemdir");
inline const QString Einingar = QStringLiteral("Einingar");
inline const QString Samantekt = QStringLiteral("Samantekt");
inline const QString Hlutfallstolur = QStringLiteral("Hlutfallstölur");
// Sheets of layout 6, whose first sheet is the structure part.
inline const QString Mannvirkishluti = QStringLiteral("Mannvirkishluti");
inline const QString Rymiseiningar = QStringLiteral("Rýmiseiningar");
inline const QString SameignSumra6 = QStringLiteral("Sameign sumra");

struct Reitur {
    int row;
    int column;
};

// Cover cells.
inline constexpr Reitur Heiti{6, 5};         // E6, the parcel's name (written)
inline constexpr Reitur Landnr{8, 5};        // E8, the land number
inline constexpr Reitur Mhlnr{9, 5};         // E9, the valuation-part number
inline constexpr Reitur Hlutfallsstiki{10, 5}; // E10, version 5: proportion parameter
inline constexpr Reitur Autt1{11, 5};        // E11 and E12: a blank each
inline constexpr Reitur Autt2{12, 5};
inline constexpr Reitur Dags{13, 5};         // E13, the table's date
inline constexpr Reitur Reiknimerki{12, 2};  // B12, "Reikningi lokið" once calculated
inline constexpr Reitur Utgafa{21, 1};       // A21, the version text
inline constexpr Reitur Utgafa6{32, 2};      // B32, looked at for "6."

// Versions by the texts the cover's version cell contains.
inline const QString Utgafa3 = QStringLiteral("3.");
inline const QString Utgafa4 = QStringLiteral("4.");
inline const QString Utgafa5 = QStringLiteral("5.");
inline const QString Utgafa6Texti = QStringLiteral("6.");
inline const QString Reikningilokid = QStringLiteral("Reikningi lokið");

// Grid row r (from 1) of the row-by-row sheets is sheet row r + 7.
inline constexpr int Rodvik = 7;
inline constexpr int FyrstaRod = Rodvik + 1;
// The floors sheet keeps rows 8 to 15 for floors; the valuation part's
// own row is named so.
inline const QString MatshlutaHaed = QStringLiteral("Matshluti");
inline constexpr int SidastaHaed = 15;
// The structure sheet's one row.
inline constexpr int MannvirkjaRod = 8;

// Structure grid columns 2 to 7 go to column c (versions 3, 4) or c + 1
// (version 5); version 5 also takes the perimeter and the floor code.
inline constexpr int FyrstiMannvirkjadalkur = 2;
inline constexpr int SidastiMannvirkjadalkur = 7;
inline constexpr int mannvirkjadalkur(int gridColumn, int version)
{
    return version >= 5 ? gridColumn + 1 : gridColumn;
}
struct Dalkavarp {
    int gridColumn;
    int sheetColumn;
};
inline constexpr std::array<Dalkavarp, 2> Mannvirki5{{{15, 10}, {18, 9}}}; // J8 perimeter, I8 floor code

// Shares sheet: written from grid column 2; column 7 is the share as a
// fraction (the grid's per cent / 100).
inline constexpr int FyrstiSameignardalkur = 2;
inline constexpr int Hlutfallsdalkur = 7;

// The macros a template carries.
inline const QString Byrja = QStringLiteral("byrja");
inline const QString Reikna = QStringLiteral("Reikna");

} // namespace regtable::bok
