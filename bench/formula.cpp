// The double-curve top rail formula of a 4 m swing gate evaluated through Formula::ProcessFormula,
// as the rail and bar shaping runs it: x moves over the leaf in ten zones, the gate width comes
// from the product's bags. Each benchmark runs 100 000 evaluations; seconds_per_100k is their time.
//   cached: the same text every time, parsed once and then found in the parse cache;
//   parsed each time: every text differs from the previous 1023 in one digit that does not change
//   the value (more texts than the cache holds, so each one is parsed again).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "product/Formula.h"
#include "product/FormulaParameters.h"

namespace {

using Quorvel::Math::Formula;
using Quorvel::Math::FormulaParameters;

constexpr int kEvaluations = 100000;

// Written the way the form selection writes it: chord 0.8946, rise 0.25, radius 3.1128, straight
// middle piece 0.395, two leaves. `crest` is the text of the full rise past the curve.
std::string DoubleCurve(const std::string& crest) {
    const std::string x1 = "[$width] / 2/2 - 0.1975 - 0.4473";
    const std::string x2 = "[$width] / 2/2 - 0.1975";
    const std::string x3 = "[$width] / 2/2 + 0.1975";
    const std::string x4 = "[$width] / 2/2 + 0.1975 + 0.4473";
    const std::string s = "3.1128-Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2))";
    const std::string rise = s + " - ( Sqrt(Pow(3.1128,2)-Pow(x-([$width]/2/2-0.4473-0.395/2),2)) - Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2)) )";
    const std::string slope = "0.03230547+(0.21769453-0.03230547)*(x-([$width]/4-0.1975))/(0.395)";
    const std::string top =
        "(0.21769453) + ( Sqrt(Pow(3.1128,2)-Pow((0.4473-(x-[$width]/2/2-0.395/2)),2)) - Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2)) )";
    return "if(x <= " + x1 + ",0,if(" + x1 + " < x and x <= " + x2 + "," + rise + ",if(" + x2 + " < x and x <= " + x3 + "," +
           slope + ",if((" + x3 + " < x and x <= " + x4 + "),(" + top + "),(" + crest + ")))))";
}

void UseProduct() {
    Formula::parameters = std::make_shared<FormulaParameters>();
    Formula::parameters->Floats().Register("$width", 4.0f);
}

float NextX(int& step) {
    step = (step + 1) % 10;
    return 2.0f * static_cast<float>(step) / 9.0f;
}

void SetCounters(benchmark::State& state) {
    state.counters["seconds_per_100k"] =
        benchmark::Counter(1.0 / kEvaluations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FormulaCached(benchmark::State& state) {
    UseProduct();
    const std::string formula = DoubleCurve("0.25");
    int step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Formula::ProcessFormula(formula, NextX(step)));
    SetCounters(state);
}
BENCHMARK(BM_FormulaCached)->Iterations(kEvaluations)->Unit(benchmark::kMillisecond);

void BM_FormulaParsedEachTime(benchmark::State& state) {
    UseProduct();
    std::vector<std::string> formulas;
    for (int i = 0; i < 1024; ++i) {
        char crest[32];
        std::snprintf(crest, sizeof crest, "0.250000000%04d", i);
        formulas.push_back(DoubleCurve(crest));
    }
    int step = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Formula::ProcessFormula(formulas[next], NextX(step)));
        next = (next + 1) % formulas.size();
    }
    SetCounters(state);
}
BENCHMARK(BM_FormulaParsedEachTime)->Iterations(kEvaluations)->Unit(benchmark::kMillisecond);

}  // namespace
