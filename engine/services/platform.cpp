/*
 * Shows toasts, opens web addresses and sets the quality level, logging each.
 */
#include "services/platform.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "log/log.h"
#include "services/services.h"

namespace engine {

void Toast::show(const std::string& message, bool isLong) {
  log::info(message);
  if (Services* s = Services::current()) s->requestToast(message, isLong);
}

bool UrlOpener::acceptable(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return false;
  if (rest >= url.size()) return false;
  const char first = url[rest];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;  // no host
  // Read as unsigned so that bytes above 0x7f do not turn negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool UrlOpener::open(const std::string& url) {
  if (url.empty()) return false;
  if (!acceptable(url)) {
    log::warning("refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  opened_.push_back(url);
  log::info("opening {}", url);
  // A failure to open is only logged; the result still says the address was accepted.
  if (live_ && SDL_OpenURL(url.c_str()) != 0) log::warning("could not open {}: {}", url, SDL_GetError());
  return true;
}

void QualitySettings::setLevel(int index) {
  level_ = std::clamp(index, 0, static_cast<int>(names_.size()) - 1);
  log::info("quality level {} ({})", level_, names_[static_cast<size_t>(level_)]);
  if (onChange) onChange(level_);
}

}  // namespace engine
