#pragma once

#include "InternetCheck.h"

#include "ScreenText.h"

#include "display/Container.h"
#include "events/Object.h"

#include <memory>

namespace stage {
class Stage;
namespace device {
class WebView;
}
} // namespace stage

namespace course {

class CoursePage;
class CoursePlayer;

/// Opening outside web pages from a course page, the same on every page that offers links
/// (the A-Z list, the links page). The page owns one opener; the opener owns the page's
/// reachability probe, its embedded web view and its text table, and works on the page's
/// offline notice. The page picks the address and calls `internet().testURL`; the answer
/// arrives here:
/// - reachable: the web view opens over the usable screen above a black close band whose
///   yellow words, in the foot bar's strip, close it on a press; on the Windows desktop
///   runtime the address goes to the system browser (window "Verdania") instead, and so it
///   does where no web view can show it (its engine is missing); with no browser either, the
///   offline notice shows. Only the answer to the page's latest probe counts, and none once
///   the view was closed by its band or the page was left.
/// - not reachable: the offline notice shows, centred; a tap takes it away.
/// The page calls `hideWebView` at each of its layouts with the layout's event: an open web
/// view is closed, and reopened at the new size when the event is "ARRANGE_STAGE".
///
/// The band and the web view lie above everything, the course player included, so the opener
/// closes them when its page is left (the course moves to another page) or dropped.
class WebLinkOpener : public stage::Object {
public:
    static inline const QString CloseBandName = QStringLiteral("WebViewClose");
    static inline const QString BrowserWindow = QStringLiteral("Verdania");

    /// `page` is the page that offers the links, `pageId` its id, `noWeb` its offline notice
    /// (hidden from now on).
    WebLinkOpener(
        CoursePage& page, const QString& pageId, stage::DisplayObjectPtr noWeb, CoursePlayer* main);
    ~WebLinkOpener() override;

    InternetCheck& internet() { return *m_internet; }
    stage::device::WebView* webView() const { return m_webView.get(); }
    stage::DisplayObject* noWeb() const { return m_noWeb.get(); }
    /// The close band on the display root, while the web view is open.
    stage::DisplayObject* closeBand() const;
    bool webViewOpen() const { return closeBand() != nullptr; }
    bool noticeShown() const { return m_noticeShown; }

    /// The probe's answer: "WEB_OK" opens the latest probed address, anything else shows the
    /// offline notice.
    void internetStatus(stage::Event& e);
    /// Hides the notice and closes an open web view; "ARRANGE_STAGE" reopens it at once.
    void hideWebView(stage::Event& e);
    /// Hides a shown offline notice.
    void hideErrMsg(stage::Event& e);

private:
    void openWebView(const QString& address);
    /// In the system browser's window "Verdania"; false when there is no browser to ask.
    bool openInBrowser(const QString& address);
    void showNotice();
    void pageStopped(stage::Event& e);
    void bandPressed(stage::Event& e);
    /// Whether the page is still the one the course shows (a page on its way out is not).
    bool pageShown() const;
    static stage::Stage* display();

    CoursePage* m_page;
    QString m_pageId;
    stage::DisplayObjectPtr m_noWeb;
    CoursePlayer* main;
    ScreenText screenText;
    std::unique_ptr<InternetCheck> m_internet;
    std::unique_ptr<stage::device::WebView> m_webView;
    std::weak_ptr<stage::DisplayObject> m_band;
    bool m_noticeShown = false;
};

} // namespace course
