#pragma once
// The price band of a rewarded-video tier. It only labels the tier in diagnostic toasts.

#include <optional>
#include <string_view>

namespace ironshift {

enum class AdsPriceType { None = 0, High = 1, Medium = 2, AllPrices = 3 };

// The value's name, as toasts show it.
std::string_view priceName(AdsPriceType t);
// The value of a name, or none for a name that is not one.
std::optional<AdsPriceType> priceFromName(std::string_view name);

}  // namespace ironshift
