#include "AudioManager.h"
#include "MenuStructure.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace course;

namespace {

const QString ScriptFolder = QStringLiteral(COURSE_SOURCE_DIR "/assets/narration");
/// Where the build puts the narration: the content folder next to the program.
const QString AudioFolder = QStringLiteral(COURSE_BINARY_DIR "/app/content/Audios");

/// The history sub-pages that the history page narrates.
const QStringList HistoryNarrations = { "10100", "10101", "10105", "10110", "10135" };

/// Levels of 10 ms windows, in dB of full scale. Padding is digital silence; the words of
/// the voice reach -30 dB within their first 10 ms.
constexpr double SilenceDb = -60;
constexpr double SpeechDb = -35;
constexpr double WindowMs = 10;
/// The player raises a cue on the frame after the position has passed it; the words of the
/// step must be heard by then.
constexpr double SpeechWithinMs = 150;
/// Just before a cue: the previous step has ended.
constexpr double QuietFromMs = 90, QuietToMs = 5;

struct Decoded {
    QString error;
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; ///< the first channel, -1 to 1

    double lengthMs() const { return rate ? 1000.0 * double(samples.size()) / rate : 0; }

    /// RMS level of [fromMs, toMs), in dB of full scale; -200 for an empty range.
    double levelDb(double fromMs, double toMs) const
    {
        const auto at = [this](double ms) {
            return std::clamp<qsizetype>(
                qsizetype(std::llround(ms * rate / 1000)), 0, qsizetype(samples.size()));
        };
        const qsizetype a = at(fromMs), b = at(toMs);
        if (b <= a)
            return -200;
        double sum = 0;
        for (qsizetype i = a; i < b; ++i)
            sum += double(samples[size_t(i)]) * samples[size_t(i)];
        const double rms = std::sqrt(sum / double(b - a));
        return rms > 0 ? 20 * std::log10(rms) : -200;
    }
    /// The loudest 10 ms window that starts in [fromMs, toMs).
    double peakDb(double fromMs, double toMs) const
    {
        double best = -200;
        for (double t = fromMs; t < toMs; t += 1)
            best = std::max(best, levelDb(t, t + WindowMs));
        return best;
    }
};

/// Decodes a file the way the app's sound service does: Qt Multimedia on GStreamer.
Decoded decode(const QString& path)
{
    Decoded d;
    if (!QFileInfo(path).isFile()) {
        d.error = "no file " + path + " (the build target \"narration\" makes it)";
        return d;
    }
    QAudioDecoder decoder;
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer b = decoder.read();
        const QAudioFormat f = b.format();
        d.rate = f.sampleRate();
        d.channels = f.channelCount();
        const auto* data = b.constData<char>();
        const int frame = f.bytesPerFrame();
        for (qsizetype i = 0; i < b.frameCount(); ++i)
            d.samples.push_back(f.normalizedSampleValue(data + i * frame));
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop,
        [&](QAudioDecoder::Error) {
            d.error = "cannot decode " + path + ": " + decoder.errorString();
            loop.quit();
        });
    QTimer::singleShot(30000, &loop, [&] {
        d.error = "decoding " + path + " did not finish";
        loop.quit();
    });
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    loop.exec();
    if (d.error.isEmpty() && d.samples.empty())
        d.error = "no sound in " + path;
    return d;
}

/// What keeps a decoded narration from meeting its cues: speech must fall silent just
/// before each cue, be heard within `SpeechWithinMs` after it, and end before the file does.
QStringList alignmentFaults(const Decoded& d, const QStringList& cues)
{
    QStringList faults;
    const double length = d.lengthMs();
    for (qsizetype n = 0; n < cues.size(); ++n) {
        const double cue = cues[n].toDouble();
        const QString name = QStringLiteral("cue %1 at %2 ms").arg(n + 1).arg(cues[n]);
        if (cue + SpeechWithinMs > length) {
            faults << name + QStringLiteral(" lies beyond the recording (%1 ms)").arg(length);
            continue;
        }
        const double before = d.levelDb(cue - QuietFromMs, cue - QuietToMs);
        if (before > SilenceDb)
            faults << name + QStringLiteral(": %1 dB just before it").arg(before, 0, 'f', 1);
        const double after = d.peakDb(cue, cue + SpeechWithinMs - WindowMs);
        if (after < SpeechDb)
            faults << name
                    + QStringLiteral(": no speech within %1 ms (%2 dB at most)")
                          .arg(SpeechWithinMs)
                          .arg(after, 0, 'f', 1);
    }
    const double tail = d.levelDb(length - 200, length);
    if (tail > SilenceDb)
        faults << QStringLiteral("the recording ends while speaking (%1 dB)").arg(tail, 0, 'f', 1);
    return faults;
}

QStringList scriptIds()
{
    QStringList ids;
    for (const QFileInfo& f : QDir(ScriptFolder).entryInfoList({ "*.txt" }, QDir::Files))
        ids << f.completeBaseName();
    return ids;
}

QStringList cuesOf(const QString& id)
{
    const AudioManager speaker;
    for (const CueTable& t : speaker.audioList()) {
        if (t.audio == id)
            return t.cues;
    }
    return {};
}

} // namespace

