#pragma once
// The cutscenes and the small scene behaviours.

namespace engine {
class World;
}

namespace ironshift {
void installPresentation(engine::World& world);
}
