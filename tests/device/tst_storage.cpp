#include "FolderRights.h"
#include "StorageDouble.h"
#include "device/qt/QtStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using doubles::StorageDouble;
using stage::device::QtStorage;
using stage::device::Storage;

namespace {
enum class Impl { Qt, Double };

const QString WorkState = QStringLiteral("WorkState.dat");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

/// Limits the size of files this process may write, for as long as it lives; a write past
/// the limit then fails as on a full disk (also for root, whom folder rights do not stop).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestStorage : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_home;

    std::unique_ptr<Storage> make(Impl impl)
    {
        if (impl == Impl::Qt)
            return std::make_unique<QtStorage>();
        return std::make_unique<StorageDouble>();
    }
    static void addImplRows(const char* what, const std::function<void(QTestData&)>& values)
    {
        for (auto [impl, name] :
            { std::pair { Impl::Qt, "Qt" }, std::pair { Impl::Double, "double" } }) {
            QTestData& row = QTest::newRow(qPrintable(QString("%1: %2").arg(name, what))) << impl;
            values(row);
        }
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("EMRK-Test");
        QCoreApplication::setApplicationName("tst_storage");
    }
    // Each test gets a data home of its own.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

    void theFolderIsTheAppsOwn()
    {
        QtStorage storage;
        const QString folder = m_home->path() + "/EMRK-Test/tst_storage";
        QCOMPARE(storage.folder(), folder);
        QVERIFY(!QFileInfo::exists(folder)); // made on the first write
        QVERIFY(storage.writeAll(WorkState, "9"));
        QCOMPARE(fileBytes(folder + "/" + WorkState), QByteArray("9"));
    }

    void writesExactlyTheTextsUtf8Bytes_data()
    {
        QTest::addColumn<Impl>("impl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const QString digits = "9" + QString(83, '0');
        addImplRows("a work-state string is one byte a digit",
            [&](QTestData& r) { r << digits << digits.toLatin1(); });
        addImplRows("umlauts in UTF-8 without a byte-order mark", [](QTestData& r) {
            r << QString::fromUtf8("Grüezi")
              << QByteArray("Gr\xC3\xBC"
                            "ezi");
        });
        addImplRows("an empty text makes an empty file",
            [](QTestData& r) { r << QString() << QByteArray(); });
        addImplRows("a line end only where the text has one", [](QTestData& r) {
            r << "a\n" << QByteArray("a\n");
        });
    }
    void writesExactlyTheTextsUtf8Bytes()
    {
        QFETCH(Impl, impl);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        auto storage = make(impl);
        QVERIFY(storage->writeAll(WorkState, "a much longer content that the write must replace"));
        QVERIFY(storage->writeAll(WorkState, text));
        QVERIFY(storage->exists(WorkState));
        QCOMPARE(storage->readAll(WorkState), text);
        if (impl == Impl::Qt)
            QCOMPARE(
                fileBytes(static_cast<QtStorage&>(*storage).folder() + "/" + WorkState), bytes);
        else
            QCOMPARE(static_cast<StorageDouble&>(*storage).bytes(WorkState), bytes);
    }

    void aMissingFileIsEmpty_data()
    {
        QTest::addColumn<Impl>("impl");
        addImplRows("never written", [](QTestData&) {});
    }
    void aMissingFileIsEmpty()
    {
        QFETCH(Impl, impl);
        auto storage = make(impl);
        QVERIFY(!storage->exists(WorkState));
        QCOMPARE(storage->readAll(WorkState), QString());
        QVERIFY(storage->readAll(WorkState).isEmpty());
    }

    void namesWithAPathAreRefused_data()
    {
        QTest::addColumn<Impl>("impl");
        QTest::addColumn<QString>("name");
        for (const char* name :
            { "../WorkState.dat", "sub/WorkState.dat", "/tmp/WorkState.dat", "..", ".", "" })
            addImplRows(
                qPrintable(QString("\"%1\"").arg(name)), [&](QTestData& r) { r << QString(name); });
    }
    void namesWithAPathAreRefused()
    {
        QFETCH(Impl, impl);
        QFETCH(QString, name);
        auto storage = make(impl);
        QVERIFY(!storage->writeAll(name, "9"));
        QVERIFY(!storage->exists(name));
        QCOMPARE(storage->readAll(name), QString());
        QVERIFY(!QFileInfo::exists(m_home->path() + "/EMRK-Test/WorkState.dat"));
    }

    void aFailedWriteKeepsTheOldContent_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a read-only folder") << "read-only";
        QTest::newRow("a disk that takes no more bytes") << "size limit";
        QTest::newRow("the double told to fail") << "double";
    }
    void aFailedWriteKeepsTheOldContent()
    {
        QFETCH(QString, fault);
        const QString old = "9000";
        const QString next = "99" + QString(82, '0');
        if (fault == "double") {
            StorageDouble storage;
            QVERIFY(storage.writeAll(WorkState, old));
            storage.setWritesFail(true);
            QVERIFY(!storage.writeAll(WorkState, next));
            QCOMPARE(storage.readAll(WorkState), old);
            return;
        }
        QtStorage storage;
        QVERIFY(storage.writeAll(WorkState, old));
        bool wrote = true;
        if (fault == "read-only") {
            QVERIFY(QFile::setPermissions(storage.folder(), QFile::ReadOwner | QFile::ExeOwner));
            {
                FolderRightsHoldForRoot rights;
                QVERIFY(rights.holds());
                wrote = storage.writeAll(WorkState, next);
            }
            QFile::setPermissions(
                storage.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            FileSizeLimit limit(old.size());
            wrote = storage.writeAll(WorkState, next);
        }
        QVERIFY(!wrote);
        QCOMPARE(storage.readAll(WorkState), old);
        // No temporary file is left behind beside it.
        QCOMPARE(QDir(storage.folder()).entryList(QDir::Files), QStringList { WorkState });
    }

    void aFolderThatCannotBeMadeFailsTheWrite()
    {
        QFile blocker(m_home->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QtStorage storage(blocker.fileName() + "/app");
        QVERIFY(!storage.writeAll(WorkState, "9"));
        QVERIFY(!storage.exists(WorkState));
    }
};

QTEST_MAIN(TestStorage)
#include "tst_storage.moc"
