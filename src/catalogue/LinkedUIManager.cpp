#include "catalogue/LinkedUIManager.h"

#include <charconv>
#include <exception>

#include "catalogue/CatalogueReader.h"
#include "catalogue/ColorLink.h"
#include "catalogue/Database.h"
#include "catalogue/LinkedText.h"
#include "params/TextSplit.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqliteConnection.h"

using Quorvel::DynamicParameters::ColorParameters;

LinkedUIManager* LinkedUIManager::instance = nullptr;
bool LinkedUIManager::isInitialized = false;

namespace {
const bool registered = Engine::StaticState::Register([] {
    LinkedUIManager::instance = nullptr;
    LinkedUIManager::isInitialized = false;
});

std::vector<Quorvel::DynamicParameters::StringParameters> ReadTable(const char* sql) {
    std::vector<Quorvel::DynamicParameters::StringParameters> rows;
    try {
        Quorvel::Database::CatalogueReader::Run(Quorvel::Database::Database::Connection(), sql, rows);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Interface styles cannot be read: ") + error.what());
    }
    return rows;
}
}  // namespace

std::optional<Engine::Color> LinkedUIManager::ParseColor(const std::string& text) {
    const std::vector<std::string> pieces = Quorvel::Tools::SplitAtAny(text, {"(", ",", ")"});
    std::vector<float> numbers;
    for (const std::string& raw : pieces) {
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const std::string piece = raw.substr(first, raw.find_last_not_of(" \t") - first + 1);
        float value = 0.0f;
        const auto [end, error] = Engine::Compat::FromChars(piece.data(), piece.data() + piece.size(), value);
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        numbers.push_back(value / 255.0f);
    }
    if (numbers.size() != 4) return std::nullopt;
    return Engine::Color(numbers[0], numbers[1], numbers[2], numbers[3]);
}

ColorParameters LinkedUIManager::ColorPropertiesRequest(const std::string& id) {
    ColorParameters colors;
    colors.Register("imgColor", instance ? instance->imageColorParameters.GetByID(id) : Engine::Color::White());
    colors.Register("txtColor", instance ? instance->textColorParameters.GetByID(id) : Engine::Color::White());
    return colors;
}

int LinkedUIManager::TextPropertiesRequest(const std::string& id) {
    return instance ? instance->textSizeParameters.GetByID(id) : 0;
}

void LinkedUIManager::Start() {
    (void)registered;
    instance = this;
    StartRoutine(Initialize());
}

void LinkedUIManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        isInitialized = false;
    }
}

Engine::Routine LinkedUIManager::Initialize() {
    co_await Engine::NextFrame{};
    while (!Quorvel::Database::Database::initialized) co_await Engine::NextFrame{};
    Engine::Log::Info("Database initialized ");
    co_await Engine::NextFrame{};
    RetrieveColorPropertiesFromDB();
    RetrieveTextPropertiesFromDB();
    UpdateLinkedUI();
    isInitialized = true;
}

void LinkedUIManager::RetrieveColorPropertiesFromDB() {
    imageColorParameters.Clear();
    textColorParameters.Clear();
    Engine::Color image = Engine::Color::White(), text = Engine::Color::White();
    std::string id;
    for (const auto& row : ReadTable("SELECT * FROM T_UICOLORS")) {
        for (std::size_t i = 0; i < row.idList.size() && i < row.valuesList.size(); ++i) {
            const std::string& column = row.idList[i];
            if (column == "id") {
                id = row.valuesList[i];
            } else if (column == "imgColor" || column == "txtColor") {
                const std::optional<Engine::Color> color = ParseColor(row.valuesList[i]);
                if (!color) {
                    Engine::Log::Warning("Interface style " + id + ": " + column + " '" + row.valuesList[i] +
                                         "' is not four numbers 0..255; the colour before it is kept");
                    continue;
                }
                (column == "imgColor" ? image : text) = *color;
            }
        }
        if (id.empty()) continue;
        imageColorParameters.Register(id, image);
        textColorParameters.Register(id, text);
    }
}

void LinkedUIManager::RetrieveTextPropertiesFromDB() {
    textSizeParameters.Clear();
    int size = 27;
    std::string id;
    for (const auto& row : ReadTable("SELECT * FROM T_UITEXTS")) {
        // A row's cells, or nothing for its absent ones: values carry over from row to row.
        if (row.HasID("id")) id = row.GetByID("id");
        if (row.HasID("size")) {
            const std::string cell = row.GetByID("size");
            int value = 0;
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
            if (error == std::errc() && end == cell.data() + cell.size())
                size = value;
            else
                Engine::Log::Warning("Interface text style " + id + ": size '" + cell + "' is not a whole number; " +
                                     std::to_string(size) + " is kept");
        }
        if (!id.empty()) textSizeParameters.Register(id, size);
    }
}

void LinkedUIManager::UpdateLinkedUI() {
    Engine::SceneObject* object = GetObject();
    if (!object) return;
    // A switched-off link leaves its part to whoever switched it off (a chosen tab's own mark).
    for (ColorLink* link : object->GetComponentsInChildren<ColorLink>(true))
        if (link->IsEnabled()) link->RequestNewColors();
    for (LinkedText* text : object->GetComponentsInChildren<LinkedText>(true)) text->RequestProperties();
}
