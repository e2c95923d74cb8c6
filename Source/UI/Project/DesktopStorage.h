// Gives the project manager the desktops to load and save, and a way to ask for another folder.
#pragma once

/// Called once at start-up, before a project is opened.
void installProjectWindows();
