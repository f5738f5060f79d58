#include "Harness.h"

#include "AppRoot.h"
#include "Course.h"
#include "CoursePlayer.h"
#include "CourseState.h"
#include "NetProbeDouble.h"
#include "SoundDouble.h"
#include "StorageDouble.h"
#include "TextInputDouble.h"
#include "UrlOpenerDouble.h"
#include "WebViewDouble.h"
#include "artwork/ArtworkLibrary.h"
#include "device/Services.h"
#include "display/Container.h"
#include "display/Stage.h"
#include "events/GestureRecognizer.h"
#include "render/Renderer.h"
#include "time/Clock.h"

#include <QPointer>

using namespace stage;
using doubles::TextInputDouble;
using doubles::WebViewDouble;

// Native pieces the course made, watched so that a dropped one reads as gone.
struct Harness::Made {
    std::vector<std::weak_ptr<bool>> webAlive, inputAlive;
    std::vector<WebViewDouble*> webViews;
    std::vector<TextInputDouble*> textInputs;
};

namespace {
// A double that tells the harness when its owner drops it.
template <class T> class Watched : public T {
public:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

DisplayObject* findNamed(const DisplayObject& o, const QString& name)
{
    // Topmost first: later children are painted above earlier ones.
    if (!o.visible())
        return nullptr;
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (DisplayObject* found = findNamed(**it, name))
                return found;
        }
    }
    return o.name() == name ? const_cast<DisplayObject*>(&o) : nullptr;
}
} // namespace

Harness::Harness()
    : m_clock(std::make_unique<Clock>())
    , m_stage(std::make_unique<Stage>())
    , m_services(std::make_unique<device::Services>())
    , m_sound(std::make_shared<doubles::SoundDouble>(*m_clock))
    , m_netProbe(std::make_shared<doubles::NetProbeDouble>(*m_clock))
    , m_storage(std::make_shared<doubles::StorageDouble>())
    , m_deviceInfo(std::make_shared<doubles::DeviceInfoDouble>(Pose::Android))
    , m_urlOpener(std::make_shared<doubles::UrlOpenerDouble>())
    , m_made(std::make_shared<Made>())
{
    m_services->sound = m_sound;
    m_services->netProbe = m_netProbe;
    m_services->storage = m_storage;
    m_services->deviceInfo = m_deviceInfo;
    m_services->urlOpener = m_urlOpener;
    std::weak_ptr<Made> made = m_made;
    m_services->makeWebView = [made]() -> std::unique_ptr<device::WebView> {
        auto view = std::make_unique<Watched<WebViewDouble>>();
        if (auto m = made.lock()) {
            m->webViews.push_back(view.get());
            m->webAlive.push_back(view->alive);
        }
        return view;
    };
    m_services->makeTextInput = [made]() -> std::unique_ptr<device::TextInput> {
        auto input = std::make_unique<Watched<TextInputDouble>>();
        if (auto m = made.lock()) {
            m->textInputs.push_back(input.get());
            m->inputAlive.push_back(input->alive);
        }
        return input;
    };
    device::Services::setCurrent(m_services.get());
}

Harness::~Harness()
{
    // The course goes first: it may still hold services and the clock.
    m_stage->removeChildren();
    device::Services::setCurrent(nullptr);
}

void Harness::setDevice(Pose pose)
{
    m_deviceInfo->setPose(pose);
}

bool Harness::touchDevice() const
{
    return m_deviceInfo->touchSupported();
}

bool Harness::boot()
{
    if (m_booted)
        return bootProblem().isEmpty();
    m_booted = true;
    m_stage->setTouchSupported(touchDevice());
    m_stage->setSize(m_size);
    course::start(*m_stage);
    // The pages tests make in code (RecordingPage and the like) stand on an empty symbol.
    stage::ArtworkLibrary::instance().loadJson(
        R"({"symbols": {"TestPage": {"parts": []}}})", QStringLiteral("harness"), QString());
    // The host reports its first size once the course is up, as a window does when shown.
    m_stage->requestResize(m_size);
    m_clock->step();
    return bootProblem().isEmpty();
}

