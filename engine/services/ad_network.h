#pragma once
// A stand-in for a mobile rewarded-video ad network, answering as ads.json says. It plays the
// part the game's ad manager expects of the real SDK: initialisation with a completion
// callback; one rewarded-video object shared by the whole process; loads per ad unit that
// fill or fail after a latency; show with opening and started, then after the video's length
// in real time rewarded and closed, or closed alone when the viewer closes it early. Events
// may be posted from any thread; they reach their handlers on the main thread at the start of
// a frame.

#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/ad_settings.h"

namespace engine {

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

const char* adEventName(AdEvent e);

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdEventArgs {
  std::string message;  // failed to load: why
  AdReward reward;      // rewarded
};

// An ad request with the network's default settings.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
};

class AdNetwork;

// The shared rewarded-video object.
class RewardedVideoAd {
 public:
  using Handler = std::function<void(const AdEventArgs&)>;
  // Adds a handler; the same one added twice is called twice. The id removes it again.
  int on(AdEvent e, Handler h);
  void off(int id);

  // Asks for a video of `adUnitId`; `loaded` or `failed to load` follows after its latency.
  void load(const AdRequest& request, const std::string& adUnitId);
  // A filled video waits to be shown.
  bool isLoaded() const { return loadedUnit_.has_value(); }
  // Shows the waiting video (nothing without one, or while another plays): opening, started,
  // [left application], then at its end rewarded and closed, or closed alone when the viewer
  // closes it before its end.
  void show();

 private:
  friend class AdNetwork;
  explicit RewardedVideoAd(AdNetwork& net) : net_(net) {}
  void emit(AdEvent e, const AdEventArgs& args);
  struct Entry {
    int id;
    AdEvent event;
    Handler handler;
  };
  AdNetwork& net_;
  std::vector<Entry> handlers_;
  int nextId_ = 1;
  std::optional<std::string> loadedUnit_;
};

class AdNetwork {
 public:
  explicit AdNetwork(AdSettings settings);
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Starts the network; `onComplete` runs on the main thread once it is ready.
  void initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  RewardedVideoAd& rewardedVideo() { return video_; }

  bool internetReachable() const { return internet_; }
  void setInternetReachable(bool on) { internet_ = on; }
  // A video is on screen, from show() until its closed event.
  bool showing() const { return showing_; }
  // Seconds of the video still to play (0 when none plays).
  double secondsLeft() const;
  // The viewer closes the video: before its end there is no reward.
  void closeVideo();
  const AdSettings& settings() const { return settings_; }
  // New answers from now on (loads already asked for keep theirs); the connection follows
  // the settings' `internet`.
  void applySettings(AdSettings settings);

  // From any thread: runs `fn` on the main thread at the start of the next frame.
  void post(std::function<void()> fn);
  // Main thread, at the start of a frame: runs what is due by `realTime`, in order.
  void deliver(double realTime);

 private:
  friend class RewardedVideoAd;
  // Main thread: runs `fn` at the first frame `delay` seconds of real time from now; the id
  // cancels it.
  long after(double delay, std::function<void()> fn);
  void cancel(long id);
  // Ends the video on screen: `rewards` rewarded events (if watched through), then closed.
  void finishVideo(int rewards);

  AdSettings settings_;
  RewardedVideoAd video_;
  bool initialized_ = false;
  bool internet_ = true;
  bool showing_ = false;
  double videoEnds_ = 0;
  long videoEnd_ = -1;  // the pending end of the video on screen
  std::mt19937 fillDraws_{20261224};  // its own generator: ad fills never shift the game's draws
  double now_ = 0;
  struct Timed {
    double due;
    long seq;
    std::function<void()> fn;
  };
  std::vector<Timed> timed_;
  long seq_ = 0;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
