#include "UI/Maths/MathTree.h"

#include "Engine/Laps/LapRefresh.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Help/Help.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/MathTreeView.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/TreeList/TreeListLook.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace {

constexpr int kTopLevel = eMathTreeView::kTopLevel;
constexpr int kBorder = 3;
constexpr int kButtonWidth = 88;
const wxSize kDesignSize(800, 640);

int newElementCommand(eMathKind kind)
{
    return eMathTree::kFirstNewElement + static_cast<int>(kind);
}

}  // namespace

eMathTree::eMathTree(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Maths Editor", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN)
{
    SetIcon(theIconRegistry.getIcon("mathTree"));
    for (const eMathKindLook& look : kMathKinds)
        m_adapters.push_back(createMathTreeAdapter(look.kind, this));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buildToolbar(), 0, wxEXPAND);
    m_tree = new eMathTreeView(this);
    m_tree->SetMinSize({1, 1});
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_tree, 1, wxEXPAND);
    row->Add(buildButtons(), 0, wxEXPAND | wxLEFT, kBorder);
    column->Add(row, 1, wxEXPAND | wxALL, kBorder);
    column->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    SetSizer(column);

    applyListColours(*m_tree);
    applyDialogTheme(this, false);
    setScaledDialogSize(this, kDesignSize);

    fillTree();
    bindTree();
    m_tree->SetFocus();
}

wxToolBar* eMathTree::buildToolbar()
{
    auto* bar =
        new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    const auto addTool = [&](int id, const wxString& label, const char* icon, const std::function<void()>& command) {
        bar->AddTool(id, label, theIconRegistry.getBitmap(icon), label);
        Bind(
            wxEVT_MENU, [command](wxCommandEvent&) { command(); }, id);
    };
    addTool(wxID_OPEN, "Import maths file", "open", [this] { onImport(); });
    addTool(wxID_SAVE, "Export maths file", "save", [this] { onExport(); });
    for (const eMathKindLook& look : kMathKinds)
        addTool(newElementCommand(look.kind), look.label, look.icon, [this, look] { createElement(look.kind); });
    bar->AddSeparator();
    addTool(wxID_HELP, "Show help", "help", [this] { onHelp(); });
    bar->Realize();
    return bar;
}

wxSizer* eMathTree::buildButtons()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->SetMinSize(scaledX(kButtonWidth), -1);
    const auto addButton = [&](int id, const wxString& label, void (eMathTree::*command)()) {
        auto* button = new wxButton(this, id, label);
        button->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) {
            (this->*command)();
            updateButtons();
            m_tree->SetFocus();  // the button may be disabled by now
        });
        column->Add(button, 0, wxEXPAND | wxBOTTOM, kBorder);
    };
    addButton(wxID_ADD, "Add", &eMathTree::onAdd);
    addButton(wxID_DUPLICATE, "Duplicate", &eMathTree::onDuplicate);
    addButton(wxID_DELETE, "&Delete", &eMathTree::onDelete);
    addButton(wxID_EDIT, "&Edit", &eMathTree::onEdit);
    addButton(kGroup, "&Group", &eMathTree::onGroup);
    addButton(kUngroup, "Ungroup", &eMathTree::onUngroup);
    return column;
}

void eMathTree::bindTree()
{
    m_tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [](wxTreeEvent& event) { event.Veto(); });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { updateButtons(); });
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) { onItemActivated(event.GetItem()); });
    m_tree->Bind(wxEVT_TREE_END_DRAG, [this](wxTreeEvent& event) { onEndDrag(event.GetItem()); });
}

bool eMathTree::isLocked(eGroupMember element) const
{
    return adapter(element.kind).isLocked(element.id);
}

void eMathTree::fillTree()
{
    m_tree->DeleteChildren(m_tree->GetRootItem());
    const auto add = [this](int groupId, eGroupMember element) {
        m_tree->addItem(groupId, element.kind, adapter(element.kind).row(element.id));
    };
    for (const eTreeGroup& group : theTreeGroupManager.groups()) {
        add(kTopLevel, {eMathKind::Group, group.id});
        for (const eGroupMember& member : group.members) {
            if (findMemberPosition(member) >= 0)
                add(group.id, member);
        }
    }
    for (const eMathKind kind : {eMathKind::Channel, eMathKind::Constant, eMathKind::Alias, eMathKind::Report}) {
        for (const int id : adapter(kind).ids()) {
            if (theTreeGroupManager.groupOf({kind, id}) == kTopLevel)
                add(kTopLevel, {kind, id});
        }
    }
    updateButtons();
}

void eMathTree::updateButtons()
{
    const std::vector<eGroupMember> selected = m_tree->selectedElements();
    const bool canChange =
        !selected.empty() && std::ranges::none_of(selected, [this](eGroupMember element) { return isLocked(element); });
    const bool isOneAlias = selected.size() == 1 && selected.front().kind == eMathKind::Alias;

    FindWindow(wxID_DUPLICATE)->Enable(!selected.empty());
    FindWindow(wxID_EDIT)->Enable(canChange || isOneAlias);
    for (const int id : std::array<int, 3>{wxID_DELETE, kGroup, kUngroup})
        FindWindow(id)->Enable(canChange);
}

