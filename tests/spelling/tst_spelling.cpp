#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(COURSE_SOURCE_DIR);
/// Debian's Swiss German dictionary ("frami" version, from hunspell-de-ch-frami).
const QString Dictionary = QStringLiteral("de_CH_frami");

/// One text as the learner reads or hears it, and where it stands.
struct Text {
    QString where;
    QString text;
};

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

/// The words of the course's list: one a line, "#" starts a comment.
QStringList projectWords()
{
    QStringList words;
    for (const QString& line : readAll(SourceDir + "/tests/spelling/words.txt").split('\n')) {
        const QString w = line.trimmed();
        if (!w.isEmpty() && !w.startsWith('#'))
            words << w;
    }
    return words;
}

/// Spelt-out numbers ("neunzehnhundertvierundsiebzig", "achtundzwanzigsten") are built
/// freely from a few parts, more than any dictionary lists; a typo in one breaks the pattern.
bool isNumberWord(const QString& word)
{
    static const QRegularExpression number(
        QStringLiteral("^(ein|eins|zwei|drei|vier|fünf|sech|sechs|sieb|sieben|acht|neun|zehn|"
                       "elf|zwölf|zwanzig|dreissig|zig|hundert|tausend|und)+"
                       "(s?te[nmrs]?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return number.match(word).hasMatch();
}

/// The words of a text as Hunspell is to see them: markup, line breaks and the feedback's
/// separator out, web addresses left out, non-breaking spaces and hyphens made plain.
QString forChecking(QString text)
{
    static const QRegularExpression markup(QStringLiteral("</?b>|[|\n]"));
    static const QRegularExpression address(
        QStringLiteral("(https?://)?([\\w-]+\\.)+(ch|org|int|com|net|eu)\\b(/\\S*)?"),
        QRegularExpression::UseUnicodePropertiesOption);
    text.replace(markup, QStringLiteral(" "));
    text.replace(address, QStringLiteral(" "));
    text.replace(QChar(0x00A0), ' ');
    text.replace(QChar(0x2011), '-');
    return text;
}

/// Hunspell run once over many texts: the words it does not know, text by text.
class Speller {
public:
    explicit Speller(const QStringList& ownWords)
    {
        QFile list(m_dir.filePath("words.dic"));
        if (!m_dir.isValid() || !list.open(QIODevice::WriteOnly))
            qFatal("cannot write the personal word list");
        list.write(ownWords.join('\n').toUtf8() + '\n');
    }

    /// One list per text; empty when it is spelt right. Fails with Hunspell's own message
    /// when Hunspell or its dictionary is missing.
    QList<QStringList> unknownWords(const QList<Text>& texts, QString* problem) const
    {
        QStringList input;
        for (const Text& t : texts) // "^": every line is text, never one of Hunspell's commands
            input << '^' + forChecking(t.text);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.start("hunspell",
            { "-a", "-i", "UTF-8", "-d", Dictionary, "-p", m_dir.filePath("words.dic") });
        if (!p.waitForStarted()) {
            *problem = "cannot start hunspell (the package hunspell): " + p.errorString();
            return {};
        }
        p.write(input.join('\n').toUtf8() + '\n');
        p.closeWriteChannel();
        p.waitForFinished(120000);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *problem = "hunspell -d " + Dictionary
                + " failed: " + QString::fromUtf8(p.readAllStandardError());
            return {};
        }
        // After its banner, Hunspell answers each line with a line per word and a blank line.
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        lines.removeFirst();
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast(); // the output's own last line break
        QList<QStringList> unknown(1);
        for (const QString& line : lines) {
            if (line.isEmpty()) {
                unknown.append(QStringList {});
                continue;
            }
            if (!line.startsWith('&') && !line.startsWith('#'))
                continue; // known as it is, by its stem or as a compound
            QString word = line.section(' ', 1, 1);
            if (word.endsWith('.'))
                word.chop(1); // a full stop that Hunspell took into the word
            if (!isNumberWord(word))
                unknown.back() << word;
        }
        unknown.removeLast(); // after the last text's blank line
        if (unknown.size() != texts.size())
            *problem = QString("hunspell answered %1 texts for %2")
                           .arg(unknown.size())
                           .arg(texts.size());
        return unknown;
    }

private:
    QTemporaryDir m_dir;
};

void collectTexts(const QJsonValue& v, const QString& where, QList<Text>& out)
{
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            collectTexts(e, where, out);
        return;
    }
    const QJsonObject o = v.toObject();
    if (o.value("type") == QLatin1String("text") && o.value("text").isString())
        out.append({ where, o.value("text").toString() });
    for (auto it = o.begin(); it != o.end(); ++it)
        collectTexts(it.value(), where, out);
}

