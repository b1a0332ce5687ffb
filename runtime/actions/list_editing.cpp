/*
 * Builds the random permutation that list shuffles apply through Reorder.
 */
#include "runtime/actions/list_editing.h"

#include <numeric>

#include "runtime/engine/text_number.h"

std::vector<size_t> ShuffledOrder(size_t count)
{
    std::vector<size_t> pool(count);
    std::iota(pool.begin(), pool.end(), size_t{0});
    std::vector<size_t> order;
    order.reserve(count);
    while (!pool.empty()) {
        size_t drawn = static_cast<size_t>(RandomBelow(static_cast<int>(pool.size())));
        order.push_back(pool[drawn]);
        // Erasing the drawn index keeps the order free of duplicates and ends the loop after count
        // draws.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
    return order;
}
