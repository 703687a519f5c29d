#include "content/PaintSettings.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Content {

const PaintSettings::Value* PaintSettings::Find(const std::string& name) const {
    read_.insert(name);
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

double PaintSettings::Number(const std::string& name, double fallback) const {
    const Value* value = Find(name);
    if (!value) return fallback;
    if (const auto* number = std::get_if<double>(value)) return *number;
    mistyped_.push_back(name);
    return fallback;
}

int PaintSettings::Integer(const std::string& name, int fallback) const {
    const double number = Number(name, fallback);
    if (number != std::floor(number)) {
        mistyped_.push_back(name);
        return fallback;
    }
    return static_cast<int>(number);
}

bool PaintSettings::Flag(const std::string& name, bool fallback) const {
    const Value* value = Find(name);
    if (!value) return fallback;
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    mistyped_.push_back(name);
    return fallback;
}

std::string PaintSettings::Text(const std::string& name, const std::string& fallback) const {
    const Value* value = Find(name);
    if (!value) return fallback;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    mistyped_.push_back(name);
    return fallback;
}

std::string PaintSettings::Choice(const std::string& name, const std::vector<std::string>& choices) const {
    const std::string text = Text(name, choices.front());
    if (std::find(choices.begin(), choices.end(), text) != choices.end()) return text;
    mistyped_.push_back(name);
    return choices.front();
}

std::vector<double> PaintSettings::Numbers(const std::string& name) const {
    const Value* value = Find(name);
    if (!value) return {};
    if (const auto* numbers = std::get_if<std::vector<double>>(value)) return *numbers;
    mistyped_.push_back(name);
    return {};
}

Engine::Color PaintSettings::Colour(const std::string& name, Engine::Color fallback) const {
    if (!Has(name)) {
        read_.insert(name);
        return fallback;
    }
    const std::vector<double> channels = Numbers(name);
    const bool inRange = std::all_of(channels.begin(), channels.end(), [](double c) { return c >= 0 && c <= 255; });
    if ((channels.size() != 3 && channels.size() != 4) || !inRange) {
        mistyped_.push_back(name);
        return fallback;
    }
    const auto channel = [&](std::size_t i) { return static_cast<float>(channels[i] / 255.0); };
    return {channel(0), channel(1), channel(2), channels.size() == 4 ? channel(3) : 1.0f};
}

std::vector<std::string> PaintSettings::UnreadNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : values_) {
        if (!read_.count(name)) names.push_back(name);
    }
    return names;
}

}  // namespace Quorvel::Content
