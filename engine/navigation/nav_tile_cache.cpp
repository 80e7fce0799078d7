/*
 * Saves navigation tiles to disk and reads them back, so a build can be reused when its inputs
 * hash to the same key. buildKey makes that key, which goes into both the file's name and its
 * header. The two kinds of file share one frame of magic, key, checksum and counted records:
 * framed and writeWhole produce it, readWhole and Reader take it apart. The loaders check header
 * and checksum before using any count or size, and return either every tile or none. Numbers are
 * stored in the machine's own byte order.
 */
#include "navigation/nav_tile_cache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include <DetourAlloc.h>
#include <fmt/format.h>

namespace engine::nav_detail {

namespace {

// Eight bytes with no terminating zero, so they are compared with memcmp and an explicit length,
// not as strings.
constexpr char kMagic[8] = {'I', 'S', 'N', 'A', 'V', 'T', 'L', '1'};
constexpr char kCutMagic[8] = {'I', 'S', 'N', 'A', 'V', 'C', 'T', '1'};
// Far more cells than a tile has; a larger count means a damaged file.
constexpr std::uint32_t kMaxCutCells = 1u << 24;
// Raise when buildTile's steps or Recast's parameters change: old files then stop matching.
constexpr std::uint64_t kTileBuildVersion = 1;
// No tile of a level comes near this; a larger size means a damaged file.
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes of v, so T must have no padding; 0.0f and -0.0f hash differently.
  template <typename T> void value(const T& v) { bytes(&v, sizeof v); }
  template <typename T> void list(const std::vector<T>& v) {
    value(v.size());
    if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
  }
};

void put32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void put64(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), 8); }

struct Reader {
  const std::string& in;
  size_t at = 0;
  // `at` never passes the end, so the subtraction cannot wrap, as `at + n` could for a huge n. A
  // failed take leaves both `out` and `at` as they were.
  bool take(void* out, size_t n) {
    if (in.size() - at < n) return false;
    std::memcpy(out, in.data() + at, n);
    at += n;
    return true;
  }
};

// The whole file in one read (a character at a time costs forty times more on a large file);
// none when it cannot be opened.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
  // Opened at the end so that tellg gives the size before anything is read.
  std::ifstream f(file, std::ios::binary | std::ios::ate);
  if (!f) return std::nullopt;
  const std::streamoff size = f.tellg();
  if (size < 0) return std::nullopt;
  std::string in(static_cast<size_t>(size), '\0');
  f.seekg(0);
  if (!f.read(in.data(), size)) return std::nullopt;
  return in;
}

// Magic, key, checksum of the rest, then the rest.
std::string framed(const char (&magic)[8], std::uint64_t key, const std::string& counted) {
  // The header is 24 bytes: magic 8, key 8, checksum 8. The checksum leaves out the key, which the
  // loaders compare on its own.
  std::string out(magic, 8);
  put64(out, key);
  Fnv sum;
  sum.bytes(counted.data(), counted.size());
  put64(out, sum.h);
  return out + counted;
}

// Writes beside the file and renames it into place.
bool writeWhole(const std::filesystem::path& file, const std::string& out) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The process id keeps two processes saving the same key from writing into one part file.
  // Staying in the same directory lets the rename replace the target without copying.
  const std::filesystem::path part = file.string() + fmt::format(".{}.part", ::getpid());
  {
    // The inner block closes the stream before the rename. A directory that could not be created
    // shows up here, as a failed open.
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
      f.close();
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

}  // namespace

void freeTiles(std::vector<TileData>& tiles) {
  // A tile without polygons has null data, which dtFree accepts.
  for (TileData& t : tiles) dtFree(t.data);
  tiles.clear();
}

