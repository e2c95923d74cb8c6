#include "Engine/Base/Xml.h"
#include "Engine/Base/Text.h"
#include "Support/AwkwardText.h"
#include "Support/Sandbox.h"

#include <random>
#include <string_view>

#include <gtest/gtest.h>
#include <malloc.h>
#include <wx/log.h>
#include <wx/mstream.h>

TEST(Xml, AnyTextLeavesTheFileReadable)
{
    const eXmlRoot root = makeXmlRoot("root");
    wxXmlNode& item = addXmlChild(*root, "item");
    setXmlAttribute(item, "title", "first");
    setXmlAttribute(item, "title", wxString(L"a\x01<\"&\n\t\u00E9\xFFFF\xD800z"));
    setXmlDoubleAttribute(item, "value", -0.25);
    ASSERT_TRUE(saveXmlFile(*root, sandbox().path("a.xml")));

    const eXmlRoot read = loadXmlFile(sandbox().path("a.xml"));
    EXPECT_EQ(xmlChildAttribute(read.get(), "item", "title", ""), L"a<\"&\n\t\u00E9z");
    EXPECT_EQ(xmlDoubleAttribute(findXmlChild(read.get(), "item"), "value", 0), -0.25);
}

TEST(Xml, ReadersFallBackAndSkipComments)
{
    const eXmlRoot root = parseXml(asBytes(R"(<r n="0x10" b="true"><!--c--><c id="1"/>text<c id="2"/><d/></r>)"));
    EXPECT_EQ(xmlIntAttribute(root.get(), "n", 0), 16);
    EXPECT_EQ(xmlIntAttribute(nullptr, "n", 5), 5);
    EXPECT_FALSE(xmlBoolAttribute(root.get(), "b", false));
    EXPECT_EQ(xmlChildren(root.get()).size(), 3u);
    EXPECT_EQ(findXmlChildById(root.get(), "c", "2"), xmlChildren(root.get(), "c").at(1));
}

TEST(Xml, CutAndBottomlessDocumentsAreRefused)
{
    const auto repeated = [](const char* piece, int count) {
        std::string text;
        while (count-- > 0)
            text += piece;
        return text;
    };
    for (const char* cut : {"", "<a><b/>", "<a b='", "<a><!--", "<"})
        EXPECT_FALSE(parseXml(asBytes(cut))) << cut;
    for (const char* level : {"<a>", "<a b='/>'>", "<a>/>", "<a><!-- </a> -->", "<a><![CDATA[</a>]]>"}) {
        EXPECT_FALSE(parseXml(asBytes(repeated(level, 200'000) + repeated("</a>", 200'000)))) << level;
        EXPECT_TRUE(parseXml(asBytes(repeated(level, 200) + repeated("</a>", 200)))) << level;
    }
    EXPECT_TRUE(parseXml(asBytes("<a>" + repeated("<!-- it's <b> --><b c=\">'\"/><![CDATA[1 < 2]]>", 1000) + "</a>")));
}

namespace {

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    while (count-- > 0)
        text += piece;
    return text;
}

/// The tree as text, one line a node, so that two trees compare in one assertion.
void describe(const wxXmlNode* node, std::string& out, int depth = 0)
{
    for (; node; node = node->GetNext()) {
        out += std::string(static_cast<std::size_t>(depth), ' ') + std::to_string(node->GetType()) + ' ' +
               toUtf8(node->GetName()) + " [" + toUtf8(node->GetContent()) + ']';
        for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute; attribute = attribute->GetNext())
            out += ' ' + toUtf8(attribute->GetName()) + "=" + toUtf8(attribute->GetValue());
        out += '\n';
        describe(node->GetChildren(), out, depth + 1);
    }
}

std::string described(const wxXmlNode* root)
{
    std::string out;
    if (root)
        describe(root, out);
    return out;
}

/// A document of every kind of node the program's files hold, in a random shape.
class eXmlGenerator {
public:
    explicit eXmlGenerator(unsigned seed) : m_random(seed) {}

    std::string document()
    {
        std::string text = pick(2) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
        if (pick(2))
            text += "<!-- before -->\n";
        element(text, 0);
        return text;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    std::string words()
    {
        static constexpr std::string_view kPieces[] = {"a",     "word", " ",      "\n",       "\t",           "  ",
                                                       "&amp;", "&lt;", "&#233;", "\xC3\xA9", "\xE2\x82\xAC", "\"",
                                                       "'",     ">",    "\r\n"};
        std::string text;
        for (int count = pick(6); count > 0; --count)
            text += kPieces[pick(std::size(kPieces))];
        return text;
    }

    void element(std::string& text, int depth)
    {
        const std::string name = "e" + std::to_string(pick(3));
        text += '<' + name;
        for (int count = pick(4); count > 0; --count) {
            std::string value = words();
            std::erase(value, '"');
            text += " a" + std::to_string(count) + "=\"" + value + '"';
        }
        if (pick(5) == 0) {
            text += "/>";
            return;
        }
        text += '>';
        for (int count = pick(depth < 4 ? 5 : 2); count > 0; --count) {
            switch (pick(depth < 4 ? 5 : 4)) {
            case 0: {
                std::string value = words();
                std::erase(value, '<');
                text += value;
                break;
            }
            case 1: text += "<![CDATA[" + words() + "]]>"; break;
            case 2: text += "<!--" + std::string(pick(2) ? "note" : "") + "-->"; break;
            case 3: text += "<?target some data?>"; break;
            default: element(text, depth + 1);
            }
        }
        text += "</" + name + '>';
    }

    std::mt19937 m_random;
};

eXmlRoot parsedByTheToolkit(const std::string& text)
{
    const wxLogNull silence;
    wxMemoryInputStream input(text.data(), text.size());
    wxXmlDocument document;
    return eXmlRoot(document.Load(input, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) ? document.DetachRoot() : nullptr);
}

}  // namespace

