#include "Engine/Base/Xml.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"

#include <algorithm>

#include <wx/log.h>
#include <wx/mstream.h>

namespace {

constexpr int kMaxDepth = 256;

/// The position of the '>' that ends the markup at `start`, or none. Comments and values may hold any bracket.
std::size_t markupEnd(std::string_view text, std::size_t start)
{
    constexpr std::pair<std::string_view, std::string_view> kVerbatim[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (const auto& [opening, closing] : kVerbatim) {
        if (text.substr(start).starts_with(opening)) {
            const std::size_t end = text.find(closing, start + opening.size());
            return end == text.npos ? end : end + closing.size() - 1;
        }
    }
    char quote = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (quote)
            quote = text[i] == quote ? '\0' : quote;
        else if (text[i] == '"' || text[i] == '\'')
            quote = text[i];
        else if (text[i] == '>')
            return i;
    }
    return text.npos;
}

/// The toolkit's tree, and every reader of it, recurses once a level.
bool isNestedTooDeep(std::string_view text)
{
    int depth = 0;
    for (std::size_t start = text.find('<'); start != text.npos && depth <= kMaxDepth;) {
        const std::size_t end = markupEnd(text, start);
        if (end == text.npos)
            break;
        const char kind = text[start + 1];
        if (kind == '/')
            depth = std::max(depth - 1, 0);
        else if (kind != '!' && kind != '?' && text[end - 1] != '/')
            ++depth;
        start = text.find('<', end);
    }
    return depth > kMaxDepth;
}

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
    if (bytes.empty() || isNestedTooDeep(asText(bytes)))
        return nullptr;
    const wxLogNull silence;
    wxMemoryInputStream input(bytes.data(), bytes.size());
    wxXmlDocument document;
    const int flags = keepWhiteSpace ? wxXMLDOC_KEEP_WHITESPACE_NODES : wxXMLDOC_NONE;
    return eXmlRoot(document.Load(input, "UTF-8", flags) ? document.DetachRoot() : nullptr);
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
