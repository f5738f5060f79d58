#include "ImprintLinks.h"

#include "display/Button.h"
#include "display/TextBox.h"
#include "events/InputEvents.h"

namespace course {

namespace {
/// Sets plain text and lowers its size until it fits the field's box.
void fitText(stage::TextBox& field, const QString& text)
{
    field.setText(text);
    stage::TextFormat format = field.defaultFormat();
    const double room = 2 * stage::TextBox::Margin;
    const auto overflows = [&] {
        return field.textWidth() > field.boxWidth() - room
            || field.textHeight() > field.boxHeight() - room;
    };
    while (format.size > ImprintLinks::SmallestSize && overflows()) {
        --format.size;
        field.setTextFormat(format);
    }
}

void showAddress(stage::DisplayObject* button, const QString& text)
{
    auto* b = dynamic_cast<stage::Button*>(button);
    if (!b)
        return;
    for (const auto& look : { b->upState(), b->overState(), b->downState() })
        if (auto* c = dynamic_cast<stage::Container*>(look.get()))
            if (auto field = c->child<stage::TextBox>(QStringLiteral("address")))
                fitText(*field, text);
}
} // namespace

ImprintLinks::ImprintLinks()
    : stage::Clip(QStringLiteral("ImprintLinks"))
{
    if (auto mail = getChildByName(QStringLiteral("vokMail")))
        mail->on(stage::PointerEvent::Click, this, &ImprintLinks::gotoMail);
    if (auto home = getChildByName(QStringLiteral("vokHome")))
        home->on(stage::PointerEvent::Click, this, &ImprintLinks::gotoHome);
}

void ImprintLinks::gotoMail(stage::Event&)
{
    signal(VokMail);
}

void ImprintLinks::gotoHome(stage::Event&)
{
    signal(VokHome);
}

void ImprintLinks::showPublisher(
    const QString& name, const QString& mailLink, const QString& homeLink)
{
    if (auto field = child<stage::TextBox>(QStringLiteral("publisher")))
        fitText(*field, name);
    showAddress(getChildByName(QStringLiteral("vokMail")).get(), shownAddress(mailLink));
    showAddress(getChildByName(QStringLiteral("vokHome")).get(), shownAddress(homeLink));
}

QString ImprintLinks::shownAddress(const QString& link)
{
    QString shown = link;
    for (const QLatin1String scheme :
        { QLatin1String("mailto:"), QLatin1String("https://"), QLatin1String("http://") })
        if (shown.startsWith(scheme, Qt::CaseInsensitive)) {
            shown.remove(0, scheme.size());
            break;
        }
    if (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

} // namespace course
