#include "Engine/Base/Contrast.h"
#include "Support/Gui/Windows.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListItem.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"
#include "UI/Widgets/TreeList/TreeListPainter.h"

#include <map>

#include <gmock/gmock.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbase.h>
#include <wx/textctrl.h>

using testing::ElementsAre;

namespace {

/// Engine (rpm, boost), Brakes (bias), Chassis (damper, droop), all expanded, under a hidden root.
class TreeList : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree->AddColumn("Name", 200, wxALIGN_LEFT, -1, true, true);
        m_tree->AddColumn("Value", 120, wxALIGN_RIGHT, -1, true, true);
        const wxTreeItemId root = m_tree->AddRoot("root");
        wxTreeItemId group;
        for (const wxString name : {"Engine", "rpm", "boost", "Brakes", "bias", "Chassis", "damper", "droop"}) {
            const bool isGroup = wxIsupper(name[0]);
            m_items[name] = m_tree->AppendItem(isGroup ? root : group, name);
            m_tree->SetItemText(m_items[name], 1, isGroup ? "" : "12.5");
            if (isGroup)
                group = m_items[name];
        }
        m_tree->ExpandAll(root);
        showAndWait(*m_frame);
    }

    /// Notes each event of the type as `label` and its item's name.
    template <typename Tag>
    void record(const Tag& type, const wxString& label)
    {
        m_frame->Bind(type, [this, label](wxTreeEvent& event) {
            m_events.push_back(label + " " + m_tree->GetItemText(event.GetItem()));
            event.Skip();
        });
    }

    wxPoint pointOf(const wxString& name, int column = 0)
    {
        wxRect row;
        m_tree->GetBoundingRect(m_items.at(name), row);
        return {column == 0 ? row.x + 20 : 260, row.y + row.height / 2};
    }

    void click(const wxString& name, int column = 0, const wxString& modifier = {})
    {
        moveMouse(rows(), pointOf(name, column));
        xdotool(modifier.empty() ? wxString("click 1") : "keydown " + modifier + " click 1 keyup " + modifier);
    }

    wxString selection() const
    {
        wxArrayTreeItemIds selected;
        m_tree->GetSelections(selected);
        wxString names;
        for (std::size_t i = 0; i < selected.size(); ++i)
            names << (i > 0 ? " " : "") << m_tree->GetItemText(selected[i]);
        return names;
    }

    wxTreeListMainWindow2& rows() const { return *m_tree->GetMainWindow(); }

    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxDefaultPosition, wxSize(420, 360));
    wxTreeListCtrl2* m_tree = new wxTreeListCtrl2(m_frame, wxID_ANY,
                                                  wxTR_HAS_BUTTONS | wxTR_MULTIPLE | wxTR_ROW_LINES | wxTR_HIDE_ROOT |
                                                      wxTR_COLUMN_SEPARATORS | wxTR_FULL_ROW_HIGHLIGHT);
    std::map<wxString, wxTreeItemId> m_items;
    std::vector<wxString> m_events;
};

}  // namespace

TEST_F(TreeList, ClicksSelectRangesAndSingleItems)
{
    m_tree->Collapse(m_items["Brakes"]);
    click("boost");
    click("damper", 0, "shift");
    EXPECT_EQ(selection(), "boost Brakes Chassis damper");
    saveScreenshot(*m_frame, "TreeList");

    click("Engine", 1, "ctrl");  // the release must not undo what the press did
    EXPECT_EQ(selection(), "Engine boost Brakes Chassis damper");
    click("boost", 1);
    EXPECT_EQ(selection(), "boost");
    EXPECT_EQ(m_tree->GetCurrentColumn(), 1);

    clickAt(rows(), rows().buttonRect(*wxTreeListItem2::of(m_items["Brakes"])).GetPosition() + wxPoint(4, 4));
    EXPECT_TRUE(m_tree->IsExpanded(m_items["Brakes"]));
    m_tree->SelectAll();
    EXPECT_EQ(selection(), "Engine rpm boost Brakes bias Chassis damper droop");
}

TEST_F(TreeList, KeysMoveExtendAndFold)
{
    m_tree->SetFocus();
    const std::pair<const char*, const char*> steps[] = {{"End", "Engine"},  // the first key only picks the first row
                                                         {"Down shift+Down shift+Down", "rpm boost Brakes"},
                                                         {"shift+Up shift+Up", "rpm"},
                                                         {"ctrl+Down ctrl+Down space", "rpm Brakes"},
                                                         {"Left Down", "Chassis"},
                                                         {"Right BackSpace BackSpace", "Brakes"},
                                                         {"Return Down", "bias"},
                                                         {"End", "droop"},
                                                         {"Prior", "Engine"},
                                                         {"Next", "droop"}};
    for (const auto& [keys, selected] : steps) {
        pressKeys(keys);
        EXPECT_EQ(selection(), selected) << keys;
    }
}

