/*
 * Simulates a rewarded video by scheduling its events rather than raising them on the spot. after
 * keeps callbacks with a due time in timed_, post queues them under a mutex, and deliver advances
 * now_ and runs both kinds. A load that fills stores its unit, show uses it up and schedules the
 * end, and finishVideo raises the closing events.
 */
#include "services/ad_network.h"

#include <algorithm>
#include <utility>

#include "log/log.h"

namespace engine {

const char* adEventName(AdEvent e) {
  switch (e) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Opening: return "opening";
    case AdEvent::Started: return "started";
    case AdEvent::Rewarded: return "rewarded";
    case AdEvent::Closed: return "closed";
    case AdEvent::LeftApplication: return "left application";
  }
  return "?";
}

int RewardedVideoAd::on(AdEvent e, Handler h) {
  handlers_.push_back({nextId_, e, std::move(h)});
  return nextId_++;
}

void RewardedVideoAd::off(int id) {
  std::erase_if(handlers_, [id](const Entry& en) { return en.id == id; });
}

void RewardedVideoAd::emit(AdEvent e, const AdEventArgs& args) {
  // A copy: handlers may attach more handlers while they run.
  const auto hs = handlers_;
  // A handler taken off by an earlier one still gets this event, because the copy holds it.
  for (const auto& h : hs)
    if (h.event == e) h.handler(args);
}

void RewardedVideoAd::load(const AdRequest&, const std::string& adUnitId) {
  const AdUnitBehaviour& u = net_.settings_.unit(adUnitId);
  if (!net_.internet_) {
    net_.after(u.latency, [this] { emit(AdEvent::FailedToLoad, {"Network error: no internet connection", {}}); });
    return;
  }
  // A rate of 1 makes no draw and leaves the generator where it was. Draws lie in [0, 1), so a
  // rate of 0 never fills, and 0.25 fills on 0.1 but not on 0.25.
  const bool fills = u.fillRate >= 1.0 || std::uniform_real_distribution<double>(0.0, 1.0)(net_.fillDraws_) < u.fillRate;
  if (!fills) {
    // The message is copied because applySettings may replace the settings before the event is
    // delivered.
    net_.after(u.latency, [this, msg = u.message] { emit(AdEvent::FailedToLoad, {msg, {}}); });
    return;
  }
  net_.after(u.latency, [this, adUnitId] {
    loadedUnit_ = adUnitId;
    emit(AdEvent::Loaded, {});
  });
}

void RewardedVideoAd::show() {
  if (!loadedUnit_) {
    log::warning("ads: show called with no video loaded");
    return;
  }
  if (net_.showing_) {
    log::warning("ads: show called while a video plays");
    return;
  }
  const AdUnitBehaviour u = net_.settings_.unit(*loadedUnit_);
  // Used up here, so another show needs another load.
  loadedUnit_.reset();
  net_.showing_ = true;
  net_.post([this] { emit(AdEvent::Opening, {}); });
  net_.post([this] { emit(AdEvent::Started, {}); });
  if (u.leavesApplication) net_.post([this] { emit(AdEvent::LeftApplication, {}); });
  const double length = net_.settings_.showSeconds;
  // With showSeconds 3, closesAfter 1 ends the video after 1 second with no reward; closesAfter 3
  // or -1 plays all 3 seconds and raises rewardEvents rewards.
  const bool closedEarly = u.closesAfter >= 0 && u.closesAfter < length;
  net_.videoEnds_ = net_.now_ + length;
  net_.videoEnd_ = net_.after(closedEarly ? u.closesAfter : length,
                              [this, rewards = closedEarly ? 0 : u.rewardEvents] { net_.finishVideo(rewards); });
}

AdNetwork::AdNetwork(AdSettings settings)
    : settings_(std::move(settings)), video_(*this), internet_(settings_.internet) {}

void AdNetwork::applySettings(AdSettings settings) {
  settings_ = std::move(settings);
  internet_ = settings_.internet;
}

double AdNetwork::secondsLeft() const { return showing_ ? std::max(0.0, videoEnds_ - now_) : 0.0; }

void AdNetwork::closeVideo() {
  // videoEnd_ is already -1 once a close is posted, so a second call does not post another.
  if (!showing_ || videoEnd_ < 0) return;
  cancel(std::exchange(videoEnd_, -1));
  post([this] { finishVideo(0); });
}

void AdNetwork::finishVideo(int rewards) {
  videoEnd_ = -1;
  for (int i = 0; i < rewards; ++i)
    video_.emit(AdEvent::Rewarded, {"", {settings_.rewardType, settings_.rewardAmount}});
  // Cleared before the closed event, so a handler of that event can show the next loaded video.
  showing_ = false;
  video_.emit(AdEvent::Closed, {});
}

void AdNetwork::initialize(std::function<void()> onComplete) {
  after(settings_.initLatency, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

void AdNetwork::post(std::function<void()> fn) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

long AdNetwork::after(double delay, std::function<void()> fn) {
  // Even "at once" waits for the next frame's delivery, like every other event.
  timed_.push_back({now_ + std::max(0.0, delay), seq_, std::move(fn)});
  return seq_++;
}

void AdNetwork::cancel(long id) {
  std::erase_if(timed_, [id](const Timed& t) { return t.seq == id; });
}

void AdNetwork::deliver(double realTime) {
  now_ = realTime;
  // Timed events join the queue in due order, after what was posted earlier.
  std::vector<Timed> due;
  std::erase_if(timed_, [&](Timed& t) {
    if (t.due > realTime + 1e-9) return false;
    due.push_back(std::move(t));
    return true;
  });
  // Equal due times fall back to seq, which keeps the order in which they were scheduled.
  std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  std::vector<std::function<void()>> run;
  {
    // The lock covers only the swap: callbacks may call post, which takes the same non-recursive
    // mutex.
    std::lock_guard lock(queueMutex_);
    run.swap(queue_);
  }
  for (auto& t : due) run.push_back(std::move(t.fn));
  // Events raised while these run (a handler that shows at once) wait for the next frame.
  for (auto& fn : run) fn();
}

}  // namespace engine
