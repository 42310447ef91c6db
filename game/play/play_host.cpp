#include "game/play/play_host.h"

#include <utility>

sPlayHost& PlayHost() {
    static sPlayHost* host = new sPlayHost;  // threads left running at exit may still ask
    return *host;
}

void SetPlayHost(sPlayHost host) { PlayHost() = std::move(host); }
