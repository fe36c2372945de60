#!/usr/bin/env python3
"""A small registration-table template of layout 5 for the run command:
the sheets and cells the client writes, a few headings and formulas.
With --computed, the book as the user fills and computes it for part 02 of
L100350: the cover, the calculated spaces, shares, floors, remarks, the
structure row and the proportion figures.
Usage: maketemplate.py [--computed] <file.xlsx>"""
import sys

import openpyxl
from openpyxl.styles import Font

bold = Font(bold=True)
wb = openpyxl.Workbook()
cover = wb.active
cover.title = "Forsíða"
cover["A2"] = "Skráningartafla"
cover["A2"].font = Font(bold=True, size=14)
for row, text in ((6, "Heiti"), (8, "Landeignanúmer"), (9, "Matshluti"), (13, "Dagsetning")):
    cover.cell(row=row, column=1, value=text).font = bold
cover["A15"] = "Brúttóflatarmál hæða"
cover["E15"] = "=SUM('Hæðir'!C8:C15)"
cover["A16"] = "Flatarmál rýma"
cover["E16"] = "=SUM(Einingar!F8:F200)"
cover["A21"] = "Útgáfa 5.0"

# Headings in row 6: row 7 stays empty and the rows from 8 on are the table's.
headings = {
    "Matshluti": ["", "", "Botnplata m³", "Botnplata m²", "Útveggir m²", "Gluggar og op m²", "Þak m²",
                  "Þakgluggar m²", "Hæðarkóði", "Ummál"],
    "Hæðir": ["Hæð", "Heiti", "Flatarmál m²", "Rúmmál m³"],
    "Sameign_sumra": ["Mhl.", "Rými", "Notkun", "Sameign", "Notkun", "Regla", "Hlutfall", "Hestar"],
    "Athugasemdir": ["Athugasemd"],
    "Einingar": ["Lokun", "Rými", "Notkun", "Hæð", "Eign", "Botnflötur", "Milliflötur", "Stigi", "Op",
                 "Brúttóflötur", "Undir 1,8 m", "Minnsta lofthæð", "Mesta lofthæð", "Brúttórúmmál",
                 "Nettóflötur", "Birt flatarmál", "Stuðull", "Skiptirúmmál"],
}
for name, texts in headings.items():
    sheet = wb.create_sheet(name)
    for column, text in enumerate(texts, start=1):
        sheet.cell(row=6, column=column, value=text).font = bold
for row in range(8, 16):
    wb["Hæðir"].cell(row=row, column=3).number_format = "0.0"
    wb["Hæðir"].cell(row=row, column=4).number_format = "0.0"
for row in range(8, 40):
    wb["Sameign_sumra"].cell(row=row, column=7).number_format = "0.00%"
wb.create_sheet("Samantekt")
wb.create_sheet("Hlutfallstölur")

computed = sys.argv[1] == "--computed"
if computed:
    cover["E8"] = "L100350"
    cover["E9"] = "02"
    cover["B12"] = "Reikningi lokið"
    cover["E13"] = "17.05.2025"
    # Each space: its floor and number, use, main class, ownership part, area.
    spaces = [("0101", "Anddyri", "N", "0101", 8.4), ("0102", "Stofa", "N", "0101", 32.6),
              ("0103", "Eldhús", "N", "0101", 14.2), ("0104", "Svefnherbergi", "N", "0101", 12.8),
              ("0105", "Baðherbergi", "N", "0101", 6.4), ("0201", "Stofa", "N", "0102", 30.2),
              ("0202", "Svefnherbergi", "N", "0102", 14.1), ("R101", "Geymsla", "G", "0102", 23.4)]
    for sheet in ("Einingar", "Samantekt"):
        for i, (nr, use, main_class, part, area) in enumerate(spaces):
            volume = round(area * 2.5, 1)
            row = ["A", nr, use, main_class, part, area, 0, 0, 0, area, 0, 2.5, 2.5, volume, area, area, 1, volume]
            for column, value in enumerate(row, start=1):
                wb[sheet].cell(row=8 + i, column=column, value=value)
    # The share as the client writes it: the fraction, shown in per cent.
    for i, row in enumerate((["02", "0101", "Íbúð", "R101", "Geymsla", "S", 0.604],
                             ["02", "0102", "Íbúð", "R101", "Geymsla", "S", 0.396])):
        for column, value in enumerate(row, start=1):
            wb["Sameign_sumra"].cell(row=8 + i, column=column, value=value)
    for i, row in enumerate((["", "Matshluti"], ["01", "Fyrsta hæð", 82, 205], ["02", "Önnur hæð", 82, 205],
                             ["R1", "Rishæð", 23.4, 58.5])):
        for column, value in enumerate(row, start=1):
            wb["Hæðir"].cell(row=8 + i, column=column, value=value if value != "" else None)
    wb["Athugasemdir"]["A8"] = "Þak endurnýjað 2015"
    wb["Athugasemdir"]["A9"] = "Gluggar í stofu endurnýjaðir 2018"
    for column, value in enumerate(["Matshluti", None, 128.4, 82, 210.5, 32.4, 98.6, 4.2, "01", 38.2], start=1):
        wb["Matshluti"].cell(row=8, column=column, value=value)
    for i, (unit, a, b, c) in enumerate((("0101", 25.5, 30, 44.5), ("0102", 20, 10, 70))):
        for column, value in ((2, unit), (7, a), (8, b), (9, c)):
            wb["Hlutfallstölur"].cell(row=9 + i, column=column, value=value)
wb.save(sys.argv[2] if computed else sys.argv[1])
