#include "Support/Engine/TestRunner.h"

#include <gmock/gmock.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const wxInitializer toolkit;
    return runTests();
}
