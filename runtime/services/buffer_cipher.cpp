/*
 * Adds or subtracts a repeating key over a buffer. Both public functions run the same loop and
 * differ only in the sign, so each undoes the other under the same key.
 */
#include "runtime/services/buffer_cipher.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t BlockSize = 200;

std::string ApplyKey(std::string_view data, std::string_view key, int sign)
{
    std::string out(data);
    if (key.empty()) return out;
    char chunk[BlockSize] = {};
    size_t keyPosition = 0;
    for (size_t start = 0; start < out.size(); start += BlockSize) {
        size_t blockLength = std::min(BlockSize, out.size() - start);
        size_t chunkLength = std::min(BlockSize, key.size() - keyPosition);
        std::memcpy(chunk, key.data() + keyPosition, chunkLength);  // none: the old chunk stays
        keyPosition += chunkLength;
        // A 250-byte key yields chunks of 200, 50, 200 and so on.
        if (chunkLength < BlockSize) keyPosition = 0;
        size_t p = 0;
        for (size_t i = 0; i < blockLength; ++i) {
            out[start + i] = static_cast<char>(static_cast<unsigned char>(out[start + i]) +
                                               sign * static_cast<unsigned char>(chunk[p]));
            // Never true for an empty chunk, so p runs on through the kept one, which is as long
            // as a block.
            if (++p == chunkLength) p = 0;
        }
    }
    return out;
}

}  // namespace

std::string AddKey(std::string_view data, std::string_view key)
{
    return ApplyKey(data, key, 1);
}

std::string SubtractKey(std::string_view data, std::string_view key)
{
    return ApplyKey(data, key, -1);
}
