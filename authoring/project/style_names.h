// The project file stores an object's four style words not as numbers but as lists of names,
// one list per word, each name followed by a comma ("WS_CHILD,WS_VISIBLE,ES_AUTOHSCROLL,").
// List 1 is the window style, list 2 the extended style, lists 3 and 4 the per-type words.
// Every type has the common names of lists 1 and 2 and, for a few types, names of its own;
// bits that no name of the type covers are not written and so do not survive a save.
#pragma once
#include <cstdint>
#include <string>

constexpr int StyleListCount = 4;

// Sets result to the names of the bits of word for that type and list (1-4), in their fixed
// order; empty when no named bit is set, except that a combo box always writes its kind and a
// list view its view. An unknown type gets the common names only; an unknown list, none.
void StyleBitsToNames(std::string& result, int type, uint32_t word, int list);

// The word that a list of names gives: every name of the type and list found anywhere in the
// text, comma included, adds its bits; order, repeats, blanks, TABs and unknown names do not
// matter. A border or client-edge name of a picture (and an edge name of a scrolling text)
// reads as a clear bit.
uint32_t StyleNamesToBits(int type, const std::string& text, int list);
