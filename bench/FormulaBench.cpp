// Compiling and evaluating expressions, each beside muparser working on the
// same expression with the same values, so the two can be compared directly;
// and each evaluation beside the floor: the expression written in C++ in float.
#include "bench/Benchmarks.h"
#include "bench/TempDir.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "tools/check/SeriesCheck.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Variable {
    const char* name;
    double value;
};

// Given quantities of the series; muparser gets them as variables.
constexpr Variable VARIABLES[] = {
    {"a", 1.5},    {"b", 2.5},  {"c", 3.5}, {"d", 4.5}, {"e", 1.25}, {"f", 2.75},  {"g", 9.81},   {"h", 3.0},
    {"m", 1200.0}, {"v", 17.0}, {"x", 0.7}, {"y", 1.3}, {"z", 42.0}, {"R", 8.314}, {"T", 293.15}, {"M", 32.0},
};
// The columns of the one variant; muparser names column n "cn".
constexpr double COLUMNS[] = {2.5, 4.0, 0.75, 12.0, 3.25, 6.5, 1.125, 9.0};

// The same values in float, named as in the expressions; col[n - 1] is #n.
struct Inputs {
    float a, b, c, d, e, f, g, h, m, v, x, y, z, R, T, M;
    float col[std::size(COLUMNS)];
};

Inputs nativeInputs()
{
    Inputs in{};
    float* const named[] = {&in.a, &in.b, &in.c, &in.d, &in.e, &in.f, &in.g, &in.h,
                            &in.m, &in.v, &in.x, &in.y, &in.z, &in.R, &in.T, &in.M};
    static_assert(std::size(named) == std::size(VARIABLES));
    for (std::size_t i = 0; i < std::size(VARIABLES); ++i)
        *named[i] = static_cast<float>(VARIABLES[i].value);
    for (std::size_t i = 0; i < std::size(COLUMNS); ++i)
        in.col[i] = static_cast<float>(COLUMNS[i]);
    return in;
}

using Native = float (*)(const Inputs&);

struct Expression {
    const char* name;
    const char* text;  // the same text for both, but for columns: #n here, cn for muparser
    Native native;     // the same expression compiled, in float
};

constexpr Expression EXPRESSIONS[] = {
    {"kinetic", "m*v^2/2", [](const Inputs& i) { return i.m * std::pow(i.v, 2.0f) / 2; }},
    {"twenty", "a*b+c/d-e^2+sqrt(f)*g-h/#1",  // 20 entries
     [](const Inputs& i) {
         return i.a * i.b + i.c / i.d - std::pow(i.e, 2.0f) + std::sqrt(i.f) * i.g - i.h / i.col[0];
     }},
    {"gasSpeed", "sqrt(3*R*T/(M/1000))",
     [](const Inputs& i) { return std::sqrt(3 * i.R * i.T / (i.M / 1000)); }},
    {"lens", "a*f/(a-f)", [](const Inputs& i) { return i.a * i.f / (i.a - i.f); }},
    {"trig", "sin(x)^2+cos(x)^2+atan(y)",
     [](const Inputs& i) {
         return std::pow(std::sin(i.x), 2.0f) + std::pow(std::cos(i.x), 2.0f) + std::atan(i.y);
     }},
    {"logs", "ln(z)+exp(y)-lg(z)*sqr(x)",
     [](const Inputs& i) { return std::log(i.z) + std::exp(i.y) - std::log10(i.z) * (i.x * i.x); }},
    {"columns", "#1*#2+#2/#1", [](const Inputs& i) { return i.col[0] * i.col[1] + i.col[1] / i.col[0]; }},
    // Longer ones, as authors write them: many operands, nested functions, many columns.
    {"long", "a*b+c*d-e*f+g/h-m/v+x*y-z/R+T/M-a*c+b*d-e/f+g*h-x/y",  // 30 operands
     [](const Inputs& i) {
         return i.a * i.b + i.c * i.d - i.e * i.f + i.g / i.h - i.m / i.v + i.x * i.y - i.z / i.R +
                i.T / i.M - i.a * i.c + i.b * i.d - i.e / i.f + i.g * i.h - i.x / i.y;
     }},
    {"nested", "sqrt(sqr(sin(x))+sqr(cos(y)))*exp(-ln(z)/lg(T))+atan(sqrt(a*b)/(c+d))",
     [](const Inputs& i) {
         const float s = std::sin(i.x);
         const float c = std::cos(i.y);
         return std::sqrt(s * s + c * c) * std::exp(-std::log(i.z) / std::log10(i.T)) +
                std::atan(std::sqrt(i.a * i.b) / (i.c + i.d));
     }},
    {"manyColumns", "#1*#2+#3*#4-#5/#6+#7*#8-#1/#8+#2*#7-#3/#6+#4*#5",
     [](const Inputs& i) {
         const float* c = i.col;
         return c[0] * c[1] + c[2] * c[3] - c[4] / c[5] + c[6] * c[7] - c[0] / c[7] + c[1] * c[6] -
                c[2] / c[5] + c[3] * c[4];
     }},
    {"energy", "(m*g*h+m*v^2/2-m*x^2*g)/(R*T)*M/1000+#1*#2^2/2",
     [](const Inputs& i) {
         return (i.m * i.g * i.h + i.m * std::pow(i.v, 2.0f) / 2 - i.m * std::pow(i.x, 2.0f) * i.g) /
                    (i.R * i.T) * i.M / 1000 +
                i.col[0] * std::pow(i.col[1], 2.0f) / 2;
     }},
};

