#pragma once
// Simple paged lists of toggles: ParametersToUIHandler shows catalogue rows (a caption made from
// a format and some columns, translated where the column is written "T@" + column), and keeps the
// toggles of rows still on the page; ListToUIHandler shows plain strings and makes its toggles
// anew each time. Each toggle is a copy of buttonTemplate under the template's parent.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ToggleGroupExtended;

namespace Engine {
class SceneObject;
}

// The settings and page events both lists share.
class PagedToggleList {
public:
    int numberOfDisplayedElements = 9;
    int activeStartIndex = 0;
    Engine::Ref<Engine::SceneObject> buttonTemplate;
    // The name of the text object inside the template's toggle.
    std::string childTextObjectName = "Label";
    Engine::Ref<ToggleGroupExtended> toggleGroupExtended;
    std::vector<Engine::Ref<Engine::SceneObject>> activeButtons;
    bool autoActivateFirstInList = false;
    Quorvel::StandardEvents::BasicEvent onPreContentUpdate;
    Quorvel::StandardEvents::BasicEvent onContentUpdate;
    Quorvel::StandardEvents::BoolEvent onShowNextButton;
    Quorvel::StandardEvents::BoolEvent onShowPreviousButton;
    Quorvel::StandardEvents::StringEvent onPageChange;

protected:
    // Indices of the shown page.
    int PageBegin(int count) const;
    int PageEnd(int count) const;
    void RaisePageEvents(int count);
    // A copy of the template named `name` showing `caption`; its toggle switched on (notifying)
    // when it is the first of the page and autoActivateFirstInList is set.
    Engine::SceneObject* MakeToggle(const std::string& name, const std::string& caption, bool firstOfPage);
    void DropMissing();
};

class ParametersToUIHandler : public Engine::ComponentOf<ParametersToUIHandler>, public PagedToggleList {
public:
    std::vector<Quorvel::DynamicParameters::StringParameters> content;
    std::string displayContentFormat;
    std::vector<std::string> displayContentIDs;
    std::string displayContentID;
    std::string objectNameContentID;

    void SetContent(const std::vector<Quorvel::DynamicParameters::StringParameters>& list);
    void UpdateUI();
    // The caption of one row.
    std::string Caption(const Quorvel::DynamicParameters::StringParameters& row) const;
};

class ListToUIHandler : public Engine::ComponentOf<ListToUIHandler>, public PagedToggleList {
public:
    std::vector<std::string> content;

    void SetContent(const std::vector<std::string>& list);
    void UpdateUI();
};
