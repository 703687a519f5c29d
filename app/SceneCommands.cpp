#include "SceneCommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScriptText.h"
#include "placement/ElementHandle.h"
#include "placement/ToggleElementVisibility.h"
#include "placement/SnapPiece.h"
#include "placement/VehicleBlocks.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ChangeConfiguration.h"
#include "product/Product.h"
#include "product/TransferModel.h"

namespace App {

using Engine::SceneObject;

namespace {

constexpr const char* kMontage = "Montage";

std::string TransferModelCommand() {
    SceneObject* montage = Engine::FindObject(kMontage);
    if (!montage) montage = Engine::CreateObject(kMontage);
    auto* transfer = montage->GetComponent<Configuration::TransferModel>();
    if (!transfer) transfer = montage->AddComponent<Configuration::TransferModel>();
    transfer->montage = montage;
    auto* configuration = Engine::FindObjectOfType<Configuration::ChangeConfiguration>();
    Configuration::Product* product = configuration ? configuration->ActiveProduct() : nullptr;
    SceneObject* original = product ? product->GetObject() : nullptr;
    if (original) montage->SetPositionAndRotation(original->GetPosition(), original->GetRotation());
    SceneObject* copy = transfer->Transfer();
    if (!copy) return "no product configured to copy";
    copy->SetLocalPositionAndRotation(Engine::Vector3(), Engine::Quaternion::Identity());
    // Beside the product (along x, as products stand), a quarter of its width apart.
    float left = original->GetPosition().x, right = left;
    for (const auto* renderer : original->GetComponentsInChildren<Engine::MeshRendererComponent>()) {
        left = std::min(left, renderer->GetBounds().GetMin().x);
        right = std::max(right, renderer->GetBounds().GetMax().x);
    }
    montage->SetPosition(original->GetPosition() + Engine::Vector3(1.25f * std::max(right - left, 1.0f), 0, 0));
    return {};
}

std::string PartsCommand(const ScriptCommand& command) {
    Configurator::ElementHandle* handle = Configurator::ElementHandle::current.Get();
    if (!handle) return "no product is being configured";
    SceneObject* object = handle->GetObject();
    auto* toggle = object->GetComponent<Configurator::ToggleElementVisibility>();
    if (!toggle) toggle = object->AddComponent<Configurator::ToggleElementVisibility>();
    toggle->eh = handle;
    // A word is a part's name or an element code.
    toggle->goNames = Words(command.text);
    toggle->elementIDs = toggle->goNames;
    if (toggle->ToggleVisibility(command.count != 0) == 0) return "the product has no part named " + command.text;
    return {};
}

std::string DriveCommand(const ScriptCommand& command) {
    SceneObject* physics = Engine::FindObject("Physique");
    if (!physics) physics = Engine::CreateObject("Physique");
    auto* manager = physics->GetComponent<Snaploom::ManageRigidBodies>();
    if (!manager) manager = physics->AddComponent<Snaploom::ManageRigidBodies>();
    // Products in the scene stay out of snap groups; the copy of transfer-model may form one, as
    // nothing is saved of it.
    SceneObject* montage = Engine::FindObject(kMontage);
    if (!Engine::FindObjectOfType<Snaploom::SnapGroup>() && montage && montage->GetChildCount() > 0) {
        montage->AddComponent<Snaploom::SnapGroup>();
        Engine::Log::Info("Script: the copy under " + montage->name + " is a snap group");
    }
    Engine::Rigidbody* body = manager->EnablePhysicsObject();
    if (!body) return "no snap group in the scene: show a copy with transfer-model first";
    // Rolls to a stop once the power is gone.
    body->drag = 0.5f;
    SceneObject* group = body->GetObject();
    auto* engine = group->GetComponentInChildren<Snaploom::EngineBlock>(true);
    if (!engine) engine = group->AddComponent<Snaploom::EngineBlock>();
    engine->currentPowerSentToEachComponent = command.from.x;
    engine->maxPower = std::max(engine->maxPower, command.from.x);
    if (!group->GetComponentInChildren<Snaploom::WheelBlock>(true)) {
        group->AddComponent<Snaploom::WheelBlock>();
        group->AddComponent<Engine::WheelCollider>();
    }
    Engine::Log::Info("Script: " + group->name + " driven with the power " + std::to_string(static_cast<int>(std::lround(command.from.x))));
    return {};
}

std::string ReadTransferModel(const std::string& rest, ScriptCommand& command) {
    command.id = command.name;
    if (!rest.empty()) return command.name + " takes no argument, not '" + rest + "'";
    return {};
}

std::string ReadParts(const std::string& rest, ScriptCommand& command) {
    command.id = command.name;
    std::string names = rest;
    const std::string mode = TakeWord(names);
    if (names.empty() || (mode != "hide" && mode != "show")) return "parts needs hide or show and the names of parts, not '" + rest + "'";
    command.count = mode == "show" ? 1 : 0;
    command.text = names;
    return {};
}

std::string ReadDrive(const std::string& rest, ScriptCommand& command) {
    command.id = command.name;
    float power = 0.0f;
    if (!ReadFloat(rest, power) || !std::isfinite(power) || power < 0.0f) return "drive needs a power of 0 or more, not '" + rest + "'";
    command.from.x = power;
    return {};
}

// Logs the command before it runs.
ScriptWord::Play Logged(std::string (*run)(const ScriptCommand&)) {
    return WordForms::Once([run](const ScriptCommand& command) {
        Engine::Log::Info("Script: " + command.id + (command.text.empty() ? "" : " " + command.text));
        return run(command);
    });
}

}  // namespace

void AddSceneWords(ScriptWords& words) {
    words["transfer-model"] = {ReadTransferModel, Logged([](const ScriptCommand&) { return TransferModelCommand(); })};
    words["parts"] = {ReadParts, Logged(PartsCommand)};
    words["drive"] = {ReadDrive, Logged(DriveCommand)};
}

}  // namespace App
