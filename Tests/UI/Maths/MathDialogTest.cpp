#include "UI/Maths/MathDialog.h"

#include "UI/Maths/EditorFixture.h"
#include "UI/Maths/FormulaView.h"
#include "UI/Theme/Colours.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace {

/// A letter for each character: "f", "c" and "k" in the colours of functions, channels and constants, "!" in red, "."
/// in the plain colour.
std::string coloursOf(wxRichTextCtrl& view)
{
    const std::pair<eRgb, char> letters[] = {{theMathFunctionColour, 'f'},
                                             {theMathChannelColour, 'c'},
                                             {theMathConstantColour, 'k'},
                                             {{255, 0, 0}, '!'},
                                             {kTextColour.rgb(), '.'}};
    std::string colours;
    for (long position = 0; position < view.GetLastPosition(); ++position) {
        wxRichTextAttr style;
        view.GetStyle(position, style);
        const auto found = std::ranges::find(letters, toRgb(style.GetTextColour()), &std::pair<eRgb, char>::first);
        colours += found == std::end(letters) ? '?' : found->second;
    }
    return colours;
}

class MathDialog : public EditorFixture {
protected:
    /// Edits the channel "a", which is defined with the formula first.
    int edit(const wxString& formula, const std::function<void()>& use)
    {
        defineConstant("k", 2);
        defineChannel("a", formula);
        eMathDialog dialog(nullptr, 0);
        m_dialog = &dialog;
        return run(dialog, use);
    }

    template <typename Control>
    Control& control(int id)
    {
        return dynamic_cast<Control&>(*m_dialog->FindWindow(id));
    }

    eFormulaView& formula() { return control<eFormulaView>(eMathDialog::kFormulaView); }
    wxRichTextCtrl& help() { return *findChildren<wxRichTextCtrl>(*m_dialog).back(); }
    void click(int id, int count = 1) { clickAt(control<wxWindow>(id), {20, 10}, 1, count); }

    /// Presses OK, and answers the question about the errors with a key.
    void confirmErrorsWith(const wxString& key)
    {
        onNextDialog([key](wxDialog&) { pressKeys(key); });
        pressButton(*m_dialog, wxID_OK);
    }

    static const eMathChannel& channel() { return theMathManager.channels().front(); }

    eMathDialog* m_dialog = nullptr;
};

}  // namespace

TEST_F(MathDialog, TypedNamesTakeTheirColoursAtADelimiterAndErrorsTurnRed)
{
    edit("", [&] {
        pressKeys("Return shift+Return");
        EXPECT_EQ(formula().GetValue(), "Write channel formula here...");

        click(eMathDialog::kFormulaView);
        typeText("abs");
        EXPECT_EQ(coloursOf(formula()), "...");
        typeText("('@RPM')*k+");
        pressKeys("Return");
        typeText("oops");
        EXPECT_EQ(formula().GetValue(), "abs('@RPM')*k+\noops");
        EXPECT_EQ(coloursOf(formula()), "fff..cccc...k......");

        pressKeys("shift+Return");
        EXPECT_EQ(coloursOf(formula()), "fff..cccc...k..!!!!");
        EXPECT_THAT(findChildren<wxStaticText>(*m_dialog),
                    testing::Contains(testing::Property(&wxStaticText::GetLabelText, "Unknown constant 'oops'")));

        pressKeys("ctrl+z");
        EXPECT_THAT(toUtf8(formula().GetValue()), testing::Not(testing::HasSubstr("oops")));
        pressKeys("Tab");
        EXPECT_TRUE(control<wxButton>(wxID_APPLY).HasFocus());
    });
    EXPECT_EQ(channel().expression, "");
}

TEST_F(MathDialog, ColoursCountCharactersAndTheChannelItselfIsACircle)
{
    defineConstant(fromUtf8("größe"), 1);
    edit(fromUtf8("größe*'math.a'"), [&] {
        EXPECT_EQ(coloursOf(formula()), "kkkkk..cccccc.");
        pressButton(*m_dialog, wxID_APPLY);
        EXPECT_THAT(coloursOf(formula()), testing::MatchesRegex("kkkkk\\..!!!!!!."));
    });
}

