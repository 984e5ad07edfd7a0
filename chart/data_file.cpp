// The body of a chart data file: keyword lines after the caller's comment
// header. The writer prints one line per item; the reader takes the text as
// white-space separated words, acts on the words it knows and passes over
// every other one, so comments, unknown keywords and their numbers are
// ignored.
//
// Numbers are written and read with "." as the decimal separator through
// std::to_chars and strtof_l in the "C" locale, never through the process's
// locale, which a desktop library may change behind the program's back.

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"

namespace {

// A word is kept in 256 characters with its terminator. A longer word is
// taken whole and is never a keyword: cutting it into pieces could turn its
// tail into a keyword that the file never held.
constexpr std::size_t WordMax = 255;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Where the reader's characters come from: a stream or a text in memory.
class StreamSource {
  public:
    explicit StreamSource(FILE* stream) : stream_(stream) {}
    int Get() { return stream_ ? std::getc(stream_) : EOF; }

  private:
    FILE* stream_;
};

class TextSource {
  public:
    TextSource(const char* text, std::size_t length)
        : text_(text), end_(text ? text + length : text) {}
    int Get() { return text_ < end_ ? static_cast<unsigned char>(*text_++) : EOF; }

  private:
    const char* text_;
    const char* end_;
};

// The conversions of scanf that the file uses: "%s" for a word and "%f" for
// a number. A number is the longest decimal number at the front of the text
// (sign, digits with at most one point, an exponent), as strtod reads it;
// "inf", "nan" and hexadecimal forms are not numbers here. A conversion that
// fails gives back every character it looked at, so they are read again as
// the next word, and so does the tail of a word after its number.
template <typename Source> class WordReader {
  public:
    explicit WordReader(Source& source) : source_(source) {}

    // False at the end of the text. Long is set for a word longer than WordMax.
    bool NextWord(std::string& word, bool& isLong) {
        int c = SkipBlanks();
        if (c == EOF) return false;
        word.clear();
        isLong = false;
        for (; c != EOF && !IsBlank(c); c = Get()) {
            if (word.size() < WordMax)
                word.push_back(static_cast<char>(c));
            else
                isLong = true;
        }
        return true;
    }

    // False when no number stands next in the text. A number that is not
    // finite in single precision ("1e999") cannot be read either, as for
    // every number the program takes from outside: a cursor, range or
    // pressure of infinity would pass every limit unnoticed.
    bool NextNumber(float& value) {
        std::string text;
        int c = SkipBlanks();
        auto take = [&] {
            text.push_back(static_cast<char>(c));
            c = Get();
        };
        if (c == '+' || c == '-') take();
        std::size_t digits = 0;
        while (IsDigit(c)) {
            take();
            ++digits;
        }
        if (c == '.') {
            take();
            while (IsDigit(c)) {
                take();
                ++digits;
            }
        }
        if (digits == 0) {
            PutBack(c);
            PutBack(text);
            return false;
        }
        if (c == 'e' || c == 'E') {
            // The exponent counts only with a digit; otherwise "e" and its
            // sign belong to what follows the number.
            std::string exponent(1, static_cast<char>(c));
            c = Get();
            if (c == '+' || c == '-') {
                exponent.push_back(static_cast<char>(c));
                c = Get();
            }
            if (IsDigit(c)) {
                text += exponent;
                while (IsDigit(c))
                    take();
            } else {
                PutBack(c);
                PutBack(exponent);
                c = EOF;
            }
        }
        PutBack(c);
        const float converted = ConvertNumber(text);
        if (!std::isfinite(converted)) {
            PutBack(text);
            return false;
        }
        value = converted;
        return true;
    }

  private:
    int Get() {
        if (!pending_.empty()) {
            const int c = static_cast<unsigned char>(pending_.back());
            pending_.pop_back();
            return c;
        }
        return source_.Get();
    }
    // Characters given back are read again in their order; pending_ is a
    // stack, so they go on it from the last to the first.
    void PutBack(int c) {
        if (c != EOF) pending_.push_back(static_cast<char>(c));
    }
    void PutBack(const std::string& text) {
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            pending_.push_back(*it);
    }
    int SkipBlanks() {
        int c = Get();
        while (IsBlank(c))
            c = Get();
        return c;
    }

    static float ConvertNumber(const std::string& text) {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return cLocale ? strtof_l(text.c_str(), nullptr, cLocale)
                       : std::strtof(text.c_str(), nullptr);
    }

    Source& source_;
    std::string pending_;
};

// Reads up to count numbers into the fields, in order; stops at the first
// that cannot be read, which keeps its value, as do all after it.
template <typename Source>
void ReadNumbers(WordReader<Source>& reader, float* const* fields, int count) {
    for (int i = 0; i < count; ++i) {
        if (!reader.NextNumber(*fields[i])) return;
    }
}

template <typename Source> int ReadChartWords(PsychChartClass& chart, Source& source) {
    WordReader<Source> reader(source);
    float tempMin = chart.TempMin;
    float tempMax = chart.TempMax;
    float humidMin = chart.HumidMin;
    float humidMax = chart.HumidMax;
    FloatPoint lastNode;

    chart.Nodes.Count = 0;
    std::string word;
    bool isLong = false;
    while (reader.NextWord(word, isLong)) {
        if (isLong) continue;
        // Exact comparison, with case: "cursor:" and "Cursor" are other words.
        if (word == "Cursor:") {
            float* f[] = {&chart.CursorPoint.x, &chart.CursorPoint.y};
            ReadNumbers(reader, f, 2);
        } else if (word == "CursorArrow:") {
            float* f[] = {&chart.ArrowPoint.x, &chart.ArrowPoint.y};
            ReadNumbers(reader, f, 2);
        } else if (word == "BarometricPressure:") {
            float pressure = 0.0f;
            if (reader.NextNumber(pressure)) chart.SetPressure(pressure);
        } else if (word == "TemperatureRange:") {
            float* f[] = {&tempMin, &tempMax};
            ReadNumbers(reader, f, 2);
        } else if (word == "HumidityRange:") {
            float* f[] = {&humidMin, &humidMax};
            ReadNumbers(reader, f, 2);
        } else if (word == "Snap:") {
            float* f[] = {&chart.SnapX, &chart.SnapY};
            ReadNumbers(reader, f, 2);
        } else if (word == "Conditions:") {
            float* f[] = {&ComfortData.Clo, &ComfortData.Met, &ComfortData.AirTemp,
                          &ComfortData.Mrt, &ComfortData.Vel, &ComfortData.RelHumidity};
            ReadNumbers(reader, f, 6);
        } else if (word == "DataPnt:") {
            // Numbers that cannot be read leave the last node point as it
            // was, and the node is added there all the same.
            float* f[] = {&lastNode.x, &lastNode.y};
            ReadNumbers(reader, f, 2);
            chart.Nodes.AddAt(lastNode);
        }
    }

    // The file's air temperature and humidity give way to the cursor's.
    ComfortData.AirTemp = chart.CursorPoint.x;
    ComfortData.RelHumidity = static_cast<float>(
        CursorState.RelativeHumidityOf(chart.CursorPoint.x, chart.CursorPoint.y));
    chart.SetRanges(tempMin, humidMin, tempMax, humidMax);
    ComputePMV(ComfortData);
    chart.ApplyToView();
    return 1;
}

// One keyword line: the keyword, one blank, the numbers two blanks apart,
// each printed as printf's "%0.Nf" prints the double.
class LineWriter {
  public:
    explicit LineWriter(FILE* stream) : stream_(stream) {}

