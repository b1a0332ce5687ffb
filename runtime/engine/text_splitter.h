// Cuts a text into tokens at separator characters, optionally respecting quotes. Lists held in
// one property or parameter, project data fields and table lines all go through it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CTextSplitter {
public:
    enum Flags {
        KeepQuotes = 1,  // tokens keep their quote characters (needs QuoteAware)
        Trim = 2,        // spaces (only) are removed from both ends of each token
        QuoteAware = 4,  // separators between a pair of quote characters do not split
    };

    CTextSplitter() = default;
    explicit CTextSplitter(std::string text) : source_(std::move(text)) {}
    virtual ~CTextSplitter() = default;

    void SetText(std::string text) { source_ = std::move(text); }
    // Every byte of separators separates. Returns the number of tokens; 0 (and no tokens) when
    // the settings contradict each other. An empty source returns 0 and keeps the old tokens.
    // Only the first keep tokens are kept (GetCount); the rest are counted but never made, so
    // that a reader asking for a few can split a source of any length.
    int Split(const std::string& separators, char quote = '"', int flags = 0,
              size_t keep = SIZE_MAX);
    int SplitText(const std::string& text, const std::string& separators, char quote = '"',
                  int flags = 0, size_t keep = SIZE_MAX);
    // Splits text by the same rules, appending its first keep tokens to tokens, which keeps what
    // it held: nothing is copied but the tokens themselves. Returns the number of tokens the
    // text holds; 0 for an empty text and for settings that contradict each other.
    static int AppendTokens(std::string_view text, std::string_view separators, char quote,
                            int flags, std::vector<std::string>& tokens, size_t keep = SIZE_MAX);

    int GetCount() const { return static_cast<int>(tokens_.size()); }
    // An empty text for an index outside 0..GetCount()-1.
    std::string GetAt(int index) const;
    const std::vector<std::string>& GetTokens() const { return tokens_; }

private:
    // The settings of one split.
    struct Rules {
        std::array<bool, 256> separator{};
        char quote = '"';
        int flags = 0;

        bool IsSeparator(char c) const { return separator[static_cast<unsigned char>(c)]; }
    };

    static bool CanSplit(const Rules& rules);
    // Where the token that starts at from ends: at the first separator outside quotes.
    static size_t TokenEnd(std::string_view text, size_t from, const Rules& rules);
    static std::string_view TrimBlanks(std::string_view token);
    static void StripQuotes(std::string& token, char quote);

    std::string source_;
    std::vector<std::string> tokens_;
};
