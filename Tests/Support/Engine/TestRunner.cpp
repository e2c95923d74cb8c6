#include "Support/Engine/TestRunner.h"

#include "Engine/Base/Text.h"
#include "Support/Sandbox.h"

#include <csignal>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr unsigned kLongestTestSeconds = 300;

const char* theRunningTest = "";

/// A dialog that nobody closes would otherwise hold the run without saying whose it is.
void onTestHangs(int /*signal*/)
{
    for (const char* text : {"This test hangs: ", theRunningTest, "\n"})
        std::ignore = write(STDERR_FILENO, text, std::strlen(text));
    std::_Exit(EXIT_FAILURE);
}

class eSandboxListener : public testing::EmptyTestEventListener {
public:
    eSandboxListener(std::function<void()> beforeEach, std::function<void()> afterEach)
        : m_beforeEach(std::move(beforeEach)), m_afterEach(std::move(afterEach))
    {
    }

    void OnTestStart(const testing::TestInfo& test) override
    {
        theRunningTest = test.name();
        alarm(kLongestTestSeconds);
        m_sandbox.emplace();
        if (m_beforeEach)
            m_beforeEach();
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        if (m_afterEach)
            m_afterEach();
        m_sandbox.reset();
    }

private:
    std::function<void()> m_beforeEach;
    std::function<void()> m_afterEach;
    std::optional<eSandbox> m_sandbox;
};

void failOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    ADD_FAILURE_AT(toUtf8(file).c_str(), line)
        << "Toolkit assertion in " << toUtf8(function) << ": " << toUtf8(condition) << " " << toUtf8(message);
}

}  // namespace

int runTests(const std::function<void()>& beforeEach, const std::function<void()>& afterEach)
{
    wxSetAssertHandler(failOnAssertion);
    std::signal(SIGALRM, onTestHangs);
    testing::UnitTest::GetInstance()->listeners().Append(new eSandboxListener(beforeEach, afterEach));
    return RUN_ALL_TESTS();
}
