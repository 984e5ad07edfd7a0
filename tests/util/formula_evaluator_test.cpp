/*
 * Checks the formula evaluator from whole formulas down to single tokens. A table of texts runs
 * through Evaluate with the value and error code each must give, and further tests cover the
 * limits on stack depth and text length, the effect on the caller's text, and recovery after an
 * error. The scanner tests bypass Evaluate: they set Cursor and call ScanToken themselves. Failed
 * formulas give the value 0, so Error has to be read to tell them from a true zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "util/formula_evaluator.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr int AnyError = -1;

struct Case {
    const char* Text;
    double Value;
    int Error; // 0, 1, 2, 3 or AnyError
};

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Nested("LN(", "5", ")", 2) gives LN(LN(5)).
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    return Repeat(open, depth) + inner + Repeat(close, depth);
}

// GoogleTest finds this overload through the namespace of Case and prints the formula in its
// messages instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class EvaluateTable : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluateTable, GivesValueAndError) {
    const Case& c = GetParam();
    FormulaEvaluator evaluator;
    // Evaluate takes writable text and upper-cases it on success, so it gets a copy and the shared
    // table stays as written.
    std::string text = c.Text;
    double value = evaluator.Evaluate(text.data());
    if (c.Error == AnyError)
        EXPECT_NE(evaluator.Error, 0);
    else
        EXPECT_EQ(evaluator.Error, c.Error);
    // Infinity is compared exactly, because EXPECT_DOUBLE_EQ allows a few units in the last place
    // and would accept the largest finite double as equal to it.
    if (std::isinf(c.Value))
        EXPECT_EQ(value, c.Value);
    else
        EXPECT_DOUBLE_EQ(value, c.Value);
}

// The minus binds tighter than the power, so -2^2 is (-2)^2 = 4, and powers group from the right,
// so 2^3^2 is 2^9 = 512. Error 1 arises where an operand was due, as after "1+", and 2 where an
// operator or a closing bracket was due, as in "2 3" or "(1". Functions outside their domain hand
// back the argument: SQRT(-4) is -4. ROUND adds a half and cuts toward zero, so -2.5 gives -2.
// ROUND and TRUNC stop at the limits of a 32-bit int.
const Case Cases[] = {
    // Precedence, grouping and the leading minus.
    {"2 * 3 + 4 * 5", 26, 0},
    {"8/2/2", 2, 0},
    {"2-3-4", -5, 0},
    {"2^3^2", 512, 0},
    {"-2^2", 4, 0},
    {"2^-1", 0.5, 0},
    {"2^-2^2", 16, 0},
    {"2 * -3", -6, 0},
    {"2--3", 5, 0},
    {"-(-2)", 2, 0},
    {"(1+2)*(3-1)/4", 1.5, 0},
    {"  7  ", 7, 0},
    // Texts the grammar refuses; the code says which kind of token was due.
    {"+2", 0, 1},
    {"--2", 0, 1},
    {"2PI", 0, 2},
    {"2(3)", 0, 2},
    {"(2)3", 0, 2},
    {"2 3", 0, 2},
    {"3X", 0, 2},
    {"()", 0, 1},
    {"SIN()", 0, 1},
    {"SIN 2", 0, 1},
    {"1+", 0, 1},
    {"(1", 0, 2},
    {"1)", 0, 2},
    {"2^^3", 0, 1},
    {"2 ** 3", 0, 1},
    {"2,5", 0, 2},
    {"5%", 0, 2},
    {"2:3", 0, 2},
    {"1..2", 0, 2},
    {"COSX(1)", 0, 1},
    {"", 0, 1},
    {"   ", 0, 1},
    {"\t5", 0, 1},
    {"5\t", 0, 2},
    {"2\xB0", 0, 2},
    {"AB", 0, 1},
    // Numbers.
    {".5", 0.5, 0},
    {"5.", 5, 0},
    {"1.5E+3", 1500, 0},
    {"1.2e3", 1200, 0},
    {"1E-2", 0.01, 0},
    {"2E", 2, 0},
    {"2E+", 2, 0},
    {".", 0, 1},
    {".E5", 0, 1},
    {"1E123", 1E123, 0},
    {"1E1234", 0, 2},
    {"1E0001", 0, 2},
    {"1E999", 0, 1},
    {"1E-999", 0, 1},
    // Constants and variables.
    {"X", 0, 0},
    {"x+1", 1, 0},
    {"PIE", 0, 2},
    {"PI", 3.141592653589793, 0},
    {"-PI", -3.141592653589793, 0},
    // Functions.
    {"DEG(PI)", 180, 0},
    {"RAD(180)", 3.141592653589793, 0},
    {"POW10(2)", 100, 0},
    {"SQR(4)", 16, 0},
    {"SQRT(4)", 2, 0},
    {"SQRT(-4)", -4, 0},
    {"LOG(100)", 2, 0},
    {"LOG(-5)", -5, 0},
    {"LN(0)", 0, 0},
    {"LN(EXP(2))", 2, 0},
    {"ABS(-3)", 3, 0},
    {"COSH(0)", 1, 0},
    {"COS(0)", 1, 0},
    {"SINH(0)", 0, 0},
    {"SIN(RAD(90))", 1, 0},
    {"TANH(0)", 0, 0},
    {"ATAN(1)*4", 3.141592653589793, 0},
    {"ASIN(1)*2", 3.141592653589793, 0},
    {"ACOS(-1)", 3.141592653589793, 0},
    {"ROUND(2.5)", 3, 0},
    {"ROUND(-2.5)", -2, 0},
    {"ROUND(-2.7)", -2, 0},
    {"TRUNC(-2.7)", -2, 0},
    {"TRUNC(1E10)", 2147483647, 0},
    {"TRUNC(-1E10)", -2147483648.0, 0},
    {"ROUND(3E9)", 2147483647, 0},
    {"TRUNC(-1^0.5)", 0, 0}, // NaN
    // TAN has no guard band: values near 1.157 are true tangents, not the
    // argument handed back.
    {"TAN(1.1570796325)", 2.27760772843089, 0},
    {"TAN(PI/4)", 1, 0},
    // Division by zero is +infinity whatever the dividend.
    {"2/0", Inf, 0},
    {"-2/0", Inf, 0},
    {"0/0", Inf, 0},
    {"1/(1-1)", Inf, 0},
};

INSTANTIATE_TEST_SUITE_P(Formulas, EvaluateTable, ::testing::ValuesIn(Cases));

// The parse stack holds 40 entries: the bottom one and one per symbol not yet
// reduced. Each "(", each function name and its "(", and each "S ^" pair
// deepen it. The calls use LN so that 19 of them fit the 79 characters.
TEST(FormulaEvaluator, StackDepthLimits) {
    // With the bottom entry, 37 brackets, the operand and the first closing bracket make 40
    // entries, and one more bracket makes 41. For LN, 18 calls need 1 + 36 + 2 = 39, while 19 need
    // 41. In the power chain 19 pairs need 1 + 38 + 1 = 40.
    struct Depth {
        std::string Text;
        double Value;
        int Error;
    } rows[] = {
        {Nested("(", "1", ")", 37), 1, 0},
        {Nested("(", "1", ")", 38), 0, 3},
        // ln ln ln 5 is negative, and LN leaves a value of 0 or less as it is.
        {Nested("LN(", "5", ")", 18), -0.7425790603979089, 0},
        {Nested("LN(", "5", ")", 19), 0, 3},
        {Repeat("1^", 19) + "1", 1, 0},
        {Repeat("1^", 20) + "1", 0, 3},
        // Left-grouping chains reduce as they go.
        {Repeat("1+", 39) + "1", 40, 0},
        {Repeat("2*", 30) + "1", std::pow(2.0, 30), 0},
    };
    // One evaluator serves all rows, so the rows after an overflow also show that the stack starts
    // afresh.
    FormulaEvaluator evaluator;
    for (Depth& row : rows) {
        SCOPED_TRACE(row.Text);
        double value = evaluator.Evaluate(row.Text.data());
        EXPECT_EQ(evaluator.Error, row.Error);
        EXPECT_DOUBLE_EQ(value, row.Value);
    }
}

TEST(FormulaEvaluator, SuccessUpperCasesTheCallersText) {
    FormulaEvaluator evaluator;
    // This has to be an array and not a pointer to a literal, since the evaluator writes into it.
    char text[] = "abs(-3)";
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(text), 3);
    EXPECT_STREQ(text, "ABS(-3)");
}

TEST(FormulaEvaluator, FailureLeavesTheCallersText) {
    FormulaEvaluator evaluator;
    char text[] = "sin(x";
    EXPECT_EQ(evaluator.Evaluate(text), 0.0);
    EXPECT_NE(evaluator.Error, 0);
    EXPECT_STREQ(text, "sin(x");
}

TEST(FormulaEvaluator, TextsBeyond79CharactersAreRefused) {
    FormulaEvaluator evaluator;
    std::string fits = Repeat("1+", 39) + "1"; // 79 characters
    ASSERT_EQ(fits.size(), 79u);
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(fits.data()), 40);
    EXPECT_EQ(evaluator.Error, 0);

    // Trailing spaces are accepted in a short text, so the 80th character fails here for the
    // length alone.
    std::string longer = fits + " ";
    std::string before = longer;
    EXPECT_EQ(evaluator.Evaluate(longer.data()), 0.0);
    EXPECT_EQ(evaluator.Error, EvaluatorOperatorExpected);
    EXPECT_EQ(longer, before);
}

TEST(FormulaEvaluator, NothingCarriesOverAfterAFailure) {
    FormulaEvaluator evaluator;
    // The number is too large for a double, so the failure comes from the scanner and not from the
    // grammar.
    char overflow[] = "1E999";
    EXPECT_EQ(evaluator.Evaluate(overflow), 0.0);
    EXPECT_NE(evaluator.Error, 0);
    char one[] = "1";
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(one), 1);
    EXPECT_EQ(evaluator.Error, 0);
}

TEST(FormulaEvaluator, ScannerTokens) {
    // Two operands in a row are how the scanner reports text that runs together. PIE is PI and
    // then E, 1..2 is "1." and then ".2", and 1E1234 is 1E123 and then 4 because an exponent takes
    // at most three digits. The grammar then refuses the second operand with error 2.
    struct Row {
        const char* Text;
        int Kinds[6]; // ended by TokenEnd
    } rows[] = {
        {"PIE", {TokenOperand, TokenOperand, TokenEnd}},
        {"COSH(", {TokenFunction, TokenOpen, TokenEnd}},
        {"1E1234", {TokenOperand, TokenOperand, TokenEnd}},
        {"2:3", {TokenOperand, TokenColon, TokenOperand, TokenEnd}},
        {"1..2", {TokenOperand, TokenOperand, TokenEnd}},
        {"+-*/^)", {TokenPlus, TokenMinus, TokenTimes, TokenDivide, TokenPower, TokenClose}},
        {"\t", {TokenBad}},
        {"QQ", {TokenBad}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        FormulaEvaluator evaluator;
        char text[16];
        std::snprintf(text, sizeof text, "%s", row.Text);
        evaluator.Cursor = text;
        for (int kind : row.Kinds) {
            EXPECT_EQ(evaluator.ScanToken(), kind);
            // The row of operators fills all six places and has no room for TokenEnd, so its
            // closing bracket ends the loop. Stopping here also keeps the zeros that fill the
            // shorter rows from being compared.
            if (kind == TokenEnd || kind == TokenBad || kind == TokenClose) break;
        }
    }
}

