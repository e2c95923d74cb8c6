#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathSetup.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/TreeGroups/TreeGroupManager.h"
#include "MathsFixture.h"
#include "Support/Engine/FileSizeLimit.h"

namespace {

using MathFile = MathsFixture;

constexpr std::string_view kFile = R"(<math version="1">
  <channels>
    <channel name="x" expression="'@RPM' *&#10;k" frequency="100" unit="km/h" decimals="2" description="λ &amp; more"
             gaugeMin="-1.5" gaugeMax="9000" redline="7" alarm="8" alarmCondition="2" alarmEnabled="1" colourIndex="4"
             filterSamples="9"/>
    <channel name="bare" isLocked="1" frequency="7" decimals="99"/>
  </channels>
  <constants><constant name="k" value="2"/><constant name="tiny" value="1.234567891e-15" unit="m"/></constants>
  <aliases><alias name="@CLT"><channel name=""/><channel name="ecu.clt"/></alias></aliases>
  <groups><group name="Engine">
    <member kind="report" name="Hot"/><member kind="channel" name="x"/><member kind="constant" name="tiny"/>
    <member kind="alias" name="@CLT"/><member kind="channel" name="gone"/>
  </group></groups>
  <reports><report name="Hot" severity="1" threshold="250">
    <condition channel="ecu.clt" comparison="&gt;=" value="105.5" operator="or"/><condition channel="@RPM"/>
  </report></reports>
</math>)";

std::string definitionsAsText()
{
    const eBytes bytes = xmlToBytes(*definitionsToXml(currentDefinitions()));
    return {bytes.begin(), bytes.end()};
}

void expectChannelsOfTheFile()
{
    ASSERT_EQ(theMathManager.channels().size(), 2U);
    const eMathChannel& x = theMathManager.channels()[0];
    EXPECT_EQ(x.expression, "'@RPM' *\nk");
    EXPECT_EQ(x.description, fromUtf8("λ & more"));
    EXPECT_EQ(std::tuple(x.frequencyIndex, x.decimals, x.isLocked), std::tuple(kFrequency100Hz, 2, false));
    EXPECT_EQ(theLogMap.channel(x.id).unit().xmlName, "km/h");
    EXPECT_EQ(theLogMap.channel(x.id).displaySettings(),
              (eChannelDisplaySettings{-1.5, 9000, 8, 7, eAlarmCondition::Lower, true, 4, 9}));
    EXPECT_EQ(physicalValueAt("math.x", 0), 6000);

    const eMathChannel& bare = theMathManager.channels()[1];
    EXPECT_EQ(std::tuple(bare.frequencyIndex, bare.decimals, bare.isLocked), std::tuple(kFrequency25Hz, -1, true));
    EXPECT_EQ(bare.display, eChannelDisplaySettings{});
}

void expectContentOfTheFile()
{
    expectChannelsOfTheFile();
    ASSERT_EQ(theMathManager.constants().size(), 2U);
    EXPECT_EQ(theMathManager.constants()[1].value, 1.234567891e-15);
    EXPECT_EQ(theMathManager.constants()[1].unit, "m");
    const int alias = theAliasManager.findAlias("@CLT");
    EXPECT_EQ(theAliasManager.aliases().at(alias).channels, (eAliasChannels{"", "ecu.clt"}));

    ASSERT_EQ(theReportManager.reports().size(), 1U);
    const eReport& report = theReportManager.reports()[0];
    EXPECT_EQ(std::pair(report.severity, report.threshold), std::pair(eSeverity::Warning, 250));
    EXPECT_EQ(report.expressionText(), "ecu.clt >= 105.5 or @RPM > 0");

    ASSERT_EQ(theTreeGroupManager.groups().size(), 1U);
    const std::vector<eGroupMember> members = {{eMathKind::Report, 0},
                                               {eMathKind::Channel, kFirstMathSlot},
                                               {eMathKind::Constant, 1},
                                               {eMathKind::Alias, alias}};
    EXPECT_EQ(theTreeGroupManager.groups()[0].members, members);
}

