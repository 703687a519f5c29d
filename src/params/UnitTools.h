#pragma once
// The metric unit of the whole application and the factor from metres to it.
namespace Quorvel::Tools {

class UnitTools {
public:
    enum class Metrics { m = 0, cm = 1, mm = 2 };

    // Millimetres at start.
    static Metrics activeMetricsUnit;

    static void SetMetricUnit(Metrics unit) { activeMetricsUnit = unit; }
    // 1000 for mm, 100 for cm, 1 otherwise.
    static float GetMetricModifier() { return GetMetricModifier(activeMetricsUnit); }
    static float GetMetricModifier(Metrics unit);
};

}  // namespace Quorvel::Tools
