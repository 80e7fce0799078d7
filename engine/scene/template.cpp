/*
 * Registers a loader that builds a template file with SceneBuilder and keeps its first root as the
 * prototype.
 */
#include "scene/template.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/world.h"
#include "scene/scene_builder.h"

namespace engine {

void registerTemplateAssets(World& world) {
  // Templates may use templates; the chain being loaded catches one that contains itself.
  auto loading = std::make_shared<std::vector<std::string>>();
  world.assets().registerLoader<Template>(
      [&world, loading](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<Template> {
        // If A uses B and B uses A, the second request for A finds it still listed and reports A
        // -> B -> A.
        if (std::find(loading->begin(), loading->end(), path) != loading->end()) {
          std::string chain;
          for (const auto& p : *loading) chain += p + " -> ";
          throw Error(fmt::format("template {} contains itself ({}{})", path, chain, path));
        }
        loading->push_back(path);
        // Pops on a throw as well; otherwise a failed template would look like a cycle when next
        // requested.
        struct Pop {
          std::vector<std::string>& v;
          ~Pop() { v.pop_back(); }
        } pop{*loading};
        SceneBuilder builder(world, path, readTextFile(file.string()), true);
        builder.buildAll();
        auto roots = builder.take();
        return std::make_shared<Template>(std::move(roots.front()));
      });
}

}  // namespace engine
