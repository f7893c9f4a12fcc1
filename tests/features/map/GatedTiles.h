#pragma once

// A loopback tile server whose answers wait until the test opens the gate.

#include "LoopbackServer.h"
#include "Tiles.h"

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

namespace tournel::test {

inline std::string pngOf(int z, int x, int y) { return devserver::renderTile(z, x, y).value(); }

/// Answers /tiles/z/x/y.png with a generated tile, each answer held until `open()`.
class GatedTiles {
public:
    explicit GatedTiles(LoopbackServer& server) {
        server.handle([gate = _gate](const RecordedRequest& r) {
            {
                std::unique_lock lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->open; });
            }
            int z = 0, x = 0, y = 0;
            if (std::sscanf(r.path.c_str(), "/tiles/%d/%d/%d.png", &z, &x, &y) != 3)
                return CannedAnswer{404, "{}"};
            return CannedAnswer{200, pngOf(z, x, y), "image/png"};
        });
    }
    ~GatedTiles() { open(); }
    void close() {
        std::lock_guard lock(_gate->mutex);
        _gate->open = false;
    }
    void open() {
        std::lock_guard lock(_gate->mutex);
        _gate->open = true;
        _gate->opened.notify_all();
    }

private:
    // Shared with the server's threads, which may still be leaving the wait.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<Gate> _gate = std::make_shared<Gate>();
};

} // namespace tournel::test
