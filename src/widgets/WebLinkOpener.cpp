/*
 * Turns the answer of a reachability probe into an embedded web view under a close band, a window
 * of the system browser or the page's offline notice. internetStatus chooses between them,
 * openWebView puts the band on the display root, and hideWebView takes down whatever is showing.
 * An open view is recognised by finding the band on the root by name, so no flag has to be kept in
 * step with it. Closing by the band or by a change of page first makes the probe forget its
 * request.
 */
#include "WebLinkOpener.h"

#include "CoursePage.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "Proportional.h"
#include "StageSize.h"

#include "device/DeviceInfo.h"
#include "device/Services.h"
#include "device/UrlOpener.h"
#include "device/WebView.h"
#include "display/Clip.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"
#include "events/InputEvents.h"

#include <cmath>

namespace course {

using stage::device::Services;

WebLinkOpener::WebLinkOpener(
    CoursePage& page, const QString& pageId, stage::DisplayObjectPtr noWeb, CoursePlayer* main)
    : m_page(&page)
    , m_pageId(pageId)
    , m_noWeb(std::move(noWeb))
    , main(main)
    , m_internet(std::make_unique<InternetCheck>())
{
    if (m_noWeb)
        m_noWeb->setVisible(false);
    // Both answers go to one handler, which tells them apart by the event's type.
    m_internet->on(InternetCheck::WebOk, this, &WebLinkOpener::internetStatus);
    m_internet->on(InternetCheck::NoWeb, this, &WebLinkOpener::internetStatus);
    if (Services::hasCurrent() && Services::current().makeWebView)
        m_webView = Services::current().makeWebView();
    page.on(CoursePage::MediaStop, this, &WebLinkOpener::pageStopped);
}

WebLinkOpener::~WebLinkOpener()
{
    // The band and the view lie above the whole course: they must not outlive their page.
    if (auto band = m_band.lock(); band && band->parent())
        band->parent()->removeChild(band.get());
    if (m_webView)
        m_webView->hide();
}

stage::Stage* WebLinkOpener::display()
{
    return stage::Stage::current();
}

stage::DisplayObject* WebLinkOpener::closeBand() const
{
    stage::Stage* root = display();
    return root ? root->getChildByName(CloseBandName).get() : nullptr;
}

bool WebLinkOpener::pageShown() const
{
    // Without a player there is nothing to compare with, and the page counts as shown.
    return !main || main->movie() == m_page;
}

void WebLinkOpener::pageStopped(stage::Event& e)
{
    // "MEDIA_STOP" also comes at any key press; only a change of page leaves it.
    if (!main || !main->indexMenu())
        return;
    const QString target
        = main->indexMenu()->getCurrentProperty(QStringLiteral("target")).value_or(QString());
    if (target != m_pageId) {
        m_internet->forget();
        hideWebView(e);
    }
}

void WebLinkOpener::bandPressed(stage::Event& e)
{
    // The learner is done with the web: a probe still under way would open it again.
    m_internet->forget();
    hideWebView(e);
}

void WebLinkOpener::internetStatus(stage::Event& e)
{
    // The page fading or sliding out is still there: an answer must not open anything over
    // the page that the course shows now, nor over a new visit of this one.
    if (!pageShown())
        return;
    if (e.type() != InternetCheck::WebOk) {
        showNotice();
        return;
    }
    // The address comes from the probe, not from the event, so hideWebView can call this with a
    // bare "WEB_OK" event.
    const QString address = m_internet->checkedURL();
    if (Services::hasCurrent() && Services::current().deviceInfo
        && Services::current().deviceInfo->isWindowsDesktopRuntime()) {
        openInBrowser(address);
        return;
    }
    openWebView(address);
}

bool WebLinkOpener::openInBrowser(const QString& address)
{
    if (!Services::hasCurrent() || !Services::current().urlOpener)
        return false;
    Services::current().urlOpener->open(address, BrowserWindow);
    // True says only that the address was handed over, not that a browser showed it.
    return true;
}

void WebLinkOpener::openWebView(const QString& address)
{
    stage::Stage* root = display();
    if (!root)
        return;
    // Never a second band: a view already open takes the address.
    if (closeBand() && m_webView) {
        m_webView->load(address);
        return;
    }
    // The band alone, over a view that cannot show, would hide the course behind black.
    if (!m_webView || !m_webView->canShow()) {
        if (!openInBrowser(address))
            showNotice();
        return;
    }
    const double foot = main && main->footShape() ? std::trunc(main->footShape()->height()) : 0;
    const double W = StageSize::screenW, H = StageSize::screenH, T = StageSize::screenT;

    auto band = std::make_shared<stage::Container>();
    band->setName(CloseBandName);
    band->addChild(stage::Shape::rect(QRectF(0, T, W, H), Qt::black));
    auto words = std::make_shared<stage::TextBox>();
    stage::TextFormat format;
    format.font = QStringLiteral("Roboto");
    format.size = static_cast<int>(std::trunc(foot / 2));
    format.color = QColor(0xFFFF00);
    words->setDefaultFormat(format);
    words->setWordWrap(false);
    words->setAutoSize(stage::AutoSize::Left);
    words->setText(screenText.getString(QStringLiteral("web_close")));
    words->setName(QStringLiteral("closeWords"));
    // Centred in the foot strip: with H 1920, T 0, a foot of 100 and words 60 high, y is 1920 -
    // 100 + 20 = 1840.
    words->setPosition(
        (W - words->textWidth()) / 2, H + T - foot + (foot - words->textHeight()) / 2);
    band->addChild(words);
    root->addChild(band);
    // Held weakly, as the root keeps the band alive; the destructor can then remove the very band
    // added here without looking it up by name.
    m_band = band;
    band->on(stage::PointerEvent::Down, this, &WebLinkOpener::bandPressed);

    // The view ends a foot's height above the bottom, which leaves the strip with the words
    // uncovered for the press.
    m_webView->setViewport(QRectF(0, T, W, H - foot));
    m_webView->show();
    m_webView->load(address);
}

void WebLinkOpener::showNotice()
{
    if (!m_noWeb)
        return;
    const double W = StageSize::screenW, H = StageSize::screenH;
    const double d = (W > 1000 || H > 1000) ? 2.5 : 2;
    // The shorter side sets the size: 1920 by 1080 gives a height of 1080 / 2.5 = 432, 800 by 600
    // one of 600 / 2 = 300. Centring comes after, since it reads the scaled width and height.
    if (W > H)
        setHeightProportional(*m_noWeb, H / d);
    else
        setWidthProportional(*m_noWeb, W / d);
    m_noWeb->setPosition((W - m_noWeb->width()) / 2, (H - m_noWeb->height()) / 2);
    m_noWeb->setVisible(true);
    m_noWeb->on(stage::PointerEvent::Click, this, &WebLinkOpener::hideErrMsg);
    m_noticeShown = true;
}

void WebLinkOpener::hideErrMsg(stage::Event&)
{
    // hideWebView comes through here at every layout, mostly with no notice up.
    if (!m_noWeb || !m_noticeShown)
        return;
    m_noticeShown = false;
    m_noWeb->off(stage::PointerEvent::Click, this, &WebLinkOpener::hideErrMsg);
    m_noWeb->setVisible(false);
    m_noWeb->setPosition(-m_noWeb->width(), -m_noWeb->height());
}

void WebLinkOpener::hideWebView(stage::Event& e)
{
    // Before the early returns below, because the notice can stand without any band.
    hideErrMsg(e);
    stage::Stage* root = display();
    if (!root)
        return;
    // No band means no open view, so a new layout has nothing to reopen either.
    auto band = root->getChildByName(CloseBandName);
    if (!band)
        return;
    band->off(stage::PointerEvent::Down, this, &WebLinkOpener::bandPressed);
    root->removeChild(band.get());
    if (m_webView)
        m_webView->hide();
    // The old band must be gone by now: openWebView would otherwise find it and only load the
    // address, leaving band and view at their former size.
    if (e.type() == CoursePage::ArrangeStage) {
        stage::Event reopen(InternetCheck::WebOk);
        internetStatus(reopen);
    }
}

} // namespace course