std::uint64_t buildKey(const NavBuildSettings& s, const NavGeometry& g, int tilesX, int tilesZ,
                       const std::vector<std::vector<Carve>>& carves) {
  Fnv f;
  f.value(kTileBuildVersion);
  // The order of the values is part of the key: reordering, adding or dropping one makes existing
  // files stop matching.
  for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.tileSize,
                  s.minRegionSize, s.mergeRegionSize, s.maxEdgeLength, s.maxSimplificationError,
                  s.detailSampleDistance, s.detailSampleMaxError})
    f.value(v);
  f.list(g.verts);
  f.list(g.tris);
  f.list(g.walkable);
  for (float v : {g.bmin.x, g.bmin.y, g.bmin.z, g.bmax.x, g.bmax.y, g.bmax.z}) f.value(v);
  f.value(tilesX);
  f.value(tilesZ);
  for (const auto& tile : carves) {
    // The count marks where each tile's carves end: one carve on tile 0 hashes as counts 1, 0 and
    // the same carve on tile 1 as 0, 1, so the keys differ.
    f.value(tile.size());
    for (const Carve& c : tile) {
      f.value(c.cylinder);
      for (float v : {c.lo.x, c.lo.y, c.lo.z, c.hi.x, c.hi.y, c.hi.z}) f.value(v);
    }
  }
  return f.h;
}

std::filesystem::path tileCacheFile(const std::filesystem::path& dir, std::uint64_t key) {
  return dir / fmt::format("navmesh-{:016x}.tiles", key);
}

std::optional<std::vector<TileData>> loadTiles(const std::filesystem::path& file, std::uint64_t key) {
  const auto read = readWhole(file);
  if (!read) return std::nullopt;
  const std::string& in = *read;
  Reader r{in};
  char magic[8];
  std::uint64_t savedKey = 0, sum = 0;
  std::uint32_t count = 0;
  if (!r.take(magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !r.take(&savedKey, 8) || savedKey != key ||
      !r.take(&sum, 8))
    return std::nullopt;
  Fnv check;
  // Covers everything after the 24-byte header, including the tile count, which is why the count
  // is read only after the sums agree.
  check.bytes(in.data() + r.at, in.size() - r.at);
  if (check.h != sum || !r.take(&count, 4)) return std::nullopt;
  std::vector<TileData> tiles;
  // Nothing is reserved from `count`: each tile uses at least 12 bytes, so a count that is too
  // large ends in a failed take.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int32_t tx = 0, tz = 0;
    std::uint32_t size = 0;
    // The size is checked against the bytes left before allocating, so the take into t.data below
    // cannot fail. The cap also keeps the size within TileData's int.
    if (!r.take(&tx, 4) || !r.take(&tz, 4) || !r.take(&size, 4) || size > kMaxTileBytes || in.size() - r.at < size) {
      freeTiles(tiles);
      return std::nullopt;
    }
    // Size 0 leaves data null, which stands for a tile with no polygons; such tiles are still
    // returned.
    TileData t{tx, tz, nullptr, static_cast<int>(size)};
    if (size > 0) {
      t.data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
      if (!t.data) {
        freeTiles(tiles);
        return std::nullopt;
      }
      r.take(t.data, size);
    }
    tiles.push_back(t);
  }
  // Bytes left over mean the count and the records disagree, so the whole file is refused.
  if (r.at != in.size()) {
    freeTiles(tiles);
    return std::nullopt;
  }
  return tiles;
}

// Only reads the tiles, whose data stays with the caller; save before handing them to Detour. A
// tile with 8 bytes of data takes 12 + 8 = 20 bytes, so a file holding just that one is 24 + 4 +
// 20 = 48 bytes.
bool saveTiles(const std::filesystem::path& file, std::uint64_t key, const std::vector<TileData>& tiles) {
  std::string body;
  for (const TileData& t : tiles) {
    put32(body, static_cast<std::uint32_t>(t.tx));
    put32(body, static_cast<std::uint32_t>(t.tz));
    put32(body, t.data ? static_cast<std::uint32_t>(t.size) : 0u);
    if (t.data) body.append(reinterpret_cast<const char*>(t.data), static_cast<size_t>(t.size));
  }
  std::string counted;
  put32(counted, static_cast<std::uint32_t>(tiles.size()));
  counted += body;
  return writeWhole(file, framed(kMagic, key, counted));
}

