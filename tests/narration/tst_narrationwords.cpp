#include "Lexicon.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString ScriptFolder = QStringLiteral(COURSE_SOURCE_DIR "/assets/narration");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

/// Runs a program on `input` in a UTF-8 locale; its output, or a failure in `problem`.
QString run(const QString& program, const QStringList& args, const QString& input, QString* problem)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *problem = program + " failed: " + p.errorString() + " "
            + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// What espeak-ng's German voice says for `text`, as its phonemes.
QString phonemesOf(const QString& text, QString* problem)
{
    return run("espeak-ng", { "-v", "de", "-q", "-x", text }, {}, problem).trimmed();
}

/// The words of every spoken line of the scripts.
QStringList spokenWords()
{
    static const QRegularExpression word(
        QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> words;
    for (const QString& name : QDir(ScriptFolder).entryList({ "*.txt" }, QDir::Files)) {
        for (const QString& l : QString::fromUtf8(readAll(ScriptFolder + '/' + name)).split('\n')) {
            const QString line = l.trimmed();
            if (line.startsWith('#') || line.startsWith('@'))
                continue;
            for (auto it = word.globalMatch(line); it.hasNext();)
                words.insert(it.next().captured());
        }
    }
    QStringList sorted(words.begin(), words.end());
    sorted.sort();
    return sorted;
}

void spellSharp(const QString& rest, const QString& done, QStringList& out)
{
    const qsizetype i = rest.indexOf("ss");
    if (i < 0) {
        out << done + rest;
        return;
    }
    spellSharp(rest.mid(i + 2), done + rest.left(i) + QChar(0x00DF), out);
    spellSharp(rest.mid(i + 1), done + rest.left(i + 1), out);
}

/// Every spelling of `word` with one or more of its "ss" written "ß".
QStringList sharpSpellings(const QString& word)
{
    QStringList out;
    spellSharp(word, {}, out);
    out.removeDuplicates();
    out.removeAll(word);
    return out;
}

} // namespace

// What the voice says for the course's words: every phoneme of the lexicon is one the voice
// knows, and no Swiss "ss" after a long vowel reaches the voice read short.
class TestNarrationWords : public QObject {
    Q_OBJECT

    narration::Lexicon m_lexicon;

private slots:
    void initTestCase()
    {
        m_lexicon = narration::Lexicon::parse(readAll(ScriptFolder + "/lexicon.tsv").toStdString());
        QVERIFY(!m_lexicon.entries().empty());
    }

    // espeak-ng drops a phoneme it does not know without a word ("o~" becomes "o"), so what
    // it says must be what the entry gives, up to where it puts the stress marks.
    void lexiconPhonemesAreTheVoices()
    {
        const auto unstressed = [](QString p) { return p.remove('\'').remove(','); };
        QStringList faults;
        for (const narration::LexiconEntry& e : m_lexicon.entries()) {
            const QString say = QString::fromStdString(e.say);
            if (!say.startsWith("[["))
                continue;
            QString problem;
            const QString said = phonemesOf(say, &problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (unstressed(said) != unstressed(say.mid(2, say.size() - 4)))
                faults << QString("lexicon.tsv:%1: %2 is said %3").arg(e.line).arg(say, said);
        }
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }

    // A word whose "ss" spelling is not standard German but whose "ß" spelling is (Debian's
    // German dictionary tells) has a long vowel before it; where the voice reads the "ss"
    // spelling otherwise than the "ß" one, the lexicon must say the word.
    void longVowelsBeforeSwissSsAreInTheLexicon()
    {
        QStringList words;
        for (const QString& w : spokenWords()) {
            if (w.contains("ss"))
                words << w;
        }
        QVERIFY(!words.isEmpty());
        QStringList asked = words;
        for (const QString& w : words)
            asked << sharpSpellings(w);
        QString problem;
        const QString unknownText = run(
            "hunspell", { "-l", "-i", "UTF-8", "-d", "de_DE" }, asked.join('\n') + '\n', &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList unknownList = unknownText.split('\n', Qt::SkipEmptyParts);
        const QSet<QString> unknown(unknownList.begin(), unknownList.end());

        QStringList faults;
        for (const QString& w : words) {
            if (!unknown.contains(w) || m_lexicon.say(w.toStdString()) != w.toStdString())
                continue;
            for (const QString& sharp : sharpSpellings(w)) {
                if (unknown.contains(sharp))
                    continue;
                const QString swiss = phonemesOf(w, &problem), german = phonemesOf(sharp, &problem);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
                if (swiss != german)
                    faults << QString(
                        "«%1» is said %2, as «%3» %4: give it an entry in lexicon.tsv")
                                  .arg(w, swiss, sharp, german);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }

    void sharpSpellingsCoverEachSs_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("spellings");
        QTest::newRow("one") << "Strasse" << QStringList { "Straße" };
        QTest::newRow("two") << "Strassenmass"
                             << QStringList { "Straßenmass", "Strassenmaß", "Straßenmaß" };
        QTest::newRow("three s in a row") << "Vertragsstaat" << QStringList { "Vertragßtaat" };
        QTest::newRow("four s in a row: either pair or both")
            << "Fussssohle" << QStringList { "Fußssohle", "Fusßsohle", "Fussßohle", "Fußßohle" };
        QTest::newRow("none") << "Kammer" << QStringList {};
    }
    void sharpSpellingsCoverEachSs()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, spellings);
        QStringList got = sharpSpellings(word);
        got.sort();
        spellings.sort();
        QCOMPARE(got, spellings);
    }
};

QTEST_GUILESS_MAIN(TestNarrationWords)
#include "tst_narrationwords.moc"
