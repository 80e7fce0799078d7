#include "window/console.h"

#include <memory>

#include "scenario/interpreter.h"

namespace engine {

ConsoleRunner scenarioConsole(World& world, const scenario::Extensions& extensions) {
  // One interpreter for the session, so variables set on one line are there on the next.
  auto interpreter = std::make_shared<scenario::Interpreter>(world, extensions);
  return [interpreter](std::string_view line) -> std::string {
    const scenario::Outcome out = interpreter->runText(line, "console");
    if (out.exitCode == scenario::kPassed) return out.expectationsHeld > 0 ? "expectation held" : "ok";
    return out.message;
  };
}

}  // namespace engine
