/*
 * Remembers built tiles by tile index and the exact list of cells cut, and hands out fresh copies
 * of them. Builds made at run time sit in a short capped list per tile, baked ones in a separate
 * list without a cap. find looks in the first, then the second, and copies a baked match into the
 * first.
 */
#include "navigation/nav_tile_memo.h"

#include <algorithm>
#include <cstring>

#include <DetourAlloc.h>

namespace engine::nav_detail {

namespace {

// Sets of cuts remembered per tile: enough for a crate knocked about and settling again.
constexpr size_t kSetsPerTile = 6;

}  // namespace

void TileMemo::keep(size_t tile, const std::vector<std::int64_t>& cells, const TileData& t) {
  if (tiles_.size() <= tile) tiles_.resize(tile + 1);
  std::vector<Entry>& sets = tiles_[tile];
  // Drops an older build of the same cells, so a list holds one entry per set. The comparison is
  // ordered: the same cells in another order count as a different set.
  std::erase_if(sets, [&](const Entry& e) { return e.cells == cells; });
  Entry e{cells, {}};
  if (t.data) e.bytes.assign(t.data, t.data + t.size);
  sets.insert(sets.begin(), std::move(e));
  // A seventh set pushes out the one at the back.
  if (sets.size() > kSetsPerTile) sets.pop_back();
}

void TileMemo::bake(size_t tile, std::vector<std::int64_t> cells, std::vector<unsigned char> bytes) {
  if (baked_.size() <= tile) baked_.resize(tile + 1);
  std::vector<Entry>& sets = baked_[tile];
  std::erase_if(sets, [&](const Entry& e) { return e.cells == cells; });
  sets.push_back(Entry{std::move(cells), std::move(bytes)});
}

std::optional<TileData> TileMemo::find(size_t tile, const std::vector<std::int64_t>& cells, int tx, int tz,
                                       bool* baked) {
  if (baked) *baked = false;
  if (tiles_.size() <= tile) tiles_.resize(tile + 1);
  std::vector<Entry>& sets = tiles_[tile];
  auto found = std::find_if(sets.begin(), sets.end(), [&](const Entry& e) { return e.cells == cells; });
  if (found != sets.end()) {
    std::iter_swap(sets.begin(), found);
  } else {
    // Baked lists are only read here, so an index past their end just means nothing was baked for
    // the tile.
    if (tile >= baked_.size()) return std::nullopt;
    const std::vector<Entry>& made = baked_[tile];
    auto b = std::find_if(made.begin(), made.end(), [&](const Entry& e) { return e.cells == cells; });
    if (b == made.end()) return std::nullopt;
    // A copy goes in, so dropping it from the capped list later does not lose the baked build.
    // Until then, finds for these cells report `baked` as false.
    sets.insert(sets.begin(), *b);
    if (baked) *baked = true;
    if (sets.size() > kSetsPerTile) sets.pop_back();
  }
  // Both branches leave the match at the front.
  const Entry& e = sets[0];
  TileData out;
  out.tx = tx;
  out.tz = tz;
  // A known tile without polygons is a result with null data, unlike nullopt, which means no copy
  // can be given.
  if (e.bytes.empty()) return out;
  out.data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(e.bytes.size()), DT_ALLOC_PERM));
  if (!out.data) return std::nullopt;
  std::memcpy(out.data, e.bytes.data(), e.bytes.size());
  out.size = static_cast<int>(e.bytes.size());
  return out;
}

}  // namespace engine::nav_detail
