#include "UI/Properties/NumberProperties.h"

#include "Engine/Base/Numbers.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Properties/PropertyWindow.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

constexpr long kLongMax = std::numeric_limits<long>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(TypedNumbers, AreReadWholeOrNotAtAll)
{
    struct eCase {
        const char* text;
        std::optional<double> real;
        std::optional<long> decimal;
        std::optional<long> hexadecimal;
    };
    const std::vector<eCase> cases{
        {" 5", 5, 5, 5},
        {"5 ", 5, 5, 5},
        {"-0", 0, 0, {}},
        {"+5", 5, 5, {}},
        {"- 5", {}, {}, {}},
        {"-5 ", -5, -5, {}},
        {"+-5", {}, {}, {}},
        {"--5", {}, {}, {}},
        {"1,5", 1.5, {}, {}},
        {"1.5", 1.5, {}, {}},
        {"1e309", kInfinity, {}, 0x1E309},
        {"-1e309", -kInfinity, {}, {}},
        {"1000e306", kInfinity, {}, 0x1000E306},
        {"0,0001e-320", 0, {}, {}},
        {"1e-400", 0, {}, {}},
        {"-1e-99999999999999999999", 0, {}, {}},
        {"1e-310", 1e-310, {}, {}},
        {"1 000", {}, {}, {}},
        {"1e3", 1000, {}, 0x1E3},
        {"nan", {}, {}, {}},
        {"inf", {}, {}, {}},
        {"0x10", {}, {}, 0x10},
        {" 0X1f ", {}, {}, 0x1F},
        {"0x", {}, {}, {}},
        {"0x-5", {}, {}, {}},
        {"0x+5", {}, {}, {}},
        {"0x0x5", {}, {}, {}},
        {"12345678901234567890", 12345678901234567890.0, kLongMax, kLongMax},
        {"-12345678901234567890", -12345678901234567890.0, std::numeric_limits<long>::min(), {}},
        {"", {}, {}, {}},
        {"-", {}, {}, {}},
        {"1e", {}, {}, 0x1E},
        {"5abc", {}, {}, 0x5ABC},
        {".5", 0.5, {}, {}},
        {"1.", 1, {}, {}},
        {"1.2.3", {}, {}, {}},
    };
    for (const eCase& entry : cases) {
        EXPECT_EQ(readTypedReal(entry.text), entry.real) << entry.text;
        EXPECT_EQ(readTypedInteger(entry.text, 10), entry.decimal) << entry.text;
        EXPECT_EQ(readTypedInteger(entry.text, 16), entry.hexadecimal) << entry.text;
    }
    EXPECT_FALSE(std::signbit(*readTypedReal("-0")));
    EXPECT_FALSE(std::signbit(*readTypedReal("-1e-400")));
}

/// The forms in which a user may type a value: with either separator, blanks, a plus sign, an exponent.
std::vector<std::string> typedForms(double value, std::mt19937& random)
{
    std::array<char, 64> buffer;
    const auto written = [&](auto... format) {
        return std::string(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value, format...).ptr);
    };
    const std::string plain = written(std::chars_format::fixed);
    const std::string scientific = written(std::chars_format::scientific);
    std::string comma = plain;
    std::replace(comma.begin(), comma.end(), '.', ',');
    std::string blanks(std::uniform_int_distribution(1, 3)(random), ' ');
    return {plain, scientific, written(), comma, blanks + plain + blanks, value < 0 ? plain : "+" + plain};
}

TEST(TypedNumbers, EveryFormOfARandomNumberReadsBackAsItsValue)
{
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> exponent(-12, 15);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 2000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        for (const std::string& form : typedForms(value, random))
            ASSERT_EQ(readTypedReal(wxString::FromUTF8(form)), value) << form;

        const long whole = std::uniform_int_distribution<long>(std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())(random);
        const std::string blank(std::uniform_int_distribution(0, 2)(random), ' ');
        for (const wxString& form :
             {blank + intToString(whole) + blank, wxString(whole >= 0 ? "+" : "") + intToString(whole)})
            ASSERT_EQ(readTypedInteger(form, 10), whole) << form;
        const auto positive = static_cast<long>(std::abs(whole));
        for (const wxString& form : {wxString::Format("%lX", positive), wxString::Format(" %lx", positive)})
            ASSERT_EQ(readTypedInteger(form, 16), positive) << form;
    }
}