TEST_F(MathFile, EverythingSurvivesLoadingTwiceAndSaving)
{
    const wxString path = sandbox().write("car.tmmath", kFile);
    ASSERT_TRUE(loadMathFile(path));
    expectContentOfTheFile();
    const std::string once = definitionsAsText();
    ASSERT_TRUE(loadMathFile(path));
    EXPECT_EQ(definitionsAsText(), once);

    ASSERT_TRUE(theMathManager.saveMathXML(path));
    resetMaths();
    ASSERT_TRUE(loadMathFile(path));
    expectContentOfTheFile();

    resetMaths();
    ASSERT_TRUE(theMathManager.loadMathXML(path));
    EXPECT_EQ(theAliasManager.findAlias("@CLT"), -1);
    ASSERT_TRUE(theAliasManager.loadAliasXML(path) && theReportManager.loadReportsXML(path) &&
                theTreeGroupManager.loadGroupsXML(path));
    expectContentOfTheFile();
}

TEST_F(MathFile, SavesTheSettingsThatTheUserMadeInTheRegistry)
{
    theLogMap.channel(defineChannel("x", "1")).gaugeMax = 123;
    EXPECT_NE(definitionsAsText().find(R"(gaugeMax="123")"), std::string::npos);
}

TEST_F(MathFile, GaugeRangesKeepTheNumbersAsTyped)
{
    defineChannel("x", "1");
    for (const double value : {0.1, -0.3, 1e-7, 123456.789, 1.0 / 3.0}) {
        theLogMap.channel(theMathManager.channels().at(0).id).gaugeMin = value;
        const wxString path = sandbox().path("gauge.tmmath");
        ASSERT_TRUE(theMathManager.saveMathXML(path));
        EXPECT_NE(definitionsAsText().find("gaugeMin=\"" + toUtf8(exactDoubleToString(value)) + "\""),
                  std::string::npos)
            << value;
        resetMaths();
        ASSERT_TRUE(loadMathFile(path));
        EXPECT_EQ(theLogMap.channel(theMathManager.channels().at(0).id).gaugeMin, value);
    }
}

TEST_F(MathFile, ABadFileIsReportedAndChangesNothing)
{
    const wxString project = sandbox().write("project.tmmath", kFile);
    ASSERT_TRUE(openMathFile(project));
    theMathManager.setFilePath(project);
    const std::string before = definitionsAsText();

    for (const wxString& path :
         {sandbox().write("cut", kFile.substr(0, kFile.size() - 20)), sandbox().write("foreign", "<layout/>"),
          sandbox().write("newer", R"(<math version="2"/>)"), sandbox().write("empty", ""),
          sandbox().path("missing")}) {
        for (const auto load : {loadMathFile, openMathFile, importMathFile}) {
            sandbox().user.messages.clear();
            EXPECT_FALSE(load(path));
            ASSERT_EQ(sandbox().user.messages.size(), 1U);
            EXPECT_NE(sandbox().user.messages[0].find(toUtf8(path)), std::string::npos);
        }
    }
    EXPECT_EQ(definitionsAsText(), before);
    EXPECT_EQ(fileContent(project), kFile);
    EXPECT_FALSE(theMathManager.isModified());
}

