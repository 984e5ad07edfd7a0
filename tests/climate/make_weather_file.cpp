// A utility, not a test: writes a generated year of weather to look at in the
// program, e.g. under Xvfb.
//   make_weather_file OUT.wea [mean seasonal daily humidity [seed]]
// The numbers are the shape of the year (degrees C and %), see
// WeatherFileMaker::YearShape for their meaning and defaults.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tests/climate/weather_file_maker.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: %s OUT.wea [mean seasonal daily humidity [seed]]\n", argv[0]);
        return 2;
    }
    WeatherFileMaker::YearShape shape;
    if (argc >= 6) {
        shape.MeanDryBulb = std::atof(argv[2]);
        shape.SeasonalSwing = std::atof(argv[3]);
        shape.DailySwing = std::atof(argv[4]);
        shape.MeanHumidity = std::atof(argv[5]);
    }
    if (argc == 7) shape.Seed = static_cast<unsigned>(std::strtoul(argv[6], nullptr, 10));
    try {
        WeatherFileMaker maker;
        maker.SetName("Generated Station");
        maker.SetPlace("Test Valley");
        maker.SetYear(shape);
        maker.Write(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