class eNumbersWindow : public ePropertyWindow {
public:
    eNumbersWindow() : ePropertyWindow(nullptr, "Numbers") {}

    void onPropertyChanged(eProperty* /*row*/) override {}
};

TEST(NumberRows, TakeWhatIsTypedOrRefuseItWithAMessageAndKeepTheirValue)
{
    double real = 1;
    float single = 1;
    int whole = 1;
    int mask = 1;
    eNumbersWindow window;
    eProperty* realRow = window.add(eProperty().initDouble("Real", &real, -10, 10, 1, 2));
    eProperty* singleRow = window.add(eProperty().initFloat("Single", &single, -10, 10, 1, 2, true));
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, -10, 10));
    eProperty* maskRow = window.add(eProperty().initInt("Mask", &mask, 0, 0xFFF, 1, true));
    const auto stored = [&](const eProperty* row) {
        return row == realRow ? real : row == singleRow ? single : row == wholeRow ? whole : mask;
    };

    struct eCase {
        eProperty* row;
        const char* typed;
        double stored;             ///< the value before, where refused
        const char* refusal = "";  ///< a part of the message
    };
    const std::vector<eCase> cases{
        {realRow, "1,5", 1.5},
        {realRow, "-0", 0},
        {realRow, "+5", 5},
        {realRow, "1e1", 10},
        {realRow, "-10", -10},
        {realRow, "10.004", -10, "between -10 and 10"},
        {realRow, "-10.0000001", -10, "between -10 and 10"},
        {realRow, "1e309", -10, "between -10 and 10"},
        {realRow, "-1e309", -10, "between -10 and 10"},
        {realRow, "1 000", -10, "\"1 000\" is not a number"},
        {realRow, "--5", -10, "not a number"},
        {realRow, "1e", -10, "not a number"},
        {realRow, " ", -10, "An empty field is not a number"},
        {realRow, "1e-400", 0},
        {singleRow, "0,1", 0.1F},
        {singleRow, "10.000001", 0.1F, "between -10 and 10"},
        {wholeRow, "-10", -10},
        {wholeRow, "12345678901234567890", -10, "between -10 and 10"},
        {wholeRow, "1.5", -10, "\"1.5\" is not a whole number"},
        {wholeRow, "1e1", -10, "\"1e1\" is not a whole number"},
        {wholeRow, "1 0", -10, "\"1 0\" is not a whole number"},
        {wholeRow, "11", -10, "between -10 and 10"},
        {wholeRow, "", -10, "An empty field is not a whole number"},
        {maskRow, "", 1, "An empty field is not a whole number"},
        {maskRow, "0x1f", 0x1F},
        {maskRow, "FFF", 0xFFF},
        {maskRow, "1000", 0xFFF, "between 0 and FFF"},
        {maskRow, "1,5", 0xFFF, "not a whole number"},
        {maskRow, "F F", 0xFFF, "\"F F\" is not a whole number"},
        {maskRow, "G", 0xFFF, "\"G\" is not a whole number"},
    };
    onNextDialog([&](wxDialog&) {
        for (const eCase& entry : cases) {
            window.selectProperty(entry.row);
            pressKeys("ctrl+a BackSpace");
            typeText(entry.typed);
            pressKeys("Return");
            EXPECT_EQ(stored(entry.row), entry.stored) << entry.typed;
            const std::vector<std::string> messages = std::exchange(sandbox().user.messages, {});
            if (*entry.refusal == '\0') {
                EXPECT_TRUE(messages.empty()) << entry.typed;
                continue;
            }
            ASSERT_EQ(messages.size(), 1U) << entry.typed;
            EXPECT_NE(messages[0].find(entry.refusal), std::string::npos) << messages[0];
            saveScreenshot(window, wxString("refused-") + entry.row->label);
            pressKeys("Escape");
            EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(),
                      entry.row->gridProperty->GetValueAsString(wxPG_EDITABLE_VALUE))
                << entry.typed;
        }
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
}

