#include "ArtworkParser.h"

#include "PathData.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <map>

namespace stage {

QString ArtworkError::toString() const
{
    QString where = file;
    if (!symbol.isEmpty())
        where += QStringLiteral(", symbol \"%1\"").arg(symbol);
    if (!field.isEmpty())
        where += QStringLiteral(", field \"%1\"").arg(field);
    return where + QStringLiteral(": ") + message;
}

ArtworkParser::ArtworkParser(
    QString file, QString pictureRoot, const QHash<QString, QColor>& palette)
    : m_file(std::move(file))
    , m_pictureRoot(std::move(pictureRoot))
    , m_palette(palette)
{
}

bool ArtworkParser::fail(const QString& field, const QString& message)
{
    m_errors->push_back({ m_file, m_symbol, field, message });
    return false;
}

bool ArtworkParser::readPalette(const QJsonObject& root, const QString& file,
    QHash<QString, QColor>& palette, std::vector<ArtworkError>& errors)
{
    const QJsonValue v = root.value(QLatin1String("palette"));
    if (v.isUndefined())
        return true;
    if (!v.isObject()) {
        errors.push_back({ file, {}, QStringLiteral("palette"),
            QStringLiteral("must be an object of colours") });
        return false;
    }
    bool ok = true;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QColor c(it.value().toString());
        if (!it.value().isString() || !c.isValid()) {
            errors.push_back({ file, {}, QStringLiteral("palette.") + it.key(),
                QStringLiteral("is no colour (use \"#rrggbb\")") });
            ok = false;
            continue;
        }
        palette.insert(it.key(), c);
    }
    return ok;
}

std::vector<SymbolSpec> ArtworkParser::parse(
    const QJsonObject& root, std::vector<ArtworkError>& errors)
{
    m_errors = &errors;
    std::vector<SymbolSpec> out;
    m_symbol.clear();
    if (!checkKeys(root, {}, { "palette", "symbols", "comment" }))
        return out;
    const QJsonValue symbols = root.value(QLatin1String("symbols"));
    if (!symbols.isObject()) {
        fail(QStringLiteral("symbols"), QStringLiteral("missing, or not an object of symbols"));
        return out;
    }
    const QJsonObject all = symbols.toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        m_symbol = it.key();
        SymbolSpec s;
        s.name = it.key();
        s.file = m_file;
        if (parseSymbol(it.key(), it.value(), s))
            out.push_back(std::move(s));
    }
    m_symbol.clear();
    return out;
}

bool ArtworkParser::checkKeys(
    const QJsonObject& o, const QString& field, std::initializer_list<const char*> allowed)
{
    bool ok = true;
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == QLatin1String(a);
        if (!known) {
            fail(field.isEmpty() ? it.key() : field + u'.' + it.key(),
                QStringLiteral("unknown field"));
            ok = false;
        }
    }
    return ok;
}

bool ArtworkParser::parseSymbol(const QString&, const QJsonValue& value, SymbolSpec& out)
{
    if (!value.isObject())
        return fail({}, QStringLiteral("a symbol must be an object"));
    const QJsonObject o = value.toObject();
    if (!checkKeys(o, {}, { "parts", "frames", "button", "comment" }))
        return false;
    const int kinds = int(o.contains(QLatin1String("parts")))
        + int(o.contains(QLatin1String("frames"))) + int(o.contains(QLatin1String("button")));
    if (kinds != 1)
        return fail({}, QStringLiteral("needs exactly one of \"parts\", \"frames\" or \"button\""));
    if (o.contains(QLatin1String("parts"))) {
        const QJsonValue parts = o.value(QLatin1String("parts"));
        if (!parts.isArray())
            return fail(QStringLiteral("parts"), QStringLiteral("must be a list of parts"));
        out.frames.resize(1);
        return parseParts(parts.toArray(), QStringLiteral("parts"), out.frames[0].parts);
    }
    if (o.contains(QLatin1String("frames"))) {
        const QJsonValue frames = o.value(QLatin1String("frames"));
        if (!frames.isArray() || frames.toArray().isEmpty())
            return fail(
                QStringLiteral("frames"), QStringLiteral("must be a non-empty list of frames"));
        return parseFrames(frames.toArray(), out);
    }
    const QJsonValue b = o.value(QLatin1String("button"));
    if (!b.isObject())
        return fail(
            QStringLiteral("button"), QStringLiteral("must be an object with up, over, down, hit"));
    const QJsonObject looks = b.toObject();
    if (!checkKeys(looks, QStringLiteral("button"), { "up", "over", "down", "hit" }))
        return false;
    out.button = true;
    out.frames.resize(4);
    bool ok = true;
    const char* names[] = { "up", "over", "down", "hit" };
    for (int i = 0; i < 4; ++i) {
        const QJsonValue look = looks.value(QLatin1String(names[i]));
        if (look.isUndefined()) {
            if (i == SymbolSpec::Up)
                ok = fail(QStringLiteral("button.up"), QStringLiteral("a button needs an up look"));
            continue;
        }
        if (!look.isArray()) {
            ok = fail(QStringLiteral("button.") + QLatin1String(names[i]),
                QStringLiteral("must be a list of parts"));
            continue;
        }
        ok = parseParts(look.toArray(), QStringLiteral("button.") + QLatin1String(names[i]),
                 out.frames[static_cast<size_t>(i)].parts)
            && ok;
    }
    return ok;
}

