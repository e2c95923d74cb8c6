#include "Engine/Base/Xml.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <string_view>

#include <expat.h>

#include <wx/strconv.h>
#include <wx/stream.h>

namespace {

/// The toolkit's tree, and every reader of it, recurses once a level.
constexpr int kMaxDepth = 256;

bool isWhiteOnly(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == text.npos;
}

/// Hands the parser's events on to an `eXmlEvents`, with text gathered into the pieces that become nodes of a tree.
/// The parser scans a token that a piece leaves unfinished again with the next piece, so a token that spans many
/// pieces of one size takes time in the square of its length: a file's pieces grow while the parser tells nothing
/// (see `readXmlFile`). Text is gathered here and told once it ends, so the work follows the size of the document
/// whatever its shape.
class eXmlParser {
public:
    eXmlParser(eXmlEvents& events, bool keepWhiteSpace)
        : m_parser(XML_ParserCreate(nullptr)), m_events(events), m_keepWhiteSpace(keepWhiteSpace)
    {
        if (!m_parser)
            return;
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &eXmlParser::onStart, &eXmlParser::onEnd);
        XML_SetCharacterDataHandler(m_parser, &eXmlParser::onText);
        XML_SetCdataSectionHandler(m_parser, &eXmlParser::onCdataStart, &eXmlParser::onCdataEnd);
        XML_SetCommentHandler(m_parser, &eXmlParser::onComment);
        XML_SetProcessingInstructionHandler(m_parser, &eXmlParser::onInstruction);
        XML_SetUnknownEncodingHandler(m_parser, &eXmlParser::onUnknownEncoding, nullptr);
    }
    eXmlParser(const eXmlParser&) = delete;
    eXmlParser& operator=(const eXmlParser&) = delete;
    ~eXmlParser()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }

    /// The parser counts in int. Only a document of gigabytes is handed over in more than one piece of text.
    static constexpr std::size_t kLargestPiece = std::size_t{1} << 30;

    /// How many times the parser has told something: a count that stands still means that it is inside one token.
    [[nodiscard]] std::uint64_t toldCount() const { return m_toldCount; }

    /// Room in the parser's own buffer for the next `size` bytes, which `parseRoom` then takes: a document read there
    /// is not held twice. None when the parser cannot be made.
    [[nodiscard]] std::span<std::uint8_t> room(std::size_t size)
    {
        void* buffer = m_parser ? XML_GetBuffer(m_parser, static_cast<int>(size)) : nullptr;
        if (!buffer && m_parser && XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY)
            throw std::bad_alloc();
        return buffer ? std::span(static_cast<std::uint8_t*>(buffer), size) : std::span<std::uint8_t>();
    }

    /// Parses the first `size` bytes of the room asked for last.
    [[nodiscard]] bool parseRoom(std::size_t size, bool isLast)
    {
        return succeeded(XML_ParseBuffer(m_parser, static_cast<int>(size), isLast));
    }

    [[nodiscard]] bool parse(std::string_view text)
    {
        if (!m_parser)
            return false;
        do {
            const std::string_view piece = text.substr(0, kLargestPiece);
            text.remove_prefix(piece.size());
            if (!succeeded(XML_Parse(m_parser, piece.data(), static_cast<int>(piece.size()), text.empty())))
                return false;
        } while (!text.empty());
        return true;
    }

