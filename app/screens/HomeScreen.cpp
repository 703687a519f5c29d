// Accueil: the title, the projects as cards (photo, name, product count and date; a tap opens
// "Ouvrir" / "Supprimer"), and the bar with "Nouveau projet", "Catalogue" and "Réalité augmentée".
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "Look.h"
#include "io/AppConfigurationLink.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "project/ProjectManager.h"
#include "project/XProject.h"
#include "screens/AboutCorner.h"
#include "screens/FreeViewArea.h"
#include "screens/Kit.h"
#include "screens/ProjectPopups.h"
#include "screens/Screens.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
using Configurator::ProjectManager;

namespace {
constexpr const char* kArUnavailable = "Réalité augmentée (hors navigateur)";
}  // namespace

namespace {

// One card takes 112 + 14 = 126 units of height; the card positions, the line for further projects
// and the panel's height are all worked out from that pitch.
constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 112.0f;
constexpr float kCardGap = 14.0f;
constexpr int kCardsShown = 5;

// Gives the folder's last write time as day/month/year in local time, or an empty string when the
// time cannot be read, for instance because the folder is missing.
std::string FolderDate(const std::string& folder) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(folder, error);
    if (error) return {};
    // File times run on their own clock, which need not share the system clock's epoch. The age of
    // the folder is therefore taken on the file clock and applied to the system clock's present
    // time; the instant between the two readings does not matter for a date.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&time, &local);
    // The formatted date needs ten characters and a terminator, so 32 leaves room.
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

// Loads the whole element file just to count its entries, once per card each time the list is
// drawn. A project without a file counts as empty, while one that fails to load gets its own
// wording, so a damaged project does not keep the other cards from appearing.
std::string ProductCount(const std::string& project) {
    const std::string file = ProjectManager::ElementFile(project);
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return "aucun produit";
    try {
        const std::size_t count = Configurator::XProject::Load(file).elementList.size();
        return count == 0 ? "aucun produit" : count == 1 ? "1 produit" : std::to_string(count) + " produits";
    } catch (const std::exception& failure) {
        Log::Warning("Accueil - the element file of " + project + " cannot be read: " + failure.what());
        return "fichier illisible";
    }
}

// The card's thumbnail: the project's background photo, or a plain tile.
void ShowThumbnail(Image* image, const std::string& project) {
    const std::string folder = ProjectManager::ProjectFolder(project);
    const std::string photo = folder + "/" + ProjectManager::kBackgroundFileName;
    std::error_code error;
    // Each early return leaves the tile as the caller coloured it. The folder is tested too, since
    // an empty one would turn the path into a file at the root of the disk.
    if (folder.empty() || !std::filesystem::exists(photo, error)) return;
    std::ifstream in(photo, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const DecodedImage decoded = ImageCodec::Decode(bytes);
    if (!decoded.Succeeded()) return;
    image->sprite = SpriteFromPicture(decoded.image, photo, project);
    // The image's colour multiplies the sprite, so the tile's own colour would tint the photo;
    // white shows it as it is.
    image->color = Color(1, 1, 1, 1);
    image->preserveAspect = true;
}

// The list redraws on two occasions: when the project manager reports a change and when the screen
// is enabled again.
class ProjectCards : public ComponentOf<ProjectCards> {
protected:
    // Counts and dates change while other screens are shown.
    void OnEnable() override {
        // started_ holds this back until Start has subscribed and drawn the list once.
        if (started_ && ProjectManager::instance) Show(ProjectManager::instance->availableProjects);
    }

    // The project manager registers itself as it starts, before this one.
    void Start() override {
        ProjectManager* projects = ProjectManager::instance;
        if (!projects) return;
        // The listener is not removed when the list goes, so it carries a Ref that it can test
        // instead of a bare this.
        Ref<ProjectCards> shown(this);
        projects->onContentUpdate.AddPersistentListener([shown](std::vector<std::string>& names) {
            if (shown) shown->Show(names);
        });
        Show(projects->availableProjects);
        // Without a project manager this stays false, and later enables draw nothing either.
        started_ = true;
    }

private:
    bool started_ = false;

public:
    void Show(const std::vector<std::string>& projects) {
        SceneObject* list = GetObject();
        // Everything is rebuilt rather than compared with the old cards. Going from the last child
        // down keeps the indexes valid whether or not a destroyed child leaves the list at once.
        for (int i = list->GetChildCount() - 1; i >= 0; --i) Destroy(list->GetChild(i));
        if (projects.empty()) {
            Kit::Caption(list, "Aucun projet pour l'instant : créez-en un avec « Nouveau projet ».", 28, Look::kMuted,
                         TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 120});
            return;
        }
        // Takes the first five in the order the manager gives them; nothing is sorted here.
        for (std::size_t i = 0; i < projects.size() && i < kCardsShown; ++i) AddCard(list, projects[i], static_cast<int>(i));
        // With eight projects the line reads "… et 3 autres" and stands where a sixth card would,
        // at 5 * 126 = 630 below the top.
        if (projects.size() > kCardsShown)
            Kit::Caption(list, "… et " + std::to_string(projects.size() - kCardsShown) + " autres", 26, Look::kMuted,
                         TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1},
                         {0, -static_cast<float>(kCardsShown) * (kCardHeight + kCardGap)}, {0, 40});
    }

private:
    // Builds one card at its place in the column: index 2 stands 2 * 126 = 252 below the top. The
    // click handler keeps its own copy of the project name, as the list passed to Show may change
    // or vanish before a tap.
    static void AddCard(SceneObject* list, const std::string& project, int index) {
        SceneObject* card = CreateObject("Card " + project, list);
        Kit::Place(card, {0, 1}, {0, 1}, {0, 1}, {0, -static_cast<float>(index) * (kCardHeight + kCardGap)}, {kCardWidth, kCardHeight});
        auto* background = Kit::Backdrop(card, Look::kCard);
        // Drawn at the card's exact size, so the corners keep their shape without stretching.
        background->sprite = Kit::RoundedSprite(static_cast<int>(kCardWidth), static_cast<int>(kCardHeight), 14.0f);
        auto* button = card->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(background);
        SceneObject* thumb = CreateObject("Photo", card);
        Kit::Place(thumb, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {136, 88});
        // The tile does not catch taps, so touching the photo still reaches the card's button.
        ShowThumbnail(Kit::Backdrop(thumb, Look::kBarEdge, false), project);
        // The text starts 20 to the right of the photo (12 + 136 + 20 = 168). Its width is the
        // card's less 184, that is 436, so it ends 16 short of the right edge.
        Kit::Caption(card, project, 32, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {1, 1}, {0, 1}, {168, -14}, {-184, 44});
        Kit::Caption(card, ProductCount(project) + " · " + FolderDate(ProjectManager::ProjectFolder(project)), 24, Look::kMuted,
                     TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1}, {168, -64}, {-184, 36});
        // Wiring.
        button->onClick.AddPersistentListener([project] { ShowProjectActions(project); });
    }
};

}  // namespace

