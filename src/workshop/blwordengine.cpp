/*
 * Runs a helper script, copied out of the program's resources into a private temporary folder,
 * under python3 with LibreOffice's path in its environment, and talks to it with one compact JSON
 * line per request and one per answer. start() launches it and waits for a first answer line;
 * every later call goes through request(), which writes a line, then readAnswer(), which loops on
 * waitHelper() until a whole line, the helper's end, a cancel or the timeout. cancel() can arrive
 * from inside that event loop: it kills the whole process group and ends the innermost wait
 * through m_wait. quit() asks the helper to stop, kills what is left and clears the cancel.
 */
#include "blwordengine.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonValue>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
// LibreOffice takes many seconds to start on a cold machine.
constexpr int kStartMs = 150000;

QString sofficePath()
{
    // TAV_SOFFICE names another installation (or none, when it names nothing).
    if (qEnvironmentVariableIsSet("TAV_SOFFICE")) {
        const QString env = qEnvironmentVariable("TAV_SOFFICE");
        return QFileInfo(env).isExecutable() ? env : QString();
    }
    // Without the variable, the first soffice on PATH wins, then the fixed Debian location; empty
    // when neither exists, which missing() then reports.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!found.isEmpty())
        return found;
    const QString deb = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return QFileInfo::exists(deb) ? deb : QString();
}

} // namespace

TBlWordEngine::TBlWordEngine() = default;

TBlWordEngine::~TBlWordEngine()
{
    quit();
}

// The checks run in a fixed order, interpreter, LibreOffice, then the bridge module at a fixed
// dist-packages path, so only the first absent piece is named; they test that files exist or are
// executable, not that they run.
QString TBlWordEngine::missing()
{
    if (!QFileInfo(kPython).isExecutable())
        return QStringLiteral("Python 3 (%1) est introuvable : le document Word ne peut pas être créé.").arg(kPython);
    if (sofficePath().isEmpty())
        return QStringLiteral("LibreOffice (paquet libreoffice-writer-nogui) est introuvable : "
                              "le document Word ne peut pas être créé.");
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/python3/dist-packages/uno.py")))
        return QStringLiteral("Le pont Python de LibreOffice (paquet python3-uno) est introuvable : "
                              "le document Word ne peut pas être créé.");
    return QString();
}

bool TBlWordEngine::running() const
{
    return m_proc && m_proc->state() == QProcess::Running;
}

bool TBlWordEngine::start()
{
    // A cancel blocks any restart until quit() clears the flag.
    if (m_cancelled) {
        m_error = QStringLiteral("Préparation annulée : le document n'a pas été créé.");
        return false;
    }
    // A running helper is kept as is, without checking the installation again.
    if (running())
        return true;
    m_error = missing();
    if (!m_error.isEmpty())
        return false;
    // The helper and the private profile live in a folder of our own,
    // removed with the engine.
    m_dir = std::make_unique<QTemporaryDir>();
    QFile src(QStringLiteral(":/workshop/blword.py"));
    const QString script = m_dir->filePath(QStringLiteral("blword.py"));
    // Opening src only proves the resource exists; QFile::copy does not overwrite, which the
    // freshly made folder makes moot.
    if (!m_dir->isValid() || !src.open(QIODevice::ReadOnly) || !QFile::copy(src.fileName(), script)) {
        m_error = QStringLiteral("Impossible de préparer le traitement de texte dans un dossier temporaire.");
        return false;
    }
    // A copy taken from Qt resources keeps the resource's read-only mode; this gives the owner
    // write access to the file.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner);
    m_proc = std::make_unique<QProcess>();
    m_proc->setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error is thrown away, so stdout carries nothing but answer lines and no second pipe
    // has to be read.
    m_proc->setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The path resolved here is handed on, so the helper gets the same soffice that missing()
    // checked.
    env.insert(QStringLiteral("TAV_SOFFICE"), sofficePath());
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    m_proc->setProcessEnvironment(env);
    // A group of its own: a cancel takes LibreOffice down with the helper.
    m_proc->setChildProcessModifier([] { ::setpgid(0, 0); });
    m_proc->start(kPython, {QStringLiteral("-I"), script, m_dir->path()});
    // The 10 s only covers launching the interpreter; LibreOffice's slow start is waited for by
    // the first readAnswer, up to kStartMs (150 s).
    if (!m_proc->waitForStarted(10000)) {
        m_error = QStringLiteral("Le traitement de texte ne démarre pas : ") + m_proc->errorString();
        m_proc.reset();
        return false;
    }
    // Start succeeds only when the first line arrives within that time and parses as an object
    // whose "ok" is true; its value is not kept.
    if (!readAnswer(nullptr, kStartMs)) {
        // Not quit(): a cancel stays known to the caller.
        killAll();
        m_proc.reset();
        m_dir.reset();
        return false;
    }
    return true;
}

