// The screens' captions in the two interface languages: a caption turns into English and back,
// counts on project cards follow, and texts that are not the screens' own stay as they are.
#include "screens/ScreenLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* text;
    const char* language;
    const char* expected;
};

TEST(ScreenLanguage, CaptionsTurnIntoTheLanguageAskedAndOthersStay) {
    const Case cases[] = {
        {"Ajouter au projet", "EN", "Add to project"},
        {"Add to project", "FR", "Ajouter au projet"},
        {"Ajouter", "EN", "Add"},
        {"Ajouter au projet", "FR", "Ajouter au projet"},
        {"Add", "EN", "Add"},
        // Counts on a project card, with the date after them.
        {"2 produits · 02/01/2027", "EN", "2 products · 02/01/2027"},
        {"12 products · 02/01/2027", "FR", "12 produits · 02/01/2027"},
        {"1 produit · 02/01/2027", "EN", "1 product · 02/01/2027"},
        {"aucun produit", "EN", "no product"},
        {"no product · 02/01/2027", "FR", "aucun produit · 02/01/2027"},
        // Not the screens' own: a project, a product, a word that only starts like a count.
        {"Maison Durand", "EN", "Maison Durand"},
        {"Portail battant Lisse", "EN", "Portail battant Lisse"},
        {"2 produitsX", "EN", "2 produitsX"},
        {"", "EN", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ScreenCaption(c.text, c.language), c.expected) << c.text << " in " << c.language;
}

}  // namespace
