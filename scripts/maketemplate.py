#!/usr/bin/env python3
"""A small registration-table template of layout 5 for the run command:
the sheets and cells the client writes, a few headings and formulas.
Usage: maketemplate.py <file.xlsx>"""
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
wb.save(sys.argv[1])
