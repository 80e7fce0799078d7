/*
 * Records each progression event in memory, in the log and, when a data directory is set, as a
 * line in analytics.jsonl. The memory record that wasSent searches is made first, so a failed
 * write does not lose it.
 */
#include "services/analytics.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "log/log.h"

namespace engine {

const char* progressionStatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Start";
}

void Analytics::initialize() {
  if (initialized_) return;
  initialized_ = true;
  log::info("analytics: initialised");
}

void Analytics::progressionEvent(ProgressionStatus status, const std::string& name, double realTime) {
  sent_.push_back({status, name, realTime});
  log::info("analytics: {} {}", progressionStatusName(status), name);
  if (dir_.empty()) return;
  // An error here is not reported by itself; it shows when the write below fails.
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::ofstream out(dir_ / "analytics.jsonl", std::ios::app | std::ios::binary);
  // dump() escapes whatever the name holds, so one event is always exactly one line.
  nlohmann::json line = {{"status", progressionStatusName(status)}, {"name", name}, {"time", realTime}};
  // Invalid UTF-8 is replaced, where dump's default would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  // Warns once per object, though later events still try to write.
  if (!out && !warnedNoFile_) {
    warnedNoFile_ = true;
    log::warning("analytics: cannot write {}", (dir_ / "analytics.jsonl").string());
  }
}

bool Analytics::wasSent(const std::string& name) const {
  return std::any_of(sent_.begin(), sent_.end(), [&](const ProgressionEvent& e) { return e.name == name; });
}

}  // namespace engine
