"""Dumps an .xls workbook as read by xlrd, one fact per tab-separated line, for the tests.

cell  SHEET ROW COL KIND VALUE FONT POINTS BOLD ALIGN   (KIND: text | number | blank)
row   SHEET ROW POINTS
col   SHEET COL CHARACTERS
merge SHEET ROW1 ROW2 COL1 COL2                          (inclusive)
sheet SHEET NAME PROTECTED PASSWORD_HASH                 (from the PROTECT and PASSWORD records)
log   TEXT                  (anything xlrd complained about, or a wrong INDEX or EXTSST)
"""
import io
import struct
import sys

import xlrd
import xlrd.compdoc


CELL_RECORDS = (0x00FD, 0x0203, 0x0201)


def check_index(stream, bof_pos):
    """Follows a worksheet's INDEX to its DEFCOLWIDTH and DBCELL records and each DBCELL to
    its ROW and cell records, as Excel does; returns the problems found."""
    def record(pos):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        return rtype, stream[pos + 4:pos + 4 + length]

    problems = []
    pos = bof_pos + 4 + len(record(bof_pos)[1])
    rtype, body = record(pos)
    if rtype != 0x020B:
        return ["no INDEX after BOF"]
    _, rw_mic, rw_mac, ib_xf = struct.unpack_from("<4I", body)
    if record(ib_xf)[0] != 0x0055:
        problems.append("INDEX does not point at DEFCOLWIDTH")
    for (db_pos,) in struct.iter_unpack("<I", body[16:]):
        rtype, db = record(db_pos)
        if rtype != 0x00D7:
            problems.append("INDEX entry does not point at DBCELL")
            continue
        row_pos = db_pos - struct.unpack_from("<I", db)[0]
        offsets = [o for (o,) in struct.iter_unpack("<H", db[4:])]
        rows = []
        at = row_pos
        for _ in offsets:
            rtype, row = record(at)
            if rtype != 0x0208:
                problems.append("DBCELL does not lead to its ROW records")
                break
            rows.append(struct.unpack_from("<H", row)[0])
            at += 4 + len(row)
        if len(rows) != len(offsets):
            continue
        # The first cell record of each row in the block, found by walking the records.
        first_cell = {}
        scan = at
        while scan < db_pos:
            rtype, body2 = record(scan)
            if rtype in CELL_RECORDS:
                first_cell.setdefault(struct.unpack_from("<H", body2)[0], scan)
            scan += 4 + len(body2)
        cell = row_pos + 4 + len(record(row_pos)[1])
        for row, offset in zip(rows, offsets):
            cell += offset
            if row in first_cell and first_cell[row] != cell:
                problems.append("DBCELL offset of row %d is wrong" % row)
    return problems


def check_extsst(stream, sst_pos, extsst_body, strings):
    """Each EXTSST bucket must point at the string that starts it, inside its record."""
    problems = []
    dsst = struct.unpack_from("<H", extsst_body)[0]
    for i, (ib, cb_offset, _) in enumerate(struct.iter_unpack("<IHH", extsst_body[2:])):
        record_type = struct.unpack_from("<H", stream, ib - cb_offset)[0]
        if ib < sst_pos or record_type not in (0x00FC, 0x003C):
            problems.append("EXTSST bucket %d is not inside the string table" % i)
            continue
        cch, flags = struct.unpack_from("<HB", stream, ib)
        wide = flags & 1
        expected = strings[i * dsst]
        text = stream[ib + 3:ib + 3 + min(cch, 20) * (2 if wide else 1)]
        text = text.decode("utf_16_le" if wide else "latin_1")
        if cch != len(expected) or not expected.startswith(text):
            problems.append("EXTSST bucket %d points at the wrong string" % i)
    return problems


def protection(data):
    """PROTECT flag and PASSWORD hash of each worksheet, read from the raw records."""
    log = io.StringIO()
    stream = xlrd.compdoc.CompDoc(data, logfile=log).get_named_stream("Workbook")
    if log.getvalue():
        print("log\t" + log.getvalue().replace("\n", " "))
    sheets = []
    pos = 0
    current = None
    sst_pos = None
    extsst = None
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        body = stream[pos + 4:pos + 4 + length]
        pos += 4 + length
        if rtype == 0x0809:
            current = [0, 0] if struct.unpack_from("<H", body, 2)[0] == 0x0010 else None
            if current is not None:
                sheets.append(current)
                for problem in check_index(stream, pos - 4 - length):
                    print("log\t" + problem)
        elif current is not None and rtype == 0x0012:
            current[0] = struct.unpack_from("<H", body)[0]
        elif current is not None and rtype == 0x0013:
            current[1] = struct.unpack_from("<H", body)[0]
        elif rtype == 0x00FC:
            sst_pos = pos - 4 - length
        elif rtype == 0x00FF:
            extsst = (sst_pos, body)
        elif rtype == 0 and length == 0:
            break
    return sheets, stream, extsst


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    log = io.StringIO()
    book = xlrd.open_workbook(file_contents=data, formatting_info=True, logfile=log, verbosity=0)
    if log.getvalue():
        print("log\t" + log.getvalue().replace("\n", " "))
    prot, stream, extsst = protection(data)
    if extsst:
        # The string table as xlrd decoded it (kept only while sheets load on demand).
        strings = xlrd.open_workbook(file_contents=data, on_demand=True,
                                     logfile=io.StringIO())._sharedstrings
        for problem in check_extsst(stream, extsst[0], extsst[1], strings):
            print("log\t" + problem)
    for si in range(book.nsheets):
        sh = book.sheet_by_index(si)
        p = prot[si] if si < len(prot) else [0, 0]
        print("sheet\t%d\t%s\t%d\t%d" % (si, sh.name, p[0], p[1]))
        for r in range(sh.nrows):
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
                        xlrd.XL_CELL_BLANK: "blank"}.get(cell.ctype)
                if kind is None:
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                value = repr(cell.value) if kind == "number" else cell.value
                print("cell\t%d\t%d\t%d\t%s\t%s\t%s\t%g\t%d\t%d" % (
                    si, r, c, kind, value, font.name, font.height / 20.0, font.bold,
                    xf.alignment.hor_align))
        for r, info in sorted(sh.rowinfo_map.items()):
            print("row\t%d\t%d\t%g" % (si, r, info.height / 20.0))
        for c, info in sorted(sh.colinfo_map.items()):
            print("col\t%d\t%d\t%g" % (si, c, info.width / 256.0))
        for r1, r2, c1, c2 in sh.merged_cells:
            print("merge\t%d\t%d\t%d\t%d\t%d" % (si, r1, r2 - 1, c1, c2 - 1))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
