#pragma once
// Helpers of the report tests: reading back PDF and spreadsheet files with
// the machine's own tools; a table of rows in the test database.
#include <QJsonArray>
#include <QJsonDocument>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace RepTest {

inline QString run(const QString &prog, const QStringList &args)
{
    QProcess p;
    p.start(prog, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of a PDF (pages first..last, 0 = all), layout kept.
inline QString pdfText(const QString &pdf, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// Each word of a PDF with its box in points from the page's top-left corner
// (pdftotext -bbox), pages one after the other.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};
inline QList<PdfWord> pdfWords(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble(),
                    m.captured(5).replace(QLatin1String("&apos;"), QLatin1String("'"))
                            .replace(QLatin1String("&quot;"), QLatin1String("\""))
                            .replace(QLatin1String("&lt;"), QLatin1String("<"))
                            .replace(QLatin1String("&gt;"), QLatin1String(">"))
                            .replace(QLatin1String("&amp;"), QLatin1String("&"))});
    }
    return out;
}
inline double mmToPt(double mm) { return mm * 72.0 / 25.4; }

// Where a text is missing from a PDF: empty when every word of `text` is
// there, in order, and lies inside its page without running over another
// word; else what is wrong.  A word wrapped inside its place may go on
// the next lines (its pieces one under the other, whatever the alignment); words of other places
// may come between.
inline QString pdfMissing(const QString &pdf, const QString &text)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    QList<QSizeF> pages;
    for (auto it = pageRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    const QList<PdfWord> words = pdfWords(pdf);
    QList<int> used;
    qsizetype at = 0;
    for (const QString &token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QString rest;
        QList<int> pieces;
        // the token from each word that begins it, till one holds it whole
        for (qsizetype s = at; s < words.size() && (pieces.isEmpty() || !rest.isEmpty()); ++s) {
        if (!token.startsWith(words.at(s).text) || words.at(s).text.isEmpty())
            continue;
        rest = token.mid(words.at(s).text.size());
        pieces = {int(s)};
        for (qsizetype i = s + 1; i < words.size() && !rest.isEmpty(); ++i) {
            const PdfWord &w = words.at(i);
            if (w.text.isEmpty() || !rest.startsWith(w.text))
                continue;
            {
                // a piece goes on a following line of the same place
                const PdfWord &prev = words.at(pieces.last());
                if (w.page != prev.page || w.yMin < prev.yMax - 1 || w.yMin > prev.yMax + 2 * (prev.yMax - prev.yMin)
                    || (w.xMin > prev.xMin + 1 && (w.xMin >= prev.xMax || w.xMax <= prev.xMin)))
                    continue;
            }
            pieces << int(i);
            rest = rest.mid(w.text.size());
        }
        }
        if (pieces.isEmpty() || !rest.isEmpty())
            return QStringLiteral("\"%1\" of \"%2\" not found whole (missing \"%3\")").arg(token, text, rest);
        used << pieces;
        at = pieces.last() + 1;
    }
    for (int i : used) {
        const PdfWord &w = words.at(i);
        const QSizeF page = pages.value(w.page - 1);
        if (w.xMin < 0 || w.yMin < 0 || w.xMax > page.width() || w.yMax > page.height())
            return QStringLiteral("\"%1\" lies outside its page").arg(w.text);
        for (qsizetype j = 0; j < words.size(); ++j) {
            const PdfWord &o = words.at(j);
            if (used.contains(int(j)) || o.page != w.page)
                continue;
            const double dx = qMin(w.xMax, o.xMax) - qMax(w.xMin, o.xMin);
            const double dy = qMin(w.yMax, o.yMax) - qMax(w.yMin, o.yMin);
            if (dx > 1 && dy > 0.4 * qMin(w.yMax - w.yMin, o.yMax - o.yMin))
                return QStringLiteral("\"%1\" runs over \"%2\"").arg(w.text, o.text);
        }
    }
    return QString();
}

