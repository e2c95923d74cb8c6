#include "UI/Help/Help.h"

#include "Engine/Base/AppInfo.h"
#include "Platform/Paths.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlproc.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

eChmHelp theHelp;

namespace {

const wxSize kViewerSize(1000, 700);
constexpr int kNavigationWidth = 310;

/// The viewer's tools, drawn by the program as its other tools are, at the size of the text scale.
constexpr std::pair<int, const char*> kToolIcons[] = {
    {wxID_HTML_PANEL, "collapseSidePanel"},
    {wxID_HTML_BACK, "back"},
    {wxID_HTML_FORWARD, "forward"},
    {wxID_HTML_UPNODE, "upLevel"},
    {wxID_HTML_UP, "moveUp"},
    {wxID_HTML_DOWN, "moveDown"},
    {wxID_HTML_PRINT, "print"},
    {wxID_HTML_OPENFILE, "open"},
    {wxID_HTML_OPTIONS, "textOptions"},
};

/// In the colours of the present scheme.
void setToolIcons(wxToolBar& tools)
{
    const wxBitmap& sample = theIconRegistry.getBitmap(kToolIcons[0].second);
    if (sample.IsOk())
        tools.SetToolBitmapSize(sample.GetSize());
    for (const auto& [id, icon] : kToolIcons) {
        if (tools.FindById(id))
            tools.SetToolNormalBitmap(id, theIconRegistry.getBitmap(icon));
    }
    tools.Realize();
    tools.GetParent()->Layout();
}

/// The links of a page, 4.5:1 or more against the page in either scheme, and told apart from its text by their hue.
constexpr eSchemeColour kLinkColour{{108, 182, 255}, {0, 82, 163}};

wxString htmlColour(const eSchemeColour& colour)
{
    return colour().GetAsString(wxC2S_HTML_SYNTAX);
}

/// Gives every page the colours of the scheme, whatever colours its body asks for: the pages are written in those of
/// the dark one, so that they read on their own too. The viewer's lists and tools take the scheme from the toolkit.
class eSchemeColours : public wxHtmlProcessor {
public:
    [[nodiscard]] wxString Process(const wxString& text) const override
    {
        const wxString body = "<body bgcolor=\"" + htmlColour(kControlBackground) + "\" text=\"" +
                              htmlColour(kTextColour) + "\" link=\"" + htmlColour(kLinkColour) + "\">";
        // The body's tag holds nothing but colours, which it gives up whole.
        const wxString lower = text.Lower();
        for (std::size_t start = lower.find("<body"); start != wxString::npos; start = lower.find("<body", start + 1)) {
            const std::size_t end = lower.find('>', start);
            if (end == wxString::npos)
                break;
            const wxUniChar after = lower[start + 5];
            if (after == '>' || after == ' ' || after == '\t' || after == '\n' || after == '\r')
                return text.Left(start) + body + text.Mid(end + 1);
        }
        return body + text;
    }
};

/// The toolkit would give the viewer, shown while a modal dialog is open, a grab and an input loop of its own inside
/// the dialog's. The dialog could then not end its loop while the viewer was open, and the viewer, out of sight, would
/// keep the input. Free of the dialog's grab, it needs neither: the viewer and the dialog each take the input, and
/// either may close first.
class eManualFrame : public wxHtmlHelpFrame {
public:
    using wxHtmlHelpFrame::wxHtmlHelpFrame;

    void AddGrab() override {}
    void RemoveGrab() override {}

    /// While a modal dialog runs, the toolkit lets the window manager close only a dialog or a grabbing window.
    [[nodiscard]] bool IsGrabbed() const override { return true; }
};

/// Gives the viewer its icon and size before it shows, and keeps it out of the modal dialogs' grabs.
class eManualController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        auto* frame = new eManualFrame(data);
        frame->SetController(this);
        frame->SetTitleFormat(m_titleFormat);
        frame->Create(m_parentWindow, wxID_ANY, wxString(), m_FrameStyle, m_Config, m_ConfigRoot);
        frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
        m_helpFrame = frame;
        freeFromModalDialogs(*frame);
        setWindowIconFromResource(frame, kApplicationIconId);
        setSizeAndCentre(frame, scaledSize(kViewerSize));
        frame->GetHelpWindow()->GetSplitterWindow()->SetSashPosition(scaledX(kNavigationWidth));
        frame->GetHelpWindow()->GetHtmlWindow()->AddProcessor(new eSchemeColours);
        if (wxToolBar* tools = frame->GetHelpWindow()->GetToolBar())
            setToolIcons(*tools);
        // The lists of the index and the search are laid out only once they show, and first get a size that is too
        // small for their scroll bars.
        for (const wxWindowID id : {wxID_HTML_INDEXLIST, wxID_HTML_SEARCHLIST}) {
            if (wxWindow* list = frame->FindWindow(id))
                makeRoomForScrollBars(*list);
        }
        return frame;
    }
};

