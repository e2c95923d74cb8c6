#include "Engine/Base/Xml.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"

#include <algorithm>
#include <string_view>

#include <expat.h>

#include <wx/mstream.h>
#include <wx/strconv.h>

namespace {

/// The toolkit's tree, and every reader of it, recurses once a level.
constexpr int kMaxDepth = 256;

bool isWhiteOnly(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == text.npos;
}

/// Builds the toolkit's tree from the parser's events. The parser gets the whole document in one call: fed in
/// pieces, it scans an unfinished token again with every piece, which takes time in the square of its length. Text
/// is gathered here and becomes a node once it ends, and children are appended after the last one, so the work
/// follows the size of the document whatever its shape.
class eXmlBuilder {
public:
    explicit eXmlBuilder(bool keepWhiteSpace) : m_parser(XML_ParserCreate(nullptr)), m_keepWhiteSpace(keepWhiteSpace)
    {
        if (!m_parser)
            return;
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &eXmlBuilder::onStart, &eXmlBuilder::onEnd);
        XML_SetCharacterDataHandler(m_parser, &eXmlBuilder::onText);
        XML_SetCdataSectionHandler(m_parser, &eXmlBuilder::onCdataStart, &eXmlBuilder::onCdataEnd);
        XML_SetCommentHandler(m_parser, &eXmlBuilder::onComment);
        XML_SetProcessingInstructionHandler(m_parser, &eXmlBuilder::onInstruction);
        XML_SetUnknownEncodingHandler(m_parser, &eXmlBuilder::onUnknownEncoding, nullptr);
    }
    eXmlBuilder(const eXmlBuilder&) = delete;
    eXmlBuilder& operator=(const eXmlBuilder&) = delete;
    ~eXmlBuilder()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }

    eXmlRoot parse(std::string_view text)
    {
        if (!m_parser)
            return nullptr;
        // The parser counts in int. Only a document of gigabytes is handed over in more than one piece.
        constexpr std::size_t kLargestPiece = std::size_t{1} << 30;
        do {
            const std::string_view piece = text.substr(0, kLargestPiece);
            text.remove_prefix(piece.size());
            if (XML_Parse(m_parser, piece.data(), static_cast<int>(piece.size()), text.empty()) != XML_STATUS_OK)
                return nullptr;
        } while (!text.empty());
        return std::move(m_root);
    }

private:
    /// None once the parser was stopped: it may still report the end of an element that it has begun.
    static eXmlBuilder* live(void* data)
    {
        auto* builder = static_cast<eXmlBuilder*>(data);
        return builder->m_stopped ? nullptr : builder;
    }

    void append(wxXmlNode* node)
    {
        m_current->InsertChildAfter(node, m_lastChild);
        m_lastChild = node;
    }

    void flushText()
    {
        if (m_textKind == wxXML_TEXT_NODE && m_current && !m_text.empty() && (m_keepWhiteSpace || !isWhiteOnly(m_text)))
            append(new wxXmlNode(wxXML_TEXT_NODE, "text", fromUtf8(m_text)));
        else if (m_textKind == wxXML_CDATA_SECTION_NODE && m_current)
            append(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", fromUtf8(m_text)));
        m_text.clear();
        m_textKind = wxXML_TEXT_NODE;
    }

    static void onStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        builder->flushText();
        if (++builder->m_depth > kMaxDepth) {
            builder->m_stopped = true;
            XML_StopParser(builder->m_parser, XML_FALSE);
            return;
        }
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, fromUtf8(name));
        if (builder->m_current)
            builder->append(node);
        else
            builder->m_root.reset(node);
        // Linked here, not added one by one, which would walk the list for each.
        wxXmlAttribute* last = nullptr;
        for (const XML_Char** pair = attributes; pair[0]; pair += 2) {
            auto* attribute = new wxXmlAttribute(fromUtf8(pair[0]), fromUtf8(pair[1]));
            if (last)
                last->SetNext(attribute);
            else
                node->SetAttributes(attribute);
            last = attribute;
        }
        builder->m_current = node;
        builder->m_lastChild = nullptr;
    }

    static void onEnd(void* data, const XML_Char*)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        builder->flushText();
        --builder->m_depth;
        builder->m_lastChild = builder->m_current;
        builder->m_current = builder->m_current->GetParent();
    }

    static void onText(void* data, const XML_Char* text, int length)
    {
        if (eXmlBuilder* builder = live(data))
            builder->m_text.append(text, static_cast<std::size_t>(length));
    }

    static void onCdataStart(void* data)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        builder->flushText();
        builder->m_textKind = wxXML_CDATA_SECTION_NODE;
    }

    static void onCdataEnd(void* data)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        // An empty section is a node all the same.
        builder->flushText();
    }

    static void onComment(void* data, const XML_Char* text)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        builder->flushText();
        if (builder->m_current)
            builder->append(new wxXmlNode(wxXML_COMMENT_NODE, "comment", fromUtf8(text)));
    }

    static void onInstruction(void* data, const XML_Char* target, const XML_Char* text)
    {
        eXmlBuilder* builder = live(data);
        if (!builder)
            return;
        builder->flushText();
        if (builder->m_current)
            builder->append(new wxXmlNode(wxXML_PI_NODE, fromUtf8(target), fromUtf8(text)));
    }

    /// A single-byte encoding that the parser does not know itself, such as Windows-1252.
    static int onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
    {
        const wxCSConv conversion(wxString::FromUTF8(name));
        if (!conversion.IsOk())
            return XML_STATUS_ERROR;
        info->map[0] = 0;
        for (int byte = 1; byte < 256; ++byte) {
            const char bytes[2] = {static_cast<char>(byte), '\0'};
            wchar_t wide[2] = {};
            const bool known = conversion.ToWChar(wide, 2, bytes, 2) != wxCONV_FAILED && wide[0] != 0;
            info->map[byte] = known ? static_cast<int>(wide[0]) : -1;
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }

    XML_Parser m_parser;
    bool m_keepWhiteSpace;
    eXmlRoot m_root;
    wxXmlNode* m_current = nullptr;
    wxXmlNode* m_lastChild = nullptr;
    std::string m_text;
    wxXmlNodeType m_textKind = wxXML_TEXT_NODE;
    int m_depth = 0;
    bool m_stopped = false;
};

