#pragma once
// Reads vectors written as three numbers in parentheses, separated by commas: "(0.5, 0, -1.2)".
#include <string_view>

#include "platform/math/Vector3.h"

namespace Quorvel::Tools {

class Vector3Extensions {
public:
    // The text is split at every "(", ")" and ",", empty pieces dropped; pieces one to three are
    // read as decimal numbers with a point as decimal separator, white space on either side and a
    // leading or trailing sign allowed (no exponent). A piece that cannot be read, or that is
    // missing because the text has fewer than three pieces, gives 0 and the info line
    // "Position vector x translation error" (y, z for the second and third).
    static Engine::Vector3 Parse(std::string_view codedVector);

    // One piece as Parse reads it; false when it is not such a number.
    static bool TryParseNumber(std::string_view text, float& value);
};

}  // namespace Quorvel::Tools
