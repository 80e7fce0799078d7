#include "reflect/asset_cache.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<Asset> AssetCache::load(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) throw Error(fmt::format("no loader for the asset type of '{}'", path));
  // Paths name files under content/ only: no absolute paths, no climbing out.
  std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) throw Error(fmt::format("asset path '{}' must be relative to content/", path));
  for (const auto& part : rel)
    if (part == "..") throw Error(fmt::format("asset path '{}' must not contain '..'", path));
  auto file = contentDir_ / rel;
  auto asset = loader->second(file, path);
  if (!asset) throw Error(fmt::format("asset '{}' could not be loaded", path));
  asset->setPath(path);
  cache_[key] = asset;
  return asset;
}

void AssetCache::put(std::type_index type, const std::string& path, std::shared_ptr<Asset> a) {
  a->setPath(path);
  cache_[std::make_pair(type, path)] = std::move(a);
}

}  // namespace engine
