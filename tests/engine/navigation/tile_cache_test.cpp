// The tile cache beside the saved data: a build saves its tiles, the next build of the same
// scene loads them, and a file that is damaged or made for other geometry is not used. Tiles
// rebuilt under obstacles can be baked with the content, and a later start whose obstacles cut
// the same cells puts them back without Recast.

#include <filesystem>
#include <fstream>
#include <random>

#include "nav_fixture.h"
#include "navigation/nav_tile_cache.h"
#include "store/preference_store.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using nav_detail::loadTiles;
using nav_detail::saveTiles;
using nav_detail::TileData;

// Starts the game several times over one temporary directory to see what a later start takes from
// disk. Each Run is a separate world, and tile counts or tilesRebuilt tell loaded tiles from fresh
// ones. As a loaded mesh looks just like a rebuilt one, some tests first cut the saved file down
// to a single tile, a count no fresh build of this level gives. Files are matched by a key in
// their name that changes with the static geometry. The fixture removes the directory at its end,
// after the Runs inside the test body are gone.
struct TileCacheTest : ::testing::Test {
  fs::path data = fs::temp_directory_path() / ("ironshift-tile-cache-" + std::to_string(std::random_device{}()));
  ~TileCacheTest() override { fs::remove_all(data); }

  // One run of the game: a world with a saving store in `dir`, a floor and a wall.
  struct Run {
    World world;
    NavigationWorld* nav = nullptr;
    explicit Run(const fs::path& dir, bool withPillar = false, fs::path content = {})
        : world(WorldOptions{std::move(content)}) {
      installPhysics(world);
      installNavigation(world);
      nav = world.system<NavigationWorld>();
      // The store must be set before anyone calls build, since the tiles are saved in a cache
      // folder under the store's directory.
      world.setPrefs(PreferenceStore::open(dir));
      block("Floor", {0, -0.5f, 0}, {40, 1, 40});
      block("Wall", {0, 1, 5}, {20, 2, 1});
      // One more static box is enough to change the key, so such a run does not pick up the file
      // saved without it.
      if (withPillar) block("Pillar", {-8, 1, -8}, {2, 2, 2});
    }
    void crate(const glm::vec3& at) { placeNavObstacle(world, "Crate", at, {2, 2, 2}); }
    void frames(int n) {
      for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    bool walkable(const glm::vec3& p) const { return navWalkable(*nav, p); }
    void block(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
      Object& o = world.createObject(name);
      o.setActive(false);
      o.transform().setPosition(at);
      o.addComponent<BoxCollider>().size = size;
      o.setActive(true);
    }
    static NavBuildSettings small() {
      NavBuildSettings s;
      s.tileSize = 16;
      return s;
    }
  };
  // Rewrites a saved file to hold only its first tile: a build that reads it has exactly one.
  static void keepFirstTileOnly(const fs::path& file) {
    const std::uint64_t key = keyOf(file);
    auto saved = loadTiles(file, key);
    // A failing ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(saved.has_value());
    std::vector<TileData> one(saved->begin(), saved->begin() + 1);
    ASSERT_TRUE(saveTiles(file, key, one));
    // The loaded tiles are freed once the save is done with them, and only through `saved`,
    // because `one` just repeats its first entry.
    nav_detail::freeTiles(*saved);
  }

  std::vector<fs::path> cacheFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception, which is
    // how a run that saved nothing shows up here.
    for (const auto& e : fs::directory_iterator(data / "cache", ec)) out.push_back(e.path());
    return out;
  }
  static std::uint64_t keyOf(const fs::path& file) {
    const std::string name = file.stem().string();  // navmesh-<key>
    // Reads what follows the first hyphen as hexadecimal, so a name ending in -1f gives 31. The
    // extension is already cut off, which lets this serve .cuts files too.
    return std::stoull(name.substr(name.find('-') + 1), nullptr, 16);
  }
};

