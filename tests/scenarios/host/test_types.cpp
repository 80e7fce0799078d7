#include "test_types.h"

#include <stdexcept>
#include <string>

#include "core/world.h"
#include "log/log.h"
#include "reflect/reflector.h"
#include "schedule/routine.h"
#include "scene/component.h"
#include "scene/object.h"
#include "services/services.h"

namespace ironshift::testhost {
namespace {

using engine::Component;
using engine::Reflector;
using engine::Routine;

// Blinks on a repeating delayed call and stops itself with a one-off one.
struct Beacon : Component {
  float interval = 0.5f;
  float runFor = 1.8f;
  int blinks = 0;
  bool finished = false;

  void onFirstFrame() override { Restart(); }
  void Restart() {
    cancelInvoke();
    blinks = 0;
    finished = false;
    invokeRepeating("Blink", interval, interval);
    invoke("Finish", runFor);
  }
  void Blink() { ++blinks; }
  void Finish() {
    cancelInvoke("Blink");
    finished = true;
    engine::log::info("beacon finished after {} blinks", blinks);
  }
  bool IsBlinking() const { return isInvoking("Blink"); }

  static void reflect(Reflector<Beacon>& r) {
    r.field("interval", &Beacon::interval)
        .field("runFor", &Beacon::runFor)
        .field("blinks", &Beacon::blinks)
        .field("finished", &Beacon::finished);
    r.op("Restart", &Beacon::Restart)
        .op("Blink", &Beacon::Blink)
        .op("Finish", &Beacon::Finish)
        .op("IsBlinking", &Beacon::IsBlinking);
  }
};

// Types a text out one letter per interval in a routine, in game or real time.
struct Typist : Component {
  std::string shown;
  float interval = 0.1f;
  engine::RoutineHandle typing;

  void Type(std::string text) { start(std::move(text), false); }
  void TypeRealTime(std::string text) { start(std::move(text), true); }
  bool Typing() const { return typing.running(); }

  void start(std::string text, bool realTime) {
    stopAllRoutines();
    shown.clear();
    typing = startRoutine(typeOut(std::move(text), realTime));
  }
  Routine typeOut(std::string text, bool realTime) {
    for (char c : text) {
      shown += c;
      if (realTime) co_await engine::wait::realSeconds(interval);
      else co_await engine::wait::seconds(interval);
    }
    engine::log::info("typed: {}", text);
  }

  static void reflect(Reflector<Typist>& r) {
    r.field("shown", &Typist::shown).field("interval", &Typist::interval);
    r.op("Type", &Typist::Type).op("TypeRealTime", &Typist::TypeRealTime).op("Typing", &Typist::Typing);
  }
};

// Ends its own object after `life` seconds of game time.
struct Drone : Component {
  float life = 0.5f;
  void onWake() override { invoke("Expire", life); }
  void Expire() { world().destroy(object()); }
  static void reflect(Reflector<Drone>& r) {
    r.field("life", &Drone::life);
    r.op("Expire", &Drone::Expire);
  }
};

// Makes live copies of a template object kept inactive in the scene.
struct Spawner : Component {
  engine::Handle<engine::Object> prototype;
  int spawned = 0;
  void Spawn(int count) {
    if (!prototype) {
      engine::log::error("Spawner on {} has no prototype", object().path());
      return;
    }
    for (int i = 0; i < count; ++i) {
      glm::vec3 at = transform().position() + glm::vec3(static_cast<float>(spawned), 0, 0);
      world().instantiate(*prototype, at, glm::quat(1, 0, 0, 0)).setActive(true);
      ++spawned;
    }
  }
  static void reflect(Reflector<Spawner>& r) {
    r.field("prototype", &Spawner::prototype).field("spawned", &Spawner::spawned);
    r.op("Spawn", &Spawner::Spawn);
  }
};

// An operation that throws, for the run that must end with a game error.
struct Fragile : Component {
  void Crash() { throw std::runtime_error("the test host crashed on purpose"); }
  static void reflect(Reflector<Fragile>& r) { r.op("Crash", &Fragile::Crash); }
};

// Asks the game to quit after a number of frames, as its exit dialog would.
struct Quitter : Component {
  int afterFrames = 10;
  int seen = 0;
  void onFrame() override {
    if (++seen == afterFrames) {
      engine::log::info("quitting after {} frames", seen);
      world().system<engine::Services>()->quit();
    }
  }
  static void reflect(Reflector<Quitter>& r) { r.field("afterFrames", &Quitter::afterFrames); }
};

}  // namespace

void installTestTypes(engine::World& world) {
  world.types().add<Beacon>("Beacon");
  world.types().add<Typist>("Typist");
  world.types().add<Drone>("Drone");
  world.types().add<Spawner>("DroneFactory");
  world.types().add<Fragile>("Fragile");
  world.types().add<Quitter>("Quitter");
}

}  // namespace ironshift::testhost
