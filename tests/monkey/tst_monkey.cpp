#include "Monkey.h"

#include "Harness.h"

#include "CoursePage.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"

#include "artwork/Registry.h"
#include "display/Clip.h"

#include <QLoggingCategory>
#include <QTest>

#include <algorithm>
#include <cstdio>

using Kind = DriverCommand::Kind;

namespace {
// Events per device in the test suite; COURSE_MONKEY_EVENTS sets another number (the long
// run takes 100000), COURSE_MONKEY_SEED another seed.
constexpr int SuiteEventsPerDevice = 5000;
constexpr std::uint64_t SuiteSeed = 20261230;

int eventsPerDevice()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("COURSE_MONKEY_EVENTS", &ok);
    return ok && n > 0 ? n : SuiteEventsPerDevice;
}

std::uint64_t seedFor(int device)
{
    bool ok = false;
    const qulonglong s = qEnvironmentVariable("COURSE_MONKEY_SEED").toULongLong(&ok);
    return (ok ? s : SuiteSeed) + std::uint64_t(device);
}

// A page that breaks one invariant when it hears "MEDIA_STOP" (any key sends it).
class BrokenPage : public course::CoursePage {
public:
    enum class Fault {
        ArtworkError,
        NotFinite,
        FlagOff,
        GroupCurrent,
        PlainPageFailed,
        TwoPages,
        ForeignNarration
    };
    explicit BrokenPage(Fault fault)
        : course::CoursePage(QStringLiteral("TestPage"))
        , m_fault(fault)
    {
    }

protected:
    void onSetUp() override
    {
        addEventListener(MediaStop, this, "break", [this](stage::Event&) { breakIt(); });
    }

private:
    void breakIt()
    {
        switch (m_fault) {
        case Fault::ArtworkError:
            addChild(std::make_shared<stage::Clip>(QStringLiteral("NoSuchSymbolAnywhere")));
            break;
        case Fault::NotFinite:
            setX(qQNaN());
            break;
        case Fault::FlagOff:
            main->setNavigation(QStringLiteral("navQUIZ"), false);
            break;
        case Fault::GroupCurrent:
            main->indexMenu()->currentIndex = 2; // the group "1"
            break;
        case Fault::PlainPageFailed:
            main->indexMenu()->setWorkState(course::WorkState::Failed);
            break;
        case Fault::TwoPages:
            main->topic()->addChild(std::make_shared<stage::Clip>());
            break;
        case Fault::ForeignNarration:
            main->playAudio(QStringLiteral("20100")); // another page's narration
            break;
        }
    }
    Fault m_fault;
};

const monkey::Device& android()
{
    return monkey::devices().front();
}

std::vector<DriverCommand> breakOn(const QString& page)
{
    return { { Kind::Jump, page }, { Kind::Advance, {}, 1000 }, { Kind::Key, "any" },
        { Kind::Advance, {}, 100 } };
}
} // namespace

Q_DECLARE_METATYPE(BrokenPage::Fault)

// Random learners over the whole course, on every device kind, with the course's invariants
// checked after every event; and the checker and the shrinker shown to work on broken pages.
class TestMonkey : public QObject {
    Q_OBJECT
public:
    // QtTest ends a test function that runs past its watchdog, 300 s unless told otherwise;
    // a long run takes longer than that under the sanitizers. So unless the watchdog is set
    // from outside, it grows with the run: 20 ms an event (ten times what a sanitizer build
    // needs), never less than QtTest's own. Read by QtTest once the test object is made.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
            const qint64 ms = std::max<qint64>(300000, qint64(eventsPerDevice()) * 20);
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
        }
    }

