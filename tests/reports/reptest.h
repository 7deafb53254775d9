#pragma once
// Helpers of the report tests: reading back PDF and spreadsheet files with
// the machine's own tools.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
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

// The cells of the first sheet of a workbook, row by row, shared or inline strings.
inline QList<QStringList> xlsxRows(const QString &path)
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
for r in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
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
        cells[col - 1] = text
    n = max(cells) + 1 if cells else 0
    rows.append([cells.get(i, '') for i in range(n)])
print(json.dumps(rows))
)PY");
    const QString out = run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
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

} // namespace RepTest
