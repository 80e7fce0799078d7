#include "store/data_dir.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Puts an environment variable back as it was when the test ends.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~SavedEnv() { set(value_); }
  void set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(DefaultDataDirectory, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/ironshift"},
      {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/ada/.local/share/ironshift"},
      {"empty XDG_DATA_HOME is ignored", "", "/home/ada/.local/share/ironshift"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/ada/.local/share/ironshift"},
  };
  SavedEnv xdg("XDG_DATA_HOME");
  SavedEnv home("HOME");
  home.set("/home/ada");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xdg.set(c.xdg);
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
