#include "StartupProbe.h"

#include "StageWindow.h"

#include "Course.h"
#include "CourseState.h"
#include "MenuStructure.h"
#include "StageSize.h"
#include "device/Services.h"
#include "device/WebView.h"
#include "display/Stage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const char* line)
{
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}
} // namespace

StartupProbe::StartupProbe(stage::Stage& stage, StageWindow& window)
    : m_stage(stage)
    , m_window(window)
    , m_input(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_input, &QSocketNotifier::activated, this, &StartupProbe::readCommand);
    // Longer than a direct jump's fade, so that each page is set up, shown whole and
    // painted before the next comes, as when a learner goes from page to page.
    m_walk.setInterval(300);
    connect(&m_walk, &QTimer::timeout, this, &StartupProbe::walkStep);
}

StartupProbe::~StartupProbe() = default;

bool StartupProbe::wanted()
{
    return qEnvironmentVariable("COURSE_STARTUP_PROBE") == u"1";
}

void StartupProbe::readCommand()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        m_input.setEnabled(false); // the benchmark went away
        return;
    }
    // A script's line may come in two reads.
    m_pending.append(buffer, qsizetype(n));
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.first(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (!line.isEmpty())
            run(line);
    }
}

void StartupProbe::run(const QString& line)
{
    if (line == u"walk") {
        m_pages.clear();
        const course::IndexListPtr index = course::MenuStructure().getIndexList();
        for (const auto& entry : *index) {
            if (!entry.isGroup())
                m_pages << entry.target;
        }
        m_walk.start();
    } else if (line.startsWith(u"web ")) {
        using stage::device::Services;
        if (!m_web && Services::hasCurrent() && Services::current().makeWebView)
            m_web = Services::current().makeWebView();
        if (!m_web)
            return;
        // Over the page as a page of the web places it: from the top inset down, with a
        // band at the foot left for closing it.
        const auto size = m_window.physicalSize();
        const double top = course::StageSize::screenT;
        const double band = size.height() / 12.0;
        m_web->setViewport(QRectF(0, top, size.width(), size.height() - top - band));
        m_web->show();
        m_web->load(line.mid(4).trimmed());
    } else if (line == u"quiz") {
        // The draw a learner's first quiz gets: the pool's page ids in order.
        course::jump(m_stage, QStringLiteral("40000"));
        const QJsonObject state = course::describe(m_stage);
        QStringList pool;
        for (const QJsonValue id : state.value(u"quiz").toObject().value(u"pool").toArray())
            pool << id.toString();
        say(qPrintable(pool.join(u' ')));
    } else if (line.startsWith(u"jump ")) {
        course::jump(m_stage, line.mid(5).trimmed());
    } else if (line == u"state") {
        say(QJsonDocument(course::describe(m_stage)).toJson(QJsonDocument::Compact).constData());
    } else if (line == u"quit") {
        QCoreApplication::quit();
    } else {
        std::fprintf(stderr, "probe: unknown command: %s\n", qPrintable(line));
    }
}

void StartupProbe::walkStep()
{
    if (m_pages.isEmpty()) {
        m_walk.stop();
        say("walked");
        return;
    }
    course::jump(m_stage, m_pages.takeFirst());
    m_window.repaint();
}
