#include "Platform/Locale.h"

#include <clocale>

#include <langinfo.h>

char systemDecimalSeparator()
{
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!user)
        return '.';
    const bool isComma = *nl_langinfo_l(RADIXCHAR, user) == ',';
    freelocale(user);
    return isComma ? ',' : '.';
}
