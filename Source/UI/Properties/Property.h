// One row of a settings dialog: a caption, the caller's variable, and how its value is limited and shown.
// PropertyWindow.h shows how a dialog is declared with them.
#pragma once

#include "Engine/Base/ChoiceItemList.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>

class eDlgProp;
class wxPGProperty;
struct eChannelRef;

enum class ePropertyKind {
    None = -1,
    Float,
    Double,
    Int,
    Bool,
    Choice,
    Text,
    Colour,
    PaletteColour,
    Channel,
    Category,
    File,
    CanbusId,
    BitmapChoice,
};

/// A pointer to a variable of any integer or enumeration type, so that rows need neither casts nor copies.
class eIntegerVariable {
public:
    template <typename Integer>
    requires std::is_integral_v<Integer> || std::is_enum_v<Integer>
    eIntegerVariable(Integer* variable)  // NOLINT(google-explicit-constructor)
        : get([variable] { return static_cast<int>(*variable); }),
          set([variable](int value) { *variable = static_cast<Integer>(value); })
    {
    }

    eIntegerVariable(std::function<int()> getter, std::function<void(int)> setter)
        : get(std::move(getter)), set(std::move(setter))
    {
    }

    std::function<int()> get;
    std::function<void(int)> set;
};

/// The row and its variable must outlive their use by a display, which writes the variable at every change.
struct eProperty {
    wxString label;
    ePropertyKind kind = ePropertyKind::None;
    std::variant<std::monostate, float*, double*, eIntegerVariable, bool*, wxString*, wxColour*> value;
    std::uint8_t* multiplier = nullptr;  ///< of a channel in a row dialog: 1..4 for *1 to *1000, 0 for raw
    bool readOnly = true;

    double min = 0.0;
    double max = 100.0;
    double step = 1.0;
    int precision = 3;
    bool fullValue = false;  ///< shows more decimals than the precision where the value has them

    int intMin = 0;
    int intMax = 100;
    int intStep = 1;
    bool hex = false;
    int canPrecision = 0;  ///< the number of low identifier bits that stay zero

    wxString units;  ///< follows a number or text
    eChoiceItemList choices;
    wxString text;  ///< what a text or file row shows at first
    std::vector<wxBitmap> bitmaps;

    wxPGProperty* gridProperty = nullptr;  ///< while a grid shows the row
    eDlgProp* dialogRow = nullptr;         ///< while a row dialog does

    /// Back to a row of no kind.
    void init() { *this = {}; }

    eProperty& initFloat(const wxString& caption, float* variable, double low, double high, double spinStep,
                         int decimals, bool showFullValue = false);
    eProperty& initDouble(const wxString& caption, double* variable, double low, double high, double spinStep,
                          int decimals, bool showFullValue = false);
    eProperty& initInt(const wxString& caption, eIntegerVariable variable, int low, int high, int spinStep = 1,
                       bool hexadecimal = false);
    eProperty& initBool(const wxString& caption, bool* variable);

    /// The variable holds the value of the chosen entry, not its position.
    eProperty& initChoice(const wxString& caption, const eChoiceItemList& entries, eIntegerVariable variable);

    /// Without a variable the row only shows the text.
    eProperty& initText(const wxString& caption, const wxString& initialText, bool isReadOnly, wxString* variable);
    eProperty& initColour(const wxString& caption, wxColour* variable);

    /// The variable is an index into the graph palette.
    eProperty& initPaletteColour(const wxString& caption, eIntegerVariable variable);

    /// The variable holds an `eChannelId`; an emptied row stores `kEmptyChannel`.
    eProperty& initChannel(const wxString& caption, eIntegerVariable variable, std::uint8_t* factor = nullptr);

    /// An emptied row stores no channel. A name that could not be resolved stays until another channel is chosen.
    eProperty& initChannelRef(const wxString& caption, eChannelRef* variable);
    eProperty& initCategory(const wxString& caption);
    eProperty& initFile(const wxString& caption, wxString* variable);
    eProperty& initCanbusId(const wxString& caption, eIntegerVariable variable, int zeroBits);

    /// The variable is the index of the chosen picture.
    eProperty& initBitmapChoice(const wxString& caption, const std::vector<wxBitmap>& pictures,
                                eIntegerVariable variable);

    eProperty& withUnits(const wxString& suffix);
    void setDialogRow(eDlgProp* row) { dialogRow = row; }

    /// The variable, for the kinds that have one of that sort.
    [[nodiscard]] int intValue() const;
    [[nodiscard]] double realValue() const;
    void setIntValue(int number) const;
    void setRealValue(double number) const;
};

class eIPropertyGridListener {
public:
    virtual ~eIPropertyGridListener() = default;

    /// Called after the row's variable has been written.
    virtual void onPropertyChanged(eProperty* row) = 0;
};

/// Entries with the values 0, 1, 2, ...
[[nodiscard]] eChoiceItemList numberedChoices(const std::vector<wxString>& labels);
