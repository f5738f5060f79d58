#pragma once

#include <QString>

#include <functional>

#include <memory>

namespace stage {
class Container;
}

namespace course {

class CoursePage;
class CoursePlayer;

/// Loads the page of the current index entry into the player's page container and brings it
/// in: a slide when a page was turned, a fade otherwise; the older pages leave once it stands.
/// It also sets the chapter's title and icon for the page.
class PageLoader {
public:
    explicit PageLoader(CoursePlayer& player);

    /// Makes the page container and an empty page, which is never shown.
    void setUp();
    /// Ends the listeners of the page shown and loads the current entry's page.
    void loadCurrent();
    /// The next load slides (in the direction of the button clicked) instead of fading.
    void setTurnPage(bool on) { m_turnPage = on; }
    bool turnPage() const { return m_turnPage; }

    CoursePage* movie() const { return m_movie.get(); }
    std::shared_ptr<CoursePage> moviePtr() const { return m_movie; }
    const QString& clipPage() const { return m_clipPage; }
    stage::Container* topic() const { return m_topic.get(); }

private:
    void gotoClip(const QString& pageId);
    /// The end step of a page's slide or fade.
    std::function<void()> arrived(const CoursePage& page);
    void tweenCompleted();
    void showTopicTitle(const QString& pageId);

    CoursePlayer& m_player;
    std::shared_ptr<stage::Container> m_topic;
    std::shared_ptr<CoursePage> m_movie;
    QString m_clipPage;
    bool m_turnPage = false;
};

} // namespace course
