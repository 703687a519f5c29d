#include "SceneCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "placement/ElementHandle.h"
#include "placement/ToggleElementVisibility.h"
#include "placement/SnapPiece.h"
#include "placement/VehicleBlocks.h"
#include "platform/compat/Charconv.h"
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

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c != ' ' && c != '\t') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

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

}  // namespace

bool ParseSceneCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason) {
    if (name == "transfer-model") {
        if (!rest.empty()) reason = name + " takes no argument, not '" + rest + "'";
    } else if (name == "parts") {
        const std::vector<std::string> words = Words(rest);
        if (words.size() < 2 || (words[0] != "hide" && words[0] != "show")) {
            reason = "parts needs hide or show and the names of parts, not '" + rest + "'";
        } else {
            command.count = words[0] == "show" ? 1 : 0;
            command.text = rest.substr(rest.find(words[0]) + words[0].size());
            command.text = command.text.substr(command.text.find_first_not_of(" \t"));
        }
    } else if (name == "drive") {
        float power = 0.0f;
        const auto [end, error] = Engine::Compat::FromChars(rest.data(), rest.data() + rest.size(), power);
        if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(power) || power < 0.0f)
            reason = "drive needs a power of 0 or more, not '" + rest + "'";
        command.from.x = power;
    } else {
        return false;
    }
    command.kind = ScriptCommand::Kind::Scene;
    command.id = name;
    return true;
}

std::string RunSceneCommand(const ScriptCommand& command) {
    Engine::Log::Info("Script: " + command.id + (command.text.empty() ? "" : " " + command.text));
    if (command.id == "transfer-model") return TransferModelCommand();
    if (command.id == "parts") return PartsCommand(command);
    if (command.id == "drive") return DriveCommand(command);
    return "unknown scene command " + command.id;
}

}  // namespace App