void TBlWordEngine::quit()
{
    if (!m_proc) {
        m_cancelled = false;
        return;
    }
    // After a cancel the processes are already killed, so the polite quit is skipped.
    if (m_proc->state() == QProcess::Running && !m_cancelled) {
        m_proc->write("{\"cmd\":\"quit\"}\n");
        // Closing the write channel also gives the helper end of input after the quit line.
        m_proc->closeWriteChannel();
        QElapsedTimer clock;
        clock.start();
        // waitHelper also wakes on output, so the loop waits again for what is left of the 30 s
        // until the helper ends.
        while (m_proc->state() == QProcess::Running && !m_cancelled && clock.elapsed() < 30000)
            waitHelper(int(30000 - clock.elapsed()));
    }
    // Kills whatever outlived the quit or the 30 s, LibreOffice included.
    killAll();
    m_proc.reset();
    m_dir.reset();
    m_cancelled = false;
}

void TBlWordEngine::killAll()
{
    if (!m_proc || m_proc->state() == QProcess::NotRunning)
        return;
    // setpgid(0, 0) in the child made it leader of a group whose id is its pid, so the negative
    // pid signals the helper and every process in that group.
    const qint64 pid = m_proc->processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    m_proc->kill();
    m_proc->waitForFinished(5000);   // already killed: only the reaping
}

void TBlWordEngine::cancel()
{
    m_cancelled = true;
    killAll();
    // m_wait is set only while waitHelper runs; quitting it ends the innermost wait at once
    // instead of at its timer.
    if (m_wait)
        m_wait->quit();
}

