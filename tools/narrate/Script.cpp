#include "Script.h"

#include "TextCheck.h"

#include <charconv>

namespace narration {

namespace {
[[noreturn]] void fail(int line, const std::string& what)
{
    throw ScriptError(line, what);
}
} // namespace

Script parseScript(std::string_view text, std::size_t steps)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    checkScriptText(text);
    Script script;
    script.segments.push_back(Segment { 0, 1, {} });
    bool inParagraph = false;
    int lineNo = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        ++lineNo;
        if (line.starts_with('#'))
            continue;
        if (line.empty()) {
            inParagraph = false;
            continue;
        }
        if (line.starts_with('@')) {
            constexpr std::string_view marker = "@step";
            const std::string_view rest
                = trimmed(line.substr(std::min(line.size(), marker.size())));
            int n = 0;
            const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            if (!line.starts_with(marker) || rest.empty() || ec != std::errc()
                || ptr != rest.data() + rest.size())
                fail(lineNo, "unknown marker \"" + std::string(line) + "\" (only \"@step N\")");
            if (steps == 0)
                fail(lineNo, "this narration has no cues, so it has no steps");
            const int expected = script.segments.back().step + 1;
            if (n != expected)
                fail(lineNo,
                    "step " + std::to_string(n) + " where step " + std::to_string(expected)
                        + " comes next");
            if (static_cast<std::size_t>(n) > steps)
                fail(lineNo,
                    "step " + std::to_string(n) + ", but the cue table has only "
                        + std::to_string(steps) + " cues");
            script.segments.push_back(Segment { n, lineNo, {} });
            inParagraph = false;
            continue;
        }
        auto& paragraphs = script.segments.back().paragraphs;
        if (inParagraph) {
            paragraphs.back() += ' ';
            paragraphs.back() += line;
        } else {
            paragraphs.emplace_back(line);
            inParagraph = true;
        }
    }
    if (script.segments.size() != steps + 1)
        fail(lineNo,
            "the script has " + std::to_string(script.segments.size() - 1)
                + " steps, the cue table has " + std::to_string(steps) + " cues");
    std::size_t spoken = 0;
    for (const Segment& s : script.segments) {
        for (const std::string& p : s.paragraphs)
            spoken += p.size();
        if (spoken > MaxSpokenBytes)
            fail(s.line,
                "the words run past " + std::to_string(MaxSpokenBytes)
                    + " bytes, more than any narration needs");
        if (s.paragraphs.empty() && (s.step > 0 || steps == 0))
            fail(s.line,
                s.step > 0 ? "step " + std::to_string(s.step) + " has no words"
                           : std::string("the narration has no words"));
    }
    return script;
}

} // namespace narration
