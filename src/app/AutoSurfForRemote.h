#pragma once
// Auto Surf as the remote control sees it: its channel buttons start and stop it, its lamps follow.

#include "browser/autosurf/AutoSurf.h"
#include "remote/window/RemoteAutoSurf.h"

namespace cl {

class AutoSurfForRemote final : public RemoteAutoSurf {
public:
    explicit AutoSurfForRemote(AutoSurf& surf) : surf_(surf) {
        connect(&surf, &AutoSurf::channelChanged, this, &RemoteAutoSurf::channelChanged);
        connect(&surf, &AutoSurf::runningChanged, this, &RemoteAutoSurf::runningChanged);
        connect(&surf, &AutoSurf::surfed, this, [this] { emit stepped(); });
    }

    void startChannel(int number) override { surf_.SelectAutoSurfChannel(number); }
    void stop() override { surf_.StopAutoSurf(); }
    bool running() const override { return surf_.running(); }
    std::optional<int> runningChannel() const override {
        return surf_.running() ? std::optional<int>(surf_.channel()) : std::nullopt;
    }

private:
    AutoSurf& surf_;
};

} // namespace cl
