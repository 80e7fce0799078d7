#pragma once
// Progression analytics: each event (a status and a name, such as Start
// "Classic_ModeLevel No5 Start") is appended as one JSON line to analytics.jsonl in the data
// directory and written to the log as "analytics: Start Classic_ModeLevel No5 Start".

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

const char* progressionStatusName(ProgressionStatus s);

struct ProgressionEvent {
  ProgressionStatus status;
  std::string name;
  double realTime = 0;
};

class Analytics {
 public:
  // Where analytics.jsonl goes; without one, events reach the log only.
  void setDataDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }
  const std::filesystem::path& dataDirectory() const { return dir_; }

  void initialize();
  bool initialized() const { return initialized_; }
  void progressionEvent(ProgressionStatus status, const std::string& name, double realTime = 0);

  // Events since the last mark (scripts' `expect analytics contains`).
  const std::vector<ProgressionEvent>& sent() const { return sent_; }
  bool wasSent(const std::string& name) const;
  void markRecord() { sent_.clear(); }

 private:
  std::filesystem::path dir_;
  bool initialized_ = false;
  bool warnedNoFile_ = false;
  std::vector<ProgressionEvent> sent_;
};

}  // namespace engine
