// The formula evaluator on any typed text: the input is the text.
//
// Promises: an error gives 0 and leaves the text as it was; success writes
// back the upper-cased text of the same length; the upper-cased text gives
// the same result again; the error code is one of the four.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "util/formula_evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Texts a little longer than the evaluator takes show that it refuses them.
    if (size > 4 * EvaluatorMaxText) return 0;
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::string text = original;

    const double value = Evaluator.Evaluate(text.data());
    const int error = Evaluator.Error;
    FUZZ_CHECK(error >= EvaluatorOk && error <= EvaluatorStackFull);
    FUZZ_CHECK(text.size() == original.size());
    if (error != EvaluatorOk) {
        FUZZ_CHECK(value == 0.0 && !std::signbit(value));
        FUZZ_CHECK(text == original);
        return 0;
    }

    // The evaluator reads a text up to its first NUL.
    const std::size_t length = std::strlen(original.c_str());
    FUZZ_CHECK(length <= static_cast<std::size_t>(EvaluatorMaxText));
    std::string upper = original;
    for (std::size_t i = 0; i < length; ++i)
        if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    FUZZ_CHECK(text == upper);

    std::string again = upper;
    const double second = Evaluator.Evaluate(again.data());
    FUZZ_CHECK(Evaluator.Error == EvaluatorOk);
    FUZZ_CHECK(std::memcmp(&value, &second, sizeof value) == 0);
    FUZZ_CHECK(again == upper);
    return 0;
}
