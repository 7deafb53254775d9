/*
 * Unit tests for the static helpers of TDataModule1 (called DM here), SqlStmt and IniFile. Most
 * are data-driven: a _data slot fills a table and its partner slot fetches and checks each row.
 * They cover turning typed text into SQL literals (SqlString) or bound values with error text
 * (SqlValue), and 32-bit integer range checks. They also cover hour/minute conversion both ways,
 * money rounding, error-message layouts, and the file, picture and ini helpers. Date and integer
 * inputs go through both SqlValue and SqlStmt's binders, so the two must agree. openMyFile swaps a
 * Platform hook for a recorder and resets it afterwards.
 */
#include "datamodule.h"
#include "platform.h"
#include "inifile.h"
#include "sqlstmt.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using DM = TDataModule1;

class TstUtils : public QObject {
    Q_OBJECT
private slots:
    void sqlString_data();
    void sqlString();
    void sqlValue();
    void maskedDate_data();
    void maskedDate();
    void integerRange_data();
    void integerRange();
    void mintoHeure_data();
    void mintoHeure();
    void sqlHeureToMin_data();
    void sqlHeureToMin();
    void roundTrip();
    void controleSaisieHeure_data();
    void controleSaisieHeure();
    void money_data();
    void money();
    void errorLayouts();
    void shownTextKeepsShape();
    void fileVersion();
    void openMyFile();
    void loadPicture();
    void iniFile();
};

void TstUtils::sqlString_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("expected");
    // Empty input gives null whatever the type, and type names are matched regardless of case
    // ("DATE", "String").
    QTest::newRow("empty string") << "" << "string" << "null";
    QTest::newRow("empty integer") << "" << "integer" << "null";
    QTest::newRow("empty date") << "" << "DATE" << "null";
    // An untouched date mask, with its slashes and blanks, counts as empty.
    QTest::newRow("masked empty date") << "  /  /    " << "date" << "null";
    // Blanks alone are trimmed to an empty quoted string rather than null, unlike truly empty
    // input.
    QTest::newRow("blanks only") << "   " << "string" << "''";
    QTest::newRow("date") << "05/03/2021" << "date" << "'2021-03-05'";
    // Blanks around the text are trimmed and the inner quote is doubled.
    QTest::newRow("quote and spaces") << "  O'Neil " << "String" << "'O''Neil'";
    // Tab, CR and LF at the ends go the same way as blanks.
    QTest::newRow("control chars") << "\tabc\r\n" << "string" << "'abc'";
    // A decimal comma becomes a dot, and numbers are written unquoted.
    QTest::newRow("currency comma") << "12,50" << "currency" << "12.50";
    QTest::newRow("integer trimmed") << " 42 " << "integer" << "42";
}

void TstUtils::sqlString()
{
    QFETCH(QString, s);
    QFETCH(QString, typ);
    QFETCH(QString, expected);
    QCOMPARE(DM::SqlString(s, typ), expected);
}

void TstUtils::sqlValue()
{
    QString err;
    // SqlValue gives a typed QVariant instead of a literal; empty input and an empty date mask
    // give a null one without setting err.
    QVERIFY(DM::SqlValue("", "string", &err).isNull());
    QCOMPARE(DM::SqlValue(" 42 ", "integer", &err).toLongLong(), 42LL);
    QVERIFY(err.isEmpty());
    QCOMPARE(DM::SqlValue("05/03/2021", "date", &err).toDate(), QDate(2021, 3, 5));
    QVERIFY(DM::SqlValue("  /  /    ", "date", &err).isNull());
    QVERIFY(err.isEmpty());
    // A key that is not a whole number never reaches the server as 0.
    DM::SqlValue("12a", "integer", &err);
    QVERIFY(!err.isEmpty());
    err.clear();
    DM::SqlValue("31/02/2021", "date", &err);
    QVERIFY(!err.isEmpty());
    // SqlStmt::integer records a bind error instead of placing text with SQL in it into the
    // statement.
    SqlStmt s;
    s << "WHERE ID=";
    s.integer("1 OR 1=1");
    QVERIFY(!s.bindError().isEmpty());
}

