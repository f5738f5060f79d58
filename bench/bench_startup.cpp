// Start-up of the course against a bare Qt window, in a real X window under Xvfb: the time
// from starting the program to its first frame on the screen, and the peak memory after
// start, after showing every page, and once a first web view shows a page of the web.
//
// The time is read from outside: the benchmark starts the program and watches the middle of
// the screen until the paper colour of the first frame is there, so what is measured is what
// a learner sees. The two programs run in turn, so that a busy machine slows both alike; the
// figure is the median of the runs. Memory is the kernel's peak resident set (VmHWM).
#include "Figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using bench::median;
using bench::mib;

namespace {

constexpr int ScreenW = 1200, ScreenH = 2134; // the course's window is then 1080 x 1920
const QPoint Middle(540, 960);
const QPoint InView(540, 1400); // inside the web view the probe opens
const QRgb Paper = qRgb(0xf7, 0xf3, 0xea);
const QRgb Marker = qRgb(0x2e, 0x7d, 0x32); // the background of the loopback article page

struct Options {
    int runs = 20;
    int settleMs = 1000;
    QString app, bare;
    bool web = true;
    bool verbose = false;
};

/// Xvfb on a display number of its own, so that parallel runs never meet.
class Xvfb {
public:
    bool start()
    {
        for (int n = 150; n < 200 && m_display.isEmpty(); ++n) {
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                m_display = QStringLiteral(":%1").arg(n);
        }
        if (m_display.isEmpty())
            return false;
        const QByteArray display = m_display.toUtf8();
        const QByteArray screen
            = QByteArray::number(ScreenW) + "x" + QByteArray::number(ScreenH) + "x24";
        const char* argv[] = { "Xvfb", display.constData(), "-screen", "0", screen.constData(),
            "-nolisten", "tcp", nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc
            = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return false;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display.mid(1));
        for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
            QThread::msleep(25);
        return QFile::exists(socket);
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    QString display() const { return m_display; }

private:
    QString m_display;
    pid_t m_pid = 0;
};

/// Serves one page, whatever is asked, on the first free loopback port of 8765..8799 (the
/// engine refuses some well-known ports).
class ArticleServer {
public:
    ArticleServer()
    {
        for (quint16 port = 8765; port <= 8799 && !m_server.isListening(); ++port)
            m_server.listen(QHostAddress::LocalHost, port);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->peek(1 << 16).contains("\r\n\r\n"))
                        return;
                    s->readAll();
                    const QByteArray body
                        = "<!DOCTYPE html><html lang='de-CH'><head><meta charset='utf-8'>"
                          "<title>Artikel</title></head><body style='margin:0;background:#2e7d32;"
                          "color:#fff;font:40px Roboto,sans-serif'><h1 style='margin:24px'>"
                          "Artikel</h1><p style='margin:24px'>Eine Seite vom Prüfserver.</p>"
                          "</body></html>";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                             "Connection: close\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool listening() const { return m_server.isListening(); }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/artikel").arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
};

QRgb pixel(QPoint at)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), 1, 1)
        .toImage()
        .pixel(0, 0);
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
        && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

