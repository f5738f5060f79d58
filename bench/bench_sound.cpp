// What the sound service costs in memory, step by step: before it is made, once it is made,
// once a narration has loaded and once it has played to its end. Each run is a fresh process
// (the service is made once in a program's life, and the kernel's peak only grows); the table
// gives the medians of the runs. With --libs, one more run lists the files each step maps in.
//
//   bench_sound [--runs N] [--libs] [file.mp3]
//
// Without a file, the shortest narration of the built course is played. Qt draws offscreen unless
// QT_QPA_PLATFORM says otherwise; sound goes wherever the media framework sends it.
#include "Figures.h"

#include "device/qt/QtSound.h"
#include "events/Object.h"
#include "time/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

using bench::median;
using bench::mib;

namespace {

const char* const Steps[] = { "before", "made", "loaded", "played" };

struct Figures {
    long hwm = 0, rss = 0, anon = 0, file = 0; // KiB
};

Figures readStatus()
{
    Figures f;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return f;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const long kib = parts[1].toLong();
        if (parts[0] == "VmHWM:")
            f.hwm = kib;
        else if (parts[0] == "VmRSS:")
            f.rss = kib;
        else if (parts[0] == "RssAnon:")
            f.anon = kib;
        else if (parts[0] == "RssFile:")
            f.file = kib;
    }
    return f;
}

std::set<QByteArray> mappedFiles()
{
    std::set<QByteArray> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0)
            files.insert(line.mid(slash));
    }
    return files;
}

/// One run: prints "step hwm rss anon file" for each step, and with `libs` the files each
/// step mapped in, as "+ step path".
int runOnce(const QString& path, bool libs)
{
    std::set<QByteArray> known = mappedFiles();
    const auto note = [&](const char* step) {
        const Figures f = readStatus();
        std::printf("%s %ld %ld %ld %ld\n", step, f.hwm, f.rss, f.anon, f.file);
        if (libs) {
            const std::set<QByteArray> now = mappedFiles();
            for (const QByteArray& file : now)
                if (!known.count(file))
                    std::printf("+ %s %s\n", step, file.constData());
            known = now;
        }
        std::fflush(stdout);
    };

    stage::Clock clock;
    QTimer pump;
    QObject::connect(&pump, &QTimer::timeout, &pump, [&clock] { clock.step(); });
    pump.start(5);
    stage::Object owner;
    std::unique_ptr<stage::device::QtSound> sound;
    int code = 1;
    QTimer::singleShot(0, [&] {
        note("before");
        sound = std::make_unique<stage::device::QtSound>(clock);
        note("made");
        sound->load(path, owner.guard(), [&](bool ok) {
            if (!ok) {
                std::fprintf(stderr, "bench_sound: cannot load %s\n", qPrintable(path));
                QCoreApplication::exit(1);
                return;
            }
            note("loaded");
            sound->play(owner.guard(), [&] {
                note("played");
                code = 0;
                QCoreApplication::exit(0);
            });
        });
    });
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "bench_sound: no end within 2 minutes\n");
        QCoreApplication::exit(1);
    });
    const int loop = QCoreApplication::exec();
    sound.reset();
    return loop != 0 ? loop : code;
}

/// The shortest narration of the built course, so that a run ends soon.
QString shortestNarration()
{
    const QDir audios(QCoreApplication::applicationDirPath() + "/../app/content/Audios");
    const QStringList mp3
        = audios.entryList({ QStringLiteral("*.mp3") }, QDir::Files, QDir::Size | QDir::Reversed);
    return mp3.isEmpty() ? QString() : audios.filePath(mp3.first());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    bool libs = false, once = false;
    QString path;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--libs")
            libs = true;
        else if (args[i] == "--once")
            once = true;
        else if (!args[i].startsWith("--"))
            path = args[i];
        else {
            std::fprintf(stderr, "usage: bench_sound [--runs N] [--libs] [file.mp3]\n");
            return 2;
        }
    }
    if (path.isEmpty())
        path = shortestNarration();
    if (path.isEmpty() || !QFile::exists(path)) {
        std::fprintf(stderr, "bench_sound: no narration to play (build the app, or name a file)\n");
        return 1;
    }
    if (once)
        return runOnce(path, libs);

    // step -> figures of each run
    std::map<QByteArray, std::vector<Figures>> seen;
    QByteArray listing;
    for (int i = 0; i < runs + (libs ? 1 : 0); ++i) {
        const bool listRun = libs && i == runs;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList childArgs { QStringLiteral("--once"), path };
        if (listRun)
            childArgs << QStringLiteral("--libs");
        p.start(QCoreApplication::applicationFilePath(), childArgs);
        if (!p.waitForFinished(180000) || p.exitCode() != 0) {
            std::fprintf(stderr, "bench_sound: run %d failed\n", i + 1);
            return 1;
        }
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            if (line.startsWith("+ ")) {
                listing += line + '\n';
                continue;
            }
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 5 && !listRun)
                seen[parts[0]].push_back(
                    { parts[1].toLong(), parts[2].toLong(), parts[3].toLong(), parts[4].toLong() });
        }
    }

    std::printf(
        "bench_sound: %s, %d runs, medians\n\n", qPrintable(QFileInfo(path).fileName()), runs);
    std::printf("| step | VmHWM | VmRSS | RssAnon | RssFile | peak over before |\n"
                "|---|---|---|---|---|---|\n");
    const auto of = [&](const char* step, long Figures::*field) {
        std::vector<double> v;
        for (const Figures& f : seen[step])
            v.push_back(double(f.*field));
        return median(v);
    };
    for (const char* step : Steps)
        std::printf("| %s | %s | %s | %s | %s | %s |\n", step,
            qPrintable(mib(of(step, &Figures::hwm))), qPrintable(mib(of(step, &Figures::rss))),
            qPrintable(mib(of(step, &Figures::anon))), qPrintable(mib(of(step, &Figures::file))),
            qPrintable(mib(of(step, &Figures::hwm) - of("before", &Figures::hwm))));
    if (libs)
        std::printf("\nfiles mapped in by each step (one run):\n%s", listing.constData());
    return 0;
}
