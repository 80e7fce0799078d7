#pragma once
// Internal to navigation: the tiles of a whole-mesh build kept on disk, so the next start of
// the same scene loads them instead of running Recast again. The file is named by a hash of
// everything the build reads (geometry, settings, obstacles' carves, the tile grid, the build
// code's version); a file that does not match, or is damaged, is rebuilt and replaced.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "navigation/nav_build_settings.h"
#include "navigation/nav_geometry.h"
#include "navigation/nav_scene.h"

namespace engine::nav_detail {

std::uint64_t buildKey(const NavBuildSettings& s, const NavGeometry& g, int tilesX, int tilesZ,
                       const std::vector<std::vector<Carve>>& carves);

// The file for `key` in `dir`.
std::filesystem::path tileCacheFile(const std::filesystem::path& dir, std::uint64_t key);

// The saved tiles (their data from dtAlloc, for Detour to own), or none when the file is
// missing, was made for another key, or does not read back whole.
std::optional<std::vector<TileData>> loadTiles(const std::filesystem::path& file, std::uint64_t key);

// Frees tiles that were not handed to Detour.
void freeTiles(std::vector<TileData>& tiles);

// Writes beside the file and renames it into place, so a reader never sees half a file.
// False (and nothing left behind) when it cannot be written.
bool saveTiles(const std::filesystem::path& file, std::uint64_t key, const std::vector<TileData>& tiles);

// Keeps the few newest cache files in `dir` (levels differ; a stale one is never read again)
// and removes the rest; `keep` is one just written.
// The file of cut tiles that goes with the whole-mesh build `key`.
std::filesystem::path cutTilesFile(const std::filesystem::path& dir, std::uint64_t key);

// The cut tiles saved for `key`; none when the file is missing; an error (naming the file)
// when it is there but damaged or made for another build.
struct CutTilesRead {
  std::vector<CutTile> tiles;
  std::string error;
};
CutTilesRead loadCutTiles(const std::filesystem::path& file, std::uint64_t key);

// Written as saveTiles writes; false when it cannot be.
bool saveCutTiles(const std::filesystem::path& file, std::uint64_t key, const std::vector<CutTile>& tiles);

void pruneTileCache(const std::filesystem::path& dir, const std::filesystem::path& keep);

}  // namespace engine::nav_detail
