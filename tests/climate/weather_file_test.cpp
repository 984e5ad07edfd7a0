/*
 * Checks how a weather file is loaded into a ClimateRecord and how the record's accessors read it
 * back. The fixture tests build a file with WeatherFileMaker, write it to a temporary folder, pass
 * its path to LoadWeatherFile, and then compare the return value, the record and the recorded
 * messages with what was put in. The ClimateRecordTest cases need no file: they write the stored
 * integers directly, or read the global as it starts. Loads go into records owned by the test,
 * which leaves the global CurrentClimate untouched here.
 */
#include "climate/weather_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/testing.h"
#include "tests/climate/weather_file_maker.h"

namespace {

const char* const InvalidText = "ERROR: Load aborted. This is not a valid climate file.";
const char* const InvalidCaption = "HYGRODESK: Invalid File";

// A record as the program's global starts: all zero.
std::unique_ptr<ClimateRecord> EmptyRecord() {
    // make_unique value-initialises the object, so plain members begin at zero instead of holding
    // whatever was in the heap.
    return std::make_unique<ClimateRecord>();
}

// Compares raw bytes, so it also catches changes that a text comparison would miss, such as bytes
// behind the NUL of Name or Place.
bool SameRecord(const ClimateRecord& a, const ClimateRecord& b) {
    return std::memcmp(&a, &b, sizeof(ClimateRecord)) == 0;
}

class WeatherFileTest : public ::testing::Test {
  protected:
    // Writes the maker's bytes to a new file and returns its path. The counter is raised on each
    // call, so two files made in one test never share a name, and a length below FileSize gives a
    // file cut off at that byte. In LoadWeatherFile(*record, Path(maker).c_str()) the temporary
    // string lives until the call has returned, so the pointer stays valid during the load.
    std::string Path(const WeatherFileMaker& maker,
                     std::size_t length = WeatherFileMaker::FileSize) {
        const auto path = folder.File("file" + std::to_string(++count) + ".wea");
        maker.Write(path, length);
        return path.string();
    }

    // Declared first and so destroyed last: the files stay on disk until the other members are
    // gone.
    TemporaryFolder folder;
    MessageRecorder messages;
    int count = 0;
};

// Reads the global itself, so it holds only while no earlier test in the same process has loaded a
// climate into it. A new test should load into its own record.
TEST(ClimateRecordTest, CurrentClimateIsEmptyBeforeAnyLoad) {
    EXPECT_STREQ(CurrentClimate.Name, "");
    EXPECT_STREQ(CurrentClimate.Place, "");
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            ASSERT_EQ(CurrentClimate.GetDryBulb(day, hour), 0.0L);
            ASSERT_EQ(CurrentClimate.GetHumidity(day, hour), 0.0L);
        }
}

