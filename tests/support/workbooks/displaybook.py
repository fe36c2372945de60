# The book of the display texts, as openpyxl writes it.
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Gögn"
def put(ref, value, fmt=None):
    ws[ref] = value
    if fmt: ws[ref].number_format = fmt
put("A1", 25.5, "0.00")
put("A2", 1234567, "#,##0")
put("A3", datetime.datetime(2025, 5, 17), "dd.mm.yyyy")
put("A4", 0.125, "0.0%")
put("A5", 0.1 + 0.2)
put("A6", "Texti")
put("A7", "B1"); put("C7", 25.5)
put("A8", True)
put("A9", -1234.5, "#,##0.00;[Red]-#,##0.00")
put("A10", datetime.datetime(2025, 5, 17, 10, 30, 5), "dd/mm/yyyy hh:mm:ss")
put("A11", 1201603389, "0")
put("A12", 3, '0" stk."')
wb.create_sheet("Annað")["B2"] = "x"
wb.save(sys.argv[1])
