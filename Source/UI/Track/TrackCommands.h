// Opening, saving, clearing and editing the reference track. Each asks the user, and brings all views up to date.
#pragma once

class wxWindow;

void openReferenceTrack(wxWindow* parent);
void saveReferenceTrack(wxWindow* parent);
void clearReferenceTrack();
void editReferenceTrack(wxWindow* parent);
