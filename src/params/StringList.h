#pragma once
// The value of a StringListParameters entry: one field `list`, an ordered list of strings.
//
// `list` is a shared handle, not an owned vector. A bag stores the very list object a caller
// registers, so later edits of that list by the caller show in the bag, and bags made by
// StringListParameters::GetParametersByPartialID share their lists with the bag they came from.
// Copying a StringList copies the handle (both copies see the same list); to own a separate list,
// make a new one (StringList::MakeList). A null handle reads as an empty list.
#include <memory>
#include <string>
#include <vector>

namespace Quorvel::DynamicParameters {

struct StringList {
    using StringListRef = std::shared_ptr<std::vector<std::string>>;

    StringListRef list;

    // A new, empty list of its own.
    StringList() : list(MakeList()) {}
    explicit StringList(StringListRef shared) : list(std::move(shared)) {}

    static StringListRef MakeList(std::vector<std::string> items = {}) {
        return std::make_shared<std::vector<std::string>>(std::move(items));
    }
};

using StringListRef = StringList::StringListRef;

}  // namespace Quorvel::DynamicParameters
