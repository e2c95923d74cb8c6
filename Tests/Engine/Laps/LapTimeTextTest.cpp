#include "Engine/Laps/LapTimeText.h"

#include "Engine/Channels/Ticks.h"

#include <random>

#include <gtest/gtest.h>

namespace {

TEST(LapTimeText, ShowsMinutesOnlyWhenThereAreAnyAndCarries)
{
    for (const auto& [ms, text] :
         {std::pair{0U, "0.000"}, {59999, "59.999"}, {60000, "1:00.000"}, {3674005, "61:14.005"}})
        EXPECT_EQ(formatLapTimeMs(ms), text);
    for (const auto& [ticks, text] : {std::pair{1, "0.01"}, {22855, "45.71"}, {498, "1.00"}, {29998, "1:00.00"}})
        EXPECT_EQ(formatLapTimeTicks(ticks), text);
}

TEST(LapTimeText, ATypedTimeIsReadInEveryFormItTakesOrRefused)
{
    const std::vector<std::pair<const char*, std::optional<int>>> cases{
        {"74.5", 37'250},
        {"1:14.5", 37'250},
        {" 1 : 14,5 ", 37'250},
        {"+1:14.5", 37'250},
        {"1:75", 67'500},         // seconds beyond a minute count on
        {"1500:00", 45'000'000},  // a day and more
        {"0.001", 1},             // to the nearest tick
        {"-0", 0},
        {"1e2", 50'000},
        {"-5", std::nullopt},
        {"-1:00", std::nullopt},
        {"1:-5", std::nullopt},
        {"1:2:3", std::nullopt},
        {":5", std::nullopt},
        {"5:", std::nullopt},
        {"", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e309", std::nullopt},
        {"0x10", std::nullopt},
        {"12345678901234567890", std::nullopt},
        {"71583:00", std::nullopt},  // beyond the ticks of an int
        {"71582:00", 2'147'460'000},
    };
    for (const auto& [text, ticks] : cases)
        EXPECT_EQ(parseLapTime(text), ticks) << text;
}

TEST(LapTimeText, AShownTimeReadsBackAsItsTicks)
{
    std::mt19937 random(1230);
    for (int i = 0; i < 5000; ++i) {
        const int ticks = std::uniform_int_distribution(0, 100'000'000)(random);
        const wxString shown = formatLapTimeMs(static_cast<unsigned>(ticks) * kMillisecondsPerTick);
        ASSERT_EQ(parseLapTime(shown), ticks) << shown;
    }
}

}  // namespace
