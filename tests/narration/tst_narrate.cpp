/*
 * Starts the command-line narration builder as a separate process and judges it by exit code,
 * standard output, standard error and the files it leaves. Each test writes its scripts, and where
 * needed a lexicon, into one temporary folder, calls the tool through a shared helper, and
 * compares messages down to line numbers or mp3 files down to bytes. The tool's path comes from
 * the environment before the first test; without it the tests are skipped. Exit code 0 stands for
 * success, 1 for a fault in the input and 2 for a wrong call.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The narration builder run as the build runs it: a script in, an mp3 out, and on a fault
// a message that names the narration, the step and by how much, with no file left behind;
// the lexicon beside the scripts, as the voice hears it and as the build checks it.
class TestNarrate : public QObject {
    Q_OBJECT

    struct Run {
        // Stays apart from the 0, 1 and 2 that the tests expect, so a crash or a timeout cannot
        // pass for an expected failure.
        int exit = -1;
        QString out, err;
    };

    QString m_tool;
    // Shared by the tests and kept until the test object goes, so files of earlier tests are still
    // there in later ones. The tool takes up a lexicon.tsv beside a script; tests that write one
    // therefore use a subfolder, or it would reach the scripts lying at the top.
    QTemporaryDir m_dir;

    // An unreadable file gives an empty array, just as an empty file does. Comparing two results
    // therefore means something only once the runs that wrote them are known to have exited with
    // 0.
    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The id becomes the file's base name, which is what the tool's messages call the narration.
    QString script(const QString& id, const QByteArray& text) { return file(id + ".txt", text); }
    /// A file of the test's own, in a folder of its own where `name` gives one.
    QString file(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        // QFile does not create folders, so a name such as "said/lexicon.tsv" needs its folder
        // made first. For a bare name this is the temporary folder itself, and mkpath does
        // nothing.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // Truncating lets a test write the same name again with a shorter text. QVERIFY cannot be
        // used here, as it returns without a value from a function that must give a string; qFatal
        // ends the whole program instead.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        // The data is on its way to disk only when f is flushed and closed, which its destructor
        // does on return, before a caller can start the tool on the path.
        f.write(text);
        return path;
    }
    Run run(const QStringList& args)
    {
        QProcess p;
        p.start(m_tool, args);
        // Also false when the program could not be started at all, so a wrong tool path shows up
        // as "did not finish" too. On this way out the destructor of p kills a process that is
        // still running.
        if (!p.waitForFinished(60000))
            return { -1, {}, QStringLiteral("did not finish") };
        // exitCode() has a meaning only after a normal exit; a crash is turned into -1.
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()) };
    }

private slots:
    void initTestCase()
    {
        m_tool = qEnvironmentVariable("COURSE_NARRATE");
        // A skip in initTestCase skips the test functions as well, so none of them runs with an
        // empty tool path.
        if (m_tool.isEmpty())
            QSKIP("COURSE_NARRATE is not set (run through ctest)");
        QVERIFY(m_dir.isValid());
    }

    void tooLongStepFailsWithItsOverrun_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("segment");
        // The line where the segment starts, counted from 1: for a step its marker, not its words.
        // In the first row "@step 3" is the sixth line.
        QTest::addColumn<int>("line");

        // 20325: cue 3 at 32531 ms, cue 4 at 34946 ms: step 3 has 2.3 s.
        QTest::newRow("a step longer than the time to its next cue")
            << "20325"
            << QByteArray(
                   "Intro.\n@step 1\nEins.\n@step 2\nZwei.\n@step 3\n"
                   "Dieser Schritt erzählt viel zu viel für seine kurze Zeit.\n@step 4\nVier.\n")
            << "step 3" << 6;
        // 20920: cue 1 at 3297 ms.
        QTest::newRow("an intro longer than the time to the first cue")
            << "20920"
            << QByteArray("Die Einleitung dieser Seite ist viel länger, als ihr Platz erlaubt.\n"
                          "@step 1\nEins.\n@step 2\nZwei.\n@step 3\nDrei.\n")
            << "the intro" << 1;
    }
    // Runs the same script twice, once to build and once with --report, and carries the overrun
    // captured from the first error over into the pattern for the second output.
    void tooLongStepFailsWithItsOverrun()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        QFETCH(QString, segment);
        QFETCH(int, line);
        const QString path = script(id, text);
        const QString mp3 = m_dir.filePath(id + ".mp3");
        {
            QFile old(mp3); // from an earlier build that fitted
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const Run r = run({ path, mp3 });
        QCOMPARE(r.exit, 1);
        // The path is escaped because its dots would otherwise match any character. The overrun
        // depends on the voice, so it is captured rather than fixed.
        const QRegularExpression error("^" + QRegularExpression::escape(path) + ':'
            + QString::number(line) + ": error: narration " + id + ": " + segment
            + " is (\\d+) ms too long");
        const auto m = error.match(r.err);
        QVERIFY2(m.hasMatch(), qPrintable(r.err));
        QVERIFY2(m.captured(1).toInt() > 0, qPrintable(r.err));
        QVERIFY2(!QFile::exists(mp3), "a failed narration must not leave its old file");

        // The report tells the same overrun as spare time below zero.
        const Run report = run({ "--report", path, m_dir.filePath("report.mp3") });
        QCOMPARE(report.exit, 1);
        // The error says "the intro" where the report's list says "intro"; steps have the same
        // name in both.
        const QString listed = (segment == "the intro" ? "intro" : segment) + ": ";
        // The captured digits go into the pattern, so both runs must agree to the millisecond: an
        // overrun of 120 has to be listed as "-120 ms spare".
        QVERIFY2(report.out.contains(QRegularExpression(QRegularExpression::escape(listed)
                     + "\\d+ ms from \\d+ ms, -" + m.captured(1) + " ms spare")),
            qPrintable(report.out));
    }

    void brokenScriptFailsNamingItsLine_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");

        // A missing step has no line of its own, so the message names the script's last line, here
        // the fifth.
        QTest::newRow("a cued page with a step too few")
            << "20125" << QByteArray("Intro.\n@step 1\nEins.\n@step 2\nZwei.\n")
            << "20125.txt:5: error: narration 20125: the script has 2 steps, the cue table has 3 "
               "cues";
        QTest::newRow("a step on a page without cues")
            << "40100" << QByteArray("Quiz eins.\n\n@step 1\nNein.\n")
            << "40100.txt:3: error: narration 40100: this narration has no cues";
        QTest::newRow("a step whose words make no sound")
            << "20725" << QByteArray("Intro.\n@step 1\n...\n@step 2\nZwei.\n")
            << "20725.txt:2: error: narration 20725: step 1 says nothing";
        QTest::newRow("a page whose words make no sound")
            << "20120" << QByteArray("# Rückmeldung\n...\n")
            << "20120.txt:1: error: narration 20120: the narration says nothing";
        // Caught before the voice speaks: it would stop at the NUL, drop the bad bytes, and
        // spend over a minute on the long text for a recording of hours.
        QTest::newRow("a NUL byte") << "40100" << QByteArray("Frage.\nEins \0 zwei.\n", 20)
                                    << "40100.txt:2: error: narration 40100: a NUL byte";
        // The byte E4 opens a three-byte sequence in UTF-8, but the letter "i" follows, so the
        // text cannot be decoded.
        QTest::newRow("bytes that are not UTF-8")
            << "40105" << QByteArray("Frage.\n\nEurop\xE4isch.\n")
            << "40105.txt:3: error: narration 40105: bytes that are not UTF-8";
        QTest::newRow("a text of 200 KB")
            << "40110" << QByteArray(200000, 'a')
            << "40110.txt:1: error: narration 40110: the words run past 10000 bytes";
    }
    void brokenScriptFailsNamingItsLine()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString mp3 = m_dir.filePath(id + ".mp3");
        const Run r = run({ script(id, text), mp3 });
        QCOMPARE(r.exit, 1);
        // The tool puts the full path in front, while the expected message starts at the file
        // name; hence contains() and not equality.
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No earlier test makes an mp3 of this name, so this shows that none is created; the
        // overrun test plants an old one to show that it is removed.
        QVERIFY(!QFile::exists(mp3));
    }

    void writesAPlainMonoMp3()
    {
        const QString path = script("40100", "Quiz eins.\n\nBitte wählen Sie eine Antwort.\n");
        // Nothing here creates out/Audios, so the tool has to make the folders itself.
        const QString mp3 = m_dir.filePath("out/Audios/40100.mp3");
        const Run r = run({ path, mp3 });
        QCOMPARE(r.exit, 0);
        QCOMPARE(r.err, QString());
        QFile f(mp3);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.size() > 4);
        // Plain char may be signed; without the cast a byte such as 0xFF would turn negative and
        // the shifts and comparisons below would go wrong.
        const auto b = [&](int i) { return quint8(bytes[i]); };
        // Frame header: MPEG-2 layer III without CRC, 48 kbit/s, 22050 Hz, mono.
        QCOMPARE(b(0), quint8(0xFF));
        // In bits 111 10 01 1: the end of the sync word, MPEG-2, layer III, no CRC.
        QCOMPARE(b(1), quint8(0xF3));
        // The third byte holds the bitrate in its upper four bits and the sample rate in the next
        // two. With 0x60 the shift by 4 gives 6, and the shift by 2 masked with 3 gives 0.
        QCOMPARE(b(2) >> 4, 6); // bitrate index 6: 48 kbit/s in MPEG-2
        QCOMPARE((b(2) >> 2) & 3, 0); // 22050 Hz
        QCOMPARE(b(3) >> 6, 3); // single channel
        // No gapless tag ("Xing" or "Info" in the first frame): every decoder then puts the
        // same delay ahead, which the layout takes into account.
        const QByteArray first = bytes.left(200);
        // A frame of 576 samples at 48 kbit/s and 22050 Hz takes about 157 bytes (72 * 48000 /
        // 22050), so 200 bytes cover the whole first frame.
        QVERIFY(!first.contains("Xing") && !first.contains("Info"));
        QVERIFY(!QFile::exists(mp3 + ".part"));

        // The same script gives the same file, so a rebuild changes nothing it need not.
        const QString again = m_dir.filePath("again.mp3");
        QCOMPARE(run({ path, again }).exit, 0);
        QFile g(again);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), bytes);
    }

    void lexiconBesideTheScriptReachesTheVoice()
    {
        const QByteArray swiss = "Der Gerichtshof tagt in Strassburg.\n";
        // The lexicon is found by its folder, so the three scripts can share the id 40100 and
        // differ only in their words and in having a lexicon beside them.
        const QString lexicon = file("said/lexicon.tsv", "# Kopf\nStrassburg\t[[Str'a:sbURk]]\n");
        const QString said = file("said/40100.txt", swiss);
        const QString given = file("given/40100.txt", "Der Gerichtshof tagt in [[Str'a:sbURk]].\n");
        const QString plain = file("plain/40100.txt", swiss);
        for (const QString& s : { said, given, plain })
            QCOMPARE(run({ s, s + ".mp3" }).exit, 0);
        // The lexicon's phonemes are what the voice says, word for word as if written there;
        // without it the voice reads the Swiss spelling its own way.
        QCOMPARE(bytesOf(said + ".mp3"), bytesOf(given + ".mp3"));
        // Without this the equality above would also hold if the phonemes had no effect on the
        // sound.
        QVERIFY(bytesOf(said + ".mp3") != bytesOf(plain + ".mp3"));

        const Run p = run({ "--phonemes", said });
        QCOMPARE(p.exit, 0);
        QCOMPARE(p.err, QString());
        const QStringList lines = p.out.split('\n', Qt::SkipEmptyParts);
        // One segment with one paragraph gives three lines: the heading, the text indented by two
        // spaces, and its phonemes indented by four.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("40100:"));
        QCOMPARE(lines[1], "  " + QString::fromUtf8(swiss).trimmed()); // the script as written
        QVERIFY2(lines[2].startsWith("    ") && lines[2].contains("Str'a:sbURk")
                && !lines[2].contains("[["),
            qPrintable(p.out));
        // With the lexicon gone the same script must lose these phonemes, which shows that they
        // came from that file and not from the voice.
        QVERIFY(QFile::remove(lexicon));
        QVERIFY(!run({ "--phonemes", said }).out.contains("Str'a:sbURk"));
    }

    void phonemesFollowTheSegments()
    {
        const QString path = file("segments/20725.txt",
            "# Seite\nVorweg.\n@step 1\nEins.\n\nZwei Absätze.\n@step 2\nZwei.\n");
        const Run p = run({ "--phonemes", path });
        QCOMPARE(p.exit, 0);
        QStringList heads, texts;
        for (const QString& line : p.out.split('\n', Qt::SkipEmptyParts)) {
            // The indentation tells the lines apart: none for a heading, two spaces for a text,
            // four for phonemes. Phoneme lines are left out here and only counted below.
            if (!line.startsWith(' '))
                heads << line;
            else if (!line.startsWith("    "))
                texts << line.trimmed();
        }
        QCOMPARE(heads, (QStringList { "20725 intro:", "20725 step 1:", "20725 step 2:" }));
        QCOMPARE(texts, (QStringList { "Vorweg.", "Eins.", "Zwei Absätze.", "Zwei." }));
        // One phoneme line for each of the four paragraphs. The multiline option makes ^ match at
        // every line start; without it only the start of the whole output would count.
        QCOMPARE(
            p.out.count(QRegularExpression("^    \\S", QRegularExpression::MultilineOption)), 4);
    }

    void lexiconEntriesNoScriptSaysFailTheCheck()
    {
        const QString lexicon = file("check/lexicon.tsv",
            "Grosse [[gr'o:s@]]\nBianchi [[bj'aNki:]]\n\n# Orte\nLausanne [[lo:z'an]]\n"
            "Strassburg [[Str'a:sbURk]]\n");
        // A word in a comment or in a longer word is not said.
        const QStringList scripts = { file("check/20120.txt", "# Bianchi\nDie Grosse Kammer.\n"),
            file("check/20230.txt", "In Lausanne und Strassburger Luft.\n") };
        const Run r = run(QStringList { "--check-lexicon" } + scripts);
        QCOMPARE(r.exit, 1);
        // The whole output is compared, so Grosse and Lausanne must go unmentioned: being said in
        // one of the scripts is enough.
        QCOMPARE(r.err,
            lexicon + ":2: error: \"Bianchi\" is said in none of the 2 scripts\n" + lexicon
                + ":6: error: \"Strassburg\" is said in none of the 2 scripts\n");

        // Overwrites the lexicon in place with just the two words that are said; the scripts stay
        // as they are.
        file("check/lexicon.tsv", "Grosse [[gr'o:s@]]\nLausanne [[lo:z'an]]\n");
        const Run fixed = run(QStringList { "--check-lexicon" } + scripts);
        QCOMPARE(fixed.err, QString());
        QCOMPARE(fixed.exit, 0);

        // A script that the check cannot read is named itself.
        const QString broken = file("check/20300.txt", "Text.\n@pause\n");
        const Run r2 = run(QStringList { "--check-lexicon" } + scripts + QStringList { broken });
        QCOMPARE(r2.exit, 1);
        QVERIFY2(r2.err.startsWith(broken + ":2: error: narration 20300: unknown marker"),
            qPrintable(r2.err));
    }

    void brokenLexiconFailsNamingItsLine()
    {
        // The second line has a word but nothing after it. The script says both words, so the
        // fault lies in the lexicon alone.
        const QString lexicon = file("broken/lexicon.tsv", "Grosse [[gr'o:s@]]\nKammer\n");
        const QString path = file("broken/40100.txt", "Die Grosse Kammer.\n");
        const QString mp3 = path + ".mp3";
        const QString message = lexicon + ":2: error: \"Kammer\" has nothing to say\n";
        // Each way of calling the tool reads the lexicon and must stop with the very same message.
        for (const QStringList& args :
            { QStringList { path, mp3 }, { "--phonemes", path }, { "--check-lexicon", path } }) {
            const Run r = run(args);
            QCOMPARE(r.exit, 1);
            QCOMPARE(r.err, message);
        }
        QVERIFY(!QFile::exists(mp3));
    }

    void aLexiconThatIsNoFileFails()
    {
        const QString lexicon = m_dir.filePath("folder-lexicon/lexicon.tsv");
        // Makes a folder under the name the tool looks for as a file; the script is then written
        // beside it.
        QVERIFY(QDir().mkpath(lexicon));
        const QString path = file("folder-lexicon/40100.txt", "Die Grosse Kammer.\n");
        const QString mp3 = path + ".mp3";
        for (const QStringList& args :
            { QStringList { path, mp3 }, { "--phonemes", path }, { "--check-lexicon", path } }) {
            const Run r = run(args);
            QCOMPARE(r.exit, 1);
            // No line number here, as there is no line to blame.
            QCOMPARE(r.err, lexicon + ": error: the lexicon is a folder, not a file\n");
        }
        QVERIFY(!QFile::exists(mp3));
    }

    void wrongCallsShowTheUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no arguments") << QStringList {};
        QTest::newRow("no output") << QStringList { "x.txt" };
        QTest::newRow("an unknown option") << QStringList { "--fast", "x.txt", "x.mp3" };
        QTest::newRow("phonemes without a script") << QStringList { "--phonemes" };
        QTest::newRow("phonemes with an output") << QStringList { "--phonemes", "x.txt", "x.mp3" };
        QTest::newRow("phonemes and a report") << QStringList { "--report", "--phonemes", "x.txt" };
        QTest::newRow("a lexicon check without scripts") << QStringList { "--check-lexicon" };
    }
    void wrongCallsShowTheUsage()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        // x.txt is not created by these tests, and a missing script gives exit code 1; a 2
        // therefore shows that the arguments are judged before the script is read.
        QCOMPARE(r.exit, 2);
        QVERIFY2(r.err.startsWith("usage: course-narrate"), qPrintable(r.err));
    }

    void aScriptThatIsNoFileFailsSayingWhat_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "cannot read the script: No such file";
        QTest::newRow("a folder") << "folder"
                                  << "the script is a folder, not a file";
        QTest::newRow("a FIFO") << "fifo"
                                << "the script is not a plain file";
    }
    void aScriptThatIsNoFileFailsSayingWhat()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // One folder for each kind, because the three rows use the same script name. For "missing"
        // the folder stays empty.
        const QString folder = m_dir.filePath(kind);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/20125.txt";
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Nobody writes to the FIFO, so a plain blocking open for reading would wait until the
        // helper's 60 seconds are over and give -1 instead of 1.
        const Run r = run({ path, m_dir.filePath(kind + ".mp3") });
        QCOMPARE(r.exit, 1);
        QVERIFY2(
            r.err.startsWith(path + ": error: narration 20125: " + message), qPrintable(r.err));
        QVERIFY(!QFile::exists(m_dir.filePath(kind + ".mp3")));
    }
};

// No GUI application is created, so the test runs without a display; QProcess needs only the core
// application.
QTEST_GUILESS_MAIN(TestNarrate)
#include "tst_narrate.moc"