/// A click on OK takes the focus from a refused text, which the toolkit then no longer counts as an edit: the dialog
/// stays, with the text to mend, until Escape takes it back.
TEST(NumberRows, ARefusedTextKeepsTheDialogOpenWhenOKIsClicked)
{
    int whole = 1;
    eNumbersWindow window;
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, -10, 10));
    onNextDialog([&](wxDialog&) {
        const auto clickOK = [&] {
            wxWindow* ok = window.FindWindow(wxID_OK);
            clickAt(*ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
        };
        window.selectProperty(wholeRow);
        pressKeys("ctrl+a BackSpace");
        typeText("1,5");
        clickOK();
        ASSERT_TRUE(waitUntil([&] { return !sandbox().user.messages.empty(); }));
        for (int beat = 0; beat < 20; ++beat)
            pumpEvents();
        EXPECT_TRUE(window.IsShown());
        EXPECT_EQ(std::exchange(sandbox().user.messages, {}).size(), 1U);
        EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), "1,5");
        window.grid().GetEditorTextCtrl()->SetFocus();
        pressKeys("Escape");
        clickOK();
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
    EXPECT_EQ(whole, 1);
}

/// The box that refuses a text takes the focus while it is open, whether Return or a Tab to a button of the dialog
/// asked for the value. Once the box is closed, the keys go to the row's editor again, which shows the text refused
/// to be mended, and where Return refuses it once more: on a button, Cancel say, Return would end the dialog and
/// lose every edit.
TEST(NumberRows, AfterARefusalTheKeysGoBackToTheTextRefused)
{
    double real = 1;
    int whole = 1;
    eNumbersWindow window;
    eProperty* realRow = window.add(eProperty().initDouble("Real", &real, -10, 10, 1, 2));
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, 0, 260));
    eGuiNotifier boxes;
    eUserNotifier* recording = setNotifier(&boxes);

    struct eCase {
        eProperty* row;
        const char* typed;
        const char* leaving;  ///< the keys that ask for the value
    };
    const std::vector<eCase> cases{
        {realRow, "1e", "Return"},   {realRow, "1e309", "Tab"}, {wholeRow, "261", "Tab"},
        {wholeRow, "", "shift+Tab"}, {wholeRow, "", "Return"},  {wholeRow, "2 6", "Tab"},
    };
    int boxesClosed = 0;
    const auto closeBox = [&](wxDialog&) {
        pressKeys("Return");
        ++boxesClosed;
    };
    const auto editorHasTheKeys = [&] {
        return window.IsActive() && wxWindow::FindFocus() == window.grid().GetEditorTextCtrl();
    };
    onNextDialog([&](wxDialog&) {
        for (const eCase& entry : cases) {
            window.selectProperty(entry.row);
            pressKeys("ctrl+a BackSpace");
            typeText(entry.typed);
            onNextDialog(closeBox);
            const int closed = boxesClosed;
            pressKeys(entry.leaving);
            EXPECT_TRUE(waitUntil([&] { return boxesClosed == closed + 1 && editorHasTheKeys(); })) << entry.typed;
            EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), entry.typed);
            onNextDialog(closeBox);
            pressKeys("Return");
            EXPECT_TRUE(waitUntil([&] { return boxesClosed == closed + 2 && editorHasTheKeys(); })) << entry.typed;
            EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), entry.typed);
            pressKeys("Escape");
            EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(),
                      entry.row->gridProperty->GetValueAsString(wxPG_EDITABLE_VALUE));
            EXPECT_TRUE(window.IsShown()) << entry.typed;
        }
        pressKeys("ctrl+a BackSpace");
        typeText("5");
        pressKeys("Return");
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
    setNotifier(recording);
    EXPECT_EQ(boxesClosed, 2 * std::ssize(cases));
    EXPECT_EQ(real, 1);
    EXPECT_EQ(whole, 5);
}

