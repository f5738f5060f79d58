#include "device/qt/ModuleServices.h"
#include "events/Lifetime.h"
#include "time/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using stage::Clock;
using stage::Lifetime;
using stage::device::makeModuleSound;

namespace {
const QString Module = QStringLiteral(COURSE_BINARY_DIR "/app/course-services.so");
const QString Narration = QStringLiteral(COURSE_BINARY_DIR "/app/content/Audios/20125.mp3");
} // namespace

// The services module on a media framework that starts but cannot play: no plugins at all,
// or every plugin but the one that plays. Qt's player would crash in its constructor there;
// the module must find it out first and leave the course silent, as without the module.
// Which of the two the run poses comes from COURSE_TEST_PLUGINS ("none" or
// "all-but-playback"), since the framework reads its plugins once per process.
class TestNoMediaPlayback : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString pose = qEnvironmentVariable("COURSE_TEST_PLUGINS");
        const QString plugins = m_dir.filePath("plugins");
        QVERIFY(QDir().mkpath(plugins));
        if (pose == u"all-but-playback") {
            const QString system = QStringLiteral(COURSE_GST_PLUGIN_DIR);
            const QFileInfoList all = QDir(system).entryInfoList({ "*.so" }, QDir::Files);
            QVERIFY2(all.size() > 10, qPrintable(system));
            bool leftOut = false;
            for (const QFileInfo& plugin : all) {
                if (plugin.fileName() == u"libgstplayback.so")
                    leftOut = true;
                else
                    QVERIFY(QFile::link(plugin.filePath(), plugins + u'/' + plugin.fileName()));
            }
            QVERIFY(leftOut);
        } else {
            QCOMPARE(pose, QStringLiteral("none"));
        }
        // Read before the module starts the framework, which happens at its first sound.
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", plugins.toLocal8Bit());
        qputenv("GST_PLUGIN_PATH_1_0", plugins.toLocal8Bit());
        qputenv("GST_REGISTRY_1_0", m_dir.filePath("registry.bin").toLocal8Bit());
        qputenv("GST_REGISTRY_FORK", "no");
    }

    void theCourseGoesOnSilentAndSaysWhy()
    {
        QVERIFY2(QFileInfo::exists(Narration), qPrintable(Narration));
        Clock clock;
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^no sound: GStreamer has no element \"(playbin|uridecodebin)\""));
        auto sound = makeModuleSound(clock, Module);
        QVERIFY(sound);
        Lifetime owner;
        QList<bool> reports;
        sound->load(Narration, owner.guard(), [&](bool ok) { reports << ok; });
        sound->play(owner.guard(), [&] { reports << true; });
        QVERIFY(reports.isEmpty()); // never inside the call
        clock.step();
        QCOMPARE(reports, QList<bool> { false });
        QVERIFY(!sound->isPlaying());
    }
};

QTEST_MAIN(TestNoMediaPlayback)
#include "tst_nomediaplayback.moc"
