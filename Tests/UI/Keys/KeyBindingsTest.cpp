#include "UI/Keys/KeyBindings.h"

#include "Support/Sandbox.h"

TEST(KeyBindings, NameTheirKeys)
{
    const std::pair<eKeyChord, const char*> cases[] = {
        {theKeyBindings.entry(eKEY_GRAPH_LOG_MOVE_SELECTION_UP), "Alt+Page Up"},
        {theKeyBindings.entry(eKEY_GLOBAL_DUPLICATE_PANE), "Ctrl+Shift+F9"},
        {theKeyBindings.entry(eKEY_GLOBAL_HIDE_SIDE_PANE), "Alt+`"},
        {theKeyBindings.entry(eKEY_GLOBAL_ABOUT), ""},
        {{331, true, true, true}, "Ctrl+Alt+Shift+Numpad 7"},
        {{392}, "Div"},
        {{WXK_NUMPAD_ENTER, true}, "Ctrl+"},
    };
    for (const auto& [chord, text] : cases)
        EXPECT_EQ(eKeyBindings::keyText(chord), text);
    EXPECT_EQ(theKeyBindings.keyTextUpperByName("Move selected graph up"), "Alt+PGUP");
    EXPECT_EQ(theKeyBindings.keyTextUpperByName("Fly"), "undefined");
}

TEST(KeyBindings, StartWithTheDefaultOfEveryAction)
{
    const struct {
        int action;
        const char* name;
        const char* keys;
    } defaults[] = {
        {0, "Toggle log", "Space"},
        {1, "Zoom in", "Up"},
        {2, "Zoom out", "Down"},
        {3, "Move right", "Right"},
        {4, "Move left", "Left"},
        {5, "Move right large step", "Ctrl+Right"},
        {6, "Move left large step", "Ctrl+Left"},
        {7, "Move right large step with selection", "Ctrl+Shift+Right"},
        {8, "Move left large step with selection", "Ctrl+Shift+Left"},
        {9, "Move screen right", "Shift+Right"},
        {10, "Move screen left", "Shift+Left"},
        {11, "Set zoom 100%", "Ctrl+0"},
        {12, "Zoom extents", "Z"},
        {13, "Set cursor at start", "Home"},
        {14, "Set cursor at end", "End"},
        {15, "Change selection up", "Page Up"},
        {16, "Change selection down", "Page Down"},
        {17, "Move selected graph up", "Alt+Page Up"},
        {18, "Move selected graph down", "Alt+Page Down"},
        {19, "Change channel", "E"},
        {20, "Create graph", "C"},
        {21, "Insert channels", "Insert"},
        {22, "Delete channel", "Delete"},
        {23, "Delete graph", "Shift+Delete"},
        {24, "Group selection", "Ctrl+G"},
        {25, "Ungroup selection", "Ctrl+U"},
        {26, "Toggle autoscale", "A"},
        {27, "Add bookmark", "Ctrl+T"},
        {28, "Toggle dots", "Shift+S"},
        {29, "Toggle grid", "G"},
        {30, "Toggle distance/time", "T"},
        {31, "Hide plot", "H"},
        {32, "Channel properties", "Return"},
        {33, "Axis properties", "Shift+Return"},
        {34, "Increase line width", "="},
        {35, "Decrease line width", "-"},
        {36, "Find minimum", "M"},
        {37, "Find maximum", "Shift+M"},
        {38, "Fit Y-axis", "Y"},
        {39, "Fit all Y-axes", "Shift+Y"},
        {40, "Toggle autoscale for all axes", "Shift+A"},
        {41, "File->Open log", "Ctrl+O"},
        {42, "File->Clear log", "Ctrl+X"},
        {43, "File->New/Open project", "Ctrl+N"},
        {44, "File->Save project", "Ctrl+S"},
        {45, "File->Save project as", "Ctrl+Shift+S"},
        {46, "File->Pack project", "Ctrl+Shift+P"},
        {47, "File->Import project", "Ctrl+Shift+I"},
        {48, "File->Show full screen", "Ctrl+F"},
        {49, "File->Exit", "Alt+X"},
        {50, "Help->View help", "F1"},
        {51, "Help->About", ""},
        {52, "Tools->Customize keys", ""},
        {53, "Tools->Lap Editor", "F5"},
        {54, "Tools->Maths Editor", "F7"},
        {55, "Tools->Coach Mode", "F8"},
        {56, "Tools->Options", "Ctrl+Shift+O"},
        {57, "Desktops->Select desktop 1", "Ctrl+1"},
        {58, "Desktops->Select desktop 2", "Ctrl+2"},
        {59, "Desktops->Select desktop 3", "Ctrl+3"},
        {60, "Desktops->Select desktop 4", "Ctrl+4"},
        {61, "Desktops->Select desktop 5", "Ctrl+5"},
        {62, "Desktops->Select desktop 6", "Ctrl+6"},
        {63, "Desktops->Select desktop 7", "Ctrl+7"},
        {64, "Desktops->Select desktop 8", "Ctrl+8"},
        {65, "Desktops->Select desktop 9", "Ctrl+9"},
        {66, "Desktops->Open desktops template", ""},
        {67, "Desktops->Save desktops template", ""},
        {68, "Desktops->Add new panel", "F9"},
        {69, "Desktops->Close panel", "Ctrl+F4"},
        {70, "Desktops->Replace panel", "Shift+F9"},
        {71, "Desktops->Duplicate panel", "Ctrl+Shift+F9"},
        {72, "Desktops->Next desktop", "Ctrl+Tab"},
        {73, "Desktops->Previous desktop", "Ctrl+Shift+Tab"},
        {74, "Desktops->Next desktop #2", "Ctrl+Page Down"},
        {75, "Desktops->Previous desktop #2", "Ctrl+Page Up"},
        {76, "Windows->Next window", "Tab"},
        {77, "Windows->Previous window", "Shift+Tab"},
        {78, "Desktops->Toggle panel full size", "F6"},
        {79, "Desktops->Toggle side panel", "Ctrl+L"},
        {80, "Desktops->Show side panel", "Alt+1"},
        {81, "Desktops->Hide side panel", "Alt+`"},
        {82, "Desktops->Add Graph Log panel", ""},
    };
    ASSERT_EQ(std::size(defaults), theKeyBindings.entries().size());
    for (const auto& [action, name, keys] : defaults) {
        const eKeyBinding& binding = theKeyBindings.entry(static_cast<eKey>(action));
        EXPECT_EQ(binding.action, action);
        EXPECT_EQ(binding.name, name) << action;
        EXPECT_EQ(eKeyBindings::keyText(binding), keys) << name;
        EXPECT_EQ(binding.group, action <= eKEY_GRAPH_LOG_TOGGLE_AUTOSCALE_ALL ? eKeyGroup::GraphLog : eKeyGroup::Menu);
    }
}