TEST_F(MathDialog, NamesAreFoundExplainedAndInsertedFromTheLists)
{
    const int result = edit("", [&] {
        click(eMathDialog::kFunctionSearch);
        typeText("M");  // "multiply" begins with it, and comes before "min" and "max"
        EXPECT_EQ(control<wxListBox>(eMathDialog::kFunctionList).GetStringSelection(), "multiply (*)");
        EXPECT_THAT(coloursOf(help()), testing::StartsWith("ffffffff."));
        pressKeys("Return");
        EXPECT_EQ(control<wxTextCtrl>(eMathDialog::kFunctionSearch).GetValue(), "Search function...");

        click(eMathDialog::kChannelSearch);
        typeText("@sp");
        EXPECT_THAT(toUtf8(help().GetValue()),
                    testing::StartsWith("@SPEED\nAlias: @SPEED\nDefault unit = [km/h]\nPossible inline conversions: \n"
                                        "[m/s]\n"));
        EXPECT_EQ(control<wxListBox>(eMathDialog::kFunctionList).GetSelection(), wxNOT_FOUND);
        pressKeys("Return");
        typeText("+");

        auto& channels = control<wxListBox>(eMathDialog::kChannelList);
        channels.SetStringSelection(channelLongName(testChannelId("ecu.speed")));
        channels.SetFocus();
        pressKeys("Return");
        ASSERT_TRUE(m_dialog->IsModal());
        EXPECT_TRUE(channels.HasFocus());

        formula().WriteText(", ");
        click(eMathDialog::kConstantList, 2);
        EXPECT_EQ(help().GetValue(), "k = 2.000[]");
        EXPECT_EQ(formula().GetValue(), "multiply( '@SPEED' + 'ecu.speed[km/h]' , k ");
        EXPECT_EQ(coloursOf(formula()), "ffffffff...cccccc.....ccccccccc..........k.");
        typeText(")");
        pressButton(*m_dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(physicalValueAt("math.a", 100), 144);
}

TEST_F(MathDialog, OkStoresEverySetting)
{
    edit("'@RPM'", [&] {
        typeText("b\tnote\t");
        pressKeys("Down Down Tab Down Tab End Tab Home");
        pressButton(*m_dialog, wxID_OK);
    });
    EXPECT_EQ(std::tie(channel().name, channel().description, channel().unit), std::tuple("b", "note", "m/s"));
    EXPECT_EQ(channel().decimals, 7);
    EXPECT_EQ(channel().frequencyIndex, kFrequency1Hz);
    EXPECT_EQ(physicalValueAt("math.b", 600), 3000);
}

TEST_F(MathDialog, NothingIsStoredWhenTheNameIsRefusedOrTheUserGoesBackToTheErrors)
{
    const int result = edit("1", [&] {
        defineChannel("taken", "2");
        expectRefusals(*m_dialog, {{{" "}, "Channel name can't be empty"},
                                   {{"TAKEN"}, "This channel name is already taken"},
                                   {{" taken "}, "This channel name is already taken"},
                                   {{"it's"}, "Channel name cannot contain apostrophes"}});
        fillFields(*m_dialog, {"b", "note"});
        formula().SetValue("1 +");
        confirmErrorsWith("Return");
        EXPECT_TRUE(m_dialog->IsModal());
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(std::tie(channel().name, channel().description, channel().expression), std::tuple("a", "", "1"));
}

TEST_F(MathDialog, ANameIsStoredWithoutTheBlanksAroundIt)
{
    edit("1", [&] {
        fillFields(*m_dialog, {"  b  "});
        pressButton(*m_dialog, wxID_OK);
    });
    EXPECT_EQ(channel().name, "b");
}

TEST_F(MathDialog, SkipStoresAFaultyFormulaAndAltAAddsABlankChannel)
{
    const int result = edit("1", [&] {
        pressKeys("alt+a");
        formula().SetValue("1 +");
        confirmErrorsWith("Escape");
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(channel().expression, "1 +");
    EXPECT_EQ(theMathManager.channels().size(), 2U);
}
