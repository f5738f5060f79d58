#include "TextCheck.h"

#include "Script.h"

#include <string>

namespace narration {

namespace {
/// The length of the UTF-8 sequence at the start of `s`, or 0 when none starts there:
/// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t sequenceLength(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    if (s.size() < n || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return n;
}
} // namespace

void checkScriptText(std::string_view text)
{
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0')
            throw ScriptError(line, "a NUL byte, at which the voice would stop");
        const std::size_t n = sequenceLength(text.substr(i));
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
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

} // namespace narration
