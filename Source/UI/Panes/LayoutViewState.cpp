// The layout file's text without its view state. It needs no window.
#include "UI/Panes/LayoutViewState.h"

#include <string_view>

namespace {

/// What may follow an attribute inside a tag.
bool endsAttribute(std::string_view rest)
{
    return rest.empty() || std::string_view(" \t\r\n/>").find(rest.front()) != std::string_view::npos;
}

/// The length of the view's attribute that the text begins with, up to its closing quote; 0 for any other text.
std::size_t viewAttributeLength(std::string_view text)
{
    std::size_t length = 0;
    if (text.starts_with("w=\"") || text.starts_with("h=\"")) {
        std::size_t at = text.size() > 3 && text[3] == '-' ? 4 : 3;
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        length = at > digits && at < text.size() && text[at] == '"' ? at + 1 : 0;
    } else if (text.starts_with("active=\"1\"")) {
        length = std::string_view("active=\"1\"").size();
    } else {
        for (const std::string_view name : {"s.activeTab=\"", "s.zoom=\""}) {
            const std::size_t end = text.starts_with(name) ? text.find('"', name.size()) : text.npos;
            if (end != text.npos)
                length = end + 1;
        }
    }
    return length > 0 && endsAttribute(text.substr(length)) ? length : 0;
}

}  // namespace

std::string withoutViewState(eByteSpan layout)
{
    // By hand rather than by a regular expression, whose matcher recurses once a character of a long value. Only
    // whole attributes of a tag go: not a value's text that looks like one, nor one that runs into the next.
    const std::string_view text = asText(layout);
    std::string kept;
    kept.reserve(text.size());
    bool inTag = false;
    bool inValue = false;
    for (std::size_t at = 0; at < text.size();) {
        const char character = text[at];
        const std::size_t length = inTag && !inValue && character == ' ' ? viewAttributeLength(text.substr(at + 1)) : 0;
        if (length > 0) {
            at += 1 + length;
            continue;
        }
        if (inValue) {
            inValue = character != '"';
        } else if (inTag) {
            inValue = character == '"';
            inTag = character != '>';
        } else {
            inTag = character == '<';
        }
        kept += character;
        ++at;
    }
    return kept;
}
