#include "DriverScript.h"

#include "DriverCommand.h"

#include "Course.h"
#include "Harness.h"
#include "NetProbeDouble.h"
#include "ScreenParts.h"
#include "SoundDouble.h"
#include "display/DisplayObject.h"
#include "numbers.h"

#include <QJsonDocument>

DriverScript::DriverScript(QTextStream& out, QTextStream& err)
    : m_harness(std::make_unique<Harness>())
    , m_out(out)
    , m_err(err)
{
}

DriverScript::~DriverScript() = default;

QString DriverScript::help()
{
    return QStringLiteral(
        "course-driver: runs the course headless from a script on standard input,\n"
        "one command a line; '#' starts a comment. Before boot:\n"
        "  device android|ios6|ios7|ios10|windows|desktop   the device to pose as (android)\n"
        "  size W H            display size in physical pixels (1080 1920)\n"
        "  seed N              seed the course's random draws (the quiz), for a replay\n"
        "  boot                start the course\n"
        "Before or after boot:\n"
        "  mute ID|all         from now on the narration ID (a page or feedback id), or\n"
        "                      every narration, fails to load as a missing file does\n"
        "Then:\n"
        "  advance MS          let time pass\n"
        "  jump PAGEID         go to a page directly\n"
        "  tap PATH            tap a part by instance names, e.g. screen.navNEXT\n"
        "  tapxy X Y           tap a display point\n"
        "  press X Y | move X Y | release X Y   one finger (or the mouse) step by step\n"
        "  swipe left|right    a quick stroke across the screen\n"
        "  pinch FACTOR        two fingers spreading (>1) or closing (<1)\n"
        "  pan DX DY           two fingers moving together\n"
        "  key back|home|any   a device key\n"
        "  resize W H          the display changes size (a rotation; on iOS a turn waits\n"
        "                      while the learner types)\n"
        "  type TEXT           type into the text input on screen\n"
        "  done                press the return key of the text input on screen\n"
        "  online on|off       whether the web answers the course's probes (off)\n"
        "  where PATH          print a part's box on the display: x y width height\n"
        "  state               print the course's state as one JSON line\n"
        "  parts               print every visible text, picture and button of the screen\n"
        "                      (the page, its overlays, the bars), bottom first, one a line:\n"
        "                      KIND PATH X Y W H, KIND text, picture or button, PATH the\n"
        "                      instance names from the stage down ('-' for an unnamed one),\n"
        "                      the box in display pixels: a text's drawn lines, a picture's\n"
        "                      drawn (not transparent) pixels; the bar buttons and the next\n"
        "                      strip with its arrows are buttons\n"
        "  shot FILE.png       render the screen to a PNG file\n"
        "  quit                stop here\n"
        "Errors go to standard error with the line number; the exit code is then 2.\n");
}

bool DriverScript::fail(int number, const QString& message)
{
    m_err << "line " << number << ": " << message << Qt::endl;
    return false;
}

bool DriverScript::needBoot(int number, const QString& command)
{
    if (m_harness->booted())
        return true;
    return fail(
        number, command + QStringLiteral(": the course is not booted yet (use 'boot' first)"));
}

int DriverScript::run(QTextStream& in)
{
    int number = 0;
    while (!in.atEnd() && !m_quit) {
        const QString line = in.readLine();
        if (!runLine(line, ++number))
            return 2;
    }
    m_out.flush();
    return 0;
}

bool DriverScript::runLine(const QString& raw, int number)
{
    const DriverLine read = readDriverLine(raw);
    if (!read.error.isEmpty())
        return fail(number, read.error);
    if (!read.command)
        return true;
    return runCommand(*read.command, number);
}

