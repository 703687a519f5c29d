#include "params/ColorParameters.h"

namespace Quorvel::DynamicParameters {

void ColorParameters::RemoveNullValueEntries() {
    for (std::size_t i = valuesList.size(); i-- > 0;)
        if (valuesList[i] == defaultColor) RemoveAt(static_cast<int>(i));
}

}  // namespace Quorvel::DynamicParameters
