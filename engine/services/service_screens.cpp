/*
 * Mirrors the services' state as UI objects once per frame. While the ad network shows a video, a
 * full-screen panel exists and its countdown is refreshed; toast requests taken from the services
 * become labels that expire by real time. Both passes build their root object on first need and
 * destroy it once nothing is left to show. The close button only calls back into the ad network,
 * and the panel goes in the next pass that finds no video showing.
 */
#include "services/service_screens.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/world.h"
#include "scene/object.h"
#include "services/services.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/text.h"
#include "ui/type_scale.h"

namespace engine {

namespace {

// Above every canvas of the game's scenes.
constexpr int kVideoSortOrder = 1000;
// One above the video, so a toast stays readable over its opaque panel.
constexpr int kToastSortOrder = 1001;

// With anchors {0,0} to {1,1} and zero size the object fills its parent; with equal anchors the
// size is the object's own.
RectTransform& place(Object& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  auto& r = o.addComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

Text& label(World& world, Object& parent, const std::string& name, const std::string& text, int size, glm::vec4 colour) {
  Object& o = world.createObject(name, &parent);
  place(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = TextAlignment::MiddleCenter;
  t.color = colour;
  return t;
}

}  // namespace

ServiceScreens::ServiceScreens(World& world, Services& services) : world_(world), services_(services) {}

void ServiceScreens::beginFrame() {
  syncVideo();
  syncToasts();
}

Object& ServiceScreens::makeCanvas(const std::string& name, int sortOrder) {
  Object& root = world_.createObject(name);
  world_.keepAcrossLoads(root);
  root.addComponent<Canvas>().sortOrder = sortOrder;
  return root;
}

void ServiceScreens::syncVideo() {
  AdNetwork& ads = services_.ads();
  if (!ads.showing()) {
    if (video_) world_.destroy(*video_);
    // countdown_ may stay as it is: the return below skips its use, and building the next panel
    // assigns it anew.
    video_.reset();
    return;
  }
  if (!video_) {
    Object& root = makeCanvas("AdVideo", kVideoSortOrder);
    // The whole screen takes every touch: nothing of the game beneath can be pressed.
    Object& screen = world_.createObject("Screen", &root);
    place(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    screen.addComponent<Image>().color = {0.02f, 0.02f, 0.05f, 1.0f};
    Object& title = world_.createObject("Title", &root);
    place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {900, 90});
    label(world_, title, "Text", "Rewarded video", TypeScale::title, {1, 1, 1, 1});
    Object& count = world_.createObject("Countdown", &root);
    place(count, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 60});
    countdown_ = &count.addComponent<Text>();
    countdown_->fontSize = TypeScale::heading;
    countdown_->alignment = TextAlignment::MiddleCenter;
    countdown_->color = {1.0f, 0.82f, 0.25f, 1.0f};
    Object& close = world_.createObject("Close", &root);
    place(close, {1, 0}, {1, 0}, {-60, 60}, {80, 80});
    close.addComponent<Image>().color = {0.25f, 0.25f, 0.3f, 1.0f};
    close.addComponent<Button>().onClick.addListener([this] { services_.ads().closeVideo(); });
    label(world_, close, "Label", "X", TypeScale::heading, {1, 1, 1, 1});
    video_ = &root;
  }
  // Rounds up, so 4.2 seconds left reads 5. The small subtraction absorbs floating-point noise:
  // 3.0000001 reads 3, not 4.
  if (countdown_) countdown_->text = fmt::format("Reward in {}", static_cast<int>(std::ceil(ads.secondsLeft() - 1e-6)));
}

void ServiceScreens::syncToasts() {
  // Real time, because game time holds while a video plays and toasts would outlast their few
  // seconds.
  const double now = world_.time().realTime;
  for (auto& t : toasts_)
    if (t.until <= now && t.object) world_.destroy(*t.object);
  // Also drops entries whose object is already gone, because the layout loop below dereferences
  // each handle without a check.
  std::erase_if(toasts_, [now](const Shown& t) { return t.until <= now || !t.object; });
  for (auto& request : services_.takeToasts()) {
    if (!toastRoot_) toastRoot_ = &makeCanvas("Toasts", kToastSortOrder);
    // New toasts go to the back, so the front is the oldest. Six requests in one frame leave the
    // last four.
    if (toasts_.size() >= kMaxToasts) {
      if (toasts_.front().object) world_.destroy(*toasts_.front().object);
      toasts_.erase(toasts_.begin());
    }
    Object& o = world_.createObject("Toast", toastRoot_.get());
    // The -80 is provisional, as the loop below restacks everything: with three toasts the oldest
    // ends at -184, the next at -132 and the newest at -80.
    place(o, {0.5f, 1}, {0.5f, 1}, {0, -80}, {1000, 44});
    o.addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.85f};
    label(world_, o, "Text", request.text, TypeScale::body, {1, 1, 1, 1}).raycastTarget = false;
    // Together with the label's flag this lets touches pass through a toast to whatever lies
    // beneath.
    o.getComponent<Image>()->raycastTarget = false;
    toasts_.push_back({&o, now + (request.isLong ? kLongToast : kShortToast)});
  }
  // The newest at the bottom, older ones above it.
  for (size_t i = 0; i < toasts_.size(); ++i)
    if (auto* r = toasts_[i].object->getComponent<RectTransform>())
      r->anchoredPosition.y = -80.0f - 52.0f * static_cast<float>(toasts_.size() - 1 - i);
  // Resetting the handle makes the next request build a new root.
  if (toasts_.empty() && toastRoot_) {
    world_.destroy(*toastRoot_);
    toastRoot_.reset();
  }
}

}  // namespace engine
