#include "ui/NumberAdapters.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace Configurator {

void BoolEventDecomposer::Process(bool val) {
    if (val) onTrue.Invoke();
    else onFalse.Invoke();
}

void BoolEventInverter::InvertBool(bool val) {
    sentState = !val;
    onEvent.Invoke(sentState);
}

void BoolEventInverter::InvertBool() {
    sentState = !sentState;
    onEvent.Invoke(sentState);
}

void BoolEventInverter::Resend() { onEvent.Invoke(sentState); }

void ProxyEventOnBool::CheckEvent(bool eventValue) {
    if (eventValue == referenceValue) onEvent.Invoke();
}

void BoolDrivenSize::ChangeSize(bool newState) {
    if (!IsEnabled()) return;
    onSizeChanged.Invoke(static_cast<float>(newState ? trueSize : falseSize));
}

void IntToBoolEvent::Evaluate(std::int32_t value) { onNewValue.Invoke(isMaxLimit ? value <= limitValue : value >= limitValue); }

void StringToIntEvent::Evaluate(const std::string& value) {
    std::size_t first = 0, last = value.size();
    while (first < last && std::isspace(static_cast<unsigned char>(value[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(value[last - 1]))) --last;
    // from_chars takes "-" but not "+"; one sign at most.
    if (first < last && value[first] == '+') {
        ++first;
        if (first < last && (value[first] == '-' || value[first] == '+')) return;
    }
    if (first == last) return;
    std::int32_t number = 0;
    const char* begin = value.data() + first;
    const char* end = value.data() + last;
    const auto [ptr, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || ptr != end) return;
    onNewValue.Invoke(number);
}

void FloatSetter::SetValue(float value) { onNewValue.Invoke(id, value); }

void MinMaxEvent::Register(const std::string& id, float value) { values.Register(id, value); }

void MinMaxEvent::EvaluateMin(const std::string& id, float value) {
    Register(id, value);
    EvaluateMin();
}

void MinMaxEvent::EvaluateMax(const std::string& id, float value) {
    Register(id, value);
    EvaluateMax();
}

void MinMaxEvent::EvaluateMin() {
    float m = std::numeric_limits<float>::max();
    for (const float value : values.valuesList)
        if (value < m) m = value;
    Send(m);
}

void MinMaxEvent::EvaluateMax() {
    float m = -std::numeric_limits<float>::max();
    for (const float value : values.valuesList)
        if (value > m) m = value;
    Send(m);
}

void MinMaxEvent::Send(float value) {
    if (valueWasSent && value == lastSentValue) return;
    onEvaluation.Invoke(value);
    lastSentValue = value;
    valueWasSent = true;
}

std::int32_t IncrementFloat::Clamped(std::int32_t count) const {
    const auto lowest = static_cast<std::int32_t>(stepRange.x), highest = static_cast<std::int32_t>(stepRange.y);
    if (count < lowest) return lowest;
    if (count > highest) return highest;
    return count;
}

void IncrementFloat::SetCount(std::int32_t count) { stepCount = Clamped(count); }

void IncrementFloat::OnEnable() {
    SetCount(stepCount);
    onNewFloat.Invoke(currentValue);
    onNewFloatInverted.Invoke(-currentValue);
}

void IncrementFloat::Update() {
    if (stepCount == lastStepCount) return;
    stepCount = Clamped(stepCount);
    currentValue = baseValue + stepValue * static_cast<float>(stepCount);
    onNewFloat.Invoke(currentValue);
    onNewFloatInverted.Invoke(-currentValue);
    lastStepCount = stepCount;
}

}  // namespace Configurator
