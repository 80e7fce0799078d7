#pragma once
// The first tween package's entry point: the ScaleTween component.

namespace engine {
class World;
}

namespace tween {
void installTween(engine::World& world);
}
