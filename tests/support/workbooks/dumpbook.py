# The written book as openpyxl sees it: the cells and their formats, one a line.
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print("sheet", ws.title)
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print(c.coordinate, repr(c.value), c.number_format, "bold" if c.font.b else "")
    for k, d in sorted(ws.column_dimensions.items()):
        if d.hidden: print("hidden", k)
