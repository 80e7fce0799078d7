#pragma once
// The engine's one exception type: bad data, bad scripts and bad calls from outside the game.
// Game components never throw; loaders and interpreters report these as one clear line.

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
