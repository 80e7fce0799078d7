/*
 * Turns price bands into names and back through one table, so the two directions cannot disagree;
 * names must match exactly, case included.
 */
#include "ads/ads_price_type.h"

#include <array>
#include <utility>

namespace ironshift {

namespace {
constexpr std::array<std::pair<AdsPriceType, std::string_view>, 4> kNames = {{
    {AdsPriceType::None, "None"},
    {AdsPriceType::High, "High"},
    {AdsPriceType::Medium, "Medium"},
    {AdsPriceType::AllPrices, "AllPrices"},
}};
}  // namespace

std::string_view priceName(AdsPriceType t) {
  for (const auto& [v, n] : kNames)
    if (v == t) return n;
  // Reached only by a value outside the table, such as one cast from 7.
  return "None";
}

std::optional<AdsPriceType> priceFromName(std::string_view name) {
  for (const auto& [v, n] : kNames)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace ironshift
