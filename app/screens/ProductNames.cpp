#include "screens/ProductNames.h"

#include "catalogue/GlobalDatabase.h"
#include "platform/core/Log.h"

namespace App {

std::string ProductReferenceOf(const std::string& keyword) {
    if (keyword.empty() || !Database::Connection()) return {};
    try {
        const std::string type = Database::GetItem("T_INDEX", "id", keyword, "type");
        if (type.empty()) return {};
        return type + "/" + Database::GetItem("T_INDEX", "id", keyword, "gamme") + "/" +
               Database::GetItem("T_INDEX", "id", keyword, "variente");
    } catch (const std::exception& error) {
        Engine::Log::Warning("No product reference for " + keyword + ": " + error.what());
        return {};
    }
}

std::string KeywordOfReference(const std::string& reference) {
    if (reference.empty() || !Database::Connection()) return {};
    try {
        // Projects name their products by catalogue keyword; older ones by type, range and model.
        if (!Database::GetItem("T_INDEX", "id", reference, "type").empty()) return reference;
        for (const MenuElement& product : Database::GetDistinctMenuListing("T_INDEX", "id"))
            if (ProductReferenceOf(product.keyword) == reference) return product.keyword;
    } catch (const std::exception& error) {
        Engine::Log::Warning("No product for the reference " + reference + ": " + error.what());
    }
    return {};
}

std::string ProductName(const std::string& keyword) {
    if (keyword.empty() || !Database::Connection()) return keyword;
    try {
        const auto information = Database::GetProductInformation(keyword);
        return information[0].empty() ? keyword : information[0];
    } catch (const std::exception&) {
        return keyword;
    }
}

}  // namespace App
