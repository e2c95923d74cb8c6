#include "Engine/Export/ExportConfig.h"

#include "Engine/Base/Text.h"
#include "Support/AwkwardText.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

std::optional<eExportConfig> configOf(const std::string& elements)
{
    return readExportConfig(sandbox().write("config.xml", "<anything>" + elements + "</anything>"));
}

TEST(ExportConfig, WritesItsFormatAndReadsItBack)
{
    const wxString path = sandbox().path("config.xml");
    eExportConfig config{"/m.tmmath", true, kFrequency20Hz, ";", ",", false, {"ecu.rpm", "@SPEED"}};
    ASSERT_TRUE(writeExportConfig(config, path));
    EXPECT_EQ(fileContent(path), R"(<?xml version="1.0" encoding="UTF-8"?>
<export>
  <properties columnSeparator=";" decimalSeparator="," interpolate="1" frequency="20" allChannels="0"/>
  <mathFile path="/m.tmmath"/>
  <channel id="ecu.rpm"/>
  <channel id="@SPEED"/>
</export>
)");
    EXPECT_EQ(readExportConfig(path), config);

    config = {.columnSeparator = "\t", .allChannels = true, .channels = {fromUtf8("λ <&>")}};
    ASSERT_TRUE(writeExportConfig(config, path));
    EXPECT_EQ(readExportConfig(path), config);
}

TEST(ExportConfig, ReadsOddFilesLeniently)
{
    for (const std::string frequency : {"30", "20Hz", "abc"}) {
        EXPECT_EQ(configOf(R"(<properties frequency="5"/><properties frequency=")" + frequency + "\"/>"),
                  eExportConfig());
    }
    EXPECT_EQ(configOf(R"(<properties frequency="5" columnSeparator=";" allChannels="1"/>
                          <properties frequency="" interpolate="true"/>)"),
              eExportConfig{.frequency = kFrequency5Hz});
    EXPECT_EQ(configOf(R"(<channel id="a"/><channel id=""/><channel/><x><channel id="b"/></x><channel id="a"/>)"),
              (eExportConfig{.channels = {"a", "a"}}));
}

/// Of the awkward characters, those that an XML document can hold.
wxString holdableText(std::mt19937& random, int longest)
{
    wxString text;
    for (const wxUniChar character : awkwardText(random, longest)) {
        const wxUint32 code = character.GetValue();
        const bool holdable = code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code < 0xD800) ||
                              (code > 0xDFFF && code < 0xFFFE) || (code > 0xFFFF && code <= 0x10FFFF);
        if (holdable)
            text += character;
    }
    return text;
}

TEST(ExportConfig, KeepsEveryTextAsItWasGiven)
{
    std::mt19937 random(20261231);
    const wxString path = sandbox().path("config.xml");
    for (int round = 0; round < 300; ++round) {
        const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        eExportConfig config{.mathFilePath = holdableText(random, 20),
                             .interpolate = pick(2) == 0,
                             .frequency = pick(kFrequencyCount + 1),
                             .columnSeparator = holdableText(random, 3),
                             .decimalSeparator = holdableText(random, 3),
                             .allChannels = pick(2) == 0};
        for (int count = pick(5); count > 0; --count) {
            if (wxString name = holdableText(random, 30); !name.empty())
                config.channels.push_back(name);
        }
        ASSERT_TRUE(writeExportConfig(config, path));
        ASSERT_EQ(readExportConfig(path), config) << fileContent(path);
    }
}

TEST(ExportConfig, TellsAFailureFromAnEmptyConfiguration)
{
    EXPECT_EQ(configOf(""), eExportConfig());
    EXPECT_EQ(configOf("<properties"), std::nullopt);
    EXPECT_EQ(readExportConfig(sandbox().path("missing.xml")), std::nullopt);
    EXPECT_FALSE(writeExportConfig({}, sandbox().path("no/folder.xml")));
}

}  // namespace
