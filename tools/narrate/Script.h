#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace narration {

/// The words of one stretch of a narration: the intro (step 0) or one text step, as
/// paragraphs that are spoken with a short pause between them.
struct Segment {
    int step = 0;
    int line = 0; ///< where it begins in the script, for messages
    std::vector<std::string> paragraphs;
};

/// A narration script as read: its intro first, then its steps in order.
struct Script {
    std::vector<Segment> segments;
};

/// A script that breaks the format, at the line where it shows.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error(what)
        , m_line(line)
    {
    }
    int line() const { return m_line; }

private:
    int m_line;
};

/// Reads a script (UTF-8). Lines starting with "#" are comments, blank lines end a paragraph,
/// "@step N" starts text step N. A narration with `steps` cues has exactly that many steps,
/// numbered 1 to `steps`, each with words; one without cues (`steps` 0) has none and needs
/// words in its intro. Its text must pass `checkScriptText`, its words stay within
/// `MaxSpokenBytes` (TextCheck.h).
Script parseScript(std::string_view text, std::size_t steps);

} // namespace narration
