#include "Engine/Laps/TrackFile.h"

#include "Engine/Base/Gzip.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"

#include <charconv>

namespace {

constexpr int kVersion = 1;
constexpr const char* kRootName = "referenceTrack";

/// Ten times what the longest rally stage needs; a small file can inflate to any size.
constexpr std::size_t kLargestXml = 32 << 20;

std::optional<std::vector<eTrackPoint>> parsePoints(const wxXmlNode* node)
{
    const std::string content = node ? toUtf8(node->GetNodeContent()) : std::string();
    std::string_view rest = trimmedBytes(content);
    const auto takeCoordinate = [&rest](double& coordinate) {
        int value = 0;
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        rest = trimmedBytes(rest.substr(result.ptr - rest.data()));
        coordinate = value;
        return result.ec == std::errc();
    };

    std::vector<eTrackPoint> points;
    while (!rest.empty()) {
        eTrackPoint& point = points.emplace_back();
        if (!takeCoordinate(point.longitude) || !takeCoordinate(point.latitude))
            return std::nullopt;
    }
    return points;
}

std::optional<eTrackShape> parseShape(const wxXmlNode& root)
{
    std::vector<eTrackSegment> segments;
    std::vector<int> sectorEnds;
    for (const wxXmlNode* node : xmlChildren(findXmlChild(&root, "segments"), "segment")) {
        const int type = xmlIntAttribute(node, "type", -1);
        if (type < 0 || type > static_cast<int>(eSegmentType::TurnLeft))
            return std::nullopt;
        if (xmlBoolAttribute(node, "endsSector", false))
            sectorEnds.push_back(static_cast<int>(segments.size()));
        segments.push_back(
            {.lastPoint = xmlIntAttribute(node, "lastPoint", 0), .type = static_cast<eSegmentType>(type)});
    }
    auto points = parsePoints(findXmlChild(&root, "points"));
    if (!points)
        return std::nullopt;
    if (points->empty() && segments.empty())
        return eTrackShape();
    return eTrackShape::make(std::move(*points), std::move(segments), std::move(sectorEnds));
}

float ruleAttribute(const wxXmlNode* node, const char* name, float fallback)
{
    constexpr double kAbsurd = 1e6;
    const double value = xmlDoubleAttribute(node, name, fallback);
    return value > 0 && value < kAbsurd ? static_cast<float>(value) : fallback;
}

void addShape(wxXmlNode& root, const eTrackShape& shape)
{
    std::string text;
    for (const eTrackPoint& point : shape.points())
        text += '\n' + std::to_string(point.toGps().longitude) + ' ' + std::to_string(point.toGps().latitude);
    addXmlText(addXmlChild(root, "points"), fromUtf8(text));

    wxXmlNode& segments = addXmlChild(root, "segments");
    for (int i = 0; i < shape.segmentCount(); ++i) {
        wxXmlNode& node = addXmlChild(segments, "segment");
        setXmlIntAttribute(node, "lastPoint", shape.segments()[i].lastPoint);
        setXmlIntAttribute(node, "type", static_cast<int>(shape.segments()[i].type));
        setXmlBoolAttribute(node, "endsSector", shape.endsSector(i));
    }
}

}  // namespace

std::optional<eReferenceTrack> parseTrackXml(eByteSpan xml)
{
    const eXmlRoot root = parseXml(xml);
    if (!root || root->GetName() != kRootName || xmlIntAttribute(root.get(), "version", 0) != kVersion)
        return std::nullopt;
    std::optional<eTrackShape> shape = parseShape(*root);
    if (!shape)
        return std::nullopt;

    eReferenceTrack track{std::move(*shape)};
    const wxXmlNode* wizard = findXmlChild(root.get(), "wizard");
    track.wizardLap = xmlIntAttribute(wizard, "lap", track.wizardLap);
    track.rules = {ruleAttribute(wizard, "lateralG", track.rules.lateralG),
                   ruleAttribute(wizard, "minStraight", track.rules.minStraight)};
    const wxXmlNode* map = findXmlChild(root.get(), "map");
    track.mapBox = {{xmlDoubleAttribute(map, "x", 0), xmlDoubleAttribute(map, "y", 0)},
                    xmlDoubleAttribute(map, "width", 0),
                    xmlDoubleAttribute(map, "height", 0)};
    return track;
}

std::optional<eReferenceTrack> readTrackFile(const wxString& path)
{
    constexpr std::size_t kBlock = 1 << 16;
    eGzipInput input(path);
    if (!input.isOpen())
        return std::nullopt;
    eBytes xml;
    std::size_t size = 0;
    while (size == xml.size() && size < kLargestXml) {
        xml.resize(size + kBlock);
        size += input.read(std::span(xml).subspan(size));
    }
    if (size == xml.size() || input.isDamaged())
        return std::nullopt;
    return parseTrackXml(std::span(xml).first(size));
}

namespace {

/// The track's file before it is gzipped.
eBytes trackFileContent(const eReferenceTrack& track)
{
    const eXmlRoot root = makeXmlRoot(kRootName);
    setXmlIntAttribute(*root, "version", kVersion);

    wxXmlNode& wizard = addXmlChild(*root, "wizard");
    setXmlIntAttribute(wizard, "lap", track.wizardLap);
    setXmlAttribute(wizard, "lateralG", exactDoubleToString(track.rules.lateralG));
    setXmlAttribute(wizard, "minStraight", exactDoubleToString(track.rules.minStraight));

    wxXmlNode& map = addXmlChild(*root, "map");
    setXmlAttribute(map, "x", exactDoubleToString(track.mapBox.centre.x));
    setXmlAttribute(map, "y", exactDoubleToString(track.mapBox.centre.y));
    setXmlAttribute(map, "width", exactDoubleToString(track.mapBox.width));
    setXmlAttribute(map, "height", exactDoubleToString(track.mapBox.height));
    addShape(*root, track);
    return xmlToBytes(*root);
}

}  // namespace

bool trackFileHolds(const eReferenceTrack& track, const wxString& path)
{
    return gzipFileHolds(path, trackFileContent(track));
}

bool writeTrackFile(const eReferenceTrack& track, eFileBatch& files, const wxString& path)
{
    const eBytes bytes = trackFileContent(track);
    if (gzipFileHolds(path, bytes))
        return true;
    eByteCollector gzipped;
    eGzipSink gzip(gzipped);
    if (!gzip.ok())
        return false;
    gzip.write(bytes);
    gzip.finish();
    return files.write(
        path, [&gzipped](eByteSink& sink) { sink.write(gzipped.collected); }, [] { return false; });
}

bool writeTrackFile(const eReferenceTrack& track, const wxString& path)
{
    const eBytes bytes = trackFileContent(track);
    // Like every other file, one that holds this track already is left as it is.
    if (gzipFileHolds(path, bytes))
        return true;
    eGzipOutput output(path);
    output.write(bytes);
    return output.commit();
}
