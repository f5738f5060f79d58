// The narration builder's script reader and step layout on any text, against the cue tables
// of the course. The first byte picks the table (0: a narration without cues), the rest is the
// script. A script is either refused at one of its lines, or read into exactly one segment per
// cue and the intro, each paragraph a trimmed line of words the voice can speak; its layout
// puts every step at its cue and reports exactly the steps too long for their slot.
#include "FuzzSetup.h"

#include "CueTimes.h"
#include "Layout.h"
#include "Script.h"
#include "TextCheck.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace {
/// Speech of about fifteen characters a second, with the builder's pause between paragraphs.
std::size_t spokenLength(const narration::Segment& s, int rate)
{
    std::size_t n = 0;
    for (const std::string& p : s.paragraphs)
        n += p.size() * std::size_t(rate) / 15;
    if (s.paragraphs.size() > 1)
        n += (s.paragraphs.size() - 1) * narration::samplesAt(400, rate);
    return n;
}

void checkLayout(const std::vector<std::uint32_t>& cues, const narration::Script& script)
{
    const narration::Spacing spacing;
    std::vector<std::size_t> lengths;
    for (const narration::Segment& s : script.segments)
        lengths.push_back(spokenLength(s, spacing.rate));
    const narration::Layout layout = narration::layOut(cues, lengths, spacing);
    FUZZ_CHECK(layout.starts.size() == lengths.size());
    FUZZ_CHECK(layout.spareMs.size() == cues.size());
    FUZZ_CHECK(
        layout.starts[0] == narration::samplesAt(std::uint32_t(spacing.leadMs), spacing.rate));
    const std::size_t tail = narration::samplesAt(std::uint32_t(spacing.tailMs), spacing.rate);
    std::size_t reported = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0)
            FUZZ_CHECK(layout.starts[i] == narration::samplesAt(cues[i - 1], spacing.rate));
        if (i == cues.size())
            continue;
        const bool tooLong = lengths[i] > 0 && layout.spareMs[i] < 0;
        const bool isReported
            = reported < layout.errors.size() && layout.errors[reported].segment == i;
        FUZZ_CHECK(tooLong == isReported);
        if (isReported) {
            FUZZ_CHECK(!layout.errors[reported].message.empty());
            ++reported;
        }
    }
    FUZZ_CHECK(reported == layout.errors.size());
    // A layout that fits holds all speech and the tail after it (one that does not fit is
    // never recorded).
    if (layout.errors.empty()) {
        for (std::size_t i = 0; i < lengths.size(); ++i)
            FUZZ_CHECK(layout.length >= layout.starts[i] + lengths[i] + tail);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    constexpr std::size_t tables = std::size(course::CueTimeTable);
    const std::size_t pick = data[0] % (tables + 1);
    std::vector<std::uint32_t> cues;
    if (pick > 0)
        cues.assign(
            course::CueTimeTable[pick - 1].ms.begin(), course::CueTimeTable[pick - 1].ms.end());
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;

    narration::Script script;
    try {
        script = narration::parseScript(text, cues.size());
    } catch (const narration::ScriptError& e) {
        // Line 0 is the whole script: only an empty one has no line to name.
        const bool empty = text.empty() || text == "\xEF\xBB\xBF";
        FUZZ_CHECK(e.line() >= (empty ? 0 : 1) && e.line() <= lines);
        FUZZ_CHECK(std::string_view(e.what()).size() > 0);
        return 0;
    }

    FUZZ_CHECK(script.segments.size() == cues.size() + 1);
    std::size_t spoken = 0;
    int line = 0;
    for (std::size_t i = 0; i < script.segments.size(); ++i) {
        const narration::Segment& s = script.segments[i];
        FUZZ_CHECK(s.step == int(i));
        // The intro names line 1, where a first step may start too; steps go down the text.
        FUZZ_CHECK(i == 0 ? s.line == 1 : s.line > line);
        FUZZ_CHECK(s.line <= lines);
        line = i == 0 ? 0 : s.line;
        FUZZ_CHECK(!s.paragraphs.empty() || (i == 0 && !cues.empty()));
        for (const std::string& p : s.paragraphs) {
            FUZZ_CHECK(!p.empty());
            FUZZ_CHECK(p.find('\n') == std::string::npos);
            FUZZ_CHECK(p.find('\0') == std::string::npos);
            constexpr std::string_view blanks = " \t\r\f\v";
            FUZZ_CHECK(blanks.find(p.front()) == std::string_view::npos);
            FUZZ_CHECK(blanks.find(p.back()) == std::string_view::npos);
            // Qt's own decoder as the witness: nothing in the words is replaced as broken.
            const QString decoded = QString::fromUtf8(p.data(), qsizetype(p.size()));
            FUZZ_CHECK(decoded.contains(QChar::ReplacementCharacter)
                == (p.find("\xEF\xBF\xBD") != std::string::npos));
            spoken += p.size();
        }
    }
    FUZZ_CHECK(spoken <= narration::MaxSpokenBytes);
    checkLayout(cues, script);
    return 0;
}