/// Every text part of the artwork, named by its file and symbol.
QList<Text> artworkTexts()
{
    QList<Text> texts;
    const QDir dir(SourceDir + "/assets/artwork");
    for (const QString& name : dir.entryList({ "*.json" }, QDir::Files)) {
        const QJsonObject symbols
            = QJsonDocument::fromJson(readAll(dir.filePath(name)).toUtf8())["symbols"].toObject();
        for (auto it = symbols.begin(); it != symbols.end(); ++it)
            collectTexts(it.value(), "assets/artwork/" + name + ", " + it.key(), texts);
    }
    return texts;
}

/// Every spoken line of the narration scripts (not the comments, not the step markers).
QList<Text> scriptTexts()
{
    QList<Text> texts;
    const QDir dir(SourceDir + "/assets/narration");
    for (const QString& name : dir.entryList({ "*.txt" }, QDir::Files)) {
        const QStringList lines = readAll(dir.filePath(name)).split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (!line.isEmpty() && !line.startsWith('#') && !line.startsWith('@'))
                texts.append({ QString("assets/narration/%1:%2").arg(name).arg(i + 1), line });
        }
    }
    return texts;
}

} // namespace

// The spelling of what the course shows and says: Swiss German as the dictionary has it,
// with the course's short list of names and terms.
class TestSpelling : public QObject {
    Q_OBJECT

    Speller m_speller { projectWords() };

    void checkAll(const QList<Text>& texts)
    {
        QVERIFY(!texts.isEmpty());
        QString problem;
        const QList<QStringList> unknown = m_speller.unknownWords(texts, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QStringList faults;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (!unknown[i].isEmpty())
                faults << texts[i].where + ": «" + unknown[i].join("», «")
                        + "» in: " + texts[i].text;
        }
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }

private slots:
    void judgesWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("unknown");

        QTest::newRow("Swiss spelling")
            << "Die Grosse Kammer in Strassburg ist rechtmässig." << QStringList {};
        QTest::newRow("the sharp s") << "Die Große Kammer." << QStringList { "Große" };
        QTest::newRow("typos, also at a full stop")
            << "Der Gerichtshoff urteilt. Er tagt in Strasburg."
            << QStringList { "Gerichtshoff", "Strasburg" };
        QTest::newRow("spelt-out numbers, and a typo in one")
            << "Am achtundzwanzigsten November neunzehnhundertvierundsiebzig, nicht "
               "neunzehnhundertvierundsiebzg."
            << QStringList { "neunzehnhundertvierundsiebzg" };
        QTest::newRow("the course's own words, and a slip in one")
            << "Perinçek, Vukota-Bojić und die EMRK, nicht Vukota-Bojic."
            << QStringList { "Vukota-Bojic" };
        QTest::newRow("markup, web addresses and non-breaking signs")
            << "<b>Links</b>|humanrights.ch, www.example.org und espeak\u2011ng, SR\u00a00.101."
            << QStringList {};
    }
    void judgesWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, unknown);
        QString problem;
        const QList<QStringList> found = m_speller.unknownWords({ { "row", text } }, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(found, QList<QStringList> { unknown });
    }

    void artworkTextsAreSpeltRight() { checkAll(artworkTexts()); }
    void scriptsAreSpeltRight() { checkAll(scriptTexts()); }

    // The list holds only what the dictionary lacks, so that it stays short and cannot hide
    // a word that the dictionary would have caught misspelt.
    void projectWordsAreUnknownToTheDictionary()
    {
        const QStringList words = projectWords();
        QList<Text> texts;
        for (const QString& w : words)
            texts.append({ w, w });
        const Speller plain({});
        QString problem;
        const QList<QStringList> unknown = plain.unknownWords(texts, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QStringList known;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (unknown[i].isEmpty())
                known << words[i];
        }
        QVERIFY2(known.isEmpty(), qPrintable("the dictionary knows: " + known.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