bool ArtworkParser::parseFrames(const QJsonArray& frames, SymbolSpec& out)
{
    bool ok = true;
    for (int i = 0; i < frames.size(); ++i) {
        const QString field = QStringLiteral("frames[%1]").arg(i + 1);
        FrameData f;
        if (!frames[i].isObject()) {
            ok = fail(field, QStringLiteral("a frame must be an object"));
            continue;
        }
        const QJsonObject o = frames[i].toObject();
        ok = checkKeys(o, field, { "label", "parts", "comment" }) && ok;
        const QJsonValue label = o.value(QLatin1String("label"));
        if (!label.isUndefined() && !label.isString())
            ok = fail(field + QStringLiteral(".label"), QStringLiteral("must be text"));
        f.label = label.toString();
        const QJsonValue parts = o.value(QLatin1String("parts"));
        if (!parts.isUndefined() && !parts.isArray())
            ok = fail(field + QStringLiteral(".parts"), QStringLiteral("must be a list of parts"));
        ok = parseParts(parts.toArray(), field + QStringLiteral(".parts"), f.parts) && ok;
        out.frames.push_back(std::move(f));
    }
    return ok;
}

bool ArtworkParser::parseParts(
    const QJsonArray& parts, const QString& field, std::vector<PartSpec>& out)
{
    bool ok = true;
    std::map<QString, int> seen;
    for (int i = 0; i < parts.size(); ++i) {
        const QString f = QStringLiteral("%1[%2]").arg(field).arg(i + 1);
        if (!parts[i].isObject()) {
            ok = fail(f, QStringLiteral("a part must be an object"));
            continue;
        }
        const QJsonObject o = parts[i].toObject();
        PartSpec p;
        if (!parsePart(o, f, p)) {
            ok = false;
            continue;
        }
        // A named part is the same object on every frame it stands on; an unnamed one is the
        // same while it is drawn the same.
        QString key = p.name.isEmpty()
            ? QStringLiteral("u:")
                + QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))
            : QStringLiteral("n:%1:%2:%3").arg(p.name).arg(int(p.kind)).arg(p.symbol);
        const int n = seen[key]++;
        if (n > 0)
            key += QStringLiteral("#%1").arg(n);
        p.key = key;
        out.push_back(std::move(p));
    }
    return ok;
}

bool ArtworkParser::number(const QJsonObject& o, const char* key, const QString& field, double& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!v.isDouble())
        return fail(field + u'.' + QLatin1String(key), QStringLiteral("must be a number"));
    out = v.toDouble();
    return true;
}

bool ArtworkParser::wholeNumber(
    const QJsonObject& o, const char* key, const QString& field, int& out, int lo, int hi)
{
    double v = out;
    if (!number(o, key, field, v))
        return false;
    if (!(v >= lo && v <= hi))
        return fail(field + u'.' + QLatin1String(key),
            QStringLiteral("must lie between %1 and %2").arg(lo).arg(hi));
    out = static_cast<int>(v);
    return true;
}

