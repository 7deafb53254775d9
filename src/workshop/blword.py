#!/usr/bin/python3
# Word-processor helper of Tavelmir: a private headless LibreOffice driven
# through its UNO bridge.  One JSON request per line on stdin, one JSON
# answer per line on stdout ({"ok": true, "value": ...} or {"ok": false,
# "error": "..."}).  Requests: open, has, bookmarks, insert, text, save,
# close, template, quit.
#   blword.py WORKDIR     WORKDIR holds the private profile (caller's temp dir)
import json
import os
import secrets
import shutil
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.text.ControlCharacter import LINE_BREAK, PARAGRAPH_BREAK

WORD97 = "MS Word 97"

# The shop's work order as shipped: a caption and the bookmark after it.
STANDARD_TITLE = "BON DE LANCEMENT"
STANDARD_LINES = [
    ["", "uea"], ["", "adresse1"], ["", "adresse2"], ["", "adresse3"], ["", "adresse4"], ["", "tel"],
    ["Page : ", "page"], ["Edition : ", "edition"], ["Amendement : ", "amendement"],
    ["Date de l'amendement : ", "dateamendement"],
    ["Bon de lancement n° ", "nbon"], ["Date : ", "currentdate"],
    ["CELLULE", ""],
    ["Immatriculation : ", "immat"], ["Constructeur : ", "cellconstructeur"], ["Type : ", "celltype"],
    ["N° de série : ", "cellsn"], ["Heures depuis neuf : ", "cellhdvneuf"],
    ["Heures à la dernière visite : ", "cellhdvvis"], ["Heures à la dernière RG : ", "cellhdvrg"],
    ["MOTEURS", ""],
    ["Désignation : ", "moteurdesignation"], ["P/N : ", "moteurpn"], ["N° de série : ", "moteursn"],
    ["Heures depuis neuf : ", "moteurhdvneuf"], ["Heures à la dernière visite : ", "moteurhdvvis"],
    ["Heures depuis RG : ", "moteurhdvrg"],
    ["HELICES", ""],
    ["Désignation : ", "helicedesignation"], ["P/N : ", "helicepn"], ["N° de série : ", "helicesn"],
    ["Heures depuis neuf : ", "helicehdvneuf"], ["Heures à la dernière visite : ", "helicehdvvis"],
    ["Heures depuis RG : ", "helicehdvrg"],
    ["TRAVAUX A EFFECTUER", ""], ["", ""], ["", ""],
    ["Visa de l'atelier : ", ""],
]


def props(**kw):
    out = []
    for k, v in kw.items():
        p = PropertyValue()
        p.Name = k
        p.Value = v
        out.append(p)
    return tuple(out)


def soffice_path():
    env = os.environ.get("TAV_SOFFICE")
    if env:
        return env
    for c in (shutil.which("soffice"), "/usr/lib/libreoffice/program/soffice"):
        if c and os.path.exists(c):
            return c
    raise RuntimeError("LibreOffice (soffice) est introuvable")


