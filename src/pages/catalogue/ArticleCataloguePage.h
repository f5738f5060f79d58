#pragma once

#include "ArticleSearch.h"
#include "Verdania.h"

#include "CoursePage.h"
#include "ScreenText.h"

#include "display/Container.h"

#include <memory>
#include <vector>

namespace stage {
class PointerEvent;
class TextBox;
} // namespace stage

namespace course {

class ConventionInfoOverlay;
class Scrolling;
class SoftKeyboard;
class WebLinkOpener;

/// The A-Z page: the convention's articles in a scrolling list under a search bar, with an
/// info button that opens the preamble. A search text, applied when the learner ends the
/// input, keeps the articles whose title or full text holds it and marks every hit in yellow;
/// a tap on an article opens its text on the web after a reachability probe.
class ArticleCataloguePage : public CoursePage, public InfoOverlayHost {
public:
    static inline const QString HideInfoSignal = QStringLiteral("HIDE_INFO");
    static inline const QString OverlayName = QStringLiteral("InfoOverlay");

    ArticleCataloguePage();
    ~ArticleCataloguePage() override;

    void stageArrange(stage::Event& e);
    void showInfo(stage::Event& e);
    void hideInfo(stage::Event& e) override;
    void openLink(stage::Event& e);
    void internetStatus(stage::Event& e);
    void hideWebView(stage::Event& e);
    void hideErrMsg(stage::Event& e);
    void updateSearchText(stage::Event& e);
    void resetSearchText(stage::Event& e);

    std::shared_ptr<stage::Container> searchBar(
        std::uint32_t margin, std::uint32_t top, std::uint32_t u);
    void createVerdania(stage::Container& content, std::uint32_t width, std::uint32_t visibleHeight,
        double baseRowHeight, std::uint32_t margin);
    bool showItem(std::uint32_t index) const;
    void textMarkers();

    // What tests read.
    const QString& searchText() const { return textFilter; }
    double savedScrollPosition() const { return scrollPosi; }
    stage::Container* list() const { return scroller.get(); }
    stage::Container* searchField() const { return search.get(); }
    Scrolling* listScrolling() const { return scrolling.get(); }
    WebLinkOpener* linkOpener() const { return m_opener.get(); }
    ConventionInfoOverlay* infoOverlay() const { return infoClip.get(); }
    const Verdania& catalogue() const { return verdania; }
    /// The row height of the last list build.
    double rowHeight() const { return m_rowHeight; }

protected:
    void onSetUp() override;

private:
    ScreenText screenText;
    Verdania verdania;
    const QList<ArticleItem>* itemList = nullptr;
    std::unique_ptr<WebLinkOpener> m_opener;
    std::shared_ptr<stage::Container> holder;
    std::shared_ptr<stage::Container> search;
    /// The soft-keyboard input of the current search bar.
    std::shared_ptr<SoftKeyboard> keyboard;
    std::shared_ptr<stage::Container> scroller;
    std::unique_ptr<Scrolling> scrolling;
    double scrollPosi = 0;
    QString textFilter;
    std::unique_ptr<ArticleSearch> m_search;
    std::shared_ptr<ConventionInfoOverlay> infoClip;
    double m_rowHeight = 0;

    // The laid-out parts of each row, kept across rebuilds of one geometry: a search only
    // changes which rows stand in the list, so their texts are laid out (and drawn) once.
    struct RowParts {
        std::shared_ptr<stage::TextBox> label;
        std::shared_ptr<stage::TextBox> title;
        stage::DisplayObjectPtr row;
        double height = 0;
    };
    struct RowGeometry {
        double r = 0;
        std::uint32_t width = 0, margin = 0;
        bool operator==(const RowGeometry&) const = default;
    };
    RowParts& rowParts(std::uint32_t index, const RowGeometry& g, double labelColumn);
    std::vector<RowParts> m_rows;
    RowGeometry m_rowGeometry;
};

} // namespace course