private slots:
    void initTestCase()
    {
        // The monkey names groups and unknown ids on purpose; the log would say so each time.
        QLoggingCategory::setFilterRules(QStringLiteral("course.shell.warning=false"));
    }
    void cleanup() { monkey::setAfterBoot({}); }

    void run_data()
    {
        QTest::addColumn<int>("device");
        for (size_t i = 0; i < monkey::devices().size(); ++i)
            QTest::newRow(qPrintable(monkey::devices()[i].name)) << int(i);
    }
    void run()
    {
        QFETCH(int, device);
        const monkey::Device& d = monkey::devices()[size_t(device)];
        const std::uint64_t seed = seedFor(device);
        const int events = eventsPerDevice();
        const monkey::Run r = monkey::explore(d, seed, events);
        if (r.violation) {
            const auto shortest = monkey::shrink(d, seed, r.events, r.violation->invariant);
            const QString message
                = QStringLiteral("seed %1 on %2 broke \"%3\" after event %4: %5\n"
                                 "The shortest event list that still breaks it (%6 events), "
                                 "for build/tests/harness/course-driver:\n%7")
                      .arg(seed)
                      .arg(d.name, r.violation->invariant)
                      .arg(r.violation->afterEvent)
                      .arg(r.violation->detail)
                      .arg(shortest.size())
                      .arg(monkey::script(d, seed, shortest));
            QFAIL(qPrintable(message));
        }
        std::printf("monkey: %d events on %s from seed %llu held every invariant; "
                    "%d pages shown: %s\n",
            events, qPrintable(d.name), static_cast<unsigned long long>(seed),
            int(r.pagesShown.size()), qPrintable(r.pagesShown.join(u' ')));
    }

    void aRunReplaysFromItsSeed()
    {
        const monkey::Run a = monkey::explore(android(), 7, 150);
        const monkey::Run b = monkey::explore(android(), 7, 150);
        QVERIFY(!a.violation);
        QCOMPARE(monkey::script(android(), 7, a.events), monkey::script(android(), 7, b.events));
        QVERIFY(!monkey::replay(android(), 7, a.events));
        const monkey::Run other = monkey::explore(android(), 8, 150);
        QVERIFY(
            monkey::script(android(), 8, other.events) != monkey::script(android(), 7, a.events));
    }

    void invariantsCatchABrokenPage_data()
    {
        QTest::addColumn<BrokenPage::Fault>("fault");
        QTest::addColumn<QString>("invariant");
        using F = BrokenPage::Fault;
        QTest::newRow("artwork error") << F::ArtworkError << "no artwork error on a real page";
        QTest::newRow("position NaN") << F::NotFinite << "finite positions and sizes";
        QTest::newRow("a bar button switched off")
            << F::FlagOff << "navigation flags as the rules give them";
        QTest::newRow("a group made current") << F::GroupCurrent << "the current entry is a page";
        QTest::newRow("a plain page failed")
            << F::PlainPageFailed << "work states as the index rules allow";
        QTest::newRow("a second page left in")
            << F::TwoPages << "one current page once transitions end";
    }
    void invariantsCatchABrokenPage()
    {
        QFETCH(BrokenPage::Fault, fault);
        QFETCH(QString, invariant);
        monkey::setAfterBoot([fault](Harness&) {
            stage::Registry::instance().add(course::pageid::className(course::pageid::Links),
                [fault] { return std::make_shared<BrokenPage>(fault); });
        });
        if (fault == BrokenPage::Fault::ArtworkError)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("NoSuchSymbolAnywhere"));
        const auto v = monkey::replay(android(), 1, breakOn(course::pageid::Links));
        QVERIFY2(v, "the broken page went unnoticed");
        QCOMPARE(v->invariant, invariant);
        QCOMPARE(v->afterEvent, 3); // right after the key
        // Without the fault, the same events hold.
        monkey::setAfterBoot({});
        QVERIFY(!monkey::replay(android(), 1, breakOn(course::pageid::Links)));
    }

    void shrinkingKeepsTheFaultAndDropsTheRest()
    {
        monkey::setAfterBoot([](Harness&) {
            stage::Registry::instance().add(course::pageid::className(course::pageid::Links),
                [] { return std::make_shared<BrokenPage>(BrokenPage::Fault::FlagOff); });
        });
        // A learner's wanderings, then the fault, then more wandering.
        std::vector<DriverCommand> events = monkey::explore(android(), 3, 60).events;
        for (const DriverCommand& c : breakOn(course::pageid::Links))
            events.push_back(c);
        for (const DriverCommand& c : monkey::explore(android(), 4, 20).events)
            events.push_back(c);
        const auto v = monkey::replay(android(), 3, events);
        QVERIFY(v);
        const auto shortest = monkey::shrink(android(), 3, events, v->invariant);
        QVERIFY2(shortest.size() <= 3,
            qPrintable(monkey::script(android(), 3, shortest))); // jump, key, and at most one more
        const auto again = monkey::replay(android(), 3, shortest);
        QVERIFY(again);
        QCOMPARE(again->invariant, v->invariant);
        const QString text = monkey::script(android(), 3, shortest);
        QVERIFY2(
            text.startsWith("seed 3\ndevice android\nsize 1080 1920\nboot\n"), qPrintable(text));
        QVERIFY(text.contains("key any"));
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
