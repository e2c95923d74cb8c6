// The channel chooser and the tree list at the sizes a full registry and a long bookmark list give them.
//
// chooserKeystrokeOfAFullRegistry: narrowing the list of every channel by one typed letter, against drawing the
// chooser once. Less than 1 is wanted: the list follows the keys faster than the screen could show it.
// treeListPageOf20000Rows: drawing a page of a tree of 20,000 rows, against the same page of a tree of 200.
// About 1 is wanted: only the rows on show cost anything.
#include "Engine/Base/Trace.h"
#include "Support/ResetEngine.h"
#include "Support/TestChannels.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Theme/Scale.h"
#include "UI/Widgets/ChannelChooser.h"
#include "UI/Widgets/ChooseChannelDialog.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"
#include "Yardstick.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

constexpr int kRounds = 20;
constexpr int kDeviceChannels = 3500;  // with the logger and standard channels, the registry is full

/// Until the window can be drawn, or a few seconds have passed.
void showAndSettle(wxTopLevelWindow& window)
{
    window.Show();
    for (int i = 0; i < 300 && !captureWindow(&window).IsOk(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    wxTheApp->Yield(true);
}

void draw(wxWindow& window)
{
    if (!captureWindow(&window).IsOk())
        throw std::runtime_error("the window is not on the screen");
}

void chooserKeystrokeOfAFullRegistry(benchmark::State& state)
{
    std::vector<eTestChannel> channels;
    for (int i = 0; i < kDeviceChannels; ++i)
        channels.push_back({.name = formatText("group%d.channel%04d", i % 40, i).ToStdString()});
    declareChannels(channels);

    {
        eChooseChannelDialog dialog(nullptr, 0, kAllSlots, false, false, true, {400, 600});
        dialog.updateList({});
        showAndSettle(dialog);
        auto* search = dynamic_cast<wxTextCtrl*>(dialog.FindFocus());
        if (!search)
            throw std::runtime_error("the search field has no focus");

        bool shortText = false;
        measureAgainst(
            state,
            [&] {
                // One letter more or less; the field's change rebuilds the list as a keystroke does.
                shortText = !shortText;
                search->SetValue(shortText ? "channel1" : "channel12");
            },
            [&] { draw(dialog); });
        long listed = 0;
        if (!dialog.GetTitle().AfterLast(' ').BeforeFirst(']').ToLong(&listed) || listed < kDeviceChannels)
            throw std::runtime_error("the chooser does not list every channel");
    }
    resetEngine();
}

/// A page of a tree of that many rows, scrolled to its middle.
class eLongTree {
public:
    explicit eLongTree(int rows)
    {
        m_tree->AddColumn("Bookmark", 200);
        m_tree->AddColumn("Time", 100, wxALIGN_RIGHT);
        const wxTreeItemId root = m_tree->AddRoot("root");
        wxTreeItemId middle;
        for (int i = 0; i < rows; ++i) {
            const wxTreeItemId item = m_tree->AppendItem(root, formatText("Bookmark %d", i));
            m_tree->SetItemText(item, 1, formatText("%d.%03d", i / 1000, i % 1000));
            if (i == rows / 2)
                middle = item;
        }
        showAndSettle(*m_frame);
        m_tree->ScrollTo(middle);
        wxTheApp->Yield(true);
    }

    ~eLongTree() { m_frame->Destroy(); }

    eLongTree(const eLongTree&) = delete;
    eLongTree& operator=(const eLongTree&) = delete;

    void drawPage() { draw(*m_tree->GetMainWindow()); }

private:
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxDefaultPosition, scaledSize({420, 600}));
    wxTreeListCtrl2* m_tree =
        new wxTreeListCtrl2(m_frame, wxID_ANY, wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
};

void treeListPageOf20000Rows(benchmark::State& state)
{
    eLongTree longTree(20'000);
    eLongTree shortTree(200);
    measureAgainst(
        state, [&] { longTree.drawPage(); }, [&] { shortTree.drawPage(); });
}

}  // namespace

BENCHMARK(chooserKeystrokeOfAFullRegistry)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(treeListPageOf20000Rows)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
