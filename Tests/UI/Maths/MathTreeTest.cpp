#include "UI/Maths/MathTree.h"

#include "Engine/Maths/ReportManager.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Maths/EditorFixture.h"
#include "UI/Maths/MathTreeView.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

constexpr const char* kDefinitions = R"(<math version="1">
    <channels><channel name="a" expression="'@RPM' * k" description="note"/><channel name="b" expression="'math.a'"/>
              <channel name="fixed" expression="1" isLocked="1"/></channels>
    <constants><constant name="k" value="2" unit="s"/></constants>
    <reports><report name="hot" severity="2" threshold="50"><condition channel="@RPM" value="1"/></report></reports>
    <groups><group name="Mine"><member kind="report" name="hot"/><member kind="channel" name="a"/></group>
            <group name="Shut" isLocked="1"/></groups>
</math>)";

constexpr const char* kOutline = "Mine(a hot) Shut b fixed k";

class MathTree : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(loadMathFile(sandbox().write("definitions.tmmath", kDefinitions)));
        open();
    }

    void open()
    {
        delete m_dialog;
        m_dialog = new eMathTree(nullptr);
        m_tree = findChildren<eMathTreeView>(*m_dialog).front();
        showAndWait(*m_dialog);
    }

    /// The names of the rows, without the default aliases.
    [[nodiscard]] std::string outline(wxTreeItemId parent = {}) const
    {
        parent = parent ? parent : m_tree->GetRootItem();
        eArray<wxString> names;
        wxTreeItemIdValue cookie{};
        for (auto item = m_tree->GetFirstChild(parent, cookie); item; item = m_tree->GetNextChild(parent, cookie)) {
            const eGroupMember element = m_tree->elementOf(item);
            if (element.kind != eMathKind::Alias || !theAliasManager.aliases()[element.id].isLocked)
                names.push_back(m_tree->GetItemText(item) + (outline(item).empty() ? "" : "(" + outline(item) + ")"));
        }
        return toUtf8(joinStrings(names, " "));
    }

    /// A fresh dialog must agree, which shows that the definitions changed along with the rows.
    void expectOutline(const std::string& expected)
    {
        EXPECT_EQ(outline(), expected);
        open();
        EXPECT_EQ(outline(), expected);
    }

    [[nodiscard]] wxTreeItemId item(const wxString& name) const { return m_tree->FindItem({}, name); }

    [[nodiscard]] wxPoint placeOf(const wxString& name) const
    {
        m_tree->EnsureVisible(item(name));
        wxRect row;
        m_tree->GetBoundingRect(item(name), row, true);
        return row.GetPosition() + wxPoint(row.width / 2, row.height / 2);
    }

    void select(const std::vector<wxString>& names)
    {
        m_tree->UnselectAll();
        for (const wxString& name : names) {
            m_tree->EnsureVisible(item(name));
            m_tree->SelectItem(item(name), {}, false);
        }
    }

    void drag(const wxString& name, wxPoint to) { dragMouse(*m_tree->GetMainWindow(), placeOf(name), to); }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_dialog->ProcessWindowEvent(event);
    }

    void commandWithFile(int id, const wxString& path)
    {
        setFileChooser([path](eFileRequest&) { return std::vector{path}; });
        command(id);
    }

    static void closeNextDialog(int button, const std::vector<wxString>& fields = {})
    {
        onNextDialog([=](wxDialog& dialog) {
            fillFields(dialog, fields);
            pressButton(dialog, button);
        });
    }

    [[nodiscard]] static std::string savedDefinitions()
    {
        theMathManager.saveMathXML(sandbox().path("saved.tmmath"));
        return fileContent(sandbox().path("saved.tmmath"));
    }

    eMathTree* m_dialog = nullptr;
    eMathTreeView* m_tree = nullptr;
};

}  // namespace

TEST_F(MathTree, ShowsEveryKindWithItsTexts)
{
    EXPECT_EQ(outline(), kOutline);
    for (const auto& [name, formula, details] : std::vector<std::array<wxString, 3>>{
             {"Shut", "", "This group is locked"},
             {"a", "'@RPM' * k", "note"},
             {"k", "2.000[s]", ""},
             {"@RPM", "ecu.rpm; ; ; ; ", "Evaluates to ecu.rpm"},
             {"@TPS", "ecu.tps; ; ; ; ", "Evaluates to "},
             {"hot", "@RPM > 1", ""},
         }) {
        EXPECT_EQ(m_tree->GetItemText(item(name), eMathTreeView::kFormulaColumn), formula);
        EXPECT_EQ(m_tree->GetItemText(item(name), eMathTreeView::kDetailsColumn), details);
    }
}

TEST_F(MathTree, LocksDecideTheButtons)
{
    const auto enabledFor = [this](const std::vector<wxString>& names) {
        select(names);
        wxString labels;
        for (const int id :
             std::array<int, 5>{wxID_DUPLICATE, wxID_DELETE, wxID_EDIT, eMathTree::kGroup, eMathTree::kUngroup}) {
            if (const wxWindow* button = m_dialog->FindWindow(id); button->IsEnabled())
                labels << wxStripMenuCodes(button->GetLabel()) << ' ';
        }
        return labels.Trim();
    };
    EXPECT_EQ(enabledFor({}), "");
    EXPECT_EQ(enabledFor({"b", "Mine"}), "Duplicate Delete Edit Group Ungroup");
    EXPECT_EQ(enabledFor({"@RPM"}), "Duplicate Edit");
    EXPECT_EQ(enabledFor({"@RPM", "b"}), "Duplicate");
    EXPECT_EQ(enabledFor({"Shut"}), "Duplicate");

    clickAt(*m_tree->GetMainWindow(), placeOf("fixed"), 1, 2);
    EXPECT_THAT(sandbox().user.messages, testing::ElementsAre("This element is locked."));
}

