// Edits a copy of a section-times table's settings.
#pragma once

#include "Engine/Analysis/SectionTable.h"
#include "UI/Properties/PropertyWindow.h"

class eSectionTimesConfigDialog : public ePropertyWindow {
public:
    eSectionTimesConfigDialog(wxWindow* parent, eSectionTimesSettings settings);

    [[nodiscard]] const eSectionTimesSettings& settings() const { return m_settings; }

private:
    eSectionTimesSettings m_settings;
};
