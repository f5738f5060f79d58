#include "Lexicon.h"

#include "TextCheck.h"

#include <algorithm>
#include <map>

namespace narration {

namespace {
constexpr std::string_view Blanks = " \t\r\n\f\v";

/// Letters and digits of the Latin scripts, with their accents; punctuation, quotes and
/// dashes (from U+2000 on) are not, nor are the multiplication and division signs.
bool isWordChar(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    return cp >= 0xC0 && cp < 0x2000 && cp != 0xD7 && cp != 0xF7;
}

bool wordCharAt(std::string_view s)
{
    return isWordChar(decodeUtf8(s).cp);
}

/// Whether the code point that ends just before `end` is a word character.
bool wordCharBefore(std::string_view s, std::size_t end)
{
    std::size_t start = end;
    while (start > 0 && end - start < 4) {
        --start;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80)
            break;
    }
    const Utf8Char d = decodeUtf8(s.substr(start, end - start));
    return d.length == end - start && isWordChar(d.cp);
}

[[noreturn]] void fail(int line, const std::string& what)
{
    throw LexiconError(line, what);
}

void checkSay(int line, const std::string& word, std::string_view say)
{
    const bool phonemes = say.starts_with("[[");
    const std::string_view inner
        = phonemes && say.ends_with("]]") ? say.substr(2, say.size() - 4) : say;
    if (inner.find_first_of("[]") != std::string_view::npos
        || (phonemes && (say.size() < 4 || !say.ends_with("]]"))))
        fail(line,
            "\"" + word
                + "\": say it as one \"[[phonemes]]\" or as a respelling without "
                  "brackets");
    if (trimmed(inner).empty())
        fail(line, "\"" + word + "\" has nothing to say");
}
} // namespace

Lexicon Lexicon::parse(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    checkScriptText(text); // the entries reach the voice as the scripts do
    Lexicon lexicon;
    std::map<std::string, int, std::less<>> seen;
    int lineNo = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        ++lineNo;
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto gap = line.find_first_of(Blanks);
        const std::string word(line.substr(0, gap));
        if (gap == std::string_view::npos)
            fail(lineNo, "\"" + word + "\" has nothing to say");
        if (!wordCharAt(word) || !wordCharBefore(word, word.size()))
            fail(lineNo,
                "\"" + word
                    + "\" is not a whole word: it must begin and end with a letter or "
                      "a digit");
        const std::string_view say = trimmed(line.substr(gap));
        checkSay(lineNo, word, say);
        if (const auto [at, fresh] = seen.try_emplace(word, lineNo); !fresh)
            fail(lineNo,
                "\"" + word + "\" is listed twice (first on line " + std::to_string(at->second)
                    + ")");
        lexicon.m_entries.push_back({ word, std::string(say), lineNo });
    }
    lexicon.m_longestFirst.resize(lexicon.m_entries.size());
    for (std::size_t i = 0; i < lexicon.m_longestFirst.size(); ++i)
        lexicon.m_longestFirst[i] = i;
    std::stable_sort(lexicon.m_longestFirst.begin(), lexicon.m_longestFirst.end(),
        [&](std::size_t a, std::size_t b) {
            return lexicon.m_entries[a].word.size() > lexicon.m_entries[b].word.size();
        });
    return lexicon;
}

std::string Lexicon::say(std::string_view text, std::vector<bool>* used) const
{
    if (used)
        used->resize(m_entries.size(), false);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const Utf8Char d = decodeUtf8(rest);
        const std::size_t step = std::max<std::size_t>(d.length, 1);
        if (d.length == 0 || !isWordChar(d.cp) || wordCharBefore(text, i)) {
            out.append(rest.substr(0, step));
            i += step;
            continue;
        }
        // A word starts here: the longest entry that ends where a word ends takes it.
        const auto match
            = std::find_if(m_longestFirst.begin(), m_longestFirst.end(), [&](std::size_t e) {
                  const std::string& w = m_entries[e].word;
                  return rest.starts_with(w) && !wordCharAt(rest.substr(w.size()));
              });
        if (match == m_longestFirst.end()) {
            out.append(rest.substr(0, step));
            i += step;
            continue;
        }
        out += m_entries[*match].say;
        i += m_entries[*match].word.size();
        if (used)
            (*used)[*match] = true;
    }
    return out;
}

} // namespace narration
