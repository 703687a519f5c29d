/*
 * Turns interface captions between French and English by looking up their current text, so no key
 * is stored beside a caption. Each LateUpdate passes the text components below its object through
 * ScreenCaption. That tries the whole-caption table first and then CountCaption, which handles a
 * product count at the start of a longer text. Text that neither table knows comes back unchanged.
 * The one state kept is shown_, the language of the last pass.
 */
#include "screens/ScreenLanguage.h"

#include <array>
#include <utility>

#include "catalogue/TranslationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace App {

namespace {

using Pair = std::pair<const char*, const char*>;

// French as the screens are built, English. Each side appears once, so a caption turns back.
constexpr std::array kCaptions = {
    // Accueil
    Pair{"Nouveau projet", "New project"},
    Pair{"Réalité augmentée", "Augmented reality"},
    Pair{"Site du fabricant", "Maker's website"},
    Pair{"Réalité augmentée (hors navigateur)", "Augmented reality (not in the browser)"},
    Pair{"Projets", "Projects"},
    Pair{"Configurateur de portails et clôtures", "Gate and fence configurator"},
    Pair{"Aucun projet pour l'instant : créez-en un avec « Nouveau projet ».", "No project yet: create one with “New project”."},
    Pair{"Que voulez-vous faire de ce projet ?", "What do you want to do with this project?"},
    Pair{"Ouvrir", "Open"},
    Pair{"Supprimer", "Delete"},
    Pair{"Annuler", "Cancel"},
    Pair{"Nom du projet", "Project name"},
    Pair{"Nom du client ou du chantier", "Customer or site name"},
    Pair{"Créer", "Create"},
    // Projet
    Pair{"Produits du projet", "Products of the project"},
    Pair{"Aucun produit : ajoutez-en un depuis le catalogue.", "No product yet: add one from the catalogue."},
    Pair{"Modifier", "Edit"},
    Pair{"Dupliquer", "Duplicate"},
    Pair{"Réinitialiser", "Reset"},
    Pair{"Inverser le sens d'ouverture", "Reverse the opening"},
    Pair{"Ouvrir / fermer", "Open / close"},
    Pair{"Enregistrer", "Save"},
    Pair{"Capture", "Screenshot"},
    Pair{"Accueil", "Home"},
    Pair{"Déplacer", "Move"},
    Pair{"Tourner", "Turn"},
    Pair{"Taille", "Size"},
    Pair{"Profondeur", "Depth"},
    Pair{"Aimantation", "Snapping"},
    Pair{"Ajouter", "Add"},
    Pair{"Copie libre", "Free copy"},
    Pair{"Masquer", "Hide"},
    Pair{"Afficher", "Show"},
    Pair{"Importer", "Import"},
    Pair{"Caméra", "Camera"},
    Pair{"Soleil", "Sun"},
    // Configurateur
    Pair{"Trois-quarts", "Angled"},
    Pair{"Face", "Front"},
    Pair{"Côté", "Side"},
    Pair{"Retour", "Back"},
    Pair{"Ajouter au projet", "Add to project"},
    // Réalité augmentée
    Pair{"Cibles trouvées", "Targets found"},
    Pair{"Aucune cible en vue", "No target in view"},
    Pair{"Jeux de cibles", "Target sets"},
    Pair{"Figer l'image", "Freeze"},
    Pair{"Reprendre", "Resume"},
    Pair{"Aucune caméra n'a pu être ouverte. Branchez une caméra puis ouvrez de nouveau la réalité augmentée.",
         "No camera could be opened. Connect a camera, then open augmented reality again."},
    // Dialogs and progress
    Pair{"Chargement…", "Loading…"},
    Pair{"Confirmer", "Confirm"},
    Pair{"Fermer", "Close"},
    Pair{"Erreur", "Error"},
    Pair{"Projet enregistré", "Project saved"},
    Pair{"Quitter l'application ?", "Quit the application?"},
    Pair{"Aucun projet ouvert", "No project open"},
    Pair{"Créez ou ouvrez un projet sur l'accueil pour y ajouter ce produit.",
         "Create or open a project on the home screen to add this product to it."},
    Pair{"Aucun projet n'est ouvert : ouvrez ou créez un projet d'abord.", "No project is open: open or create one first."},
    Pair{"Le projet n'a pas pu être enregistré. Vérifiez la place libre sur l'appareil.",
         "The project could not be saved. Check the free space on the device."},
    Pair{"Le produit n'a pas pu être enregistré dans le projet.", "The product could not be saved in the project."},
    Pair{"Le projet n'a pas pu être supprimé.", "The project could not be deleted."},
    Pair{"L'opération sur le projet n'a pas abouti.", "The operation on the project did not succeed."},
    Pair{"Ce nom de projet n'est pas accepté. Choisissez un nom sans barre oblique et qui ne commence pas par un point.",
         "This project name is not accepted. Choose a name without a slash that does not start with a dot."},
    Pair{"Un produit est en cours de chargement : réessayez dans un instant.", "A product is loading: try again in a moment."},
};

// A project card's count of products, before its date ("2 produits · 02/01/2027").
constexpr std::array kCounts = {
    Pair{"aucun produit", "no product"},
    Pair{" produits", " products"},
    Pair{" produit", " product"},
};

// The count at the start of `text` in the other language; `text` when it starts with none.
std::string CountCaption(const std::string& text, bool english) {
    // Length of the leading run of digits: 1 for "2 produits", 0 when the text starts with
    // something else, npos when it is empty or all digits.
    const std::size_t digits = text.find_first_not_of("0123456789");
    for (const auto& [french, translated] : kCounts) {
        // The table is read in either direction: from is the wording to find, to the one that
        // replaces it.
        const std::string from = english ? french : translated, to = english ? translated : french;
        // An entry without a leading space is a whole count and must start the text. The others
        // follow a number, so they are looked for right after the digits.
        const bool word = from.front() != ' ';
        const std::size_t at = word ? 0 : digits;
        // The digits test must come before compare, which throws std::out_of_range for a start
        // past the end, as npos would be. The wording must also end the text or be followed by a
        // space, which keeps " produit" from matching inside " produits". For "2 produits ·
        // 02/01/2027" in English, at is 1 and the match ends at index 10, a space, which gives "2
        // products · 02/01/2027".
        if ((word || (digits > 0 && digits != std::string::npos)) && text.compare(at, from.size(), from) == 0 &&
            (text.size() == at + from.size() || text[at + from.size()] == ' '))
            return text.substr(0, at) + to + text.substr(at + from.size());
    }
    return text;
}

}  // namespace