TEST(Xml, TheTreeIsTheToolkitsTree)
{
    for (unsigned seed = 0; seed < 3000; ++seed) {
        const std::string text = eXmlGenerator(seed).document();
        const eXmlRoot expected = parsedByTheToolkit(text);
        ASSERT_TRUE(expected) << text;
        ASSERT_EQ(described(parseXml(asBytes(text), true).get()), described(expected.get())) << text;

        // Without white space, text of white space alone is gone and every other text is whole.
        const eXmlRoot trimmed = parseXml(asBytes(text));
        ASSERT_TRUE(trimmed) << text;
        std::string kept = described(expected.get());
        for (std::size_t at = 0; (at = kept.find(" text [", at)) != kept.npos;) {
            const std::size_t end = kept.find("]\n", at);
            const std::string_view content = std::string_view(kept).substr(at + 7, end - at - 7);
            const std::size_t lineStart = kept.rfind('\n', at) + 1;
            if (content.find_first_not_of(" \t\r\n") == content.npos)
                kept.erase(lineStart, end + 2 - lineStart), at = lineStart;
            else
                at = end;
        }
        ASSERT_EQ(described(trimmed.get()), kept) << text;
    }
}

TEST(Xml, OldSingleByteEncodingsAreRead)
{
    const eXmlRoot root = parseXml(asBytes("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a b=\"\xE9\x80\"/>"));
    EXPECT_EQ(xmlTextAttribute(root.get(), "b"), wxString(L"\u00E9\u20AC"));
    EXPECT_FALSE(parseXml(asBytes("<?xml version=\"1.0\" encoding=\"no-such-thing\"?><a/>")));
}

// Each of these took time in the square of its size, minutes at these sizes; the suite's time-out is the clock. A file
// is handed to the parser in pieces, which grow along a token. A text four times as long as its document would not fit
// in the tree's budget.
TEST(Xml, HugeTokensAndCountsAreReadWhole)
{
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from a file" : "from memory");
        const auto parsed = [&](const std::string& text, bool keepWhiteSpace = false) {
            return fromFile ? loadXmlFile(sandbox().write("huge.xml", text), keepWhiteSpace)
                            : parseXml(asBytes(text), keepWhiteSpace);
        };
        constexpr std::size_t kSize = 16 << 20;
        const eXmlRoot attribute = parsed("<a b=\"" + std::string(kSize, 'x') + "\"/>");
        ASSERT_TRUE(attribute);
        EXPECT_EQ(xmlTextAttribute(attribute.get(), "b").length(), kSize);

        const eXmlRoot lines = parsed("<a>" + repeated("x\n", kSize / 2) + "</a>", true);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->GetNodeContent().length(), kSize);

        const eXmlRoot comment = parsed("<a><!--" + std::string(kSize, 'x') + "--></a>");
        ASSERT_TRUE(comment);
        EXPECT_EQ(comment->GetChildren()->GetContent().length(), kSize);

        constexpr std::size_t kCount = 200'000;
        const eXmlRoot siblings = parsed("<a>" + repeated("<b/>", kCount) + "</a>");
        EXPECT_EQ(xmlChildren(siblings.get()).size(), kCount);

        std::string many = "<a";
        for (std::size_t i = 0; i < kCount; ++i)
            many += " n" + std::to_string(i) + "=\"\"";
        const eXmlRoot attributes = parsed(many + "/>");
        ASSERT_TRUE(attributes);
        EXPECT_TRUE(attributes->HasAttribute("n" + std::to_string(kCount - 1)));

        EXPECT_FALSE(parsed("<a b=\"" + std::string(kSize, 'x')));
    }
}

