#pragma once
// Component types only the scenario test host has: small, real users of delayed calls,
// routines, copies from a template object and destruction, for whole-run scenarios.

namespace engine {
class World;
}

namespace ironshift::testhost {

void installTestTypes(engine::World& world);

}  // namespace ironshift::testhost
