#pragma once
// A small web server on 127.0.0.1 for the browser tests and the benchmark. "/page/NAME" answers a
// page titled NAME; "/slow/NAME" is held unanswered until releaseSlowPages(). Every request is
// counted by path and its arrival time kept.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace cl::test {

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();

    // The address of a path on this server, e.g. url("/page/Alpha").
    QString url(const QString& path) const;
    int requestCount(const QString& path) const { return counts_.value(path); }
    // Nanoseconds on `clock` at which the path was last asked for; -1 when never.
    qint64 lastRequestAt(const QString& path) const { return arrivals_.value(path, -1); }
    void releaseSlowPages();

    // The clock shared with whoever measures against the arrival times.
    QElapsedTimer clock;

signals:
    void requested(const QString& path);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    static void answer(QTcpSocket* socket, const QString& path);

    QTcpServer server_;
    QHash<QString, int> counts_;
    QHash<QString, qint64> arrivals_;
    QList<QPair<QPointer<QTcpSocket>, QString>> held_;
};

} // namespace cl::test
