#include "Engine/Maths/ReportManager.h"
#include "Support/Gui/ChooserChannels.h"
#include "UI/Maths/AliasDialog.h"
#include "UI/Maths/ConstantEditor.h"
#include "UI/Maths/EditorFixture.h"
#include "UI/Maths/ReportDialog.h"

#include <wx/listbox.h>
#include <wx/stattext.h>

using ConstantEditor = EditorFixture;
using AliasDialog = EditorFixture;
using ReportDialog = EditorFixture;

TEST_F(ConstantEditor, OpenAndOkChangeNothing)
{
    for (const eMathConstant& constant :
         {eMathConstant{.name = "a", .value = 1234567.891, .unit = "km/h"},
          eMathConstant{.name = "b", .value = -1e-7, .unit = "furlong"}, eMathConstant{.name = "B", .value = 1e22}}) {
        eConstantEditor editor(nullptr, theMathManager.addConstant(constant));
        onNextDialog([](wxDialog&) { pressKeys("Return"); });
        ASSERT_EQ(editor.ShowModal(), wxID_OK);
        EXPECT_EQ(editor.name(), constant.name);
        EXPECT_EQ(editor.value(), constant.value);
        EXPECT_EQ(editor.unitText(), constant.unit);
    }
}

TEST_F(ConstantEditor, RefusesBadNamesAndValues)
{
    const std::string illegal = "Constant value contains illegal characters";
    const std::string operators = "Constant name cannot contain operators, brackets, commas or apostrophes";
    defineConstant("taken", 1);
    eConstantEditor editor(nullptr, -1);
    const int result = run(editor, [&] {
        expectRefusals(editor,
                       {{{"", "x"}, "Constant name can't be empty; " + illegal},
                        {{" a", "1"}, "Constant name cannot contain spaces; Constant name cannot start with number"},
                        {{"-a"}, "Constant name cannot start with number"},
                        {{"g-force"}, operators},
                        {{"k(1)"}, operators},
                        {{"it's"}, operators},
                        {{"a\tb"}, operators},
                        {{wxString('a', 101)}, "This constant name is too long"},
                        {{"taken"}, "This constant name is already taken"},
                        {{"k", "1.2.3"}, illegal},
                        {{"k", "-"}, illegal},
                        {{"k", "1e999"}, illegal},
                        {{"k", "1,5"}, illegal}});
        fillFields(editor, {wxString('_', 100), ""});
        pressButton(editor, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(editor.value(), 0);
}

TEST(ConstantText, HasThreeDecimalsAndMoreWhereTheValueHasThem)
{
    const std::pair<eMathConstant, const char*> cases[] = {{{.value = 2, .unit = "s"}, "2.000[s]"},
                                                           {{.value = -1.5}, "-1.500[]"},
                                                           {{.value = 0.00015}, "0.00015[]"},
                                                           {{.value = 1.0 / 3}, "0.333333333[]"},
                                                           {{.value = 5.67e-8, .unit = "W"}, "5.67e-08[W]"},
                                                           {{.value = -0.0}, "0.000[]"}};
    for (const auto& [constant, text] : cases)
        EXPECT_EQ(constantValueText(constant), text);
}

TEST_F(ConstantEditor, AQuantityAloneIsNoUnit)
{
    eConstantEditor editor(nullptr, theMathManager.addConstant({.name = "k", .unit = "s"}));
    run(editor, [&] {
        pressKeys("Tab Tab Down");
        EXPECT_EQ(findChildren<wxListBox>(editor)[0]->GetStringSelection(), "Speed");
        EXPECT_EQ(editor.unitText(), "");
        pressKeys("Tab Down");
        EXPECT_EQ(editor.unitText(), "m/s");
    });
}

TEST_F(AliasDialog, ChecksBeforeItStoresAndRecomputes)
{
    const int slot = theAliasManager.addAlias("@MINE", {"ecu.rpm"});
    defineChannel("a", "'@MINE'");
    eAliasDialog dialog(nullptr, slot, false);
    run(dialog, [&] {
        expectRefusals(dialog, {{{" ", ""}, "Alias name can't be empty; An alias needs at least one channel"},
                                {{"@rpm", "ecu.speed"}, "This alias name is already taken"},
                                {{"ECU.rpm"}, "This name belongs to a channel"},
                                {{"a'b"}, "Alias name cannot contain apostrophes or square brackets"},
                                {{"@MINE", "@SPEED"}, "An alias cannot stand for another alias"}});
        EXPECT_EQ(physicalValueAt("math.a", 100), 3000);
        fillFields(dialog, {"@Mine", "other.device", " ecu.speed"});
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(theAliasManager.aliasName(slot), "@Mine");
    EXPECT_EQ(physicalValueAt("math.a", 100), 36);
}

TEST_F(AliasDialog, ALockedAliasTakesFurtherChannelsFromAChooserWithoutAliases)
{
    const int slot = theAliasManager.findAlias("@RPM");
    eAliasDialog dialog(nullptr, slot, true);
    run(dialog, [&] {
        const std::vector<wxTextCtrl*> fields = findChildren<wxTextCtrl>(dialog);
        EXPECT_FALSE(fields[0]->IsEnabled() || fields[1]->IsEnabled());
        chooseNext("speed");
        pressKeys("F4");
        EXPECT_TRUE(waitUntil([&] { return !fields[2]->IsEmpty(); }));
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(theAliasManager.aliases()[slot].channels, (eAliasChannels{"ecu.rpm", "ecu.speed"}));
}

TEST_F(ReportDialog, ChecksBeforeItStoresAndShowsTheExpressionAsItIsTyped)
{
    theReportManager.addReport({.name = "taken"});
    const int id = theReportManager.addReport({.name = "Hot", .conditions = {{{}, {}, {.channel = "other.device"}}}});
    eReportDialog dialog(nullptr, 1);
    run(dialog, [&] {
        expectRefusals(dialog, {{{""}, "Report name can't be empty"},
                                {{"taken"}, "This report name is already taken"},
                                {{"Hot", "-1"}, "The threshold must be a number of seconds, 0 or more"},
                                {{"Hot", "1e7"}, "The threshold can be 4294967 seconds at most"},
                                {{"Hot", "0.5", "nope", "x"},
                                 "Unknown channel 'nope'; The value of condition 1 is not a number"}});
        EXPECT_EQ(theReportManager.reports()[1].threshold, 0);

        pressKeys("Tab Down Tab Tab");
        typeText("@RPM");
        pressKeys("Tab Tab Down Tab");
        typeText("2.5");
        pressKeys("Tab Down");
        EXPECT_EQ(findChildren<wxStaticText>(dialog).back()->GetLabelText(),
                  "Expression: @RPM < 2.5 or other.device > 0");
        pressButton(dialog, wxID_OK);
    });
    const eReport expected{
        .id = id,
        .name = "Hot",
        .threshold = 250,
        .severity = eSeverity::Warning,
        .conditions = {{{"@RPM", eComparison::Less, 2.5, eLogicalOperator::Or}, {}, {.channel = "other.device"}}}};
    EXPECT_EQ(theReportManager.reports()[1], expected);
}
