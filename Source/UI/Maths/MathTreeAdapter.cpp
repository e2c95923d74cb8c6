#include "UI/Maths/MathTreeAdapter.h"

#include "Engine/Base/Palette.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Maths/AliasDialog.h"
#include "UI/Maths/ConstantEditor.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/MathDialog.h"
#include "UI/Maths/ReportDialog.h"
#include "UI/Theme/WindowTools.h"

namespace {

constexpr int kMaxGroupNameLength = 100;

/// What follows from a manager's list, whose records all have an id and a lock.
template <typename Definition>
class eListAdapter : public eMathTreeAdapter {
public:
    eListAdapter(wxWindow* owner, const std::vector<Definition>& list) : eMathTreeAdapter(owner), m_list(list) {}

    [[nodiscard]] std::vector<int> ids() const override
    {
        std::vector<int> used;
        for (const Definition& definition : m_list) {
            if (definition.id >= 0)
                used.push_back(definition.id);
        }
        return used;
    }

    [[nodiscard]] bool isLocked(int id) const override { return get(id).isLocked; }

protected:
    [[nodiscard]] int position(int id) const
    {
        return static_cast<int>(std::ranges::find(m_list, id, &Definition::id) - m_list.begin());
    }

    [[nodiscard]] const Definition& get(int id) const { return m_list.at(position(id)); }

    [[nodiscard]] Definition unlockedCopy(int id, const wxString& name) const
    {
        Definition copy = get(id);
        copy.name = name;
        copy.isLocked = false;
        return copy;
    }

private:
    const std::vector<Definition>& m_list;
};

class eMathGroupAdapter : public eListAdapter<eTreeGroup> {
public:
    explicit eMathGroupAdapter(wxWindow* owner) : eListAdapter(owner, theTreeGroupManager.groups()) {}

    [[nodiscard]] eMathTreeRow row(int id) const override
    {
        return {id, get(id).name, {}, isLocked(id) ? "This group is locked" : ""};
    }

    void remove(int id) override
    {
        theTreeGroupManager.removeGroupWithMembers(position(id));
        refreshAllViews();
    }

private:
    int addBlank() override { return theTreeGroupManager.addGroup({}); }
    int addCopy(int, const wxString& name) override { return theTreeGroupManager.addGroup(name); }

    bool runEditor(int id) override
    {
        wxString name = get(id).name;
        const wxString title = name.empty() ? "Create Group" : "Rename Group";
        if (!textEntryDialog(name, "Group Name:", title, owner(), kMaxGroupNameLength,
                             &theIconRegistry.getIcon("group")))
            return false;
        if (name.empty() || isNameTaken(theTreeGroupManager.groups(), position(id), name, eLetterCase::Matters))
            return false;
        theTreeGroupManager.renameGroup(id, name);
        return true;
    }
};

class eMathChannelAdapter : public eListAdapter<eMathChannel> {
public:
    explicit eMathChannelAdapter(wxWindow* owner) : eListAdapter(owner, theMathManager.channels()) {}

    [[nodiscard]] eMathTreeRow row(int id) const override
    {
        const eMathChannel& channel = get(id);
        return {id, channel.name, channel.expression, channel.description};
    }

    void remove(int id) override
    {
        theMathManager.removeChannel(id);
        refreshAllViews();
    }

private:
    int addBlank() override
    {
        const auto count = static_cast<int>(theMathManager.channels().size());
        return theMathManager.addChannel({.display = {.colourIndex = count % theGraphPalette.size()}});
    }

    int addCopy(int id, const wxString& name) override
    {
        eMathChannel copy = unlockedCopy(id, name);
        copy.display = {};
        return theMathManager.addChannel(copy);
    }

    bool runEditor(int id) override { return eMathDialog(owner(), position(id)).ShowModal() == wxID_OK; }
};

class eMathConstantAdapter : public eListAdapter<eMathConstant> {
public:
    explicit eMathConstantAdapter(wxWindow* owner) : eListAdapter(owner, theMathManager.constants()) {}

