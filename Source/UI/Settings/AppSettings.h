// The settings that outlive a run, and config.xml, which stores them. The file also holds `theOptions`,
// `theKeyBindings`, `theFavouritePanes` and `theRecentProjects`, and may hold `theGraphPalette`.
#pragma once

#include "Engine/Base/Options.h"
#include "Engine/Base/Palette.h"
#include "UI/Theme/ColourRamp.h"
#include "UI/Theme/Colours.h"

class wxXmlNode;

class eAppSettings {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kPolish = 1;
    static constexpr int kDesignPanelSize = 180;

    int sidePanelWidth = 265;
    bool sidePanelShow = true;
    int tablesApperance = 0;  ///< 0 "Table and graph", 1 "Only table"

    // These are only saved and restored.
    bool squareTables = true;
    bool onlyTableOnOpen = true;
    bool windowsSnap = false;
    bool panelAutohide = false;
    int panelSize = kDesignPanelSize;
    int tablesDefaultSize = 2;

    [[nodiscard]] static wxString filePath();

    /// A missing or broken file is silently taken for a first start. From now on `theOptions.save` saves too.
    void load();

    /// A failure shows an error box, once until a save succeeds, and leaves the old file.
    bool save() const;

    [[nodiscard]] int language() const { return m_language; }

    /// Also saves.
    void setLanguage(int language);

    [[nodiscard]] int getColorScheme() const { return m_ramp.variant(); }
    void setColorScheme(int variant) { m_ramp = eColourRamp(variant); }
    [[nodiscard]] const eColourRamp& ramp() const { return m_ramp; }
    [[nodiscard]] wxColour rampColour(float value, float mix, float brightness) const
    {
        return toColour(m_ramp.colour(value, mix, brightness));
    }

    [[nodiscard]] int optionValue(int id) const { return theOptions.optionValue(id); }
    [[nodiscard]] const std::vector<eRgb>& graphColours() const { return theGraphPalette.colours(); }
    [[nodiscard]] wxColour graphColour(int index) const { return ::graphColour(index); }

private:
    /// Calls `visit` with the attribute name and the field of each plain setting, in the order of the file.
    template <typename Settings, typename Visitor>
    static void forEachField(Settings& settings, Visitor visit);

    void readConfigElement(const wxXmlNode& element);

    int m_language = kEnglish;
    eColourRamp m_ramp;
    mutable bool m_saveFailureReported = false;
};

extern eAppSettings theAppSettings;
