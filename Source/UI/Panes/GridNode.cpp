#include "UI/Panes/GridNode.h"

#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/PaneFactory.h"

#include <algorithm>

namespace {

constexpr int kSplitNodeSize = 200;

/// Moves what a node shows, but not its place or proportion, into an empty node.
void moveContent(eGridNode& from, eGridNode& to)
{
    to.pane = std::exchange(from.pane, nullptr);
    to.settings = std::exchange(from.settings, {});
    to.horizontal = from.horizontal;
    for (auto& child : std::exchange(from.children, {}))
        to.append(std::move(child));
}

int averageProportion(const eGridNode& list)
{
    const auto count = std::ssize(list.children);
    std::int64_t sum = 0;
    for (const auto& child : list.children)
        sum += std::max(child->proportion, 1);
    return static_cast<int>((sum + count - 1) / count);
}

}  // namespace

eGridNode& eGridNode::insert(std::size_t index, std::unique_ptr<eGridNode> child)
{
    child->parent = this;
    return **children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

eGridNode& eGridNode::appendPaneNode(eContainerPane& childPane, int childSize)
{
    eGridNode& child = append(std::make_unique<eGridNode>());
    child.pane = &childPane;
    child.size = childSize;
    return child;
}

eGridNode& eGridNode::appendListNode(int childSize)
{
    eGridNode& child = append(std::make_unique<eGridNode>());
    child.horizontal = false;
    child.size = childSize;
    return child;
}

std::unique_ptr<eGridNode> eGridNode::removeChild(const eGridNode& child)
{
    if (child.parent != this)
        return nullptr;
    const auto place = children.begin() + static_cast<std::ptrdiff_t>(child.indexInParent());
    std::unique_ptr<eGridNode> removed = std::move(*place);
    children.erase(place);
    removed->parent = nullptr;
    return removed;
}

std::size_t eGridNode::indexInParent() const
{
    const auto place = std::ranges::find(parent->children, this, &std::unique_ptr<eGridNode>::get);
    return static_cast<std::size_t>(place - parent->children.begin());
}

void eGridNode::collapseSingleChildLists()
{
    for (auto& child : children) {
        child->collapseSingleChildLists();
        if (child->children.size() != 1)
            continue;
        std::unique_ptr<eGridNode> only = std::move(child->children.front());
        only->proportion = child->proportion;
        only->parent = this;
        child = std::move(only);
    }
}

void eGridNode::copyChildrenOf(const eGridNode& source)
{
    for (const auto& original : source.children) {
        eGridNode& copy = append(std::make_unique<eGridNode>());
        copy.settings = original->settings;
        copy.pane = original->pane;
        copy.proportion = original->proportion;
        copy.size = original->size;
        copy.horizontal = original->horizontal;
        copy.copyChildrenOf(*original);
    }
}

eGridNode* eGridNode::findNode(const eContainerPane* wanted)
{
    return findPaneNode([wanted](const eGridNode& node) { return node.pane == wanted; });
}

eContainerPane* eGridNode::firstPane()
{
    const eGridNode* node = findPaneNode([](const eGridNode&) { return true; });
    return node ? node->pane : nullptr;
}

eContainerPane* eGridNode::findPane(const wxString& type, const ePaneSettings& wanted)
{
    const eGridNode* found = findPaneNode([&](const eGridNode& node) {
        return node.pane->typeName() == type && (!isDuplicable(type) || node.pane->currentSettings() == wanted);
    });
    return found ? found->pane : nullptr;
}

std::vector<eContainerPane*> eGridNode::collectPanes()
{
    std::vector<eContainerPane*> panes;
    forEachPaneNode([&](const eGridNode& node) { panes.push_back(node.pane); });
    return panes;
}

void eGridNode::savePaneSettings()
{
    forEachPaneNode([](eGridNode& node) { node.pane->saveSettings(node.settings); });
}

void eGridNode::loadPaneSettings()
{
    forEachPaneNode([](const eGridNode& node) {
        // Loading makes a pane compute its results again.
        if (node.pane->currentSettings() != node.settings)
            node.pane->loadSettings(node.settings);
    });
}

void insertNode(eGridNode& reference, wxDirection side, std::unique_ptr<eGridNode> node)
{
    const std::size_t offset = isBackward(side) ? 0 : 1;
    eGridNode& list = *reference.parent;
    if (list.horizontal == isHorizontal(side)) {
        node->proportion = averageProportion(list);
        list.insert(reference.indexInParent() + offset, std::move(node));
        return;
    }

    auto half = std::make_unique<eGridNode>();
    moveContent(reference, *half);
    half->size = kSplitNodeSize;
    node->proportion = half->proportion;
    reference.horizontal = isHorizontal(side);
    reference.append(std::move(half));
    reference.insert(offset, std::move(node));
}

std::unique_ptr<eGridNode> removeNode(eGridNode& node, eGridNode** reference)
{
    eGridNode& list = *node.parent;
    std::unique_ptr<eGridNode> removed = list.removeChild(node);
    if (list.parent && list.children.empty()) {
        removeNode(list, reference);
    } else if (list.parent && list.children.size() == 1) {
        const std::unique_ptr<eGridNode> last = list.removeChild(*list.children.front());
        moveContent(*last, list);
        list.size = last->size;
        if (reference && *reference == last.get())
            *reference = &list;
    }
    return removed;
}

eContainerPane* edgePaneOf(const eGridNode& node, wxDirection direction)
{
    if (node.children.empty())
        return node.pane;
    const bool fromEnd = isBackward(direction) && node.horizontal == isHorizontal(direction);
    return edgePaneOf(fromEnd ? *node.children.back() : *node.children.front(), direction);
}
