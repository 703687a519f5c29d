#include "params/UnitTools.h"

#include "platform/core/StaticState.h"

namespace Quorvel::Tools {

UnitTools::Metrics UnitTools::activeMetricsUnit = UnitTools::Metrics::mm;

namespace {
const bool registered = Engine::StaticState::Register([] { UnitTools::activeMetricsUnit = UnitTools::Metrics::mm; });
}

float UnitTools::GetMetricModifier(Metrics unit) {
    switch (unit) {
        case Metrics::mm: return 1000.0f;
        case Metrics::cm: return 100.0f;
        default: return 1.0f;
    }
}

}  // namespace Quorvel::Tools
