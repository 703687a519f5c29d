/*
 * Turns catalogue keywords into saved references and display texts, and saved references back into
 * keywords, by lookups in the database. KeywordOfReference tries its input as a keyword first,
 * then searches the catalogue by rebuilding each product's reference with ProductReferenceOf.
 * ProductName and ProductDescription share LocalizedText. An empty result means no answer: a
 * missing connection or a caught standard exception ends that way too, the exception after a
 * logged warning.
 */
#include "screens/ProductNames.h"

#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"

namespace App {

std::string ProductReferenceOf(const std::string& keyword) {
    if (keyword.empty() || !Database::Connection()) return {};
    try {
        const std::string type = Database::GetItem("T_INDEX", "id", keyword, "type");
        // An empty type marks an unknown keyword; without this test the result would be "//"
        // instead of empty.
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
        // Linear search, up to three lookups per product. A product whose reference fails gives
        // "", which cannot equal the non-empty reference, so the search goes on.
        for (const MenuElement& product : Database::GetDistinctMenuListing("T_INDEX", "id"))
            if (ProductReferenceOf(product.keyword) == reference) return product.keyword;
    } catch (const std::exception& error) {
        Engine::Log::Warning("No product for the reference " + reference + ": " + error.what());
    }
    return {};
}

namespace {

// Column `column` of the keyword's row in the interface language's name table, else in French.
std::string LocalizedText(const std::string& keyword, const char* column) {
    if (keyword.empty() || !Database::Connection()) return {};
    try {
        // French skips this lookup because its texts come from the fallback below, which also
        // serves an empty translation.
        if (MenuLanguage::TranslationTable() != "T_TRAD_FR") {
            std::string text = Database::GetItem(MenuLanguage::TranslationTable(), "id", keyword, column);
            if (!text.empty()) return text;
        }
        const auto information = Database::GetProductInformation(keyword);
        return std::string(column) == "name" ? information[0] : information[1];
    } catch (const std::exception& error) {
        Engine::Log::Warning("No " + std::string(column) + " for " + keyword + ": " + error.what());
        return {};
    }
}

}  // namespace

std::string ProductName(const std::string& keyword) {
    const std::string name = LocalizedText(keyword, "name");
    return name.empty() ? keyword : name;
}

std::string ProductDescription(const std::string& keyword) { return LocalizedText(keyword, "description"); }

}  // namespace App
