/*
 * Keeps secrets in the desktop keyring through QtKeychain jobs, each run to its end inside a local
 * event loop, so protect, reveal and forget block like plain calls. protect writes the secret
 * under the given name and hands back only the marker for the file. reveal accepts nothing but
 * that marker and reads the entry of the same name. Built without keychain support, only the
 * availability check remains, and it always answers false.
 */
#include "KeychainSecretStore.h"

#ifdef CARDLINKER_HAVE_KEYCHAIN

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace cl {

namespace {

const QString kService = QStringLiteral("Cardlinker");
const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");

// Runs a keychain job to its end; the settings are saved at moments where a short wait is fine.
bool runToEnd(QKeychain::Job& job, std::string_view name) {
    // Without a QCoreApplication no event loop can deliver the finished signal, so the job is
    // never started and the call fails.
    if (QCoreApplication::instance() == nullptr) return false;
    // The job is a stack object of the caller, so the library must not delete it once it finishes.
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(std::string(name)));
    QEventLoop loop;
    // Connected before start so the finished signal cannot be missed; exec then blocks until it
    // arrives.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

// A service already owning the name on the session bus, or one D-Bus can start on demand from its
// activatable list, both count; no connected bus means false.
bool SecretServiceAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    if (bus.interface()->isServiceRegistered(kSecretServiceName).value()) return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kSecretServiceName);
}

std::optional<std::string> KeychainSecretStore::protect(std::string_view name, std::string_view secret) {
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(QString::fromUtf8(secret.data(), static_cast<qsizetype>(secret.size())));
    if (!runToEnd(job, name)) return std::nullopt;
    return std::string(kSecretServiceMarker);
}

std::optional<std::string> KeychainSecretStore::reveal(std::string_view name, std::string_view stored) {
    // Any other stored text, such as an enciphered one, belongs to another store, so the keyring
    // is not touched.
    if (stored != kSecretServiceMarker) return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    if (!runToEnd(job, name)) return std::nullopt;
    return job.textData().toStdString();
}

void KeychainSecretStore::forget(std::string_view name) {
    QKeychain::DeletePasswordJob job(kService);
    // A failed deletion is ignored.
    runToEnd(job, name);
}

} // namespace cl

#else

namespace cl {
bool SecretServiceAvailable() {
    return false;
}
} // namespace cl

#endif