// The narration files the build made, decoded as the app decodes them: one for every
// script, mono speech at the agreed rate, and on the pages with text steps the words of
// each step starting at its cue.
class TestNarrationFiles : public QObject {
    Q_OBJECT
private slots:
    void scriptsAreForNarratedIds()
    {
        QSet<QString> narrated(HistoryNarrations.begin(), HistoryNarrations.end());
        const MenuStructure index;
        for (const IndexEntry& e : *index.getIndexList()) {
            if (e.audio)
                narrated << e.target;
            if (e.feedback)
                narrated << *e.feedback;
        }
        QCOMPARE(narrated.size(), 74);

        const QStringList scripts = scriptIds();
        for (const QString& id : scripts)
            QVERIFY2(narrated.contains(id), qPrintable(id + ".txt is for no narrated id"));
        const AudioManager speaker;
        for (const CueTable& t : speaker.audioList())
            QVERIFY2(scripts.contains(t.audio), qPrintable("no script for cued page " + t.audio));

        QStringList missing;
        for (const QString& id : narrated) {
            if (!scripts.contains(id))
                missing << id;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("no script for narrated ids " + missing.join(u' ')));
    }

    void everyScriptHasAPlayableFile_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString& id : scriptIds())
            QTest::newRow(qPrintable(id)) << id;
    }
    void everyScriptHasAPlayableFile()
    {
        QFETCH(QString, id);
        const QString path = AudioFolder + u'/' + id + ".mp3";
        const Decoded d = decode(path);
        QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
        QCOMPARE(d.channels, 1);
        QVERIFY2(d.rate == 22050 || d.rate == 24000, qPrintable(QString::number(d.rate)));
        const double kbits = QFileInfo(path).size() * 8.0 / d.lengthMs();
        QVERIFY2(kbits > 40 && kbits < 56, qPrintable(QString::number(kbits) + " kbit/s"));
        QVERIFY2(d.levelDb(0, 50) < SilenceDb, "starts with a click or cut-off speech");
        QVERIFY2(d.peakDb(0, d.lengthMs()) > SpeechDb, "says nothing");
        const QStringList faults = alignmentFaults(d, {});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void everyStepStartsAtItsCue_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("cues");
        const AudioManager speaker;
        for (const CueTable& t : speaker.audioList())
            QTest::newRow(qPrintable(t.audio)) << t.audio << t.cues;
    }
    void everyStepStartsAtItsCue()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, cues);
        const Decoded d = decode(AudioFolder + u'/' + id + ".mp3");
        QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
        const QStringList faults = alignmentFaults(d, cues);
        QVERIFY2(faults.isEmpty(), qPrintable(id + ": " + faults.join("; ")));
    }

    // The check itself, on a built recording moved off its cues and cut short.
    void findsMisplacedAndShortRecordings_data()
    {
        QTest::addColumn<double>("shiftMs"); ///< > 0: later, < 0: earlier
        QTest::addColumn<double>("cutAfterLastCueMs"); ///< 0: not cut
        QTest::addColumn<QStringList>("faults");

        QTest::newRow("as built") << 0.0 << 0.0 << QStringList {};
        QTest::newRow("speech 200 ms late")
            << 200.0 << 0.0
            << QStringList { "cue 1 at 7964 ms: no speech within 150 ms",
                   "cue 2 at 15766 ms: no speech within 150 ms",
                   "cue 3 at 26284 ms: no speech within 150 ms" };
        QTest::newRow("speech 50 ms early")
            << -50.0 << 0.0
            << QStringList { "cue 1 at 7964 ms: ", "cue 2 at 15766 ms: ", "cue 3 at 26284 ms: " };
        QTest::newRow("cut before the last cue")
            << 0.0 << -1000.0
            << QStringList { "cue 3 at 26284 ms lies beyond the recording (25284 ms)" };
        QTest::newRow("cut inside the last step")
            << 0.0 << 1000.0 << QStringList { "the recording ends while speaking" };
    }
    void findsMisplacedAndShortRecordings()
    {
        QFETCH(double, shiftMs);
        QFETCH(double, cutAfterLastCueMs);
        QFETCH(QStringList, faults);
        const QStringList cues = cuesOf("20125");
        QCOMPARE(cues, QStringList({ "7964", "15766", "26284" }));
        Decoded d = decode(AudioFolder + "/20125.mp3");
        QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
        const auto samples = [&d](double ms) { return size_t(std::llround(ms * d.rate / 1000)); };
        if (shiftMs > 0)
            d.samples.insert(d.samples.begin(), samples(shiftMs), 0.0f);
        else if (shiftMs < 0)
            d.samples.erase(d.samples.begin(), d.samples.begin() + long(samples(-shiftMs)));
        if (cutAfterLastCueMs != 0)
            d.samples.resize(samples(cues.last().toDouble() + cutAfterLastCueMs));

        const QStringList found = alignmentFaults(d, cues);
        QCOMPARE(found.size(), faults.size());
        for (qsizetype i = 0; i < faults.size(); ++i)
            QVERIFY2(found[i].startsWith(faults[i]), qPrintable(found[i]));
    }
};

QTEST_GUILESS_MAIN(TestNarrationFiles)
#include "tst_narrationfiles.moc"
