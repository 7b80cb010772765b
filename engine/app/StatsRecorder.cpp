/*
 * Logs engine statistics about once a second of unscaled time. The constructor writes the first
 * line, and OnEndOfFrame writes another once the time in _next is reached.
 */
#include "engine/app/StatsRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/EngineStats.h"
#include "engine/core/World.h"

namespace tb::app {

StatsRecorder::StatsRecorder(World& world, const std::string& path) : _world(world) {
    _file = std::fopen(path.c_str(), "w");
    if (!_file) throw std::runtime_error("cannot write the stats file '" + path + "': " + std::strerror(errno));
    Write();
}

StatsRecorder::~StatsRecorder() { std::fclose(_file); }

void StatsRecorder::OnEndOfFrame() {
    if (_world.GetTime().UnscaledTime() >= _next) Write();
}

void StatsRecorder::Write() {
    double now = _world.GetTime().UnscaledTime();
    nlohmann::ordered_json line = {{"t", std::round(now * 1e4) / 1e4}, {"frame", _world.GetTime().FrameCount()}};
    // The statistics are parsed back from their own JSON, so their members follow "t" and "frame"
    // in the order ToJson sets.
    line.update(nlohmann::ordered_json::parse(EngineStats::Gather(_world).ToJson()));
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), _file);
    std::fflush(_file);
    // Aims at the next whole second: a line at 2.016 sets 3, and after a long frame ending at 5.3
    // one line is written and 6 comes next.
    _next = std::floor(now) + 1;
}

}  // namespace tb::app