/// A step shows what the row then holds: from a number typed and not yet taken, cut to the limits where it lies
/// beyond them, else from the row's value; it adds the step and nothing else, whatever the decimals the row shows.
/// The keys stay in the field, so that the next arrow steps again.
TEST(NumberRows, AStepStartsFromTheNumberTypedAndShowsWhatIsStored)
{
    double real = 1.25;
    int whole = 7;
    float fine = 0;
    eNumbersWindow window;
    eProperty* realRow = window.add(eProperty().initDouble("Real", &real, -10, 10, 1, 2));
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, 0, 260, 5));
    eProperty* fineRow = window.add(eProperty().initFloat("Fine", &fine, 0, 1, 0.1, 1));
    const auto stored = [&](const eProperty* row) { return row == realRow ? real : row == wholeRow ? whole : fine; };
    // A float row holds the float nearest to the number.
    const auto held = [&](const eProperty* row, double number) {
        return row == fineRow ? static_cast<float>(number) : number;
    };

    struct eCase {
        eProperty* row;
        const char* typed;
        const char* step;
        double stored;
    };
    const std::vector<eCase> cases{
        {realRow, "3", "Up", 4},
        {realRow, "-2,5", "Down", -3.5},
        {realRow, "abc", "Up", -2.5},
        {realRow, "", "Down", -3.5},
        {realRow, "1e309", "Up", 10},
        {realRow, "1e309", "Down", 9},
        {realRow, "20", "Down Down", 8},
        {realRow, "-1e309", "Up", -9},
        {realRow, "9.5", "Up", 10},
        {realRow, "1.234", "Up", 2.234},
        {realRow, "-1.0001", "Down Up Up Up", 0.9999},
        {wholeRow, "3", "Up", 8},
        {wholeRow, "abc", "Down", 3},
        {wholeRow, "1 0", "Up", 8},
        {wholeRow, "200", "Down", 195},
        {wholeRow, "300", "Down", 255},
        {wholeRow, "-12345678901234567890", "Up", 5},
        {wholeRow, "3", "Up Up Up", 18},
        {fineRow, "0.05", "Up Up Up", 0.35},
        {fineRow, "0,95", "Up", 1},
        {fineRow, "0.3", "Down Down Down", 0},
        {realRow, "1", "Down Down", -1},
        {wholeRow, "40", "clickUp Up", 50},
        {realRow, "2", "clickDown clickDown Down", -1},
    };
    onNextDialog([&](wxDialog&) {
        for (const eCase& entry : cases) {
            window.selectProperty(entry.row);
            pressKeys("ctrl+a BackSpace");
            typeText(entry.typed);
            for (const wxString& step : wxSplit(entry.step, ' ')) {
                if (step.StartsWith("click")) {  // on the upper or lower spin button
                    const wxWindow* buttons = window.grid().GetEditorControlSecondary();
                    const wxSize size = buttons->GetSize();
                    clickAt(*buttons,
                            step == "clickUp" ? wxPoint(size.x * 3 / 4, size.y / 2) : wxPoint(size.x / 4, size.y / 2));
                } else {
                    pressKeys(step);
                }
                ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == window.grid().GetEditorTextCtrl(); }))
                    << entry.typed << " leaves the keys elsewhere after " << step;
            }
            const double wanted = held(entry.row, entry.stored);
            EXPECT_TRUE(waitUntil([&] { return stored(entry.row) == wanted; }))
                << entry.typed << " " << entry.step << " gives " << stored(entry.row);
            const wxString shown = window.grid().GetEditorTextCtrl()->GetValue();
            EXPECT_EQ(held(entry.row, readTypedReal(shown).value_or(kInfinity)), wanted)
                << entry.typed << " shows " << shown;
            EXPECT_TRUE(sandbox().user.messages.empty()) << entry.typed;
            pressKeys("Return");
        }
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
}

