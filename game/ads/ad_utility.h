#pragma once
// The ad code's device questions; made on first use and kept for the life of the process.

namespace ironshift {

class AdUtility {
 public:
  static AdUtility& instance();
  // The device reports some internet reachability (carrier data or a local network).
  bool IsInternetAvailable() const;

 private:
  AdUtility() = default;
};

}  // namespace ironshift