void TstUtils::maskedDate_data()
{
    QTest::addColumn<QString>("s");
    // dd/mm/yyyy with a four-digit year must form a real calendar date. After it, only a blank, or
    // a blank and a time as in a timestamp, may follow.
    QTest::addColumn<QDate>("expected");   // invalid: refused with a message
    QTest::newRow("typed") << "14/12/2026" << QDate(2026, 12, 14);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("with the time of a timestamp") << "14/12/2026 10:30:00" << QDate(2026, 12, 14);
    QTest::newRow("blank after") << "14/12/2026 " << QDate(2026, 12, 14);
    QTest::newRow("text after the year") << "14/12/2026xyz" << QDate();
    QTest::newRow("text after a blank") << "14/12/2026 x" << QDate();
    QTest::newRow("another separator") << "14x12x2026" << QDate();
    QTest::newRow("partial") << "14/12/20" << QDate();
    QTest::newRow("no such day") << "29/02/2023" << QDate();
    QTest::newRow("quote") << "14/12/2026' OR '1'='1" << QDate();
}

void TstUtils::maskedDate()
{
    QFETCH(QString, s);
    QFETCH(QDate, expected);
    QString err;
    const QVariant v = DM::SqlValue(s, "date", &err);
    QCOMPARE(v.toDate(), expected);
    // err is empty exactly when the date is valid, and SqlStmt::date must refuse the same inputs
    // through bindError.
    QCOMPARE(err.isEmpty(), expected.isValid());
    SqlStmt st;
    st << "UPDATE TBAVION SET DFINACT=";
    st.date(s);
    QCOMPARE(st.bindError().isEmpty(), expected.isValid());
}

void TstUtils::integerRange_data()
{
    // The driver writes a 64-bit value into a 32-bit parameter without a word:
    // 4294967297 would reach the column as 1.
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("fits");
    // The bounds are those of a signed 32-bit integer, −2147483648 to 2147483647.
    QTest::newRow("highest") << "2147483647" << true;
    QTest::newRow("lowest") << "-2147483648" << true;
    QTest::newRow("one over") << "2147483648" << false;
    QTest::newRow("one under") << "-2147483649" << false;
    QTest::newRow("2^32 + 1") << "4294967297" << false;
    QTest::newRow("ten digits") << "9999999999" << false;
    // SqlHeureToMin does not wrap, so 99999999 h gives "5999999940", which is past the upper
    // bound.
    QTest::newRow("99999999 h in minutes") << DM::SqlHeureToMin("99999999", "00") << false;
    QTest::newRow("twenty digits") << "99999999999999999999" << false;
}

void TstUtils::integerRange()
{
    QFETCH(QString, s);
    QFETCH(bool, fits);
    // isWholeNumber, SqlValue and SqlStmt::integer must all draw the line at the same place.
    QCOMPARE(DM::isWholeNumber(s), fits);
    QString err;
    const QVariant v = DM::SqlValue(s, "integer", &err);
    QCOMPARE(err.isEmpty(), fits);
    if (fits)
        QCOMPARE(v.toString(), s);
    else
        QVERIFY2(err.contains(s) && err.contains("2147483647"), qPrintable(err));
    SqlStmt st;
    st << "UPDATE TBAVION SET MTOW=";
    st.integer(s);
    QCOMPARE(st.bindError().isEmpty(), fits);
}

void TstUtils::mintoHeure_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    // The hour part carries the sign and the minute part is always two unsigned digits. That is
    // why −30 becomes "-0" and "30": the sign survives even with zero hours.
    QTest::newRow("zero") << 0 << "0" << "00";
    QTest::newRow("-30") << -30 << "-0" << "30";
    QTest::newRow("-90") << -90 << "-1" << "30";
    QTest::newRow("125") << 125 << "2" << "05";
    QTest::newRow("61") << 61 << "1" << "01";
    QTest::newRow("60") << 60 << "1" << "00";
}

void TstUtils::mintoHeure()
{
    QFETCH(int, min);
    QFETCH(QString, h);
    QFETCH(QString, m);
    QCOMPARE(DM::MintoHeure(min, "h"), h);
    QCOMPARE(DM::MintoHeure(min, "m"), m);
    // The part selector is case-sensitive; anything but "h" or "m" gives an empty string.
    QCOMPARE(DM::MintoHeure(min, "H"), QString());
}

void TstUtils::sqlHeureToMin_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("expected");
    // The result is SQL text: "null" when either part is empty or not a whole number.
    QTest::newRow("empty hours") << "" << "10" << "null";
    QTest::newRow("empty minutes") << "2" << "" << "null";
    QTest::newRow("not a number") << "2h" << "05" << "null";
    QTest::newRow("2h05") << "2" << "05" << "125";
    // The hour sign applies to the whole value: −1 h 30 is −(60 + 30) = −90, and "-0" with 30
    // gives −30.
    QTest::newRow("-1h30") << "-1" << "30" << "-90";
    QTest::newRow("-0h30") << "-0" << "30" << "-30";
    QTest::newRow("zero") << "0" << "00" << "0";
    // not wrapped: the bound statement refuses what a column cannot hold
    QTest::newRow("99999999h00") << "99999999" << "00" << "5999999940";
    // −35791394 × 60 − 9 = −2147483649, one below the 32-bit minimum, returned as is for the
    // binder to refuse.
    QTest::newRow("-35791394h09") << "-35791394" << "09" << "-2147483649";
}

