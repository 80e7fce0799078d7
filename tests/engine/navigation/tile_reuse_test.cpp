// Obstacles rebuild only the tiles they change: a cut is compared by the cells it marks, a
// tile whose cuts come back to a set it had is put back as it was built, a cut that only
// reaches a neighbour's border leaves that neighbour alone, and a tile built again starts
// from its kept heightfield with the same result.

#include <numeric>
#include <ostream>

#include "nav_fixture.h"
#include "navigation/nav_carve.h"
#include "navigation/nav_scene.h"
#include "navigation/nav_tile_cache.h"

namespace engine::test {
namespace {

using nav_detail::Carve;
using nav_detail::carveCells;

struct CellsCase {
  std::string name;
  std::vector<Carve> a, b;
  bool same;
};
std::ostream& operator<<(std::ostream& os, const CellsCase& c) { return os << c.name; }

Carve reuseBox(glm::vec3 lo, glm::vec3 hi) { return {false, lo, hi}; }
Carve reuseCylinder(glm::vec3 lo, glm::vec3 hi) { return {true, lo, hi}; }

struct CarveCellsTest : ::testing::TestWithParam<CellsCase> {};

TEST_P(CarveCellsTest, SameCellsSameList) {
  NavBuildSettings s;  // cells of 0.3 m
  nav_detail::NavGeometry g;
  g.bmin = {-20, 0, -20};
  g.bmax = {20, 1, 20};
  const auto& c = GetParam();
  EXPECT_EQ(carveCells(s, g, 0, 0, c.a) == carveCells(s, g, 0, 0, c.b), c.same);
}

const Carve kCrate = reuseBox({-10.05f, 0, -10.05f}, {-8.05f, 2, -8.05f});

INSTANTIATE_TEST_SUITE_P(
    Cuts, CarveCellsTest,
    ::testing::Values(
        CellsCase{"BoxNudgedWithinItsCells", {kCrate}, {reuseBox({-10.02f, 0, -10.04f}, {-8.02f, 2, -8.04f})}, true},
        CellsCase{"BoxMovedACell", {kCrate}, {reuseBox({-9.75f, 0, -10.05f}, {-7.75f, 2, -8.05f})}, false},
        CellsCase{"BoxRaised", {kCrate}, {reuseBox({-10.05f, 1, -10.05f}, {-8.05f, 3, -8.05f})}, false},
        CellsCase{"OrderDoesNotMatter",
                  {kCrate, reuseBox({0, 0, 0}, {1, 1, 1})},
                  {reuseBox({0, 0, 0}, {1, 1, 1}), kCrate},
                  true},
        CellsCase{"TwiceTheSameIsOnce", {kCrate, kCrate}, {kCrate}, true},
        CellsCase{"NoneAgainstOne", {}, {kCrate}, false},
        CellsCase{"BoxAgainstCylinder", {kCrate}, {reuseCylinder(kCrate.lo, kCrate.hi)}, false},
        CellsCase{"CylinderMovedAtAll",
                  {reuseCylinder({0, 0, 0}, {1, 1, 1})},
                  {reuseCylinder({0.01f, 0, 0}, {1.01f, 1, 1})},
                  false}),
    [](const auto& p) { return p.param.name; });

struct TileReuseTest : NavTest {
  Object& crate(const glm::vec3& at) { return obstacle("Crate", at, {2, 2, 2}); }
};

TEST_F(TileReuseTest, ACutGoneOrBackPutsItsTileBackAsItWas) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  // Well inside one tile (tiles of 15.9 m from x, z = -20).
  Object& c = crate({-12, 1, -12});
  frames(40);
  ASSERT_FALSE(walkable({-12, 0, -12}));
  EXPECT_EQ(nav->tilesRebuilt(), 1u);
  c.setActive(false);
  frames(2);
  EXPECT_TRUE(walkable({-12, 0, -12})) << "the tile without the cut is back";
  c.setActive(true);
  frames(40);
  EXPECT_FALSE(walkable({-12, 0, -12})) << "and the cut one again";
  // Nudged by less than a cell but past the move threshold: freed, then cut in the same cells.
  c.transform().setPosition({-12.12f, 1, -12});
  frames(40);
  EXPECT_FALSE(walkable({-12, 0, -12}));
  EXPECT_EQ(nav->tilesRebuilt(), 1u) << "Recast ran only for the first cut";
  // Moved for real: that tile is built again.
  c.transform().setPosition({-10, 1, -12});
  frames(40);
  EXPECT_TRUE(walkable({-12.6f, 0, -12}));
  EXPECT_FALSE(walkable({-10, 0, -12}));
  EXPECT_EQ(nav->tilesRebuilt(), 2u);
}

TEST_F(TileReuseTest, ACutReachingOnlyANeighboursBorderRebuildsOneTile) {
  floor();
  ASSERT_TRUE(nav->build(small()));
  // Tile edge at x = -4.1; the crate grown by the agent radius ends 1.4 m short of it, inside
  // the border the next tile is built with.
  crate({-7, 1, 4});
  frames(40);
  EXPECT_FALSE(walkable({-7, 0, 4}));
  EXPECT_TRUE(walkable({-4, 0, 4}));
  EXPECT_EQ(nav->tilesRebuilt(), 1u);
  // Across the edge both tiles are cut.
  crate({-4.1f, 1, -12});
  frames(40);
  EXPECT_FALSE(walkable({-4.6f, 0, -12}));
  EXPECT_FALSE(walkable({-3.6f, 0, -12}));
  EXPECT_EQ(nav->tilesRebuilt(), 3u);
}

TEST_F(TileReuseTest, ATileBuiltFromItsKeptHeightfieldIsTheTileBuiltWhole) {
  floor();
  block("Wall", {0, 1.5f, 0}, {20, 3, 1});
  const NavBuildSettings s = small();
  const nav_detail::NavGeometry g = nav_detail::gatherGeometry(world);
  std::vector<int> tris(g.triangleCount());
  std::iota(tris.begin(), tris.end(), 0);
  auto bytes = [](nav_detail::TileData t) {
    std::vector<unsigned char> out(t.data, t.data + t.size);
    std::vector<nav_detail::TileData> done{t};
    nav_detail::freeTiles(done);
    return out;
  };
  // Tile (1, 1) spans x, z from -4.1 to 11.8: the wall and a crate beside it.
  const std::vector<Carve> crate{reuseBox({2, 0, 2}, {4, 2, 4})};
  nav_detail::TileBase base;
  const auto uncut = bytes(nav_detail::buildTile(s, g, tris, 1, 1, {}, &base));
  ASSERT_TRUE(base) << "the first build keeps its heightfield";
  const auto fromBase = bytes(nav_detail::buildTile(s, g, tris, 1, 1, crate, &base));
  const auto whole = bytes(nav_detail::buildTile(s, g, tris, 1, 1, crate));
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(fromBase, whole);
  EXPECT_NE(uncut, whole) << "the crate's cut changes the tile";
  EXPECT_EQ(bytes(nav_detail::buildTile(s, g, tris, 1, 1, {}, &base)), uncut) << "and the base is left uncut";
}

}  // namespace
}  // namespace engine::test
