// The maths fixture, with ways to fill in an editor.
#pragma once

#include "Engine/Base/Text.h"
#include "Engine/Maths/MathsFixture.h"
#include "Support/Gui/Windows.h"

#include <gmock/gmock.h>
#include <wx/textctrl.h>

class EditorFixture : public MathsFixture {
protected:
    /// Runs the dialog, and cancels it if `use` leaves it open.
    static int run(wxDialog& dialog, const std::function<void()>& use)
    {
        onNextDialog([&](wxDialog&) {
            use();
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    }

    /// Sets the first text fields, in the order of their creation.
    static void fillFields(wxDialog& dialog, const std::vector<wxString>& texts)
    {
        const std::vector<wxTextCtrl*> fields = findChildren<wxTextCtrl>(dialog);
        for (std::size_t i = 0; i < texts.size(); ++i)
            fields.at(i)->SetValue(texts[i]);
    }

    struct Refusal {
        std::vector<wxString> fields;
        std::string message;
    };

    static void expectRefusals(wxDialog& dialog, const std::vector<Refusal>& refusals)
    {
        for (const Refusal& refusal : refusals) {
            fillFields(dialog, refusal.fields);
            pressButton(dialog, wxID_OK);
            EXPECT_THAT(std::exchange(sandbox().user.messages, {}), testing::ElementsAre(refusal.message));
            ASSERT_TRUE(dialog.IsModal()) << refusal.message;
        }
    }
};