/// Milliseconds from `since` until the pixel at `at` is (or, with `is` false, is no longer)
/// near `colour`; nothing after `timeoutMs`.
std::optional<double> waitFor(
    QPoint at, QRgb colour, bool is, const QElapsedTimer& since, int timeoutMs)
{
    while (since.elapsed() < timeoutMs) {
        if (near(pixel(at), colour) == is)
            return since.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return std::nullopt;
}

void idle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

/// The peak resident set of a process in KiB, 0 when it cannot be read.
qint64 peakKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

struct Started {
    double frameMs = 0;
    qint64 peak = 0;
};

/// Starts a program, waits for its first frame and lets it settle.
std::optional<Started> startAndSettle(QProcess& p, const QString& program, const Options& o)
{
    if (!waitFor(
            Middle, Paper, false,
            [] {
                QElapsedTimer t;
                t.start();
                return t;
            }(),
            5000))
        return std::nullopt; // the last window is still there
    QElapsedTimer since;
    since.start();
    p.start(program, {});
    const auto frame = waitFor(Middle, Paper, true, since, 20000);
    if (!frame)
        return std::nullopt;
    idle(o.settleMs);
    return Started { *frame, peakKiB(p.processId()) };
}

void stop(QProcess& p)
{
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

/// What the programs say on their error channel is shown only when asked for.
void quiet(QProcess& p, const Options& o)
{
    if (o.verbose)
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        p.setStandardErrorFile(QProcess::nullDevice());
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

Options parse(int argc, char** argv)
{
    Options o;
    const QString here = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    o.app = QDir(here).filePath(QStringLiteral("../app/emrk-kurs"));
    o.bare = QDir(here).filePath(QStringLiteral("bare_window"));
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            o.runs = std::max(1, atoi(argv[++i]));
        else if (a == "--settle" && i + 1 < argc)
            o.settleMs = std::max(0, atoi(argv[++i]));
        else if (a == "--app" && i + 1 < argc)
            o.app = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--bare" && i + 1 < argc)
            o.bare = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--no-web")
            o.web = false;
        else if (a == "--verbose")
            o.verbose = true;
        else {
            std::fprintf(stderr,
                "usage: %s [--runs N] [--settle MS] [--app PATH] [--bare PATH] [--no-web] "
                "[--verbose]\n",
                argv[0]);
            std::exit(2);
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parse(argc, argv);
    Xvfb xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "bench_startup: cannot start Xvfb (./dev setup installs it)\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xvfb.display());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("COURSE_STARTUP_PROBE"), QStringLiteral("1"));

    std::printf("bench_startup: %d runs in turn on Xvfb %dx%d, %s\n", o.runs, ScreenW, ScreenH,
        qPrintable(xvfb.display()));
    std::vector<double> appMs, bareMs, appPeak, barePeak;
    for (int i = 0; i < o.runs; ++i) {
        // Each pair starts with the other program than the last, so neither always goes first.
        for (int k = 0; k < 2; ++k) {
            const bool course = (i + k) % 2 == 0;
            QProcess p;
            p.setProcessEnvironment(env);
            quiet(p, o);
            const auto started = startAndSettle(p, course ? o.app : o.bare, o);
            stop(p);
            if (!started) {
                std::fprintf(stderr, "bench_startup: %s showed no first frame\n",
                    qPrintable(course ? o.app : o.bare));
                return 1;
            }
            (course ? appMs : bareMs).push_back(started->frameMs);
            (course ? appPeak : barePeak).push_back(double(started->peak));
        }
    }

    // One more run of the course: every page, then a first web view.
    double walkedPeak = 0, webMs = -1, webPeak = 0;
    {
        QProcess p;
        p.setProcessEnvironment(env);
        quiet(p, o);
        if (!startAndSettle(p, o.app, o)) {
            std::fprintf(stderr, "bench_startup: the course showed no first frame\n");
            return 1;
        }
        p.write("walk\n");
        QElapsedTimer t;
        t.start();
        QByteArray said;
        while (
            !said.contains("walked\n") && t.elapsed() < 120000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            said += p.readAllStandardOutput();
        }
        if (said.contains("walked\n")) {
            idle(o.settleMs);
            walkedPeak = double(peakKiB(p.processId()));
        } else {
            std::fprintf(stderr, "bench_startup: the walk through the pages did not end\n");
        }
        if (o.web && p.state() == QProcess::Running) {
            ArticleServer server;
            if (server.listening() && !near(pixel(InView), Marker)) {
                QElapsedTimer since;
                since.start();
                p.write("web " + server.address().toUtf8() + "\n");
                webMs = waitFor(InView, Marker, true, since, 30000).value_or(-1);
                idle(o.settleMs);
                webPeak = double(peakKiB(p.processId()));
            }
        }
        stop(p);
    }

    const double a = median(appMs), b = median(bareMs);
    const double ratio = b > 0 ? a / b : 0;
    const double startPeak = median(appPeak);
    const double limit = 60 * 1024;
    std::printf(
        "\n| measure | course | bare window | ratio | goal | |\n|---|---|---|---|---|---|\n");
    std::printf("| first frame on screen (median of %d) | %.1f ms | %.1f ms | %.2fx | within 2x, "
                "under 100 ms | %s |\n",
        o.runs, a, b, ratio, verdict(ratio <= 2 && a < 100));
    std::printf("| peak RSS after start (median) | %s | %s | %.2fx | under 60 MiB | %s |\n",
        qPrintable(mib(startPeak)), qPrintable(mib(median(barePeak))),
        median(barePeak) > 0 ? startPeak / median(barePeak) : 0, verdict(startPeak < limit));
    // Reported, not held to the start's limit: by then the narration's media framework is up
    // and a page fades in as one image (see docs/performance.md).
    if (walkedPeak > 0)
        std::printf(
            "| peak RSS after walking every page | %s | | | | |\n", qPrintable(mib(walkedPeak)));
    else
        std::printf("| peak RSS after walking every page | walk failed | | | | FAILED |\n");
    if (o.web) {
        if (webMs < 0)
            std::printf("| first web view shows its page | none | | | under 1 s | MISSED |\n");
        else
            std::printf("| first web view shows its page | %.0f ms | | | under 1 s | %s |\n", webMs,
                verdict(webMs < 1000));
        std::printf("| peak RSS with the web view open | %s | | | | |\n", qPrintable(mib(webPeak)));
    }
    std::printf("\nruns, ms: course");
    for (double v : appMs)
        std::printf(" %.1f", v);
    std::printf("; bare");
    for (double v : bareMs)
        std::printf(" %.1f", v);
    std::printf("\n");
    return 0;
}