TEST_F(MathFile, ImportKeepsWhatIsLockedAndWritesTheProjectsFile)
{
    ASSERT_TRUE(loadMathFile(sandbox().write("car.tmmath", kFile)));
    theMathManager.setFilePath(sandbox().path("project.tmmath"));
    ASSERT_TRUE(importMathFile(sandbox().write("other.tmmath", R"(<math>
        <channels><channel name="y" expression="'@RPM'"/></channels>
        <aliases><alias name="@rpm" isLocked="0"><channel name="ecu.speed"/></alias></aliases></math>)")));

    const eMathDefinitions now = currentDefinitions();
    ASSERT_EQ(now.channels.size(), 2U);
    EXPECT_EQ(now.channels[0].name, "bare");
    EXPECT_EQ(physicalValueAt("math.y", 0), 36);
    EXPECT_TRUE(now.constants.empty() && now.groups.empty() && now.reports.empty());
    EXPECT_EQ(now.aliases.size(), 10U);
    EXPECT_TRUE(std::all_of(now.aliases.begin(), now.aliases.end(), std::mem_fn(&eAlias::isLocked)));
    EXPECT_EQ(fileContent(theMathManager.filePath()), definitionsAsText());

    // The next project starts from the defaults again.
    ASSERT_TRUE(openMathFile(sandbox().write("next.tmmath", "<math/>")));
    EXPECT_EQ(theAliasManager.resolvedChannel(theAliasManager.findAlias("@RPM")), testChannelId("ecu.rpm"));
    EXPECT_EQ(theMathManager.findChannel("y"), -1);
}

TEST_F(MathFile, OnlyASuccessfulSaveOfTheProjectsFileClearsTheModifiedFlag)
{
    const wxString project = sandbox().write("project.tmmath", kFile);
    theMathManager.setFilePath(project);
    defineConstant("k", 1);
    {
        const eFileSizeLimit fullDisk(100);
        EXPECT_FALSE(theMathManager.saveMathXML(project));
    }
    EXPECT_EQ(sandbox().user.messages.size(), 1U);
    EXPECT_EQ(fileContent(project), kFile);
    EXPECT_TRUE(theMathManager.saveMathXML(sandbox().path("export.tmmath")));
    EXPECT_TRUE(theMathManager.isModified());
    EXPECT_TRUE(theMathManager.saveMathXML(project));
    EXPECT_FALSE(theMathManager.isModified());
}

TEST_F(MathFile, AFormulaTooLongIsLeftOutWithItsNameAndTheRestLoads)
{
    // A million terms: refused before the formula is split, so that it costs no more than reading the file, and kept
    // as it stands, so that saving loses none of the user's text.
    std::string terms;
    for (int i = 0; i < 1'000'000; ++i)
        terms += "1+";
    std::string text(kFile);
    text.insert(text.find("<channel name=\"bare\""), "<channel name=\"huge\" expression=\"" + terms + "1\"/>");

    for (const auto load : {loadMathFile, openMathFile, importMathFile}) {
        sandbox().user.warnings.clear();
        const wxString path = sandbox().write("huge.tmmath", text);
        ASSERT_TRUE(load(path));
        EXPECT_GE(theMathManager.findChannel("x"), 0);
        ASSERT_GE(theMathManager.findChannel("huge"), 0);
        ASSERT_EQ(sandbox().user.warnings.size(), 1U);
        EXPECT_EQ(sandbox().user.warnings[0], "The formula of math channel 'huge' in file '" + toUtf8(path) +
                                                  "' is too long. The channel is kept, but not computed.");
        EXPECT_EQ(theLogStore.samplesOf(theMathManager.channels()[theMathManager.findChannel("huge")].id), nullptr);
        const wxString saved = sandbox().path("saved.tmmath");
        ASSERT_TRUE(theMathManager.saveMathXML(saved));
        EXPECT_NE(fileContent(saved).find(terms + "1\""), std::string::npos);
    }

    text.insert(text.find("<channel name=\"bare\""), "<channel name=\"another\" expression=\"" + terms + "\"/>");
    sandbox().user.warnings.clear();
    ASSERT_TRUE(loadMathFile(sandbox().write("two.tmmath", text)));
    EXPECT_EQ(theMathManager.channels().size(), 4U);
    EXPECT_EQ(physicalValueAt("math.x", 0), 6000);
    ASSERT_EQ(sandbox().user.warnings.size(), 1U);
    EXPECT_NE(sandbox().user.warnings[0].find("The formulas of 2 math channels"), std::string::npos);
}

TEST_F(MathFile, OfTwoDefinitionsOfANameTheLastIsKeptAndTheOtherIsReported)
{
    // Names are told apart as the editors tell them apart: channels and aliases ignoring case, the others not.
    const wxString path = sandbox().write("twice.tmmath", R"(<math version="1">
  <channels><channel name="x" expression="1"/><channel name="X" expression="2"/><channel name="y" expression="3"/>
            <channel name="x" expression="4"/></channels>
  <constants><constant name="k" value="1"/><constant name="K" value="5"/><constant name="k" value="2"/></constants>
  <aliases><alias name="@a"><channel name="ecu.rpm"/></alias><alias name="@A"><channel name="ecu.speed"/></alias></aliases>
  <groups><group name="G"><member kind="channel" name="x"/></group>
          <group name="G"><member kind="channel" name="y"/></group></groups>
  <reports><report name="r" severity="0"/><report name="r" severity="2"/></reports>
</math>)");
    const std::string warning = "File '" + toUtf8(path) +
                                "' defines some names more than once: math channel 'x', constant 'k', alias '@a', "
                                "group 'G', report 'r'. Only the last definition of each is used.";

    for (const auto load : {loadMathFile, openMathFile, importMathFile}) {
        resetMaths();
        sandbox().user.warnings.clear();
        ASSERT_TRUE(load(path));
        ASSERT_EQ(sandbox().user.warnings, std::vector{warning});

        EXPECT_EQ(physicalValueAt("math.x", 0), 4);
        EXPECT_EQ(physicalValueAt("math.y", 0), 3);
        const std::vector<eMathConstant>& constants = theMathManager.constants();
        EXPECT_EQ(constants.at(theMathManager.findConstant("k")).value, 2);
        EXPECT_EQ(constants.at(theMathManager.findConstant("K")).value, 5);
        EXPECT_EQ(std::ranges::count(constants, wxString("k"), &eMathConstant::name), 1);
        EXPECT_EQ(theAliasManager.resolvedChannel(theAliasManager.findAliasIgnoringCase("@A")),
                  testChannelId("ecu.speed"));
        const std::vector<eTreeGroup>& groups = theTreeGroupManager.groups();
        const auto group = std::ranges::find(groups, wxString("G"), &eTreeGroup::name);
        ASSERT_NE(group, groups.end());
        EXPECT_EQ(std::ranges::count(groups, wxString("G"), &eTreeGroup::name), 1);
        const int y = theMathManager.channels()[theMathManager.findChannel("y")].id;
        EXPECT_EQ(group->members, (std::vector<eGroupMember>{{eMathKind::Channel, y}}));
        const std::vector<eReport>& reports = theReportManager.reports();
        ASSERT_EQ(std::ranges::count(reports, wxString("r"), &eReport::name), 1);
        EXPECT_EQ(reports.at(theReportManager.findReport("r")).severity, eSeverity::Error);
    }

    // Each manager's own loader speaks only of its own kinds, so loading one file block by block warns once of each.
    resetMaths();
    sandbox().user.warnings.clear();
    EXPECT_TRUE(theMathManager.loadMathXML(path) && theAliasManager.loadAliasXML(path));
    EXPECT_EQ(sandbox().user.warnings.size(), 2U);
    EXPECT_NE(sandbox().user.warnings.at(0).find("math channel 'x', constant 'k'. Only"), std::string::npos);
    EXPECT_NE(sandbox().user.warnings.at(1).find(": alias '@a'. Only"), std::string::npos);

    // Many repeats are counted rather than all named.
    std::string many = "<math><constants>";
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 8; ++i)
            many += "<constant name=\"c" + std::to_string(i) + "\"/>";
    sandbox().user.warnings.clear();
    ASSERT_TRUE(loadMathFile(sandbox().write("many.tmmath", many + "</constants></math>")));
    ASSERT_EQ(sandbox().user.warnings.size(), 1U);
    EXPECT_NE(sandbox().user.warnings[0].find("constant 'c4' and 3 more. Only"), std::string::npos);
}

TEST_F(MathFile, DefinitionsWithoutRoomAreReported)
{
    eMathDefinitions many;
    for (int i = 0; i <= kMaxMathChannels; ++i)
        many.channels.push_back({.name = wxString() << "c" << i});
    mergeDefinitions(many);
    EXPECT_EQ(std::ssize(theMathManager.channels()), kMaxMathChannels);
    EXPECT_EQ(sandbox().user.warnings.size(), 1U);
}

}  // namespace
