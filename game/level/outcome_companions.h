#pragma once
// Small objects of the level's outcome: the gift box, the level-complete barrier, the win
// dialog's effects, the level-up display, the kill-count picture and the self-hiding coin.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"
#include "ui/sprite.h"
#include "ui/text.h"

namespace ironshift {

// A gift box worth 50 golds to the player who touches it.
class GiftCollect : public engine::Component {
 public:
  static constexpr int kGolds = 50;
  std::shared_ptr<engine::Template> gifteffect;

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<GiftCollect>& r) { r.field("gifteffect", &GiftCollect::gifteffect); }

 private:
  void touchedBy(const engine::Object& other);
  bool taken_ = false;
};

// On the level-complete barrier: enemies and flying bullets that touch it are switched off.
class levelcompleteenemyhide : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<levelcompleteenemyhide>&) {}

 private:
  static void touchedBy(engine::Object& other);
};

// Effects of the win dialog, shown by its scene events.
class LevelCompletedEffects : public engine::Component {
 public:
  // The first to wake.
  static engine::Handle<LevelCompletedEffects> instance;
  std::vector<engine::Handle<engine::Object>> GoodEffect;
  engine::Handle<engine::Object> LevelCompleted;
  int ran = 0;

  void showEffect();
  void ShowCompleteEffect();
  void hideAll();

  void onWake() override {
    if (!instance) instance = this;
  }
  void onFirstFrame() override;

  static void reflect(engine::Reflector<LevelCompletedEffects>& r) {
    r.field("GoodEffect", &LevelCompletedEffects::GoodEffect)
        .field("LevelCompleted", &LevelCompletedEffects::LevelCompleted)
        .field("ran", &LevelCompletedEffects::ran);
    r.op("showEffect", &LevelCompletedEffects::showEffect)
        .op("ShowCompleteEffect", &LevelCompletedEffects::ShowCompleteEffect)
        .op("hideAll", &LevelCompletedEffects::hideAll);
    r.singleton(&LevelCompletedEffects::instance);
  }
};

// On the win dialog: the level number, then counting up to the next one.
class LevelUp : public engine::Component {
 public:
  engine::Handle<engine::Object> levelup;
  engine::Handle<engine::Text> leveluptext;
  int levelno = 0;

  void showLevelUp();
  void onEnable() override;

  static void reflect(engine::Reflector<LevelUp>& r) {
    r.field("levelup", &LevelUp::levelup).field("leveluptext", &LevelUp::leveluptext).field("levelno", &LevelUp::levelno);
    r.op("showLevelUp", &LevelUp::showLevelUp);
  }
};

// Its own image shows the kill-count picture of the alternate list's saved "Level".
class TotalKilledImages : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> totalKilled;  // 4 pictures
  int levelvalue = 0;

  void onFirstFrame() override;

  static void reflect(engine::Reflector<TotalKilledImages>& r) {
    r.field("totalKilled", &TotalKilledImages::totalKilled).field("levelvalue", &TotalKilledImages::levelvalue);
  }
};

// A coin effect that hides itself `time` seconds after it is shown.
class hidecoineffect : public engine::Component {
 public:
  engine::Handle<engine::Object> cashtext;
  float time = 0;

  void hidecoin() { object().setActive(false); }
  void onEnable() override { invoke("hidecoin", time); }

  static void reflect(engine::Reflector<hidecoineffect>& r) {
    r.field("cashtext", &hidecoineffect::cashtext).field("time", &hidecoineffect::time);
    r.op("hidecoin", &hidecoineffect::hidecoin);
  }
};

}  // namespace ironshift