std::unique_ptr<wxHtmlHelpController> openManual()
{
    constexpr int kStyle = wxHF_TOOLBAR | wxHF_FLAT_TOOLBAR | wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH | wxHF_PRINT;
    auto controller = std::make_unique<eManualController>(kStyle);
    controller->SetTitleFormat(wxString(theAppCaption) + " - %s");
    const wxLogNull silence;
    return controller->AddBook(wxFileName(dataPath("HELP/Manual.hhp"))) ? std::move(controller) : nullptr;
}

/// Empty when the manual has no such page or keyword.
wxString pageOfTopic(wxHtmlHelpData& manual, const wxString& topic)
{
    if (topic.Contains(".htm"))
        return manual.FindPageByName(topic).empty() ? wxString() : topic;

    const wxHtmlHelpDataItems& index = manual.GetIndexArray();
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (index[i].name.IsSameAs(topic, false))
            return index[i].page;
    }
    return {};
}

/// The controller must go while the toolkit is still there.
class eHelpModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { theHelp.reset(); }

    wxDECLARE_DYNAMIC_CLASS(eHelpModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(eHelpModule, wxModule);

}  // namespace

eChmHelp::eChmHelp() = default;
eChmHelp::~eChmHelp() = default;

bool eChmHelp::showTopic(const wxString& topic)
{
    if (!std::exchange(m_opened, true))
        m_controller = openManual();
    m_currentTopic = topic;
    return display(topic);
}

bool eChmHelp::isShown() const
{
    return m_controller && m_controller->GetHelpWindow() && m_controller->GetFrame()->IsShown();
}

bool eChmHelp::showSectionAndClose(const wxString& section)
{
    const bool shown = display(section);
    OnQuit();
    return shown;
}

void eChmHelp::OnQuit()
{
    if (m_controller && m_controller->GetHelpWindow())
        m_controller->GetFrame()->Close(true);
}

void eChmHelp::reset()
{
    // The viewer refers to its controller to the last, so its destruction cannot wait for idle time.
    if (m_controller && m_controller->GetHelpWindow())
        delete m_controller->GetFrame();
    m_controller.reset();
    m_currentTopic.clear();
    m_opened = false;
}

void eChmHelp::applyColourScheme()
{
    wxHtmlHelpWindow* viewer = m_controller ? m_controller->GetHelpWindow() : nullptr;
    if (viewer && viewer->GetToolBar())
        setToolIcons(*viewer->GetToolBar());
    wxHtmlWindow* page = viewer ? viewer->GetHtmlWindow() : nullptr;
    if (!page || page->GetOpenedPage().empty())
        return;
    // The page is laid out again in the new colours, where the reader was.
    const wxPoint reading = page->GetViewStart();
    wxString address = page->GetOpenedPage();
    if (!page->GetOpenedAnchor().empty())
        address += "#" + page->GetOpenedAnchor();
    page->LoadPage(address);
    page->Scroll(reading);
}

wxString eChmHelp::shownPage() const
{
    wxHtmlHelpWindow* viewer = m_controller ? m_controller->GetHelpWindow() : nullptr;
    return viewer ? viewer->GetHtmlWindow()->GetOpenedPage().AfterLast('/') : wxString();
}

bool eChmHelp::display(const wxString& topic)
{
    if (!m_controller)
        return false;
    const wxString page = pageOfTopic(*m_controller->GetHelpData(), topic);
    return page.empty() ? m_controller->DisplayIndex() : m_controller->Display(page);
}

bool showHelpTopic(wxWindow* /*window*/, const wxString& topic)
{
    return theHelp.showTopic(topic);
}

bool showHelpSectionAndClose(const wxString& section)
{
    return theHelp.showSectionAndClose(section);
}
