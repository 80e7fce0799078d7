/*
 * Compares the watched health with the value last read and turns a drop into a hit. onFirstFrame
 * resolves the field by reflection and gathers the renderers. onFrame first runs down the glow,
 * then reads the health; hit lights the parts, shows the number and, on a kill, launches coins.
 * Several drops between two reads count as one hit of their sum.
 */
#include "presentation/hit_flash.h"

#include <algorithm>
#include <limits>

#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"
#include "render/bounds.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "ui/image.h"
#include "ui/slider.h"

namespace ironshift {

namespace {
// A world health bar (under an object with a UI image or slider) keeps its own colours.
bool onHealthBar(const engine::Object& part, const engine::Object& root) {
  // The walk stops short of the root, so an image on the root itself excludes nothing.
  for (const engine::Object* o = &part; o && o != &root; o = o->parent())
    if (o->getComponent<engine::Image>() || o->getComponent<engine::Slider>()) return true;
  return false;
}
}  // namespace

void HitFlash::onFirstFrame() {
  const auto dot = health.find('.');
  const engine::TypeInfo* type = dot == std::string::npos ? nullptr : world().types().find(health.substr(0, dot));
  engine::Component* keeper = type ? object().getComponent(*type) : nullptr;
  field_ = keeper ? keeper->type().field(health.substr(dot + 1)) : nullptr;
  if (!field_ || (field_->kind != engine::ValueKind::Float && field_->kind != engine::ValueKind::Int)) {
    engine::log::error("{}: HitFlash.health \"{}\" names no number field of a component on this object",
                       object().path(), health);
    // With no field, readHealth fails and onFrame reports no hits.
    field_ = nullptr;
    return;
  }
  keeper_ = keeper;
  known_ = readHealth(last_);
  for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(true))
    if (!onHealthBar(r->object(), object())) parts_.push_back({r, {}, {}});
}

bool HitFlash::readHealth(float& out) const {
  const engine::Component* k = keeper_.get();
  if (!k || !field_) return false;
  return field_->get(*k).toFloat(out);
}

void HitFlash::onFrame() {
  if (flashLeft_ > 0) {
    flashLeft_ -= world().time().deltaTime;
    if (flashLeft_ <= 0) unlight();
  }
  float now = 0;
  if (!readHealth(now)) return;
  // A rise (a respawn, a refill) is only remembered; a drop is a hit.
  if (known_ && now < last_) hit(last_ - now, last_ > 0 && now <= 0);
  last_ = now;
  known_ = true;
}

void HitFlash::onDisable() {
  // Ends the glow at once rather than leaving it to the countdown in onFrame.
  if (flashLeft_ > 0) unlight();
  flashLeft_ = 0;
}

void HitFlash::hit(float amount, bool killed) {
  ++hits_;
  if (flashTime > 0) {
    // A hit during the glow only restarts its time. Lighting again would record the lit copies as
    // the normal materials, and unlight would then put the glow back instead of ending it.
    if (flashLeft_ <= 0) light();
    flashLeft_ = flashTime;
  }
  glm::vec3 centre;
  float top = 0;
  bounds(centre, top);
  // Looked up on the first hit and kept; a lost handle is looked up again on the next.
  if (!numbers_) numbers_ = world().findComponent<DamageNumbers>();
  if (DamageNumbers* n = numbers_.get()) n->Show({centre.x, top + numberHeight, centre.z}, amount);
  // True only for the drop that crosses 0: 5 to -3 launches coins, -3 to -6 does not.
  if (killed) {
    if (!coins_) coins_ = world().findComponent<CoinFlight>();
    if (CoinFlight* c = coins_.get()) c->Launch(centre);
  }
}

void HitFlash::light() {
  for (Part& p : parts_) {
    engine::Renderer* r = p.renderer.get();
    if (!r || !r->isVisible()) continue;
    const auto& now = r->sharedMaterials();
    if (now != p.normal || p.lit.size() != now.size()) {  // first glow, or the game changed its look
      p.normal = now;
      p.lit.clear();
      for (const auto& m : now) {
        // The copy keeps the glow off other objects that share the material.
        auto lit = m ? std::make_shared<engine::Material>(*m) : nullptr;
        if (lit) lit->emission = glm::max(lit->emission, flashColour);
        p.lit.push_back(std::move(lit));
      }
    }
    r->setMaterials(p.lit);
  }
}

void HitFlash::unlight() {
  for (Part& p : parts_) {
    engine::Renderer* r = p.renderer.get();
    if (!r || p.lit.empty()) continue;
    auto list = r->sharedMaterials();
    bool changed = false;
    for (size_t i = 0; i < list.size() && i < p.lit.size(); ++i)
      if (list[i] == p.lit[i]) {
        list[i] = p.normal[i];
        changed = true;
      }
    if (changed) r->setMaterials(std::move(list));
  }
}

void HitFlash::bounds(glm::vec3& centre, float& top) const {
  // Starts inside out: the first visible box sets the real extent, and if there is none lo.x stays
  // above hi.x, so the object's own position is used.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Part& p : parts_) {
    const engine::Renderer* r = p.renderer.get();
    if (!r || !r->isVisible()) continue;
    const engine::Aabb box = engine::Aabb{r->boundsMin(), r->boundsMax()}.transformed(r->transform().localToWorld());
    lo = glm::min(lo, box.min);
    hi = glm::max(hi, box.max);
  }
  if (lo.x > hi.x) {
    centre = transform().position();
    top = centre.y;
    return;
  }
  centre = (lo + hi) * 0.5f;
  top = hi.y;
}

}  // namespace ironshift