QString Harness::bootProblem() const
{
    const course::CoursePlayer* p = player();
    if (!p)
        return QStringLiteral("the course has no player");
    QStringList missing;
    for (const char* name : { "headShape", "footShape", "chaptTitle", "chaptIcon", "navNEXT",
             "navHOME", "navQUIZ", "navFOCU", "navHIST", "navLINK", "navINFO" }) {
        if (!p->part(QLatin1String(name)))
            missing << QLatin1String(name);
    }
    if (!p->movie() || !p->topic() || !p->indexMenu())
        missing << QStringLiteral("the page shown");
    return missing.isEmpty() ? QString()
                             : QStringLiteral("missing in the player: ") + missing.join(u", ");
}

void Harness::advance(double ms)
{
    m_clock->advanceMs(ms);
    turnIfFree();
}

DisplayObject* Harness::find(const QString& path) const
{
    const QStringList names = path.split(u'.');
    DisplayObject* o = findNamed(*m_stage, names.first());
    for (qsizetype i = 1; o && i < names.size(); ++i) {
        auto* c = dynamic_cast<Container*>(o);
        o = c ? c->getChildByName(names[i]).get() : nullptr;
    }
    return o;
}

bool Harness::tap(const QString& path)
{
    DisplayObject* o = find(path);
    if (!o || !o->visibleOnTree())
        return false;
    tapAt(o->getBounds(nullptr).center());
    return true;
}

void Harness::tapAt(QPointF p)
{
    press(p);
    release(p);
}

void Harness::press(QPointF p)
{
    // As the platform does: a press outside the text input that has the focus takes the
    // focus away first, then reaches the course.
    bool ended = false;
    for (TextInputDouble* input : textInputs()) {
        if (input && input->onScreen() && !input->viewport().contains(p)) {
            input->loseFocus();
            ended = true;
        }
    }
    if (ended)
        turnIfFree();
    if (touchDevice())
        m_stage->touch({ { m_nextTouchId, TouchPoint::State::Pressed, p } });
    else
        m_stage->pointerDown(p);
}

void Harness::move(QPointF p)
{
    if (touchDevice())
        m_stage->touch({ { m_nextTouchId, TouchPoint::State::Moved, p } });
    else
        m_stage->pointerMove(p);
}

void Harness::release(QPointF p)
{
    if (touchDevice())
        m_stage->touch({ { m_nextTouchId++, TouchPoint::State::Released, p } });
    else
        m_stage->pointerUp(p);
}

void Harness::touchStroke(
    const std::vector<std::pair<QPointF, QPointF>>& fingers, int steps, double ms)
{
    std::vector<int> ids;
    std::vector<TouchPoint> points;
    for (const auto& [from, to] : fingers) {
        ids.push_back(m_nextTouchId++);
        points.push_back({ ids.back(), TouchPoint::State::Pressed, from });
        // Fingers land one event apart, as real ones do.
        m_stage->touch({ points.back() });
    }
    for (int s = 1; s <= steps; ++s) {
        m_clock->advanceMs(ms / steps);
        points.clear();
        for (size_t i = 0; i < fingers.size(); ++i) {
            const auto& [from, to] = fingers[i];
            points.push_back({ ids[i], TouchPoint::State::Moved, from + (to - from) * s / steps });
        }
        m_stage->touch(points);
    }
    for (size_t i = 0; i < fingers.size(); ++i)
        m_stage->touch({ { ids[i], TouchPoint::State::Released, fingers[i].second } });
}

void Harness::swipe(int direction)
{
    const QPointF mid(m_stage->stageWidth() / 2.0, m_stage->stageHeight() / 2.0);
    const double reach = m_stage->stageWidth() * 0.3;
    if (touchDevice()) {
        touchStroke({ { mid - QPointF(direction * reach / 2, 0),
                        mid + QPointF(direction * reach / 2, 0) } },
            6, 120);
        return;
    }
    // Without touch there are no gestures: the stroke is a plain drag.
    press(mid - QPointF(direction * reach / 2, 0));
    move(mid + QPointF(direction * reach / 2, 0));
    release(mid + QPointF(direction * reach / 2, 0));
}

