#pragma once
// What Formula hands the expression evaluator: the name lookup and the custom functions of scalar
// and of vector formulas (see Formula.h for the list). Both read Formula's static bags at the time
// of each lookup. Values of scene objects are Engine::Ref<Engine::SceneObject>, vectors are
// Engine::Vector3, both as expression objects.
#include "platform/expression/Context.h"

namespace Quorvel::Math {

class FormulaFunctions {
public:
    // The float nearest to pi / 180.
    static constexpr float kDegToRad = 0.0174532925199432957692f;

    static const Engine::Expression::Context& ScalarContext();
    static const Engine::Expression::Context& VectorContext();
};

}  // namespace Quorvel::Math
