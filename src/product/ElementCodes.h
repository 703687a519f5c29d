#pragma once
// The element-code vocabulary of the products: the prefixes of a product type, the members of
// one prefix (bottom to top rails, then outer to inner to outer stiles) and the peripheral
// elements (hinges, guides, rails, stops) of a product type.
#include <string>
#include <string_view>
#include <vector>

namespace Configuration {

class ElementCodes {
public:
    // The template code of the shared stile of a two-leaf sliding gate.
    static constexpr std::string_view kSharedSlidingStile = "CMh";

    // The prefixes of a product type ("$type"); hasSharedSlidingStile tells whether the product's
    // templates hold kSharedSlidingStile.
    static std::vector<std::string> GetConfigPrefixes(std::string_view productType, bool hasSharedSlidingStile);
    // The horizontal members of a prefix with `intermediateCount` (its "Sh") intermediate rails.
    static std::vector<std::string> GetHorizontalMembers(std::string_view prefix, int intermediateCount);
    // The vertical members of a prefix with `intermediateCount` (its "Sv") intermediate stiles.
    static std::vector<std::string> GetVerticalMembers(std::string_view prefix, int intermediateCount,
                                                       bool hasSharedSlidingStile);
    // The peripheral elements of a product type.
    static std::vector<std::string> GetPeripheralMembers(std::string_view productType);
};

}  // namespace Configuration
