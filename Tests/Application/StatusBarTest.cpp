#include "Application/StatusBar.h"

#include "Support/Gui/Windows.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Theme/Colours.h"

#include <gtest/gtest.h>

namespace {

constexpr eRgb kHintBox{255, 240, 183};
constexpr eRgb kRed{255, 0, 0};
constexpr eRgb kYellow{255, 255, 0};

class StatusBar : public testing::Test {
protected:
    StatusBar()
    {
        frame->SetClientSize(700, 100);
        new wxPanel(frame, wxID_ANY, {0, 50}, {700, 50});
        bar->SetSize(0, 0, 700, bar->height());
        showAndWait(*frame);
    }

    void addField(int width, const wxString& hint, bool visible = true)
    {
        bar->addField({.width = width,
                       .label = "Laps: ",
                       .value = "far too long to fit into the field",
                       .hint = hint,
                       .textColour = *wxWHITE,
                       .background = *wxBLUE,
                       .visible = visible});
    }

    /// Of the row above the text; -1 when the colour is not there.
    [[nodiscard]] int firstColumnOf(eRgb colour, int from = 0) const
    {
        pumpEvents();
        const wxImage picture = captureWindow(bar);
        for (int x = from; x < picture.GetWidth(); ++x) {
            if (eRgb{picture.GetRed(x, 1), picture.GetGreen(x, 1), picture.GetBlue(x, 1)} == colour)
                return x;
        }
        return -1;
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Status");
    eStatusBar* bar = new eStatusBar(frame);
};

}  // namespace

TEST_F(StatusBar, AHintShowsOverThePaintedFieldAndGoesWithTheMouse)
{
    addField(100, {});
    addField(70, "hidden", false);
    addField(50, "second");
    eStatusIndicators tooMany{.glyphs = wxString(L'\u25CF', 40), .colours = {*wxGREEN}};
    tooMany.colourIndexes[3] = 200;
    bar->setFieldIndicators(2, tooMany);
    bar->setFieldValue(5, "no such field");
    EXPECT_EQ(firstColumnOf(toRgb(*wxBLUE), 102), 104);

    moveMouse(*bar, {101, 8});
    EXPECT_EQ(firstColumnOf(kHintBox), -1);
    moveMouse(*bar, {104, 8});
    moveMouse(*bar, {130, 8});
    EXPECT_TRUE(waitUntil([&] { return firstColumnOf(kHintBox) == 105; }));
    saveScreenshot(*frame, "status-hint");

    moveMouse(*frame, {130, 80});
    EXPECT_TRUE(waitUntil([&] { return firstColumnOf(kHintBox) == -1; }));
}

TEST_F(StatusBar, AlarmLabelsRepaintOnlyWhenTheyChange)
{
    int paints = 0;
    bar->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const auto repaints = [&](const eAlarmLabels& labels) {
        xdotool("sleep 0.05");
        paints = 0;
        bar->showAlarmLabels(labels);
        bar->Update();
        return paints > 0;
    };

    EXPECT_FALSE(repaints({{}, kYellow, {}}));
    EXPECT_TRUE(repaints({{" Oil pressure ", " Water "}, kRed, {255, 255, 255}}));
    EXPECT_EQ(firstColumnOf(kRed), 300);
    saveScreenshot(*frame, "status-alarms");
    EXPECT_FALSE(repaints({{" Oil pressure ", " Water "}, kRed, {255, 255, 255}}));
    EXPECT_TRUE(repaints({{" Oil pressure ", " Water "}, kYellow, {}}));
    EXPECT_TRUE(repaints({{}, kYellow, {}}));
    EXPECT_EQ(firstColumnOf(kYellow), -1);
    bar->Destroy();
}
