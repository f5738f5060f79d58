#pragma once

#include "Script.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace narration {

/// One word of the lexicon: as the scripts write it, and what the voice says for it, either
/// espeak-ng phonemes in "[[...]]" or a respelling.
struct LexiconEntry {
    std::string word;
    std::string say;
    int line = 0; ///< where it stands in the lexicon, for messages
};

/// A lexicon line that breaks the format, at its line, as a script's are told.
using LexiconError = ScriptError;

/// How the voice says the words that it gets wrong from their spelling. The scripts keep the
/// spelling a reader expects; only the text handed to the voice changes.
class Lexicon {
public:
    /// Reads a lexicon (UTF-8): "#" starts a comment line; every other non-blank line is a
    /// word, blanks, and what to say. A word begins and ends with a letter or a digit; a word
    /// listed twice is an error.
    static Lexicon parse(std::string_view text);

    /// `text` with every whole word that has an entry replaced by what the voice says for it,
    /// matched case as written. Sets `used[i]` for each entry i that it replaced.
    std::string say(std::string_view text, std::vector<bool>* used = nullptr) const;

    const std::vector<LexiconEntry>& entries() const { return m_entries; }

private:
    std::vector<LexiconEntry> m_entries;
    std::vector<std::size_t> m_longestFirst; ///< so that "Vukota-Bojić" wins over "Vukota"
};

} // namespace narration
