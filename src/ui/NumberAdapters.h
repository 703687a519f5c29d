#pragma once
// Small components that turn one boolean or number signal into another, for the screen wiring:
// each has its settings, the operations the wiring calls and the events it raises.
#include <cstdint>
#include <string>

#include "params/FloatParameters.h"
#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Configurator {

// true raises onTrue, false onFalse.
class BoolEventDecomposer : public Engine::ComponentOf<BoolEventDecomposer> {
public:
    Quorvel::StandardEvents::BasicEvent onTrue, onFalse;
    void Process(bool val);
    void InvertBool(bool val) { Process(val); }
};

// Sends the inverse of what it is given, or flips and resends what it sent.
class BoolEventInverter : public Engine::ComponentOf<BoolEventInverter> {
public:
    bool sentState = false;
    Quorvel::StandardEvents::BoolEvent onEvent;
    void InvertBool(bool val);
    void InvertBool();
    void Resend();
};

// Raises onEvent only for the reference value.
class ProxyEventOnBool : public Engine::ComponentOf<ProxyEventOnBool> {
public:
    bool referenceValue = true;
    Quorvel::StandardEvents::BasicEvent onEvent;
    void CheckEvent(bool eventValue);
};

// A size for each state, sent while the component is enabled; the default state's on activation.
class BoolDrivenSize : public Engine::ComponentOf<BoolDrivenSize> {
public:
    bool defaultState = false;
    std::int32_t falseSize = 0, trueSize = 0;
    Quorvel::StandardEvents::FloatEvent onSizeChanged;
    void ChangeSize(bool newState);

protected:
    void OnEnable() override { ChangeSize(defaultState); }
};

// Whether a value is at most (isMaxLimit) or at least the limit; equality is true both ways.
class IntToBoolEvent : public Engine::ComponentOf<IntToBoolEvent> {
public:
    std::int32_t limitValue = 0;
    bool isMaxLimit = false;
    Quorvel::StandardEvents::BoolEvent onNewValue;
    void Evaluate(std::int32_t value);
};

// A decimal 32-bit integer in a text (blanks around and a sign allowed) goes on as a number.
class StringToIntEvent : public Engine::ComponentOf<StringToIntEvent> {
public:
    Quorvel::StandardEvents::IntEvent onNewValue;
    void Evaluate(const std::string& value);
};

// Sends its id with the value.
class FloatSetter : public Engine::ComponentOf<FloatSetter> {
public:
    std::string id;
    Engine::Event<const std::string&, float> onNewValue;
    void SetValue(float value);
};

// The least or greatest of the values registered by id, sent when it changed.
class MinMaxEvent : public Engine::ComponentOf<MinMaxEvent> {
public:
    Quorvel::DynamicParameters::FloatParameters values;
    bool valueWasSent = false;
    float lastSentValue = 0.0f;
    Quorvel::StandardEvents::FloatEvent onEvaluation;
    void Register(const std::string& id, float value);
    void EvaluateMin(const std::string& id, float value);
    void EvaluateMin();
    void EvaluateMax(const std::string& id, float value);
    void EvaluateMax();

private:
    void Send(float value);
};

// baseValue + stepValue x a step count kept within stepRange, sent when the count changes.
class IncrementFloat : public Engine::ComponentOf<IncrementFloat> {
public:
    std::int32_t stepCount = 0;
    Engine::Vector2 stepRange{0, 0};
    float baseValue = 0.0f, stepValue = 1.0f;
    float currentValue = 0.0f;
    std::int32_t lastStepCount = 0;
    Quorvel::StandardEvents::FloatEvent onNewFloat, onNewFloatInverted;
    void SetCount(std::int32_t count);
    std::int32_t Clamped(std::int32_t count) const;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Configurator
