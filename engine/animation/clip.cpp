/*
 * Reads clip JSON into an AnimationClip and samples key lists at a time in seconds. readClip()
 * checks what sampling depends on: key lists have entries in time order, the length is above zero
 * and no key or event lies past it. Keys and events raise one shared latest time, from which a
 * missing length is derived. The sampleKeys() overloads share one search and differ in how they
 * mix two values.
 */
#include "animation/clip.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "core/json_node.h"
#include "scene/scene_builder.h"
#include "scene/transform.h"

namespace engine {

namespace {

// Keys may share a time, which makes a jump: with keys at 0, 1, 1 and 2, time 1 gives index 3, so
// sampling starts from the second key at 1.
template <typename T>
size_t segmentAfter(const std::vector<Key<T>>& keys, float time) {
  // The first key later than `time`: interpolate between it and the one before.
  return static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                              [](float t, const Key<T>& k) { return t < k.time; }) -
                             keys.begin());
}

template <typename T, typename Mix>
T sampleWith(const std::vector<Key<T>>& keys, float time, Mix mix) {
  // The list must not be empty. Outside the keys the first or last value holds; between them, keys
  // at 1 and 3 with values 10 and 20 give weight 0.25 and 12.5 at time 1.5.
  const size_t i = segmentAfter(keys, time);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const Key<T>& a = keys[i - 1];
  const Key<T>& b = keys[i];
  // a.time <= time < b.time, so the span is never zero.
  return mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

// Reads a list of keys, in time order, each through `value`; tracks the last time seen.
template <typename T, typename Read>
std::vector<Key<T>> readKeys(const JsonNode& list, float& lastTime, Read value) {
  std::vector<Key<T>> keys;
  // sampleWith() reads front() and back() without a check, so an empty list has to stop here.
  if (list.size() == 0) list.fail("needs at least one key");
  for (size_t i = 0; i < list.size(); ++i) {
    JsonNode k = list.at(i);
    Key<T> key;
    key.time = k["time"].numberAtLeast(0);
    if (!keys.empty() && key.time < keys.back().time)
      k["time"].fail(fmt::format("keys out of order: {} comes after {}", key.time, keys.back().time));
    key.value = value(k);
    lastTime = std::max(lastTime, key.time);
    keys.push_back(std::move(key));
  }
  return keys;
}

// A single number scales all axes: 2 reads as (2, 2, 2).
glm::vec3 readScale(const JsonNode& v) { return v.isNumber() ? glm::vec3(v.number()) : v.vec3(); }

glm::quat readRotation(const JsonNode& k) {
  const bool euler = k.find("euler").has_value(), quat = k.find("quat").has_value();
  // Equal flags mean both forms or neither.
  if (euler == quat) k.fail("a rotation key has \"euler\" (degrees) or \"quat\" ([x, y, z, w]), one of them");
  if (euler) {
    k.allowKeys({"time", "euler"});
    return eulerToQuat(k["euler"].vec3());
  }
  k.allowKeys({"time", "quat"});
  JsonNode q = k["quat"];
  if (!q.isArray() || q.size() != 4) q.fail("expected [x, y, z, w]");
  // glm's constructor takes w first, while the file puts it last.
  const glm::quat r(q.at(3).number(), q.at(0).number(), q.at(1).number(), q.at(2).number());
  if (glm::length(r) < 1e-6f) q.fail("a rotation cannot be all zeros");
  // Slerp needs unit quaternions, and the length test above keeps this from dividing by nearly
  // zero.
  return glm::normalize(r);
}

std::shared_ptr<AnimationClip> readClip(const std::string& label, const std::string& text) {
  JsonDocument doc(label, text);
  JsonNode root = doc.root();
  root.allowKeys({"length", "loop", "tracks", "curves", "events"});
  auto clip = std::make_shared<AnimationClip>();
  float last = 0;

  if (auto tracks = root.find("tracks")) {
    for (size_t i = 0; i < tracks->size(); ++i) {
      JsonNode t = tracks->at(i);
      t.allowKeys({"path", "position", "rotation", "scale"});
      PartTrack track;
      track.path = t["path"].string();
      for (const auto& other : clip->tracks)
        if (other.path == track.path) t["path"].fail(fmt::format("a second track for \"{}\"", track.path));
      if (auto p = t.find("position"))
        track.position = readKeys<glm::vec3>(*p, last, [](const JsonNode& k) {
          k.allowKeys({"time", "value"});
          return k["value"].vec3();
        });
      if (auto r = t.find("rotation")) track.rotation = readKeys<glm::quat>(*r, last, readRotation);
      if (auto s = t.find("scale"))
        track.scale = readKeys<glm::vec3>(*s, last, [](const JsonNode& k) {
          k.allowKeys({"time", "value"});
          return readScale(k["value"]);
        });
      // readKeys() refuses empty lists, so empty here means the key was left out.
      if (track.position.empty() && track.rotation.empty() && track.scale.empty())
        t.fail("a track needs \"position\", \"rotation\" or \"scale\" keys");
      clip->tracks.push_back(std::move(track));
    }
  }

  if (auto curves = root.find("curves")) {
    for (size_t i = 0; i < curves->size(); ++i) {
      JsonNode c = curves->at(i);
      c.allowKeys({"parameter", "keys"});
      FloatCurve curve;
      curve.parameter = c["parameter"].nonEmptyString();
      for (const auto& other : clip->curves)
        if (other.parameter == curve.parameter)
          c["parameter"].fail(fmt::format("a second curve for \"{}\"", curve.parameter));
      curve.keys = readKeys<float>(c["keys"], last, [](const JsonNode& k) {
        k.allowKeys({"time", "value"});
        return k["value"].number();
      });
      clip->curves.push_back(std::move(curve));
    }
  }

  std::vector<ClipEvent> events;
  if (auto list = root.find("events")) {
    for (size_t i = 0; i < list->size(); ++i) {
      JsonNode e = list->at(i);
      e.allowKeys({"time", "function", "int", "float", "string", "bool"});
      ClipEvent ev;
      ev.time = e["time"].numberAtLeast(0);
      ev.function = e["function"].nonEmptyString();
      // Each kind overwrites `ev.argument`, so the count is what catches two.
      int args = 0;
      if (auto a = e.find("int")) { ev.argument = a->integer(); ++args; }
      if (auto a = e.find("float")) { ev.argument = a->number(); ++args; }
      if (auto a = e.find("string")) { ev.argument = a->string(); ++args; }
      if (auto a = e.find("bool")) { ev.argument = a->boolean(); ++args; }
      if (args > 1) e.fail("an event takes one argument at most (\"int\", \"float\", \"string\" or \"bool\")");
      last = std::max(last, ev.time);
      events.push_back(std::move(ev));
    }
  }

  if (auto len = root.find("length")) {
    clip->length = len->number();
    if (clip->length <= 0) len->fail("must be more than 0");
    // A length beyond the last key is fine: keys ending at 1.5 with length 2 hold their last value
    // for the final 0.5 s. A shorter one would leave keys that playing does not reach.
    if (last > clip->length)
      len->fail(fmt::format("keys or events at {} lie past the length {}", last, clip->length));
  } else {
    // A held pose (every key at 0) still needs a length for its normalized time.
    clip->length = last > 0 ? last : 1.0f;
  }
  if (auto loop = root.find("loop")) clip->loop = loop->boolean();

  // Stable, so events at the same time keep their file order, which the animator's own stable sort
  // then preserves.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  clip->events = std::move(events);
  return clip;
}

}  // namespace

glm::vec3 sampleKeys(const std::vector<Key<glm::vec3>>& keys, float time) {
  return sampleWith(keys, time, [](const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); });
}

glm::quat sampleKeys(const std::vector<Key<glm::quat>>& keys, float time) {
  // glm's slerp takes the shorter way round, so the sign of a key's quaternion does not change the
  // turn.
  return sampleWith(keys, time, [](const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); });
}

float sampleKeys(const std::vector<Key<float>>& keys, float time) {
  return sampleWith(keys, time, [](float a, float b, float t) { return a + (b - a) * t; });
}

void registerClipAssets(World& world) {
  world.assets().registerLoader<AnimationClip>([](const std::filesystem::path& file, const std::string& path) {
    // `file` locates the text on disk, while `path` is passed on as the document's label.
    return readClip(path, readTextFile(file.string()));
  });
}

}  // namespace engine
