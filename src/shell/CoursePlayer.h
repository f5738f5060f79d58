#pragma once

#include "IndexEntry.h"
#include "QuizPool.h"
#include "WorkStateString.h"

#include "display/Clip.h"
#include "numbers.h"

#include <QHash>

#include <memory>

namespace stage {
class Event;
class KeyEvent;
class PointerEvent;
} // namespace stage

namespace course {

class AudioManager;
class CoursePage;
class IndexMenu;
class MenuStructure;
class NextArrow;

/// The heart of the course shell: it owns the course index, the narration, the bars and the
/// page container, and turns every change of the current index entry into the loading of
/// one page, with a slide or a fade. It keeps the navigation flags and their chapter rules,
/// relays the narration to the page shown, and keeps the quiz pool.
class CoursePlayer : public stage::Clip {
public:
    static inline const QString ClearListeners = QStringLiteral("CLEAR_LISTENERS");
    static inline const QString BreakPan = QStringLiteral("BREAK_PAN");

    CoursePlayer();
    ~CoursePlayer() override;

    /// Runs once, when the player is first shown (after the app root's own set-up).
    void setUp();

    // Jumps
    void jumpDirectTo(const QString& pageId);
    void jumpNextIndex();
    void jumpPrevIndex();

    // Bars and navigation
    void stageArrange(stage::Event& e);
    bool wideScreen() const;
    void setNavigation(const QString& name, bool on, bool visible = true);
    void activateNext(bool on) { setNavigation(QStringLiteral("navNEXT"), on); }
    void pageLock();
    void pageFree();
    void gestureNavigation(const QString& direction);
    bool navigationFlag(const QString& name) const { return m_flags.value(name, false); }
    const QHash<QString, bool>& navigationFlags() const { return m_flags; }
    const QString& buttonClicked() const { return m_buttonClicked; }

    // Narration relay
    bool hasAudio() const;
    void playAudio(const QString& id);

    // Quiz
    void startQuiz();
    QString nextQuizQuest() { return m_quiz.next(menu); }
    QString prevQuizQuest() { return m_quiz.prev(menu); }
    std::uint32_t scorePoints() const;
    std::uint32_t quizNumb() const { return m_quiz.quizNumb; }
    const QuizPool& quiz() const { return m_quiz; }
    void setRandomSource(stage::RandomSource random) { m_random = std::move(random); }

    // Work-state string and learning-management hooks
    bool lmsControlled = false;
    WorkStateString& workState() { return m_workState; }
    void updateScorm();

    // What pages read of the player
    QString menu;
    bool menuGuide = true;
    IndexMenu* indexMenu() const { return m_indexMenu.get(); }
    AudioManager* speaker() const { return m_speaker.get(); }
    IndexListPtr indexList() const { return m_indexList; }
    stage::Clip* headShape() const { return clipPart("headShape"); }
    stage::Clip* footShape() const { return clipPart("footShape"); }
    stage::Clip* chaptTitle() const { return clipPart("chaptTitle"); }
    stage::Clip* chaptIcon() const { return clipPart("chaptIcon"); }
    NextArrow* nextArrow() const;
    stage::DisplayObject* part(const QString& name) const { return getChildByName(name).get(); }
    /// The page shown: the newest page in the page container.
    CoursePage* movie() const { return m_movie.get(); }
    const QString& clipPage() const { return m_clipPage; }
    stage::Container* topic() const { return m_topic.get(); }
    const QString& lastPage() const { return m_lastPage; }

private:
    stage::Clip* clipPart(const char* name) const;
    /// The target of the current index entry; empty before the first jump.
    QString currentTarget() const;
    void indexJump(stage::Event& e);
    void gotoClip(const QString& pageId);
    void tweenCompleted();
    void showTopicTitle(const QString& pageId);
    void layoutBars();
    void placeButtons(double gap);
    void layoutTitle(std::uint32_t margin);
    void navButtonDown(stage::PointerEvent& e);
    void navButtonUp(stage::PointerEvent& e);
    void navButtonClick(stage::PointerEvent& e);
    void nextStep();
    void mainPage(stage::PointerEvent& e);
    void stopMedias(stage::KeyEvent& e);
    void handleKeys(stage::KeyEvent& e);
    void audioPlaying(stage::Event& e);
    void doAnimation(stage::Event& e);
    void audioFinished(stage::Event& e);
    void hookRelay(bool on);
    stage::Clip* pageAnimation() const;

    std::unique_ptr<MenuStructure> m_menuStructure;
    IndexListPtr m_indexList;
    std::shared_ptr<IndexMenu> m_indexMenu;
    std::unique_ptr<AudioManager> m_speaker;
    std::shared_ptr<stage::Container> m_topic;
    std::shared_ptr<CoursePage> m_movie;
    QHash<QString, bool> m_flags;
    QString m_buttonClicked;
    QString m_clipPage;
    QString m_lastPage;
    QString m_jump;
    bool m_turnPage = false;
    bool m_setUp = false;
    QuizPool m_quiz;
    stage::RandomSource m_random;
    WorkStateString m_workState;
};

} // namespace course
