/*
 * Hands each toast straight to the platform layer; any test-mode check is the caller's.
 */
#include "ads/toast_helper.h"

#include "services/platform.h"

namespace ironshift {

void ToastHelper::ShowToast(const std::string& toastMessage, bool isLong) { engine::Toast::show(toastMessage, isLong); }

}  // namespace ironshift
