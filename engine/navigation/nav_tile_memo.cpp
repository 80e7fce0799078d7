#include "navigation/nav_tile_memo.h"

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
  std::erase_if(sets, [&](const Entry& e) { return e.cells == cells; });
  Entry e{cells, {}};
  if (t.data) e.bytes.assign(t.data, t.data + t.size);
  sets.insert(sets.begin(), std::move(e));
  if (sets.size() > kSetsPerTile) sets.pop_back();
}

std::optional<TileData> TileMemo::find(size_t tile, const std::vector<std::int64_t>& cells, int tx, int tz) {
  if (tile >= tiles_.size()) return std::nullopt;
  std::vector<Entry>& sets = tiles_[tile];
  for (size_t i = 0; i < sets.size(); ++i) {
    if (sets[i].cells != cells) continue;
    if (i > 0) std::swap(sets[0], sets[i]);
    const Entry& e = sets[0];
    TileData out;
    out.tx = tx;
    out.tz = tz;
    if (e.bytes.empty()) return out;
    out.data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(e.bytes.size()), DT_ALLOC_PERM));
    if (!out.data) return std::nullopt;
    std::memcpy(out.data, e.bytes.data(), e.bytes.size());
    out.size = static_cast<int>(e.bytes.size());
    return out;
  }
  return std::nullopt;
}

}  // namespace engine::nav_detail