SceneObject* BuildHomeScreen(SceneObject* main, const ScreensWiring& wiring) {
    SceneObject* screen = Kit::Fill(ScreenNames::kHome, main);
    // The title on a light plate, so that it reads over the last project's site photo too.
    SceneObject* header = CreateObject("En-tête", screen);
    Kit::Place(header, {0, 1}, {0, 1}, {0, 1}, {40, -24}, {660, 150});
    Kit::Backdrop(header, Look::kPanel, false)->sprite = Kit::RoundedSprite(660, 150, 20.0f);
    Kit::Caption(header, "Quorvel", Look::kTitleFontSize, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {1, 1}, {0, 1}, {16, -10},
                 {-32, 80});
    Kit::Caption(header, "Configurateur de portails et clôtures", 30, Look::kTitle, TextAnchor::UpperLeft, false, {0, 1}, {1, 1},
                 {0, 1}, {18, -92}, {-32, 44});

    AddAboutCorner(screen);

    SceneObject* panel = CreateObject("Projets", screen);
    // Five cards of 126 and 110 for the heading and margins make 740.
    const float top = 190.0f, height = kCardsShown * (kCardHeight + kCardGap) + 110.0f;
    Kit::Place(panel, {0, 1}, {0, 1}, {0, 1}, {40, -top}, {kCardWidth + 40, height});
    Kit::Backdrop(panel, Look::kPanel)->sprite = Kit::RoundedSprite(static_cast<int>(kCardWidth + 40), static_cast<int>(height), 20.0f);
    Kit::Caption(panel, "Projets", 34, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {1, 1}, {0, 1}, {20, -16}, {-40, 50});
    SceneObject* list = CreateObject("Liste", panel);
    // The list fills the panel less 40 in width, exactly one card's 620. Shifted down by 36, it
    // starts 82 below the panel's top and so clears the heading, which ends at 66.
    Kit::Place(list, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -36}, {-40, -92});
    list->AddComponent<ProjectCards>();

    SceneObject* bar = Kit::BottomBar(screen);
    const Vector2 size{Look::kButtonWidth, Look::kButtonHeight};
    Button* create = Kit::AddButton(bar, "Nouveau projet", {0.5f, 0.5f}, Kit::BarSlot(0, 3), size, Look::kButton);
    Button* catalogue = Kit::AddButton(bar, "Catalogue", {0.5f, 0.5f}, Kit::BarSlot(1, 3), size, Look::kButton);
    Button* augmented = Kit::AddButton(bar, "Réalité augmentée", {0.5f, 0.5f}, Kit::BarSlot(2, 3), size, Look::kButton);

    // AddButton has fitted each caption separately by now, so the three may differ; this has to
    // come after the last of them is made.
    Kit::SameCaptionSize({create, catalogue, augmented});
    // The product shown stands beside the projects and above the bar.
    auto* freeArea = screen->AddComponent<FreeViewArea>();
    // The header is left out because it ends at the same x as this panel (40 + 660) and would not
    // narrow the view further.
    freeArea->left.push_back(panel);
    freeArea->bottom.push_back(bar);

    // Wiring.
    create->onClick.AddPersistentListener([] { ShowNewProject(); });
    // The interface is looked up at the click, not while building, so the screen can be built
    // before that instance exists.
    catalogue->onClick.AddPersistentListener([] { Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kCatalogue); });
    augmented->onClick.AddPersistentListener(
        [] { Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kAugmentedReality); });
    // Builds without a camera view (the browser's) switch "enableAR" off: the button says so and
    // leads nowhere.
    auto* arSetting = augmented->GetObject()->AddComponent<AppConfigurationLink>();
    arSetting->linkID = "enableAR";
    // Reacts to false only: once switched off, the button is not switched on again from here.
    arSetting->onAppSwitchB.AddPersistentListener([augmented](bool enabled) {
        if (enabled) return;
        if (Text* caption = augmented->GetObject()->GetComponentInChildren<Text>(true)) caption->text = kArUnavailable;
        augmented->SetInteractable(false);
    });
    (void)wiring;
    return screen;
}

}  // namespace App
