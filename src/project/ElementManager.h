#pragma once
// The elements of the open project: the element set tied to the project's element file, the
// element list the element menu shows, the start of editing, cloning and deleting an element, and
// the ordered selections ("modifiers") replayed onto a product when it is loaded. When a manager
// starts it becomes `instance` (and `baseInstance` when it is the first).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "project/XProject.h"

namespace Configurator {

class ElementManager : public Engine::ComponentOf<ElementManager> {
public:
    static constexpr const char* kArDirectory = "##AR##";
    static constexpr const char* kDeleteTitle = "SUPPRIMER";

    static ElementManager* instance;
    static ElementManager* baseInstance;

    std::string fileFormat;
    XProject savedElements;
    std::vector<std::string> availableElements;
    std::vector<Quorvel::DynamicParameters::StringParameters> availableElementsParameters;
    Quorvel::StandardEvents::StringListEvent onContentUpdate;
    Quorvel::StandardEvents::ListStringParametersEvent onParamContentUpdate;
    Quorvel::StandardEvents::StringEvent onSaved;
    Quorvel::StandardEvents::StringEvent onNew;
    Quorvel::StandardEvents::StringEvent onError;
    Quorvel::StandardEvents::StringEvent onDeleted;
    std::string elementDirectory;
    std::string activeElement;
    Quorvel::StandardEvents::StringEvent onLoad;
    Quorvel::DynamicParameters::StringParameters defaultEditorBaseModifiers;
    Quorvel::DynamicParameters::StringParameters defaultDbElementModifiers;
    Quorvel::DynamicParameters::StringParameters defaultOverrideModifiers;
    Quorvel::DynamicParameters::StringParameters defaultOnloadModifiers;
    Quorvel::DynamicParameters::StringParameters userConfigModifiers;
    Quorvel::DynamicParameters::StringParameters onloadModifiersToApply;
    Quorvel::StandardEvents::DoubleStringEvent onApplyModifier;
    int activeIndex = -1;
    std::string activeGUID = std::string(XProject::kEmptyGuid);
    std::string lastLoadedElement;

    // The confirmation dialog of the screens (title, confirm, cancel); without one nothing is
    // deleted.
    std::function<void(const std::string&, std::function<void()>, std::function<void()>)> confirmationDialog;

    // Empty: no project. "##AR##": the augmented-reality set. Otherwise a project folder name.
    // Throws ProjectFileError (file named) when the element file does not read; the set, the
    // directory and the lists then stay as they were.
    void SetElementDirectory(const std::string& directory);
    void UpdateAvailableElements();
    void LoadElement(const std::string& elementReference);
    // The copy of a saved element placed one unit further along x, saved with a fresh id; that
    // id, or none when the reference names no saved element.
    std::optional<std::string> CloneElement(const std::string& elementReference);
    std::string SaveElement(const ModifiedElement& element);
    // Writes the set to the element file it was read from. Throws ProjectFileError.
    void SaveToDisk();
    // Whether an element set is open, and the file it is saved to.
    bool IsOpen() const { return !filePath_.empty(); }
    const std::string& FilePath() const { return filePath_; }
    void DeleteElement(const std::string& elementID);
    void DeleteElementConfirmed(const std::string& elementID);
    void UnloadActiveElement();

    void RegisterDbElementModifiers(const Quorvel::DynamicParameters::StringParameters& modifiers);
    void RegisterUserConfigModifiers(const Quorvel::DynamicParameters::StringParameters* modifiers);
    const Quorvel::DynamicParameters::StringParameters& UpdateDefaultModifiers();
    const Quorvel::DynamicParameters::StringParameters& UpdateModifiersToApply();
    // Computes the selections to replay and replays them: one pass at once and, a second later,
    // a second pass over the list as it is then.
    void ApplyLoadedModifiers();
    // One pass over the selections to replay, at once.
    void RepeatApplyLoadedModifiers();
    void ResetActiveElement();
    void RestoreInstanceToDefault();

    // The 16 bytes of a GUID text (8-4-4-4-12 or 32 hexadecimal digits, any case, braces
    // allowed); none for any other text.
    static std::optional<std::array<unsigned char, 16>> ParseGuid(const std::string& text);
    // The element list bag of one element: configID, productReference, type, gamme, modele.
    static Quorvel::DynamicParameters::StringParameters ElementParameters(const ModifiedElement& element);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int IndexOf(const std::string& configID) const;
    std::string filePath_;
};

}  // namespace Configurator
