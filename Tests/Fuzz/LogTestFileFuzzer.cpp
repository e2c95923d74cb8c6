// Any bytes as one of the log tester's test files. A file that cannot be read asks for nothing; otherwise the
// description lists exactly the logs and channels that the test asks for, in the file's order, and a test file written
// from what was read asks for the same again.

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"
#include "Support/Sandbox.h"
#include "Tools/LogTestFiles.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/init.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const wxString kHeader = "========TEST========\n";
const wxString kFooter = "====================\n";

/// Takes `prefix` off the front of `text` when it is there.
bool take(wxString& text, const wxString& prefix)
{
    if (!text.StartsWith(prefix))
        return false;
    text.erase(0, prefix.length());
    return true;
}

/// Takes a number of seconds written with two decimals off the front of `text`.
bool takeSeconds(wxString& text)
{
    std::size_t digits = 0;
    while (digits < text.length() && wxIsdigit(text[digits]))
        ++digits;
    if (digits == 0 || digits + 3 > text.length() || text[digits] != '.' || !wxIsdigit(text[digits + 1]) ||
        !wxIsdigit(text[digits + 2]))
        return false;
    text.erase(0, digits + 3);
    return true;
}

/// What lies between the description's header and its closing line: a line for each log and channel asked for, in
/// the file's order with neither list skipped, and lines for time ranges that are given whole.
void checkListing(wxString listing, const eLogTest& test)
{
    std::size_t file = 0;
    std::size_t channel = 0;
    while (!listing.empty()) {
        if (take(listing, "File: ")) {
            check(file < test.files.size() && take(listing, test.files[file++] + "\n"));
        } else if (take(listing, "Channel: ")) {
            check(channel < test.channels.size() && take(listing, test.channels[channel++] + "\n"));
        } else {
            check(take(listing, "start = ") && takeSeconds(listing) && take(listing, "; end = ") &&
                  takeSeconds(listing) && take(listing, "\n"));
        }
    }
    check(file == test.files.size() && channel == test.channels.size());
}

/// A tick count as seconds that give it back: half a tick further from zero, so that truncation keeps it.
wxString secondsOf(int tick)
{
    return formatFixed((tick + (tick < 0 ? -0.5 : 0.5)) / kTicksPerSecond, 3, '.');
}

/// The test file that asks for what `test` asks for.
eBytes testFileOf(const eLogTest& test)
{
    const eXmlRoot root = makeXmlRoot("LogTest");
    for (const wxString& file : test.files)
        setXmlAttribute(addXmlChild(*root, "file"), "name", file);
    for (const wxString& channel : test.channels)
        setXmlAttribute(addXmlChild(*root, "channel"), "id", channel);
    wxXmlNode& time = addXmlChild(*root, "time");
    setXmlAttribute(time, "start", secondsOf(test.startTick));
    setXmlAttribute(time, "end", secondsOf(test.endTick));
    setXmlBoolAttribute(addXmlChild(*root, "properties"), "stringizeEnums", test.stringizeEnums);
    return xmlToBytes(*root);
}

bool asksForTheSame(const eLogTest& one, const eLogTest& other)
{
    return one.files == other.files && one.channels == other.channels && one.startTick == other.startTick &&
           one.endTick == other.endTick && one.stringizeEnums == other.stringizeEnums;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static const eSandbox world;
    const wxString path = world.write("in.logtest", eByteSpan(data, size));
    const eLogTest test = parseTestFile(path);

    check(test.name == "in" && wxFileName(test.folder).SameAs(wxFileName(world.path())));
    check(test.runLog.empty() && !test.logView);
    wxString listing = test.description;
    check(take(listing, kHeader + path + "\n") && listing.EndsWith(kFooter, &listing));

    if (!test.errors.empty()) {
        check(test.errors == "ERROR: Failed to load XML data.\n" || test.errors == " ERROR: Invalid XML structure.\n");
        check(listing == test.errors);
        check(asksForTheSame(test, eLogTest{}));
        return 0;
    }
    for (const wxString& file : test.files)
        check(!file.empty() && !file.StartsWith("-"));
    for (const wxString& channel : test.channels)
        check(!channel.empty());
    checkListing(listing, test);

    const eLogTest again = parseTestFile(world.write("again.logtest", testFileOf(test)));
    check(again.errors.empty() && asksForTheSame(again, test));
    return 0;
}
