// Speaks a narration script into an mp3 file: espeak-ng's German voice for the words, LAME
// for the file. On a narration with cues, step n's speech starts exactly at cue n of the
// decoded file; a step too long for its slot fails the build and is never cut. The lexicon
// beside the script tells the voice how to say the words it gets wrong from their spelling.

#include "CueTimes.h"
#include "Layout.h"
#include "Lexicon.h"
#include "Script.h"

#include <espeak-ng/espeak_ng.h>
#include <lame/lame.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* Voice = "de";
constexpr int WordsPerMinute = 150;
constexpr int KbitPerSecond = 48;
constexpr int ParagraphPauseMs = 400;
/// Below this level a sample at a segment's edge counts as silence and is trimmed off, so
/// that the words themselves, not the voice's own lead-in, start at the cue.
constexpr int SilenceLevel = 64;
/// An mp3 decoder's synthesis filterbank delays the output by this many samples; with the
/// encoder's own delay it is the silence every decoder that ignores gapless tags puts ahead
/// of the audio.
constexpr int DecoderDelay = 529;

struct Failure {
    std::string message;
    int line = 0; ///< the script's line it concerns, 0 for the whole script
    fs::path file = {}; ///< the file the line is in, when not the script: the lexicon
};

constexpr const char* LexiconName = "lexicon.tsv";

class Speaker {
public:
    Speaker()
    {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        check(espeak_ng_Initialize(&context), "cannot start espeak-ng");
        check(espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr),
            "cannot set up espeak-ng's output");
        check(espeak_ng_SetVoiceByName(Voice), std::string("no espeak-ng voice ") + Voice);
        check(espeak_ng_SetParameter(espeakRATE, WordsPerMinute, 0), "cannot set the rate");
        espeak_SetSynthCallback(&Speaker::collect);
    }
    ~Speaker() { espeak_ng_Terminate(); }

    int rate() const { return espeak_ng_GetSampleRate(); }

    /// The speech of one paragraph, without the silence around it.
    std::vector<short> speak(const std::string& text)
    {
        std::vector<short> samples;
        // Phoneme input on: the lexicon gives some words as "[[phonemes]]".
        const espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
            espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &samples);
        if (e != EE_OK)
            throw Failure { "espeak-ng cannot speak \"" + text + "\"" };
        check(espeak_ng_Synchronize(), "espeak-ng broke off");
        const auto loud = [](short s) { return std::abs(int(s)) > SilenceLevel; };
        const auto first = std::find_if(samples.begin(), samples.end(), loud);
        const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
        if (first >= last)
            return {};
        return { first, last };
    }

    /// What the voice says for `text`, as espeak-ng phonemes: its trace of the speech itself,
    /// so that phonemes given in "[[...]]" show as they are spoken.
    std::string phonemes(const std::string& text)
    {
        std::FILE* trace = std::tmpfile();
        if (!trace)
            throw Failure { "cannot open a file for the phonemes" };
        espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, trace);
        try {
            speak(text);
        } catch (...) {
            espeak_SetPhonemeTrace(0, nullptr);
            std::fclose(trace);
            throw;
        }
        espeak_SetPhonemeTrace(0, nullptr);
        std::rewind(trace);
        std::string out;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, trace)) {
            const std::string_view line = buffer;
            const auto first = line.find_first_not_of(" \n");
            if (first == std::string_view::npos)
                continue;
            if (!out.empty())
                out += ' ';
            out += line.substr(first, line.find_last_not_of(" \n") - first + 1);
        }
        std::fclose(trace);
        return out;
    }

private:
    static int collect(short* wav, int count, espeak_EVENT* events)
    {
        if (wav && count > 0 && events && events->user_data) {
            auto* out = static_cast<std::vector<short>*>(events->user_data);
            out->insert(out->end(), wav, wav + count);
        }
        return 0;
    }

    static void check(espeak_ng_STATUS status, const std::string& what)
    {
        if (status == ENS_OK)
            return;
        char text[512];
        espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
        throw Failure { what + ": " + text };
    }
};

