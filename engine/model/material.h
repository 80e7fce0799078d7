#pragma once
// How a part's surface looks: a colour, an optional PNG texture (decoded by the renderer) with
// offset and scale, an emission and a transparency flag. Loaded from content/materials/*.json
// and shared by every renderer that names it; a renderer makes its own copy when code asks to
// change only its look (see Renderer::material).

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/handle.h"
#include "reflect/asset.h"

namespace engine {

class Material : public Asset {
 public:
  glm::vec4 colour{1.0f};                // rgba, multiplied with the texture
  std::string texture;                    // PNG under content/, empty for none
  glm::vec2 textureOffset{0.0f};          // added to texture coordinates (scrolling water)
  glm::vec2 textureScale{1.0f};           // texture repeats per unit of the shape's coordinates
  glm::vec3 emission{0.0f};               // light the surface gives off, added after lighting
  bool transparent = false;               // drawn blended, back to front, with colour.a
  // Texture coordinates from the world position (metres × textureScale) on the face's plane,
  // so one facade or pavement keeps its size on walls and floors of every size.
  bool worldUv = false;

  // A copy with the same look, owned by `owner` (the renderer that asked for it).
  std::shared_ptr<Material> instanceFor(const Tracked& owner) const;
  // Whether this is the copy `owner` made for itself.
  bool isInstanceOf(const Tracked& owner) const;
  bool isInstance() const { return !owner_.expired(); }

 private:
  std::weak_ptr<Tracked*> owner_;
};

class World;
// Registers the loader of content/materials/*.json.
void registerMaterialAssets(World& world);

}  // namespace engine