bool DriverScript::runCommand(const DriverCommand& c, int number)
{
    using Kind = DriverCommand::Kind;
    if (c.needsBoot() && !needBoot(number, c.word()))
        return false;

    switch (c.kind) {
    case Kind::Device:
        if (m_harness->booted())
            return fail(number, QStringLiteral("device: set it before boot"));
        m_harness->setDevice(*Harness::poseNamed(c.text));
        break;
    case Kind::Size:
        if (m_harness->booted())
            return fail(number, QStringLiteral("size: set it before boot, or use resize"));
        m_harness->setSize({ static_cast<int>(c.a), static_cast<int>(c.b) });
        break;
    case Kind::Seed:
        if (m_harness->booted())
            return fail(number, QStringLiteral("seed: set it before boot"));
        stage::seedDefaultRandom(static_cast<std::uint64_t>(c.a));
        break;
    case Kind::Mute:
        if (c.text == QLatin1String("all"))
            m_harness->sound().setAllMissing();
        else
            m_harness->sound().setMissingName(c.text);
        break;
    case Kind::Resize:
        m_harness->resize({ static_cast<int>(c.a), static_cast<int>(c.b) });
        break;
    case Kind::Boot:
        if (m_harness->booted())
            return fail(number, QStringLiteral("boot: the course is already booted"));
        if (!m_harness->boot())
            return fail(number, QStringLiteral("boot: ") + m_harness->bootProblem());
        break;
    case Kind::Quit:
        m_quit = true;
        break;
    case Kind::Help:
        m_out << help();
        break;
    case Kind::Advance:
        m_harness->advance(c.a);
        break;
    case Kind::Jump:
        if (!m_harness->jump(c.text))
            return fail(number, QStringLiteral("jump: the course has no player to jump with"));
        break;
    case Kind::Tap:
        if (!m_harness->tap(c.text))
            return fail(number, QStringLiteral("tap: no visible part at '%1'").arg(c.text));
        break;
    case Kind::TapXY:
        m_harness->tapAt({ c.a, c.b });
        break;
    case Kind::Press:
        m_harness->press({ c.a, c.b });
        break;
    case Kind::Move:
        m_harness->move({ c.a, c.b });
        break;
    case Kind::Release:
        m_harness->release({ c.a, c.b });
        break;
    case Kind::Swipe:
        m_harness->swipe(c.text == QLatin1String("left") ? -1 : 1);
        break;
    case Kind::Pinch:
        m_harness->pinch(c.a);
        break;
    case Kind::Pan:
        m_harness->pan(c.a, c.b);
        break;
    case Kind::Key: {
        using K = stage::KeyEvent::Key;
        m_harness->key(c.text == QLatin1String("back") ? K::Back
                : c.text == QLatin1String("home")      ? K::Home
                                                       : K::Other);
        break;
    }
    case Kind::Type:
        if (!m_harness->type(c.text))
            return fail(number, QStringLiteral("type: no text input is on screen"));
        break;
    case Kind::Done:
        if (!m_harness->pressReturn())
            return fail(number, QStringLiteral("done: no text input is on screen"));
        break;
    case Kind::Online:
        m_harness->netProbe().setDefaultReachable(c.text == QLatin1String("on"));
        break;
    case Kind::Where: {
        stage::DisplayObject* part = m_harness->find(c.text);
        if (!part)
            return fail(number, QStringLiteral("where: no visible part at '%1'").arg(c.text));
        const QRectF box = part->getBounds(nullptr);
        m_out << box.x() << ' ' << box.y() << ' ' << box.width() << ' ' << box.height() << Qt::endl;
        break;
    }
    case Kind::State:
        m_out << QJsonDocument(m_harness->state()).toJson(QJsonDocument::Compact) << Qt::endl;
        break;
    case Kind::Parts:
        for (const ScreenPart& part : readScreen(m_harness->stage()).parts)
            m_out << part.toLine() << u'\n';
        m_out.flush();
        break;
    case Kind::Shot:
        if (!m_harness->shot().save(c.text, "PNG"))
            return fail(number, QStringLiteral("shot: cannot write '%1'").arg(c.text));
        break;
    }
    return true;
}
