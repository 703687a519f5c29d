// Formula evaluation as the rail shaping runs it: one rising double-curve formula evaluated over
// and over at different x (per zone, per bar). Each figure is per evaluation; the
// seconds_per_100k counter gives the time of 100 000 evaluations.
//   parsed once: Parse outside the loop, Evaluate inside;
//   cached: a ParseCache lookup by text, then Evaluate (what a caller holding only texts does);
//   parsed each time: Parse and Evaluate inside the loop.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expression/Context.h"
#include "platform/expression/Evaluator.h"
#include "platform/expression/ParseCache.h"
#include "platform/expression/Parser.h"

namespace {

using namespace Engine::Expression;

// The double curve of a 4 m swing gate leaf: chord 0.8946, rise 0.25, radius 3.1128, straight
// middle piece 0.395; numbers written the way the configurator writes them.
const std::string doubleCurve =
    "if(x <= [$width] / 2/2 - 0.1975 - 0.4473,0,"
    "if([$width] / 2/2 - 0.1975 - 0.4473 < x and x <= [$width] / 2/2 - 0.1975,"
    "3.1128-Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2)) - ( Sqrt(Pow(3.1128,2)-Pow(x-([$width]/2/2-0.4473-0.395/2),2))"
    " - Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2)) ),"
    "if([$width] / 2/2 - 0.1975 < x and x <= [$width] / 2/2 + 0.1975,"
    "0.03230547+(0.21769453-0.03230547)*(x-([$width]/4-0.1975))/(0.395),"
    "if(([$width] / 2/2 + 0.1975 < x and x <= [$width] / 2/2 + 0.1975 + 0.4473),"
    "((0.21769453) + ( Sqrt(Pow(3.1128,2)-Pow((0.4473-(x-[$width]/2/2-0.395/2)),2))"
    " - Sqrt(Pow(3.1128,2)-Pow(0.8946/2,2)) )),(0.25)))))";

// A resolver like the configurator's: product parameters first, then the free variable x.
struct Parameters {
    double width = 4.0;
    double x = 0.0;
};

Context MakeContext(Parameters& parameters) {
    Context context;
    context.resolveName = [&parameters](std::string_view name) -> std::optional<Value> {
        if (name == "$width") return Value::Number(parameters.width);
        if (name == "x") return Value::Number(parameters.x);
        return Value::Integer(0);
    };
    return context;
}

// x runs over the leaf in ten zones.
double NextX(int& step) {
    step = (step + 1) % 10;
    return 2.0 * step / 9.0;
}

void SetCounters(benchmark::State& state) {
    state.counters["seconds_per_100k"] =
        benchmark::Counter(1.0 / 100000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EvaluateParsedOnce(benchmark::State& state) {
    Parameters parameters;
    Context context = MakeContext(parameters);
    ParsedExpression parsed = Parse(doubleCurve);
    if (!parsed.IsValid()) {
        state.SkipWithError(parsed.Error().message.c_str());
        return;
    }
    int step = 0;
    for (auto _ : state) {
        parameters.x = NextX(step);
        Result result = Evaluate(parsed, context);
        benchmark::DoNotOptimize(result);
    }
    SetCounters(state);
}
BENCHMARK(BM_EvaluateParsedOnce);

void BM_EvaluateThroughCache(benchmark::State& state) {
    Parameters parameters;
    Context context = MakeContext(parameters);
    ParseCache cache;
    int step = 0;
    for (auto _ : state) {
        parameters.x = NextX(step);
        Result result = Evaluate(cache.Get(doubleCurve), context);
        benchmark::DoNotOptimize(result);
    }
    SetCounters(state);
}
BENCHMARK(BM_EvaluateThroughCache);

void BM_ParseAndEvaluateEachTime(benchmark::State& state) {
    Parameters parameters;
    Context context = MakeContext(parameters);
    int step = 0;
    for (auto _ : state) {
        parameters.x = NextX(step);
        Result result = Evaluate(Parse(doubleCurve), context);
        benchmark::DoNotOptimize(result);
    }
    SetCounters(state);
}
BENCHMARK(BM_ParseAndEvaluateEachTime);

}  // namespace
