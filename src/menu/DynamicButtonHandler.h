#pragma once
// One button of a catalogue list: it shows the first row of its entry (the caption is the
// row's value of parameterToDisplay), lays out its text and picture from the option's display
// settings (T_TRAD "displayParam": h, div, img, pa), shows the translation of the caption in the
// interface language, tells its availability (T_TRAD "Dispo") through three events, and sends
// its entry when it is picked. Its object is named after the caption; its toggle is on the child
// "Button".
#include <string>
#include <vector>

#include "menu/ICatalogueButton.h"
#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class Text;
class Toggle;
}  // namespace Engine

class ActiveElements;

class DynamicButtonHandler : public Engine::ComponentOf<DynamicButtonHandler>, public Quorvel::ICatalogueButton {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;
    enum class Path : int { StreamingAssets = 0, PersistantAssets = 1, Custom = 2 };

    std::vector<StringParameters> buttonParameters;
    std::string parameterToDisplay;
    Engine::Ref<Engine::Text> textfield;
    Engine::Ref<Engine::Image> image;
    bool disableOnEmptyCaption = false;
    bool contentIsValid = true;
    bool onlySendParametersOnActive = false;
    Engine::Ref<ActiveElements> activeElements;
    Engine::Ref<Engine::Toggle> toggle;
    bool isLocked = false;
    bool hasImage = false;
    std::string filenameFormat;
    std::vector<std::string> filenameComponents;
    bool isLinkedToResource = false;
    std::string linkedFilenameFormat;
    std::vector<std::string> linkedFilenameComponents;
    std::string linkedfile;
    bool linkedFileFound = false;
    // 0 unavailable, 1 available soon, 2 available.
    int availabilityLevel = 2;

    Quorvel::StandardEvents::ListStringParametersEvent onSendParameters;
    Quorvel::StandardEvents::StringParametersEvent onSendActiveParameter;
    Quorvel::StandardEvents::StringEvent onSendDisplayedParameter;
    Quorvel::StandardEvents::BoolEvent onResourceAvailabilityCheck;
    Quorvel::StandardEvents::BasicEvent onUnavailable;
    Quorvel::StandardEvents::BasicEvent onAvailableSoon;
    Quorvel::StandardEvents::BasicEvent onAvailable;
    Quorvel::StandardEvents::StringEvent onSelected;

    DynamicButtonHandler() = default;
    DynamicButtonHandler(const DynamicButtonHandler& other) = default;

    const std::vector<StringParameters>& GetButtonParameters() const override { return buttonParameters; }
    const std::string& GetParameterToDisplay() const override { return parameterToDisplay; }

    void SetParameters(const std::vector<StringParameters>& parameters);
    void SetDisplayedParameter(const std::string& parameterID);
    void UpdateButtonDisplay();
    void Show(bool state);
    void UpdateVisibility();
    static int GetAvailabilityLevel(const std::string& parameterID, const std::string& parameterValue);
    bool CheckAvailability(const std::string& parameterID, const std::string& parameterValue);
    bool isActive() const;
    // Sets the toggle to isActive() (notifying) when the parent has an ActiveElements.
    void UpdateState();
    void Lock(bool state) { isLocked = state; }
    void SendParameters(bool state);
    void SendActiveParameter(bool state);
    void SendDisplayedParameter();
    void Selected();
    void LoadImage();
    void CheckResource();
    void Release();
    std::string GetFilePath(const std::string& format, const std::vector<std::string>& parameters) const;
    static std::string GetFilePath(Path sourcePath, const std::string& relPath);
    // Fetches the picture at `path` (a file, an archive entry or a URL) into `picture` once it
    // arrives, over the following frames.
    static void DownloadSpriteTo(const std::string& path, Engine::Image* picture);

    // The caption: the first row's value of parameterToDisplay ("" without a row).
    std::string Caption() const;

protected:
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The picture for `img` of the display settings: a resource path, or "TEX" for the caption's
    // texture row.
    void ShowPicture(const std::string& key, const std::string& caption, const std::string& img, bool keepAspect);
    std::string ObjectName() const;
};