bool ArtworkParser::flag(const QJsonObject& o, const char* key, const QString& field, bool& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!v.isBool())
        return fail(field + u'.' + QLatin1String(key), QStringLiteral("must be true or false"));
    out = v.toBool();
    return true;
}

template <class T>
bool ArtworkParser::choice(const QJsonObject& o, const char* key, const QString& field,
    const std::map<QString, T>& names, T& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    auto it = names.find(v.toString());
    if (it != names.end()) {
        out = it->second;
        return true;
    }
    QStringList allowed;
    for (const auto& [name, value] : names)
        allowed << name;
    return fail(field + u'.' + QLatin1String(key),
        QStringLiteral("must be one of ") + allowed.join(QStringLiteral(", ")));
}

bool ArtworkParser::parsePlacement(const QJsonObject& o, const QString& field, PartSpec& p)
{
    bool ok = true;
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isUndefined() && !name.isString())
        ok = fail(field + QStringLiteral(".name"), QStringLiteral("must be text"));
    p.name = name.toString();
    ok = number(o, "x", field, p.x) && ok;
    ok = number(o, "y", field, p.y) && ok;
    double scale = 1;
    if (o.contains(QLatin1String("scale"))) {
        ok = number(o, "scale", field, scale) && ok;
        p.scaleX = p.scaleY = scale;
    }
    ok = number(o, "scaleX", field, p.scaleX) && ok;
    ok = number(o, "scaleY", field, p.scaleY) && ok;
    ok = number(o, "rotation", field, p.rotation) && ok;
    ok = number(o, "alpha", field, p.alpha) && ok;
    ok = flag(o, "visible", field, p.visible) && ok;
    ok = flag(o, "mouseEnabled", field, p.mouseEnabled) && ok;
    return ok;
}

bool ArtworkParser::parsePart(const QJsonObject& o, const QString& field, PartSpec& p)
{
    const QString type = o.value(QLatin1String("type")).toString();
    static const std::map<QString, PartSpec::Kind> kinds {
        { QStringLiteral("rect"), PartSpec::Kind::Rect },
        { QStringLiteral("ellipse"), PartSpec::Kind::Ellipse },
        { QStringLiteral("path"), PartSpec::Kind::Path },
        { QStringLiteral("picture"), PartSpec::Kind::Picture },
        { QStringLiteral("text"), PartSpec::Kind::Text },
        { QStringLiteral("instance"), PartSpec::Kind::Instance },
    };
    auto kind = kinds.find(type);
    if (kind == kinds.end())
        return fail(field + QStringLiteral(".type"),
            QStringLiteral("must be one of rect, ellipse, path, picture, text, instance"));
    p.kind = kind->second;
    bool ok = parsePlacement(o, field, p);
    switch (p.kind) {
    case PartSpec::Kind::Rect:
    case PartSpec::Kind::Ellipse:
    case PartSpec::Kind::Path:
        return parseShape(o, field, p) && ok;
    case PartSpec::Kind::Text:
        return parseText(o, field, p) && ok;
    case PartSpec::Kind::Picture: {
        ok = checkKeys(o, field,
                 { "type", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
                     "visible", "mouseEnabled", "comment", "file", "width", "height", "underText" })
            && ok;
        ok = flag(o, "underText", field, p.underText) && ok;
        p.file = o.value(QLatin1String("file")).toString();
        if (p.file.isEmpty())
            return fail(field + QStringLiteral(".file"), QStringLiteral("a picture needs a file"));
        if (p.file.contains(QLatin1String("..")) || p.file.startsWith(u'/'))
            return fail(field + QStringLiteral(".file"),
                QStringLiteral("must lie inside the artwork folder"));
        if (!QFileInfo::exists(m_pictureRoot + u'/' + p.file))
            return fail(
                field + QStringLiteral(".file"), QStringLiteral("no such picture: ") + p.file);
        double w = -1, h = -1;
        ok = number(o, "width", field, w) && number(o, "height", field, h) && ok;
        if ((w >= 0) != (h >= 0))
            return fail(field, QStringLiteral("give both width and height, or neither"));
        if (w >= 0)
            p.size = QSizeF(w, h);
        return ok;
    }
    case PartSpec::Kind::Instance: {
        ok = checkKeys(o, field,
                 { "type", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
                     "visible", "mouseEnabled", "comment", "symbol", "frame", "cacheAsBitmap",
                     "mouseChildren" })
            && ok;
        p.symbol = o.value(QLatin1String("symbol")).toString();
        if (p.symbol.isEmpty())
            return fail(
                field + QStringLiteral(".symbol"), QStringLiteral("an instance needs a symbol"));
        p.frame = 1;
        ok = wholeNumber(o, "frame", field, p.frame, 1, 1 << 20) && ok;
        ok = flag(o, "cacheAsBitmap", field, p.cacheAsBitmap) && ok;
        return flag(o, "mouseChildren", field, p.mouseChildren) && ok;
    }
    }
    return ok;
}

