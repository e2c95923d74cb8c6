// Reading and writing the program's XML files. Every reader here accepts a node that is none.
#pragma once

#include "Engine/Base/Bytes.h"

#include <memory>
#include <vector>

#include <wx/string.h>
#include <wx/xml/xml.h>

/// A document's root element, which owns the tree.
using eXmlRoot = std::unique_ptr<wxXmlNode>;

/// None for text that is not well-formed XML or is nested absurdly deep. Time and memory follow the size of the text,
/// whatever its shape. Without `keepWhiteSpace` text of white space alone is dropped; with it, indentation becomes
/// text nodes.
[[nodiscard]] eXmlRoot parseXml(eByteSpan bytes, bool keepWhiteSpace = false);

/// None for a file that cannot be read or parsed. Tells the user nothing.
[[nodiscard]] eXmlRoot loadXmlFile(const wxString& path, bool keepWhiteSpace = false);

[[nodiscard]] eXmlRoot makeXmlRoot(const wxString& name);

/// The document as indented UTF-8, without the characters that XML forbids.
[[nodiscard]] eBytes xmlToBytes(const wxXmlNode& root);

/// Replaces the file whole or not at all. Tells the user nothing: callers follow up with `showSaveError`.
[[nodiscard]] bool saveXmlFile(const wxXmlNode& root, const wxString& path);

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
