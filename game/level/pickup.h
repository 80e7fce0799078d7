#pragma once
// A passenger vehicle that collects cash: each touch of a pickup point adds 100 to the saved
// cash and shows the house.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/text.h"

namespace ironshift {

class pickup : public engine::Component {
 public:
  static constexpr int kCashPerPickup = 100;

  engine::Handle<engine::Text> cashText;  // found on the first frame (tag "score")
  // One house for every passenger vehicle (tag "home").
  static engine::Handle<engine::Object> house;

  // For a scene event: the passenger leaves.
  void Pick();

  void onFirstFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<pickup>& r) {
    r.field("cashText", &pickup::cashText);
    r.op("Pick", &pickup::Pick);
  }
};

}  // namespace ironshift
