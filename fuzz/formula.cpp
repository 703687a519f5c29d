// Formula texts from outside (catalogue rows, stored shape records) through the product formulas:
// any text must end in a float or a FormulaError, never another exception, a crash or a hang, and
// evaluating it again (now from the parse cache) must give the same outcome. The bags hold a
// product width, a text and two measured objects so that names and measuring functions resolve;
// the same text also goes through the vector formulas, where "#" and the degree sign split terms.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"

namespace {

using Quorvel::Math::Formula;
using Quorvel::Math::FormulaError;
using Quorvel::Math::FormulaParameters;

Engine::SceneObject* MakeBox(const char* name, const Engine::Vector3& size, const Engine::Vector3& position) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    std::vector<Engine::Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? size.x / 2 : -size.x / 2, (i & 2) ? size.y : 0.0f, (i & 4) ? size.z / 2 : -size.z / 2);
    mesh->SetVertices(std::move(corners));
    mesh->RecalculateBounds();
    Engine::SceneObject* object = Engine::CreateObject(name);
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(std::move(mesh));
    object->SetLocalPosition(position);
    return object;
}

void SetUpScene() {
    static Engine::Runtime runtime;
    Engine::Log::SetDefaultSinkEnabled(false);
    Formula::parameters = std::make_shared<FormulaParameters>();
    Formula::parameters->Floats().Register("$width", 3.2f);
    Formula::parameters->Floats().Register("$height", 1.6f);
    Formula::parameters->Strings().Register("$gamme", "Murets");
    Formula::parameters->Objects().Register("VgTh", MakeBox("VgTh", {0.06f, 1.5f, 0.04f}, {0.1f, 1.4f, 0.0f}));
    Formula::parameters->Objects().Register("VgMp", MakeBox("VgMp", {0.08f, 1.6f, 0.04f}, {1.5f, 0.0f, 0.0f}));
}

// The float, or none for a FormulaError (with its text).
std::optional<float> Scalar(std::string_view text, float x, std::string& error) {
    try {
        return Formula::ProcessFormula(text, x);
    } catch (const FormulaError& failure) {
        if (failure.error.empty()) std::abort();
        error = failure.error;
        return std::nullopt;
    }
}

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (SetUpScene(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const float x = static_cast<float>(size % 7) * 0.25f;

    std::string firstError, secondError;
    const std::optional<float> first = Scalar(text, x, firstError);
    const std::optional<float> second = Scalar(text, x, secondError);
    if (first.has_value() != second.has_value()) std::abort();
    if (first && !Same(*first, *second)) std::abort();
    if (!first && firstError != secondError) std::abort();

    try {
        Formula::ProcessVectorSum(text);
    } catch (const FormulaError& failure) {
        if (failure.error.empty()) std::abort();
    }
    return 0;
}
