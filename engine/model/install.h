#pragma once
// Models as data: the Renderer component (a primitive shape with materials) and the loader of
// material files (content/materials/*.json).

namespace engine {

class World;

void installModel(World& world);

}  // namespace engine
