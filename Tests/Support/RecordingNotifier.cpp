#include "Support/RecordingNotifier.h"

#include "Engine/Base/Text.h"

namespace {

class eRecordedProgress : public eProgress {
public:
    explicit eRecordedProgress(std::vector<int>& values) : m_values(values) {}

    bool update(int value, const wxString& /*message*/) override
    {
        m_values.push_back(value);
        return true;
    }

private:
    std::vector<int>& m_values;
};

}  // namespace

int eRecordingNotifier::messageBox(const wxString& text, const wxString& caption, long style)
{
    (caption == kWarningCaption ? warnings : messages).push_back(toUtf8(text));
    if (whileShown)
        whileShown();
    if (!(style & (wxYES | wxCANCEL)) || answers.empty())
        return cautiousAnswer(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void eRecordingNotifier::fatalError(const wxString& text)
{
    throw eFatalError(toUtf8(text));
}

std::unique_ptr<eProgress> eRecordingNotifier::beginProgress(const wxString& /*title*/, const wxString& /*message*/,
                                                             int /*maximum*/, bool /*canCancel*/)
{
    ++progressDisplays;
    return std::make_unique<eRecordedProgress>(progressValues);
}