private:
    /// Memory that ran out ends the reading with std::bad_alloc, as anywhere else, and not as a fault of the text.
    bool succeeded(XML_Status status) const
    {
        if (m_isOutOfMemory || (status != XML_STATUS_OK && XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY))
            throw std::bad_alloc();
        return status == XML_STATUS_OK;
    }

    /// Runs a handler unless the parser was stopped: it may still report the end of an element that it has begun.
    /// No exception may pass through the parser, which is C: running out of memory stops it, and is thrown from there.
    template <typename Handler>
    static void handle(void* data, Handler handler)
    {
        auto& parser = *static_cast<eXmlParser*>(data);
        if (parser.m_stopped)
            return;
        ++parser.m_toldCount;
        try {
            handler(parser);
        } catch (const std::bad_alloc&) {
            parser.m_isOutOfMemory = true;
            parser.stop();
        }
        if (!parser.m_stopped && !parser.m_events.wantsMore())
            parser.stop();
    }

    void stop()
    {
        m_stopped = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    void flushText()
    {
        if (m_textKind == wxXML_TEXT_NODE && !m_text.empty() && (m_keepWhiteSpace || !isWhiteOnly(m_text)))
            m_events.text(wxXML_TEXT_NODE, m_text);
        else if (m_textKind == wxXML_CDATA_SECTION_NODE)
            m_events.text(wxXML_CDATA_SECTION_NODE, m_text);
        m_text.clear();
        m_textKind = wxXML_TEXT_NODE;
    }

    static void onStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        handle(data, [&](eXmlParser& parser) {
            parser.flushText();
            if (++parser.m_depth > kMaxDepth)
                return parser.stop();
            parser.m_events.start(name, attributes);
        });
    }

    static void onEnd(void* data, const XML_Char*)
    {
        handle(data, [](eXmlParser& parser) {
            parser.flushText();
            --parser.m_depth;
            parser.m_events.end();
        });
    }

    static void onText(void* data, const XML_Char* text, int length)
    {
        handle(data, [&](eXmlParser& parser) { parser.m_text.append(text, static_cast<std::size_t>(length)); });
    }

    static void onCdataStart(void* data)
    {
        handle(data, [](eXmlParser& parser) {
            parser.flushText();
            parser.m_textKind = wxXML_CDATA_SECTION_NODE;
        });
    }

    static void onCdataEnd(void* data)
    {
        // An empty section is a node all the same.
        handle(data, [](eXmlParser& parser) { parser.flushText(); });
    }

    static void onComment(void* data, const XML_Char* text)
    {
        handle(data, [&](eXmlParser& parser) {
            parser.flushText();
            parser.m_events.comment(text);
        });
    }

    static void onInstruction(void* data, const XML_Char* target, const XML_Char* text)
    {
        handle(data, [&](eXmlParser& parser) {
            parser.flushText();
            parser.m_events.instruction(target, text);
        });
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
    eXmlEvents& m_events;
    bool m_keepWhiteSpace;
    std::string m_text;
    wxXmlNodeType m_textKind = wxXML_TEXT_NODE;
    int m_depth = 0;
    bool m_stopped = false;
    bool m_isOutOfMemory = false;
    std::uint64_t m_toldCount = 0;
};

/// What the toolkit's tree takes for one of its texts of so many bytes of UTF-8, at most: four bytes a character
/// beyond the few held in place, and what the allocator adds.
std::size_t textCost(std::size_t bytes)
{
    constexpr std::size_t kHeldInPlace = 3;
    constexpr std::size_t kAllocation = 16;
    return bytes <= kHeldInPlace ? 0 : (bytes + 1) * sizeof(wchar_t) + kAllocation;
}

constexpr std::size_t kNodeCost = sizeof(wxXmlNode) + 16;
constexpr std::size_t kAttributeCost = sizeof(wxXmlAttribute) + 16;

/// Builds the toolkit's tree. Children are appended after the last one, and attributes linked in order, so that the
/// work follows the size of the document whatever its shape. What each piece will take is counted before it is made:
/// the building stops, and the tree goes, once the budget would be exceeded.
class eXmlBuilder : public eXmlEvents {
public:
    explicit eXmlBuilder(std::size_t budget) : m_left(budget) {}

    /// None once the budget was exceeded.
    eXmlRoot takeRoot() { return std::move(m_root); }

    [[nodiscard]] bool wantsMore() const override { return !m_isOverBudget; }

    void start(const char* name, const char** attributes) override
    {
        std::size_t cost = kNodeCost + textCost(std::strlen(name));
        for (const char** pair = attributes; pair[0]; pair += 2)
            cost += kAttributeCost + textCost(std::strlen(pair[0])) + textCost(std::strlen(pair[1]));
        if (!spend(cost))
            return;
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, fromUtf8(name));
        if (m_current)
            append(node);
        else
            m_root.reset(node);
        // Linked here, not added one by one, which would walk the list for each.
        wxXmlAttribute* last = nullptr;
        for (const char** pair = attributes; pair[0]; pair += 2) {
            auto* attribute = new wxXmlAttribute(fromUtf8(pair[0]), fromUtf8(pair[1]));
            if (last)
                last->SetNext(attribute);
            else
                node->SetAttributes(attribute);
            last = attribute;
        }
        m_current = node;
        m_lastChild = nullptr;
    }

    void end() override
    {
        // The parser still tells the end of the element in which the budget ran out.
        if (!m_current)
            return;
        m_lastChild = m_current;
        m_current = m_current->GetParent();
    }

    void text(wxXmlNodeType kind, std::string_view text) override
    {
        if (m_current && spend(kNodeCost + textCost(text.size())))
            append(new wxXmlNode(kind, kind == wxXML_TEXT_NODE ? "text" : "cdata", fromUtf8(text)));
    }

    void comment(const char* text) override
    {
        if (m_current && spend(kNodeCost + textCost(std::strlen(text))))
            append(new wxXmlNode(wxXML_COMMENT_NODE, "comment", fromUtf8(text)));
    }

    void instruction(const char* target, const char* text) override
    {
        if (m_current && spend(kNodeCost + textCost(std::strlen(target)) + textCost(std::strlen(text))))
            append(new wxXmlNode(wxXML_PI_NODE, fromUtf8(target), fromUtf8(text)));
    }

