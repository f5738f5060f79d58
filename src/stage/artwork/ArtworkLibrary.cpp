#include "ArtworkLibrary.h"

#include "ArtworkParser.h"
#include "Registry.h"
#include "display/Button.h"
#include "display/Clip.h"
#include "display/Picture.h"

#include "StageLog.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

namespace stage {

namespace {
// Marks a symbol as being built for as long as it is.
template <class Stack> class Mark {
public:
    Mark(Stack& stack, const QString& symbol, bool binds)
        : m_stack(stack)
    {
        m_stack.push_back({ symbol, binds });
    }
    ~Mark() { m_stack.pop_back(); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

private:
    Stack& m_stack;
};

/// Runs work(i) for every i below n on a few threads (the calling one too); each call is
/// on its own, and all are done on return.
template <class Work> void inParallel(size_t n, Work work)
{
    const size_t threads
        = std::min<size_t>(n, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::atomic<size_t> next { 0 };
    const auto run = [&] {
        for (size_t i = next++; i < n; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (auto& t : pool)
        t.join();
}

QString parseErrorText(const QByteArray& json, const QJsonParseError& e)
{
    const QByteArray before = json.left(e.offset);
    const int line = before.count('\n') + 1;
    const int column = e.offset - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("JSON error at line %1, column %2: %3")
        .arg(line)
        .arg(column)
        .arg(e.errorString());
}
} // namespace

ArtworkLibrary& ArtworkLibrary::instance()
{
    static ArtworkLibrary library;
    return library;
}

ArtworkLibrary::ArtworkLibrary()
{
    Clip::setBinder([this](Clip& clip, const QString& symbol) { bind(clip, symbol); });
}

void ArtworkLibrary::report(const ArtworkError& error)
{
    qCWarning(lcArtwork).noquote() << error.toString();
    m_errors.push_back(error);
}

void ArtworkLibrary::clear()
{
    m_symbols.clear();
    m_pending.clear();
    m_read.clear();
    m_palette.clear();
    m_errors.clear();
    m_cyclic.clear();
}

bool ArtworkLibrary::loadFolder(const QString& folder)
{
    return loadFolder(folder, {});
}

bool ArtworkLibrary::loadFolder(const QString& folder, const QStringList& first)
{
    const size_t errorsBefore = m_errors.size();
    const QDir dir(folder);
    const QStringList files = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        report({ folder, {}, {}, QStringLiteral("no symbol files (*.json) in this folder") });
    QStringList now, later;
    for (const QString& file : files) {
        if (first.isEmpty() || first.contains(file))
            now << file;
        else if (!m_read.count(dir.filePath(file)))
            later << file; // one read already, in a start before this one, is kept
    }
    // A folder loaded again (each start of the course in one process) is not queued twice.
    for (Pending& batch : m_pending) {
        if (batch.folder == folder)
            batch.files.removeIf([&](const QString& f) { return files.contains(f); });
    }
    std::erase_if(m_pending, [](const Pending& batch) { return batch.files.isEmpty(); });
    if (!later.isEmpty())
        m_pending.push_back({ folder, later });
    loadFiles(folder, now, true);
    crossCheck();
    return m_errors.size() == errorsBefore;
}

bool ArtworkLibrary::loadPending()
{
    const size_t errorsBefore = m_errors.size();
    // Taken first: what they hold may be looked for while they load.
    const std::vector<Pending> pending = std::exchange(m_pending, {});
    for (const Pending& batch : pending)
        loadFiles(batch.folder, batch.files, false);
    if (!pending.empty())
        crossCheck();
    return m_errors.size() == errorsBefore;
}

int ArtworkLibrary::pendingFiles() const
{
    int n = 0;
    for (const Pending& batch : m_pending)
        n += int(batch.files.size());
    return n;
}

void ArtworkLibrary::loadFiles(const QString& folder, const QStringList& files, bool replaceColours)
{
    const QDir dir(folder);
    // The files are read and parsed side by side (the course's take a good part of its start
    // on one core), each on its own; what they give is taken in name order, as one after the
    // other would give it.
    struct Read {
        std::optional<QString> problem;
        QJsonDocument doc;
    };
    std::vector<Read> reads(size_t(files.size()));
    inParallel(reads.size(), [&](size_t i) {
        Read& out = reads[i];
        QFile f(dir.filePath(files[qsizetype(i)]));
        if (!f.open(QIODevice::ReadOnly)) {
            out.problem = QStringLiteral("cannot be read");
            return;
        }
        const QByteArray json = f.readAll();
        QJsonParseError e;
        out.doc = QJsonDocument::fromJson(json, &e);
        if (!out.doc.isObject())
            out.problem = out.doc.isNull() ? parseErrorText(json, e)
                                           : QStringLiteral("must hold one object");
    });
    std::vector<std::pair<QString, QJsonObject>> roots;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& name = files[i];
        const Read& read = reads[size_t(i)];
        m_read.insert(dir.filePath(name));
        if (read.problem) {
            report({ name, {}, {}, *read.problem });
            continue;
        }
        const QJsonDocument& doc = read.doc;
        std::vector<ArtworkError> errors;
        // A colour already in use keeps its meaning for the symbols read after it.
        QHash<QString, QColor> colours;
        ArtworkParser::readPalette(
            doc.object(), name, replaceColours ? m_palette : colours, errors);
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            if (!m_palette.contains(it.key()))
                m_palette.insert(it.key(), it.value());
        }
        for (const auto& err : errors)
            report(err);
        roots.emplace_back(name, doc.object());
    }
    // Every palette is read before any symbol, so colours may be shared across files.
    struct Parsed {
        std::vector<SymbolSpec> symbols;
        std::vector<ArtworkError> errors;
    };
    std::vector<Parsed> parsed(roots.size());
    inParallel(parsed.size(), [&](size_t i) {
        ArtworkParser parser(roots[i].first, folder, m_palette);
        parsed[i].symbols = parser.parse(roots[i].second, parsed[i].errors);
    });
    for (Parsed& file : parsed) {
        for (const auto& err : file.errors)
            report(err);
        add(std::move(file.symbols), folder);
    }
}

bool ArtworkLibrary::loadJson(
    const QByteArray& json, const QString& fileName, const QString& pictureRoot)
{
    const size_t errorsBefore = m_errors.size();
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (!doc.isObject()) {
        report({ fileName, {}, {},
            doc.isNull() ? parseErrorText(json, e) : QStringLiteral("must hold one object") });
        return false;
    }
    std::vector<ArtworkError> errors;
    ArtworkParser::readPalette(doc.object(), fileName, m_palette, errors);
    ArtworkParser parser(fileName, pictureRoot, m_palette);
    auto symbols = parser.parse(doc.object(), errors);
    for (const auto& err : errors)
        report(err);
    add(std::move(symbols), pictureRoot);
    crossCheck();
    return m_errors.size() == errorsBefore;
}

bool ArtworkLibrary::add(std::vector<SymbolSpec> symbols, const QString& pictureRoot)
{
    bool ok = true;
    for (auto& s : symbols) {
        auto existing = m_symbols.find(s.name);
        if (existing != m_symbols.end() && existing->second.spec->file != s.file) {
            report({ s.file, s.name, {},
                QStringLiteral("is also defined in %1").arg(existing->second.spec->file) });
            ok = false;
            continue;
        }
        const QString name = s.name;
        m_symbols[name] = { std::make_shared<const SymbolSpec>(std::move(s)), pictureRoot };
    }
    return ok;
}

void ArtworkLibrary::crossCheck()
{
    // A part placing a symbol of a file still waiting: the check needs that file, and so
    // does the part when it is shown; loading it checks everything again.
    if (!m_pending.empty()) {
        for (const auto& [name, entry] : m_symbols) {
            for (const auto& frame : entry.spec->frames) {
                for (const auto& part : frame.parts) {
                    if (part.kind == PartSpec::Kind::Instance && !m_symbols.count(part.symbol)
                        && !Registry::instance().has(part.symbol)) {
                        loadPending();
                        return;
                    }
                }
            }
        }
    }
    // Unknown symbols and symbols that contain themselves would only fail when shown. Each
    // error names the symbol's own part through which the fault is reached.
    std::set<std::pair<QString, QString>> reported;
    m_cyclic.clear();
    for (const auto& [name, entry] : m_symbols) {
        struct Step {
            QString symbol;
            QString via; // the part of `name` this path started from
        };
        std::vector<Step> stack { { name, {} } };
        std::set<QString> seen;
        while (!stack.empty()) {
            const Step step = stack.back();
            stack.pop_back();
            auto it = m_symbols.find(step.symbol);
            if (it == m_symbols.end())
                continue;
            for (const auto& frame : it->second.spec->frames) {
                for (const auto& part : frame.parts) {
                    if (part.kind != PartSpec::Kind::Instance)
                        continue;
                    const QString via = step.via.isEmpty()
                        ? (part.name.isEmpty() ? part.symbol : part.name)
                        : step.via;
                    if (!m_symbols.count(part.symbol) && !Registry::instance().has(part.symbol)) {
                        if (step.symbol == name && reported.insert({ name, part.symbol }).second)
                            report({ entry.spec->file, name, via,
                                QStringLiteral("places the unknown symbol \"%1\"")
                                    .arg(part.symbol) });
                        continue;
                    }
                    if (part.symbol == name) {
                        m_cyclic.insert(name);
                        if (reported.insert({ name, name }).second)
                            report({ entry.spec->file, name, via,
                                QStringLiteral("contains itself (through \"%1\")")
                                    .arg(step.symbol) });
                        continue;
                    }
                    if (seen.insert(part.symbol).second)
                        stack.push_back({ part.symbol, via });
                }
            }
        }
    }
}

ArtworkLibrary::Symbols::iterator ArtworkLibrary::find(const QString& symbol)
{
    auto it = m_symbols.find(symbol);
    if (it == m_symbols.end() && !m_pending.empty()) {
        qCDebug(lcArtwork) << symbol << "is not in the files loaded: loading the others";
        loadPending();
        it = m_symbols.find(symbol);
    }
    return it;
}

std::shared_ptr<const SymbolSpec> ArtworkLibrary::symbol(const QString& name)
{
    auto it = find(name);
    return it == m_symbols.end() ? nullptr : it->second.spec;
}

const std::vector<ArtworkError>& ArtworkLibrary::errors()
{
    loadPending();
    return m_errors;
}

QStringList ArtworkLibrary::symbolNames()
{
    loadPending();
    QStringList names;
    for (const auto& [name, entry] : m_symbols)
        names << name;
    return names;
}

DisplayObjectPtr ArtworkLibrary::create(const QString& symbol)
{
    if (Registry::instance().has(symbol)) {
        const Mark making(m_building, symbol, false);
        return Registry::instance().create(symbol);
    }
    auto it = find(symbol);
    if (it != m_symbols.end() && it->second.spec->button)
        return createButton(*it->second.spec, it->second.pictureRoot);
    return std::make_shared<Clip>(symbol);
}

std::optional<ArtworkError> ArtworkLibrary::refuseCycle(const QString& symbol)
{
    const auto it = find(symbol);
    const QString file
        = it == m_symbols.end() ? QStringLiteral("(artwork)") : it->second.spec->file;
    std::optional<ArtworkError> error;
    if (m_cyclic.count(symbol)) {
        error = ArtworkError { file, symbol, {},
            QStringLiteral("contains itself, so it is shown as this box and not built") };
    } else if (std::any_of(m_building.begin(), m_building.end(),
                   [&](const Building& b) { return b.binds && b.symbol == symbol; })) {
        QStringList path;
        for (const Building& b : m_building)
            path << b.symbol;
        path << symbol;
        error = ArtworkError { file, symbol, {},
            QStringLiteral("is placed inside itself (%1), so it is shown as this box and not built")
                .arg(path.join(QStringLiteral(" > "))) };
    }
    if (error)
        report(*error);
    return error;
}

DisplayObjectPtr ArtworkLibrary::createButton(const SymbolSpec& spec, const QString& pictureRoot)
{
    if (const auto error = refuseCycle(spec.name)) {
        auto box = std::make_shared<Clip>();
        showError(*box, *error);
        return box;
    }
    const Mark building(m_building, spec.name, true);
    auto button = std::make_shared<Button>();
    auto look = [&](int i) -> DisplayObjectPtr {
        const auto& parts = spec.frames[static_cast<size_t>(i)].parts;
        if (parts.empty())
            return nullptr;
        auto clip = std::make_shared<Clip>();
        FrameSpec frame;
        for (const auto& part : parts)
            frame.parts.push_back(
                { part.key, [this, part, pictureRoot] { return createPart(part, pictureRoot); } });
        std::vector<FrameSpec> frames;
        frames.push_back(std::move(frame));
        clip->setFrames(std::move(frames));
        return clip;
    };
    button->setHitState(look(SymbolSpec::Hit));
    button->setOverState(look(SymbolSpec::Over));
    button->setDownState(look(SymbolSpec::Down));
    button->setUpState(look(SymbolSpec::Up));
    return button;
}

void ArtworkLibrary::bind(Clip& clip, const QString& symbol)
{
    if (const auto error = refuseCycle(symbol)) {
        showError(clip, *error);
        return;
    }
    const Mark building(m_building, symbol, true);
    auto it = find(symbol);
    if (it == m_symbols.end()) {
        const ArtworkError error { QStringLiteral("(artwork)"), symbol, {},
            QStringLiteral("no such symbol in the artwork library") };
        report(error);
        showError(clip, error);
        return;
    }
    const auto spec = it->second.spec;
    if (spec->button) {
        const ArtworkError error { spec->file, symbol, {},
            QStringLiteral("is a button and cannot be shown as a clip") };
        report(error);
        showError(clip, error);
        return;
    }
    const QString root = it->second.pictureRoot;
    std::vector<FrameSpec> frames;
    for (const auto& data : spec->frames) {
        FrameSpec frame { data.label, {} };
        for (const auto& part : data.parts) {
            const PartSpec* p = &part; // owned by `spec`, which the maker keeps alive
            frame.parts.push_back(
                { part.key, [this, spec, p, root] { return createPart(*p, root); } });
        }
        frames.push_back(std::move(frame));
    }
    clip.setFrames(std::move(frames));
}

void ArtworkLibrary::showError(Clip& clip, const ArtworkError& error)
{
    // A marked box instead of an empty page: whoever looks sees what is missing.
    FrameSpec frame;
    frame.parts.push_back({ QStringLiteral("error-box"), [] {
                               auto box = std::make_shared<Shape>();
                               box->addRect(QRectF(0, 0, 320, 80),
                                   solid(QColor(0xd0, 0x1c, 0x1c), 0.12),
                                   Stroke { 2, QColor(0xd0, 0x1c, 0x1c) });
                               return box;
                           } });
    const QString message = QStringLiteral("Artwork error: ") + error.toString();
    frame.parts.push_back({ QStringLiteral("error-text"), [message] {
                               auto text = std::make_shared<TextBox>();
                               TextFormat f;
                               f.size = 12;
                               f.color = QColor(0x90, 0x10, 0x10);
                               text->setDefaultFormat(f);
                               text->setWordWrap(true);
                               text->setBoxSize(312, 72);
                               text->setPosition(4, 4);
                               text->setText(message);
                               return text;
                           } });
    std::vector<FrameSpec> frames;
    frames.push_back(std::move(frame));
    clip.setFrames(std::move(frames));
}

DisplayObjectPtr ArtworkLibrary::createPart(const PartSpec& part, const QString& pictureRoot)
{
    DisplayObjectPtr obj;
    switch (part.kind) {
    case PartSpec::Kind::Rect:
    case PartSpec::Kind::Ellipse:
    case PartSpec::Kind::Path: {
        auto shape = std::make_shared<Shape>();
        if (part.kind == PartSpec::Kind::Path)
            shape->addPath(part.path, part.fill, part.stroke);
        else if (part.kind == PartSpec::Kind::Ellipse)
            shape->addEllipse(part.rect, part.fill, part.stroke);
        else if (part.cornerW > 0 || part.cornerH > 0)
            shape->addRoundRect(part.rect, part.cornerW, part.cornerH, part.fill, part.stroke);
        else
            shape->addRect(part.rect, part.fill, part.stroke);
        obj = shape;
        break;
    }
    case PartSpec::Kind::Picture: {
        auto picture = std::make_shared<Picture>();
        if (!picture->load(pictureRoot + u'/' + part.file))
            report({ part.file, {}, part.name, QStringLiteral("picture cannot be read") });
        if (part.size)
            picture->setSize(*part.size);
        picture->setUnderText(part.underText);
        obj = picture;
        break;
    }
    case PartSpec::Kind::Text: {
        auto text = std::make_shared<TextBox>();
        text->setDefaultFormat(part.format);
        text->setWordWrap(part.wrap);
        text->setBoxSize(part.boxW, part.boxH);
        text->setAutoSize(part.autoSize);
        if (part.html)
            text->setHtml(part.text);
        else
            text->setText(part.text);
        obj = text;
        break;
    }
    case PartSpec::Kind::Instance: {
        obj = create(part.symbol);
        if (auto* clip = dynamic_cast<Clip*>(obj.get()); clip && part.frame != 1)
            clip->gotoAndStop(part.frame);
        if (auto* c = dynamic_cast<Container*>(obj.get()))
            c->setMouseChildren(part.mouseChildren);
        obj->setCacheAsBitmap(part.cacheAsBitmap);
        break;
    }
    }
    obj->setName(part.name);
    obj->setPosition(part.x, part.y);
    obj->setScaleXY(part.scaleX, part.scaleY);
    obj->setRotation(part.rotation);
    obj->setAlpha(part.alpha);
    obj->setVisible(part.visible);
    obj->setMouseEnabled(part.mouseEnabled);
    return obj;
}

} // namespace stage
