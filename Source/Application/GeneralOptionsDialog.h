// The dialog for the general options.
#pragma once

/// Runs it over the main frame. OK takes the values over and saves the settings.
void showGeneralOptionsDialog();