    LineWriter& Keyword(const char* keyword) {
        line_ = keyword;
        first_ = true;
        return *this;
    }
    LineWriter& Number(double value, int decimals) {
        line_ += first_ ? " " : "  ";
        first_ = false;
        char text[400]; // the largest double in fixed notation with its decimals
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        line_.append(text, result.ec == std::errc() ? result.ptr : text);
        return *this;
    }
    void End(const char* after = "\n") {
        line_ += after;
        std::fputs(line_.c_str(), stream_);
    }
    void Text(const char* text) { std::fputs(text, stream_); }

  private:
    FILE* stream_;
    std::string line_;
    bool first_ = true;
};

} // namespace

int PsychChartClass::WriteChartData(FILE* stream) {
    if (!stream) return 1;
    LineWriter out(stream);
    out.Keyword("Cursor:").Number(CursorPoint.x, 3).Number(CursorPoint.y, 3).End();
    out.Keyword("CursorArrow:").Number(ArrowPoint.x, 3).Number(ArrowPoint.y, 3).End();
    out.Keyword("BarometricPressure:").Number(GetPressure(), 3).End();
    out.Keyword("TemperatureRange:").Number(TempMin, 3).Number(TempMax, 3).End();
    out.Keyword("HumidityRange:").Number(HumidMin, 3).Number(HumidMax, 3).End();
    out.Keyword("Snap:").Number(SnapX, 3).Number(SnapY, 3).End();
    out.Text("\n");
    out.Keyword("Conditions:")
        .Number(ComfortData.Clo, 1)
        .Number(ComfortData.Met, 1)
        .Number(ComfortData.AirTemp, 1)
        .Number(ComfortData.Mrt, 1)
        .Number(ComfortData.Vel, 1)
        .Number(ComfortData.RelHumidity, 1)
        .End();
    out.Keyword("Comfort:").Number(ComfortData.PMV, 2).Number(ComfortData.PPD, 1).End("\n\n");
    const int count = Nodes.Count < NodeList::MaxNodes ? Nodes.Count : NodeList::MaxNodes;
    for (int i = 0; i < count; ++i)
        out.Keyword("DataPnt:").Number(Nodes.Node[i].x, 3).Number(Nodes.Node[i].y, 3).End();
    out.Text("\n");
    return 1;
}

int PsychChartClass::ReadChartData(FILE* stream) {
    StreamSource source(stream);
    return ReadChartWords(*this, source);
}

int PsychChartClass::ReadChartText(const char* text, std::size_t length) {
    TextSource source(text, length);
    return ReadChartWords(*this, source);
}
