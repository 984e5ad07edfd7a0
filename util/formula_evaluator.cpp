#include "util/formula_evaluator.h"

FormulaEvaluator Evaluator;

FormulaEvaluator::FormulaEvaluator() {
    Error = EvaluatorOk;
    ClearVariables();
}

void FormulaEvaluator::ClearVariables() {
    for (float& v : Variables)
        v = 0.0f;
}

// Parser follows.
double FormulaEvaluator::Evaluate(char* text) {
    (void)text;
    Error = EvaluatorOperandExpected;
    return 0.0;
}
