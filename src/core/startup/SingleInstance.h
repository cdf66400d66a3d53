#pragma once
// One running copy per user session. The first copy holds a lock file and listens on a local
// socket; a second copy asks it to come forward (code 1, with the files named on its command line),
// waits for its answer (code 2) and ends without showing any window.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace cl {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDefaultName = "CardlinkerRulesTheNet";

    explicit SingleInstanceGuard(const QString& name = QString::fromLatin1(kDefaultName), QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // True for the running copy: it now listens for later copies.
    bool claim();
    // A later copy: asks the running copy to come forward and to show `files`; true when it answered.
    bool askRunningCopyToComeForward(const QStringList& files = {}, int timeoutMs = 3000);

signals:
    // A later copy asked this one to come forward; `files` are absolute paths, possibly none.
    void comeForwardRequested(const QStringList& files);

private:
    void answer(class QLocalSocket* socket);

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace cl