std::string muparserText(const char* text)
{
    std::string out = text;
    for (char& ch : out) {
        if (ch == '#')
            ch = 'c';
    }
    return out;
}

std::string givenSeries()
{
    std::string text = "[Kysimused]\n";
    for (const Variable& v : VARIABLES)
        text += std::string(v.name) + " = 0, , , , 0, 0, " + std::to_string(v.value) + "\n";
    text += "[Andmed]\n";
    for (std::size_t i = 0; i < std::size(COLUMNS); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(COLUMNS[i]);
    return text + "\n";
}

bool near(double ours, double theirs)
{
    return std::fabs(ours - theirs) <= 1e-5 * std::fabs(theirs);
}

double square(double x)
{
    return x * x;
}

// A parser with every variable and column defined and our two extra function names.
class MuparserPeer {
public:
    explicit MuparserPeer(const char* expression)
    {
        for (std::size_t i = 0; i < std::size(VARIABLES); ++i) {
            variables_[i] = VARIABLES[i].value;
            parser_.DefineVar(VARIABLES[i].name, &variables_[i]);
        }
        for (std::size_t i = 0; i < std::size(COLUMNS); ++i) {
            columns_[i] = COLUMNS[i];
            parser_.DefineVar("c" + std::to_string(i + 1), &columns_[i]);
        }
        parser_.DefineFun("sqr", square);
        parser_.DefineFun("lg", static_cast<double (*)(double)>(std::log10));
        parser_.SetExpr(muparserText(expression));
    }

    mu::Parser& parser() { return parser_; }

private:
    mu::Parser parser_;
    double variables_[std::size(VARIABLES)];
    double columns_[std::size(COLUMNS)];
};

// The given quantities loaded and variant 1 selected, as after loading a series.
struct Fixture {
    TempDir dir;
    SeriesCheck check;

    Fixture()
    {
        if (!check.load(dir.write("antud.rvk", givenSeries()).c_str()))
            std::abort();
        check.handleMessage(UM_SELECTVARIANT, 1, 0);
    }

    // A line appended to the series with this expression, compiled.
    Formula* addLine(const char* text)
    {
        Formula* formula = check.formulaPool()->appendChild(new Formula());
        formula->setExpression(text);
        formula->create();
        return formula;
    }
};

void compileOurs(benchmark::State& state, Fixture& fixture, const char* text)
{
    char form[COMPILED_FORM_SIZE];
    for (auto _ : state) {
        benchmark::DoNotOptimize(compile(text, fixture.check.formulaPool(), form));
        benchmark::ClobberMemory();
    }
}

// A formula of the series, evaluated as choosing a variant evaluates it.
void evaluateOurs(benchmark::State& state, Formula& formula, const char* text)
{
    if ((formula.flags() & FORMULA_INVALID) != 0) {
        state.SkipWithError("does not compile");
        return;
    }
    formula.evaluate();
    const float ours = formula.computedValue();
    const double theirs = MuparserPeer(text).parser().Eval();
    if (!near(ours, theirs)) {
        state.SkipWithError("the two results differ");
        return;
    }
    for (auto _ : state) {
        formula.evaluate();
        benchmark::DoNotOptimize(formula.computedValue());
    }
    state.counters["entries"] = static_cast<double>(std::strlen(formula.expression()) / 2);
}

// muparser builds its bytecode at the first evaluation after SetExpr.
void compileMuparser(benchmark::State& state, const char* text)
{
    MuparserPeer peer(text);
    const std::string expression = muparserText(text);
    for (auto _ : state) {
        peer.parser().SetExpr(expression);
        benchmark::DoNotOptimize(peer.parser().Eval());
    }
}

// The floor: the expression as C++ compiled it, called through a pointer the compiler
// cannot see through, on inputs it must read again each time.
void evaluateNative(benchmark::State& state, Native native, Formula& formula, const char* text)
{
    Inputs in = nativeInputs();
    Native volatile call = native;
    formula.evaluate();
    const float value = call(in);
    if (!near(value, formula.computedValue()) || !near(value, MuparserPeer(text).parser().Eval())) {
        state.SkipWithError("the native result differs from ours or muparser's");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(call(in));
    }
}

void evaluateMuparser(benchmark::State& state, const char* text)
{
    MuparserPeer peer(text);
    peer.parser().Eval();
    for (auto _ : state)
        benchmark::DoNotOptimize(peer.parser().Eval());
}

}  // namespace

void registerFormulaBenchmarks()
{
    auto fixture = std::make_shared<Fixture>();
    for (const Expression& e : EXPRESSIONS) {
        const std::string suffix = std::string("/") + e.name;
        const char* text = e.text;
        const Native native = e.native;
        benchmark::RegisterBenchmark(("Compile" + suffix).c_str(), [fixture, text](benchmark::State& s) {
            compileOurs(s, *fixture, text);
        });
        benchmark::RegisterBenchmark(("CompileMuparser" + suffix).c_str(),
                                     [text](benchmark::State& s) { compileMuparser(s, text); });
        Formula* formula = fixture->addLine(text);
        benchmark::RegisterBenchmark(
            ("Evaluate" + suffix).c_str(),
            [fixture, formula, text](benchmark::State& s) { evaluateOurs(s, *formula, text); });
        benchmark::RegisterBenchmark(("EvaluateMuparser" + suffix).c_str(),
                                     [text](benchmark::State& s) { evaluateMuparser(s, text); });
        benchmark::RegisterBenchmark(
            ("EvaluateNative" + suffix).c_str(),
            [formula, native, text](benchmark::State& s) { evaluateNative(s, native, *formula, text); });
    }
}