// Shares the key with the whole-mesh file but not the extension, so pruneTileCache passes it over.
std::filesystem::path cutTilesFile(const std::filesystem::path& dir, std::uint64_t key) {
  return dir / fmt::format("navmesh-{:016x}.cuts", key);
}

CutTilesRead loadCutTiles(const std::filesystem::path& file, std::uint64_t key) {
  CutTilesRead out;
  const auto read = readWhole(file);
  // A missing file is no error: both tiles and error come back empty.
  if (!read) return out;
  const std::string& in = *read;
  auto fail = [&](const char* why) {
    out.tiles.clear();
    out.error = fmt::format("{}: {}", file.string(), why);
    return out;
  };
  Reader r{in};
  char magic[8];
  std::uint64_t savedKey = 0, sum = 0;
  std::uint32_t count = 0;
  if (!r.take(magic, 8) || std::memcmp(magic, kCutMagic, 8) != 0) return fail("not a file of cut navigation tiles");
  if (!r.take(&savedKey, 8) || savedKey != key) return fail("made for another navigation build");
  Fnv check;
  // If the file ends before the checksum, sum stays 0 while check.h keeps its non-zero start
  // value, so the next test reports damage.
  if (r.take(&sum, 8)) check.bytes(in.data() + r.at, in.size() - r.at);
  if (check.h != sum || !r.take(&count, 4)) return fail("damaged (its checksum does not match)");
  for (std::uint32_t i = 0; i < count; ++i) {
    CutTile t;
    std::uint32_t cells = 0, size = 0;
    // Dividing the bytes left by 8 checks the cell count before the resize: with 20 bytes left
    // only 2 cells fit, so a count of 3 fails.
    if (!r.take(&t.tile, 4) || !r.take(&cells, 4) || cells > kMaxCutCells || (in.size() - r.at) / 8 < cells)
      return fail("cut short");
    t.cells.resize(cells);
    if (cells > 0) r.take(t.cells.data(), cells * 8ull);
    if (!r.take(&size, 4) || size > kMaxTileBytes || in.size() - r.at < size) return fail("cut short");
    // The bytes go into a vector, not dtAlloc memory, so the failure paths have nothing to free.
    t.bytes.resize(size);
    if (size > 0) r.take(t.bytes.data(), size);
    out.tiles.push_back(std::move(t));
  }
  if (r.at != in.size()) return fail("has bytes past its last tile");
  return out;
}

bool saveCutTiles(const std::filesystem::path& file, std::uint64_t key, const std::vector<CutTile>& tiles) {
  std::string counted;
  put32(counted, static_cast<std::uint32_t>(tiles.size()));
  for (const CutTile& t : tiles) {
    put32(counted, t.tile);
    put32(counted, static_cast<std::uint32_t>(t.cells.size()));
    // Cells keep their order, which matters because TileMemo matches cell lists element by
    // element.
    counted.append(reinterpret_cast<const char*>(t.cells.data()), t.cells.size() * 8);
    put32(counted, static_cast<std::uint32_t>(t.bytes.size()));
    counted.append(reinterpret_cast<const char*>(t.bytes.data()), t.bytes.size());
  }
  return writeWhole(file, framed(kCutMagic, key, counted));
}

void pruneTileCache(const std::filesystem::path& dir, const std::filesystem::path& keep) {
  constexpr size_t kKept = 4;
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // `keep` is left out of the list, so it survives whatever its time and counts as one of the
    // kKept files.
    if (name.rfind("navmesh-", 0) != 0 || e.path().extension() != ".tiles" || e.path() == keep) continue;
    files.emplace_back(e.last_write_time(ec), e.path());
  }
  if (files.size() < kKept) return;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Newest first, so the first three stay beside `keep`: with five other files, those at 3 and 4
  // are removed. Failures to remove are ignored.
  for (size_t i = kKept - 1; i < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace engine::nav_detail