/// A click on another row refuses a text as Tab does, with one box, and the row keeps the text to be mended: the
/// toolkit would drop it without a word. A number that the row takes is taken on the way.
TEST(NumberRows, AClickOnAnotherRowRefusesTheTextAsTabDoes)
{
    int whole = 509;
    int other = 3;
    eNumbersWindow window;
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, 100, 600));
    eProperty* otherRow = window.add(eProperty().initInt("Other", &other, 0, 10));
    eGuiNotifier boxes;
    eUserNotifier* recording = setNotifier(&boxes);
    struct eCase {
        const char* typed;
        int boxes;  ///< 2 for a text refused twice: once typed, once kept after the first refusal
        int stored;
    };
    const std::vector<eCase> cases{{"5x", 2, 509}, {" ", 2, 509}, {"700", 2, 509}, {"300", 0, 300}};
    int boxesClosed = 0;
    const auto closeBox = [&](wxDialog&) {
        pressKeys("Return");
        ++boxesClosed;
    };
    const auto clickOther = [&] {
        const wxRect rect = window.grid().GetPropertyRect(otherRow->gridProperty, otherRow->gridProperty);
        clickAt(window.grid(), wxPoint(rect.x + 20, rect.y + rect.height / 2));
    };
    onNextDialog([&](wxDialog&) {
        for (const eCase& entry : cases) {
            window.selectProperty(wholeRow);
            pressKeys("ctrl+a BackSpace");
            typeText(entry.typed);
            const int closed = boxesClosed;
            for (int click = 0; click < entry.boxes; ++click) {
                onNextDialog(closeBox);
                clickOther();
                ASSERT_TRUE(waitUntil([&] {
                    return boxesClosed == closed + click + 1 &&
                           wxWindow::FindFocus() == window.grid().GetEditorTextCtrl();
                })) << entry.typed;
                EXPECT_EQ(window.grid().GetSelection(), wholeRow->gridProperty) << entry.typed;
                EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), entry.typed);
            }
            if (entry.boxes == 0) {
                clickOther();
                ASSERT_TRUE(waitUntil([&] { return window.grid().GetSelection() == otherRow->gridProperty; }));
            }
            for (int beat = 0; beat < 20; ++beat)
                pumpEvents();
            EXPECT_EQ(boxesClosed, closed + entry.boxes) << entry.typed;
            EXPECT_EQ(whole, entry.stored) << entry.typed;
            if (entry.boxes != 0)
                pressKeys("Escape");
        }
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
    setNotifier(recording);
    EXPECT_EQ(whole, 300);
    EXPECT_EQ(other, 3);
}

