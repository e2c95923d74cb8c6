#include "UI/Icons/IconRegistry.h"

#include "Engine/Channels/LogMap.h"
#include "UI/Icons/IconImages.h"
#include "UI/Theme/Colours.h"

#include <string_view>

eIconRegistry theIconRegistry;

namespace {

constexpr const char* kFallbackName = "undefined";

// clang-format off
constexpr const char* kPlainNames[] = {
    "undefined", "undo", "redo", "table", "build", "tableView", "constans", "vertical", "horizontal", "diagonal",
    "wizard", "table3d", "table2d", "structure", "splitHorizontal", "splitVertical", "listView", "generalSetup",
    "variableView", "new", "open", "save", "saveCanFile", "help", "configuration", "config", "log", "logGraph",
    "logCategory", "compare", "gauge", "graph", "loggedChannels", "zoomIn", "zoomOut", "zoomExtent", "clearLog",
    "startLog", "stopLog", "logList", "mkPerm", "default", "saveDesktops", "openDesktops", "addPane", "zorIcon",
    "3dGraphView", "scope", "blueArrowDown", "arrow", "arrowAndFlag", "collapseSidePanel", "presetList",
    "followCursor", "dyno", "copyIcon", "pasteIcon", "exportCSV", "exportCSVNew", "exportPNG", "home", "back",
    "forward", "group", "switch", "element", "function", "quickTune", "timers", "availableStrategies", "keyboard",
    "outputList", "inputsList", "logBook", "autotune", "sum", "ve", "diff", "veDiff", "equalize", "applyVe50",
    "applyVe100", "lambda", "condition", "arrowLeft", "arrowLeftDisabled", "arrowRight", "arrowRightDisabled",
    "hamburger", "rku_inputAnalog", "rku_inputDigital", "rku_inputCAN", "rku_mob", "rku_table", "rku_fn",
    "rku_counter", "rku_sw", "rku_output", "rku_outputCAN", "rku_timer", "rku_enumeration", "dash_page", "dash_alarm",
    "rku_greenLight", "rku_redLight", "rku_brokenLight", "rku_bug", "rku_tool", "rku_blinkers", "rku_wipers",
    "rku_mono_hold", "rku_mono_press", "rku_keyboard", "rku_symbolView", "rku_pinView", "vdx_setup", "rku_setup",
    "rku_variables", "rku_compact", "rku_large", "rku_keyboardButton", "rku_canFile", "dots", "rku_emulator", "lock",
    "tuningGroup", "editTrack", "editTrackDisabled", "track", "trackDisabled", "clearTrack", "lapEditor", "lqx_add",
    "lqx_delete", "darkMode", "normalMode", "warning", "overlay", "hide", "showLog", "swap", "start_finish",
    "start_finish_disabled", "projectViewExclude", "addChannel", "deleteChannel", "addChannelMath",
    "deleteChannelMath", "addConstant", "deleteConstant", "tableViewSelected", "groupxml", "playback_pause",
    "playback_start", "clickStart", "clickEnd", "scatterPlot", "histogram", "trackPreview", "trackOverlay",
    "graphLog", "graphlogCompare", "joinLogs", "sectionTimes", "sectors", "compareWhite", "delta", "openLog",
    "openTrack", "videoWindow", "openVideo", "clearVideo", "syncVideo", "properties", "logManager", "mathConstant",
    "mathChannel", "mathReport", "aliasIcon", "statusError", "statusOk", "mathTree", "star", "starFilled", "maximize",
    "minimize", "typeTrackSmall", "typeRallySmall", "typeDragSmall", "typeDynoSmall", "emptyMarker", "filledMarker",
    "storeProject", "restoreProject", "focusOnSector", "channelReport", "videoOverlay", "bookmark", "restoreLogSplit",
    "variance", "mean", "count", "max", "min", "evaluateReport", "evaluateAllReports", "mathTreeInverted", "zoomY",
    "empty", "moveUp", "moveDown", "upLevel", "print", "textOptions"
};

constexpr const char* kCategoryNames[] = {
    "category_boost", "category_communication", "category_dbw", "category_ecu", "category_elements",
    "category_engine", "category_fuel", "category_idle", "category_ignition", "category_knock", "category_logger",
    "category_outputs", "category_resources", "category_sensors", "category_sport", "category_vehicle",
    "category_vvt", "category_gps", "category_acc_gyro", "category_btc", "category_vdx", "category_math",
    "category_perf", "category_rtc", "category_trigger", "category_hw_analog", "category_virtual_fuel_tank",
    "category_track", "category_ttc", "category_canbus_message_objects", "category_canbus_inputs",
    "category_analog_inputs", "category_digital_inputs", "category_timers_value", "category_meters",
    "category_switches", "category_table_value", "category_function_value", "category_number_value",
    "category_alarms_active", "category_log", "category_other", "category_gopro"
};

constexpr std::string_view kBlackWhenLight[] = {"new", "open", "save", "saveCanFile", "help"};
constexpr std::string_view kBlueWhenDark[] = {"stopLog", "exportPNG"};
constexpr std::string_view kGreyWhenDark[] = {
    "group", "rku_inputAnalog", "rku_inputDigital", "rku_inputCAN", "rku_mob", "rku_table", "rku_fn", "rku_counter",
    "rku_sw", "rku_output", "rku_outputCAN", "rku_timer", "rku_enumeration", "dash_page", "dash_alarm", "rku_canFile"
};
// clang-format on

std::unique_ptr<eIconEntry> makePlainEntry(const char* name)
{
    const auto isAmong = [name](std::span<const std::string_view> names) {
        return std::ranges::find(names, std::string_view(name)) != names.end();
    };
    if (isAmong(kBlackWhenLight))
        return std::make_unique<eIconEntry>(name, eICON_SILHOUETTE, packRgb({0, 0, 0}), true);
    if (isAmong(kBlueWhenDark))
        return std::make_unique<eIconEntry>(name, eICON_SILHOUETTE, packRgb({122, 193, 255}));
    if (isAmong(kGreyWhenDark))
        return std::make_unique<eIconEntry>(name, eICON_SILHOUETTE, packRgb(kTextColour.dark));
    return std::make_unique<eIconEntry>(name, std::string_view(name) == "dots" ? eICON_INVERTED : eICON_PLAIN);
}

}  // namespace

