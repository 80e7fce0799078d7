/*
 * Runs a parsed script against a world, one command at a time, and reports how it ended as an
 * Outcome. runText and runFile parse the whole script first; run then hands each command to
 * execute, which picks the action for its type. The commands here that let time pass go through
 * frame(), which steps the world, counts the frame and checks the limit and stop requests.
 * Failures travel as exceptions up to run, which turns the first one into an exit code and message
 * and leaves the remaining commands unrun.
 */
#include "scenario/interpreter.h"

#include <cmath>

#include <fmt/format.h>

#include "core/stop_signal.h"
#include "core/world.h"
#include "log/log.h"
#include "scenario/compare.h"
#include "scenario/parser.h"
#include "scenario/printable.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace engine::scenario {
namespace {

// An expectation that did not hold; its message is the whole report.
class ExpectationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Joins several lambdas into one callable by inheriting their call operators, so std::visit can
// choose by the command's type. The guide below deduces the lambda types.
template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

// How the expected side reads in a report: its value, and where it came from when not a literal.
std::string expectedText(CompareOp op, const ValueExpr& v, const Value& resolved) {
  if (v.kind == ValueExpr::Kind::Literal) return fmt::format("{} {}", opText(op), resolved.describe());
  return fmt::format("{} {} (from {})", opText(op), resolved.describe(), v.text);
}

}  // namespace

Interpreter::Interpreter(World& world, const Extensions& ext, InterpreterOptions options)
    : world_(world), ext_(ext), options_(options), refs_(world, ext, vars_) {
  // Gives extension commands the same REF reading as the script itself. A component stands for the
  // object it sits on; a value that is neither an object nor a live component gives null, which
  // the handler has to expect.
  resolver_.object = [this](std::string_view text) -> Object* {
    Value v = refs_.read(parseRef(text, ext_), true);
    if (auto o = v.tryAs<Handle<Object>>()) return o->get();
    if (auto c = v.tryAs<Handle<Component>>(); c && *c) return &(*c)->object();
    return nullptr;
  };
  resolver_.value = [this](std::string_view text) { return refs_.read(parseRef(text, ext_)); };
}

Outcome Interpreter::runText(std::string_view text, const std::string& file) {
  try {
    // Parsing finishes before run starts, so a script that does not parse runs no command and no
    // frame. The catch is for parse errors, since run turns those of its commands into an Outcome
    // itself.
    return run(parseScript(text, file, ext_));
  } catch (const ScriptError& e) {
    return Outcome{kScriptError, printable(e.what()), 0, 0};
  }
}

Outcome Interpreter::runFile(const std::filesystem::path& file) {
  try {
    return run(readScript(file, ext_));
  } catch (const ScriptError& e) {
    return Outcome{kScriptError, printable(e.what()), 0, 0};
  }
}

Outcome Interpreter::run(const Script& script) {
  // Starts the frame and expectation counts afresh. Variables in vars_ are not cleared here, so
  // they carry over to a later run on the same interpreter.
  outcome_ = Outcome{};
  for (const Command& cmd : script.commands) {
    try {
      execute(cmd);
    } catch (const ExpectationFailed& f) {
      outcome_.exitCode = kFailed;
      outcome_.message = f.what();
      break;
    } catch (const Stopped& s) {
      outcome_.exitCode = s.exitStatus();
      outcome_.message =
          fmt::format("{}:{}: {} after {} frame(s)", cmd.where.file, cmd.where.line, s.what(), outcome_.frames);
      break;
    } catch (const std::exception& e) {
      outcome_.exitCode = kScriptError;
      outcome_.message = fmt::format("{}:{}: {}", cmd.where.file, cmd.where.line, e.what());
      break;
    }
  }
  outcome_.message = printable(outcome_.message);
  return outcome_;
}

void Interpreter::frame() {
  // Checked before stepping, so a limit of 100 lets 100 frames run and the next call throws. Zero
  // or less means no limit.
  if (options_.frameLimit > 0 && outcome_.frames >= options_.frameLimit)
    throw ScriptError(fmt::format("the script ran past its limit of {} frame(s)", options_.frameLimit));
  // Component callbacks report their own failures to the log; what escapes the frame is the
  // engine's, and the run cannot go on from it.
  try {
    world_.frame(options_.frameTime);
  } catch (const std::exception& e) {
    throw ScriptError(fmt::format("the game failed during frame {}: {}", world_.time().frameCount, e.what()));
  }
  // Counted before the stop check, so the "after N frame(s)" in a stop message includes the frame
  // just run.
  ++outcome_.frames;
  throwIfStopped();
}

void Interpreter::runFrames(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) frame();
}

std::int64_t Interpreter::framesFor(double seconds) const {
  // A hair under a whole frame counts as that frame, so 0.5 s at 1/60 s is 30 frames, not 31.
  return static_cast<std::int64_t>(std::ceil(seconds / options_.frameTime - 1e-6));
}

void Interpreter::execute(const Command& cmd) {
  // std::visit needs an overload for each command type, so a new type without a line here does not
  // compile.
  std::visit(Overloaded{
                 [&](const SeedCommand& s) { world_.random().seed(s.seed); },
                 [&](const PrefCommand& p) { pref(p); },
                 [&](const LoadCommand& l) { load(l); },
                 [&](const FramesCommand& f) { runFrames(f.count); },
                 [&](const SecondsCommand& s) { runFrames(framesFor(s.seconds)); },
                 [&](const UntilCommand& u) { until(cmd, u); },
                 [&](const SetCommand& s) { refs_.write(s.target, refs_.value(s.value)); },
                 [&](const CallCommand& c) { refs_.call(c.target); },
                 [&](const LetCommand& l) { vars_[l.name] = refs_.subject(l.subject); },
                 [&](const ExpectCommand& e) { expect(cmd, e); },
                 [&](const ExpectRecordCommand& r) { expectRecord(cmd, r); },
                 [&](const ExtensionCommand& x) { extension(cmd, x); },
             },
             cmd.body);
}

