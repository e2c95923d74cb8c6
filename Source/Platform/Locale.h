// What the user's locale says, read without making it the process's own.
#pragma once

/// ',' or '.'.
[[nodiscard]] char systemDecimalSeparator();
