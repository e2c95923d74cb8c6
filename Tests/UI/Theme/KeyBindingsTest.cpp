#include "UI/Theme/KeyBindings.h"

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
