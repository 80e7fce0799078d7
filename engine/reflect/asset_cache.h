#pragma once
// Loads assets by path under content/ once, through a loader registered per asset type.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "core/error.h"
#include "reflect/asset.h"

namespace engine {

class AssetCache {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;

  explicit AssetCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  template <typename T>
  void registerLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> f) {
    loaders_[typeid(T)] = [f](const std::filesystem::path& file, const std::string& p) {
      return std::static_pointer_cast<Asset>(f(file, p));
    };
  }
  bool hasLoader(std::type_index t) const { return loaders_.count(t) != 0; }

  // The asset at `path` (relative to content/), loaded on first use. Throws Error when it is
  // missing, unreadable or of another type.
  std::shared_ptr<Asset> load(std::type_index type, const std::string& path);
  template <typename T> std::shared_ptr<T> load(const std::string& path) {
    return std::static_pointer_cast<T>(load(typeid(T), path));
  }
  // Puts an asset made in code under a path (tests, generated content).
  void put(std::type_index type, const std::string& path, std::shared_ptr<Asset> a);

  const std::filesystem::path& contentDir() const { return contentDir_; }
  void clear() { cache_.clear(); }

 private:
  std::filesystem::path contentDir_;
  std::unordered_map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace engine