class Encoder {
public:
    explicit Encoder(int rate)
        : m_flags(lame_init())
    {
        if (!m_flags)
            throw Failure { "cannot start LAME" };
        lame_set_in_samplerate(m_flags, rate);
        lame_set_out_samplerate(m_flags, rate);
        lame_set_num_channels(m_flags, 1);
        lame_set_mode(m_flags, MONO);
        lame_set_brate(m_flags, KbitPerSecond);
        lame_set_quality(m_flags, 2);
        // No gapless tag: with one, some decoders trim the delay and others don't, and the
        // cues would land differently on each. Without it every decoder shows the same delay.
        lame_set_bWriteVbrTag(m_flags, 0);
        if (lame_init_params(m_flags) < 0)
            throw Failure { "LAME refuses the settings" };
    }
    ~Encoder() { lame_close(m_flags); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    /// The silence a decoder puts ahead of the first sample given to the encoder.
    std::size_t delay() const
    {
        return std::size_t(lame_get_encoder_delay(m_flags) + DecoderDelay);
    }

    std::vector<unsigned char> encode(std::vector<short> pcm)
    {
        // LAME counts in int; the limit on a script's words keeps far below this.
        constexpr std::size_t most = (std::numeric_limits<int>::max() - 7200) / 5 * 4;
        if (pcm.size() > most)
            throw Failure { "the recording is too long to encode" };
        std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
        const int n = lame_encode_buffer(
            m_flags, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
        if (n < 0)
            throw Failure { "LAME cannot encode (" + std::to_string(n) + ")" };
        std::vector<unsigned char> tail(7200);
        const int t = lame_encode_flush(m_flags, tail.data(), int(tail.size()));
        if (t < 0)
            throw Failure { "LAME cannot finish (" + std::to_string(t) + ")" };
        out.resize(std::size_t(n));
        out.insert(out.end(), tail.begin(), tail.begin() + t);
        return out;
    }

private:
    lame_global_flags* m_flags;
};

/// The bytes of the script, or of `what` else at `file` (a failure then names that file).
std::string readFile(
    const fs::path& path, const std::string& what = "script", const fs::path& file = {})
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status))
        throw Failure { "the " + what + " is a folder, not a file", 0, file };
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw Failure { "the " + what + " is not a plain file", 0, file };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure { "cannot read the " + what + ": " + std::string(std::strerror(errno)), 0,
            file };
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        throw Failure { "cannot read the " + what, 0, file };
    return s.str();
}

void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    // Written aside and moved in, so that a failed run never leaves half a file that a
    // later build would take as done.
    fs::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            throw Failure { "cannot write " + part.string() };
    }
    fs::rename(part, path);
}

/// The script with the cue count of its id (its file name).
narration::Script readScript(const fs::path& script, std::vector<std::uint32_t>* cuesOut = nullptr)
{
    std::vector<std::uint32_t> cues;
    if (const course::CueTimes* t = course::cueTimesOf(script.stem().string()))
        cues.assign(t->ms.begin(), t->ms.end());
    if (cuesOut)
        *cuesOut = cues;
    try {
        return narration::parseScript(readFile(script), cues.size());
    } catch (const narration::ScriptError& e) {
        throw Failure { e.what(), e.line() };
    }
}

/// The lexicon beside the script; none where there is no such file.
narration::Lexicon lexiconFor(const fs::path& script)
{
    const fs::path path = script.parent_path() / LexiconName;
    std::error_code e;
    if (!fs::exists(path, e))
        return {};
    // A lexicon that cannot be read is no empty one: its words would go unheard unnoticed.
    const std::string text = readFile(path, "lexicon", path);
    try {
        return narration::Lexicon::parse(text);
    } catch (const narration::LexiconError& e) {
        throw Failure { e.what(), e.line(), path };
    }
}

std::vector<short> join(Speaker& speaker, const narration::Lexicon& lexicon,
    const std::vector<std::string>& paragraphs, int rate)
{
    std::vector<short> out;
    for (const std::string& p : paragraphs) {
        std::vector<short> words = speaker.speak(lexicon.say(p));
        if (words.empty())
            continue;
        if (!out.empty())
            out.insert(out.end(), narration::samplesAt(ParagraphPauseMs, rate), short(0));
        out.insert(out.end(), words.begin(), words.end());
    }
    return out;
}

int usage()
{
    std::cerr << "usage: course-narrate [--report] SCRIPT.txt OUT.mp3\n"
                 "       course-narrate --phonemes SCRIPT.txt\n"
                 "       course-narrate --check-lexicon SCRIPT.txt...\n"
                 "Speaks the narration script SCRIPT.txt (its name is the narration's id) into\n"
                 "OUT.mp3; --report lists each segment's length and spare time. The lexicon\n"
                 "lexicon.tsv beside a script tells how to say its words. --phonemes prints\n"
                 "what the voice says, paragraph by paragraph, as espeak-ng phonemes;\n"
                 "--check-lexicon fails on every entry of the scripts' lexicon that none of\n"
                 "them says.\n";
    return 2;
}

// Messages in the compiler's form, so that editors and build logs lead to the line.
std::string where(const fs::path& script, const Failure& f)
{
    const std::string line = f.line > 0 ? ":" + std::to_string(f.line) : std::string();
    if (!f.file.empty())
        return f.file.string() + line + ": error: ";
    return script.string() + line + ": error: narration " + script.stem().string() + ": ";
}

/// Runs one of the tool's tasks on `script`, reporting a failure as the build shows it.
template <typename Task> int reporting(const fs::path& script, Task task)
{
    try {
        return task();
    } catch (const Failure& f) {
        std::cerr << where(script, f) << f.message << '\n';
    } catch (const std::exception& e) {
        std::cerr << where(script, Failure {}) << e.what() << '\n';
    }
    return 1;
}