TEST_F(MathTree, ACancelledEditorLeavesNothingBehind)
{
    const std::string before = savedDefinitions();
    for (const eMathKindLook& look : kMathKinds) {
        closeNextDialog(wxID_CANCEL, {"new"});
        command(eMathTree::kFirstNewElement + static_cast<int>(look.kind));
    }
    for (const char* name : {"Mine", "a", "k", "@RPM", "hot"}) {
        select({name});
        for (const int button : {wxID_DUPLICATE, wxID_EDIT}) {
            closeNextDialog(wxID_CANCEL);
            pressButton(*m_dialog, button);
        }
    }
    closeNextDialog(wxID_OK, {"Shut"});
    command(eMathTree::kFirstNewElement);
    EXPECT_EQ(outline(), kOutline);
    EXPECT_EQ(savedDefinitions(), before);
}

TEST_F(MathTree, CopiesAreUnlockedUngroupedAndLastOfTheirKind)
{
    for (const char* name : {"hot", "@RPM", "k", "fixed", "Mine"}) {
        select({name});
        closeNextDialog(wxID_OK);
        pressButton(*m_dialog, wxID_DUPLICATE);
    }
    expectOutline("Mine(a hot) Shut Mine_copy b fixed fixed_copy k k_copy @RPM_copy hot_copy");
    EXPECT_FALSE(theMathManager.channels().back().isLocked);
    EXPECT_EQ(physicalValueAt("math.fixed_copy", 100), 1);
    EXPECT_EQ(theReportManager.reports().back().severity, eSeverity::Error);
    EXPECT_EQ(theReportManager.reports().back().threshold, 50);
}

TEST_F(MathTree, EditingOrDeletingAConstantReachesTheChannels)
{
    closeNextDialog(wxID_OK, {"k", "3"});
    clickAt(*m_tree->GetMainWindow(), placeOf("k"), 1, 2);
    EXPECT_TRUE(waitUntil([&] { return m_tree->GetItemText(item("k"), eMathTreeView::kFormulaColumn) == "3.000[s]"; }));
    EXPECT_EQ(physicalValueAt("math.b", 100), 9000);

    pressButton(*m_dialog, wxID_DELETE);
    EXPECT_FALSE(hasSamples("math.b"));
}

TEST_F(MathTree, AGroupIsDeletedWithItsMembersButForItsReports)
{
    select({"Mine", "a", "k"});
    pressButton(*m_dialog, wxID_DELETE);
    EXPECT_FALSE(m_dialog->FindWindow(wxID_DELETE)->IsEnabled());
    expectOutline("Shut b fixed hot");
}

TEST_F(MathTree, ItemsAreDraggedBetweenGroups)
{
    select({"k", "fixed", "Shut"});
    drag("k", placeOf("Mine"));
    EXPECT_EQ(outline(), "Mine(a k hot) Shut b fixed");

    m_tree->Expand(item("Mine"));
    drag("b", placeOf("Shut"));
    drag("a", placeOf("hot"));
    EXPECT_EQ(outline(), "Mine(a k hot) Shut b fixed");

    drag("b", placeOf("hot"));
    EXPECT_EQ(outline(), "Mine(a b k hot) Shut fixed");
    drag("a", {50, m_tree->GetMainWindow()->GetClientSize().y - 10});
    EXPECT_EQ(outline(), "Mine(b k hot) Shut a fixed");

    select({"a", "hot"});
    closeNextDialog(wxID_OK, {"New"});
    pressButton(*m_dialog, eMathTree::kGroup);
    select({"k"});
    pressButton(*m_dialog, eMathTree::kUngroup);
    expectOutline("Mine(b) Shut New(a hot) fixed k");
}

TEST_F(MathTree, AnExportComesBackByImportAndACutFileChangesNothing)
{
    const wxString project = sandbox().path("project.tmmath");
    const wxString exported = sandbox().path("exported.tmmath");
    theMathManager.setFilePath(project);
    commandWithFile(wxID_SAVE, exported);

    select({"Mine", "hot", "k"});
    pressButton(*m_dialog, wxID_DELETE);
    select({"b"});
    commandWithFile(wxID_OPEN, exported);
    EXPECT_EQ(outline(), "Shut Mine(a hot) fixed b k");
    EXPECT_EQ(physicalValueAt("math.b", 100), 6000);
    const std::string written = fileContent(project);
    EXPECT_EQ(written, savedDefinitions());

    commandWithFile(wxID_OPEN, sandbox().write("cut.tmmath", written.substr(0, written.size() / 2)));
    EXPECT_THAT(sandbox().user.messages, testing::ElementsAre(testing::HasSubstr("is damaged")));
    EXPECT_EQ(outline(), "Shut Mine(a hot) fixed b k");
    EXPECT_EQ(fileContent(project), written);
    EXPECT_EQ(savedDefinitions(), written);
}
