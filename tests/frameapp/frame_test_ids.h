// Numbers shared by the frame test program and the test that drives it.
#pragma once

#define IDR_FRAME_TEST 100
#define ID_TEST_PROBE 40001      // every command target records it; the application takes it
#define ID_TEST_DISABLED 40002   // the document disables it at idle
#define ID_TEST_GREYED 40003     // the document makes its button indeterminate
#define ID_TEST_FIRST 40010      // the flat toolbar's own buttons
#define ID_TEST_SECOND 40011
#define ID_TEST_THIRD 40012
#define ID_LEFT_BAR 2001         // the two docking bars
#define ID_RIGHT_BAR 2002
#define ID_FLAT_BAR 0xE804       // the flat toolbar (the plain one has the usual 0xE800)
#define ID_FLOATING_BAR 0xE805   // a second flat toolbar, floating from the start
#define ID_TEST_FOURTH 40013     // the floating bar's button

// Questions the test asks the program (sent; answers packed as below).
// A bar is named by a number: 0 the plain bar, 1 the flat bar, 2 the floating flat bar.
#define WM_TEST_BUTTON_RECT (0x8000 + 1)  // wParam command, lParam bar + 4 for the bottom-right
                                          // corner (else the top-left): the corner on the
                                          // screen, x low, y high
#define WM_TEST_BUTTONS (0x8000 + 2)      // lParam bar: its commands modulo 16, 4 bits per
                                          // button from the lowest (0 a separator)
#define WM_TEST_GREYED_DRAWN (0x8000 + 3) // how often the frame was told of the greyed button
                                          // being painted as disabled (custom draw)