void Harness::pinch(double factor)
{
    const QPointF mid(m_stage->stageWidth() / 2.0, m_stage->stageHeight() / 2.0);
    const QPointF half(m_stage->stageWidth() / 8.0, 0);
    touchStroke(
        { { mid - half, mid - half * factor }, { mid + half, mid + half * factor } }, 10, 300);
}

void Harness::pan(double dx, double dy)
{
    const QPointF mid(m_stage->stageWidth() / 2.0, m_stage->stageHeight() / 2.0);
    const QPointF apart(m_stage->stageWidth() / 10.0, 0);
    const QPointF by(dx, dy);
    touchStroke({ { mid - apart, mid - apart + by }, { mid + apart, mid + apart + by } }, 10, 300);
}

bool Harness::key(KeyEvent::Key key)
{
    const int qtKey = key == KeyEvent::Key::Back ? Qt::Key_Back
        : key == KeyEvent::Key::Home             ? Qt::Key_Home
                                                 : Qt::Key_Space;
    return m_stage->keyDown(KeyEvent(key, qtKey));
}

void Harness::resize(QSize size)
{
    // A device turned while its screen is held: the screen follows once it is let go.
    if (!m_stage->autoOrients() && size == m_size.transposed() && size != m_size) {
        m_heldTurn = size;
        return;
    }
    m_heldTurn.reset();
    m_size = size;
    m_stage->requestResize(size);
    m_clock->step();
}

void Harness::turnIfFree()
{
    if (m_heldTurn && m_stage->autoOrients())
        resize(*m_heldTurn);
}

std::vector<WebViewDouble*> Harness::webViews() const
{
    std::vector<WebViewDouble*> out;
    for (size_t i = 0; i < m_made->webViews.size(); ++i)
        out.push_back(m_made->webAlive[i].expired() ? nullptr : m_made->webViews[i]);
    return out;
}

std::vector<TextInputDouble*> Harness::textInputs() const
{
    std::vector<TextInputDouble*> out;
    for (size_t i = 0; i < m_made->textInputs.size(); ++i)
        out.push_back(m_made->inputAlive[i].expired() ? nullptr : m_made->textInputs[i]);
    return out;
}

bool Harness::type(const QString& text)
{
    for (TextInputDouble* input : textInputs()) {
        if (input && input->onScreen()) {
            input->type(text);
            return true;
        }
    }
    return false;
}

bool Harness::pressReturn()
{
    for (TextInputDouble* input : textInputs()) {
        if (input && input->onScreen()) {
            input->pressReturn();
            turnIfFree();
            return true;
        }
    }
    return false;
}

course::AppRoot* Harness::root() const
{
    return course::appRootOf(*m_stage);
}

course::CoursePlayer* Harness::player() const
{
    return course::playerOf(*m_stage);
}

bool Harness::jump(const QString& pageId)
{
    return course::jump(*m_stage, pageId);
}

QJsonObject Harness::state() const
{
    return course::describe(*m_stage);
}

QImage Harness::shot() const
{
    Renderer r;
    return r.renderToImage(
        *m_stage, QSize(m_stage->stageWidth(), m_stage->stageHeight()), m_stage->backgroundColor());
}

std::optional<Harness::Pose> Harness::poseNamed(const QString& name)
{
    static const std::map<QString, Pose> poses { { QStringLiteral("android"), Pose::Android },
        { QStringLiteral("ios6"), Pose::Ios6 }, { QStringLiteral("ios7"), Pose::Ios7 },
        { QStringLiteral("ios10"), Pose::Ios10 },
        { QStringLiteral("windows"), Pose::WindowsRuntime },
        { QStringLiteral("desktop"), Pose::LinuxDesktop } };
    auto it = poses.find(name);
    if (it == poses.end())
        return std::nullopt;
    return it->second;
}
