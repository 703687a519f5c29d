#pragma once
// Catalogue keywords and the product references saved in projects (a keyword, or in older projects
// "type/range/model"), and the names shown for them.
#include <string>

namespace App {

// "Portail/Contemporain/Lisse" for "PortailLisse"; "" when the catalogue does not know it.
std::string ProductReferenceOf(const std::string& keyword);
// The keyword of a saved reference; "" when the catalogue knows none.
std::string KeywordOfReference(const std::string& reference);
// The name of a product in the interface language ("Portail battant Lisse", "Plain swing gate"),
// in French when the catalogue has no translation, else the keyword.
std::string ProductName(const std::string& keyword);
// Its short description in the interface language, in French without a translation; "" for none.
std::string ProductDescription(const std::string& keyword);

}  // namespace App