TEST_F(TileCacheTest, TheNextBuildOfTheSameSceneLoadsTheSavedTiles) {
  size_t tiles = 0;
  {
    Run first(data);
    ASSERT_TRUE(first.nav->build(Run::small()));
    tiles = first.nav->tileCount();
  }
  ASSERT_GT(tiles, 1u);
  auto files = cacheFiles();
  ASSERT_EQ(files.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(keepFirstTileOnly(files[0]));

  Run second(data);
  ASSERT_TRUE(second.nav->build(Run::small()));
  EXPECT_EQ(second.nav->tileCount(), 1u);

  Run changed(data, true);
  ASSERT_TRUE(changed.nav->build(Run::small()));
  EXPECT_EQ(changed.nav->tileCount(), tiles) << "other geometry builds afresh";
  EXPECT_EQ(cacheFiles().size(), 2u);
}

struct Damage {
  const char* name;
  void (*apply)(std::string& bytes);
};

class DamagedCacheTest : public TileCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsRebuiltAndReplaced) {
  size_t tiles = 0;
  std::optional<glm::vec3> onMesh;
  {
    Run first(data);
    ASSERT_TRUE(first.nav->build(Run::small()));
    tiles = first.nav->tileCount();
    onMesh = first.nav->samplePosition({3, 0, 2}, 0.5f);
  }
  const fs::path file = cacheFiles().at(0);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().apply(bytes);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Shows first that the loader itself refuses the damaged file; without this, the equal tile
  // count below could also mean that the file was still readable.
  ASSERT_FALSE(loadTiles(file, keyOf(file)).has_value());

  Run second(data);
  ASSERT_TRUE(second.nav->build(Run::small()));
  EXPECT_EQ(second.nav->tileCount(), tiles);
  // The comparison is exact, so the rebuild has to give the very same point and not merely one
  // close by.
  EXPECT_EQ(second.nav->samplePosition({3, 0, 2}, 0.5f), onMesh);
  auto reread = loadTiles(file, keyOf(file));
  ASSERT_TRUE(reread.has_value()) << "the rebuilt tiles were saved again";
  nav_detail::freeTiles(*reread);
}

