#include "util/formula_evaluator.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "util/formula_table.h"

FormulaEvaluator Evaluator;

namespace {

constexpr double Pi = 3.141592653589793;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Only the 7-bit letters count: every other byte is a bad token.
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// ROUND and TRUNC yield 32-bit integers; a value beyond that range saturates
// at its end and NaN gives 0, so no argument leads to an undefined conversion.
double TruncateToInt32(double x) {
    if (std::isnan(x)) return 0.0;
    if (x >= 2147483647.0) return 2147483647.0;
    if (x <= -2147483648.0) return -2147483648.0;
    return static_cast<double>(static_cast<int32_t>(x));
}

struct FormulaFunction {
    const char* Name;
    double (*Apply)(double);
};

// In the scanner's order: the first name that the text begins with wins, so
// each longer name stands before its prefix (COSH before COS). Angles are in
// radians.
constexpr FormulaFunction Functions[] = {
    {"ABS", [](double x) { return std::fabs(x); }},
    {"ACOS", [](double x) { return std::acos(x); }},
    {"ASIN", [](double x) { return std::asin(x); }},
    {"ATAN", [](double x) { return std::atan(x); }},
    {"COSH", [](double x) { return std::cosh(x); }},
    {"COS", [](double x) { return std::cos(x); }},
    {"DEG", [](double x) { return x * (1.0 / Pi) * 180.0; }},
    {"EXP", [](double x) { return std::exp(x); }},
    // LOG, LN and SQRT give the argument back outside their domain instead
    // of NaN.
    {"LOG", [](double x) { return x > 0.0 ? std::log10(x) : x; }},
    {"LN", [](double x) { return x > 0.0 ? std::log(x) : x; }},
    {"RAD", [](double x) { return x * (1.0 / 180.0) * Pi; }},
    // Half up, then toward zero: 2.5 gives 3 but -2.7 gives -2.
    {"ROUND", [](double x) { return TruncateToInt32(x + 0.5); }},
    {"POW10", [](double x) { return std::pow(10.0, x); }},
    {"SINH", [](double x) { return std::sinh(x); }},
    {"SIN", [](double x) { return std::sin(x); }},
    {"SQRT", [](double x) { return x > 0.0 ? std::sqrt(x) : x; }},
    {"SQR", [](double x) { return x * x; }},
    {"TANH", [](double x) { return std::tanh(x); }},
    // No guard near the poles: the doubles nearest to odd multiples of pi/2
    // are never exactly on a pole, so the tangent there is large (about
    // 1.6E16 at pi/2) but finite. A guard band would only replace true values.
    {"TAN", [](double x) { return std::tan(x); }},
    {"TRUNC", TruncateToInt32},
};

double ApplyFunction(const char* name, double x) {
    for (const FormulaFunction& f : Functions)
        if (std::strcmp(f.Name, name) == 0) return f.Apply(x);
    return x; // not reached: the scanner only yields names of this table
}

} // namespace

FormulaEvaluator::FormulaEvaluator() {
    Error = EvaluatorOk;
    ClearVariables();
}

void FormulaEvaluator::ClearVariables() {
    for (float& v : Variables)
        v = 0.0f;
}

