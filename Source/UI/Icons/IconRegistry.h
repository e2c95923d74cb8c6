// Every picture of the program, by name. Data/Icons/icons.txt says how each is drawn.
#pragma once

#include "UI/Icons/IconEntry.h"

#include <memory>
#include <unordered_map>
#include <vector>

/// A file is decoded when its picture is first asked for. Bitmaps are shared, so copies are cheap; one whose file is
/// missing is empty. Fetch them again after the colour scheme or the palette has changed.
class eIconRegistry {
public:
    /// Starts afresh, for the current UI scale.
    void registerAll();
    void clear();

    /// Returns the new entry's index. Of two entries with one name, the first is found.
    int add(std::unique_ptr<eIconEntry> entry);
    void addCategoryIcon(const wxString& name);

    [[nodiscard]] const std::vector<std::unique_ptr<eIconEntry>>& entries() const { return m_entries; }
    [[nodiscard]] eIconEntry* find(const wxString& name) const;
    [[nodiscard]] bool contains(const wxString& name) const { return find(name) != nullptr; }

    /// The variant for the colour scheme; that of "undefined" for an unknown name.
    [[nodiscard]] const wxBitmap& getBitmap(const wxString& name) const { return entryFor(name).currentBitmap(); }
    [[nodiscard]] const wxIcon& getIcon(const wxString& name) const { return entryFor(name).currentIcon(); }

    /// The variant drawn at that height for a smaller tool, sharp where scaling would blur it: from the size
    /// folder that has it so, else the scale's own picture scaled down.
    [[nodiscard]] wxBitmap getBitmapOfSide(const wxString& name, int side) const;

    /// A grey, faded copy.
    [[nodiscard]] wxBitmap getDisabledBitmap(const wxString& name) const;

    /// A category's picture in each colour of the palette as it is now; none for any other name.
    [[nodiscard]] std::vector<wxBitmap> colourSwatches(const wxString& name) const;

    /// Has the swatches follow the palette now. They do so by themselves when next asked for.
    void rebuildCategoryIcons();

private:
    [[nodiscard]] eIconEntry& entryFor(const wxString& name) const;

    std::vector<std::unique_ptr<eIconEntry>> m_entries;
    std::unordered_map<wxString, eIconEntry*> m_byName;
};

extern eIconRegistry theIconRegistry;
