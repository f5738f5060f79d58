/*
 * Feeds short literal scripts, lexicons and cue tables to parseScript, Lexicon and layOut, and
 * compares the result, or the line and message of the exception, with expected values. Except for
 * one self-contained lexicon test, the tests come in pairs: Qt Test runs the function ending in
 * _data first to fill a table, then the function of the same name once per row, which fetches its
 * columns by name. The rows share no state, so they can be added or reordered freely. The layout
 * is tested on plain segment lengths given in samples, so no voice and no audio file are involved.
 */
#include "Layout.h"
#include "Lexicon.h"
#include "Script.h"
#include "TextCheck.h"

#include <QTest>

#include <string>
#include <vector>

using namespace narration;

using Paragraphs = std::vector<std::string>;
using Sizes = std::vector<std::size_t>;
using Cues = std::vector<std::uint32_t>;

// addColumn and QFETCH carry values in a QVariant, which needs each of these types registered. The
// macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(Paragraphs)
Q_DECLARE_METATYPE(std::vector<Paragraphs>)
Q_DECLARE_METATYPE(Sizes)
Q_DECLARE_METATYPE(Cues)
Q_DECLARE_METATYPE(std::vector<long>)
Q_DECLARE_METATYPE(std::vector<bool>)

namespace {
// At 1000 samples a second a sample is a ms, so the expected figures read as written.
Spacing msSpacing()
{
    // Only the rate is replaced. The expected figures of the layout tests rest on the defaults for
    // the rest: 200 ms before the first word, 100 ms of silence before a cue and 600 ms after the
    // last word.
    Spacing s;
    s.rate = 1000;
    return s;
}
} // namespace

// Reading a narration script and its lexicon, and laying its segments out against the cue
// times.
class TestNarrationScript : public QObject {
    Q_OBJECT
private slots:
    // The steps column is the number of cues the page has, which parseScript checks the script
    // against. Segment 0 is the text before the first marker, so a script with 2 steps gives 3
    // segments.
    void readsSegments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<std::vector<Paragraphs>>("segments");

