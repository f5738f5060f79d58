#include "numbers.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace stage;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void unsignedCut_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("fraction goes toward zero") << 400.9 << 400u;
        QTest::newRow("minus one wraps to the top") << -1.0 << 4294967295u;
        QTest::newRow("negative fraction cuts before wrapping") << -1.5 << 4294967295u;
        QTest::newRow("small negative fraction is zero") << -0.4 << 0u;
        QTest::newRow("two to the 32 plus three wraps") << 4294967299.0 << 3u;
        QTest::newRow("two to the 32 plus five wraps") << 4294967301.0 << 5u;
        QTest::newRow("largest unsigned stays") << 4294967295.0 << 4294967295u;
        QTest::newRow("negative cap -20 wraps far up") << -20.0 << 4294967276u;
        QTest::newRow("NaN is zero") << std::numeric_limits<double>::quiet_NaN() << 0u;
        QTest::newRow("infinity is zero") << std::numeric_limits<double>::infinity() << 0u;
        QTest::newRow("minus infinity is zero") << -std::numeric_limits<double>::infinity() << 0u;
        QTest::newRow("huge value wraps modulo 2^32") << 1e20 << static_cast<quint32>(1661992960u);
    }
    void unsignedCut()
    {
        QFETCH(double, value);
        QFETCH(quint32, expected);
        QCOMPARE(toU32(value), expected);
    }

    void signedCut_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("negative fraction toward zero") << -13.6 << -13;
        QTest::newRow("small negative is zero") << -0.4 << 0;
        QTest::newRow("positive fraction toward zero") << 652.5 << 652;
        QTest::newRow("past the top wraps negative")
            << 2147483648.0 << std::numeric_limits<qint32>::min();
        QTest::newRow("NaN is zero") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void signedCut()
    {
        QFETCH(double, value);
        QFETCH(qint32, expected);
        QCOMPARE(toI32(value), expected);
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("version digit and point") << "7." << 7u;
        QTest::newRow("two digits") << "10" << 10u;
        QTest::newRow("digit and letter is no number") << "7a" << 0u;
        QTest::newRow("empty is zero") << "" << 0u;
        QTest::newRow("letters are zero") << "ab" << 0u;
        QTest::newRow("decimal cuts") << "6.1" << 6u;
    }
    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(quint32, expected);
        QCOMPARE(textToU32(text), expected);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole value has no point") << 1024.0 << "1024";
        QTest::newRow("negative whole") << -3.0 << "-3";
        QTest::newRow("fraction kept") << 119.18 << "119.18";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(numberToText(value), expected);
    }

    void pickIndexNeverReadsPastTheEnd_data()
    {
        QTest::addColumn<double>("uniform");
        QTest::addColumn<quint32>("n");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("zero picks the first") << 0.0 << 15u << 0u;
        QTest::newRow("just below one picks the last") << 0.99999 << 15u << 14u;
        QTest::newRow("a source that returns one is clamped") << 1.0 << 15u << 14u;
        QTest::newRow("middle") << 0.5 << 10u << 5u;
    }
    void pickIndexNeverReadsPastTheEnd()
    {
        QFETCH(double, uniform);
        QFETCH(quint32, n);
        QFETCH(quint32, expected);
        QCOMPARE(pickIndex(uniform, n), expected);
    }

    void defaultRandomRepeatsAfterSeed()
    {
        seedDefaultRandom(42);
        auto r = defaultRandom();
        const double a = r(), b = r();
        seedDefaultRandom(42);
        QCOMPARE(r(), a);
        QCOMPARE(r(), b);
        for (int i = 0; i < 1000; ++i) {
            const double v = r();
            QVERIFY(v >= 0.0 && v < 1.0);
        }
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
