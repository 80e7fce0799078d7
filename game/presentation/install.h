#pragma once
// The cutscenes and the small scene behaviours, with the two tween packages they use.

namespace engine {
class World;
}

namespace ironshift {
void installPresentation(engine::World& world);
}
