#include "UI/Panes/GridGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace {

/// The top of the moved pane, over which a drop does nothing.
constexpr int kPaneTopStrip = 16;

/// Deals a length out by weight. Remainders move to later shares, so that the shares add up exactly.
class eShares {
public:
    eShares(int length, std::int64_t totalWeight, std::int64_t head = 0)
        : m_length(length), m_totalWeight(totalWeight), m_remainder(head)
    {
    }

    [[nodiscard]] int next(int weight)
    {
        m_remainder += m_length * weight;
        return static_cast<int>(std::exchange(m_remainder, m_remainder % m_totalWeight) / m_totalWeight);
    }

private:
    std::int64_t m_length;
    std::int64_t m_totalWeight;
    std::int64_t m_remainder;
};

int weightOf(const eGridNode& node)
{
    return std::max(node.proportion, 1);
}

int lengthOf(const eGridNode& list)
{
    return list.horizontal ? list.rect.width : list.rect.height;
}

int sashesOf(const eGridNode& list)
{
    return kSashWidth * (static_cast<int>(list.children.size()) - 1);
}

int minLength(const eGridNode& node, bool horizontal, int minPaneSize)
{
    if (node.children.empty())
        return node.pane ? minPaneSize : 0;
    int sum = sashesOf(node);
    int largest = 0;
    for (const auto& child : node.children) {
        const int length = minLength(*child, horizontal, minPaneSize);
        sum += length;
        largest = std::max(largest, length);
    }
    return node.horizontal == horizontal ? sum : largest;
}

/// Fits the nodes from `first` on into `room`. Squeezed, they give by what they can spare; else they grow by size.
void fitFollowers(eGridNode& list, std::size_t first, int room, bool squeezed, int minPaneSize)
{
    const auto followers = std::span(list.children).subspan(first);
    const auto floorOf = [&](const eGridNode& node) {
        return squeezed ? minLength(node, list.horizontal, minPaneSize) : 0;
    };
    const auto slackOf = [&](const eGridNode& node) { return std::max(node.size - floorOf(node), 0); };

    int slack = 0;
    for (const auto& node : followers) {
        slack += slackOf(*node);
        room -= floorOf(*node);
    }
    if (slack == 0)
        return;
    eShares shares(room, slack, slack / 2);
    for (const auto& node : followers)
        node->size = floorOf(*node) + shares.next(slackOf(*node));
}

}  // namespace

void layOutNode(eGridNode& node, const wxRect& area)
{
    node.rect = area;
    if (node.children.empty())
        return;

    std::int64_t totalWeight = 0;
    for (const auto& child : node.children)
        totalWeight += weightOf(*child);
    eShares shares(std::max(lengthOf(node) - sashesOf(node), 0), totalWeight);

    wxRect cell = area;
    int& position = node.horizontal ? cell.x : cell.y;
    int& length = node.horizontal ? cell.width : cell.height;
    for (const auto& child : node.children) {
        child->size = length = shares.next(weightOf(*child));
        layOutNode(*child, cell);
        position += length + kSashWidth;
    }
}

eGridNode* nodeBeforeSashAt(eGridNode& root, wxPoint point)
{
    for (const auto& child : root.children) {
        const int beyond = root.horizontal ? point.x - child->rect.GetRight() : point.y - child->rect.GetBottom();
        if (beyond <= 0)
            return nodeBeforeSashAt(*child, point);
        if (beyond <= kSashWidth && child != root.children.back())
            return child.get();
    }
    return nullptr;
}

bool resizeSash(eGridNode& node, int length, int minPaneSize)
{
    eGridNode& list = *node.parent;
    const std::size_t index = node.indexInParent();
    int room = lengthOf(list) - sashesOf(list);  // for the node and those after it
    int reserved = 0;
    for (std::size_t i = 0; i < list.children.size(); ++i) {
        if (i < index)
            room -= list.children[i]->size;
        else if (i > index)
            reserved += minLength(*list.children[i], list.horizontal, minPaneSize);
    }

    const int least = minLength(node, list.horizontal, minPaneSize);
    if (room - reserved < least)
        return false;
    length = std::clamp(length, least, room - reserved);
    if (length == node.size)
        return false;

    fitFollowers(list, index + 1, room - length, length > node.size, minPaneSize);
    node.size = length;
    for (const auto& child : list.children)
        child->proportion = child->size;
    return true;
}

eDropTarget dropTargetAt(eGridNode& root, eGridNode& moved, wxPoint point)
{
    eGridNode* node = root.findPaneNode([point](const eGridNode& each) { return each.rect.Contains(point); });
    if (!node || (node == &moved && point.y < node->rect.y + kPaneTopStrip))
        return {&moved, wxALL, moved.rect};

    wxRect half = node->rect;
    const int dx = point.x - half.x - half.width / 2;
    const int dy = point.y - half.y - half.height / 2;
    const bool sideways = std::abs(dy) < std::abs(dx);
    const wxDirection side = sideways ? (dx < 0 ? wxLEFT : wxRIGHT) : (dy > 0 ? wxDOWN : wxUP);

    int& length = sideways ? half.width : half.height;
    length /= 2;
    if (!isBackward(side))
        (sideways ? half.x : half.y) += length;
    return {node, side, half};
}