TEST(KeyBindings, MatchModifiersUnlessToldToIgnoreThem)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = WXK_RIGHT;
    event.SetShiftDown(true);
    EXPECT_FALSE(theKeyBindings.matches(eKEY_GRAPH_LOG_MOVE_RIGHT, event));
    EXPECT_FALSE(theKeyBindings.matches(eKEY_GRAPH_LOG_MOVE_RIGHT, event, true, true, false));
    EXPECT_TRUE(theKeyBindings.matches(eKEY_GRAPH_LOG_MOVE_RIGHT, event, false, false, true));
    EXPECT_FALSE(theKeyBindings.matches(eKEY_NONE, event, true, true, true));
    EXPECT_EQ(theKeyBindings.findByEvent(event, false), eKEY_GRAPH_LOG_MOVE_SCREEN_RIGHT);
    EXPECT_EQ(theKeyBindings.findByEvent(event, true), eKeyBindings::kNotFound);
}

TEST(KeyBindings, NeverRunAnUnboundAction)
{
    const wxKeyEvent cyrillicLetter(wxEVT_KEY_DOWN);
    EXPECT_FALSE(theKeyBindings.matches(eKEY_GLOBAL_ABOUT, cyrillicLetter));
    EXPECT_EQ(theKeyBindings.findByEvent(cyrillicLetter, true), eKeyBindings::kNotFound);
    EXPECT_EQ(theKeyBindings.find({}, eKeyGroup::Menu), eKeyBindings::kNotFound);
}

TEST(KeyBindings, RefuseReservedAndCollidingKeys)
{
    EXPECT_EQ(theKeyBindings.find({WXK_NUMPAD5}, eKeyGroup::Menu), eKeyBindings::kNotFound);
    EXPECT_EQ(theKeyBindings.find({'O', true}, eKeyGroup::GraphLog), eKEY_GLOBAL_OPEN_LOG);
    EXPECT_FALSE(eKeyBindings::isAllowed(true, {'A'}));
    EXPECT_TRUE(eKeyBindings::isAllowed(true, {WXK_F5}));
    EXPECT_TRUE(eKeyBindings::isAllowed(false, {'A'}));

    theKeyBindings.validate();
    EXPECT_TRUE(sandbox().user.messages.empty());

    theKeyBindings.setKeyByEnumName("eKEY_GRAPH_LOG_ZOOM_IN", {'5'});
    theKeyBindings.setKeyByEnumName("eKEY_GLOBAL_ABOUT", {'Z'});
    theKeyBindings.validate();
    EXPECT_THAT(sandbox().user.messages, testing::ElementsAre("Zoom in uses a forbidden shortcut \"5\"",
                                                              "Z(Help->About) is already assigned to Zoom extents"));
}
