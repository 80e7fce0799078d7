/*
 * Keeps one process-wide spdlog logger and an in-memory record, both created on the first call of
 * state(). Each line goes through write(), which adds it to the record if it is above debug level
 * and then hands it to the logger. The logger's sinks are stderr and, once openFile has run, this
 * run's file.
 */
#include "log/log.h"

#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

// The log is the one process-wide facility: every component writes to it, and so does the
// engine before any world exists.
struct State {
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> stderrSink =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // Uses stderrSink, which must stay declared above it: members initialise in declaration order.
  std::shared_ptr<spdlog::logger> logger = [this] {
    auto l = std::make_shared<spdlog::logger>("ironshift", stderrSink);
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::debug);
    l->flush_on(spdlog::level::warn);
    return l;
  }();
  std::vector<std::string> record;
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::debug: return spdlog::level::debug;
    case Level::info: return spdlog::level::info;
    case Level::warning: return spdlog::level::warn;
    case Level::error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

std::filesystem::path runLogPath(const std::filesystem::path& dataDir, int runsBack) {
  return dataDir / (runsBack == 0 ? std::string("ironshift.log") : fmt::format("ironshift.{}.log", runsBack));
}

void openFile(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  // Each run moves the earlier logs one along; the oldest falls off the end.
  std::error_code ec;
  std::filesystem::remove(runLogPath(dataDir, kKeptRuns - 1), ec);
  // Goes from oldest to newest so each target name is already free: 3 to 4, 2 to 3, 1 to 2, then
  // ironshift.log to ironshift.1.log. Errors land in ec and are ignored, as the first runs have no
  // earlier logs to move.
  for (int back = kKeptRuns - 2; back >= 0; --back) std::filesystem::rename(runLogPath(dataDir, back), runLogPath(dataDir, back + 1), ec);
  auto& s = state();
  auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(runLogPath(dataDir, 0).string(), false);
  file->set_level(spdlog::level::debug);
  s.logger->sinks().push_back(file);
}

void setStderrLevel(Level level) { state().stderrSink->set_level(toSpd(level)); }

void write(Level level, std::string_view line) {
  auto& s = state();
  // Debug lines stay out of the record, so recordContains cannot find them.
  if (level != Level::debug) s.record.emplace_back(line);
  // Passed as an argument, not as the format, so braces in a line print as they are.
  s.logger->log(toSpd(level), "{}", line);
}

void markRecord() { state().record.clear(); }

// Compares whole lines; part of a line does not match.
bool recordContains(std::string_view line) {
  for (const auto& l : state().record)
    if (l == line) return true;
  return false;
}

const std::vector<std::string>& recordSinceMark() { return state().record; }

}  // namespace engine::log
