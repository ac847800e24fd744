#pragma once

// Makes what Qt cannot take from the form files known to screen readers: the three forms are
// windows (so their captions are announced when they come to the front), and the hyperlink
// labels are links with a press action that opens them. Installed once, at start-up.
void InstallAccessibility();
