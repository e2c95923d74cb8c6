#include "UI/Analysis/HistogramConfigDialog.h"

#include "Engine/Analysis/Histogram.h"
#include "Engine/Base/Notifier.h"
#include "UI/Analysis/PanelProperties.h"

namespace {

constexpr int kLargestNumber = 99999;
constexpr int kDecimals = 2;

}  // namespace

eHistogramConfigDialog::eHistogramConfigDialog(wxWindow* parent, eHistogramSettings settings)
    : ePropertyWindow(parent, kPanelPropertiesLabel), m_settings(std::move(settings))
{
    addCategory("Data channel:");
    add(eProperty().initChannelRef("Channel X", &m_settings.channelX));

    addCategory("Filter channel:");
    addFilterRows();

    addCategory("Histogram properties");
    addBinRows();
    add(eProperty().initBool("Exclude outliers", &m_settings.excludeOutliers));
    const eChoiceItemList units{{"Percent", eHistogramSettings::kHeightInPercent},
                                {"Time", eHistogramSettings::kHeightInSeconds}};
    m_heightUnit = add(eProperty().initChoice("Y axis unit", units, &m_settings.normalizeDropdown));
    add(eProperty().initBool("Centered bins", &m_settings.centeredBins));
}

eProperty* eHistogramConfigDialog::addNumber(const wxString& label, double& value)
{
    return add(eProperty().initDouble(label, &value, -kLargestNumber, kLargestNumber, 1, kDecimals));
}

void eHistogramConfigDialog::addFilterRows()
{
    m_filterChannel = add(eProperty().initChannelRef("Filter channel", &m_settings.channelZ));
    m_enableZMax = add(eProperty().initBool("Discard samples above", &m_settings.enableZMax));
    showWhen({addNumber("above value", m_settings.valueZMax)}, [this] { return m_settings.enableZMax; });
    m_enableZMin = add(eProperty().initBool("Discard samples below", &m_settings.enableZMin));
    showWhen({addNumber("below value", m_settings.valueZMin)}, [this] { return m_settings.enableZMin; });
    enableWhen({m_enableZMax, m_enableZMin}, [this] { return m_settings.channelZ.id != kNoChannel; });
}

void eHistogramConfigDialog::addBinRows()
{
    m_autoscaleBins = add(eProperty().initBool("Autoscale X axis and bins", &m_settings.autoscaleBins));
    m_autoscaleXAxis = add(eProperty().initBool("Autoscale X axis", &m_settings.autoscaleXAxis));
    eProperty* minimum = addNumber("Min", m_settings.valueXMin);
    eProperty* maximum = addNumber("Max", m_settings.valueXMax);
    eProperty* widthSelect = add(eProperty().initBool("Set bin width", &m_settings.widthSelect));
    eProperty* width = addNumber("Bin width", m_settings.binWidth);
    eProperty* count = add(eProperty().initInt("Bin count", &m_settings.binCount, -kLargestNumber, kLargestNumber));

    showWhen({m_autoscaleXAxis, widthSelect, width, count}, [this] { return !m_settings.autoscaleBins; });
    showWhen({minimum, maximum}, [this] { return !m_settings.autoscaleXAxis; });
    enableWhen({width}, [this] { return m_settings.widthSelect; });
    enableWhen({count}, [this] { return !m_settings.widthSelect; });
}

void eHistogramConfigDialog::onPropertyChanged(eProperty* row)
{
    if (row == m_autoscaleBins) {
        m_settings.autoscaleXAxis = true;
        refreshValue(m_autoscaleXAxis);
    } else if (row == m_heightUnit) {
        m_settings.normalize = m_settings.normalizeDropdown == eHistogramSettings::kHeightInPercent;
    } else if (row == m_filterChannel && !channelHasData(m_settings.channelZ)) {
        m_settings.enableZMin = m_settings.enableZMax = false;
        refreshValue(m_enableZMin);
        refreshValue(m_enableZMax);
    }
}

std::vector<wxString> eHistogramConfigDialog::validate() const
{
    std::vector<wxString> problems;
    const auto require = [&problems](bool holds, const wxString& problem) {
        if (!holds)
            problems.push_back(problem);
    };
    const eHistogramSettings& edited = m_settings;
    require(edited.channelX.id != kNoChannel, "Please select valid channel!");
    require(channelHasData(edited.channelX), "No data logged to " + edited.channelX.displayName());
    require(!edited.widthSelect || edited.binWidth > 0, "Please input valid bin width!");
    require(edited.widthSelect || edited.binCount > 0, "Please input valid bin count!");
    require(edited.autoscaleXAxis || edited.valueXMin < edited.valueXMax, "Please input valid X axis range!");
    require(!edited.enableZMin || !edited.enableZMax || edited.valueZMin < edited.valueZMax,
            "Please input valid filter conditions!");
    return problems;
}

void eHistogramConfigDialog::onOK(wxCommandEvent& event)
{
    const std::vector<wxString> problems = validate();
    for (const wxString& problem : problems)
        showMessageBox(problem, wxOK | wxICON_EXCLAMATION);
    if (problems.empty())
        ePropertyWindow::onOK(event);
}
