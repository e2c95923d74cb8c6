#include "UI/Track/TrackEditorDlg.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "UI/Track/TrackWindow.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>

namespace {

/// By `eSegmentType`.
constexpr std::array<const char*, 3> kTypeNames = {"Straight", "Turn right", "Turn left"};

wxString ordinalText(int index)
{
    return formatText("%d", index + 1);
}

wxString lengthText(double metres)
{
    return formatText("%d m", roundToInt(metres));
}

}  // namespace

eTrackEditorDlg::eTrackEditorDlg(wxWindow* parent) : eLapModelDialog(parent, "Track Editor", "gpstrack_map.html")
{
    m_segments = addList({{"Segment", 75}, {"Type", 95}, {"Length", 75, true}, {"Sector", 60, true}}, 3);
    addSegmentControls();
    m_sectors = addList({{"Sector", 75}, {"Segments", 95}, {"Length", 75, true}});
    setView(new eTrackWindow(this, eMapRole::Preview));

    listTrack();
    selectRow(*m_segments,
              theSelectedSegment < theReferenceTrack.segmentCount() ? std::max(theSelectedSegment.value(), 0) : 0);
    showSelection();
    m_segments->SetFocus();
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { showSelection(); });
}

void eTrackEditorDlg::addSegmentControls()
{
    const auto hasSegment = [this] { return selectedSegment() >= 0; };
    const auto hasNext = [this] {
        return selectedSegment() >= 0 && selectedSegment() + 1 < theReferenceTrack.segmentCount();
    };

    m_type = new wxChoice(this, wxID_ANY);
    for (const char* name : kTypeNames)
        m_type->Append(name);
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const auto type = static_cast<eSegmentType>(m_type->GetSelection());
        edit([type](eTrackShape& shape, int segment) { return shape.setSegmentType(segment, type); });
    });
    addControl(m_type, hasSegment);

    addButton(
        kSplitId, "Split segment",
        [this] { edit([](eTrackShape& shape, int segment) { return shape.splitSegment(segment); }); }, hasSegment);
    addButton(
        kJoinId, "Join with next segment", [this] { edit(&eTrackShape::joinWithNext); }, hasNext);

    m_endsSector = new wxCheckBox(this, wxID_ANY, "Segment ends a sector");
    m_endsSector->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        edit([this](eTrackShape& shape, int segment) { return shape.setSectorEnd(segment, m_endsSector->GetValue()); });
    });
    addControl(m_endsSector, hasNext);
}

int eTrackEditorDlg::selectedSegment() const
{
    return static_cast<int>(m_segments->GetFirstSelected());
}

void eTrackEditorDlg::listTrack()
{
    const eTrackShape& track = theReferenceTrack;
    eTextRows segments;
    for (int index = 0; index < track.segmentCount(); ++index) {
        const eTrackSegment& segment = track.segments()[index];
        segments.push_back({ordinalText(index), kTypeNames[static_cast<std::size_t>(segment.type)],
                            lengthText(segment.length), ordinalText(track.sectorOfSegment(index))});
    }
    setRows(*m_segments, segments);

    eTextRows sectors;
    for (int sector = 0, first = 0; sector < track.sectorCount(); ++sector) {
        const int last = track.sectorEndSegment(sector);
        const double centimetres = track.distanceBeforeSegment(last + 1) - track.distanceBeforeSegment(first);
        sectors.push_back({ordinalText(sector), ordinalText(first) + (last > first ? " - " + ordinalText(last) : ""),
                           lengthText(centimetres / 100)});
        first = last + 1;
    }
    setRows(*m_sectors, sectors);
}

void eTrackEditorDlg::showSelection()
{
    theSelectedSegment = selectedSegment();
    theReferenceTrack.selectedSector = static_cast<int>(m_sectors->GetFirstSelected());
    if (theSelectedSegment >= 0) {
        m_type->SetSelection(static_cast<int>(theReferenceTrack.segments()[theSelectedSegment].type));
        m_endsSector->SetValue(theReferenceTrack.endsSector(theSelectedSegment));
    }
    refreshTrackWindow();
}

void eTrackEditorDlg::edit(const std::function<bool(eTrackShape&, int)>& change)
{
    eTrackShape shape = theReferenceTrack;
    if (change(shape, selectedSegment())) {
        theReferenceTrack.setShape(std::move(shape));
        theLapTable.rebuildSectionTimes();
        listTrack();
    }
    showSelection();
}

void eTrackEditorDlg::accept()
{
    theSelectedSegment = -1;
    theReferenceTrack.selectedSector = -1;
    acceptEditedTrack();
}
