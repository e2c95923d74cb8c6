#include "UI/Graph/LogGroupList.h"

#include "Engine/Channels/LogMap.h"
#include "UI/Icons/ChannelIcons.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <map>

namespace {

constexpr int kTitleMargin = 12;  ///< beside the names' title

}  // namespace

eLogGroupList::eLogGroupList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_NONE)
{
    AppendColumn("Name");
    AppendColumn("Value", wxLIST_FORMAT_RIGHT);
    AppendColumn("Unit");
    m_nameWidth = GetColumnWidth(kNameColumn);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        fitNameColumn();
        event.Skip();
    });
    // The user's own width, once the toolkit has taken it.
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        if (event.GetColumn() == kNameColumn)
            CallAfter([this] { m_nameWidth = GetColumnWidth(kNameColumn); });
        event.Skip();
    });
}

void eLogGroupList::setNameWidth(int width)
{
    m_nameWidth = width;
    fitNameColumn();
}

void eLogGroupList::fitNameColumn()
{
    const int room = GetClientSize().x;
    const int least = GetTextExtent("Name").x + scaledX(kTitleMargin);
    const int width = room > 0 ? std::min(m_nameWidth, std::max(room, least)) : m_nameWidth;
    if (width != GetColumnWidth(kNameColumn))
        SetColumnWidth(kNameColumn, width);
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
    return column == kNameColumn ? line.row.label : column == kValueColumn ? line.value : line.unit;
}

wxItemAttr* eLogGroupList::OnGetItemAttr(long item) const
{
    m_attributes.SetTextColour(m_lines[item].colour);
    m_attributes.SetBackgroundColour(kWindowBackground());
    return &m_attributes;
}