/// A row keeps every decimal of its value, whatever it shows: its field shows them all, and a Tab through it leaves
/// the value as it is.
TEST(NumberRows, AFieldShowsEveryDecimalOfTheValue)
{
    double real = 1.23456;
    float single = 0.1F;
    eNumbersWindow window;
    eProperty* realRow = window.add(eProperty().initDouble("Real", &real, -10, 10, 1, 2));
    eProperty* singleRow = window.add(eProperty().initFloat("Single", &single, -10, 10, 1, 2, true));
    // The row shows its precision, with halves away from zero and no zeros at the end.
    const std::vector<std::pair<double, const char*>> shown{{1.23456, "1.23"}, {5.125, "5.13"}, {-5.125, "-5.13"},
                                                            {2, "2"},          {2.5, "2.5"},    {-0.001, "0"}};
    std::deque<double> values;
    for (const auto& [value, text] : shown) {
        const eProperty* row = window.add(eProperty().initDouble("Shown", &values.emplace_back(value), -10, 10, 1, 2));
        EXPECT_EQ(row->gridProperty->GetValueAsString(), text) << value;
    }
    // A float row rounds the number that it holds as typed, not the longer one that the float is as a double.
    std::deque<float> singles;
    for (const auto& [value, text] : std::vector<std::pair<float, const char*>>{
             {0.565F, "0.57"}, {-1.005F, "-1.01"}, {2.675F, "2.68"}, {0.125F, "0.13"}}) {
        const eProperty* row =
            window.add(eProperty().initFloat("Single shown", &singles.emplace_back(value), -10, 10, 1, 2));
        EXPECT_EQ(row->gridProperty->GetValueAsString(), text) << value;
    }
    onNextDialog([&](wxDialog&) {
        window.selectProperty(realRow);
        ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == window.grid().GetEditorTextCtrl(); }));
        EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), "1.23456");
        pressKeys("ctrl+a");
        typeText("9");
        pressKeys("Escape");
        EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), "1.23456");
        pressKeys("Tab");
        ASSERT_TRUE(waitUntil([&] { return window.grid().GetSelection() == singleRow->gridProperty; }));
        EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), "0.1");
        pressKeys("shift+Tab");
        ASSERT_TRUE(waitUntil([&] { return window.grid().GetSelection() == realRow->gridProperty; }));
        pressKeys("Up");
        EXPECT_TRUE(waitUntil([&] { return real == 2.23456; })) << real;
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
    EXPECT_EQ(real, 2.23456);
    EXPECT_EQ(single, 0.1F);
}

/// Tab takes the number typed and moves the keys to the next row's field, past rows hidden or greyed, so that what
/// is typed next shows there; Shift+Tab goes back. Only beyond the last row do the keys leave the grid.
TEST(NumberRows, TabMovesTheKeysToTheNextRowsField)
{
    double first = 1;
    double hidden = 2;
    int greyed = 3;
    int whole = 4;
    int last = 5;
    eNumbersWindow window;
    eProperty* firstRow = window.add(eProperty().initDouble("First", &first, -10, 10, 1, 2));
    eProperty* hiddenRow = window.add(eProperty().initDouble("Hidden", &hidden, -10, 10, 1, 2));
    window.addCategory("Heading");
    eProperty* greyedRow = window.add(eProperty().initInt("Greyed", &greyed, 0, 10));
    eProperty* wholeRow = window.add(eProperty().initInt("Whole", &whole, 0, 10));
    eProperty* lastRow = window.add(eProperty().initInt("Last", &last, 0, 10));
    window.showWhen({hiddenRow}, [] { return false; });
    window.enableWhen({greyedRow}, [] { return false; });
    const auto keysIn = [&](const eProperty* row) {
        return waitUntil([&] {
            return window.grid().GetSelection() == row->gridProperty &&
                   wxWindow::FindFocus() == window.grid().GetEditorTextCtrl();
        });
    };
    onNextDialog([&](wxDialog&) {
        window.selectProperty(firstRow);
        pressKeys("ctrl+a BackSpace");
        typeText("5");
        pressKeys("Tab");
        ASSERT_TRUE(keysIn(wholeRow));
        EXPECT_EQ(first, 5);
        pressKeys("ctrl+a");
        typeText("7");
        EXPECT_EQ(window.grid().GetEditorTextCtrl()->GetValue(), "7");
        pressKeys("Tab");
        ASSERT_TRUE(keysIn(lastRow));
        EXPECT_EQ(whole, 7);
        pressKeys("shift+Tab");
        ASSERT_TRUE(keysIn(wholeRow));
        pressKeys("shift+Tab");
        ASSERT_TRUE(keysIn(firstRow));
        window.selectProperty(lastRow);
        pressKeys("ctrl+a");
        typeText("8");
        pressKeys("Tab");
        EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == window.FindWindow(wxID_OK); }));
        EXPECT_EQ(last, 8);
        pressButton(window, wxID_OK);
    });
    EXPECT_EQ(window.showModal(450), wxID_OK);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(greyed, 3);
    EXPECT_TRUE(sandbox().user.messages.empty());
}

}  // namespace
