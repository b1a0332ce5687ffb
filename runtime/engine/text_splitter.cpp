#include "runtime/engine/text_splitter.h"

#include <algorithm>
#include <climits>

int CTextSplitter::SplitText(const std::string& text, const std::string& separators, char quote,
                             int flags, size_t keep)
{
    SetText(text);
    return Split(separators, quote, flags, keep);
}

int CTextSplitter::Split(const std::string& separators, char quote, int flags, size_t keep)
{
    if (source_.empty()) return 0;
    tokens_.clear();
    return AppendTokens(source_, separators, quote, flags, tokens_, keep);
}

int CTextSplitter::AppendTokens(std::string_view text, std::string_view separators, char quote,
                                int flags, std::vector<std::string>& tokens, size_t keep)
{
    Rules rules;
    for (char c : separators) rules.separator[static_cast<unsigned char>(c)] = true;
    rules.quote = quote;
    rules.flags = flags;
    if (text.empty() || !CanSplit(rules)) return 0;
    // Each separator ends a token, and the end of the text ends the last one: a separator at
    // the very end leaves one last, empty token.
    size_t count = 0;
    for (size_t from = 0; from <= text.size(); ++count) {
        const size_t end = TokenEnd(text, from, rules);
        if (count < keep) {
            std::string_view token = text.substr(from, end - from);
            if (flags & Trim) token = TrimBlanks(token);
            tokens.emplace_back(token);
            if (!(flags & KeepQuotes) && (flags & QuoteAware)) StripQuotes(tokens.back(), quote);
        }
        from = end + 1;  // past the separator, or past the end
    }
    return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

std::string CTextSplitter::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return std::string();
    return tokens_[static_cast<size_t>(index)];
}

bool CTextSplitter::CanSplit(const Rules& rules)
{
    if (rules.IsSeparator(rules.quote)) return false;
    if ((rules.flags & Trim) && (rules.IsSeparator(' ') || rules.quote == ' ')) return false;
    if ((rules.flags & KeepQuotes) && !(rules.flags & QuoteAware)) return false;
    return true;
}

size_t CTextSplitter::TokenEnd(std::string_view text, size_t from, const Rules& rules)
{
    size_t at = from;
    if (!(rules.flags & QuoteAware)) {
        while (at < text.size() && !rules.IsSeparator(text[at])) ++at;
        return at;
    }
    for (bool quoted = false; at < text.size(); ++at) {
        const char c = text[at];
        if (!quoted && rules.IsSeparator(c)) break;
        if (c == rules.quote) quoted = !quoted;
    }
    return at;
}

std::string_view CTextSplitter::TrimBlanks(std::string_view token)
{
    const size_t first = token.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return token.substr(first, token.find_last_not_of(' ') + 1 - first);
}

void CTextSplitter::StripQuotes(std::string& token, char quote)
{
    size_t first = token.find_first_not_of(' ');
    if (first != std::string::npos && token[first] == quote) token.erase(first, 1);
    size_t last = token.find_last_not_of(' ');
    if (last != std::string::npos && token[last] == quote) token.erase(last, 1);
    // Each doubled quote becomes one, read from the left (three quotes leave two), in one pass:
    // erasing them one by one would move the rest of the token each time.
    size_t kept = 0;
    for (size_t k = 0; k < token.size(); ++k) {
        const char c = token[k];
        token[kept++] = c;
        if (c == quote && k + 1 < token.size() && token[k + 1] == quote) ++k;
    }
    token.resize(kept);
}