void TstUtils::sqlHeureToMin()
{
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(QString, expected);
    QCOMPARE(DM::SqlHeureToMin(h, m), expected);
}

void TstUtils::roundTrip()
{
    // What is shown is written back unchanged.
    for (int min : {-12345, -90, -61, -60, -59, -30, -1, 0, 1, 59, 60, 125, 99999}) {
        // Splitting with MintoHeure and joining with SqlHeureToMin must return the number. The −59
        // to −1 cases depend on "-0" keeping the sign.
        const QString back = DM::SqlHeureToMin(DM::MintoHeure(min, "h"), DM::MintoHeure(min, "m"));
        QCOMPARE(back, QString::number(min));
    }
}

void TstUtils::controleSaisieHeure_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<bool>("neg");
    QTest::addColumn<bool>("ok");
    // Minutes must be 0 to 59, and negative hours, "-0" included, pass only when neg allows them.
    QTest::newRow("ok") << "12" << "30" << false << true;
    QTest::newRow("60 minutes") << "12" << "60" << false << false;
    QTest::newRow("59 minutes") << "0" << "59" << false << true;
    QTest::newRow("negative refused") << "-1" << "30" << false << false;
    QTest::newRow("negative allowed") << "-1" << "30" << true << true;
    QTest::newRow("minus zero refused") << "-0" << "30" << false << false;
    QTest::newRow("empty minutes") << "1" << "" << true << false;
    QTest::newRow("empty hours") << "" << "10" << true << false;
    QTest::newRow("negative minutes") << "1" << "-5" << true << false;
    QTest::newRow("letters") << "1a" << "5" << true << false;
    // hours x 60 + minutes must fit the 32-bit minute columns
    QTest::newRow("highest") << "35791394" << "07" << false << true;
    QTest::newRow("one minute over") << "35791394" << "08" << false << false;
    QTest::newRow("lowest") << "-35791394" << "08" << true << true;
    QTest::newRow("one minute under") << "-35791394" << "09" << true << false;
    QTest::newRow("99999999 h") << "99999999" << "00" << false << false;
    QTest::newRow("-9999999999 h") << "-9999999999" << "00" << true << false;
    QTest::newRow("2147483648 h") << "2147483648" << "00" << false << false;
    QTest::newRow("eighteen digits") << "999999999999999999" << "59" << true << false;
}

void TstUtils::controleSaisieHeure()
{
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(bool, neg);
    QFETCH(bool, ok);
    QCOMPARE(DM::ControleSaisieHeure(h, m, neg), ok);
}

