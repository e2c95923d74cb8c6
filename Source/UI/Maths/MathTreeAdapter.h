// Lets the maths editor treat groups, math channels, constants, aliases and reports alike. Every change goes straight
// to the definition's manager.
#pragma once

#include "Engine/TreeGroups/TreeGroupManager.h"

#include <memory>
#include <optional>

class wxWindow;

/// A definition as the tree shows it.
struct eMathTreeRow {
    int id = -1;
    wxString name;
    wxString formula;
    wxString details;
};

class eMathTreeAdapter {
public:
    static constexpr int kNewElement = -1;

    /// `owner` is the parent of the editors.
    explicit eMathTreeAdapter(wxWindow* owner) : m_owner(owner) {}
    virtual ~eMathTreeAdapter() = default;

    /// In the manager's order.
    [[nodiscard]] virtual std::vector<int> ids() const = 0;

    // The id must be that of a definition.
    [[nodiscard]] virtual eMathTreeRow row(int id) const = 0;
    [[nodiscard]] virtual bool isLocked(int id) const = 0;
    virtual void remove(int id) = 0;

    /// Opens the editor, on a blank definition for `kNewElement`. Without a result nothing has changed.
    [[nodiscard]] std::optional<eMathTreeRow> edit(int id);

    /// The same on an unlocked copy whose name ends in "_copy".
    [[nodiscard]] std::optional<eMathTreeRow> duplicate(int id);

protected:
    [[nodiscard]] wxWindow* owner() const { return m_owner; }

private:
    // Both return the new id, or -1 when the manager is full.
    [[nodiscard]] virtual int addBlank() = 0;
    [[nodiscard]] virtual int addCopy(int id, const wxString& name) = 0;

    /// True when the definition was stored.
    [[nodiscard]] virtual bool runEditor(int id) = 0;
    [[nodiscard]] virtual eMathTreeRow editedRow(int id) const { return row(id); }

    [[nodiscard]] std::optional<eMathTreeRow> editAdded(int id);

    wxWindow* m_owner;
};

[[nodiscard]] std::unique_ptr<eMathTreeAdapter> createMathTreeAdapter(eMathKind kind, wxWindow* owner);
