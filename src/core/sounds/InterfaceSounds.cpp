/*
 * Plays named sounds from the resources, or WAV files from disk, through one cached QSoundEffect
 * per source. Nothing plays when no audio output exists.
 */
#include "InterfaceSounds.h"

#include <QAudioDevice>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace cl {

namespace {

bool audioAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

void play(const QUrl& source) {
    if (!audioAvailable()) return;
    // Effects are kept so that a sound replays without loading again.
    static QHash<QString, QSoundEffect*> effects;
    // The reference into the hash lets a new effect be stored in place. Effects are never freed;
    // there is one per distinct source.
    QSoundEffect*& effect = effects[source.toString()];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(source);
    }
    effect->play();
}

} // namespace

QString interfaceSoundResource(const QString& name) {
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name.toLower());
    return QFile::exists(path) ? path : QString();
}

void PlayInterfaceSound(const QString& name) {
    const QString resource = interfaceSoundResource(name);
    // The resource path ":/sounds/sound4.wav" becomes the URL "qrc:/sounds/sound4.wav" that
    // QSoundEffect loads.
    if (!resource.isEmpty()) play(QUrl(QStringLiteral("qrc") + resource));
}

void PlaySoundFile(const QString& path) {
    if (QFile::exists(path)) play(QUrl::fromLocalFile(path));
}

} // namespace cl
