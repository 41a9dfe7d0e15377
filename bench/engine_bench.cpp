// Engine time of the work a key press does: typing a digit (append and parse),
// an operator key that chains an evaluation, and formatting a result.

#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

void start_state(Representation rep)
{
    calc_state = CalcState{{u'0'}, 0.0, 0.0, 0.0, 0, 0, Fresh, 0};
    default_options();
    options.representation = rep;
    build_format_strings();
}

// Ten digits a round; the line starts over before it fills.
void digit_key(benchmark::State &state, Representation rep)
{
    start_state(rep);
    for (auto _ : state) {
        calc_state.entry_state = Fresh;
        for (WCHAR d = u'0'; d <= u'9'; ++d)
            entry_key(d == u'0' ? u'1' : d);
        benchmark::DoNotOptimize(calc_state.current_value);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}

void backspace_key(benchmark::State &state)
{
    start_state(Decimal);
    for (auto _ : state) {
        entry_key(u'7');
        entry_key(u'8');
        entry_key(8);
        benchmark::DoNotOptimize(calc_state.current_value);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

// "3 +" repeated: each + evaluates the one before and formats its result.
void operator_key_chain(benchmark::State &state)
{
    start_state(Decimal);
    for (auto _ : state) {
        entry_key(u'3');
        operator_key(u'+');
        if (calc_state.current_value > 1e6)
            start_state(Decimal);
        benchmark::DoNotOptimize(calc_state.current_value);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void table_function(benchmark::State &state)
{
    start_state(Decimal);
    options.angle_unit = Degree;
    for (auto _ : state) {
        calc_state.current_value = 30;
        OperationTable[OpSin].run();
        format_value(calc_state.current_value);
        benchmark::DoNotOptimize(calc_state.entry_line[0]);
    }
}

void format(benchmark::State &state, Representation rep, double v)
{
    start_state(rep);
    for (auto _ : state) {
        format_value(v);
        benchmark::DoNotOptimize(calc_state.entry_line[0]);
    }
}

}  // namespace

BENCHMARK_CAPTURE(digit_key, decimal, Decimal);
BENCHMARK_CAPTURE(digit_key, hex, Hex);
BENCHMARK_CAPTURE(digit_key, binary, Binary);
BENCHMARK(backspace_key);
BENCHMARK(operator_key_chain);
BENCHMARK(table_function);
BENCHMARK_CAPTURE(format, fixed, Decimal, 2.0 / 3.0);
BENCHMARK_CAPTURE(format, large_fixed, Decimal, 9999999999999998.0);
BENCHMARK_CAPTURE(format, exponent, DecimalExp, 6.02214076e23);
BENCHMARK_CAPTURE(format, hex, Hex, 4294967295.0);
BENCHMARK_CAPTURE(format, binary, Binary, -1.0);

BENCHMARK_MAIN();
