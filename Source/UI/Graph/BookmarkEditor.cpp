#include "UI/Graph/BookmarkEditor.h"

#include "Engine/Base/Text.h"
#include "Engine/Laps/LapTimeText.h"
#include "Engine/Store/LogStore.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wxSize kDesignSize(420, 330);

wxString timeText(int ticks)
{
    return formatLapTimeMs(static_cast<unsigned>(ticks) * kMillisecondsPerTick);
}

int longerComparedLap()
{
    int ticks = 0;
    for (const int lap : {theLogStore.baseLap, theLogStore.comparedLap})
        ticks = std::max(ticks, theLogStore.isLap(lap) ? theLogStore.laps[lap].duration() : 0);
    return ticks;
}

}  // namespace

eBookmarkEditor::eBookmarkEditor(wxWindow* parent, int index)
    : eBookmarkEditor(parent, theLogStore.bookmarks().at(static_cast<std::size_t>(index)), false)
{
}

eBookmarkEditor eBookmarkEditor::eBookmarkEditorForRange(wxWindow* parent, int startTick, int endTick)
{
    return {parent, eBookmark{.start = startTick, .end = endTick}, true};
}

eBookmarkEditor::eBookmarkEditor(wxWindow* parent, const eBookmark& bookmark, bool isNew)
    : wxDialog(parent, wxID_ANY, isNew ? "Add bookmark" : "Edit bookmark", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_bookmark(bookmark)
{
    const bool inLap = isNew && theLogStore.lapComparisonActive;
    wxString scope = "the lap";
    if (inLap) {
        m_length = longerComparedLap();
    } else if (theLogStore.fileCount() > 0) {
        const int file = std::max(theLogStore.fileIndexAt(bookmark.start), 0);
        m_origin = theLogStore.loadedFiles[file].span.startTick;
        m_length = theLogStore.loadedFiles[file].span.length();
        scope = "log " + logLetter(file);
    }
    m_bookmark.start = std::clamp(bookmark.start, m_origin, m_origin + m_length);
    m_bookmark.end = std::clamp(bookmark.end, m_bookmark.start, m_origin + m_length);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(makeFields(inLap, scope), wxSizerFlags(1).Expand().DoubleBorder());
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().DoubleBorder(wxBOTTOM));
    SetSizer(column);
    applyDialogTheme(this, true);
    setScaledDialogSize(this, kDesignSize);

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FindWindow(wxID_OK)->Enable(timesAreValid()); });
    m_title->SetFocus();
}

wxSizer* eBookmarkEditor::makeFields(bool inLap, const wxString& scope)
{
    auto* grid = new wxFlexGridSizer(2, scaledSize({10, 6}));
    const auto addRow = [&](const wxString& label, auto* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), wxSizerFlags().CentreVertical());
        grid->Add(control, wxSizerFlags().Expand());
        control->SetName(label);
        return control;
    };
    const auto makeChoice = [this](std::span<const char* const> texts, int selection) {
        auto* choice = new wxChoice(this, wxID_ANY);
        for (const char* text : texts)
            choice->Append(text);
        choice->SetSelection(selection);
        return choice;
    };

    // A file may make a text millions of characters long, which a field would take minutes to lay out: it shows the
    // text's start, and cannot change it, so that the bookmark keeps the whole.
    m_title = addRow("Title", new wxTextCtrl(this, wxID_ANY, elidedEnd(m_bookmark.title)));
    m_text = addRow("Text", new wxTextCtrl(this, wxID_ANY, elidedEnd(m_bookmark.text), wxDefaultPosition,
                                           scaledSize({-1, 60}), wxTE_MULTILINE));
    m_title->SetEditable(m_bookmark.title.length() <= kLongestScreenLine);
    m_text->SetEditable(m_bookmark.text.length() <= kLongestScreenLine);
    m_severity = addRow("Severity", makeChoice(kSeverityNames, static_cast<int>(m_bookmark.severity)));
    m_start = addRow("Start", new wxTextCtrl(this, wxID_ANY, timeText(m_bookmark.start - m_origin)));
    m_end = addRow("End", new wxTextCtrl(this, wxID_ANY, timeText(m_bookmark.end - m_origin)));
    addRow({}, new wxStaticText(this, wxID_ANY, "Times in " + scope + ", from 0 to " + timeText(m_length)));
    if (inLap)
        m_attachment = addRow("Attach to lap", makeChoice(std::array{"Comparison", "Red Lap", "White Lap"}, 0));
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(1);
    return grid;
}

std::optional<int> eBookmarkEditor::tickIn(const wxTextCtrl& field) const
{
    const std::optional<int> ticks = parseLapTime(field.GetValue());
    return ticks && *ticks <= m_length ? std::optional(m_origin + *ticks) : std::nullopt;
}

bool eBookmarkEditor::timesAreValid() const
{
    const std::optional<int> start = tickIn(*m_start);
    const std::optional<int> end = tickIn(*m_end);
    return start && end && *start <= *end;
}

eBookmark eBookmarkEditor::getBookmark() const
{
    eBookmark bookmark = m_bookmark;
    if (timesAreValid()) {
        bookmark.start = *tickIn(*m_start);
        bookmark.end = *tickIn(*m_end);
    }
    if (m_title->IsEditable())
        bookmark.title = m_title->GetValue();
    if (m_text->IsEditable())
        bookmark.text = m_text->GetValue();
    bookmark.severity = static_cast<eSeverity>(m_severity->GetSelection());
    bookmark.owner = eBookmark::kUserOwner;
    return bookmark;
}

eLapAttachment eBookmarkEditor::getLapAttachment() const
{
    return static_cast<eLapAttachment>(m_attachment ? m_attachment->GetSelection() : 0);
}

void editStoredBookmark(wxWindow* parent, int index)
{
    eBookmarkEditor editor(parent, index);
    if (editor.ShowModal() == wxID_OK)
        theLogStore.moveBookmark(index, editor.getBookmark());
}