TEST(FormulaEvaluator, FunctionNamesMatchInOrder) {
    // A name that begins with another name must win over it. If COS were matched in COSH(1), the
    // cursor would stop at the H.
    struct Row {
        const char* Text;
        const char* Name;
    } rows[] = {
        {"COSH(1)", "COSH"},   {"COS(1)", "COS"}, {"SINH(1)", "SINH"},   {"SIN(1)", "SIN"},
        {"SQRT(1)", "SQRT"},   {"SQR(1)", "SQR"}, {"TANH(1)", "TANH"},   {"TAN(1)", "TAN"},
        {"POW10(1)", "POW10"}, {"LN(1)", "LN"},   {"TRUNC(1)", "TRUNC"},
    };
    for (const Row& row : rows) {
        FormulaEvaluator evaluator;
        char text[16];
        std::snprintf(text, sizeof text, "%s", row.Text);
        evaluator.Cursor = text;
        EXPECT_EQ(evaluator.ScanToken(), TokenFunction) << row.Text;
        EXPECT_STREQ(evaluator.Current.Name, row.Name);
        // The scanner consumes the name only and leaves the bracket as the next token.
        EXPECT_EQ(*evaluator.Cursor, '(') << row.Text;
    }
}

TEST(FormulaEvaluator, TangentNearItsPoleIsLargeAndFinite) {
    FormulaEvaluator evaluator;
    char text[] = "TAN(PI/2)";
    // The double nearest to half of pi lies slightly off the pole, so the tangent is about 1.6E16
    // and not infinite.
    double value = evaluator.Evaluate(text);
    EXPECT_EQ(evaluator.Error, 0);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(value, 1E15);
}

TEST(FormulaEvaluator, GlobalInstanceStartsClean) {
    EXPECT_EQ(Evaluator.Error, 0);
    // Variables start at zero, which is also why the table expects X to be 0 in a new evaluator.
    for (float v : Evaluator.Variables)
        EXPECT_EQ(v, 0.0f);
    char text[] = "SQRT(2) * 10";
    EXPECT_DOUBLE_EQ(Evaluator.Evaluate(text), 14.142135623730951);
}

} // namespace
