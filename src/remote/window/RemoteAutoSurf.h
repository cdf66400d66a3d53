#pragma once
// What the remote control needs of Auto Surf: start a channel, stop, and what runs. Auto Surf
// itself lives with the hub; the remote only asks and shows.

#include <QObject>

#include <optional>

namespace cl {

class RemoteAutoSurf : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts surfing the channel numbered 1..9 or 0.
    virtual void startChannel(int number) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // The channel that runs, none while stopped.
    virtual std::optional<int> runningChannel() const = 0;
    // A stop was asked for and has not finished yet (a page still closing); a new start waits.
    virtual bool stopping() const { return false; }

signals:
    void channelChanged(int number);
    void runningChanged(bool running);
    // One cardlinker further: the remote blinks its Auto Surf lamp.
    void stepped();
};

} // namespace cl
