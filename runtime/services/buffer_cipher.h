// The additive cipher of data buffers: every data byte has a key byte added (or subtracted)
// modulo 256. It hides nothing from anyone who has a copy of the program or a known text, and
// is kept only because projects have data stored with it.
//
// The key is applied in blocks of 200 data bytes. For each block the next chunk of up to 200
// key bytes is taken; the key runs from its first byte again after a chunk shorter than 200,
// and the chunk's bytes repeat within the block. When the key's length is a multiple of 200 a
// chunk can come back empty; the block then uses the previous chunk from its start. Stored
// data depends on exactly this order.
#pragma once
#include <string>
#include <string_view>

// Key must not be empty.
std::string AddKey(std::string_view data, std::string_view key);
std::string SubtractKey(std::string_view data, std::string_view key);
