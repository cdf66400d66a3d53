#pragma once
// A small web server on 127.0.0.1 for the browser tests and the benchmark. "/page/NAME" answers a
// page titled NAME; "/blocks/NAME" one whose top left shows kBlockColours side by side, each a block
// of kBlockSize; "/slow/NAME" is held unanswered until releaseSlowPages(). Every request is counted
// by path and its arrival time kept.

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QTcpServer>
#include <QTcpSocket>

namespace cl::test {

inline const QList<QColor> kBlockColours{QColor(220, 0, 0), QColor(0, 170, 0), QColor(0, 0, 220),
                                         QColor(240, 200, 0)};
inline constexpr QSize kBlockSize{100, 100};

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