// Matches whole captions exactly, and takes a language other than "EN" as French. No wording
// stands on both sides of the table, so a caption already in the requested language falls through
// unchanged. LateUpdate relies on this when it passes the same texts again; a new pair must keep
// it true.
std::string ScreenCaption(const std::string& text, const std::string& language) {
    const bool english = language == "EN";
    for (const auto& [french, translated] : kCaptions) {
        if (english && text == french) return translated;
        if (!english && text == translated) return french;
    }
    return CountCaption(text, english);
}

void ScreenLanguage::LateUpdate() {
    const std::string language = Quorvel::TranslationManager::ActiveLanguage() == "EN" ? "EN" : "FR";
    // The screens are built in French: nothing to do until English has been asked for once.
    if (language == "FR" && shown_ == "FR") return;
    // The return to French takes a single pass: that frame still finds "EN" in shown_, and the
    // next ones leave at the check above. In English the pass repeats every frame, because screens
    // go on writing French texts, as the workspace's element list does when it is rebuilt.
    shown_ = language;
    // With just one pass back to French, a text missed here in that frame would stay in English.
    for (Engine::Text* text : GetObject()->GetComponentsInChildren<Engine::Text>(true)) {
        std::string caption = ScreenCaption(text->text, language);
        if (caption != text->text) text->text = std::move(caption);
    }
}

}  // namespace App
