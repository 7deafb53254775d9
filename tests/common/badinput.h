#pragma once
// Bad input for the entry screens' tests: the values to type per kind of
// field (rows of a _data table), and a snapshot of the tables behind a
// screen to prove that a refused entry wrote nothing.
//
// Each add*Cases function adds the columns "value" (QString: what is typed)
// and "expect" (QString: what the screen has to do with it):
//   "stored"    good input: saved and read back exactly as typed;
//   "required"  refused: the field may not be empty;
//   "length"    refused: longer than the column;
//   "control"   refused: a control character in a single-line field;
//   "number"    refused: not a number the field holds;
//   "negative"  refused: a negative where the field takes none;
//   "zero"      "-0": refused, or stored as 0 (never as a negative);
//   "date"      refused: not a date;
//   "bounds"    refused: a date out of the screen's bounds.
// A test maps the refusals to its field's message (a key phrase of it).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace TestSupport {

// The accents, apostrophes and typographic signs a French text holds: good
// input that has to come back exactly.
QString accentedText();

struct TextField {
    int length = 32;           // the column's length in characters
    bool required = false;     // empty / blanks refused
    bool singleLine = true;    // tab, line breaks refused
    QString wide = QStringLiteral("\U0001F600");   // a 4-byte UTF-8 character
};
// Empty and blanks (refused or stored per `required`), one over the length,
// the wide character at the limit and one over, injection strings (stored
// as typed), control characters, the accented text (cut to the length).
void addTextCases(const TextField &field);

struct NumberField {
    bool negative = false;     // a negative is taken
    bool decimals = true;      // "12,5" is taken
};
// Letters, "12,5,3", "1e400", 20 digits, a negative, "-0", spaces inside,
// injection strings.
void addNumberCases(const NumberField &field);

// "12/", "31/02/2026", "00/00/0000", "14/12/2026xyz"; with `bounded` the
// years 0001 and 9999 too.
void addDateCases(bool bounded);

// One row: its name, what is typed, what the screen has to do with it.
struct BadCase {
    QString name, value, expect;
};
// The same rows as lists, for a table that adds columns of its own (one
// row per screen and case).
QList<BadCase> textCases(const TextField &field);
QList<BadCase> numberCases(const NumberField &field);
QList<BadCase> dateCases(bool bounded);

// The first column of the first row of a read ("?" bound in order to
// `values`) through a plain connection, as text: what a good entry stored.
QString readText(const QString &database, const QString &sql, const QVariantList &values = {});

// All rows of some tables, each as text, in the order of their primary key
// (of every column when a table has none), read through a plain connection
// of its own: taken before an entry, compared with one taken after.
class TableSnapshot {
public:
    // `database` as the workstation opened it: an embedded path, or
    // "host:path" (then as SYSDBA with the server's password).
    TableSnapshot(const QString &database, const QStringList &tables);
    // Reads the tables again: empty when nothing changed, otherwise the
    // first difference ("TBCLIENT row 3: ... / ...").
    QString changes() const;
    // The first difference between two snapshots, empty when equal.
    static QString difference(const TableSnapshot &before, const TableSnapshot &after);
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    int rows(const QString &table) const;

private:
    QString m_database;
    QStringList m_tables;
    QList<QList<QStringList>> m_rows;   // per table
    bool m_ok = false;
    QString m_error;
};

} // namespace TestSupport

// QVERIFY-style: fails the test with the first change since `snapshot`.
#define TAV_VERIFY_UNCHANGED(snapshot)                                           \
    do {                                                                         \
        QVERIFY2((snapshot).ok(), qPrintable((snapshot).error()));               \
        const QString tavChanges_ = (snapshot).changes();                        \
        QVERIFY2(tavChanges_.isEmpty(), qPrintable(tavChanges_));                \
    } while (false)
