#include "Tools/LogTestFiles.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Base/Xml.h"
#include "Platform/Paths.h"

#include <set>

#include <sys/stat.h>

#include <wx/filename.h>

namespace {

bool isHidden(const wxString& name)
{
    return name.StartsWith(".");
}

bool isDisabled(const wxString& name)
{
    return name.StartsWith("-");
}

/// The number that the attribute begins with, or -1. A zero written with a minus sign is plain zero, which the
/// description shows without one.
double secondsOf(const wxXmlNode* element, const wxString& attribute)
{
    double seconds = -1;
    xmlTextAttribute(element, attribute).ToCDouble(&seconds);
    return std::isfinite(seconds) ? seconds + 0.0 : -1;
}

void readTime(eLogTest& test, const wxXmlNode* element)
{
    const double start = secondsOf(element, "start");
    const double end = secondsOf(element, "end");
    test.startTick = truncateToInt(start * kTicksPerSecond);
    test.endTick = truncateToInt(end * kTicksPerSecond);
    if (start >= 0 && end >= 0)
        test.description += formatText("start = %s; end = %s\n", formatFixed(start, 2, '.'), formatFixed(end, 2, '.'));
}

void readElement(eLogTest& test, const wxXmlNode* element)
{
    const wxString& kind = element->GetName();
    if (kind == "file") {
        if (const wxString name = xmlTextAttribute(element, "name"); !name.empty() && !isDisabled(name)) {
            test.files.push_back(name);
            test.description += "File: " + name + "\n";
        }
    } else if (kind == "channel") {
        if (const wxString id = xmlTextAttribute(element, "id"); !id.empty()) {
            test.channels.push_back(id);
            test.description += "Channel: " + id + "\n";
        }
    } else if (kind == "time") {
        readTime(test, element);
    } else if (kind == "properties") {
        test.stringizeEnums = xmlBoolAttribute(element, "stringizeEnums", false);
    }
}

}  // namespace

eLogTest parseTestFile(const wxString& path)
{
    eLogTest test;
    test.folder = wxFileName(path).GetPath();
    test.name = wxFileName(path).GetName();
    test.description = formatText("========TEST========\n%s\n", path);

    const eXmlRoot root = loadXmlFile(path);
    if (!root)
        test.errors = "ERROR: Failed to load XML data.\n";
    else if (root->GetName() != "LogTest")
        test.errors = " ERROR: Invalid XML structure.\n";
    else
        std::ranges::for_each(xmlChildren(root.get()), [&](const wxXmlNode* child) { readElement(test, child); });
    test.description += test.errors + "====================\n";
    return test;
}

namespace {

/// A folder that has been visited already, as a link below it may lead back to it or to another seen before: each
/// such link took the walk through the whole tree again, and two of them twice as many times for each level.
using eVisitedFolders = std::set<std::pair<std::uintmax_t, std::uintmax_t>>;

bool isFirstVisit(const wxString& folder, eVisitedFolders& visited)
{
    struct stat status {};
    return ::stat(folder.fn_str(), &status) == 0 &&
           visited.emplace(static_cast<std::uintmax_t>(status.st_dev), static_cast<std::uintmax_t>(status.st_ino))
               .second;
}

void collectTestFolders(const wxString& folder, eVisitedFolders& visited, std::vector<wxString>& folders)
{
    if (!wxDirExists(folder) || isDisabled(wxFileNameFromPath(folder)) || !isFirstVisit(folder, visited))
        return;
    folders.push_back(folder);
    for (const wxString& name : listSubFolders(folder)) {
        if (!isHidden(name))
            collectTestFolders(joinPath(folder, name), visited, folders);
    }
}

}  // namespace

std::vector<wxString> collectTestFolders(const wxString& folder)
{
    eVisitedFolders visited;
    std::vector<wxString> folders;
    collectTestFolders(folder, visited, folders);
    return folders;
}

std::vector<eLogTest> collectTests(const wxString& folder)
{
    std::vector<eLogTest> tests;
    for (const wxString& place : collectTestFolders(folder)) {
        for (const wxString& name : listFiles(place)) {
            if (!isHidden(name) && lowerExtension(name) == "logtest")
                tests.push_back(parseTestFile(joinPath(place, name)));
        }
    }
    return tests;
}