/// The length of the character at the start of `text` when XML forbids it, else 0.
std::size_t forbiddenLength(std::string_view text)
{
    const auto first = static_cast<unsigned char>(text.front());
    if (first < ' ')
        return first == '\t' || first == '\n' || first == '\r' ? 0 : 1;
    if (first == 0xEF)
        return text.starts_with("\xEF\xBF\xBE") || text.starts_with("\xEF\xBF\xBF") ? 3 : 0;
    return 0;
}

/// The toolkit cannot encode half a surrogate pair, and would cut the document there.
wxString encodable(const wxString& value)
{
    wxString text;
    for (const wxUniChar character : value) {
        if (character != 0 && (character < 0xD800 || character > 0xDFFF))
            text += character;
    }
    return text;
}

}  // namespace

eXmlRoot parseXml(eByteSpan bytes, bool keepWhiteSpace)
{
    if (bytes.empty())
        return nullptr;
    return eXmlBuilder(keepWhiteSpace).parse(asText(bytes));
}

eXmlRoot loadXmlFile(const wxString& path, bool keepWhiteSpace)
{
    const std::optional<eBytes> bytes = tryReadWholeFile(path);
    return bytes ? parseXml(*bytes, keepWhiteSpace) : nullptr;
}

eXmlRoot makeXmlRoot(const wxString& name)
{
    return std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, name);
}

eBytes xmlToBytes(const wxXmlNode& root)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(root));
    wxMemoryOutputStream output;
    document.Save(output);
    std::string written(output.GetSize(), '\0');
    output.CopyTo(written.data(), written.size());

    eBytes bytes;
    bytes.reserve(written.size());
    for (std::string_view rest = written; !rest.empty();) {
        const std::size_t forbidden = forbiddenLength(rest);
        if (forbidden == 0)
            bytes.push_back(rest.front());
        rest.remove_prefix(std::max<std::size_t>(forbidden, 1));
    }
    return bytes;
}

bool saveXmlFile(const wxXmlNode& root, const wxString& path)
{
    return tryWriteWholeFile(path, xmlToBytes(root));
}

wxXmlNode* findXmlChild(const wxXmlNode* node, const wxString& name)
{
    wxXmlNode* child = node ? node->GetChildren() : nullptr;
    while (child && child->GetName() != name)
        child = child->GetNext();
    return child;
}

wxXmlNode* findXmlChildById(const wxXmlNode* node, const wxString& name, const wxString& id)
{
    for (wxXmlNode* child : xmlChildren(node, name)) {
        if (child->GetAttribute("id") == id)
            return child;
    }
    return nullptr;
}

std::vector<wxXmlNode*> xmlChildren(const wxXmlNode* node, const wxString& name)
{
    std::vector<wxXmlNode*> children;
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && (name.empty() || child->GetName() == name))
            children.push_back(child);
    }
    return children;
}

int countXmlChildren(const wxXmlNode* node, const wxString& name)
{
    return static_cast<int>(xmlChildren(node, name).size());
}

wxString xmlTextAttribute(const wxXmlNode* node, const wxString& name, const wxString& withoutNode)
{
    return node ? node->GetAttribute(name) : withoutNode;
}

bool xmlBoolAttribute(const wxXmlNode* node, const wxString& name, bool fallback)
{
    return stringToBool(xmlTextAttribute(node, name), fallback);
}

int xmlIntAttribute(const wxXmlNode* node, const wxString& name, int fallback)
{
    return stringToInt(xmlTextAttribute(node, name), fallback);
}

double xmlDoubleAttribute(const wxXmlNode* node, const wxString& name, double fallback)
{
    return stringToFiniteDouble(xmlTextAttribute(node, name), fallback);
}

wxString xmlChildAttribute(const wxXmlNode* node, const wxString& child, const wxString& name, const wxString& fallback)
{
    const wxXmlNode* found = findXmlChild(node, child);
    return found ? found->GetAttribute(name, fallback) : fallback;
}

wxXmlNode& addXmlChild(wxXmlNode& parent, const wxString& name)
{
    wxXmlNode* child = makeXmlRoot(name).release();
    parent.AddChild(child);
    return *child;
}

void addXmlText(wxXmlNode& parent, const wxString& text)
{
    if (!text.empty())
        parent.AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", encodable(text)));
}

void setXmlAttribute(wxXmlNode& node, const wxString& name, const wxString& value)
{
    const wxString text = encodable(value);
    for (wxXmlAttribute* attribute = node.GetAttributes(); attribute; attribute = attribute->GetNext()) {
        if (attribute->GetName() == name) {
            attribute->SetValue(text);
            return;
        }
    }
    node.AddAttribute(name, text);
}

void setXmlIntAttribute(wxXmlNode& node, const wxString& name, std::int64_t value)
{
    setXmlAttribute(node, name, intToString(value));
}

void setXmlBoolAttribute(wxXmlNode& node, const wxString& name, bool value)
{
    setXmlAttribute(node, name, boolToString(value));
}

void setXmlDoubleAttribute(wxXmlNode& node, const wxString& name, double value)
{
    setXmlAttribute(node, name, doubleToString(value));
}
