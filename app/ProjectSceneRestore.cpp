// Restoring the elements of an opened project: one product loaded after the other, each placed
// as saved and handed to a LoadSavedElement whose replay runs while the next ones load.
#include "ProjectScene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ProductLoader.h"
#include "placement/ElementHandle.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "product/ChangeConfiguration.h"
#include "product/ConfigurationData.h"
#include "product/Product.h"
#include "project/ElementManager.h"
#include "project/LoadSavedElement.h"

namespace App {

using Configuration::ConfigurationData;
using Configurator::ElementHandle;
using Configurator::ElementManager;
using Configurator::ModifiedElement;
using Configurator::SceneData;
using Engine::SceneObject;

namespace {

// The element's placement in the element set and its file (a copy's file was written with the
// place the store chose).
void KeepPlacement(const std::string& configID, const SceneData& data) {
    ElementManager* elements = ElementManager::instance;
    if (!elements) return;
    // Changes the entries in place, so a pointer the caller holds into this list stays valid and
    // reads the new scene afterwards.
    for (ModifiedElement& element : elements->savedElements.elementList)
        if (element.configID == configID) element.scene = data;
    // A failed write ends here with a log line: the restore goes on, and the placement stays in
    // the element set in memory.
    try {
        elements->SaveToDisk();
        Engine::Log::Info("Element " + configID + " placed beside its original at x " + std::to_string(data.pos.x));
    } catch (const std::exception& error) {
        Engine::Log::Error("The copy's placement was not written: " + std::string(error.what()));
    }
}

}  // namespace

// Starts one element and returns; RestoredShown carries on once its product is in the scene. With
// the queue empty, this either finishes the step or leaves that to the last ReplayDone.
void ProjectScene::LoadNext() {
    // A restorer whose product was never shown has no replay to run, so it goes. One that is
    // replaying has already left restorer_ and is destroyed by ReplayDone.
    if (SceneObject* restorer = restorer_.Get(); restorer && !shown_) Engine::Destroy(restorer);
    restorer_ = nullptr;
    loadAsked_ = false;
    if (toRestore_.empty()) {
        expected_.clear();
        if (replaying_.empty()) Finish();
        return;
    }
    // The element before stays beside the next one.
    if (Displayed() && wiring_.configuration && wiring_.configuration->activeProduct) Park();
    ResetMainPlacement();
    // Worked out afresh for each element. It stays empty when this is no copy or the original is
    // not in the scene, and RestoredShown then uses the saved placement.
    copySpot_ = copyOf_.empty() ? std::nullopt : CopyPlacement(copyOf_);
    if (copySpot_ && wiring_.handle) {
        wiring_.handle->RegisterElementSceneTransformProperties(*copySpot_);
        wiring_.handle->ApplyElementSceneTransformProperties();
    }
    expected_ = toRestore_.front();
    toRestore_.pop_front();
    shown_ = false;
    SceneObject* object = Engine::CreateObject("Restore " + expected_, GetObject());
    restorer_ = object;
    auto* loader = object->AddComponent<Configurator::LoadSavedElement>();
    ProductLoader* products = wiring_.products;
    // Attached before LoadElement because loadAsked_ is tested right after that call: still false
    // there means that no product was asked for.
    loader->onLoad.AddListener([this, products](const std::string& reference) {
        loadAsked_ = true;
        if (products) products->Load(reference);
    });
    loader->LoadElement(expected_);
    if (!loadAsked_) {
        Engine::Log::Warning("Element " + expected_ + " not restored: it names no product");
        // Only the flag is set, so a run of elements without a product does not nest LoadNext
        // calls.
        loadNext_ = true;
    }
}

// Replays of several elements can overlap while another product is the current one, so each
// selection borrows the selection entry and returns it before the next. Say A is replaying with
// formApplied true while current B has false: the entry gets true for the call, A keeps whatever
// the call leaves, and B gets false back.
void ProjectScene::ReplayOnto(Replaying& element, const std::string& id, const std::string& value) {
    Configuration::ChangeConfiguration* selections = wiring_.selections;
    ConfigurationData* configuration = wiring_.configuration;
    SceneObject* content = element.content.Get();
    if (!selections || !configuration || !content) return;
    // The selection entry works on one product: it is lent to this element for the selection,
    // with the element's own form state and record, and given back as it was.
    Configuration::Product* own = content->GetComponentInChildren<Configuration::Product>(true);
    Configuration::Product* current = selections->ActiveProduct();
    const bool currentFormApplied = selections->formApplied;
    // Copies, not references: the entry's own strings are overwritten below.
    const std::string currentTop = selections->activeFormulaTop, currentBottom = selections->activeFormulaBottom;
    const auto currentRecord = configuration->activeProduct;
    if (own != current) {
        selections->ActiveProduct(own);
        // Written after the product is switched, so that the element's values stand whatever the
        // switch does to these fields.
        selections->formApplied = element.formApplied;
        selections->activeFormulaTop = element.formulaTop;
        selections->activeFormulaBottom = element.formulaBottom;
    }
    // Swapped even when the element's product is the current one, so that the selection is
    // recorded on the element's own record.
    configuration->activeProduct = element.record;
    selections->ApplySelection(id, value);
    configuration->activeProduct = currentRecord;
    if (own != current) {
        // Read back before the entry returns to the other product; the element's next selection
        // starts from these values.
        element.formApplied = selections->formApplied;
        element.formulaTop = selections->activeFormulaTop;
        element.formulaBottom = selections->activeFormulaBottom;
        selections->ActiveProduct(current);
        selections->formApplied = currentFormApplied;
        selections->activeFormulaTop = currentTop;
        selections->activeFormulaBottom = currentBottom;
    } else {
        // The element's product is the current one, so the entry keeps its state and the element
        // only takes a copy, needed once another product becomes current.
        element.formApplied = selections->formApplied;
        element.formulaTop = selections->activeFormulaTop;
        element.formulaBottom = selections->activeFormulaBottom;
    }
}

void ProjectScene::ReplayDone(const Replaying& element) {
    if (element.record) Engine::Log::Info("Element " + element.record->configID + " restored");
    if (SceneObject* restorer = element.restorer.Get()) Engine::Destroy(restorer);
    // Matched by address. Erasing drops the list's hold on the entry, so `element` must not be
    // used after this line.
    std::erase_if(replaying_, [&element](const std::shared_ptr<Replaying>& entry) { return entry.get() == &element; });
    // Replays can end in any order and before the last product is shown. With two elements, the
    // first ending while the second still loads finds loadAsked_ true and does not finish; the
    // second's end does.
    if (replaying_.empty() && toRestore_.empty() && !loadAsked_ && step_ == Step::Restoring) Finish();
}

void ProjectScene::RestoredShown(SceneObject& content) {
    ConfigurationData* configuration = wiring_.configuration;
    ElementManager* elements = ElementManager::instance;
    shown_ = true;
    loadAsked_ = false;
    // Set before the early return below, so that the queue moves on even when the element has no
    // saved record or no restorer.
    loadNext_ = true;
    const ModifiedElement* saved = nullptr;
    if (elements)
        for (const ModifiedElement& element : elements->savedElements.elementList)
            if (element.configID == expected_) saved = &element;
    auto* loader = restorer_.Get() ? restorer_.Get()->GetComponent<Configurator::LoadSavedElement>() : nullptr;
    if (!saved || !loader) return;
    elements->LoadElement(expected_);
    // Selections the product cannot take any more are kept in the record all the same.
    if (configuration && configuration->activeProduct) configuration->activeProduct->modifications = saved->modifications;
    if (ElementHandle* handle = wiring_.handle) {
        // An element saved without a scene gets the default placement, and is shown further down.
        SceneData data = saved->scene.value_or(SceneData{});
        // A copy stands beside its original as that one stands now, and keeps that place.
        if (copySpot_) {
            data = *copySpot_;
            KeepPlacement(expected_, data);
        }
        handle->RegisterElementSceneTransformProperties(data);
        handle->ApplyElementSceneTransformProperties();
        // Captured after the placement is applied, since it has to hold what the handle reports
        // from then on.
        mainPlaced_ = Capture(*handle, data);
    }
    // For a copy, `saved` already reads the scene KeepPlacement wrote, so its visibility comes
    // from copySpot_.
    content.SetActive(!saved->scene || saved->scene->isVisible);
    auto element = std::make_shared<Replaying>();
    element->restorer = restorer_.Get();
    element->content = &content;
    element->record = configuration ? configuration->activeProduct : nullptr;
    if (wiring_.selections) {
        element->formApplied = wiring_.selections->formApplied;
        element->formulaTop = wiring_.selections->activeFormulaTop;
        element->formulaBottom = wiring_.selections->activeFormulaBottom;
    }
    // The list keeps the entry alive for the raw pointer the two listeners capture, until
    // ReplayDone erases it.
    replaying_.push_back(element);
    Replaying* raw = element.get();
    loader->onApplyModifier.AddListener([this, raw](const std::string& id, const std::string& value) { ReplayOnto(*raw, id, value); });
    // Raised once at once and once when the replay has ended.
    loader->onDone.AddListener([this, raw] {
        if (++raw->done == 2) ReplayDone(*raw);
    });
    restorer_ = nullptr;
    // Comes last: the first onDone is raised at once, so the listeners and the list entry must
    // already be in place.
    loader->LoadElementModifiers(expected_);
}

}  // namespace App