void eIconRegistry::registerAll()
{
    clear();
    for (const char* name : kPlainNames)
        add(makePlainEntry(name));
    for (const char* name : kCategoryNames)
        addCategoryIcon(name);
}

void eIconRegistry::clear()
{
    m_byName.clear();
    m_entries.clear();
}

int eIconRegistry::add(std::unique_ptr<eIconEntry> entry)
{
    m_byName.emplace(entry->name(), entry.get());
    m_entries.push_back(std::move(entry));
    return static_cast<int>(m_entries.size()) - 1;
}

void eIconRegistry::addCategoryIcon(const wxString& name)
{
    add(std::make_unique<eIconEntry>(name, eICON_CATEGORY));
}

eIconEntry* eIconRegistry::find(const wxString& name) const
{
    const auto entry = m_byName.find(name);
    return entry == m_byName.end() ? nullptr : entry->second;
}

wxBitmap eIconRegistry::getBitmapOfSide(const wxString& name, int side) const
{
    const wxBitmap& usual = getBitmap(name);
    if (!usual.IsOk() || usual.GetHeight() == side || side <= 0)
        return usual;
    if (const wxBitmap& drawn = entryFor(name).bitmapOfSide(side); drawn.IsOk())
        return drawn;
    const int width = std::max(1, usual.GetWidth() * side / usual.GetHeight());
    return {usual.ConvertToImage().Scale(width, side, wxIMAGE_QUALITY_HIGH)};
}

wxBitmap eIconRegistry::getDisabledBitmap(const wxString& name) const
{
    const wxBitmap& bitmap = getBitmap(name);
    return bitmap.IsOk() ? wxBitmap(disabledImage(bitmap.ConvertToImage())) : bitmap;
}

std::vector<wxBitmap> eIconRegistry::colourSwatches(const wxString& name) const
{
    eIconEntry* entry = find(name);
    return entry ? entry->swatches() : std::vector<wxBitmap>();
}

void eIconRegistry::rebuildCategoryIcons()
{
    for (const auto& entry : m_entries)
        entry->followPalette();
    theLogMap.assignGroupIcons([this](const wxString& name) { return contains(name); });
}

eIconEntry& eIconRegistry::entryFor(const wxString& name) const
{
    if (eIconEntry* entry = find(name))
        return *entry;
    if (!m_entries.empty())
        return *m_entries.front();
    static eIconEntry beforeRegistration(kFallbackName);
    return beforeRegistration;
}
