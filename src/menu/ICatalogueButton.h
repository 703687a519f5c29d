#pragma once
// What a toggle group reads from the catalogue button above a toggle: the rows of the button's
// entry (the first one is shown) and the column whose value is the caption. The catalogue button
// component implements it; its object is named after the caption.
#include <string>
#include <vector>

#include "params/StringParameters.h"

namespace Quorvel {

class ICatalogueButton {
public:
    virtual ~ICatalogueButton() = default;

    virtual const std::vector<DynamicParameters::StringParameters>& GetButtonParameters() const = 0;
    virtual const std::string& GetParameterToDisplay() const = 0;

    bool HasParameterRow() const { return !GetButtonParameters().empty(); }
    // The first row's value of the displayed column; empty without a row.
    std::string GetDisplayedValue() const {
        const auto& rows = GetButtonParameters();
        return rows.empty() ? std::string() : rows.front().GetByID(GetParameterToDisplay());
    }
};

}  // namespace Quorvel
