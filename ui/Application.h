#pragma once

// Application-wide settings, shared by the program and its window tests: the application's name
// and the fonts that stand in for the one the forms are laid out with.
void SetUpApplication();