TEST(Xml, AFileReadInPiecesGivesTheTreeOfItsBytes)
{
    // Random documents one after the other in a root, with long tokens among them, so that pieces end anywhere.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<all>";
    std::mt19937 random(11);
    for (unsigned seed = 0; seed < 3000; ++seed) {
        std::string document = eXmlGenerator(seed).document();
        if (document.starts_with("<?xml"))
            document.erase(0, document.find("?>") + 2);
        text += document;
        if (seed % 100 == 0) {
            const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 300'000)(random);
            text += seed % 200 == 0 ? "<long a=\"" + std::string(length, 'x') + "\"/>"
                                    : "<!--" + std::string(length, 'y') + "-->";
        }
    }
    text += "</all>\n";
    ASSERT_GT(text.size(), 4U << 20);
    const wxString file = sandbox().write("pieces.xml", text);
    for (const bool keepWhiteSpace : {false, true}) {
        const eXmlRoot expected = parseXml(asBytes(text), keepWhiteSpace);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(described(loadXmlFile(file, keepWhiteSpace).get()) == described(expected.get())) << keepWhiteSpace;
    }
    EXPECT_FALSE(loadXmlFile(sandbox().write("cut.xml", text.substr(0, text.size() - 2))));
}

TEST(Xml, AFileIsHeldAPieceAtATime)
{
    // Many entries, as in a side file, and one long attribute among them.
    std::string text = "<metadata><bookmarks>";
    for (int entry = 0; entry < 200'000; ++entry)
        text += R"(<bookmark start="1" end="2" title="Kerb">Back on the throttle early</bookmark>)";
    text += "<bookmark title=\"" + std::string(std::size_t{1} << 20, 't') + "\"/></bookmarks></metadata>";
    const wxString file = sandbox().write("many.xml", text);
    const std::size_t size = text.size();
    text = {};

    /// What malloc has handed out and not had back, now and at its highest while the file is read.
    class eHeldBytes : public eXmlEvents {
    public:
        static std::int64_t now()
        {
            const struct mallinfo2 info = mallinfo2();
            return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
        }
        std::int64_t highest = now();
        void start(const char*, const char**) override
        {
            if (++m_count % 1000 == 0)
                highest = std::max(highest, now());
        }
        void end() override {}
        void text(wxXmlNodeType, std::string_view) override {}
        void comment(const char*) override {}
        void instruction(const char*, const char*) override {}

    private:
        int m_count = 0;
    };
    const std::int64_t before = eHeldBytes::now();
    eHeldBytes events;
    ASSERT_TRUE(readXmlFile(file, events));
    ASSERT_GT(size, std::size_t{10} << 20);
    EXPECT_LT(events.highest - before, 8 << 20) << "of a file of " << size << " bytes";
}

namespace {

bool isEncodable(char32_t character)
{
    return character != 0 && (character < 0xD800 || character > 0xDFFF) && character <= 0x10FFFF;
}

/// Makes the same document as a tree and through a writer, one random step at a time.
class eTwoDocuments {
public:
    explicit eTwoDocuments(unsigned seed) : m_random(seed), m_writer(m_streamed, "root") {}

    void make()
    {
        content(*m_root, 0);
        m_writer.finish();
    }

    [[nodiscard]] std::string streamed() const { return std::string(asText(m_streamed.collected)); }
    [[nodiscard]] std::string fromTheTree() const { return std::string(asText(xmlToBytes(*m_root))); }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    /// Characters of every kind, or, inside a CDATA section, those that its text may hold.
    wxString text(bool isSection)
    {
        const wxString awkward = awkwardText(m_random, 8);
        if (!isSection)
            return awkward;
        wxString value;
        for (const wxUniChar character : awkward) {
            if (isEncodable(character.GetValue()) && !(character == '>' && value.EndsWith("]]")))
                value += character;
        }
        return value;
    }

    void element(wxXmlNode& parent, int depth)
    {
        const std::string name = "e" + std::to_string(pick(3));
        wxXmlNode& node = addXmlChild(parent, name);
        m_writer.begin(name);
        content(node, depth + 1);
        m_writer.end();
    }

    void content(wxXmlNode& node, int depth)
    {
        for (int count = pick(4); count > 0; --count) {
            const std::string name = "a" + std::to_string(count);
            if (pick(3) == 0) {
                const std::int64_t value = std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(m_random);
                setXmlIntAttribute(node, name, value);
                m_writer.intAttribute(name, value);
            } else {
                const wxString value = text(false);
                setXmlAttribute(node, name, value);
                m_writer.attribute(name, value);
            }
        }
        for (int count = pick(depth < 4 ? 5 : 2); count > 0; --count) {
            switch (pick(depth < 4 ? 4 : 2)) {
            case 0: {
                const wxString value = text(false);
                addXmlText(node, value);
                m_writer.text(value);
                break;
            }
            case 1: {
                const wxString value = text(true);
                node.AddChild(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", value));
                m_writer.cdata(value);
                break;
            }
            default: element(node, depth);
            }
        }
    }

    std::mt19937 m_random;
    eXmlRoot m_root = makeXmlRoot("root");
    eByteCollector m_streamed;
    eXmlWriter m_writer;
};

}  // namespace

TEST(Xml, AWrittenDocumentHasTheBytesOfItsTree)
{
    for (unsigned seed = 0; seed < 5000; ++seed) {
        eTwoDocuments documents(seed);
        documents.make();
        ASSERT_EQ(documents.streamed(), documents.fromTheTree()) << "seed " << seed;
    }
}