bool ArtworkParser::parseColor(const QJsonValue& v, const QString& field, QColor& out)
{
    const QString s = v.toString();
    if (s.startsWith(u'@')) {
        auto it = m_palette.find(s.mid(1));
        if (it == m_palette.end())
            return fail(field, QStringLiteral("no palette colour \"%1\"").arg(s.mid(1)));
        out = *it;
        return true;
    }
    const QColor c(s);
    if (!v.isString() || !c.isValid() || !s.startsWith(u'#'))
        return fail(field, QStringLiteral("is no colour (use \"#rrggbb\" or \"@palette-name\")"));
    out = c;
    return true;
}

bool ArtworkParser::parseFill(
    const QJsonValue& v, const QJsonValue& alpha, const QString& field, QBrush& out)
{
    if (v.isUndefined())
        return true;
    if (v.isObject()) {
        const QJsonObject g = v.toObject();
        if (!checkKeys(g, field, { "box", "stops" }))
            return false;
        const QJsonArray box = g.value(QLatin1String("box")).toArray();
        const QJsonArray stops = g.value(QLatin1String("stops")).toArray();
        if (box.size() != 5)
            return fail(field + QStringLiteral(".box"),
                QStringLiteral("needs [width, height, radians, x, y]"));
        QGradientStops gs;
        for (int i = 0; i < stops.size(); ++i) {
            const QJsonArray s = stops[i].toArray();
            QColor c;
            if (s.size() != 3
                || !parseColor(s[1], QStringLiteral("%1.stops[%2]").arg(field).arg(i + 1), c))
                return fail(QStringLiteral("%1.stops[%2]").arg(field).arg(i + 1),
                    QStringLiteral("needs [position 0..1, colour, alpha 0..1]"));
            c.setAlphaF(static_cast<float>(s[2].toDouble()));
            gs.append({ s[0].toDouble(), c });
        }
        if (gs.size() < 2)
            return fail(
                field + QStringLiteral(".stops"), QStringLiteral("needs two stops or more"));
        out = gradientBox(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
            box[3].toDouble(), box[4].toDouble(), gs);
        return true;
    }
    QColor c;
    if (!parseColor(v, field, c))
        return false;
    if (!alpha.isUndefined() && !alpha.isDouble())
        return fail(
            field + QStringLiteral("Alpha"), QStringLiteral("must be a number from 0 to 1"));
    out = solid(c, alpha.isUndefined() ? 1.0 : alpha.toDouble());
    return true;
}

