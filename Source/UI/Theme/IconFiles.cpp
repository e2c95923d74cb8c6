#include "UI/Theme/IconFiles.h"

#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "UI/Theme/Scale.h"

#include <wx/log.h>
#include <wx/mstream.h>

wxImage loadIconFile(const wxString& folder, const wxString& name)
{
    const std::optional<eBytes> bytes = tryReadWholeFile(dataPath("Resources/Bitmaps/Icons/" + folder + name + ".png"));
    if (!bytes)
        return {};
    const wxLogNull silence;
    wxMemoryInputStream stream(bytes->data(), bytes->size());
    return {stream};
}

wxImage loadIconImage(const wxString& name)
{
    constexpr int kSmallestSize = 16;

    if (wxImage picture = loadIconFile(iconFolderForScale(), name); picture.IsOk())
        return picture;
    if (const wxImage smallest = loadIconFile("16x16/", name); smallest.IsOk())
        return smallest.Scale(scaledX(kSmallestSize), scaledX(kSmallestSize));
    return loadIconFile("Other/", name);
}
