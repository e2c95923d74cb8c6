// The pane "Table Report": every lap's time, or a channel's summary, in every section of the track.
#pragma once

#include "Engine/Analysis/SectionTable.h"
#include "UI/Panes/ContainerPane.h"

class eSectionGrid;
class wxGridEvent;

class eSectionTimes : public eContainerPane {
public:
    static constexpr int kSectorsId = 25309;

    explicit eSectionTimes(wxWindow* parent);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;

    /// Empty and hidden while there are no laps.
    [[nodiscard]] eSectionGrid& grid() const { return *m_grid; }

private:
    void rebuild(eChangeSet changes) override;
    void resolveChannels() override { m_settings.channel.resolve(); }

    [[nodiscard]] wxString titleText() const;
    void onProperties();
    void onToggleSectors();
    void onLabelLeftClick(wxGridEvent& event);
    void selectSection(int row);
    void showContextMenu();

    eSectionTimesSettings m_settings;
    bool m_showSectors = false;
    eSectionGrid* m_grid;
};
