#include "UI/Widgets/ColorEditor.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Palette.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <optional>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/vlbox.h>

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 250;
constexpr int kBorder = 10;
constexpr int kRowHeight = 20;
constexpr int kBarHeight = 4;
constexpr int kBarInset = 8;    ///< from the sides of its row
constexpr int kFrameWidth = 2;  ///< of the selected row
constexpr int kLeastColours = 8;

/// One bar for each colour of the palette, as the scheme draws its traces. The selected row is framed, so that its
/// colour keeps the ground that it is seen on.
class eListBox : public wxVListBox {
public:
    explicit eListBox(wxWindow* parent) : wxVListBox(parent, wxID_ANY)
    {
        SetItemCount(theGraphPalette.colours().size());
        SetMinSize({wxDefaultCoord, ePalette::kMaxColours * scaledY(kRowHeight)});
    }

private:
    void OnDrawBackground(wxDC& dc, const wxRect& rect, std::size_t index) const override
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(kControlBackground());
        dc.DrawRectangle(rect);
        if (!IsSelected(index))
            return;
        const int width = scaledY(kFrameWidth);
        dc.SetPen(wxPen(kTextColour(), width));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(rect).Deflate(width / 2 + 1));
    }

    void OnDrawItem(wxDC& dc, const wxRect& rect, std::size_t index) const override
    {
        const int bar = scaledY(kBarHeight);
        const int inset = scaledX(kBarInset);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(graphColour(static_cast<int>(index)));
        dc.DrawRectangle(rect.x + inset, rect.y + (rect.height - bar) / 2, rect.width - 2 * inset, bar);
    }

    [[nodiscard]] wxCoord OnMeasureItem(std::size_t /*index*/) const override { return scaledY(kRowHeight); }
};

std::optional<eRgb> askColour(wxWindow* parent, const wxColour& initial)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(initial);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return toRgb(dialog.GetColourData().GetColour());
}

ePalette paletteOf(std::vector<eRgb> colours)
{
    ePalette palette;
    palette.assign(std::move(colours));
    return palette;
}

}  // namespace

eColorEditor::eColorEditor(wxWindow* parent, int initialSelection)
    : wxDialog(parent, wxID_ANY, "Color Editor"), m_list(new eListBox(this))
{
    if (initialSelection >= 0 && initialSelection < theGraphPalette.size())
        m_list->SetSelection(initialSelection);
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { updateButtons(); });

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kBorder);
    m_add = addButton(*column, kAddId, "Add", &eColorEditor::onAdd);
    m_change = addButton(*column, kChangeId, "Change", &eColorEditor::onChange);
    m_delete = addButton(*column, kDeleteId, "Delete", &eColorEditor::onDelete);
    addButton(*column, kDefaultId, "Default", &eColorEditor::onDefault);
    column->AddStretchSpacer();
    column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxEXPAND | wxLEFT | wxBOTTOM, kBorder);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
    row->Add(column, 0, wxEXPAND | wxRIGHT, kBorder);
    SetSizer(row);

    applyDialogTheme(this, true);

    // Without a Cancel button, the toolkit would take the close box for OK.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
    updateButtons();
    setScaledDialogSize(this, {kWidth, kHeight});
}

wxButton* eColorEditor::addButton(wxSizer& column, int id, const wxString& label, void (eColorEditor::*action)())
{
    auto* button = new wxButton(this, id, label);
    button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { (this->*action)(); });
    column.Add(button, 0, wxEXPAND | wxLEFT | wxBOTTOM, kBorder);
    return button;
}

int eColorEditor::getSelection() const
{
    return m_list->GetSelection();
}

int eColorEditor::ShowModal()
{
    // A copy: the dialog changes the palette that it refers to.
    const std::vector<eRgb> before = theGraphPalette.colours();  // NOLINT(performance-unnecessary-copy-initialization)
    const int result = wxDialog::ShowModal();
    theIconRegistry.rebuildCategoryIcons();
    if (theGraphPalette.colours() != before) {
        logChannelsConfigChanged = true;
        theBroadcast.send(eChange::Palette);
    }
    return result;
}

void eColorEditor::onAdd()
{
    if (const std::optional<eRgb> colour = askColour(this, *wxWHITE)) {
        std::vector<eRgb> colours = theGraphPalette.colours();
        colours.push_back(*colour);
        setPalette(paletteOf(colours));
    }
}

void eColorEditor::onChange()
{
    if (const std::optional<eRgb> colour = askColour(this, paletteColour(getSelection()))) {
        theGraphPalette.setColour(getSelection(), *colour);
        m_list->RefreshAll();
    }
}

void eColorEditor::onDelete()
{
    std::vector<eRgb> colours = theGraphPalette.colours();
    colours.pop_back();
    setPalette(paletteOf(colours));
}

void eColorEditor::onDefault()
{
    setPalette({});
}

void eColorEditor::setPalette(const ePalette& palette)
{
    for (int removed = palette.size(); removed < theGraphPalette.size(); ++removed)
        theLogMap.resetColourBehaviour(removed);
    theGraphPalette = palette;
    m_list->SetItemCount(palette.colours().size());
    m_list->RefreshAll();
    updateButtons();
}

void eColorEditor::updateButtons()
{
    const int count = theGraphPalette.size();
    m_add->Enable(count < ePalette::kMaxColours);
    m_change->Enable(getSelection() != wxNOT_FOUND);
    m_delete->Enable(count > kLeastColours && getSelection() == count - 1);
}