void eMathTree::onAdd()
{
    wxMenu menu;
    for (const eMathKindLook& look : kMathKinds)
        appendMenuItem(menu, newElementCommand(look.kind), look.label, look.icon);
    if (const std::optional<int> command = popupMenuChoice(*this, menu); command && *command != wxID_NONE)
        createElement(static_cast<eMathKind>(*command - kFirstNewElement));
}

std::optional<int> eMathTree::createElement(eMathKind kind)
{
    const std::optional<eMathTreeRow> row = adapter(kind).edit(eMathTreeAdapter::kNewElement);
    if (!row)
        return std::nullopt;
    m_tree->EnsureVisible(m_tree->addItem(kTopLevel, kind, *row));
    return row->id;
}

void eMathTree::onDuplicate()
{
    if (const wxTreeItemId item = m_tree->currentItem()) {
        const eGroupMember element = m_tree->elementOf(item);
        if (const std::optional<eMathTreeRow> row = adapter(element.kind).duplicate(element.id))
            m_tree->EnsureVisible(m_tree->addItem(kTopLevel, element.kind, *row));
    }
}

void eMathTree::onEdit()
{
    if (const wxTreeItemId item = m_tree->currentItem())
        editItem(item);
}

void eMathTree::onItemActivated(const wxTreeItemId& item)
{
    if (!item || item == m_tree->GetRootItem())
        return;
    const eGroupMember element = m_tree->elementOf(item);
    if (isLocked(element) && element.kind != eMathKind::Alias)
        showEditorMessage("This element is locked.");
    else
        editItem(item);
}

void eMathTree::editItem(const wxTreeItemId& item)
{
    const eGroupMember element = m_tree->elementOf(item);
    if (const std::optional<eMathTreeRow> row = adapter(element.kind).edit(element.id))
        m_tree->setTexts(item, *row);
}

void eMathTree::onDelete()
{
    for (const eGroupMember& element : m_tree->selectedElements())
        deleteElement(element);
}

void eMathTree::deleteElement(eGroupMember element)
{
    const wxTreeItemId item = m_tree->findItem(element);
    if (!item)
        return;  // it went with its group
    if (element.kind == eMathKind::Group) {
        // Reports outlive their group.
        for (const int id : adapter(eMathKind::Report).ids()) {
            if (const eGroupMember report{eMathKind::Report, id}; theTreeGroupManager.groupOf(report) == element.id)
                m_tree->moveItem(report, kTopLevel);
        }
    }
    m_tree->Delete(item);
    adapter(element.kind).remove(element.id);
}

void eMathTree::onGroup()
{
    const std::vector<eGroupMember> selected = m_tree->selectedElements();
    if (selected.empty())
        return;
    if (const std::optional<int> groupId = createElement(eMathKind::Group))
        moveToGroup(selected, *groupId);
}

void eMathTree::onUngroup()
{
    moveToGroup(m_tree->selectedElements(), kTopLevel);
}

void eMathTree::onEndDrag(const wxTreeItemId& target)
{
    const int groupId = m_tree->groupAt(target);
    if (groupId == kTopLevel || !isLocked({eMathKind::Group, groupId}))
        moveToGroup(m_tree->selectedElements(), groupId);
    updateButtons();
}

void eMathTree::moveToGroup(const std::vector<eGroupMember>& elements, int groupId)
{
    for (const eGroupMember& element : elements) {
        if (element.kind == eMathKind::Group || isLocked(element))
            continue;
        if (const int source = theTreeGroupManager.groupOf(element); source != groupId) {
            theTreeGroupManager.moveItem(source, groupId, element.id, element.kind);
            m_tree->moveItem(element, groupId);
        }
    }
}

void eMathTree::onImport()
{
    const wxString path = askOpenPath({.parent = this,
                                       .title = "Import maths file",
                                       .folder = wxGetCwd(),
                                       .wildcard = "Maths files (*.tmmath)|*.tmmath",
                                       .changeWorkingFolder = true});
    if (path.empty())
        return;
    m_tree->UnselectAll();  // the definitions that the rows stand for are about to go
    if (importMathFile(path)) {
        refreshAllViews();
        fillTree();
    }
    updateButtons();
}

void eMathTree::onExport()
{
    const wxString path = askSavePath({.parent = this,
                                       .title = "Export maths",
                                       .folder = userPath(),
                                       .wildcard = "Math files (*.tmmath)|*.tmmath",
                                       .changeWorkingFolder = true});
    if (!path.empty())
        theMathManager.saveMathXML(path);
}

void eMathTree::onHelp()
{
    showHelpTopic(this, "maths_tree.html");
}
