#pragma once
// The game's log: spdlog to stderr and to a file in the data directory, plus an in-memory
// record of every line so scenario scripts can read lines back exactly as they were written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

enum class Level { debug, info, warning, error };

// The logs of this many runs are kept in the data directory: this run's, the one before, ...
inline constexpr int kKeptRuns = 5;
// The log of the run `runsBack` runs ago (0 this one): ironshift.log, ironshift.1.log, ...
std::filesystem::path runLogPath(const std::filesystem::path& dataDir, int runsBack);
// Opens this run's log file in `dataDir` (created if needed), moving the earlier runs' logs one
// along. Before this call, lines only go to stderr and the record.
void openFile(const std::filesystem::path& dataDir);
// Quiet mode keeps stderr to warnings and errors (tests, headless runs that print a verdict).
void setStderrLevel(Level level);

void write(Level level, std::string_view line);

inline void debug(std::string_view line) { write(Level::debug, line); }
inline void info(std::string_view line) { write(Level::info, line); }
inline void warning(std::string_view line) { write(Level::warning, line); }
inline void error(std::string_view line) { write(Level::error, line); }

template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::error, fmt::format(f, std::forward<Args>(args)...));
}

// The record: every line written since the last mark (a scene load marks it).
void markRecord();
bool recordContains(std::string_view line);
const std::vector<std::string>& recordSinceMark();

}  // namespace engine::log