    [[nodiscard]] eMathTreeRow row(int id) const override { return {id, get(id).name, constantValueText(get(id))}; }

    void remove(int id) override
    {
        theMathManager.removeConstant(position(id));
        refreshAllViews();
    }

private:
    int addBlank() override { return theMathManager.addConstant({}); }
    int addCopy(int id, const wxString& name) override { return theMathManager.addConstant(unlockedCopy(id, name)); }

    bool runEditor(int id) override
    {
        eConstantEditor editor(owner(), id);
        if (editor.ShowModal() != wxID_OK)
            return false;
        theMathManager.setConstant(position(id), editor.name(), editor.value(), editor.unitText());
        refreshAllViews();
        return true;
    }
};

class eMathAliasAdapter : public eListAdapter<eAlias> {
public:
    explicit eMathAliasAdapter(wxWindow* owner) : eListAdapter(owner, theAliasManager.aliases()) {}

    [[nodiscard]] eMathTreeRow row(int id) const override
    {
        const eAlias& alias = get(id);
        return {id, alias.name, joinStrings({alias.channels.begin(), alias.channels.end()}, kSeparator),
                "Evaluates to " + (alias.resolved == kNoChannel ? wxString() : channelName(alias.resolved))};
    }

    void remove(int id) override
    {
        theAliasManager.removeAlias(id);
        refreshAllViews();
    }

private:
    static constexpr const char* kSeparator = "; ";

    int addBlank() override { return theAliasManager.addAlias({}, {}); }
    int addCopy(int id, const wxString& name) override { return theAliasManager.addAlias(name, get(id).channels); }
    bool runEditor(int id) override { return eAliasDialog(owner(), id, isLocked(id)).ShowModal() == wxID_OK; }

    [[nodiscard]] eMathTreeRow editedRow(int id) const override
    {
        eMathTreeRow edited = row(id);
        edited.formula += kSeparator;
        return edited;
    }
};

class eMathReportAdapter : public eListAdapter<eReport> {
public:
    explicit eMathReportAdapter(wxWindow* owner) : eListAdapter(owner, theReportManager.reports()) {}

    [[nodiscard]] eMathTreeRow row(int id) const override { return {id, get(id).name, get(id).expressionText()}; }
    void remove(int id) override { theReportManager.removeReport(position(id)); }

private:
    int addBlank() override { return theReportManager.addReport({}); }
    int addCopy(int id, const wxString& name) override { return theReportManager.addReport(unlockedCopy(id, name)); }
    bool runEditor(int id) override { return eReportDialog(owner(), position(id)).ShowModal() == wxID_OK; }
};

}  // namespace

std::optional<eMathTreeRow> eMathTreeAdapter::edit(int id)
{
    if (id == kNewElement)
        return editAdded(addBlank());
    return runEditor(id) ? std::optional(editedRow(id)) : std::nullopt;
}

std::optional<eMathTreeRow> eMathTreeAdapter::duplicate(int id)
{
    return editAdded(addCopy(id, row(id).name + "_copy"));
}

std::optional<eMathTreeRow> eMathTreeAdapter::editAdded(int id)
{
    if (id < 0)
        return std::nullopt;
    std::optional<eMathTreeRow> edited = edit(id);
    if (!edited)
        remove(id);
    return edited;
}

std::unique_ptr<eMathTreeAdapter> createMathTreeAdapter(eMathKind kind, wxWindow* owner)
{
    switch (kind) {
    case eMathKind::Group: return std::make_unique<eMathGroupAdapter>(owner);
    case eMathKind::Channel: return std::make_unique<eMathChannelAdapter>(owner);
    case eMathKind::Constant: return std::make_unique<eMathConstantAdapter>(owner);
    case eMathKind::Alias: return std::make_unique<eMathAliasAdapter>(owner);
    case eMathKind::Report: break;
    }
    return std::make_unique<eMathReportAdapter>(owner);
}
