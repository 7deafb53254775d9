#pragma once
// The word processor that fills work-order documents: a private headless
// LibreOffice driven by the helper script blword.py (shipped inside the
// program) through /usr/bin/python3, one JSON request and answer per line.
// Each call returns when the helper answers; while it waits the event loop
// runs, so windows repaint and a progress dialog can cancel().
#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>
#include <memory>

class QEventLoop;
class QProcess;
class QTemporaryDir;
class QJsonObject;
class QJsonValue;

class TBlWordEngine {
public:
    TBlWordEngine();
    ~TBlWordEngine();   // quits the instance it started
    TBlWordEngine(const TBlWordEngine &) = delete;
    TBlWordEngine &operator=(const TBlWordEngine &) = delete;

    // The French reason why no word processor can run here, empty when one can.
    static QString missing();

    // Starts the instance (slow: many seconds); false with error() set.
    bool start();
    bool running() const;
    void quit();   // also forgets a cancel

    bool open(const QString &path);
    bool hasBookmark(const QString &name);
    QStringList bookmarks();
    // Inserts text after the bookmark, after what was inserted there before;
    // "\n" is a line break.  False when the document has no such bookmark.
    bool insertAfter(const QString &name, const QString &text);
    // The paragraph that holds the bookmark (null when there is none).
    QString paragraphText(const QString &name);
    QString documentText();
    // Saves in the Word 97 format, over the opened file or into path.
    bool save(const QString &path = QString());
    // The opened document as a PDF file (to look at what it shows).
    bool exportPdf(const QString &path);
    bool close();
    // Writes a new document: title, then one paragraph per caption with the
    // bookmark (when named) after it; without lines the shop's standard
    // work order with every bookmark.
    bool createTemplate(const QString &path, const QString &title = QString(),
                        const QList<QPair<QString, QString>> &lines = {});

    // Stops the helper and its LibreOffice at once; the call waiting (if
    // any) and every later one, start() too, fail until quit().
    void cancel();
    bool cancelled() const { return m_cancelled; }

    QString error() const { return m_error; }

private:
    bool request(const QJsonObject &req, QJsonValue *value = nullptr, int timeoutMs = 60000);
    bool readAnswer(QJsonValue *value, int timeoutMs);
    // Runs the event loop until the helper writes, ends, is cancelled or
    // the time is up.
    void waitHelper(int timeoutMs);
    void killAll();

    std::unique_ptr<QProcess> m_proc;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
    QEventLoop *m_wait = nullptr;
    bool m_cancelled = false;
};
