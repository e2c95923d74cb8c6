// Reading and writing the program's XML files. Every reader here accepts a node that is none.
#pragma once

#include "Engine/Base/Bytes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>
#include <wx/xml/xml.h>

/// A document's root element, which owns the tree.
using eXmlRoot = std::unique_ptr<wxXmlNode>;

/// What a document holds, told in the order in which it is read, so that a reader may keep only what it needs. Text
/// comes in the pieces that `parseXml` makes nodes of: what lies between two tags, comments or instructions, and each
/// CDATA section (empty or not); text of white space alone is dropped unless white space is kept. Names and texts are
/// UTF-8. The text, comments and instructions outside the root element are told too.
class eXmlEvents {
public:
    virtual ~eXmlEvents() = default;

    /// `attributes` holds names and values in turn, ended by none.
    virtual void start(const char* name, const char** attributes) = 0;
    virtual void end() = 0;
    virtual void text(wxXmlNodeType kind, std::string_view text) = 0;  ///< kind is text or CDATA
    virtual void comment(const char* text) = 0;
    virtual void instruction(const char* target, const char* text) = 0;

    /// Asked after each event: false stops the reading there, which then fails.
    [[nodiscard]] virtual bool wantsMore() const { return true; }
};

/// False for text that is not well-formed XML or is nested absurdly deep; the events told until then stand. Time
/// follows the size of the text, whatever its shape, and memory only what the events keep. Memory that runs out, in
/// the parser or in an event, throws std::bad_alloc.
bool readXml(eByteSpan bytes, eXmlEvents& events, bool keepWhiteSpace = false);

/// The same for a file, which is read a piece at a time straight into the parser's buffer: it holds about as much as
/// the longest token needs, not the whole file. False for a file that cannot be read.
bool readXmlFile(const wxString& path, eXmlEvents& events, bool keepWhiteSpace = false);

/// True for a file that holds well-formed XML, which is read as it goes by: nothing of it is kept, and of its bytes
/// only a piece at a time.
[[nodiscard]] bool isXmlFile(const wxString& path);

/// None for text that is not well-formed XML or is nested absurdly deep, and for a document whose tree memory cannot
/// hold or that would take more than `treeBudget` of it: the toolkit's tree takes about sixteen times a document of
/// short elements, and four bytes a character of its texts. Time follows the size of the text, whatever its shape.
/// Without `keepWhiteSpace` text of white space alone is dropped; with it, indentation becomes text nodes.
[[nodiscard]] eXmlRoot parseXml(eByteSpan bytes, bool keepWhiteSpace = false);

/// None for a file that cannot be read or parsed, or whose tree memory cannot hold or would take more than
/// `treeBudget` of its size. Tells the user nothing.
[[nodiscard]] eXmlRoot loadXmlFile(const wxString& path, bool keepWhiteSpace = false);

/// What the tree of a document of that many bytes may take: two bytes a byte, and 100 MB more. The program's own files
/// at their largest (a maths file of every slot, the channel settings of many devices) take under half of it, though
/// their trees are up to fourteen times them; a larger file, which only a hostile one is, is refused at that size.
[[nodiscard]] std::size_t treeBudget(std::uint64_t documentBytes);

[[nodiscard]] eXmlRoot makeXmlRoot(const wxString& name);

/// The document as indented UTF-8, without the characters that XML forbids.
[[nodiscard]] eBytes xmlToBytes(const wxXmlNode& root);

/// Replaces the file whole or not at all. Tells the user nothing: callers follow up with `showSaveError`.
[[nodiscard]] bool saveXmlFile(const wxXmlNode& root, const wxString& path);

/// Writes a document as it is made, for one that may hold very many entries: no tree of it is held, nor all of its
/// text. The bytes are those that `xmlToBytes` gives for the tree that the same steps would build through
/// `makeXmlRoot`, `addXmlChild`, `setXmlAttribute` and `addXmlText`. An element's attributes come before anything
/// inside it, each name once.
class eXmlWriter {
public:
    /// Writes the declaration and begins the root element.
    eXmlWriter(eByteSink& sink, std::string_view root);
    eXmlWriter(const eXmlWriter&) = delete;
    eXmlWriter& operator=(const eXmlWriter&) = delete;

    /// Begins an element inside the one begun last and not yet ended.
    void begin(std::string_view name);
    void end();

    void attribute(std::string_view name, const wxString& value);
    void intAttribute(std::string_view name, std::int64_t value);

    /// Nothing for the empty text.
    void text(const wxString& text);

    /// A section whose text stands as it is, which must not hold "]]>".
    void cdata(const wxString& text);

    /// Ends the elements still open, the root among them, and hands the rest of the document to the sink.
    void finish();

private:
    enum class eEscaping { Text, Attribute, None };

    struct eOpenElement {
        std::string name;
        bool hasContent = false;
        bool endsInText = false;  ///< text adds no line break and no indentation before what follows it
    };

    /// Ends the start tag of the element that the content goes into, and indents content other than text.
    void beginContent(bool isText);
    void indent(std::size_t depth);
    void put(const wxString& value, eEscaping escaping);
    void handOverWhenFull();

    eByteSink& m_sink;
    std::string m_pending;             ///< what has not been handed to the sink yet
    std::vector<eOpenElement> m_open;  ///< the start tag of the last one is open while it has no content
};

/// The first child of that name, compared exactly.
[[nodiscard]] wxXmlNode* findXmlChild(const wxXmlNode* node, const wxString& name);

/// The first child element of that name whose "id" attribute has the value.
[[nodiscard]] wxXmlNode* findXmlChildById(const wxXmlNode* node, const wxString& name, const wxString& id);

/// The child elements of that name, or all of them; never comments or text.
[[nodiscard]] std::vector<wxXmlNode*> xmlChildren(const wxXmlNode* node, const wxString& name = {});

[[nodiscard]] int countXmlChildren(const wxXmlNode* node, const wxString& name);

/// `withoutNode` when the node is none, the empty text when the attribute is missing.
[[nodiscard]] wxString xmlTextAttribute(const wxXmlNode* node, const wxString& name, const wxString& withoutNode = {});

[[nodiscard]] bool xmlBoolAttribute(const wxXmlNode* node, const wxString& name, bool fallback);
[[nodiscard]] int xmlIntAttribute(const wxXmlNode* node, const wxString& name, int fallback);

/// A finite real, written with "." or ",".
[[nodiscard]] double xmlDoubleAttribute(const wxXmlNode* node, const wxString& name, double fallback);

/// An attribute of the first child called `child`; the fallback when either is missing.
[[nodiscard]] wxString xmlChildAttribute(const wxXmlNode* node, const wxString& child, const wxString& name,
                                         const wxString& fallback);

/// Appends an element, which `parent` owns.
wxXmlNode& addXmlChild(wxXmlNode& parent, const wxString& name);

/// Appends a text node, unless the text is empty.
void addXmlText(wxXmlNode& parent, const wxString& text);

/// Replaces the attribute's value, or adds the attribute.
void setXmlAttribute(wxXmlNode& node, const wxString& name, const wxString& value);
void setXmlIntAttribute(wxXmlNode& node, const wxString& name, std::int64_t value);
void setXmlBoolAttribute(wxXmlNode& node, const wxString& name, bool value);
void setXmlDoubleAttribute(wxXmlNode& node, const wxString& name, double value);
