/*
 * Reads material files into Material objects and makes copies of them that belong to one owner.
 * The loader registered with the world's assets reads a file's text and passes it to readMaterial,
 * where each key is optional and a missing one leaves the default set in Material.
 */
#include "model/material.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "core/world.h"
#include "core/json_node.h"
#include "scene/scene_builder.h"

namespace engine {

// The member-wise copy takes owner_ along, so it is overwritten here: a copy made from another
// owner's copy belongs to the new owner.
std::shared_ptr<Material> Material::instanceFor(const Tracked& owner) const {
  auto copy = std::make_shared<Material>(*this);
  copy->owner_ = owner.token();
  copy->setPath(path() + " (instance)");
  return copy;
}

// Once the owner's token is gone, lock() gives null and the copy matches nobody.
bool Material::isInstanceOf(const Tracked& owner) const {
  auto o = owner_.lock();
  return o && o == owner.token();
}

namespace {

std::shared_ptr<Material> readMaterial(const std::filesystem::path& contentDir, const std::string& label,
                                       const std::string& text) {
  JsonDocument doc(label, text);
  JsonNode root = doc.root();
  root.allowKeys({"colour", "texture", "textureOffset", "textureScale", "emission", "transparent", "worldUv"});
  auto m = std::make_shared<Material>();
  if (auto n = root.find("colour")) m->colour = n->colour();
  if (auto n = root.find("texture"); n && !n->isNull()) {
    m->texture = n->assetPath();
    std::string ext = std::filesystem::path(m->texture).extension().string();
    // Lower-cased so that .PNG passes too; the parameter is unsigned char because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".png") n->fail(fmt::format("\"{}\" is not a PNG file", m->texture));
    // A missing picture is found now, by the file that names it, not as a blank part later.
    if (!std::filesystem::is_regular_file(contentDir / m->texture))
      n->fail(fmt::format("no file \"{}\" under content/", m->texture));
  }
  if (auto n = root.find("textureOffset")) m->textureOffset = n->vec2();
  if (auto n = root.find("textureScale")) m->textureScale = n->vec2();
  if (auto n = root.find("emission")) m->emission = glm::vec3(n->colour());
  if (auto n = root.find("transparent")) m->transparent = n->boolean();
  if (auto n = root.find("worldUv")) m->worldUv = n->boolean();
  return m;
}

}  // namespace

void registerMaterialAssets(World& world) {
  // Captured by value below, because the loader can be called after this function has returned.
  const std::filesystem::path contentDir = world.contentDir();
  world.assets().registerLoader<Material>(
      [contentDir](const std::filesystem::path& file, const std::string& path) {
        return readMaterial(contentDir, path, readTextFile(file.string()));
      });
}

}  // namespace engine