// The longest value of a column of `length` characters: words of `words`
// over and over, cut to the length (its last word may be cut short).
inline QString longest(const QString &words, int length)
{
    QString s;
    while (s.size() < length)
        s += words + QLatin1Char(' ');
    s.truncate(length);
    if (s.endsWith(QLatin1Char(' ')))
        s[length - 1] = QLatin1Char('x');
    return s;
}

inline int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline int pdfImages(const QString &pdf)
{
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return qMax(0, int(lines.size()) - 2);   // two header lines
}

// A member of a zip file (an .xlsx workbook).
inline QString unzipMember(const QString &zip, const QString &member)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
}

// The cells of a sheet of a workbook, row by row, shared or inline strings;
// a formula reads "=FORMULA:..." and a number "NUM:...".
inline QList<QStringList> xlsxRows(const QString &path, int sheet = 1)
{
    const QString script = QStringLiteral(R"PY(
import sys, zipfile, re, json
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
rows = []
for r in ET.fromstring(z.read('xl/worksheets/sheet%s.xml' % sys.argv[2])).iter('{%s}row' % ns['m']):
    cells = {}
    for c in r.findall('m:c', ns):
        ref = c.get('r'); col = 0
        for ch in re.match(r'[A-Z]+', ref).group(0):
            col = col * 26 + ord(ch) - 64
        t = c.get('t'); v = c.find('m:v', ns); f = c.find('m:f', ns)
        if f is not None:
            text = '=FORMULA:' + (f.text or '')
        elif t == 's':
            text = shared[int(v.text)]
        elif t == 'inlineStr':
            text = ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))
        else:
            text = '#' + t if t else ('NUM:' + v.text if v is not None else '')
        # what a spreadsheet shows: _xHHHH_ escapes decoded
        cells[col - 1] = re.sub(r'_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), text)
    n = max(cells) + 1 if cells else 0
    rows.append([cells.get(i, '') for i in range(n)])
print(json.dumps(rows))
)PY");
    const QString out = run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, QString::number(sheet)});
    QList<QStringList> rows;
    const QJsonArray arr = QJsonDocument::fromJson(out.toUtf8()).array();
    for (const QJsonValue &r : arr) {
        QStringList cells;
        for (const QJsonValue &c : r.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

// A table of the test database: TBREPTEST (ID, TYP, LIB, DPOSE, MONTANT),
// `rows` rows, readable by the given roles.
inline bool createRepTable(const QString &dbPath, int rows, const QStringList &roles,
                           const QString &name = QStringLiteral("TBREPTEST"))
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("reptest_setup"));
        db.setDatabaseName(dbPath);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(QStringLiteral("x"));
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, TYP VARCHAR(20),"
                                         " LIB VARCHAR(80), DPOSE DATE, MONTANT NUMERIC(15,2))").arg(name));
        for (const QString &r : roles)
            ok = ok && q.exec(QStringLiteral("GRANT SELECT ON %1 TO ROLE %2").arg(name, r));
        ok = ok && db.transaction();
        ok = ok && q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(name));
        const QStringList types{QStringLiteral("60 Hélices"), QStringLiteral("72 Moteurs"),
                                QStringLiteral("74 Allumage")};
        for (int i = 1; ok && i <= rows; ++i) {
            q.addBindValue(i);
            q.addBindValue(types.at(int(qint64(i - 1) * 3 / rows)));
            q.addBindValue(QStringLiteral("Magnéto n°%1 — révision générale").arg(i));
            q.addBindValue(QDate(2024, 1, 1).addDays(i));
            q.addBindValue(QStringLiteral("%1.50").arg(i));
            ok = q.exec();
        }
        if (!ok)
            qWarning("%s", qPrintable(q.lastError().text() + db.lastError().text()));
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reptest_setup"));
    return ok;
}

} // namespace RepTest
