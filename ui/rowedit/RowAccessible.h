#pragma once

// Makes the rows known to screen readers as Qt makes its line edits known, but that what assistive
// tools write goes in as the user's own input does (RowAccessible.cpp). Installed once, at
// start-up; InstallAccessibility installs it with the windows' own.
void InstallRowAccessibility();
