#include "runtime/actions/wildcard_match.h"

bool MatchWildcard(std::string_view text, std::string_view pattern, char anyRun, char anyOne)
{
    constexpr size_t None = std::string_view::npos;
    size_t t = 0, p = 0;
    size_t runAt = None, runFrom = 0;  // the last any-run seen, and where its run began
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == anyRun) {
            runAt = p++;
            runFrom = t;
        } else if (p < pattern.size() && (pattern[p] == anyOne || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (runAt != None) {  // let the last run take one byte more and try again
            p = runAt + 1;
            t = ++runFrom;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == anyRun) ++p;
    return p == pattern.size();
}
