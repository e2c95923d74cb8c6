// Sets up the look of the program.
#pragma once

/// The UI scale, the icons, the dark look and the metrics that follow from them. Called at start-up, after the image
/// handlers are registered and before the first window.
void initTheme();
