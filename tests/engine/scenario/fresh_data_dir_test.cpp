// Every scripted run without --data-dir starts from a fresh install.

#include <gtest/gtest.h>

#include <fstream>

#include "scenario/fresh_data_dir.h"
#include "store/preference_store.h"

namespace engine::scenario {
namespace {

namespace fs = std::filesystem;

TEST(FreshDataDirTest, EachRunGetsItsOwnEmptyDirectoryRemovedAfterwards) {
  fs::path first, second;
  {
    FreshDataDir a;
    FreshDataDir b;
    first = a.path();
    second = b.path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    // A run leaves files and folders behind; they all go with the directory.
    fs::create_directories(first / "sub");
    std::ofstream(first / "sub" / "file") << "x";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST(FreshDataDirTest, APreferenceStoreThereHoldsNothing) {
  {
    // What an earlier run stored stays in that run's directory.
    FreshDataDir earlier;
    PreferenceStore::open(earlier.path())->setInt("totalGolds", 500);
    EXPECT_EQ(PreferenceStore::open(earlier.path())->getInt("totalGolds", 0), 500);
  }
  FreshDataDir now;
  auto store = PreferenceStore::open(now.path());
  EXPECT_FALSE(store->hasKey("totalGolds"));
  EXPECT_TRUE(store->entries().empty());
}

}  // namespace
}  // namespace engine::scenario