TEST_F(TreeList, TypingFindsItemsEvenFromInsideACollapsedBranch)
{
    click("rpm");
    m_tree->Collapse(m_items["Engine"]);
    EXPECT_FALSE(m_tree->FindItem(m_items["rpm"], "z", eFIND_IN_EXPANDED | eFIND_PREFIX).IsOk());
    typeText("d");
    EXPECT_EQ(selection(), "damper");
    EXPECT_EQ(m_tree->FindItem(m_items["droop"], "b", eFIND_PREFIX), m_items["boost"]);
}

TEST_F(TreeList, LettersTypedWithoutAPauseAreOneSearch)
{
    m_tree->SelectItem(m_items["Engine"]);

    // No event loop runs between the keys, so the pause cannot come however slow the machine is.
    const std::pair<char, const char*> steps[] = {{'b', "boost"}, {'R', "Brakes"}, {'a', "Brakes"}, {'z', "Brakes"}};
    for (const auto& [letter, selected] : steps) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = letter;
        rows().ProcessWindowEvent(key);
        EXPECT_EQ(selection(), selected) << letter;
    }
}

TEST_F(TreeList, ALabelIsEditedInPlace)
{
    record(wxEVT_TREE_END_LABEL_EDIT, "end");
    const auto editors = [&] { return findChildren<wxTextCtrl>(*m_tree).size(); };
    m_tree->SelectItem(m_items["bias"]);
    m_tree->SetCurrentColumn(0);
    click("bias");
    ASSERT_TRUE(waitUntil([&] { return editors() == 1; }));
    pressKeys("ctrl+a");
    typeText("balance");
    saveScreenshot(*m_frame, "TreeListEditing");
    pressKeys("Return");
    EXPECT_EQ(m_tree->GetItemText(m_items["bias"]), "balance");

    m_tree->EditLabel(m_items["rpm"], 1);
    typeText("9");
    m_tree->EditLabel(m_items["boost"], 1);  // cancels the first
    pumpEvents();
    pressKeys("End 7");
    click("droop");  // accepts the second
    EXPECT_EQ(m_tree->GetItemText(m_items["rpm"], 1), "12.5");
    EXPECT_EQ(m_tree->GetItemText(m_items["boost"], 1), "12.57");
    EXPECT_THAT(m_events, ElementsAre("end bias", "end rpm", "end boost"));
    EXPECT_TRUE(waitUntil([&] { return editors() == 0; }));

    m_frame->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [](wxTreeEvent& event) { event.Veto(); });
    m_tree->EditLabel(m_items["rpm"], 0);
    EXPECT_EQ(editors(), 0u);
}

TEST_F(TreeList, ADropNamesItsTargetAndKeepsTheSelection)
{
    record(wxEVT_TREE_BEGIN_DRAG, "begin");
    record(wxEVT_TREE_END_DRAG, "drop");
    m_tree->SelectItem(m_items["rpm"], m_items["boost"]);
    dragMouse(rows(), pointOf("rpm"), pointOf("Chassis"));
    EXPECT_EQ(selection(), "rpm boost");
    dragMouse(rows(), pointOf("bias"), pointOf("bias") + wxPoint(3, 0));
    m_tree->SetDragEnabled(false);
    dragMouse(rows(), pointOf("droop"), pointOf("Engine"));
    EXPECT_THAT(m_events, ElementsAre("begin rpm", "drop Chassis"));
}

TEST_F(TreeList, HandlersMayDeleteTheItemsTheyAreToldAbout)
{
    record(wxEVT_TREE_ITEM_ACTIVATED, "activated");
    clickAt(rows(), {100, 280}, 1, 2);
    EXPECT_THAT(m_events, ElementsAre());

    m_frame->Bind(wxEVT_TREE_ITEM_ACTIVATED, [&](wxTreeEvent& event) {
        m_tree->Delete(event.GetItem());
        event.Skip(false);
    });
    clickAt(rows(), pointOf("Brakes"), 1, 2);
    EXPECT_EQ(m_tree->GetCount(), 6u);
    EXPECT_EQ(selection(), "Chassis");

    m_frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { m_tree->DeleteRoot(); });
    click("rpm");
    EXPECT_FALSE(m_tree->GetRootItem().IsOk());
}

