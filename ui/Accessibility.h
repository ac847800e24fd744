#pragma once

// Makes what Qt cannot take from the form files known to screen readers: the three forms are
// windows (so their captions are announced when they come to the front), the hyperlink labels are
// links with a press action that opens them (LinkAccessible), the code box a text that tools read
// and edit as the rows (CodeAccessible), and the rows as their field makes them known
// (InstallRowAccessibility). Installed once, at start-up.
void InstallAccessibility();