private:
    /// False, with the tree gone, where the budget does not hold that much more.
    bool spend(std::size_t cost)
    {
        if (cost > m_left) {
            m_isOverBudget = true;
            m_root.reset();
            m_current = nullptr;
            return false;
        }
        m_left -= cost;
        return true;
    }

    void append(wxXmlNode* node)
    {
        m_current->InsertChildAfter(node, m_lastChild);
        m_lastChild = node;
    }

    eXmlRoot m_root;
    wxXmlNode* m_current = nullptr;
    wxXmlNode* m_lastChild = nullptr;
    std::size_t m_left;
    bool m_isOverBudget = false;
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

/// The toolkit cannot encode half a surrogate pair, nor what lies beyond Unicode, and would cut the document there.
bool isEncodable(wxUniChar character)
{
    return character != 0 && (character < 0xD800 || character > 0xDFFF) && character <= 0x10FFFF;
}

wxString encodable(const wxString& value)
{
    wxString text;
    for (const wxUniChar character : value) {
        if (isEncodable(character))
            text += character;
    }
    return text;
}

/// What `forbiddenLength` takes out of a written document, told of one character.
bool isForbidden(wxUniChar character)
{
    return (character < ' ' && character != '\t' && character != '\n' && character != '\r') || character == 0xFFFE ||
           character == 0xFFFF;
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    const auto byte = [&](std::uint32_t value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

/// The toolkit's escapes: of text, and of attributes, whose values keep their white space that way.
const char* escapeOf(wxUniChar character, bool isAttribute)
{
    switch (static_cast<std::uint32_t>(character.GetValue())) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '\r': return "&#xD;";
    case '"': return isAttribute ? "&quot;" : nullptr;
    case '\t': return isAttribute ? "&#x9;" : nullptr;
    case '\n': return isAttribute ? "&#xA;" : nullptr;
    default: return nullptr;
    }
}

constexpr std::size_t kHandOverSize = 64 * 1024;

/// What a file is read in while the parser goes on telling what it finds.
constexpr std::size_t kReadingPiece = 64 * 1024;
constexpr std::size_t kIndentStep = 2;

}  // namespace

bool readXml(eByteSpan bytes, eXmlEvents& events, bool keepWhiteSpace)
{
    return !bytes.empty() && eXmlParser(events, keepWhiteSpace).parse(asText(bytes));
}

bool readXmlFile(const wxString& path, eXmlEvents& events, bool keepWhiteSpace)
{
    const eFileHandle file = openForReading(path);
    if (!file)
        return false;
    std::int64_t left = fileSize(file.get());
    if (left <= 0)
        return false;
    eXmlParser parser(events, keepWhiteSpace);
    // Bytes handed over since the parser last told something, which it keeps in its buffer and scans again with the
    // next piece. The next piece is as large, so that the pieces double along a long token, which is then scanned a
    // few times over in all, and the parser holds a few times the longest token rather than the whole file.
    std::size_t untold = 0;
    for (;;) {
        const std::size_t wanted = std::clamp(untold, kReadingPiece, eXmlParser::kLargestPiece);
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(wanted)));
        const std::span<std::uint8_t> room = parser.room(size);
        if (room.empty())
            return false;
        const std::size_t read = std::fread(room.data(), 1, size, file.get());
        left -= static_cast<std::int64_t>(read);
        // A file that is cut while it is read is taken as far as it goes.
        const bool isLast = read < size || left == 0;
        const std::uint64_t told = parser.toldCount();
        if (!parser.parseRoom(read, isLast))
            return false;
        if (isLast)
            return true;
        untold = parser.toldCount() == told ? untold + read : 0;
    }
}

bool isXmlFile(const wxString& path)
{
    class eNothingKept : public eXmlEvents {
        void start(const char*, const char**) override {}
        void end() override {}
        void text(wxXmlNodeType, std::string_view) override {}
        void comment(const char*) override {}
        void instruction(const char*, const char*) override {}
    } events;
    return readXmlFile(path, events);
}

std::size_t treeBudget(std::uint64_t documentBytes)
{
    constexpr std::uint64_t kFixed = 100'000'000;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::size_t>::max() / 4;
    return static_cast<std::size_t>(std::min(2 * std::min(documentBytes, kLargest) + kFixed, kLargest));
}

