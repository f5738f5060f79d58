// One search on the A-Z page, from the end of the input to the first frame: the search text
// folded, every title and full text matched, the list rebuilt with its markers, the screen
// rendered. The goal is one frame (16 ms) on one core.

#include "Harness.h"

#include "ArticleCataloguePage.h"
#include "ArticleSearch.h"
#include "CoursePlayer.h"
#include "SoftKeyboard.h"
#include "Verdania.h"

#include "display/Fonts.h"
#include "display/Stage.h"
#include "display/TextBox.h"
#include "render/Painting.h"
#include "render/Renderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace course;

namespace {
const QSize Sizes[] = { { 1080, 1920 }, { 1920, 1080 } };
// One hit; a common word; a single letter that nearly every article holds.
const QString Terms[] = { QStringLiteral("Folter"), QStringLiteral("Recht"), QStringLiteral("e") };

void Keystroke(benchmark::State& state)
{
    Harness h;
    h.setSize(Sizes[state.range(0)]);
    if (!h.boot()) {
        state.SkipWithError(qPrintable(h.bootProblem()));
        return;
    }
    h.advance(100);
    h.jump(QStringLiteral("30000"));
    h.advance(400);
    auto* page = dynamic_cast<ArticleCataloguePage*>(h.player()->movie());
    if (!page) {
        state.SkipWithError("the A-Z page is not shown");
        return;
    }
    const QString term = Terms[state.range(1)];
    const bool frame = state.range(2) != 0;
    // The window's renderer lives as long as the window: what did not change is not drawn
    // again. The first frame after the search is what the learner waits for.
    stage::Renderer renderer;
    QImage screen(
        h.stage().stageWidth(), h.stage().stageHeight(), QImage::Format_ARGB32_Premultiplied);
    const QRect all(QPoint(0, 0), screen.size());
    auto paint = [&] {
        QPainter p(&screen);
        renderer.render(p, h.stage(), all, h.stage().backgroundColor());
    };
    paint();
    stage::Event end(SoftKeyboard::UserInput);
    int rows = 0;
    for (auto _ : state) {
        auto field = page->searchField()->child<stage::TextBox>(QStringLiteral("TextFilter"));
        field->setText(term);
        page->updateSearchText(end);
        if (frame)
            paint();
        state.PauseTiming();
        if (frame) {
            state.counters["rebuilt"] = renderer.lastStats().rebuilt;
            state.counters["blits"] = renderer.lastStats().blits;
            state.counters["direct"] = renderer.lastStats().direct;
        }
        rows = page->list()->numChildren();
        page->resetSearchText(end);
        if (frame)
            paint();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("\"%1\", %2 parts in the list%3")
                       .arg(term)
                       .arg(rows)
                       .arg(frame ? "" : ", no frame")
                       .toStdString());
}

void MatchOnly(benchmark::State& state)
{
    Verdania catalogue;
    const QString term = Terms[state.range(0)];
    for (auto _ : state) {
        ArticleSearch search(catalogue, term);
        int shown = 0;
        for (std::uint32_t i = 0; i < Verdania::ItemCount; ++i)
            shown += search.showItem(i);
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(search.markers());
    }
}

BENCHMARK(Keystroke)
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2 }, { 1, 0 } })
    ->ArgNames({ "landscape", "term", "frame" })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MatchOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Painted as the app paints (see docs/performance.md).
    stage::configurePainting();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
