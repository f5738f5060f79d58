/*
 * Strict UTF-8 decoding and line handling for script text: the check walks the text one decoded
 * character at a time, and line taking consumes the caller's view, returning views into the same
 * bytes without copying.
 */
#include "TextCheck.h"

#include "Script.h"

#include <string>

namespace narration {

Utf8Char decodeUtf8(std::string_view s)
{
    if (s.empty())
        return {};
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80)
        return { b, 1 };
    // Zero covers stray continuation bytes and 0xC0/0xC1, which could only start overlong forms.
    const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || b > 0xF4 || s.size() < n)
        return {};
    // Keeps the lead byte's payload: for C3 A4, 0xC3 & 0x1F is 3, then 3 << 6 | 0x24 gives U+00E4.
    char32_t cp = b & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80)
            return {};
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length, so E0 80 80, decoding to 0, fails against 0x800.
    constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    return { cp, n };
}

void checkScriptText(std::string_view text)
{
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0')
            throw ScriptError(line, "a NUL byte, at which the voice would stop");
        const std::size_t n = decodeUtf8(text.substr(i)).length;
        if (n == 0)
            throw ScriptError(line, "bytes that are not UTF-8, which the voice would drop");
        if (text[i] == '\n')
            ++line;
        i += n;
    }
}

std::string_view trimmed(std::string_view s)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string_view takeLine(std::string_view& text)
{
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Without a line break everything goes; npos + 1 would wrap to 0 and remove nothing.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

} // namespace narration
