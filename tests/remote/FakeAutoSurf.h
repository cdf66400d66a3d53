#pragma once
// Auto Surf as the remote sees it: a start runs a channel, a stop ends it, optionally only after
// `finishStop()` (a page still closing), as the real one may.

#include "remote/window/RemoteAutoSurf.h"

#include <vector>

namespace cl::test {

class FakeAutoSurf : public RemoteAutoSurf {
public:
    bool slowStops = false;
    std::vector<int> starts; // channel numbers in order
    int stops = 0;

    void startChannel(int number) override {
        starts.push_back(number);
        channel_ = number;
        const bool was = running_;
        running_ = true;
        emit channelChanged(number);
        if (!was) emit runningChanged(true);
    }
    void stop() override {
        ++stops;
        if (!running_) return;
        if (slowStops) {
            stopping_ = true;
            return;
        }
        finishStop();
    }
    void finishStop() {
        stopping_ = false;
        running_ = false;
        channel_.reset();
        emit runningChanged(false);
    }
    void step() { emit stepped(); }
    bool running() const override { return running_ && !stopping_; }
    std::optional<int> runningChannel() const override { return channel_; }
    bool stopping() const override { return stopping_; }

private:
    bool running_ = false;
    bool stopping_ = false;
    std::optional<int> channel_;
};

} // namespace cl::test
