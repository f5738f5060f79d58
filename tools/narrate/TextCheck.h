#pragma once

#include <cstddef>
#include <string_view>

namespace narration {

/// The most words a script may speak, in bytes of its paragraphs: some ten minutes of
/// speech, ten times the longest page. Past it a script is taken for a mistake (a file
/// pasted in, a generated text run away) before the voice spends minutes and gigabytes on it.
inline constexpr std::size_t MaxSpokenBytes = 10000;

/// A code point at the start of a text and its length in bytes.
struct Utf8Char {
    char32_t cp = 0;
    std::size_t length = 0; ///< 0 where no character starts there
};

/// The character at the start of `s`; length 0 where `s` is empty or its bytes are no UTF-8
/// character: no overlong forms, no surrogates, nothing past U+10FFFF, none cut off.
Utf8Char decodeUtf8(std::string_view s);

/// Refuses what the voice would not speak as written: a NUL byte (the voice stops at it and
/// drops the rest of the paragraph) and bytes that are not UTF-8 (dropped without a word).
/// Throws a ScriptError at the line where it shows.
void checkScriptText(std::string_view text);

/// `s` without the blanks at its ends.
std::string_view trimmed(std::string_view s);

/// The next line of `text` without the blanks at its ends; `text` loses the line and its
/// line break.
std::string_view takeLine(std::string_view& text);

} // namespace narration
