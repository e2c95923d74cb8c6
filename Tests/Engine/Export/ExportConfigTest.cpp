#include "Engine/Export/ExportConfig.h"

#include "Engine/Base/Text.h"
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

TEST(ExportConfig, TellsAFailureFromAnEmptyConfiguration)
{
    EXPECT_EQ(configOf(""), eExportConfig());
    EXPECT_EQ(configOf("<properties"), std::nullopt);
    EXPECT_EQ(readExportConfig(sandbox().path("missing.xml")), std::nullopt);
    EXPECT_FALSE(writeExportConfig({}, sandbox().path("no/folder.xml")));
}

}  // namespace