class Office:
    def __init__(self, workdir):
        self.workdir = workdir
        self.pipe = "tavblword_" + secrets.token_hex(12)
        profile = os.path.join(workdir, "profile")
        os.makedirs(profile, exist_ok=True)
        # Private profile and pipe: never the user's own office, never a
        # port another account could reach.  No shell.
        self.proc = subprocess.Popen(
            [soffice_path(), "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
             "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
             "--nolockcheck", "--accept=pipe,name=%s;urp;" % self.pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            shell=False, close_fds=True)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe
        deadline = time.time() + 120
        while True:
            try:
                self.ctx = resolver.resolve(url)
                break
            except NoConnectException:
                if self.proc.poll() is not None or time.time() > deadline:
                    raise RuntimeError("LibreOffice n'a pas démarré")
                time.sleep(0.2)
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.ctx)
        self.doc = None
        self.cursors = {}

    def open(self, path):
        self.close()
        # Hidden, macros never run, links never updated.
        self.doc = self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
            props(Hidden=True, MacroExecutionMode=0, UpdateDocMode=0, ReadOnly=False))
        if self.doc is None or not hasattr(self.doc, "getBookmarks"):
            self.close()
            raise RuntimeError("Le document %s ne peut pas être ouvert" % path)
        self.cursors = {}
        return True

    def need_doc(self):
        if self.doc is None:
            raise RuntimeError("Aucun document ouvert")
        return self.doc

    def bookmark(self, name):
        marks = self.need_doc().getBookmarks()
        return marks.getByName(name) if marks.hasByName(name) else None

    def insert(self, name, text):
        # One cursor per bookmark: each text goes after the previous one.
        cur = self.cursors.get(name)
        if cur is None:
            mark = self.bookmark(name)
            if mark is None:
                return False
            anchor = mark.getAnchor()
            cur = anchor.getText().createTextCursorByRange(anchor.getEnd())
            self.cursors[name] = cur
        body = cur.getText()
        lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
        for i, line in enumerate(lines):
            if i:
                body.insertControlCharacter(cur, LINE_BREAK, False)
            if line:
                body.insertString(cur, line, False)
        return True

    def text(self, name):
        # The paragraph that holds the bookmark, as the reader sees it.
        mark = self.bookmark(name)
        if mark is None:
            return None
        anchor = mark.getAnchor()
        cur = anchor.getText().createTextCursorByRange(anchor.getStart())
        cur.gotoStartOfParagraph(False)
        cur.gotoEndOfParagraph(True)
        return cur.getString()

    def save(self, path=None):
        doc = self.need_doc()
        url = uno.systemPathToFileUrl(os.path.abspath(path)) if path else doc.getURL()
        doc.storeToURL(url, props(FilterName=WORD97, Overwrite=True))
        return True

    def close(self):
        if self.doc is not None:
            try:
                self.doc.close(True)
            except Exception:
                try:
                    self.doc.dispose()
                except Exception:
                    pass
        self.doc = None
        self.cursors = {}
        return True

    def template(self, path, title, lines):
        # A new document: the title, then one paragraph per [caption, bookmark]
        # with the bookmark at its end.
        self.close()
        doc = self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                props(Hidden=True))
        try:
            body = doc.getText()
            cur = body.createTextCursor()
            cur.setPropertyValue("CharWeight", 150.0)
            cur.setPropertyValue("CharHeight", 16.0)
            body.insertString(cur, title, False)
            body.insertControlCharacter(cur, PARAGRAPH_BREAK, False)
            cur.setPropertyValue("CharWeight", 100.0)
            cur.setPropertyValue("CharHeight", 11.0)
            for caption, name in lines:
                # A caption alone in capitals heads a block.
                heading = not name and caption.isupper()
                cur.setPropertyValue("CharWeight", 150.0 if heading else 100.0)
                if heading:
                    body.insertControlCharacter(cur, PARAGRAPH_BREAK, False)
                body.insertString(cur, caption, False)
                cur.setPropertyValue("CharWeight", 100.0)
                if name:
                    mark = doc.createInstance("com.sun.star.text.Bookmark")
                    mark.setName(name)
                    body.insertTextContent(cur, mark, False)
                    # A bookmark that ends its paragraph comes back from
                    # the Word format at the start of the next one.
                    body.insertString(cur, " ", False)
                body.insertControlCharacter(cur, PARAGRAPH_BREAK, False)
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)),
                           props(FilterName=WORD97, Overwrite=True))
        finally:
            doc.close(True)
        return True

    def quit(self):
        self.close()
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def answer(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.stderr.write("usage: blword.py WORKDIR\n")
        return 2
    try:
        office = Office(sys.argv[1])
    except Exception as e:
        answer({"ok": False, "error": str(e)})
        return 1
    answer({"ok": True, "value": "ready"})
    try:
        for raw in sys.stdin.buffer:
            raw = raw.decode("utf-8", "replace")
            if not raw.strip():
                continue
            try:
                req = json.loads(raw)
                cmd = req.get("cmd")
                if cmd == "quit":
                    break
                elif cmd == "open":
                    value = office.open(req["path"])
                elif cmd == "has":
                    value = office.bookmark(req["name"]) is not None
                elif cmd == "bookmarks":
                    value = list(office.need_doc().getBookmarks().getElementNames())
                elif cmd == "insert":
                    value = office.insert(req["name"], req.get("text", ""))
                elif cmd == "text":
                    value = office.text(req["name"])
                elif cmd == "alltext":
                    value = office.need_doc().getText().getString()
                elif cmd == "save":
                    value = office.save(req.get("path"))
                elif cmd == "pdf":
                    doc = office.need_doc()
                    doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(req["path"])),
                                   props(FilterName="writer_pdf_Export", Overwrite=True))
                    value = True
                elif cmd == "close":
                    value = office.close()
                elif cmd == "template":
                    lines = req.get("lines") or STANDARD_LINES
                    title = req.get("title") or STANDARD_TITLE
                    value = office.template(req["path"], title, lines)
                else:
                    raise RuntimeError("Requête inconnue : %s" % cmd)
                answer({"ok": True, "value": value})
            except Exception as e:
                answer({"ok": False, "error": str(e) or type(e).__name__})
    finally:
        office.quit()
    answer({"ok": True, "value": "bye"})
    return 0


if __name__ == "__main__":
    sys.exit(main())
