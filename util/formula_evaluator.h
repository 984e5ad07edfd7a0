#pragma once

#include <cstdint>

// Typed numeric input: a text such as "25", "-5.5", "100/3" or "SQRT(2) * 10"
// evaluated by a table-driven LALR(1) shift-reduce parser (the table is
// generated into util/formula_table.h). Any error gives 0 and a code in Error;
// nothing is ever shown to the user.

// Token kinds of ScanToken. Kind 9 is unused; ":" scans but no rule takes it.
enum FormulaToken : int {
    TokenPlus = 0,
    TokenMinus = 1,
    TokenTimes = 2,
    TokenDivide = 3,
    TokenPower = 4,
    TokenColon = 5,
    TokenOpen = 6,
    TokenClose = 7,
    TokenOperand = 8,
    TokenFunction = 10,
    TokenEnd = 11,
    TokenBad = 12,
};

// Error codes.
constexpr int32_t EvaluatorOk = 0;
constexpr int32_t EvaluatorOperandExpected = 1;  // an operand or "(" had to come
constexpr int32_t EvaluatorOperatorExpected = 2; // an operator, ")" or the end had to come
constexpr int32_t EvaluatorStackFull = 3;
// A text longer than this does not fit the private copy and is refused with
// EvaluatorOperatorExpected: the end of the text had to come by then.
constexpr int EvaluatorMaxText = 79;
constexpr int EvaluatorStackSize = 40;

struct ParseEntry {
    uint8_t State = 0; // the parser state this entry leads to
    union {
        double Value = 0.0;
        char Name[8]; // a function-name token: its name, at most five letters
    };
};

class FormulaEvaluator {
  public:
    FormulaEvaluator();

    // The value of the text, or 0.0 with Error set. On success the text is
    // overwritten with its upper-cased form (same length); on failure it is
    // left as it was.
    double Evaluate(char* text);

    int ScanToken();
    int MatchConstantOrVariable();
    int MatchFunctionName(const char* name);
    void Push(ParseEntry entry);
    ParseEntry Pop();
    void Shift(uint8_t state);
    void Reduce(int production);
    int NextState(int production);
    void ClearVariables();

    int32_t Top = -1;
    int32_t Lookahead = TokenEnd;
    int32_t Error = EvaluatorOk;
    ParseEntry Stack[EvaluatorStackSize];
    ParseEntry Current;
    char* Cursor = nullptr;
    float Variables[26];

  private:
    char copy_[EvaluatorMaxText + 1];
};

extern FormulaEvaluator Evaluator;