        // A single line break turns into one space. The run of blank lines counts as one break and
        // leaves no empty paragraph behind.
        QTest::newRow("lines join, a blank line starts a paragraph")
            << "Eins zwei.\nDrei.\n\n\nVier.\n"
            << 0 << std::vector<Paragraphs> { { "Eins zwei. Drei.", "Vier." } };
        // The second comment is indented and stands between two lines of one sentence. Were it
        // treated as a blank line, the result would be two paragraphs.
        QTest::newRow("comments are not spoken and do not break a paragraph")
            << "# Seite 40100\nGuten\n  # noch ein Kommentar\nTag.\n"
            << 0 << std::vector<Paragraphs> { { "Guten Tag." } };
        QTest::newRow("steps split the text after the intro")
            << "Vorweg.\n@step 1\nErstens.\n\nMehr.\n@step 2\nZweitens." << 2
            << std::vector<Paragraphs> { { "Vorweg." }, { "Erstens.", "Mehr." }, { "Zweitens." } };
        // The empty intro still takes its place as segment 0, so that step 1 stays at index 1.
        QTest::newRow("a cued page may start silent")
            << "# nur Schritte\n@step 1\nEins.\n"
            << 1 << std::vector<Paragraphs> { {}, { "Eins." } };
        // The byte order mark must not end up in the first word, nor a carriage return in any, and
        // a line holding just CRLF still counts as blank.
        QTest::newRow("byte order mark, CRLF and indented markers")
            << "\xEF\xBB\xBFHallo\r\n\r\n  @step 1  \r\nWelt\r\n"
            << 1 << std::vector<Paragraphs> { { "Hallo" }, { "Welt" } };
        QTest::newRow("umlauts pass as they are")
            << "Europäische Menschenrechtskonvention, Artikel acht." << 0
            << std::vector<Paragraphs> {
                   { "Europäische Menschenrechtskonvention, Artikel acht." }
               };
    }
    void readsSegments()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(std::vector<Paragraphs>, segments);
        const Script s = parseScript(text.toStdString(), std::size_t(steps));
        // A failed QCOMPARE returns from the test, so the loop below indexes the segments only
        // when both lists have the same size.
        QCOMPARE(s.segments.size(), segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            QCOMPARE(s.segments[i].step, int(i));
            QCOMPARE(s.segments[i].paragraphs, segments[i]);
        }
    }

    // Lines count from 1 and include comments and blank lines. The message column holds just the
    // start of the text expected.
    void rejectsBrokenScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("a step on a page without cues")
            << "Quiz.\n@step 1\nNein." << 0 << 2 << "this narration has no cues";
        // Steps that are missing can be noticed only at the end of the text, so the error carries
        // the last line, here 3.
        QTest::newRow("fewer steps than cues")
            << "Intro.\n@step 1\nEins." << 2 << 3
            << "the script has 1 steps, the cue table has 2 cues";
        QTest::newRow("no steps on a cued page")
            << "Nur Intro." << 3 << 1 << "the script has 0 steps";
        QTest::newRow("a step skipped")
            << "@step 1\nEins.\n@step 3\nDrei." << 3 << 3 << "step 3 where step 2 comes next";
        QTest::newRow("a step twice")
            << "@step 1\nEins.\n@step 1\nNochmals." << 2 << 3 << "step 1 where step 2 comes next";
        QTest::newRow("more steps than cues")
            << "@step 1\nEins.\n@step 2\nZwei." << 1 << 3 << "step 2, but the cue table has only 1";
        QTest::newRow("a step without words")
            << "Intro.\n@step 1\n# später\n\n@step 2\nZwei." << 2 << 2 << "step 1 has no words";
        QTest::newRow("a page without words") << "# leer\n\n"
                                              << 0 << 1 << "the narration has no words";
        QTest::newRow("an unknown marker") << "Text.\n@pause 2\n" << 0 << 2 << "unknown marker";
        QTest::newRow("a step without its number") << "@step\nEins." << 1 << 1 << "unknown marker";
        // The whole marker must match: reading the leading digit and dropping the rest would take
        // this as step 1.
        QTest::newRow("a step number with trailing text")
            << "@step 1a\nEins." << 1 << 1 << "unknown marker \"@step 1a\"";
    }
    void rejectsBrokenScripts()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(int, line);
        QFETCH(QString, message);
        try {
            parseScript(text.toStdString(), std::size_t(steps));
            // QFAIL returns from the test, so a script that is wrongly accepted cannot pass
            // unnoticed for lack of an exception.
            QFAIL("the script was taken");
        } catch (const ScriptError& e) {
            const QString what = QString::fromStdString(e.what());
            QVERIFY2(what.startsWith(message), qPrintable(what));
            QCOMPARE(e.line(), line);
        }
    }

    void refusesTextTheVoiceWouldNotSpeak_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line"); // 0: the script is taken
        QTest::addColumn<QString>("message");

        // Exactly as many bytes as may be spoken, so that a single word more goes over the limit.
        const QByteArray words(MaxSpokenBytes, 'a');
        // The length is given because a QByteArray made from a bare literal ends at the first NUL.
        // It must be counted again when the text changes.
        QTest::newRow("a NUL byte inside a paragraph")
            << QByteArray("Eins.\nZwei \0 drei.\n", 19) << 2 << "a NUL byte";
        // Comments are not spoken, yet their bytes are checked as well.
        QTest::newRow("a NUL byte in a comment")
            << QByteArray("# x\0\nEins.\n", 11) << 1 << "a NUL byte";
        QTest::newRow("a byte that starts no character")
            << QByteArray("Eins.\n\nZw\xFFi.\n") << 3 << "bytes that are not UTF-8";
        // In UTF-8 the byte E4 opens a three-byte character, and the letter after it is no
        // continuation byte.
        QTest::newRow("Latin-1 text")
            << QByteArray("Europ\xE4isch.\n") << 1 << "bytes that are not UTF-8";
        QTest::newRow("a character cut off at the end")
            << QByteArray("Eins.\nZwei \xC3") << 2 << "bytes that are not UTF-8";
        // C0 AF spells the slash, U+002F, in two bytes where one is enough; UTF-8 permits only the
        // shortest form.
        QTest::newRow("an overlong slash")
            << QByteArray("a\xC0\xAF") << 1 << "bytes that are not UTF-8";
        // ED A0 80 would decode to U+D800, which is half of a UTF-16 pair and no character of its
        // own.
        QTest::newRow("a surrogate")
            << QByteArray("a\xED\xA0\x80") << 1 << "bytes that are not UTF-8";
        QTest::newRow("past U+10FFFF")
            << QByteArray("a\xF4\x90\x80\x80") << 1 << "bytes that are not UTF-8";
        // Characters of two, three and four bytes, among them F4 8F BF BF, which is U+10FFFF, the
        // last code point. The row before goes one further, to U+110000.
        QTest::newRow("every length of character, the sharp s of other languages too")
            << QByteArray("\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xC3\x9F") << 0
            << "";
        QTest::newRow("words up to the limit") << words << 0 << "";
        // Neither segment is too long alone: 5 bytes in the intro and 10000 in the step pass the
        // limit together. The error carries the line of the step's marker, 2, not that of the
        // words.
        QTest::newRow("words past the limit, counted over the segments")
            << "Eins.\n@step 1\n" + words << 2 << "the words run past 10000 bytes";
        QTest::newRow("comments do not count") << "# " + words + "\n" + words << 0 << "";
    }
    void refusesTextTheVoiceWouldNotSpeak()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        // Derived from the text to spare a column: a row that contains the marker must be parsed
        // as a page with one cue, or it would fail for the wrong reason.
        const std::size_t steps = text.contains("@step 1") ? 1 : 0;
        try {
            // Pointer and size are passed together so that a NUL byte reaches the parser instead
            // of ending the text early.
            parseScript(std::string_view(text.constData(), std::size_t(text.size())), steps);
            QVERIFY2(line == 0, "the script was taken");
        } catch (const ScriptError& e) {
            const QString what = QString::fromStdString(e.what());
            QVERIFY2(line > 0 && what.startsWith(message), qPrintable(what));
            QCOMPARE(e.line(), line);
        }
    }

    // The used column has one flag per lexicon entry, in the order of the lexicon, telling whether
    // the entry was applied at least once.
    void lexiconSaysWholeWordsAsWritten_data()
    {
        QTest::addColumn<QString>("lexicon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::addColumn<std::vector<bool>>("used");

        const QString grosse = "Grosse [[gr'o:s@]]\n";
        QTest::newRow("a whole word, at the start, inside and at the end")
            << grosse << "Grosse Kammer, die Grosse Kammer, die Grosse"
            << "[[gr'o:s@]] Kammer, die [[gr'o:s@]] Kammer, die [[gr'o:s@]]"
            << std::vector<bool> { true };
        // A digit belongs to the word just as a letter does, so Grosse2 is left alone.
        QTest::newRow("never part of a longer word, on either side")
            << grosse << "Grossen Grossem Urgrosse Grosse2"
            << "Grossen Grossem Urgrosse Grosse2" << std::vector<bool> { false };
        QTest::newRow("case as written") << grosse << "grosse GROSSE"
                                         << "grosse GROSSE" << std::vector<bool> { false };
        QTest::newRow("punctuation, quotes and dashes end a word")
            << grosse << "«Grosse»; (Grosse)–Grosse-Kammer"
            << "«[[gr'o:s@]]»; ([[gr'o:s@]])–[[gr'o:s@]]-Kammer" << std::vector<bool> { true };
        // The ć after Boji is two bytes, neither of them an ASCII letter. A search that looked for
        // word edges byte by byte would take Boji for a whole word here.
        QTest::newRow("umlauts and accents are letters, not edges")
            << "religiös [[re:li:gj'Y:s]]\nBoji [[x]]\n"
            << "religiöse religiös. Bojić"
            << "religiöse [[re:li:gj'Y:s]]. Bojić" << std::vector<bool> { true, false };
        // The shorter entry is listed first, so the length decides and not the order. The hyphen
        // would otherwise end the word after Vukota and let the short entry match.
        QTest::newRow("the longer entry wins where both begin")
            << "Vukota [[v'u:kOta]]\nVukota-Bojić [[v'u:kOta b'o:jItS]]\n"
            << "Vukota-Bojić und Vukota."
            << "[[v'u:kOta b'o:jItS]] und [[v'u:kOta]]." << std::vector<bool> { true, true };
        // The two entries undo each other. A second pass over the result would turn Losann back
        // into Lausanne and mark the second entry as used.
        QTest::newRow("a respelling, and what it says is not looked up again")
            << "Lausanne Losann\nLosann Lausanne\n"
            << "In Lausanne."
            << "In Losann." << std::vector<bool> { true, false };
        QTest::newRow("no entries leave the text as it is")
            << "# noch leer\n"
            << "Die Grosse Kammer."
            << "Die Grosse Kammer." << std::vector<bool> {};
    }
    void lexiconSaysWholeWordsAsWritten()
    {
        QFETCH(QString, lexicon);
        QFETCH(QString, text);
        QFETCH(QString, said);
        QFETCH(std::vector<bool>, used);
        const Lexicon l = Lexicon::parse(lexicon.toStdString());
        std::vector<bool> hits;
        QCOMPARE(QString::fromStdString(l.say(text.toStdString(), &hits)), said);
        QCOMPARE(hits, used);
    }

    // Word and pronunciation are parted by a tab or by spaces, and the blanks around both are
    // dropped, while the one inside "Lo san" stays. The line numbers count the comment and the
    // blank line, hence 3 and 4.
    void lexiconKeepsItsLines()
    {
        const Lexicon l = Lexicon::parse("\xEF\xBB\xBF# Kommentar\r\n\r\n"
                                         "Grosse\t[[gr'o:s@]]\r\n  Lausanne   Lo san \n");
        QCOMPARE(l.entries().size(), std::size_t(2));
        QCOMPARE(l.entries()[0].word, std::string("Grosse"));
        QCOMPARE(l.entries()[0].say, std::string("[[gr'o:s@]]"));
        QCOMPARE(l.entries()[0].line, 3);
        QCOMPARE(l.entries()[1].say, std::string("Lo san"));
        QCOMPARE(l.entries()[1].line, 4);
    }

    void lexiconRejectsBrokenLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("a word with nothing to say")
            << QByteArray("# Kopf\nGrosse\n") << 2 << "\"Grosse\" has nothing to say";
        // A blank between the brackets does not count as phonemes.
        QTest::newRow("empty phonemes") << QByteArray("Grosse [[ ]]") << 1 << "has nothing to say";
        QTest::newRow("phonemes left open")
            << QByteArray("Grosse [[gr'o:s@") << 1 << "\"Grosse\": say it as one";
        QTest::newRow("phonemes inside a respelling")
            << QByteArray("Grosse die [[gr'o:s@]]") << 1 << "say it as one";
        QTest::newRow("phonemes twice")
            << QByteArray("Grosse [[gr'o:]] [[s@]]") << 1 << "say it as one";
        // Punctuation ends a word when the text is searched, so it cannot be part of an entry.
        QTest::newRow("a word with its full stop")
            << QByteArray("Strassburg. x") << 1 << "\"Strassburg.\" is not a whole word";
        QTest::newRow("a word in quotes") << QByteArray("«Grosse» x") << 1 << "is not a whole word";
        QTest::newRow("a word listed twice") << QByteArray("Grosse a\n\nGrosse b\n") << 3
                                             << "\"Grosse\" is listed twice (first on line 1)";
        QTest::newRow("bytes that are not UTF-8") << QByteArray("Gr\xFF"
                                                                "sse x\n")
                                                  << 1 << "bytes that are not UTF-8";
        QTest::newRow("a NUL byte") << QByteArray("Grosse gr\0sse\n", 14) << 1 << "a NUL byte";
    }
    void lexiconRejectsBrokenLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        try {
            Lexicon::parse(text.toStdString());
            QFAIL("the lexicon was taken");
        } catch (const LexiconError& e) {
            const QString what = QString::fromStdString(e.what());
            QVERIFY2(what.contains(message), qPrintable(what));
            QCOMPARE(e.line(), line);
        }
    }

    // There is one length more than there are cues, as the intro comes first. The spare column has
    // one value per cue: the ms left between the end of the speech before it and the latest moment
    // that speech may end.
    void laysStepsOutAtTheirCues_data()
    {
        QTest::addColumn<Cues>("cues");
        QTest::addColumn<Sizes>("lengths");
        QTest::addColumn<Sizes>("starts");
        QTest::addColumn<std::vector<long>>("spare");
        QTest::addColumn<std::size_t>("length");

        // The intro runs from 200 to 700 and may last until 1000 - 100 = 900, which leaves 200.
        // Step 1 runs from 1000 to 2000 and may last until 2900, which leaves 900.
        QTest::newRow("steps start at their cues, the recording ends after the last")
            << Cues { 1000, 3000 } << Sizes { 500, 1000, 2000 } << Sizes { 200, 1000, 3000 }
            << std::vector<long> { 200, 900 } << std::size_t(3000 + 2000 + 600);
        // The limit itself is allowed: 200 + 700 = 900 is just 100 before the cue.
        QTest::newRow("a segment that ends just the gap before its cue fits")
            << Cues { 1000 } << Sizes { 700, 300 } << Sizes { 200, 1000 } << std::vector<long> { 0 }
            << std::size_t(1000 + 300 + 600);
        QTest::newRow("a silent intro leaves the lead empty")
            << Cues { 400 } << Sizes { 0, 100 } << Sizes { 200, 400 } << std::vector<long> { 100 }
            << std::size_t(400 + 100 + 600);
        QTest::newRow("without cues: lead, words, tail")
            << Cues {} << Sizes { 2500 } << Sizes { 200 } << std::vector<long> {}
            << std::size_t(200 + 2500 + 600);
    }
    void laysStepsOutAtTheirCues()
    {
        QFETCH(Cues, cues);
        QFETCH(Sizes, lengths);
        QFETCH(Sizes, starts);
        QFETCH(std::vector<long>, spare);
        QFETCH(std::size_t, length);
        const Layout l = layOut(cues, lengths, msSpacing());
        // front() is valid only on a list that has errors, so the text is chosen by the same
        // condition.
        QVERIFY2(l.errors.empty(), l.errors.empty() ? "" : l.errors.front().message.c_str());
        QCOMPARE(l.starts, starts);
        QCOMPARE(l.spareMs, spare);
        QCOMPARE(l.length, length);
    }

    void refusesSegmentsTooLongForTheirSlot_data()
    {
        QTest::addColumn<Cues>("cues");
        QTest::addColumn<Sizes>("lengths");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<Sizes>("segments");

        QTest::newRow("an intro one ms too long")
            << Cues { 1000 } << Sizes { 701, 10 } << 1000
            << QStringList { "the intro is 1 ms too long: its speech ends at 901 ms, but cue 1 at "
                             "1000 ms needs 100 ms of silence before it" }
            << Sizes { 0 };
        // Step 2 ends at 2000 + 1312 = 3312 and should end by 2900, hence 412. No cue follows step
        // 3, so its 90000 ms are no error.
        QTest::newRow("the middle step too long, the last one unlimited")
            << Cues { 1000, 2000, 3000 } << Sizes { 100, 500, 1312, 90000 } << 1000
            << QStringList { "step 2 is 412 ms too long: its speech ends at 3312 ms, but cue 3 "
                             "at 3000 ms needs 100 ms of silence before it" }
            << Sizes { 2 };
        QTest::newRow("every step too long is named")
            << Cues { 1000, 2000 } << Sizes { 800, 1000, 10 } << 1000
            << QStringList { "the intro is 100 ms too long", "step 1 is 100 ms too long" }
            << Sizes { 0, 1 };
        // The excess is one sample, about 0.05 ms. Rounded to the nearest ms it would be reported
        // as 0 ms too long.
        QTest::newRow("one sample over rounds up to a whole ms")
            << Cues { 1000 } << Sizes { samplesAt(700, 22050) + 1, 10 } << 22050
            << QStringList { "the intro is 1 ms too long" } << Sizes { 0 };
        // Step 1 ends at 1400, beyond cue 2 at 1200. The excess is measured from 1100, and step 2
        // is not blamed for the overlap.
        QTest::newRow("a step past the cue after next")
            << Cues { 1000, 1200 } << Sizes { 10, 400, 10 } << 1000
            << QStringList { "step 1 is 300 ms too long" } << Sizes { 1 };
    }
    void refusesSegmentsTooLongForTheirSlot()
    {
        QFETCH(Cues, cues);
        QFETCH(Sizes, lengths);
        QFETCH(int, rate);
        QFETCH(QStringList, errors);
        QFETCH(Sizes, segments);
        Spacing spacing;
        spacing.rate = rate;
        const Layout l = layOut(cues, lengths, spacing);
        QCOMPARE(qsizetype(l.errors.size()), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i) {
            const LayoutError& error = l.errors[std::size_t(i)];
            const QString e = QString::fromStdString(error.message);
            QVERIFY2(e.startsWith(errors[i]), qPrintable(e));
            QCOMPARE(error.segment, segments[i]);
        }
        // Speech is never cut: each segment keeps its place and the recording holds them all.
        QCOMPARE(l.starts.size(), lengths.size());
        QVERIFY(l.length >= l.starts.back() + lengths.back());
    }

    // The first row drops a fraction (175606.2), the second has exactly a half (22.5) and tells
    // rounding from truncation, and the third comes out even.
    void cueTimesRoundToTheNearestSample_data()
    {
        QTest::addColumn<uint>("ms");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qulonglong>("samples");
        QTest::newRow("7964 ms at 22.05 kHz") << 7964u << 22050 << 175606ull;
        QTest::newRow("a half sample rounds up") << 1u << 22500 << 23ull;
        QTest::newRow("34946 ms at 24 kHz") << 34946u << 24000 << 838704ull;
    }
    void cueTimesRoundToTheNearestSample()
    {
        QFETCH(uint, ms);
        QFETCH(int, rate);
        QFETCH(qulonglong, samples);
        // The cast gives both sides the same type, which QCOMPARE needs to compare and print them.
        QCOMPARE(qulonglong(samplesAt(ms, rate)), samples);
    }
};

// No application object is created, since the tests work on strings and numbers and need no event
// loop.
QTEST_APPLESS_MAIN(TestNarrationScript)
#include "tst_narrationscript.moc"
