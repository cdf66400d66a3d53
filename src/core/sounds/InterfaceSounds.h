#pragma once
// Short interface sounds "sound1" to "sound15", played once and asynchronously. A missing sound
// or a machine without an audio device plays nothing and never blocks.

#include <QString>

namespace cl {

void PlayInterfaceSound(const QString& name);
// The resource behind a name ("sound4" and "SOUND4" are the same); empty when there is none.
QString interfaceSoundResource(const QString& name);
// Plays a WAV file from disk once (the optional start-up sound).
void PlaySoundFile(const QString& path);

} // namespace cl