void TstUtils::money_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // CompleteCurrency gives two decimals with a dot. A comma, a trailing blank, inf, nan or
    // blanks alone give an empty string, while a leading blank is accepted.
    QTest::newRow("complete 7") << "complete" << "7" << "" << "7.00";
    QTest::newRow("complete 12.5") << "complete" << "12.5" << "" << "12.50";
    QTest::newRow("complete comma") << "complete" << "7,5" << "" << "";
    QTest::newRow("complete trailing space") << "complete" << "3 " << "" << "";
    QTest::newRow("complete leading space") << "complete" << "  3" << "" << "3.00";
    QTest::newRow("complete inf") << "complete" << "inf" << "" << "";
    QTest::newRow("complete nan") << "complete" << "nan" << "" << "";
    QTest::newRow("complete blank") << "complete" << "  " << "" << "";
    QTest::newRow("complete negative") << "complete" << "-1.234" << "" << "-1.23";
    // Halves are rounded away from zero: 2.345 becomes 2.35 and −0.125 becomes −0.13.
    QTest::newRow("complete half up") << "complete" << "2.345" << "" << "2.35";
    // TTCTvaToHt divides by 1 + rate/100, so 120 at 20 gives 100.00. A rate of −100 makes that
    // divisor zero and yields an empty string.
    QTest::newRow("ttc to ht") << "ht" << "120" << "20" << "100.00";
    QTest::newRow("ttc to ht div zero") << "ht" << "120" << "-100" << "";
    QTest::newRow("ht to ttc") << "ttc" << "100" << "5.5" << "105.50";
    QTest::newRow("ht to ttc bad") << "ttc" << "100" << "x" << "";
    // TTCHtToTva is (ttc − ht) / ht × 100: (120 − 100) / 100 × 100 = 20.00. An ht of 0 gives an
    // empty string.
    QTest::newRow("rate") << "tva" << "120" << "100" << "20.00";
    QTest::newRow("rate ht zero") << "tva" << "120" << "0" << "";
    // exact fractions rounded once, a half cent away from zero
    QTest::newRow("complete half cent binary") << "complete" << "1.005" << "" << "1.01";
    QTest::newRow("complete negative half") << "complete" << "-0.125" << "" << "-0.13";
    QTest::newRow("ht just under a half") << "ht" << "10.01" << "20" << "8.34";
    // 1.4819999 / 1.2 = 1.23499991…, rounded once to 1.23 rather than by way of 1.235 up to 1.24.
    QTest::newRow("ht 1.2349999") << "ht" << "1.4819999" << "20" << "1.23";
    QTest::newRow("ttc half cent") << "ttc" << "0.05" << "10" << "0.06";
    QTest::newRow("ttc exact half") << "ttc" << "10.05" << "5" << "10.55";
    // (0.99 − 8) / 8 × 100 = −87.625, and away from zero that is −87.63.
    QTest::newRow("rate negative half") << "tva" << "0.99" << "8" << "-87.63";
    QTest::newRow("complete exponent") << "complete" << "1.2345e2" << "" << "123.45";
    // past 128 bits of arithmetic: no amount rather than a wrapped one
    QTest::newRow("ht rate of 32 decimals") << "ht" << ".0300" << "000.00000004000062001400000000000062" << "";
    QTest::newRow("ttc 30 digits, rate of 30 decimals") << "ttc" << "999999999999999999999999999999"
                                                        << "0.000000000000000000000000000001" << "";
    QTest::newRow("rate 30 digits over 30 decimals") << "tva" << "123456789012345678901234567890"
                                                     << "0.000000000000000000000000000001" << "";
}

