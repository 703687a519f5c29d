/*
 * Rebuilds a list of buttons from the description files on disk each time the component is
 * enabled. OnEnable composes the folder path, scans it and clones srcButton for each file; a click
 * on a clone goes through SelectDataSetToLoad to Select, which leaves the file's path in
 * DynamicDataSetLoader::dataSetName. Choosing only stores that path: nothing here starts the
 * loading. The list shows the state of the last scan and does not follow later changes in the
 * folder.
 */
#include "ar/DatasetSelector.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ar/DynamicDataSetLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Quorvel::AR {

namespace fs = std::filesystem;

std::string DatasetSelector::DeviceStorageRoot() {
#ifdef __ANDROID__
    return kDeviceStorageRoot;
#else
    std::string root = Engine::StorageRoots::PersistentDataRoot();
    // A root of "/data/app" and one of "/data/app/" both give "/data/app/sdcard/".
    if (!root.empty() && root.back() != '/') root += '/';
    return root + "sdcard/";
#endif
}

std::string DatasetSelector::Label(const std::string& filePath, const std::string& folder) {
    // rfind with position 0 is a prefix test. With the folder "/mnt/sdcard/sets/", the file
    // "/mnt/sdcard/sets/a/Cars.xml" becomes "a/Cars.xml"; a file outside the folder keeps its full
    // path.
    std::string label = filePath.rfind(folder, 0) == 0 ? filePath.substr(folder.size()) : filePath;
    const auto slash = label.rfind('\\');
    if (slash != std::string::npos) label.insert(slash + 1, "\n");
    return label;
}

void DatasetSelector::Select(const std::string& pDatasetName) {
    Engine::Log::Info("Selected dataset: " + pDatasetName);
    DynamicDataSetLoader::dataSetName = pDatasetName;
}

void DatasetSelector::OnEnable() {
    // 1. The folder, made when missing.
    path = DeviceStorageRoot();
    std::string part;
    // Runs one step past the end so that the last part is added without needing a closing "/".
    // Empty parts are dropped: "/sets//ar" adds "sets/ar/", and an empty pathFromRoot leaves the
    // root itself. The result ends with "/", so Label cuts the separator off too.
    for (std::size_t i = 0; i <= pathFromRoot.size(); ++i) {
        if (i == pathFromRoot.size() || pathFromRoot[i] == '/') {
            if (!part.empty()) path += part + "/";
            part.clear();
        } else {
            part += pathFromRoot[i];
        }
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Engine::Log::Error("Cannot create the dataset folder " + path + ": " + ec.message());

    // 2. A fresh list.
    for (const auto& b : buttonList)
        if (auto* o = b.Get()) Engine::Destroy(o);
    buttonList.clear();
    if (auto* t = instructionText.Get()) t->text = "Copy dataset DAT and XML files to the dirctory:\n" + pathFromRoot;

    // 3. Every ".xml" below the folder, nested folders included.
    availableDatasets.clear();
    // The iterator's constructor sets ec anew, so an error from creating the folder does not by
    // itself stop the scan.
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".xml") availableDatasets.push_back(it->path().string());
    }
    std::sort(availableDatasets.begin(), availableDatasets.end());
    // Three files give a height of 3 * 250 + 300 = 1050. This comes before the test for an empty
    // list, so a list without files shrinks to 300.
    if (auto* frame = ContentFrame.Get())
        frame->SetSize(Engine::Vector2(frame->GetSize().x, float(availableDatasets.size()) * 250.0f + 300.0f));

    // 4. One button a file.
    if (availableDatasets.empty()) {
        if (auto* t = instructionTextList.Get()) t->text = "No datasets were found!";
        return;
    }
    if (auto* t = instructionTextList.Get()) t->text = "SELECT A DATASET TO LOAD:";
    Engine::Button* source = srcButton.Get();
    Engine::RectTransform* frame = ContentFrame.Get();
    if (!source) return;
    for (std::size_t i = 0; i < availableDatasets.size(); ++i) {
        Engine::SceneObject* copy = Engine::Instantiate(source->GetObject(), frame ? frame->GetObject() : nullptr);
        copy->SetActive(true);
        auto* rect = copy->GetComponent<Engine::RectTransform>();
        const float h = rect ? rect->GetSize().y : 0.0f;
        // With a button height of 240 the step is 250, the same as the frame's allowance for a
        // file: the buttons sit at -350, -600, -850.
        copy->SetLocalPosition(Engine::Vector3(0.0f, -350.0f - (h + 10.0f) * float(i), 0.0f));
        copy->SetLocalScale(Engine::Vector3(1, 1, 1));
        // The click handler captures this copy, because the next OnEnable clears
        // availableDatasets.
        const std::string file = availableDatasets[i];
        if (auto* label = copy->GetComponentInChildren<Engine::Text>(true)) label->text = Label(file, path);
        if (auto* button = copy->GetComponent<Engine::Button>()) {
            const Engine::Ref<DatasetSelector> self(this);
            button->onClick.AddListener([self, file] {
                if (auto* s = self.Get()) s->SelectDataSetToLoad(file);
            });
        }
        buttonList.emplace_back(copy);
    }
}

}  // namespace Quorvel::AR