eXmlRoot parseXml(eByteSpan bytes, bool keepWhiteSpace)
{
    try {
        eXmlBuilder builder(treeBudget(bytes.size()));
        return readXml(bytes, builder, keepWhiteSpace) ? builder.takeRoot() : nullptr;
    } catch (const std::bad_alloc&) {
        debugTrace("A document of %zu bytes is refused: memory ran out\n", bytes.size());
        return nullptr;
    }
}

eXmlRoot loadXmlFile(const wxString& path, bool keepWhiteSpace)
{
    const std::optional<eFileStamp> stamp = fileStamp(path);
    const std::size_t budget = treeBudget(stamp ? static_cast<std::uint64_t>(stamp->size) : 0);
    try {
        eXmlBuilder builder(budget);
        if (readXmlFile(path, builder, keepWhiteSpace))
            return builder.takeRoot();
        if (!builder.wantsMore())
            debugTrace("'%s' is refused: its tree would take more than %zu bytes\n", path, budget);
    } catch (const std::bad_alloc&) {
        debugTrace("'%s' is refused: memory ran out\n", path);
    }
    return nullptr;
}

eXmlRoot makeXmlRoot(const wxString& name)
{
    return std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, name);
}

namespace {

/// Collects what is written in a text that grows by doubling. The toolkit's memory stream grows by a fixed step, and
/// so copies all it holds again at each step where the allocator cannot grow it in place.
class eTextOutputStream : public wxOutputStream {
public:
    std::string text;

protected:
    std::size_t OnSysWrite(const void* buffer, std::size_t size) override
    {
        text.append(static_cast<const char*>(buffer), size);
        return size;
    }
};

}  // namespace

eBytes xmlToBytes(const wxXmlNode& root)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(root));
    eTextOutputStream output;
    document.Save(output);
    const std::string& written = output.text;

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

eXmlWriter::eXmlWriter(eByteSink& sink, std::string_view root) : m_sink(sink)
{
    m_pending = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    m_pending += root;
    m_open.push_back({.name = std::string(root)});
}

void eXmlWriter::begin(std::string_view name)
{
    beginContent(false);
    m_pending += '<';
    m_pending += name;
    m_open.push_back({.name = std::string(name)});
}

void eXmlWriter::end()
{
    const eOpenElement element = std::move(m_open.back());
    m_open.pop_back();
    if (!element.hasContent) {
        m_pending += "/>";
    } else {
        if (!element.endsInText)
            indent(m_open.size());
        m_pending += "</";
        m_pending += element.name;
        m_pending += '>';
    }
    handOverWhenFull();
}

void eXmlWriter::attribute(std::string_view name, const wxString& value)
{
    m_pending += ' ';
    m_pending += name;
    m_pending += "=\"";
    put(value, eEscaping::Attribute);
    m_pending += '"';
}

void eXmlWriter::intAttribute(std::string_view name, std::int64_t value)
{
    attribute(name, intToString(value));
}

void eXmlWriter::text(const wxString& text)
{
    if (text.empty())
        return;
    beginContent(true);
    put(text, eEscaping::Text);
    handOverWhenFull();
}

void eXmlWriter::cdata(const wxString& text)
{
    beginContent(false);
    m_pending += "<![CDATA[";
    put(text, eEscaping::None);
    m_pending += "]]>";
    handOverWhenFull();
}

void eXmlWriter::finish()
{
    while (!m_open.empty())
        end();
    m_pending += '\n';
    m_sink.write(m_pending);
    m_pending.clear();
}

void eXmlWriter::beginContent(bool isText)
{
    eOpenElement& parent = m_open.back();
    if (!parent.hasContent)
        m_pending += '>';
    if (!isText)
        indent(m_open.size());
    parent.hasContent = true;
    parent.endsInText = isText;
}

void eXmlWriter::indent(std::size_t depth)
{
    m_pending += '\n';
    m_pending.append(depth * kIndentStep, ' ');
}

void eXmlWriter::put(const wxString& value, eEscaping escaping)
{
    for (const wxUniChar character : value) {
        if (!isEncodable(character) || isForbidden(character))
            continue;
        const char* escape =
            escaping == eEscaping::None ? nullptr : escapeOf(character, escaping == eEscaping::Attribute);
        if (escape)
            m_pending += escape;
        else
            appendUtf8(m_pending, character.GetValue());
        // A long value goes to the sink as it is written, not held whole.
        handOverWhenFull();
    }
}

void eXmlWriter::handOverWhenFull()
{
    if (m_pending.size() >= kHandOverSize) {
        m_sink.write(m_pending);
        m_pending.clear();
    }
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
