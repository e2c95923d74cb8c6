#include "Engine/Base/Xml.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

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
