// The desktops, with their layout trees and their panes' settings, as an element of the layout file.
#pragma once

class eContainerWindow;
class eGridSplitterWindow;
class wxXmlNode;

/// Writes the settings that the nodes hold; the panes are not asked.
void writeDesktops(wxXmlNode& element, const eGridSplitterWindow& grid);

/// Gives a window without desktops those of the element, or one empty one, and shows the active one.
void loadDesktops(const wxXmlNode& element, eContainerWindow& window);
