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
    Reset();
    separators_ = separators;
    quote_ = quote;
    flags_ = flags;
    if (!CanSplit()) {
        Reset();
        return 0;
    }
    size_t count = 0;
    std::string token;
    while (NextToken(count < keep ? &token : nullptr)) {
        if (count++ >= keep) continue;
        if (flags_ & Trim) TrimBlanks(token);
        if (!(flags_ & KeepQuotes)) StripQuotes(token);
        tokens_.push_back(std::move(token));
    }
    return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

std::string CTextSplitter::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return std::string();
    return tokens_[static_cast<size_t>(index)];
}

void CTextSplitter::Reset()
{
    tokens_.clear();
    separators_.clear();
    quote_ = '"';
    flags_ = 0;
    position_ = 0;
}

bool CTextSplitter::IsSeparator(char c) const
{
    return separators_.find(c) != std::string::npos;
}

bool CTextSplitter::CanSplit() const
{
    if (source_.empty() || IsSeparator(quote_)) return false;
    if ((flags_ & Trim) && (IsSeparator(' ') || quote_ == ' ')) return false;
    if ((flags_ & KeepQuotes) && !(flags_ & QuoteAware)) return false;
    return true;
}

// Without a token to fill, the token is only passed over.
bool CTextSplitter::NextToken(std::string* token)
{
    const size_t n = source_.size();
    if (position_ > n) return false;
    const size_t start = position_;  // at n, a trailing separator leaves one last, empty token
    bool quoted = false;
    for (; position_ < n; ++position_) {
        char c = source_[position_];
        if (!quoted && IsSeparator(c)) break;
        if ((flags_ & QuoteAware) && c == quote_) quoted = !quoted;
    }
    if (token) token->assign(source_, start, position_ - start);
    ++position_;  // past the separator, or past the end
    return true;
}

void CTextSplitter::TrimBlanks(std::string& token)
{
    size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos) {
        token.clear();
        return;
    }
    token.erase(0, first);
    token.erase(token.find_last_not_of(' ') + 1);
}

void CTextSplitter::StripQuotes(std::string& token) const
{
    if (!(flags_ & QuoteAware)) return;
    size_t first = token.find_first_not_of(' ');
    if (first != std::string::npos && token[first] == quote_) token.erase(first, 1);
    size_t last = token.find_last_not_of(' ');
    if (last != std::string::npos && token[last] == quote_) token.erase(last, 1);
    // Each doubled quote becomes one, read from the left (three quotes leave two), in one pass:
    // erasing them one by one would move the rest of the token each time.
    size_t kept = 0;
    for (size_t k = 0; k < token.size(); ++k) {
        const char c = token[k];
        token[kept++] = c;
        if (c == quote_ && k + 1 < token.size() && token[k + 1] == quote_) ++k;
    }
    token.resize(kept);
}
