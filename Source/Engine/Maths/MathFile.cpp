// Also holds the managers' own file operations, which differ only in the blocks that they take from a file.
#include "Engine/Maths/MathFile.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/MathCompiler.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Store/AlarmList.h"
#include "Platform/Paths.h"

#include <map>
#include <set>

namespace {

/// Such a formula would cost its length at every sample, so it is never computed; the channel stays, so that saving
/// the file keeps the user's text. False when there is any.
bool warnOfTooLong(const std::vector<eMathChannel>& channels, const wxString& path)
{
    const auto tooLong = [](const eMathChannel& channel) { return isFormulaTooLong(channel.expression); };
    const auto first = std::find_if(channels.begin(), channels.end(), tooLong);
    if (first == channels.end())
        return true;
    const auto count = std::count_if(channels.begin(), channels.end(), tooLong);
    if (count == 1) {
        showWarning("The formula of math channel '%s' in file '%s' is too long. The channel is kept, but not computed.",
                    first->name, path);
    } else {
        showWarning("The formulas of %zu math channels in file '%s', the first '%s', are too long. These channels are "
                    "kept, but not computed.",
                    static_cast<std::size_t>(count), path, first->name);
    }
    return false;
}

/// Keeps the last definition of each name, as the manager of the kind tells names apart, and adds a line for each
/// name that it left out, in the file's order.
template <typename Definition>
void keepLastOfEachName(std::vector<Definition>& list, bool ignoreCase, const char* kind, eArray<wxString>& leftOut)
{
    const auto keyOf = [ignoreCase](const Definition& definition) {
        return ignoreCase ? definition.name.Lower() : definition.name;
    };
    std::map<wxString, std::size_t> last;
    for (std::size_t i = 0; i < list.size(); ++i)
        last[keyOf(list[i])] = i;
    if (last.size() == list.size())
        return;
    std::set<wxString> named;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const wxString key = keyOf(list[i]);
        if (last[key] == i) {
            // Not onto itself: what a definition moved onto itself holds is unspecified.
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
        } else if (named.insert(key).second)
            leftOut.push_back(formatText("%s '%s'", kind, list[i].name));
    }
    list.resize(kept);
}

/// What every loader does with the definitions that it takes from a file, before it merges them. False when a channel
/// cannot be computed.
bool prepare(eMathDefinitions& definitions, const wxString& path)
{
    dropRepeatedNames(definitions, path);
    return warnOfTooLong(definitions.channels, path);
}

/// Merges the given lists of the file, and no others. False also when a channel cannot be computed, though all is
/// merged: the batch export must not pass that for a success.
template <typename... Lists>
bool loadBlocks(const wxString& path, Lists eMathDefinitions::*... blocks)
{
    const std::optional<eMathDefinitions> all = readMathFile(path);
    if (!all)
        return false;
    eMathDefinitions chosen;
    ((chosen.*blocks = (*all).*blocks), ...);
    const bool whole = prepare(chosen, path);
    mergeDefinitions(chosen);
    return whole;
}

void removeAllUnlocked()
{
    theMathManager.removeUnlocked();
    theAliasManager.removeUnlocked();
    theDefinitionGroups().removeUnlocked();
    theReportManager.removeUnlocked();
}

}  // namespace

std::optional<eMathDefinitions> readMathFile(const wxString& path)
{
    if (!openForReading(path)) {
        showError(formatText("Maths file '%s' could not be opened.", path));
        return std::nullopt;
    }
    // Read a piece at a time: the tree is all that is held of it.
    std::optional<eMathDefinitions> definitions = definitionsFromXml(loadXmlFile(path).get());
    if (!definitions)
        showError(formatText("File '%s' is damaged or is not a maths file.", path));
    return definitions;
}

