// The splash window: the product picture in a borderless window in the middle of the screen,
// over every other window, while the program starts. It closes itself two seconds after it
// opened; start-up does not wait for it.
#pragma once
#include <windows.h>

// Shows it; nothing happens when its window class cannot be registered.
void ShowSplashWindow();
