// The character encoding of the process.
#pragma once

/// Makes file names and the C library's character functions UTF-8, whatever the user's locale is. Call it first
/// in `main`, and again after anything that sets the locale.
void useUtf8();
