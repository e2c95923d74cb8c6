#include "Engine/Base/AppInfo.h"
#include "Platform/Encoding.h"

#include <cstdio>

int main()
{
    useUtf8();
    std::printf("%s %s\n", theAppCaption, appVersion());
    return 0;
}