/// A list too low for its vertical scroll bar, which the toolkit could not lay out there, shows none and still scrolls
/// by the wheel; grown higher, it has its bar again.
TEST_F(TreeList, AListTooLowForItsScrollBarShowsNoneAndStillScrollsByTheWheel)
{
    const int header = m_tree->GetHeaderWindow()->GetSize().y;
    const int least = leastScrollBarLength(rows(), wxVERTICAL);
    ASSERT_GT(least, 0);
    const int low = least;  // less the horizontal bar of the columns, which are wider than the list
    m_frame->SetClientSize(200, header + low);
    ASSERT_TRUE(waitUntil([&] { return rows().GetSize().y == low; }));
    EXPECT_FALSE(rows().IsScrollbarShown(wxVERTICAL));
    EXPECT_TRUE(rows().IsScrollbarShown(wxHORIZONTAL));

    moveMouse(rows(), {50, low / 3});
    xdotool("click 5");
    EXPECT_TRUE(waitUntil([&] { return rows().GetViewStart().y > 0; }));

    m_frame->SetClientSize(200, header + 4 * least);
    EXPECT_TRUE(waitUntil([&] { return rows().IsScrollbarShown(wxVERTICAL); }));
}

TEST_F(TreeList, ItemsAreInsertedWalkedAndSorted)
{
    const wxTreeItemId engine = m_items["Engine"];
    m_tree->InsertItem(engine, m_items["rpm"], "map");
    m_tree->InsertItem(engine, m_items["bias"], "tps");  // not a sibling: goes to the front
    const auto backwards = [&] {
        wxString names;
        wxTreeItemIdValue cookie{};
        for (auto item = m_tree->GetLastChild(engine, cookie); item.IsOk(); item = m_tree->GetPrevChild(engine, cookie))
            names << m_tree->GetItemText(item) << ' ';
        return names;
    };
    EXPECT_EQ(backwards(), "boost map rpm tps ");
    m_tree->SortChildren(engine);
    EXPECT_EQ(backwards(), "tps rpm map boost ");
    EXPECT_FALSE(m_tree->AddRoot("second").IsOk());

    m_tree->SetWindowStyle(m_tree->GetWindowStyle() & ~wxTR_MULTIPLE);
    m_tree->SelectItem(m_items["rpm"]);
    m_tree->SelectItem(m_items["bias"], {}, false);
    EXPECT_EQ(selection(), "bias");
}

TEST_F(TreeList, TitlesResizeAndReportClicks)
{
    std::vector<int> clicked;
    m_frame->Bind(wxEVT_LIST_COL_CLICK, [&](wxListEvent& event) { clicked.push_back(event.GetColumn()); });
    const wxWindow& header = *m_tree->GetHeaderWindow();
    dragMouse(header, {202, 5}, {150, 5});
    EXPECT_EQ(m_tree->GetColumnWidth(0), 150);
    dragMouse(header, {268, 5}, {20, 5});
    EXPECT_EQ(m_tree->GetColumnWidth(1), 7);
    clickAt(header, {157, 5}, 1, 2);
    EXPECT_EQ(m_tree->GetColumnWidth(1), rows().GetTextExtent("12.5").x + 8);
    clickAt(header, {50, 5});
    clickAt(header, {400, 5});
    EXPECT_THAT(clicked, ElementsAre(0, 1));
}

