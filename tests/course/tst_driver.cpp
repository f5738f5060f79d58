/*
 * Feeds scripts to the course-driver's interpreter in memory and compares its output, its messages
 * and its exit code; the last test does the same with the real program as a process of its own.
 * State comes back as one line of JSON for each state command, so the tests split the output into
 * lines and look into the objects. Device and size have to come before boot, input after it, and a
 * bad line ends the script at once. A further group checks the line parser alone, by writing
 * commands out and reading them again.
 */
#include "DriverCommand.h"
#include "DriverScript.h"
#include "Harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The course-driver's language: scripts that run, and bad lines that stop with a message.
class TestDriver : public QObject {
    Q_OBJECT
    struct Run {
        // 0 after a script that ran to its end or to quit, 2 after a bad line.
        int code;
        QString out, err;
    };
    // Runs a whole script in a fresh interpreter and collects both outputs, so no device, size or
    // page is carried over from one call to the next.
    static Run run(const QString& script)
    {
        QString out, err;
        // QTextStream takes a pointer to a non-const string even for reading, hence the cast;
        // opened as ReadOnly it does not change the script.
        QTextStream o(&out), e(&err), in(const_cast<QString*>(&script), QIODevice::ReadOnly);
        DriverScript d(o, e);
        const int code = d.run(in);
        o.flush();
        e.flush();
        return { code, out, err };
    }

private slots:
    void scriptRunsAndPrintsState()
    {
        // The second state stands after quit on purpose: if it ran, there would be two lines of
        // output instead of one.
        const Run r
            = run("# a learner's path\ndevice ios7\nsize 640 960\nboot\nadvance 300\ntap button\n"
                  "advance 600\njump 20100\nadvance 300\nstate\nquit\nstate\n");
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1); // nothing runs after quit
        const QJsonObject state = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        for (const char* key :
            { "entry", "page", "index", "nav", "narration", "cues", "pages", "texts" })
            QVERIFY2(state.contains(key), key);
    }

    void aSearchEndsWithTheReturnKey()
    {
        // The word is typed in lower case and still finds the title with a capital F, so the
        // filter ignores case. The list is read only after done and a short wait.
        const Run r = run("boot\nadvance 100\njump 30000\nadvance 400\ntap TextFilter\n"
                          "type folter\ndone\nadvance 20\nstate\n");
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QJsonArray texts
            = QJsonDocument::fromJson(r.out.trimmed().toUtf8()).object()["texts"].toArray();
        // Both checks are needed: the first alone would also pass on a list that was never
        // filtered, since the title is in it anyway.
        QVERIFY(texts.contains(QStringLiteral("Verbot der Folter")));
        QVERIFY(!texts.contains(QStringLiteral("Recht auf Leben")));
    }

    void aClickOutsideTheSearchFiltersAndOpensNothing()
    {
        // Both scripts start with the same lines, so the row measured in the first run lies at the
        // same place in the second.
        const QString search = "boot\nadvance 100\njump 30000\nadvance 400\ntap TextFilter\n"
                               "type Folter\n";
        // Where the filtered list shows its one article, once the input has ended.
        const Run filtered = run(search + "done\nadvance 20\nwhere txt3\n");
        QCOMPARE(filtered.err, QString());
        const QStringList box = filtered.out.trimmed().split(' ');
        // where prints four numbers: x, y, width and height.
        QCOMPARE(box.size(), 4);
        // Aims at the middle of the row: a box of "10 100 200 40" would give a click at 110, 120.
        // The state at the end makes each click print a line of its own, which is why two lines
        // are expected below.
        const QString click = QStringLiteral("tapxy %1 %2\nadvance 20\nstate\n")
                                  .arg(box[0].toDouble() + box[2].toDouble() / 2)
                                  .arg(box[1].toDouble() + box[3].toDouble() / 2);
        // The click there ends the input instead of the return key: the list is filtered, and
        // the row that came under the pointer does not open; a click of its own does.
        const Run r = run(search + click + click);
        QCOMPARE(r.err, QString());
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const auto texts = [&lines](int i) {
            return QJsonDocument::fromJson(lines[i].toUtf8()).object()["texts"].toArray();
        };
        QVERIFY(texts(0).contains(QStringLiteral("Verbot der Folter")));
        QVERIFY(!texts(0).contains(QStringLiteral("Recht auf Leben")));
        QVERIFY(!texts(0).contains(QStringLiteral("Keine Verbindung")));
        // The text appears only when the article has been opened, so it tells a click that opened
        // the row from one that merely ended the input.
        QVERIFY(texts(1).contains(QStringLiteral("Keine Verbindung"))); // the probe of Art. 3
    }

    // The cues column is the number of cues reached shortly after the jump. A muted narration ends
    // at once with all its cues counted, 2 or 4 here, while one that plays has reached none yet.
    // The third row mutes a neighbouring id to show that muting applies to the given id only.
    void aMutedNarrationEndsAsIfPlayed_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("cues");
        QTest::newRow("one id, before boot") << "mute 20420\nboot\n"
                                             << "20420" << 2;
        QTest::newRow("every narration, after boot") << "boot\nmute all\n"
                                                     << "20235" << 4;
        QTest::newRow("another id: the page plays on") << "mute 20425\nboot\n"
                                                       << "20420" << 0;
    }
    void aMutedNarrationEndsAsIfPlayed()
    {
        QFETCH(QString, script);
        QFETCH(QString, page);
        QFETCH(int, cues);
        // A muted narration is reported as unreadable. ignoreMessage not only hides that warning
        // but also fails the test if it does not come, and the other branch fails if it does, so
        // each row is checked either way.
        if (cues > 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*cannot be read.*"));
        else
            QTest::failOnWarning(QRegularExpression(".*cannot be read.*"));
        const Run r = run(script + "advance 300\njump " + page + "\nadvance 500\nstate\n");
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QJsonObject state = QJsonDocument::fromJson(r.out.trimmed().toUtf8()).object();
        QCOMPARE(state["page"].toString(), page);
        QCOMPARE(state["cues"].toInt(), cues);
        // An empty id means that no narration is running any more; in the row that plays on, the
        // page's own id is still there.
        QCOMPARE(state["narration"].toString(), cues ? QString() : page);
    }

    void badLinesStopWithAMessage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown command") << "boot\nfly away"
                                         << "line 2: unknown command 'fly'";
        QTest::newRow("input before boot") << "tap screen.navNEXT"
                                           << "line 1: tap: the course is not booted";
        QTest::newRow("unknown device") << "device toaster"
                                        << "device: expected";
        QTest::newRow("device after boot") << "boot\ndevice ios6"
                                           << "before boot";
        QTest::newRow("size not a number") << "size wide 10"
                                           << "size: expected two whole sizes";
        QTest::newRow("negative time") << "boot\nadvance -5"
                                       << "advance: expected";
        QTest::newRow("swipe up") << "boot\nswipe up"
                                  << "swipe: expected left or right";
        QTest::newRow("tap on nothing") << "boot\ntap screen.nowhere"
                                        << "no visible part at 'screen.nowhere'";
        QTest::newRow("shot without png") << "boot\nshot out.jpg"
                                          << "shot: expected a file name ending in .png";
        QTest::newRow("key unknown") << "boot\nkey escape"
                                     << "key: expected back, home or any";
        QTest::newRow("boot twice") << "boot\nboot"
                                    << "already booted";
        QTest::newRow("type without input") << "boot\ntype Folter"
                                            << "no text input is on screen";
        QTest::newRow("done without input") << "boot\ndone"
                                            << "done: no text input is on screen";
        QTest::newRow("online neither on nor off") << "boot\nonline maybe"
                                                   << "online: expected on or off";
        QTest::newRow("mute a short id") << "mute 2042"
                                         << "mute: expected a narration id";
        QTest::newRow("mute neither an id nor all") << "boot\nmute everything"
                                                    << "mute: expected a narration id";
        QTest::newRow("mute two ids") << "mute 20420 20425"
                                      << "mute: expected a narration id";
    }
    void badLinesStopWithAMessage()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        // The added state would print a line if the script went on after the error, so an empty
        // output proves that it stopped.
        const Run r = run(script + "\nstate\n");
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty()); // the line after the bad one never runs
    }

    // The lines are chosen for their edges: 0.30000000000000004 needs 17 digits to survive, 1e300
    // and -1e15 are very large, the text for type has double and trailing spaces or is missing
    // altogether, and the file ending is in capitals.
    void aLineWrittenBackReadsAsTheSameCommand_data()
    {
        QTest::addColumn<QString>("line");
        for (const char* line : { "device ios10", "size 360.9 640", "seed 20251230", "boot",
                 "advance 0.1", "jump 20100", "tap screen.navNEXT", "tapxy -3.25 1e300",
                 "press 1 2", "move 0.30000000000000004 7", "release 5 5", "swipe left",
                 "pinch 19.99", "pan -1e15 2", "key any", "resize 16384 1",
                 "type  Recht  auf Leben ", "type", "done", "online on", "where screen.headShape",
                 "state", "parts", "shot out.PNG", "quit", "help", "mute 20420", "mute all" })
            QTest::newRow(line) << QString::fromUtf8(line);
    }
    void aLineWrittenBackReadsAsTheSameCommand()
    {
        QFETCH(QString, line);
        // A line that cannot be read has no command, only an error, so the command is checked
        // before it is used.
        const DriverLine first = readDriverLine(line);
        QVERIFY2(first.command, qPrintable(first.error));
        const DriverLine again = readDriverLine(first.command->toLine());
        QVERIFY2(again.command, qPrintable(again.error));
        // The written forms are compared with each other and not with the raw line, as the first
        // reading may bring a line into a standard form.
        QCOMPARE(again.command->toLine(), first.command->toLine());
        // Comparing the text is not enough: a value that toLine left out would be missing from
        // both lines, while the commands themselves would differ.
        QVERIFY(*again.command == *first.command);
    }

    // Keeps two lists in step: a device name added to the driver but unknown to the Harness fails
    // here. An unknown name gives an empty result and not a default pose.
    void everyDeviceNameIsAPose()
    {
        for (const QString& name : driverDeviceNames())
            QVERIFY2(Harness::poseNamed(name), qPrintable(name));
        QVERIFY(!Harness::poseNamed("toaster"));
    }

    void programReplaysAScriptAndWritesAShot()
    {
        // The path to the program comes from the environment; without it the test is skipped and
        // not failed.
        const QString driver = qEnvironmentVariable("COURSE_DRIVER");
        if (driver.isEmpty())
            QSKIP("COURSE_DRIVER is not set (run through ctest)");
        QTemporaryDir dir;
        const QString png = dir.filePath("screen.png");
        QProcess p;
        p.start(driver, {});
        p.write(QString("size 360 640\nboot\nadvance 50\nshot %1\nstate\n").arg(png).toUtf8());
        // The script goes in through standard input, and closing the channel tells the program
        // that no more lines will come.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QImage(png).size(), QSize(360, 640));
        // The whole output has to parse as one object, so shot and the other commands may not
        // print anything to standard output.
        QVERIFY(QJsonDocument::fromJson(p.readAllStandardOutput()).isObject());

        QProcess bad;
        bad.start(driver, { "--frobnicate" });
        QVERIFY(bad.waitForFinished(60000));
        // An unknown option ends with the same code as a bad line in a script.
        QCOMPARE(bad.exitCode(), 2);
        QProcess help;
        help.start(driver, { "--help" });
        QVERIFY(help.waitForFinished(60000));
        QVERIFY(help.readAllStandardOutput().contains("tapxy X Y"));
    }
};

QTEST_MAIN(TestDriver)
#include "tst_driver.moc"
