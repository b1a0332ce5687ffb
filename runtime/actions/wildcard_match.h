// Whole-text matching against a pattern with two wildcard characters, chosen by the caller:
// anyRun stands for any run of bytes (none too), anyOne for exactly one byte; every other
// pattern byte stands for itself (bytes compared exactly, case-sensitively).
#pragma once
#include <string_view>

bool MatchWildcard(std::string_view text, std::string_view pattern, char anyRun, char anyOne);
