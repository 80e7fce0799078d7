#pragma once
// Runs a scenario script against a live world, frame by frame at a fixed real frame time,
// and gives the verdict: 0 every expectation held, 1 one failed, 2 a script or game error,
// 128 + the signal when SIGINT or SIGTERM stopped it (checked after every frame).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "scenario/extensions.h"
#include "scenario/references.h"
#include "scenario/syntax.h"

namespace engine {
class World;
}

namespace engine::scenario {

// Exit statuses of a run.
inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;
inline constexpr int kScriptError = 2;

struct Outcome {
  int exitCode = kPassed;
  std::string message;          // why it stopped: "FILE:LINE: ..." (empty when it passed)
  int expectationsHeld = 0;
  std::int64_t frames = 0;      // frames run
};

struct InterpreterOptions {
  float frameTime = 1.0f / 60.0f;  // real time of one frame; headless runs use 1/60 s
  int loadFrameLimit = 600;        // frames `load` waits for the switch before calling it an error
  std::int64_t frameLimit = 0;     // frames a whole run may take before it is an error; 0: no limit
};

class Interpreter {
 public:
  Interpreter(World& world, const Extensions& ext, InterpreterOptions options = {});

  // Runs the commands in order; stops at the first failed expectation or error.
  Outcome run(const Script& script);
  // Parses, then runs; a bad line is an error before anything runs.
  Outcome runText(std::string_view text, const std::string& file);
  Outcome runFile(const std::filesystem::path& file);

  const Variables& variables() const { return vars_; }
  // References as extension commands resolve them.
  RefResolver& resolver() { return resolver_; }

 private:
  void execute(const Command& cmd);
  void frame();
  void runFrames(std::int64_t n);
  void load(const LoadCommand& l);
  void pref(const PrefCommand& p);
  void until(const Command& cmd, const UntilCommand& u);
  void expect(const Command& cmd, const ExpectCommand& e);
  void expectRecord(const Command& cmd, const ExpectRecordCommand& r);
  void extension(const Command& cmd, const ExtensionCommand& x);
  std::int64_t framesFor(double seconds) const;
  [[noreturn]] void fail(const Command& cmd, const std::string& expression, const std::string& seen,
                         const std::string& expected);

  World& world_;
  const Extensions& ext_;
  InterpreterOptions options_;
  Variables vars_;
  RefEvaluator refs_;
  RefResolver resolver_;
  Outcome outcome_;
};

}  // namespace engine::scenario
