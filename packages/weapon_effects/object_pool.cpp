/*
 * Keeps inactive copies of templates for reuse, with one shelf per template. spawn goes through
 * take when the pool lives in the same world and the template's prototype has a PoolObject, and
 * despawn goes through park; otherwise they instantiate and destroy. A copy finds its shelf again
 * through its source, which take and prewarm set on the copies they make.
 */
#include "weapon_effects/object_pool.h"

#include <algorithm>

#include "core/world.h"
#include "scene/object.h"
#include "scene/template.h"

namespace weapons {

engine::Handle<ObjectPool> ObjectPool::instance;

void PoolObject::ReturnToPool() {
  if (inPool) return;
  if (ObjectPool* pool = ObjectPool::instance.get(); pool && pool->park(object())) return;
  object().setActive(false);
}

void ObjectPool::onWake() { instance = this; }

engine::Object& ObjectPool::take(const std::shared_ptr<engine::Template>& tmpl, const glm::vec3& position,
                                 const glm::quat& rotation) {
  auto& shelf = shelves_[tmpl.get()];
  // The copy parked last is taken first; unusable handles are dropped on the way.
  while (!shelf.empty()) {
    engine::Handle<engine::Object> h = shelf.back();
    shelf.pop_back();
    engine::Object* o = h.get();
    // A parked copy may have gone with its parent or been destroyed by other code.
    if (!o || o->destroyPending()) continue;
    if (auto* p = o->getComponent<PoolObject>()) p->inPool = false;
    // The pose is set before activation, so components that reset themselves on being enabled find
    // the object in its new place.
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    o->setActive(true);
    return *o;
  }
  engine::Object& made = world().instantiate(*tmpl, position, rotation);
  // Without a source, park would refuse this copy later.
  if (auto* p = made.getComponent<PoolObject>()) p->source = tmpl;
  return made;
}

bool ObjectPool::park(engine::Object& o) {
  auto* p = o.getComponent<PoolObject>();
  if (!p || !p->source || o.destroyPending()) return false;
  // Counts as success, since despawn would otherwise destroy a copy that is still on the shelf.
  if (p->inPool) return true;
  auto& shelf = shelves_[p->source.get()];
  // Handles of vanished copies would otherwise use up capacity.
  std::erase_if(shelf, [](const engine::Handle<engine::Object>& h) { return !h; });
  if (static_cast<int>(shelf.size()) >= capacity) return false;
  // Set before deactivating, so code that hands the object back in response finds it already
  // parked.
  p->inPool = true;
  o.setActive(false);
  shelf.emplace_back(&o);
  return true;
}

void ObjectPool::prewarm(const std::shared_ptr<engine::Template>& tmpl, int count) {
  // Copies already parked count: with 3 on the shelf and a count of 5, two more are made, and
  // capacity caps the total.
  for (int i = parkedCount(tmpl); i < count && i < capacity; ++i) {
    engine::Object& o = world().instantiate(*tmpl, transform().position(), transform().rotation());
    auto* p = o.getComponent<PoolObject>();
    // One copy is enough to show that the template cannot be pooled, so it is discarded and the
    // rest are not made.
    if (!p) {
      world().destroy(o);
      return;
    }
    p->source = tmpl;
    park(o);
  }
}

int ObjectPool::parkedCount(const std::shared_ptr<engine::Template>& tmpl) const {
  auto it = shelves_.find(tmpl.get());
  if (it == shelves_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const engine::Handle<engine::Object>& h) { return h && !h->destroyPending(); }));
}

engine::Object& spawn(engine::World& world, const std::shared_ptr<engine::Template>& tmpl, const glm::vec3& position,
                      const glm::quat& rotation) {
  ObjectPool* pool = ObjectPool::instance.get();
  if (pool && &pool->world() == &world && tmpl->prototype().getComponent<PoolObject>()) return pool->take(tmpl, position, rotation);
  return world.instantiate(*tmpl, position, rotation);
}

void despawn(engine::Object& object) {
  if (ObjectPool* pool = ObjectPool::instance.get(); pool && pool->park(object)) return;
  object.world().destroy(object);
}

}  // namespace weapons
