#pragma once
// Assets are shared, immutable-after-load data named by their path under content/
// (templates, sounds, models, animator controllers, sprites).

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // The path under content/ the asset was loaded from; it names the asset in data.
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

}  // namespace engine
