/*
 * Hands out assets from a cache keyed by type and path, running the type's registered loader on a
 * miss and throwing Error on failure.
 */
#include "reflect/asset_cache.h"

#include <fmt/format.h>

#include "reflect/field_rules.h"

namespace engine {

std::shared_ptr<Asset> AssetCache::load(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) throw Error(fmt::format("no loader for the asset type of '{}'", path));
  // Paths name files under content/ only: no absolute paths, no climbing out.
  if (auto problem = assetPathProblem(path); !problem.empty()) throw Error("asset " + problem);
  auto file = contentDir_ / path;
  auto asset = loader->second(file, path);
  if (!asset) throw Error(fmt::format("asset '{}' could not be loaded", path));
  asset->setPath(path);
  // Reached only on success, so a failed load is tried again at the next request.
  cache_[key] = asset;
  return asset;
}

// Replaces any earlier entry; holders of the old asset keep theirs.
void AssetCache::put(std::type_index type, const std::string& path, std::shared_ptr<Asset> a) {
  a->setPath(path);
  cache_[std::make_pair(type, path)] = std::move(a);
}

}  // namespace engine