TEST_F(WeatherFileTest, AcceptsOnlyTheExactSignature) {
    struct Case {
        std::string signature;
        int expected;
    };
    // The accepted text has 15 characters, which leaves the last of the 16 signature bytes for the
    // NUL. The refused ones differ in letter case, are one character short or one too long, or are
    // empty.
    const Case cases[] = {
        {std::string("kdv_WEA_ver1.10", 15), 1},
        {std::string("kdv_WEA_ver1.10\0junk", 16), 1}, // the text ends at the NUL
        {"KDV_WEA_VER1.10", 0},
        {"kdv_wea_ver1.10", 0},
        {"kdv_WEA_ver1.1", 0},
        {"kdv_WEA_ver1.100", 0}, // 16 characters, no NUL within the field
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        WeatherFileMaker maker;
        maker.SetSignature(c.signature);
        // One recorder serves the whole loop. Without clearing it, the second refused signature
        // would find two messages where one is expected.
        messages.Calls.clear();
        auto record = EmptyRecord();
        EXPECT_EQ(LoadWeatherFile(*record, Path(maker).c_str()), c.expected);
        if (c.expected == 1) {
            EXPECT_TRUE(messages.Calls.empty());
            // This maker was given no name, so the text comes from its constructor. Finding it in
            // the record shows that the load went on past the signature and filled the fields.
            EXPECT_STREQ(record->Name, "Testville");
        } else {
            // ASSERT rather than EXPECT, because the next lines index Calls[0], which does not
            // exist if nothing was recorded.
            ASSERT_EQ(messages.Calls.size(), 1u);
            EXPECT_EQ(messages.Calls[0].Text, InvalidText);
            EXPECT_EQ(messages.Calls[0].Caption, InvalidCaption);
            EXPECT_EQ(messages.Calls[0].Flags, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// Every way a load can fail leaves the previous climate exactly as it was.
TEST_F(WeatherFileTest, FailedLoadLeavesTheRecordAsItWas) {
    WeatherFileMaker first;
    first.SetName("Firstburgh");
    first.SetPlace("First Coast");
    first.SetEveryHour(123, 45);
    auto record = EmptyRecord();
    ASSERT_EQ(LoadWeatherFile(*record, Path(first).c_str()), 1);
    const ClimateRecord before = *record;

    // Name, place and hours all differ from the first climate, so even a partly copied record
    // would show up in the comparison with before.
    WeatherFileMaker other;
    other.SetName("Otherton");
    other.SetPlace("Other Hills");
    other.SetEveryHour(-300, 90);
    WeatherFileMaker wrongSignature = other;
    wrongSignature.SetSignature("kdv_WEA_ver1.09");

    // Nothing writes to the pipe: opening it for reading in the ordinary way
    // would wait here for ever.
    const std::string pipe = folder.File("pipe.wea").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string pipeLink = folder.File("pipe-link.wea").string();
    ASSERT_EQ(symlink(pipe.c_str(), pipeLink.c_str()), 0);
    const std::string folderNamed = folder.File("folder.wea").string();
    ASSERT_EQ(mkdir(folderNamed.c_str(), 0700), 0);

    struct Case {
        const char* what;
        std::string path;
        std::size_t messageCount;
    };
    // The expected count depends on how far the load gets. A regular file with a wrong signature
    // or too few bytes gives the one invalid-file message; a path that is missing, or leads to a
    // pipe or a folder, fails without any. The lengths 16 and 10 stop right after the signature
    // field and inside it.
    const Case cases[] = {
        {"wrong signature", Path(wrongSignature), 1},
        {"one byte short", Path(other, WeatherFileMaker::FileSize - 1), 1},
        {"hours cut off", Path(other, 20000), 1},
        {"signature only", Path(other, 16), 1},
        {"signature cut off", Path(other, 10), 1},
        {"empty file", Path(other, 0), 1},
        {"missing file", folder.File("missing.wea").string(), 0},
        {"named pipe", pipe, 0},
        {"link to a named pipe", pipeLink, 0},
        {"folder", folderNamed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Calls.clear();
        EXPECT_EQ(LoadWeatherFile(*record, c.path.c_str()), 0);
        // The record is not reloaded between cases, so damage done by one case also fails the
        // cases after it. The first trace that reports a difference names the culprit.
        EXPECT_TRUE(SameRecord(*record, before));
        ASSERT_EQ(messages.Calls.size(), c.messageCount);
        if (c.messageCount == 1) {
            EXPECT_EQ(messages.Calls[0].Text, InvalidText);
            EXPECT_EQ(messages.Calls[0].Caption, InvalidCaption);
        }
    }
}

// Gives neighbouring values different numbers, so a swapped index or a wrong offset is noticed:
// day 1, hour 2, value 3 holds 97 - 2062 + 12297 = 10332. Late days exceed 16 bits and wrap, as
// day 364 does at hour 0, value 0, where 35308 becomes -30228. The expected side uses the same
// cast and wraps alike.
TEST_F(WeatherFileTest, LoadsEveryValueOfEveryHourLittleEndian) {
    WeatherFileMaker maker;
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour)
            for (int value = 0; value < ClimateValues; ++value)
                maker.SetValue(day, hour, value,
                               static_cast<std::int16_t>(day * 97 - hour * 1031 + value * 4099));
    // Set after the loop, which would otherwise overwrite them. Both numbers change when their
    // bytes are swapped: 0x1234 would read as 0x3412, and -2 (FE FF in the file) as -257.
    maker.SetValue(17, 5, 7, 0x1234);
    maker.SetValue(17, 5, 6, -2);
    auto record = EmptyRecord();
    ASSERT_EQ(LoadWeatherFile(*record, Path(maker).c_str()), 1);

    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour)
            for (int value = 0; value < ClimateValues; ++value) {
                if (day == 17 && hour == 5 && value >= 6) continue;
                ASSERT_EQ(record->Hourly[day][hour][value],
                          static_cast<std::int16_t>(day * 97 - hour * 1031 + value * 4099))
                    << day << " " << hour << " " << value;
            }
    EXPECT_EQ(record->Hourly[17][5][7], 0x1234);
    EXPECT_EQ(record->Hourly[17][5][6], -2);
}

TEST_F(WeatherFileTest, AFileLongerThanTheFormatIsReadUpToItsEnd) {
    WeatherFileMaker maker;
    maker.SetHour(364, 23, 77, 88);
    // The path is kept in a variable because the bytes must be appended to the very file that is
    // loaded; a second call of Path would write another one.
    const std::string path = Path(maker);
    {
        std::FILE* file = std::fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs("trailing bytes", file);
        std::fclose(file);
    }
    auto record = EmptyRecord();
    EXPECT_EQ(LoadWeatherFile(*record, path.c_str()), 1);
    EXPECT_EQ(record->Hourly[364][23][0], 77);
    EXPECT_EQ(record->Hourly[364][23][1], 88);
}

TEST_F(WeatherFileTest, TextsAreBoundedByTheirFieldsAndReplaceTheOldOnes) {
    struct Case {
        std::string name;
        std::string place;
        const char* expectedName;
        const char* expectedPlace;
    };
    const std::string name32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // A text of 32 characters fills its field with no NUL, so the record keeps 31 and ends them
    // itself. For "Cut" the loop below also demands zeros where "Hidden" stood, so bytes behind
    // the NUL must not be copied along. The degree sign and the C are separate literals because C
    // is a hex digit and would be drawn into the escape.
    const Case cases[] = {
        {name32, "Somewhere", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "Somewhere"},
        {"Short", name32, "Short", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
        {std::string("Cut\0Hidden", 10), "", "Cut", ""},
        {"Caf\xE9",
         "\xB0"
         "C",
         "Caf\xE9",
         "\xB0"
         "C"}, // Windows-1252 bytes pass as they are
    };
    auto record = EmptyRecord();
    // Loaded first so that the record holds long texts; leftovers would then show behind a shorter
    // one such as "Cut".
    WeatherFileMaker longTexts;
    longTexts.SetName("A much longer name than later");
    longTexts.SetPlace("A much longer place than later");
    ASSERT_EQ(LoadWeatherFile(*record, Path(longTexts).c_str()), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedName);
        WeatherFileMaker maker;
        maker.SetName(c.name);
        maker.SetPlace(c.place);
        ASSERT_EQ(LoadWeatherFile(*record, Path(maker).c_str()), 1);
        EXPECT_STREQ(record->Name, c.expectedName);
        EXPECT_STREQ(record->Place, c.expectedPlace);
        // Nothing of the previous texts is left behind the new ones.
        for (std::size_t i = std::strlen(record->Name); i < sizeof record->Name; ++i)
            EXPECT_EQ(record->Name[i], '\0');
    }
}

TEST(ClimateRecordTest, AccessorsScaleTheStoredValues) {
    struct Case {
        std::int16_t dryBulbTenths;
        std::int16_t humidity;
        double dryBulb;
        double rh;
    };
    const Case cases[] = {
        {-52, 65, -5.2, 65.0}, {250, 100, 25.0, 100.0}, {0, 0, 0.0, 0.0},
        {-400, 5, -40.0, 5.0}, {1, 95, 0.1, 95.0},
    };
    auto record = EmptyRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dryBulbTenths);
        record->Hourly[100][12][0] = c.dryBulbTenths;
        record->Hourly[100][12][1] = c.humidity;
        // Tenths such as -5.2 have no exact binary form, so the dry bulb is compared as a double
        // within a few units in the last place. Humidity is stored in whole percent and must match
        // exactly.
        EXPECT_DOUBLE_EQ(static_cast<double>(record->GetDryBulb(100, 12)), c.dryBulb);
        EXPECT_EQ(record->GetHumidity(100, 12), static_cast<long double>(c.rh));
    }
}

// The analysis puts a whole number of degrees on its row's lower edge, so a
// stored multiple of ten must never come out just below the whole number.
TEST(ClimateRecordTest, WholeDegreesComeOutExactly) {
    auto record = EmptyRecord();
    // Covers the multiples of ten that fit in 16 bits. The counter is an int because the last step
    // goes to 32770, which an int16_t cannot hold.
    for (int tenths = -32760; tenths <= 32760; tenths += 10) {
        record->Hourly[0][0][0] = static_cast<std::int16_t>(tenths);
        ASSERT_EQ(record->GetDryBulb(0, 0), static_cast<long double>(tenths / 10)) << tenths;
    }
}

TEST(ClimateRecordTest, DaysAndHoursOutsideTheYearReadZero) {
    auto record = EmptyRecord();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            // Filled with numbers other than zero, so a read that strays into a neighbouring hour
            // cannot pass for the expected zero. Hour 24 of day 0, for instance, would fall on
            // hour 0 of day 1 and give 11.1.
            record->Hourly[day][hour][0] = 111;
            record->Hourly[day][hour][1] = 55;
        }
    record->Hourly[364][23][0] = -17;
    record->Hourly[364][23][1] = 81;

    struct Case {
        int day;
        int hour;
        long double dryBulb;
        long double rh;
    };
    // Expected temperatures are written as a product with 0.1L because the comparison is exact,
    // and -17 * 0.1L need not equal the literal -1.7L in the last bit.
    const Case cases[] = {
        {364, 23, -17 * 0.1L, 81.0L},
        {0, 0, 111 * 0.1L, 55.0L},
        {365, 0, 0.0L, 0.0L},
        {0, 24, 0.0L, 0.0L},
        {364, 24, 0.0L, 0.0L},
        {-1, 0, 0.0L, 0.0L}, // a negative day passed in 16 bits is too large
        {0, -1, 0.0L, 0.0L},
        {65535, 65535, 0.0L, 0.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.day << " " << c.hour);
        // The conversion turns -1 into 65535, so one upper bound is enough to refuse negative
        // arguments too.
        const auto day = static_cast<std::uint16_t>(c.day);
        const auto hour = static_cast<std::uint16_t>(c.hour);
        EXPECT_EQ(record->GetDryBulb(day, hour), c.dryBulb);
        EXPECT_EQ(record->GetHumidity(day, hour), c.rh);
    }
}

// Unlike a climate record, whose texts start empty, a fresh LocationData already carries readable
// texts, and the reserved fields checked here are zero.
TEST(LocationDataTest, StartsWithPlaceholderTextsAndAZeroTail) {
    auto body = std::make_unique<LocationData>();
    EXPECT_STREQ(body->Name, "[NoName]");
    EXPECT_STREQ(body->Place, "[NoWhere]");
    EXPECT_EQ(body->ReservedLong1, 0);
    EXPECT_EQ(body->ReservedLong4, 0);
    EXPECT_EQ(body->ReservedShort, 0);
    EXPECT_EQ(body->ReservedLong5, 0);
}

} // namespace