void Interpreter::pref(const PrefCommand& p) {
  Value v = refs_.value(p.value);
  PreferenceStore& prefs = world_.prefs();
  switch (p.kind) {
    case PrefKind::Int:
      // The value must already be an int; a float is refused, not rounded. The float case below
      // takes whatever toFloat can convert.
      if (!v.is<int>()) throw ScriptError(fmt::format("pref int {} needs a whole number, got {}", p.key, v.describe()));
      prefs.setInt(p.key, v.as<int>());
      return;
    case PrefKind::Float: {
      float f = 0;
      if (!v.toFloat(f)) throw ScriptError(fmt::format("pref float {} needs a number, got {}", p.key, v.describe()));
      prefs.setFloat(p.key, f);
      return;
    }
    case PrefKind::String:
      if (!v.is<std::string>())
        throw ScriptError(fmt::format("pref string {} needs a string in quotes, got {}", p.key, v.describe()));
      prefs.setString(p.key, v.as<std::string>());
      return;
  }
}

void Interpreter::load(const LoadCommand& l) {
  SceneManager& scenes = world_.scenes();
  // The records start again with the load, so lines written while the new scene is built and
  // woken count as the new scene's.
  log::markRecord();
  for (const auto& [subject, record] : ext_.records())
    if (record.mark) record.mark(world_);
  if (l.buildIndex) scenes.load(*l.buildIndex);
  else scenes.load(l.scene);
  // At least one frame runs, even if no switch is pending after the load call. With a
  // loadFrameLimit of 3, three frames run and the fourth pass throws. These frames also count
  // towards the script's own frame limit.
  int n = 0;
  do {
    if (n++ == options_.loadFrameLimit)
      throw ScriptError(fmt::format("the scene did not switch within {} frames", options_.loadFrameLimit));
    frame();
  } while (scenes.switchPending());
}

void Interpreter::until(const Command& cmd, const UntilCommand& u) {
  const std::int64_t limit = framesFor(u.within);
  // When the script waits for none, a subject that cannot be found is read as none and can end the
  // wait.
  const bool missingIsNone = u.value.isNoneLiteral();
  // Tests first and steps afterwards, so a condition that already holds costs no frame. A limit of
  // 30 frames gives 31 tests, the last one after frame 30; a limit of 0 gives a single test.
  for (std::int64_t k = 0;; ++k) {
    Value seen = refs_.subject(u.subject, missingIsNone);
    // Read again on each pass, since the expected side may itself be a reference whose value
    // changes between frames.
    Value expected = refs_.value(u.value);
    if (compareValues(seen, u.op, expected)) {
      ++outcome_.expectationsHeld;
      return;
    }
    // fail throws, so the loop cannot step past the limit.
    if (k >= limit)
      fail(cmd, fmt::format("{} (not within {} s)", cmd.expression, u.within), seen.describe(),
           expectedText(u.op, u.value, expected));
    frame();
  }
}

void Interpreter::expect(const Command& cmd, const ExpectCommand& e) {
  // `expect /Enemy == none` asks whether it is gone, so a missing path reads as none there.
  Value seen = refs_.subject(e.subject, e.value.isNoneLiteral());
  Value expected = refs_.value(e.value);
  if (!compareValues(seen, e.op, expected))
    fail(cmd, cmd.expression, seen.describe(), expectedText(e.op, e.value, expected));
  ++outcome_.expectationsHeld;
}

void Interpreter::expectRecord(const Command& cmd, const ExpectRecordCommand& r) {
  bool found = false;
  // "log" is answered by the engine's own log; other subjects are looked up among the extensions.
  if (r.subject == "log") {
    found = log::recordContains(r.text);
  } else {
    const Extensions::Record* rec = ext_.record(r.subject);
    if (!rec) throw ScriptError(fmt::format("nothing records '{}'", r.subject));
    found = rec->query(world_, r.text);
  }
  // One test serves both forms: `contains` fails when the text is absent, `lacks` when it is
  // present.
  if (found != r.contains) {
    const char* verb = r.subject == "log" ? "written" : "recorded";
    fail(cmd, cmd.expression,
         found ? fmt::format("\"{}\" was {} since the last load", r.text, verb)
               : fmt::format("nothing like it {} since the last load", verb),
         fmt::format("{} \"{}\"", r.contains ? "contains" : "lacks", r.text));
  }
  ++outcome_.expectationsHeld;
}

void Interpreter::extension(const Command& cmd, const ExtensionCommand& x) {
  const CommandHandler* handler = ext_.command(x.word);
  if (!handler) throw ScriptError(fmt::format("unknown command '{}'", x.word));
  // The context lives only for this call, so a handler must not keep a reference to it.
  CommandContext ctx{world_, resolver_, cmd.where.file, cmd.where.line};
  (*handler)(ctx, x.args);
}

// Does not return: until, expect and expectRecord rely on the throw to skip the code after it,
// such as counting the expectation as held.
void Interpreter::fail(const Command& cmd, const std::string& expression, const std::string& seen,
                       const std::string& expected) {
  throw ExpectationFailed(fmt::format("{}:{}: expectation failed: {}\n  seen: {}\n  expected: {}", cmd.where.file,
                                      cmd.where.line, expression, seen, expected));
}

}  // namespace engine::scenario
