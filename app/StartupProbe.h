#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace stage {
class Stage;
namespace device {
class WebView;
}
} // namespace stage
class StageWindow;

/// The app's side of the start-up benchmark (bench/bench_startup) and of scripts that drive
/// the real window, with its real sound and web view, as the harness drives the headless
/// course; on only when the environment holds COURSE_STARTUP_PROBE=1. It reads commands from
/// standard input, one a line, and answers on standard output:
///   "walk"           shows every page of the index once, each painted, then says "walked"
///   "web <address>"  opens a web view as a page of the web does, under the head band
///   "jump <id>"      goes to a page by its id, as the course player's direct jump does
///   "state"          prints the course's state as one JSON line, as the harness driver does
///   "quiz"           starts the quiz and says the page ids of the questions it drew
///   "quit"           ends the app as closing its window does
/// An unknown command is named on standard error. The benchmark itself watches the screen
/// and reads the memory figures from outside.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    StartupProbe(stage::Stage& stage, StageWindow& window);
    ~StartupProbe() override;

    static bool wanted();

private:
    void readCommand();
    void run(const QString& line);
    void walkStep();

    stage::Stage& m_stage;
    StageWindow& m_window;
    QSocketNotifier m_input;
    QByteArray m_pending; ///< the start of a line whose end has not come yet
    QStringList m_pages;
    QTimer m_walk;
    std::unique_ptr<stage::device::WebView> m_web;
};