namespace {

/// The contrast of a cell's strongest pixel against its most frequent one, inside its row and column lines.
double textContrast(const wxImage& picture, const wxRect& cell)
{
    std::map<std::uint32_t, int> counts;
    const wxRect inside = wxRect(cell).Deflate(2);
    const auto at = [&](int x, int y) {
        return eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
    };
    for (int y = inside.y; y < inside.GetBottom(); ++y)
        for (int x = inside.x; x < inside.GetRight(); ++x)
            ++counts[packRgb(at(x, y))];
    const auto background = std::max_element(counts.begin(), counts.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
    double strongest = 1;
    for (const auto& [colour, count] : counts)
        strongest = std::max(strongest, contrastRatio(unpackRgb(colour), unpackRgb(background->first)));
    return strongest;
}

}  // namespace

TEST_F(TreeList, ASelectedRowReadsInBothSchemesFocusedOrNot)
{
    m_tree->SelectItem(m_items.at("rpm"));
    const wxTreeListItem2& item = *wxTreeListItem2::of(m_items.at("rpm"));
    wxRect row;
    m_tree->GetBoundingRect(m_items.at("rpm"), row);
    const wxTreeListHeaderWindow2& header = *m_tree->GetHeaderWindow();
    for (const bool dark : {true, false}) {
        for (const bool focused : {true, false}) {
            for (const int currentColumn : {-1, 0, 1}) {
                for (const bool wholeRow : {false, true}) {
                    setColourScheme(dark);
                    m_tree->SetDarkMode(dark);
                    m_tree->SetCurrentColumn(currentColumn);
                    m_tree->SetFullRowHighlight(wholeRow);
                    wxBitmap picture(header.totalWidth(), row.height);
                    {
                        wxMemoryDC dc(picture);
                        dc.SetBackground(rows().GetBackgroundColour());
                        dc.Clear();
                        dc.SetDeviceOrigin(0, -item.y);
                        eTreeListPainter(dc, *m_tree, focused, false).paintRow(item);
                    }
                    const wxImage image = picture.ConvertToImage();
                    for (int column = 0; column < 2; ++column) {
                        const wxRect cell(header.columnLeft(column), 0, header.column(column).width, row.height);
                        EXPECT_GE(textContrast(image, cell), kLeastContrastOnLight)
                            << "dark " << dark << " focused " << focused << " current column " << currentColumn
                            << " whole row " << wholeRow << " column " << column;
                    }
                }
            }
        }
    }
    setColourScheme(true);
}

TEST_F(TreeList, ATextWiderThanItsColumnEndsInDotsAndOneThatFitsStaysWhole)
{
    // Every letter of these texts reaches above the middle of the line, and the dots that end one do not.
    const wxString wide(wxUniChar('H'), 60);
    const wxString narrow(wxUniChar('H'), 4);
    const wxTreeListItem2& item = *wxTreeListItem2::of(m_items.at("rpm"));
    // The value column, right-aligned, given just the width that its text and its margins take.
    wxClientDC measure(&rows());
    measure.SetFont(rows().GetFont());
    const int fitting = measure.GetTextExtent(narrow).x + 3;
    const struct {
        const char* what;
        wxString name;
        wxString value;
        int valueWidth;
        int firstColumn;  ///< to look at
        bool dots;
    } cases[] = {{"too wide", wide, wide, 120, 0, true}, {"just fits", narrow, narrow, fitting, 1, false}};
    for (const auto& each : cases) {
        m_tree->SetItemText(m_items.at("rpm"), 0, each.name);
        m_tree->SetItemText(m_items.at("rpm"), 1, each.value);
        m_tree->SetColumnWidth(1, each.valueWidth);
        pumpEvents();
        wxRect row;
        m_tree->GetBoundingRect(m_items.at("rpm"), row);
        const wxTreeListHeaderWindow2& header = *m_tree->GetHeaderWindow();
        const wxColour background = rows().GetBackgroundColour();
        wxBitmap picture(header.totalWidth(), row.height);
        {
            wxMemoryDC dc(picture);
            dc.SetBackground(background);
            dc.Clear();
            dc.SetDeviceOrigin(0, -item.y);
            eTreeListPainter(dc, *m_tree, false, false).paintRow(item);
        }
        const wxImage image = picture.ConvertToImage();
        const eRgb ground = toRgb(background);
        const auto ink = [&](int x, int y) {
            return contrastRatio({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}, ground) > 2;
        };
        for (int column = each.firstColumn; column < 2; ++column) {
            const wxRect cell(header.columnLeft(column), 1, header.column(column).width - 1, row.height - 2);
            // The right half holds letters only, away from the tree's lines.
            const int from = column == 0 ? cell.x + cell.width / 2 : cell.x;
            int right = -1;
            int top = cell.GetBottom();
            int bottom = cell.y;
            for (int x = from; x <= cell.GetRight(); ++x) {
                for (int y = cell.y; y <= cell.GetBottom(); ++y) {
                    if (ink(x, y)) {
                        right = x;
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            ASSERT_GT(right, from) << each.what << " column " << column;
            int lastTop = cell.GetBottom();
            for (int x = right - 1; x <= right; ++x) {
                for (int y = cell.y; y <= cell.GetBottom(); ++y) {
                    if (ink(x, y))
                        lastTop = std::min(lastTop, y);
                }
            }
            EXPECT_EQ(lastTop > top + 2 * (bottom - top) / 3, each.dots) << each.what << " column " << column;
        }
    }
}

TEST(LongTreeList, AsksOnlyForTheRowsOnShow)
{
    struct eCountingTree : wxTreeListCtrl2 {
        using wxTreeListCtrl2::wxTreeListCtrl2;
        wxString GetVirtualItemText(wxTreeItemData*, int) const override { return wxString() << ++requests; }
        mutable int requests = 0;
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Long");
    auto* tree = new eCountingTree(frame, wxID_ANY, wxTR_HIDE_ROOT | wxTR_VIRTUAL_TEXT);
    tree->AddColumn("Row");
    const wxTreeItemId root = tree->AddRoot("root");
    wxTreeItemId last;
    for (int i = 0; i < 20'000; ++i)
        last = tree->AppendItem(root, {});
    showAndWait(*frame);
    EXPECT_FALSE(tree->IsVisible(last));

    tree->EnsureVisible(last);
    wxRect row;
    tree->GetBoundingRect(last, row);
    clickAt(*tree->GetMainWindow(), row.GetBottomLeft());
    EXPECT_EQ(tree->GetSelection(), last);
    EXPECT_GT(tree->requests, 0);
    EXPECT_LT(tree->requests, 1000);
}