void TstUtils::money()
{
    QFETCH(QString, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QString r;
    if (op == "complete")
        r = DM::CompleteCurrency(a);
    else if (op == "ht")
        r = DM::TTCTvaToHt(a, b);
    else if (op == "ttc")
        r = DM::HtTvaToTTc(a, b);
    else
        r = DM::TTCHtToTva(a, b);
    QCOMPARE(r, expected);
}

void TstUtils::errorLayouts()
{
    const QString S = "SELECT 1", M = "boom";
    // Each layout places "Erreur", the message, "dans" and the statement with its own blanks and
    // \r breaks. A leaves out the message altogether.
    QCOMPARE(DM::errorText(ErrLayout::A, S, M), QString("Erreur dans SELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::B, S, M), QString("Erreur dans SELECT 1\rboom"));
    QCOMPARE(DM::errorText(ErrLayout::C, S, M), QString("Erreur\rboom\rdans\rSELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::D, S, M), QString("Erreur\rboomdans\rSELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::E, S, M), QString("Erreur \rboom\rdans\rSELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::F, S, M), QString("Erreur\rboom\r dans SELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::FDoc, S, M), QString("Erreur\rboom\r dans \rSELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::G, S, M), QString("Erreur boom\rdans SELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::H, S, M), QString("Erreur boom dans SELECT 1"));
    QCOMPARE(DM::errorText(ErrLayout::I, S, M), QString("Erreur : boom\rdans SELECT 1"));
}

void TstUtils::shownTextKeepsShape()
{
    // The pieces of the list are joined by \n. Each binder appends a "?" and stores a value.
    SqlStmt s{"SELECT VPARAM", "FROM TBPARAM ", "WHERE CPARAM="};
    s.str("O'Neil");
    s << "AND X='?' AND D=";
    s.date("05/03/2021");
    QCOMPARE(s.text(), QString("SELECT VPARAM\nFROM TBPARAM \nWHERE CPARAM=?\nAND X='?' AND D=?"));
    // A '?' inside a quoted literal added with << is kept as text, so shownText substitutes only
    // the two bound values.
    QCOMPARE(s.shownText(), QString("SELECT VPARAM\nFROM TBPARAM \nWHERE CPARAM='O''Neil'\nAND X='?' AND D='2021-03-05'"));
    QCOMPARE(s.values().size(), 2);
}

void TstUtils::fileVersion()
{
    // The build stamps the version into every program.
    const QString v = DM::GetFileVersion(QCoreApplication::applicationFilePath());
    // The version is the first two dot-separated parts of TAV_PROJECT_VERSION. A file with no
    // version stamp, or no file at all, gives an empty string.
    QCOMPARE(v, QString(TAV_PROJECT_VERSION).section('.', 0, 1));
    QVERIFY(!v.isEmpty());
    QCOMPARE(DM::GetFileVersion("/bin/true"), QString());
    QCOMPARE(DM::GetFileVersion("/no/such/file"), QString());
}

void TstUtils::openMyFile()
{
    // The folders are isolated before DM is constructed, since construction creates the data and
    // documents folders.
    TestSupport::isolateFolders();
    DM dm;
    QStringList opened;
    bool answer = true;
    // The hook records each target and returns answer, so no real program is launched.
    Platform::hooks().openWithAssociatedProgram = [&](const QString &t) { opened << t; return answer; };
    // A missing file is reported without calling the hook. A MAILTO: target skips the file check,
    // and success returns an empty string.
    QCOMPARE(dm.OpenMyFile("/no/such.pdf"), QString("Le fichier /no/such.pdf est introuvable"));
    QVERIFY(opened.isEmpty());
    QCOMPARE(dm.OpenMyFile("MAILTO:a@b.fr"), QString());
    QCOMPARE(opened, QStringList{"MAILTO:a@b.fr"});
    QTemporaryDir dir;
    const QString f = dir.path() + "/x.pdf";
    QFile(f).open(QIODevice::WriteOnly);
    answer = false;
    // no viewer: the file is there, and the message says where and why it stays closed
    QCOMPARE(dm.OpenMyFile(f), "Impossible de lancer " + f + "\r" + QString::fromUtf8("association non trouvée") + "\r\r"
             + QString::fromUtf8("Le fichier est bien enregistré dans ") + QDir::toNativeSeparators(dir.path())
             + " sous le nom x.pdf.\r" + QString::fromUtf8("Aucun programme de ce poste n'ouvre les fichiers PDF : "
                                                           "installez-en un pour les lire."));
    // The hook is restored so later code sees the platform's own launcher.
    Platform::resetHooks();
    // Creation makes the data folder and the documents folder.
    QVERIFY(QDir(dm.ApplicationDataDir).exists());
    QVERIFY(dm.ApplicationDataDir.endsWith("/Tavelmir"));
    QVERIFY(dm.MesDocDir.endsWith('/'));
    QVERIFY(dm.ApplicationDir.endsWith('/'));
    QCOMPARE(dm.Tab_Color[10], 0xFF0000u);
    QCOMPARE(dm.Tab_Color[14], 0x00FFFFu);
}

void TstUtils::loadPicture()
{
    QTemporaryDir dir;
    QImage src(12, 8, QImage::Format_RGB32);
    src.fill(Qt::red);
    QVERIFY(src.save(dir.path() + "/logo.jpg", "JPEG"));
    QImage img;
    // An empty file name fails. The folder works with or without a trailing slash, and the image
    // keeps its 12 × 8 size.
    QVERIFY(!DM::LoadJPEGPictureFile(img, dir.path(), ""));
    QVERIFY(DM::LoadJPEGPictureFile(img, dir.path(), "logo.jpg"));
    QCOMPARE(img.size(), QSize(12, 8));
    QVERIFY(DM::LoadJPEGPictureFile(img, dir.path() + "/", "logo.jpg"));
    QVERIFY(!DM::LoadJPEGPictureFile(img, dir.path(), "missing.jpg"));
}

void TstUtils::iniFile()
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/param.ini";
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[server]\r\nprotocol=TCP/IP\r\n[DATABASE]\r\nPath=C:\\Program Files\\base\\DB.FDB\r\n");
    }
    IniFile ini(p);
    QVERIFY(ini.load());
    // Section and key names match regardless of case, and values keep their backslashes and
    // CRLF-free text.
    QCOMPARE(ini.value("SERVER", "PROTOCOL"), QString("TCP/IP"));
    QCOMPARE(ini.value("database", "PATH"), QString("C:\\Program Files\\base\\DB.FDB"));
    // The third argument is returned when the key is absent.
    QCOMPARE(ini.value("DATABASE", "USER", "SYSDBA"), QString("SYSDBA"));
    // A new key is added to an existing section, and after save and reload it sits beside the keys
    // already there.
    ini.setValue("DATABASE", "user", "GERANT");
    QVERIFY(ini.save());
    IniFile again(p);
    QVERIFY(again.load());
    QCOMPARE(again.value("Database", "User"), QString("GERANT"));
    QCOMPARE(again.value("DATABASE", "PATH"), QString("C:\\Program Files\\base\\DB.FDB"));
}

QTEST_MAIN(TstUtils)
#include "tst_utils.moc"
