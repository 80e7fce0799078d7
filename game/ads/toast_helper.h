#pragma once
// Short texts to the player, for the ad code's diagnostics and its few messages that always
// show. Off a phone a toast is one log line with exactly its text (and drawn on screen while
// the ad manager in use is in its toast test mode).

#include <string>

namespace ironshift {

class ToastHelper {
 public:
  static void ShowToast(const std::string& toastMessage, bool isLong);
};

}  // namespace ironshift