double FormulaEvaluator::Evaluate(char* text) {
    Error = EvaluatorOk;
    const size_t length = text ? strnlen(text, EvaluatorMaxText + 1) : 0;
    if (length > static_cast<size_t>(EvaluatorMaxText)) {
        Error = EvaluatorOperatorExpected;
        return 0.0;
    }
    if (text) std::memcpy(copy_, text, length);
    copy_[length] = '\0';
    for (char* p = copy_; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    Cursor = copy_;

    Top = -1;
    Push(ParseEntry{});
    Lookahead = ScanToken();

    while (Error == EvaluatorOk) {
        const int state = Stack[Top].State;
        const int action = FormulaAction[state][Lookahead];
        if (action == FormulaAccept) break;
        if (action > 0) {
            Shift(static_cast<uint8_t>(action));
        } else if (action < 0) {
            Reduce(-action);
        } else {
            // Only states that must shift report errors; which code follows
            // from what the state could have shifted.
            const bool wantsOperand =
                FormulaAction[state][TokenOperand] > 0 || FormulaAction[state][TokenOpen] > 0;
            Error = wantsOperand ? EvaluatorOperandExpected : EvaluatorOperatorExpected;
        }
    }
    if (Error != EvaluatorOk) return 0.0;
    std::memcpy(text, copy_, length);
    return Stack[Top].Value;
}

int FormulaEvaluator::ScanToken() {
    while (*Cursor == ' ')
        ++Cursor;
    const char c = *Cursor;
    if (c == '\0') return TokenEnd;

    if (IsDigit(c) || c == '.') {
        const char* start = Cursor;
        bool point = false;
        bool digits = false;
        while (IsDigit(*Cursor) || (*Cursor == '.' && !point)) {
            if (*Cursor == '.')
                point = true;
            else
                digits = true;
            ++Cursor;
        }
        if (!digits) return TokenBad;
        if (*Cursor == 'E') {
            ++Cursor;
            if (*Cursor == '+' || *Cursor == '-') ++Cursor;
            // A fourth exponent digit starts the next token.
            for (int i = 0; i < 3 && IsDigit(*Cursor); ++i)
                ++Cursor;
        }
        // from_chars reads the longest leading number ("2E+" reads 2) and,
        // unlike strtod, always with "." as the decimal separator.
        double value = 0.0;
        auto result = std::from_chars(start, Cursor, value, std::chars_format::general);
        if (result.ec != std::errc()) return TokenBad;
        Current.Value = value;
        return TokenOperand;
    }

    if (MatchConstantOrVariable()) return TokenOperand;

    if (IsLetter(c)) {
        for (const FormulaFunction& f : Functions)
            if (MatchFunctionName(f.Name)) return TokenFunction;
        return TokenBad;
    }

    ++Cursor;
    switch (c) {
    case '+':
        return TokenPlus;
    case '-':
        return TokenMinus;
    case '*':
        return TokenTimes;
    case '/':
        return TokenDivide;
    case '^':
        return TokenPower;
    case ':':
        return TokenColon;
    case '(':
        return TokenOpen;
    case ')':
        return TokenClose;
    default:
        return TokenBad;
    }
}

int FormulaEvaluator::MatchConstantOrVariable() {
    if (Cursor[0] == 'P' && Cursor[1] == 'I') {
        Current.Value = Pi;
        Cursor += 2;
        return 1;
    }
    if (IsLetter(Cursor[0]) && !IsLetter(Cursor[1])) {
        Current.Value = Variables[Cursor[0] - 'A'];
        Cursor += 1;
        return 1;
    }
    return 0;
}

int FormulaEvaluator::MatchFunctionName(const char* name) {
    const size_t length = std::strlen(name);
    if (length >= sizeof Current.Name || std::strncmp(Cursor, name, length) != 0) return 0;
    std::memcpy(Current.Name, name, length + 1);
    Cursor += length;
    return 1;
}

void FormulaEvaluator::Push(ParseEntry entry) {
    if (Top + 1 >= EvaluatorStackSize) {
        Error = EvaluatorStackFull;
        return;
    }
    Stack[++Top] = entry;
}

ParseEntry FormulaEvaluator::Pop() {
    if (Top < 0) return ParseEntry{};
    return Stack[Top--];
}

void FormulaEvaluator::Shift(uint8_t state) {
    Current.State = state;
    Push(Current);
    Lookahead = ScanToken();
}

void FormulaEvaluator::Reduce(int production) {
    // The right-hand side, first symbol first.
    ParseEntry rhs[4];
    const int length = FormulaProductions[production].Length;
    for (int i = length - 1; i >= 0; --i)
        rhs[i] = Pop();

    double value = rhs[0].Value;
    switch (production) {
    case 1:
        value = rhs[0].Value + rhs[2].Value;
        break;
    case 2:
        value = rhs[0].Value - rhs[2].Value;
        break;
    case 4:
        value = rhs[0].Value * rhs[2].Value;
        break;
    case 5:
        // A zero divisor is no error: the quotient is +infinity whatever the
        // dividend, 0 and negative ones included.
        value = rhs[2].Value == 0.0 ? std::numeric_limits<double>::infinity()
                                    : rhs[0].Value / rhs[2].Value;
        break;
    case 7:
        value = std::pow(rhs[0].Value, rhs[2].Value);
        break;
    case 9:
        value = -rhs[1].Value;
        break;
    case 11:
        value = rhs[1].Value;
        break;
    case 13:
        value = ApplyFunction(rhs[0].Name, rhs[2].Value);
        break;
    default:
        break; // E -> T, T -> F, F -> S, S -> P, P -> operand pass the value on
    }
    Current.Value = value;
    Current.State = static_cast<uint8_t>(NextState(production));
    Push(Current);
}

int FormulaEvaluator::NextState(int production) {
    return FormulaGoto[Stack[Top].State][FormulaProductions[production].Left];
}