int printPhonemes(const fs::path& script)
{
    const narration::Script parsed = readScript(script);
    const narration::Lexicon lexicon = lexiconFor(script);
    Speaker speaker;
    const std::string id = script.stem().string();
    for (const narration::Segment& s : parsed.segments) {
        if (s.paragraphs.empty())
            continue;
        std::cout << id << (s.step > 0 ? " step " + std::to_string(s.step) : std::string())
                  << (parsed.segments.size() > 1 && s.step == 0 ? " intro" : "") << ":\n";
        for (const std::string& p : s.paragraphs)
            std::cout << "  " << p << "\n    " << speaker.phonemes(lexicon.say(p)) << '\n';
    }
    return 0;
}

/// Every entry of the lexicon must be said in one of the scripts, so that the list holds only
/// words that the course speaks.
int checkLexicon(const std::vector<std::string>& scripts)
{
    const fs::path folder = fs::path(scripts.front()).parent_path();
    const narration::Lexicon lexicon = lexiconFor(scripts.front());
    std::vector<bool> used;
    int faults = 0;
    for (const std::string& name : scripts) {
        const fs::path script = name;
        faults += reporting(script, [&] {
            if (script.parent_path() != folder)
                throw Failure { "not beside " + scripts.front() + ", so not under its lexicon" };
            for (const narration::Segment& s : readScript(script).segments)
                for (const std::string& p : s.paragraphs)
                    lexicon.say(p, &used);
            return 0;
        });
    }
    for (std::size_t i = 0; i < lexicon.entries().size(); ++i) {
        if (used.size() > i && used[i])
            continue;
        const narration::LexiconEntry& e = lexicon.entries()[i];
        std::cerr << where({}, Failure { {}, e.line, folder / LexiconName }) << '"' << e.word
                  << "\" is said in none of the " << scripts.size() << " scripts\n";
        ++faults;
    }
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    bool report = false, phonemes = false, check = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--report")
            report = true;
        else if (a == "--phonemes")
            phonemes = true;
        else if (a == "--check-lexicon")
            check = true;
        else if (a.starts_with("-"))
            return usage();
        else
            args.push_back(a);
    }
    if (check)
        return report || phonemes || args.empty()
            ? usage()
            : reporting(args.front(), [&] { return checkLexicon(args); });
    if (phonemes)
        return report || args.size() != 1
            ? usage()
            : reporting(args.front(), [&] { return printPhonemes(args.front()); });
    if (args.size() != 2)
        return usage();
    const fs::path script = args[0], output = args[1];
    return reporting(script, [&] {
        const std::string id = script.stem().string();
        fs::remove(output); // a script that fails leaves no file from before
        std::vector<std::uint32_t> cues;
        const narration::Script parsed = readScript(script, &cues);
        const narration::Lexicon lexicon = lexiconFor(script);

        Speaker speaker;
        const int rate = speaker.rate();
        std::vector<std::vector<short>> speech;
        std::vector<std::size_t> lengths;
        for (const narration::Segment& s : parsed.segments) {
            speech.push_back(join(speaker, lexicon, s.paragraphs, rate));
            lengths.push_back(speech.back().size());
            if (speech.back().empty() && s.step > 0)
                throw Failure { "step " + std::to_string(s.step) + " says nothing", s.line };
            if (speech.back().empty() && cues.empty())
                throw Failure { "the narration says nothing", s.line };
        }
        narration::Spacing spacing;
        spacing.rate = rate;
        const narration::Layout layout = narration::layOut(cues, lengths, spacing);
        const auto ms = [rate](std::size_t samples) {
            return (samples * 1000 + std::size_t(rate) / 2) / std::size_t(rate);
        };
        if (report) {
            for (std::size_t i = 0; i < lengths.size(); ++i) {
                std::cout << id << ' '
                          << (i == 0 ? std::string("intro") : "step " + std::to_string(i)) << ": "
                          << ms(lengths[i]) << " ms from " << ms(layout.starts[i]) << " ms";
                if (i < layout.spareMs.size())
                    std::cout << ", " << layout.spareMs[i] << " ms spare";
                std::cout << '\n';
            }
            std::cout << id << ": " << ms(layout.length) << " ms in all\n";
        }
        if (!layout.errors.empty()) {
            for (const narration::LayoutError& e : layout.errors)
                std::cerr << where(script, Failure { {}, parsed.segments[e.segment].line })
                          << e.message << '\n';
            return 1;
        }

        Encoder encoder(rate);
        // Laid out in play position; the encoder input runs ahead by the decoder's delay.
        const std::size_t delay = encoder.delay();
        if (layout.starts.front() < delay)
            throw Failure { "the lead is shorter than the decoder's delay" };
        std::vector<short> pcm(layout.length - delay, 0);
        for (std::size_t i = 0; i < speech.size(); ++i)
            std::copy(
                speech[i].begin(), speech[i].end(), pcm.begin() + long(layout.starts[i] - delay));
        writeFile(output, encoder.encode(std::move(pcm)));
        return 0;
    });
}
