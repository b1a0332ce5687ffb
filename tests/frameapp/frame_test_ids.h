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

// Questions the test asks the program (sent; answers packed as below).
#define WM_TEST_BUTTON_RECT (0x8000 + 1)  // wParam command, lParam bit 0: the flat bar (else the
                                          // plain one), bit 1: the bottom-right corner (else the
                                          // top-left); the corner on the screen, x low, y high
#define WM_TEST_BUTTONS (0x8000 + 2)      // lParam bar as above: its commands modulo 16, 4 bits
                                          // per button from the lowest (0 a separator)
