#!/usr/bin/python3
# Makes the demo shop's work-order template (the standard layout of
# src/workshop/blword.py, every bookmark) with a private LibreOffice and
# writes it as the demo script db/demo/790_demo_bl_word.sql.
#   tools/make_bl_template.py [OUT.doc]
import os
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "src", "workshop"))
import blword  # noqa: E402

CHUNK = 8000   # bytes per statement: well under the engine's literal limit


def main():
    with tempfile.TemporaryDirectory() as work:
        doc = sys.argv[1] if len(sys.argv) > 1 else os.path.join(work, "BL.doc")
        office = blword.Office(work)
        try:
            office.template(doc, blword.STANDARD_TITLE, blword.STANDARD_LINES)
        finally:
            office.quit()
        data = open(doc, "rb").read()
    out = os.path.join(root, "db", "demo", "790_demo_bl_word.sql")
    with open(out, "w") as f:
        f.write("/* The shop's work-order template (Word 97), every bookmark in place.\n"
                "   Made by tools/make_bl_template.py. */\n")
        for i in range(0, len(data), CHUNK):
            piece = data[i:i + CHUNK].hex()
            if i == 0:
                f.write("INSERT INTO TBBINDOC (ID, VERSION, EXTFILE, DOC) VALUES ('BL', 1, 'DOC', x'%s');\n" % piece)
            else:
                f.write("UPDATE TBBINDOC SET DOC = DOC || x'%s' WHERE ID = 'BL' AND VERSION = 1;\n" % piece)
        f.write("COMMIT;\n")
    print("%s: %d bytes" % (out, len(data)))


if __name__ == "__main__":
    main()
