#pragma once
// The list of datasets copied onto the device: every ".xml" below a folder of the device storage,
// one button each; pressing one chooses that dataset for the loader.
//
// The device storage root is "/mnt/sdcard/" on a tablet. On the desktop there is no such folder:
// it is the folder "sdcard" under the persistent data folder (DeviceStorageRoot()).
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quorvel::AR {

class DatasetSelector : public Engine::ComponentOf<DatasetSelector> {
public:
    std::string pathFromRoot;
    Engine::Ref<Engine::RectTransform> ContentFrame;
    Engine::Ref<Engine::Text> instructionText;
    Engine::Ref<Engine::Text> instructionTextList;
    Engine::Ref<Engine::Button> srcButton;

    std::string path;
    std::vector<std::string> availableDatasets;
    std::vector<Engine::Ref<Engine::SceneObject>> buttonList;

    static constexpr const char* kDeviceStorageRoot = "/mnt/sdcard/";
    // The root the list starts from, ending with "/".
    static std::string DeviceStorageRoot();
    // The button label of a dataset file: the path below the list's folder, broken after the last
    // "\" when there is one.
    static std::string Label(const std::string& filePath, const std::string& folder);

    void SelectDataSetToLoad(const std::string& pDatasetName) { Select(pDatasetName); }
    // The same choice from a list of another kind (the AR screen's own).
    static void Select(const std::string& pDatasetName);

protected:
    void OnEnable() override;
};

}  // namespace Quorvel::AR
