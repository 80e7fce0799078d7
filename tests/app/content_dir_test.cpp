// Where an executable finds its content: beside an installed bin/, the checkout from the build
// tree, and nowhere else (an installed copy must never read a checkout by accident).
#include "app/ironshift/content_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace ironshift {
namespace {

namespace fs = std::filesystem;

struct ContentDir : testing::Test {
  fs::path root = fs::temp_directory_path() / ("ironshift-content-dir-" + std::to_string(getpid()));
  void SetUp() override { fs::remove_all(root); }
  void TearDown() override { fs::remove_all(root); }
  // PREFIX/bin/ironshift, and PREFIX/share/ironshift with or without its build order.
  fs::path install(const std::string& prefix, bool withBuildOrder) {
    fs::create_directories(root / prefix / "bin");
    fs::create_directories(root / prefix / "share" / "ironshift" / "scenes");
    if (withBuildOrder) std::ofstream(root / prefix / "share" / "ironshift" / "scenes" / "build.json") << "{}";
    return root / prefix / "bin" / "ironshift";
  }
};

TEST_F(ContentDir, AnInstalledGameReadsTheShareFolderBesideItsBin) {
  EXPECT_EQ(defaultContentDir(install("usr", true)), root / "usr" / "share" / "ironshift");
}

TEST_F(ContentDir, AShareFolderWithoutScenesIsNoContentAndNothingElseIsGuessed) {
  EXPECT_EQ(defaultContentDir(install("opt", false)), std::nullopt);
  EXPECT_EQ(defaultContentDir(root / "somewhere" / "ironshift"), std::nullopt);
}

TEST_F(ContentDir, TheBuildTreeReadsTheCheckout) {
  EXPECT_EQ(defaultContentDir(runningExecutable()), fs::path(IRONSHIFT_SOURCE_DIR) / "content");
}

}  // namespace
}  // namespace ironshift