// A file of 300 bytes would be cut to 150, changed at byte 200, emptied, or grown to 305. XOR with
// a non-zero value is sure to alter the byte.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedCacheTest,
    ::testing::Values(Damage{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"OneByteFlipped", [](std::string& b) { b[b.size() * 2 / 3] ^= 0x5a; }},
                      Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"TrailingBytes", [](std::string& b) { b += "extra"; }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(TileCacheTest, TilesBakedWithTheContentComeFirst) {
  {
    Run first(data);
    ASSERT_TRUE(first.nav->build(Run::small()));
  }
  const fs::path file = cacheFiles().at(0);
  ASSERT_NO_FATAL_FAILURE(keepFirstTileOnly(file));
  const fs::path content = data / "content";
  fs::create_directories(content / "navigation");
  fs::rename(file, content / "navigation" / file.filename());
  // This store is a new directory without a cache, so the single tile can come only from the
  // content folder.
  Run baked(data / "other", false, content);
  ASSERT_TRUE(baked.nav->build(Run::small()));
  EXPECT_EQ(baked.nav->tileCount(), 1u);
  EXPECT_FALSE(fs::exists(data / "other" / "cache")) << "nothing to keep when the content has it";
}

// A start that settles a crate bakes its tile; later starts with the content find it built.
struct CutTilesTest : TileCacheTest {
  fs::path content = data / "content";
  fs::path cutsFile() const {
    // This iterator throws if the folder is missing, so the tests create it before they bake or
    // look for the file.
    for (const auto& e : fs::directory_iterator(content / "navigation"))
      if (e.path().extension() == ".cuts") return e.path();
    return {};
  }
  // Tiles are kept from before the build on, so the one rebuilt under the crate is there to save.
  // The 40 frames last about 0.67 s, longer than the half second a crate must stand still before
  // it cuts. The crate is an obstacle without a collider, so it leaves the key alone and bakes
  // with different crates add to the same file.
  void bake(const glm::vec3& at) {
    Run run(data / "bake", false, content);
    run.nav->keepRebuiltTiles();
    ASSERT_TRUE(run.nav->build(Run::small()));
    run.crate(at);
    run.frames(40);
    ASSERT_EQ(run.nav->saveRebuiltTiles(content / "navigation"), "");
  }
  static std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(CutTilesTest, ASettledCrateFindsItsTileBuilt) {
  fs::create_directories(content / "navigation");
  ASSERT_NO_FATAL_FAILURE(bake({-12, 1, -12}));
  ASSERT_NO_FATAL_FAILURE(bake({8, 1, 8}));  // a second level adds its tile to the file
  const fs::path file = cutsFile();
  ASSERT_FALSE(file.empty());
  const auto read = nav_detail::loadCutTiles(file, keyOf(file));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.tiles.size(), 2u);

  for (const glm::vec3 at : {glm::vec3{-12, 1, -12}, glm::vec3{8, 1, 8}}) {
    Run run(data / "play", false, content);
    ASSERT_TRUE(run.nav->build(Run::small()));
    run.crate(at);
    run.frames(40);
    EXPECT_FALSE(run.walkable({at.x, 0, at.z})) << "the crate's cut is in the mesh";
    // The crate reaches 1 m from its centre and the agent radius adds 0.5 m, so 3 m away the tile
    // must still have ground.
    EXPECT_TRUE(run.walkable({at.x + 3, 0, at.z}));
    EXPECT_EQ(run.nav->tilesRebuilt(), 0u) << "no Recast run for a baked cut";
  }
  Run elsewhere(data / "play", false, content);
  ASSERT_TRUE(elsewhere.nav->build(Run::small()));
  elsewhere.crate({-12, 1, 4});
  elsewhere.frames(40);
  EXPECT_FALSE(elsewhere.walkable({-12, 0, 4}));
  EXPECT_EQ(elsewhere.nav->tilesRebuilt(), 1u) << "cuts that were not baked are built as before";
}

TEST_F(CutTilesTest, ADamagedFileIsReportedAndCostsOnlyRecastRuns) {
  fs::create_directories(content / "navigation");
  ASSERT_NO_FATAL_FAILURE(bake({-12, 1, -12}));
  const fs::path file = cutsFile();
  std::string bytes = readAll(file);
  bytes[bytes.size() - 3] ^= 0x5a;
  // The temporary stream closes at the end of this statement, so the changed bytes are written out
  // before the file is read again.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto read = nav_detail::loadCutTiles(file, keyOf(file));
  EXPECT_NE(read.error.find(file.string()), std::string::npos) << read.error;
  EXPECT_TRUE(read.tiles.empty());

  Run run(data / "play", false, content);
  run.nav->keepRebuiltTiles();
  ASSERT_TRUE(run.nav->build(Run::small()));
  run.crate({-12, 1, -12});
  run.frames(40);
  EXPECT_FALSE(run.walkable({-12, 0, -12}));
  EXPECT_EQ(run.nav->tilesRebuilt(), 1u);
  const std::string err = run.nav->saveRebuiltTiles(content / "navigation");
  EXPECT_NE(err.find(file.string()), std::string::npos) << "a bake does not write over a damaged file";
  EXPECT_EQ(readAll(file), bytes);
}

TEST_F(TileCacheTest, AStoreThatDoesNotSaveKeepsNoTiles) {
  Run run(data);
  // Replaces the constructor's saving store before the build but names the same directory, so an
  // empty cache comes from the kind of store and not from looking in the wrong place.
  run.world.setPrefs(PreferenceStore::inMemory(data));
  ASSERT_TRUE(run.nav->build(Run::small()));
  EXPECT_TRUE(cacheFiles().empty());
}

}  // namespace
}  // namespace engine::test
