#pragma once
// The window tests run twice: on OpenGL 3.3 core, and with IRONSHIFT_TEST_GLES=1 set (CTest's
// *.gles runs) on OpenGL ES 3.0, the phone's path, which Mesa also offers under Xvfb.

#include <cstdlib>
#include <string_view>

namespace engine::test {

inline bool testOnGles() {
  const char* v = std::getenv("IRONSHIFT_TEST_GLES");
  return v != nullptr && std::string_view(v) == "1";
}

}  // namespace engine::test
