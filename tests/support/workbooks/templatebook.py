# A template with macros: two sheets, a bold cell, formulas; zipfile adds
# the macro part and a calculation chain as a spreadsheet program would.
import sys, zipfile, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Forsíða"
ws["A21"] = "Útgáfa 5.1"
ws["E6"] = "gamalt"; ws["E6"].font = Font(bold=True)
ws["B3"] = 2; ws["B4"] = 3; ws["B5"] = "=SUM(B3:B4)"
h = wb.create_sheet("Hæðir")
for r in range(8, 16):
    h.cell(row=r, column=1, value=r); h.cell(row=r, column=2, value="=A%d*2" % r)
wb.save(sys.argv[1] + ".tmp.xlsx")
src = zipfile.ZipFile(sys.argv[1] + ".tmp.xlsx")
out = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
for item in src.infolist():
    data = src.read(item.filename)
    if item.filename == "[Content_Types].xml":
        data = data.replace(b"</Types>", b'<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/><Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/></Types>')
        data = data.replace(b"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", b"application/vnd.ms-excel.sheet.macroEnabled.main+xml")
    if item.filename == "xl/_rels/workbook.xml.rels":
        data = data.replace(b"</Relationships>", b'<Relationship Id="rId90" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/><Relationship Id="rId91" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/></Relationships>')
    out.writestr(item, data)
out.writestr("xl/vbaProject.bin", bytes(range(256)) * 40)
out.writestr("xl/calcChain.xml", '<?xml version="1.0" encoding="UTF-8"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B5" i="1"/></calcChain>')
out.close()
