// The kinds of maths definitions, which the maths file's groups and the maths editor tell apart.
#pragma once

/// In the order in which the maths editor lists them.
enum class eMathKind { Group, Channel, Constant, Alias, Report };
