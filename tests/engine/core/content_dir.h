/*
 * Creates a randomly numbered folder under the system's temp directory, lets a test write files
 * into it by relative path, and removes the whole tree when the object is destroyed.
 */
#pragma once
// A throwaway content/ folder for loader tests.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine::test {

class ContentDir {
 public:
  ContentDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("ironshift-content-" + std::to_string(rd()));
    std::filesystem::create_directories(path_ / "scenes");
    std::filesystem::create_directories(path_ / "templates");
  }
  ~ContentDir() { std::filesystem::remove_all(path_); }
  // A copy would share the folder, and whichever was destroyed first would delete it under the
  // other.
  ContentDir(const ContentDir&) = delete;
  ContentDir& operator=(const ContentDir&) = delete;

  void write(const std::string& rel, const std::string& text) const {
    // An ofstream doesn't create missing folders, so they are made first.
    std::filesystem::create_directories((path_ / rel).parent_path());
    std::ofstream(path_ / rel) << text;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