// Loading replaces a definition by the one of the same name, so the later of two in one file takes the place of the
// earlier: it is kept, as it always was, and the others are named. The editors let no two of a kind share a name, so
// such a file was made outside them.
void dropRepeatedNames(eMathDefinitions& definitions, const wxString& path)
{
    constexpr std::size_t kNamed = 5;
    eArray<wxString> leftOut;
    keepLastOfEachName(definitions.channels, true, "math channel", leftOut);
    keepLastOfEachName(definitions.constants, false, "constant", leftOut);
    keepLastOfEachName(definitions.aliases, true, "alias", leftOut);
    keepLastOfEachName(definitions.groups, false, "group", leftOut);
    keepLastOfEachName(definitions.reports, false, "report", leftOut);
    if (leftOut.empty())
        return;
    wxString names = joinStrings({leftOut.begin(), leftOut.begin() + std::min(leftOut.size(), kNamed)}, ", ");
    if (leftOut.size() > kNamed)
        names << " and " << leftOut.size() - kNamed << " more";
    showWarning("File '%s' defines some names more than once: %s. Only the last definition of each is used.", path,
                names);
}

wxString defaultMathPath()
{
    return joinPath(dataPath("Xml"), "defaultMath.tmmath");
}

eMathDefinitions currentDefinitions()
{
    theMathManager.saveDisplaySettings();
    eMathDefinitions definitions{.channels = theMathManager.channels(),
                                 .constants = theMathManager.constants(),
                                 .aliases = theAliasManager.aliases(),
                                 .reports = theReportManager.reports()};
    std::erase_if(definitions.aliases, [](const eAlias& alias) { return alias.isFree(); });
    definitions.groups = theDefinitionGroups().definitions();
    return definitions;
}

void mergeDefinitions(const eMathDefinitions& definitions)
{
    const bool channelsFit = theMathManager.merge(definitions.channels, definitions.constants);
    const bool aliasesFit = theAliasManager.merge(definitions.aliases);
    const bool reportsFit = theReportManager.merge(definitions.reports);
    theDefinitionGroups().merge(definitions.groups);
    theMathManager.applyDefinitions();
    theAlarmList.updateAlarmChannelsList();

    if (!channelsFit || !aliasesFit || !reportsFit)
        showWarning("There is no room for all the definitions of the maths file. Some were left out.");
}

bool loadMathFile(const wxString& path)
{
    std::optional<eMathDefinitions> definitions = readMathFile(path);
    if (definitions) {
        prepare(*definitions, path);
        mergeDefinitions(*definitions);
    }
    return definitions.has_value();
}

bool openMathFile(const wxString& path)
{
    std::optional<eMathDefinitions> definitions = readMathFile(path);
    if (!definitions)
        return false;
    prepare(*definitions, path);
    removeAllUnlocked();
    // A locked alias may have been aimed elsewhere in the project before this one.
    loadMathFile(defaultMathPath());
    mergeDefinitions(*definitions);
    theMathManager.setModified(false);
    return true;
}

bool importMathFile(const wxString& path)
{
    std::optional<eMathDefinitions> definitions = readMathFile(path);
    if (!definitions)
        return false;
    prepare(*definitions, path);
    removeAllUnlocked();
    mergeDefinitions(*definitions);
    if (!theMathManager.filePath().empty())
        theMathManager.saveMathXML(theMathManager.filePath());
    return true;
}

bool eMathManager::saveMathXML(const wxString& path)
{
    if (!saveXmlFile(*definitionsToXml(currentDefinitions()), path)) {
        showSaveError(path);
        return false;
    }
    if (path == m_filePath)
        setModified(false);
    return true;
}

bool eMathManager::loadMathXML(const wxString& path)
{
    return loadBlocks(path, &eMathDefinitions::channels, &eMathDefinitions::constants);
}

bool eMathManager::loadDefault()
{
    const bool loaded = loadMathXML(defaultMathPath());
    if (loaded)
        setModified(false);
    return loaded;
}

bool eAliasManager::loadAliasXML(const wxString& path)
{
    return loadBlocks(path, &eMathDefinitions::aliases);
}

bool eAliasManager::loadDefault()
{
    return loadAliasXML(defaultMathPath());
}

bool eReportManager::loadReportsXML(const wxString& path)
{
    return loadBlocks(path, &eMathDefinitions::reports);
}

bool eReportManager::loadDefault()
{
    return loadReportsXML(defaultMathPath());
}
