/*
 * Slides in a title and a back button and fades in a clipped column of mission rows with an arrow
 * above and below. Drags on the base layer and taps on the arrows both change one number, scroll,
 * and end in placeRows, which derives the rows' positions and the arrows' tint from it. Leaving
 * runs from hideMe through the title's slide to hidden, which reports Back.
 */
#include "training/Missions.h"

#include <algorithm>
#include <cmath>

#include "engine/events/TouchEvent.h"
#include "training/Config.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"

namespace training {

using engine::Tween;

void Missions::init(const Record&) {
    header = addHeader("achievementsheader");
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 90);

    backBtn = makeBackButton([this] { hideMe(); });
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(1);

    list = std::make_shared<engine::Sprite>();
    for (const auto& mission : Achievements::list) {
        auto row = std::make_shared<AchievementItem>(mission);
        list->addChild(row);
        rows_.push_back(row);
    }
    // The arrows do not exist yet at this first call, which is why placeRows tests them for null.
    placeRows();
    list->setClipRect(engine::Rectangle{0, 0, 520, 438});
    list->setTouchable(false);
    addItem(list, RenderEngine::UI);
    list->setPosition(Utils::horizontalCenter(*list), 290);
    list->setAlpha(0);
    tween(list, 1)->animate(Tween::Prop::Alpha, 1);
    // Seven missions give (7 - 6) * 75 = 75, one row of travel. The clamp in scrollBy needs this
    // at 0 or more, so the list must hold at least VISIBLE_ROWS missions.
    maxScroll = (static_cast<int>(rows_.size()) - VISIBLE_ROWS) * ROW_HEIGHT;

    scope().listen(RenderEngine::layers[0], engine::TouchEvent::TOUCH,
                   [this](engine::Event& e) { onBaseTouch(e); });

    topArrow = image("arrow");
    bottomArrow = image("arrow");
    bottomArrow->setScaleY(-1);  // points the other way, extending upwards from its y
    const struct {
        engine::ImagePtr arrow;
        float y;
        int by;  // a tap moves the list one row towards the arrow's side
    } arrows[] = {{topArrow, 225, -ROW_HEIGHT}, {bottomArrow, 793, ROW_HEIGHT}};
    for (const auto& a : arrows) {
        addItem(a.arrow, RenderEngine::UI);
        a.arrow->setPosition(Utils::horizontalCenter(*a.arrow), a.y);
        a.arrow->setAlpha(0);
        tween(a.arrow, 1)->animate(Tween::Prop::Alpha, 1);
        // A plain pointer is enough for the listener: topArrow and bottomArrow hold the images.
        const engine::Image* arrow = a.arrow.get();
        scope().listen(a.arrow, engine::TouchEvent::TOUCH,
                       [this, arrow, by = a.by](engine::Event& e) { onArrowTouch(e, *arrow, by); });
    }
    // Once more, now that maxScroll and both arrows are set, so that the arrows start with the
    // right tint.
    placeRows();
}

void Missions::placeRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // At scroll 75, row 1 stands at 0, the top of the clip, and row 0 at -75, out of sight.
        rows_[i]->setY(static_cast<float>(i) * ROW_HEIGHT - scroll);
    }
    // An arrow lights only while there is a row to bring in on its side.
    if (topArrow) topArrow->setColor(scroll > 0 ? 0xFFFFFF : DIM_TINT);
    if (bottomArrow) bottomArrow->setColor(scroll < maxScroll ? 0xFFFFFF : DIM_TINT);
}

void Missions::scrollBy(int by) {
    scroll = std::clamp(scroll + by, 0, maxScroll);
    placeRows();
}

void Missions::onArrowTouch(engine::Event& event, const engine::Image& arrow, int by) {
    const auto& touch = static_cast<engine::TouchEvent&>(event);
    // Only the start of a touch counts, so holding an arrow down moves the list by one row.
    if (touch.getTouch(arrow, engine::TouchPhase::Began) != nullptr) scrollBy(by);
}

void Missions::onBaseTouch(engine::Event& event) {
    const auto& touch = static_cast<engine::TouchEvent&>(event).touch;
    const auto point = touch.getLocation(*RenderEngine::layers[0]);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            lastPoint = point;
            scrolling = true;
            break;
        case engine::TouchPhase::Moved:
            // Without a Began first, lastPoint would be stale and the list would jump.
            if (!scrolling) break;
            // Whole units, cut towards zero: slow drags down still move, slow drags up do not.
            scroll = static_cast<int>(std::trunc(scroll + (lastPoint.y - point.y)));
            // From scroll 10, a drag of 0.4 down gives 9.6 and so 9, while the same drag up gives
            // 10.4 and so 10. Moving by 0 then clamps the result and places the rows.
            scrollBy(0);
            lastPoint = point;
            break;
        case engine::TouchPhase::Ended:
            scrolling = false;
            break;
        case engine::TouchPhase::Hover:
            break;
    }
}

void Missions::hideMe() {
    Main::_instance->hideSoundUI();
    // A second tap on the back button would otherwise start the slides again.
    backBtn->deafen(ButtonEvent::TouchDown);
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100);
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250).onComplete([this] {
        hidden();
    });
    for (const auto& item : {engine::DisplayObjectPtr(list), engine::DisplayObjectPtr(topArrow),
                             engine::DisplayObjectPtr(bottomArrow)}) {
        tween(item, 1)->animate(Tween::Prop::Alpha, 0);
    }
}

void Missions::hidden() {
    finish(Outcome::Back);
}

}  // namespace training
