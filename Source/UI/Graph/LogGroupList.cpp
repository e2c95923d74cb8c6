#include "UI/Graph/LogGroupList.h"

#include "Engine/Channels/LogMap.h"
#include "UI/Icons/ChannelIcons.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DistinctLabels.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <algorithm>
#include <map>
#include <utility>

#include <wx/dcclient.h>

namespace {

constexpr int kTitleMargin = 12;  ///< beside the names' title
// The list draws a cell's text this far within its column, beyond an image, and a text that does not fit ends in
// this; some slack, since it measures a cut text by the widths of its letters, which may differ from the word's.
constexpr int kCellMargin = 8;
constexpr int kImageMargin = 5;
constexpr const char* kEllipsis = "...";
constexpr int kSlack = 6;

std::size_t commonPrefixLength(const wxString& one, const wxString& other)
{
    const auto [end, unused] = std::ranges::mismatch(one, other);
    return static_cast<std::size_t>(std::distance(one.begin(), end));
}

}  // namespace

eLogGroupList::eLogGroupList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_NONE)
{
    AppendColumn("Name");
    AppendColumn("Value", wxLIST_FORMAT_RIGHT);
    AppendColumn("Unit");
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        fitNameColumn();
        event.Skip();
    });
    // The user's own width, once the toolkit has taken it.
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        if (event.GetColumn() == kNameColumn)
            CallAfter([this] { setUserNameWidth(GetColumnWidth(kNameColumn)); });
        event.Skip();
    });
}

void eLogGroupList::setUserNameWidth(std::optional<int> width)
{
    m_userNameWidth = width;
    m_namesFitFor = {};
    fitNameColumn();
}

/// Each name needs room for its letters up to the first in which it differs from every other name, and "..." after
/// them, or for the whole name where that is less.
void eLogGroupList::measureNames(int imageWidth)
{
    std::vector<wxString> names;
    for (const eLine& line : m_lines)
        names.push_back(line.row.label);
    std::ranges::sort(names);
    const int margins = kCellMargin + (imageWidth > 0 ? imageWidth + kImageMargin : 0) + kSlack;
    m_nameMargins = margins;
    const int ellipsis = GetTextExtent(kEllipsis).x;
    m_widestName = 0;
    m_distinctName = 0;
    for (std::size_t index = 0; index < names.size(); ++index) {
        std::size_t shared = 0;
        if (index > 0)
            shared = commonPrefixLength(names[index], names[index - 1]);
        if (index + 1 < names.size())
            shared = std::max(shared, commonPrefixLength(names[index], names[index + 1]));
        const int whole = GetTextExtent(names[index]).x;
        const int distinct = shared < names[index].length()
                                 ? std::min(whole, GetTextExtent(names[index].Left(shared + 1)).x + ellipsis)
                                 : whole;
        m_widestName = std::max(m_widestName, whole + margins);
        m_distinctName = std::max(m_distinctName, distinct + margins);
    }
}

void eLogGroupList::fitNameColumn()
{
    const int room = GetClientSize().x;
    const int least = GetTextExtent("Name").x + scaledX(kTitleMargin);
    int width = m_userNameWidth.value_or(m_widestName);
    if (!m_userNameWidth && room > 0)
        width = std::min(width, std::max(room - GetColumnWidth(kValueColumn), m_distinctName));
    width = std::max(width, least);
    const std::pair fitFor{width, room};
    if (std::exchange(m_namesFitFor, fitFor) == fitFor)
        return;
    std::optional<std::vector<wxString>> shortened = shortenedNames(width);
    // Names cut elsewhere than at their ends may still differ in the list's width; where they cannot, the column
    // stays wider than the list.
    if (!m_userNameWidth && room > 0 && width > room) {
        if (std::optional<std::vector<wxString>> inSight = shortenedNames(std::max(room, least))) {
            width = std::max(room, least);
            shortened = std::move(inSight);
        }
    }
    m_shownNames = shortened ? std::move(*shortened) : std::vector<wxString>();
    if (width != GetColumnWidth(kNameColumn))
        SetColumnWidth(kNameColumn, width);
    Refresh();
}

/// Where the list's own "..." at their ends would leave two names alike, they are shortened in the middle or at the
/// start instead, so that what tells them apart stays in sight.
std::optional<std::vector<wxString>> eLogGroupList::shortenedNames(int width)
{
    std::vector<wxString> names;
    for (const eLine& line : m_lines)
        names.push_back(line.row.label);
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    return distinctLabels(dc, names, width - m_nameMargins);
}

void eLogGroupList::setRows(const std::vector<eLogGroupRow>& rows)
{
    const int selected = listFirstSelected(this);
    if (selected >= 0 && (selected >= std::ssize(rows) || rows[selected].label != row(selected).label))
        listClearSelection(this);

    wxVector<wxBitmapBundle> images;
    std::map<std::pair<int, int>, int> imageByGroupAndColour;
    m_lines.clear();
    for (const eLogGroupRow& each : rows) {
        const eLogChannel& channel = theLogMap.channel(each.slot);
        const auto [image, isNew] =
            imageByGroupAndColour.try_emplace({channel.groupIndex, channel.colourIndex}, images.size());
        if (isNew)
            images.push_back(channelIcon(channel));
        m_lines.push_back({each, each.valueText(), channel.unit().name, image->second,
                           each.isDeleted() ? *wxRED : graphColour(channel.colourIndex)});
    }
    SetItemCount(std::ssize(m_lines));
    if (!images.empty())
        SetSmallImages(images);
    measureNames(images.empty() ? 0 : images.front().GetPreferredLogicalSizeFor(this).x);
    m_namesFitFor = {};
    fitNameColumn();
    Refresh();
}

void eLogGroupList::updateValues()
{
    for (long item = 0; item < std::ssize(m_lines); ++item) {
        eLine& line = m_lines[item];
        if (wxString value = line.row.valueText(); value != line.value) {
            line.value = value;
            RefreshItem(item);
        }
    }
}

wxString eLogGroupList::OnGetItemText(long item, long column) const
{
    const eLine& line = m_lines[item];
    if (column == kNameColumn)
        return item < std::ssize(m_shownNames) ? m_shownNames[item] : line.row.label;
    return column == kValueColumn ? line.value : line.unit;
}

wxItemAttr* eLogGroupList::OnGetItemAttr(long item) const
{
    m_attributes.SetTextColour(m_lines[item].colour);
    m_attributes.SetBackgroundColour(kWindowBackground());
    return &m_attributes;
}