void TBlWordEngine::waitHelper(int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(m_proc.get(), &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(m_proc.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // Waits can nest when the event loop runs code that calls the engine again; restoring the
    // outer pointer keeps cancel() aimed at the loop still running.
    QEventLoop *outer = m_wait;
    m_wait = &loop;
    // With the helper ended or cancelled no signal would come, and the loop would sit until the
    // timer.
    if (m_proc->state() == QProcess::Running && !m_cancelled)
        loop.exec();
    m_wait = outer;
}

bool TBlWordEngine::readAnswer(QJsonValue *value, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // A partial answer without its newline does not count; output wakes the wait and the loop
    // checks again.
    while (!m_proc->canReadLine()) {
        if (!m_cancelled && m_proc->state() == QProcess::Running && clock.elapsed() < timeoutMs)
            waitHelper(int(timeoutMs - clock.elapsed()));
        if (m_cancelled) {
            m_error = QStringLiteral("Préparation annulée : le document n'a pas été créé.");
            return false;
        }
        // A line may have arrived just before the process ended, so it is taken before the exit or
        // timeout is judged.
        if (m_proc->canReadLine())
            break;
        // The message tells a helper still running past the timeout from one that has ended.
        if (m_proc->state() != QProcess::Running || clock.elapsed() >= timeoutMs) {
            if (m_proc->state() == QProcess::Running)
                m_error = QStringLiteral("Le traitement de texte ne répond pas.");
            else
                m_error = QStringLiteral("Le traitement de texte s'est arrêté.");
            return false;
        }
    }
    // A line that is not a JSON object yields an empty object, whose missing "ok" gives the
    // "réponse illisible" error.
    const QJsonObject a = QJsonDocument::fromJson(m_proc->readLine()).object();
    if (!a.value(QStringLiteral("ok")).toBool()) {
        const QString e = a.value(QStringLiteral("error")).toString();
        m_error = QStringLiteral("Erreur du traitement de texte : ") + (e.isEmpty() ? QStringLiteral("réponse illisible") : e);
        return false;
    }
    if (value)
        *value = a.value(QStringLiteral("value"));
    return true;
}

bool TBlWordEngine::request(const QJsonObject &req, QJsonValue *value, int timeoutMs)
{
    m_error.clear();
    if (m_cancelled) {
        m_error = QStringLiteral("Préparation annulée : le document n'a pas été créé.");
        return false;
    }
    if (!running()) {
        m_error = QStringLiteral("Le traitement de texte n'est pas démarré.");
        return false;
    }
    // Compact JSON holds no raw newlines, so each request stays one line for the helper.
    m_proc->write(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    return readAnswer(value, timeoutMs);
}

bool TBlWordEngine::open(const QString &path)
{
    return request({{QStringLiteral("cmd"), QStringLiteral("open")}, {QStringLiteral("path"), path}});
}

bool TBlWordEngine::hasBookmark(const QString &name)
{
    QJsonValue v;
    // False both on a failed request and on an absent bookmark; error() is set only for the first.
    return request({{QStringLiteral("cmd"), QStringLiteral("has")}, {QStringLiteral("name"), name}}, &v) && v.toBool();
}

QStringList TBlWordEngine::bookmarks()
{
    QJsonValue v;
    QStringList out;
    // A failed request gives an empty list, like a document without bookmarks.
    if (request({{QStringLiteral("cmd"), QStringLiteral("bookmarks")}}, &v))
        for (const QJsonValue &n : v.toArray())
            out << n.toString();
    return out;
}

bool TBlWordEngine::insertAfter(const QString &name, const QString &text)
{
    QJsonValue v;
    return request({{QStringLiteral("cmd"), QStringLiteral("insert")}, {QStringLiteral("name"), name},
                    {QStringLiteral("text"), text}}, &v)
            && v.toBool();
}

QString TBlWordEngine::paragraphText(const QString &name)
{
    QJsonValue v;
    if (!request({{QStringLiteral("cmd"), QStringLiteral("text")}, {QStringLiteral("name"), name}}, &v) || v.isNull())
        return QString();
    // A value that yields a null string is turned into an empty non-null one, so a null result is
    // kept for a failure or a null answer.
    return v.toString().isNull() ? QString(QLatin1String("")) : v.toString();
}

QString TBlWordEngine::documentText()
{
    QJsonValue v;
    return request({{QStringLiteral("cmd"), QStringLiteral("alltext")}}, &v) ? v.toString() : QString();
}

bool TBlWordEngine::save(const QString &path)
{
    QJsonObject r{{QStringLiteral("cmd"), QStringLiteral("save")}};
    // Without "path" in the request the helper saves over the opened file.
    if (!path.isEmpty())
        r.insert(QStringLiteral("path"), path);
    return request(r);
}

bool TBlWordEngine::close()
{
    return request({{QStringLiteral("cmd"), QStringLiteral("close")}});
}

bool TBlWordEngine::createTemplate(const QString &path, const QString &title,
                                   const QList<QPair<QString, QString>> &lines)
{
    QJsonArray l;
    for (const auto &[caption, name] : lines)
        l.append(QJsonArray{caption, name});
    return request({{QStringLiteral("cmd"), QStringLiteral("template")}, {QStringLiteral("path"), path},
                    {QStringLiteral("title"), title}, {QStringLiteral("lines"), l}});
}

bool TBlWordEngine::exportPdf(const QString &path)
{
    return request({{QStringLiteral("cmd"), QStringLiteral("pdf")}, {QStringLiteral("path"), path}});
}