bool ArtworkParser::parseShape(const QJsonObject& o, const QString& field, PartSpec& p)
{
    bool ok = checkKeys(o, field,
        { "type", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible",
            "mouseEnabled", "comment", "left", "top", "width", "height", "corner", "corners", "d",
            "fill", "fillAlpha", "stroke", "strokeWidth", "strokeAlpha" });
    ok = parseFill(o.value(QLatin1String("fill")), o.value(QLatin1String("fillAlpha")),
             field + QStringLiteral(".fill"), p.fill)
        && ok;
    if (o.contains(QLatin1String("stroke"))) {
        QColor c;
        ok = parseColor(o.value(QLatin1String("stroke")), field + QStringLiteral(".stroke"), c)
            && ok;
        double width = 1, alpha = 1;
        ok = number(o, "strokeWidth", field, width) && number(o, "strokeAlpha", field, alpha) && ok;
        c.setAlphaF(static_cast<float>(alpha));
        p.stroke = { width, c };
    }
    if (p.kind == PartSpec::Kind::Path) {
        QString error;
        if (!parsePathData(o.value(QLatin1String("d")).toString(), p.path, &error))
            return fail(field + QStringLiteral(".d"), error);
        if (p.path.isEmpty())
            return fail(field + QStringLiteral(".d"), QStringLiteral("a path needs path data"));
        return ok;
    }
    double l = 0, t = 0, w = -1, h = -1;
    ok = number(o, "left", field, l) && number(o, "top", field, t) && number(o, "width", field, w)
        && number(o, "height", field, h) && ok;
    if (w < 0 || h < 0)
        return fail(field, QStringLiteral("a rect or ellipse needs width and height"));
    p.rect = QRectF(l, t, w, h);
    if (o.contains(QLatin1String("corner"))) {
        double c = 0;
        ok = number(o, "corner", field, c) && ok;
        p.cornerW = p.cornerH = c;
    }
    if (o.contains(QLatin1String("corners"))) {
        const QJsonArray c = o.value(QLatin1String("corners")).toArray();
        if (c.size() != 2)
            return fail(field + QStringLiteral(".corners"),
                QStringLiteral("needs [ellipse width, ellipse height]"));
        p.cornerW = c[0].toDouble();
        p.cornerH = c[1].toDouble();
    }
    if (p.fill.style() == Qt::NoBrush && p.stroke.width <= 0)
        return fail(field, QStringLiteral("a shape needs a fill or a stroke"));
    return ok;
}

bool ArtworkParser::parseFormat(const QJsonObject& o, const QString& field, TextFormat& f)
{
    bool ok = checkKeys(
        o, field, { "font", "size", "leading", "bold", "italic", "underline", "color", "align" });
    if (o.contains(QLatin1String("font")))
        f.font = o.value(QLatin1String("font")).toString();
    ok = wholeNumber(o, "size", field, f.size, 1, 4096)
        && wholeNumber(o, "leading", field, f.leading, -4096, 4096) && ok;
    ok = flag(o, "bold", field, f.bold) && flag(o, "italic", field, f.italic)
        && flag(o, "underline", field, f.underline) && ok;
    if (o.contains(QLatin1String("color")))
        ok = parseColor(o.value(QLatin1String("color")), field + QStringLiteral(".color"), f.color)
            && ok;
    static const std::map<QString, TextAlign> aligns { { QStringLiteral("left"), TextAlign::Left },
        { QStringLiteral("center"), TextAlign::Center },
        { QStringLiteral("right"), TextAlign::Right },
        { QStringLiteral("justify"), TextAlign::Justify } };
    ok = choice(o, "align", field, aligns, f.align) && ok;
    return ok;
}

bool ArtworkParser::parseText(const QJsonObject& o, const QString& field, PartSpec& p)
{
    bool ok = checkKeys(o, field,
        { "type", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible",
            "mouseEnabled", "comment", "text", "html", "width", "height", "wrap", "autoSize",
            "format" });
    if (o.contains(QLatin1String("text")) == o.contains(QLatin1String("html")))
        return fail(field, QStringLiteral("a text part needs either \"text\" or \"html\""));
    p.html = o.contains(QLatin1String("html"));
    p.text = o.value(QLatin1String(p.html ? "html" : "text")).toString();
    ok = number(o, "width", field, p.boxW) && number(o, "height", field, p.boxH) && ok;
    ok = flag(o, "wrap", field, p.wrap) && ok;
    static const std::map<QString, AutoSize> modes { { QStringLiteral("none"), AutoSize::None },
        { QStringLiteral("left"), AutoSize::Left }, { QStringLiteral("right"), AutoSize::Right },
        { QStringLiteral("center"), AutoSize::Center } };
    ok = choice(o, "autoSize", field, modes, p.autoSize) && ok;
    const QJsonValue format = o.value(QLatin1String("format"));
    if (!format.isUndefined()) {
        if (!format.isObject())
            return fail(field + QStringLiteral(".format"), QStringLiteral("must be an object"));
        ok = parseFormat(format.toObject(), field + QStringLiteral(".format"), p.format) && ok;
    }
    return ok;
}

} // namespace stage
