#pragma once
// A power button's recharge overlay: an image over the button that fills while the power
// recharges. The stomp and the croc's sweep share it.

#include <cstddef>

namespace engine {
class Object;
}

namespace ironshift {

// Adds `amount` to the fill of `button`'s overlay (its child `overlayChild`, clamped to 0…1).
// Once full: the button is lit again, the overlay hidden and emptied, and the call returns true.
bool fillRechargeOverlay(engine::Object& button, std::size_t overlayChild, float amount);

}  // namespace ironshift
