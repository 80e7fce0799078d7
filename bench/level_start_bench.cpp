// Level start as a player meets it: the game's executable started headless on a level, from
// process start to its first frame and exit, run again and again. Each repetition is one
// process; the reported time is its wall time and `cpu_s` the process's user + system time,
// so read the medians. Run pinned to one core (`taskset -c N`): the game inherits it.
//
//   level_start_bench [--game=PATH] [--content=DIR] [--runs=N] [benchmark flags]
//
// --game times another build of the game (the same cases, so two builds can be compared in
// turn), --content another content folder, --runs sets the repetitions of each case (9).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

extern char** environ;

namespace {

struct StartCase {
  const char* label;
  int mode, custom, level;
};

// Classic's first, an early and its last level, then a middle level of every other mode.
constexpr StartCase kStartCases[] = {
    {"classic/1", 0, 0, 1},     {"classic/7", 0, 0, 7},         {"classic/50", 0, 0, 50},
    {"mech/25", 1, 0, 25},      {"custom_dragon/25", 2, 0, 25}, {"custom_car/25", 2, 1, 25},
    {"custom_lion/25", 2, 2, 25},
};

struct StartSetup {
  std::string game = IRONSHIFT_GAME_BINARY;
  std::optional<std::string> content;
  int runs = 9;
  std::filesystem::path scratch;  // the runs' data folder and their captured output
};

struct RunResult {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  int status = -1;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Starts the game once and waits for it; its output goes to `log`.
RunResult runGameOnce(const StartSetup& setup, const StartCase& c, const std::filesystem::path& log) {
  std::vector<std::string> args = {setup.game,  "--headless",
                                   "--frames",  "1",
                                   "--data-dir", (setup.scratch / "data").string(),
                                   "--mode",    std::to_string(c.mode),
                                   "--custom",  std::to_string(c.custom),
                                   "--level",   std::to_string(c.level)};
  if (setup.content) {
    args.emplace_back("--content");
    args.push_back(*setup.content);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&io, STDOUT_FILENO, STDERR_FILENO);
  RunResult r;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, setup.game.c_str(), &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (spawned != 0) return r;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

void BM_LevelStart(benchmark::State& state, const StartSetup* setup, StartCase c) {
  const auto log = setup->scratch / "run.log";
  for (auto _ : state) {
    const RunResult r = runGameOnce(*setup, c, log);
    if (r.status != 0) {
      std::ifstream in(log);
      const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      state.SkipWithError(fmt::format("{} exited with {}: {}", setup->game, r.status, said).c_str());
      break;
    }
    state.SetIterationTime(r.wallSeconds);
    state.counters["cpu_s"] = r.cpuSeconds;
  }
}

// Takes this bench's own options out of argv; returns false with a message on a bad one.
bool takeStartOptions(int& argc, char** argv, StartSetup& setup) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> std::optional<std::string> {
      if (a.substr(0, name.size()) != name) return std::nullopt;
      return std::string(a.substr(name.size()));
    };
    if (auto game = value("--game=")) {
      setup.game = *game;
    } else if (auto content = value("--content=")) {
      setup.content = *content;
    } else if (auto v = value("--runs=")) {
      char* end = nullptr;
      const long n = std::strtol(v->c_str(), &end, 10);
      if (v->empty() || *end != '\0' || n < 1 || n > 1000) {
        std::cerr << "level_start_bench: --runs wants a whole number from 1 to 1000, not \"" << *v << "\"\n";
        return false;
      }
      setup.runs = static_cast<int>(n);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (access(setup.game.c_str(), X_OK) != 0) {
    std::cerr << "level_start_bench: --game: " << setup.game << " is not an executable\n";
    return false;
  }
  if (setup.content && !std::filesystem::is_directory(*setup.content)) {
    std::cerr << "level_start_bench: --content: " << *setup.content << " is not a folder\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  StartSetup setup;
  if (!takeStartOptions(argc, argv, setup)) return 2;
  std::random_device rd;
  setup.scratch = std::filesystem::temp_directory_path() / fmt::format("ironshift-level-start-{}", rd());
  std::filesystem::create_directories(setup.scratch / "data");
  for (const StartCase& c : kStartCases)
    benchmark::RegisterBenchmark(fmt::format("BM_LevelStart/{}", c.label).c_str(), BM_LevelStart, &setup, c)
        ->Iterations(1)
        ->Repetitions(setup.runs)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  int status = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    status = 2;
  } else {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::filesystem::remove_all(setup.scratch);
  return status;
}
