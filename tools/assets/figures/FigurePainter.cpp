/*
 * Draws a posed figure from back to front on a cairo context, with no depth buffer: what is
 * painted later covers what came before. paint() fixes the order of the large parts, while the
 * legs and the two bones of an arm are ordered by the view's depth, where a greater value means
 * nearer. Body points are projected to the screen and joined into rounded outlines, which
 * shadedPart fills in the kit's tones. Details such as hoops, collar, ears and eyes are tested
 * against the camera direction, so those facing away are left out.
 */
#include "figures/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "figures/Shapes.h"

namespace assets::figures {

namespace {

constexpr double SHADOW_ALPHA = 0.24;

// A piece of the figure waiting for its turn. The drawing is kept as a closure because its place
// is known only once all pieces have been collected.
struct Layer {
    double depth;
    std::function<void()> draw;
};

// Paints the farthest piece first. The sort is stable, so pieces of equal depth keep the order
// they were added in: depths 5, 2, 5 are drawn as the 2, then the first 5, then the second.
void drawInOrder(std::vector<Layer>& layers) {
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.depth < b.depth; });
    for (const Layer& l : layers) l.draw();
}

}  // namespace

// Stores the origin in the painter although the method is const, so one painter must not be used
// by two threads at once. The origin has to be set before the first part is drawn.
void FigurePainter::paint(cairo_t* cr, const Pose& p, Vec2 origin) const {
    origin_ = origin;
    shadow(cr, p);

    // Arms behind the chest go first, then legs, body and head; arms in front
    // last.
    const double chestDepth = view_.depth(p.chest);
    const Limb* arms[] = {&p.leftArm, &p.rightArm};
    std::vector<const Limb*> front;
    for (const Limb* a : arms) {
        // The margin of 3 keeps an arm level with the chest, or only slightly behind it, in the
        // front group, so the body does not cover it.
        if (view_.depth(a->root) < chestDepth - 3)
            arm(cr, *a);
        else
            front.push_back(a);
    }
    legs(cr, p);
    torso(cr, p);
    // When both arms are in front, the one with the nearer hand is drawn last and may cross over
    // the other.
    std::sort(front.begin(), front.end(), [this](const Limb* a, const Limb* b) {
        return view_.depth(a->end) < view_.depth(b->end);
    });
    for (const Limb* a : front) arm(cr, *a);
    head(cr, p);
}

void FigurePainter::shadow(cairo_t* cr, const Pose& p) const {
    // One shape, filled once, so overlapping blobs do not darken each other.
    const Vec2 shift{1.5, 2.5};
    cairo_new_path(cr);
    auto blob = [&](Vec3 ground, double r) {
        // The height is dropped to 0, so the shadow of a raised foot stays on the ground below it.
        const Vec2 c = at({ground.x, ground.y, 0}) + shift;
        const Vec2 rx = view_.screen({r, 0, 0}), ry = view_.screen({0, r, 0});
        // The ellipse a ground circle makes on screen.
        cairo_save(cr);
        // The screen images of two ground radii become the axes of the matrix, which turns the
        // unit circle into the right ellipse. Restoring the matrix afterwards does not disturb the
        // path, since cairo has already transformed its points.
        cairo_matrix_t m{rx.x, rx.y, ry.x, ry.y, c.x, c.y};
        cairo_transform(cr, &m);
        // Without a new subpath, cairo would join this arc to the end of the previous blob with a
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    blob(p.pelvis, 20);
    for (const Limb* leg : {&p.leftLeg, &p.rightLeg}) {
        const double lift = std::max(0.0, leg->end.z - body::ANKLE_HEIGHT);
        // A foot's shadow shrinks as it rises: lifted by 20 its radius is 11 - 3 = 8, and from 30
        // upwards it stays at 6.5. A foot below ankle height counts as not lifted.
        const double r = 11 - std::min(lift, 30.0) * 0.15;
        blob(leg->end + Vec3{0, 4, 0}, r);
    }
    // With the winding rule, overlapping blobs merge; the even-odd rule would leave holes where
    // two of them overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 0.05, 0.12, 0.04, SHADOW_ALPHA);
    cairo_fill(cr);
}

// Splits each leg into thigh, shin and boot and sorts all six pieces together, so crossed or bent
// legs overlap piece by piece and not as whole legs.
void FigurePainter::legs(cairo_t* cr, const Pose& p) const {
    const Rgb ink = kit_.ink;
    std::vector<Layer> layers;
    struct LegParts {
        const Limb* leg;
        Vec3 heel, toe;
    };
    const LegParts both[] = {{&p.leftLeg, p.leftHeel, p.leftToe},
                             {&p.rightLeg, p.rightHeel, p.rightToe}};
    for (const LegParts& l : both) {
        const Vec3 hip = l.leg->root, knee = l.leg->joint, ankle = l.leg->end;
        const Vec3 hem = lerp(hip, knee, 0.45);
        // These closures run after the loop has ended, so they copy the joint positions;
        // references to the loop's variables would dangle by then. The bare thigh is drawn first
        // and the shorts over its upper part, both in one layer so that nothing can come between
        // them.
        layers.push_back({view_.depth(lerp(hip, knee, 0.5)), [=, this] {
                              shadedPart(
                                  cr,
                                  [&](cairo_t* c) {
                                      hullPath(c, {{at(hip), 9.6}, {at(knee), 7.4}});
                                  },
                                  kit_.skin, 8, ink);
                              shadedPart(
                                  cr,
                                  [&](cairo_t* c) {
                                      hullPath(c, {{at(hip), 11.4}, {at(hem), 10.4}});
                                  },
                                  kit_.shorts, 10, ink);
                          }});
        // The band is a fixed share of the shin, so it follows the leg's pose: on a shin 50 long
        // it runs from 5 to 12 below the knee.
        const Vec3 bandTop = lerp(knee, ankle, 0.1), bandBottom = lerp(knee, ankle, 0.24);
        layers.push_back({view_.depth(lerp(knee, ankle, 0.5)), [=, this] {
                              const auto shin = [&](cairo_t* c) {
                                  hullPath(c, {{at(knee), 7.2}, {at(ankle), 5.3}});
                              };
                              shadedPart(
                                  cr, shin,
                                  [&](cairo_t* c, bool lit) {
                                      setColor(c, lit ? kit_.socks.lit : kit_.socks.shade);
                                      // cairo_paint covers the whole current clip, so the sock
                                      // colour has to go down before the band.
                                      cairo_paint(c);
                                      setColor(c, lit ? kit_.sockBand.lit : kit_.sockBand.shade);
                                      hullPath(c, {{at(bandTop), 7.2}, {at(bandBottom), 6.8}});
                                      cairo_fill(c);
                                  },
                                  6, ink);
                          }});
        const Vec3 heel = l.heel, toe = l.toe;
        // The extra 0.5 favours the boot when it is about as deep as the shin, so it covers the
        // ankle.
        layers.push_back({view_.depth(lerp(heel, toe, 0.5)) + 0.5, [=, this] {
                              shadedPart(
                                  cr,
                                  [&](cairo_t* c) {
                                      hullPath(c, {{at(heel), 5.8}, {at(toe), 5.2}});
                                  },
                                  kit_.boots, 5, ink);
                          }});
    }
    drawInOrder(layers);
}

// Draws two bones and a hand. The short sleeve is drawn together with the upper bone, so it keeps
// its place over that bone whichever one comes first.
void FigurePainter::arm(cairo_t* cr, const Limb& a) const {
    const Rgb ink = kit_.ink;
    const Vec3 shoulder = a.root, elbow = a.joint, hand = a.end;
    const Tone& sleeve = kit_.bib ? kit_.shirt : kit_.skin;  // defenders wear long sleeves
    const auto upper = [&](cairo_t* c) { hullPath(c, {{at(shoulder), 6.4}, {at(elbow), 5.4}}); };
    const auto lower = [&](cairo_t* c) { hullPath(c, {{at(elbow), 5.4}, {at(hand), 4.6}}); };
    // The nearer bone goes on top.
    const bool upperFirst =
        view_.depth(lerp(shoulder, elbow, 0.5)) < view_.depth(lerp(elbow, hand, 0.5));
    // A kit without a bib has bare arms, so the shirt's short sleeve is laid over the skin here.
    // With a bib, the arm itself already has the shirt's colour.
    auto drawUpper = [&] {
        shadedPart(cr, upper, sleeve, 6, ink);
        if (!kit_.bib) {
            const Vec3 cuff = lerp(shoulder, elbow, 0.55);
            const Vec3 hem = lerp(shoulder, elbow, 0.5);
            shadedPart(
                cr,
                [&](cairo_t* c) {
                    hullPath(c, {{at(shoulder), 8.0}, {at(cuff), 7.0}});
                },
                [&](cairo_t* c, bool lit) {
                    setColor(c, lit ? kit_.shirt.lit : kit_.shirt.shade);
                    cairo_paint(c);
                    // The sleeve's white hem: a band across the arm.
                    const Vec2 a = at(shoulder), b = at(elbow), m = at(hem);
                    const double l = std::hypot(b.x - a.x, b.y - a.y);
                    // An arm pointing almost straight at the camera has hardly any length on
                    // screen, so the hem has no clear direction and the division would blow up.
                    if (l < 2) return;
                    // A vector at right angles to the arm, 9 long. For an arm running (30, 40) on
                    // screen, l is 50 and across is (-7.2, 5.4). Reaching 9 to both sides, it
                    // spans the sleeve, whose largest radius is 8.
                    const Vec2 across{-(b.y - a.y) / l * 9, (b.x - a.x) / l * 9};
                    cairo_move_to(c, m.x - across.x, m.y - across.y);
                    cairo_line_to(c, m.x + across.x, m.y + across.y);
                    setColor(c, lit ? kit_.trim.lit : kit_.trim.shade);
                    cairo_set_line_width(c, 3);
                    cairo_stroke(c);
                },
                7, ink);
        }
    };
    auto drawLower = [&] { shadedPart(cr, lower, sleeve, 5, ink); };
    if (upperFirst) {
        drawUpper();
        drawLower();
    } else {
        drawLower();
        drawUpper();
    }
    // The hand comes last and is wider than the wrist, 5.4 against 4.6, so it hides the end of the
    // forearm. It is skin even under a long sleeve.
    shadedPart(
        cr,
        [&](cairo_t* c) {
            circlePath(c, {at(hand), 5.4});
        },
        kit_.skin, 5, ink);
}

void FigurePainter::torso(cairo_t* cr, const Pose& p) const {
    const Rgb ink = kit_.ink;
    const Vec3 up = p.chestUp, right = p.chestRight;
    const Vec3 shoulderL = p.leftArm.root, shoulderR = p.rightArm.root;

    // Neck first: the collar sits over it.
    shadedPart(
        cr,
        [&](cairo_t* c) {
            hullPath(c, {{at(p.neckBase - up * 3), 5.6}, {at(p.head - p.headUp * 8), 5.4}});
        },
        kit_.skin, 6, ink);

    // The seat of the shorts goes under the shirt, and its upper circle reaches towards the waist,
    // so the two overlap when the body leans.
    const Vec3 hipL = p.pelvis - p.hipAxis * body::HIP_HALF;
    const Vec3 hipR = p.pelvis + p.hipAxis * body::HIP_HALF;
    shadedPart(
        cr,
        [&](cairo_t* c) {
            hullPath(c, {{at(hipL), 11.6}, {at(hipR), 11.6}, {at(p.pelvis + up * 9), 13.5}});
        },
        kit_.shorts, 11, ink);

    const Vec3 waist = p.pelvis + up * 11;
    const Vec3 fwd = p.chestForward;
    // The hull of these six circles is the shirt's outline. The chest has one circle forward and
    // one back, which gives the body some thickness when seen from the side.
    const std::vector<Circle> shirt{{at(shoulderL), 9.2},           {at(shoulderR), 9.2},
                                    {at(p.chest + fwd * 2.5), 15},  {at(p.chest - fwd * 2.5), 15},
                                    {at(waist - right * 10), 11.5}, {at(waist + right * 10), 11.5}};
    shadedPart(
        cr, [&](cairo_t* c) { hullPath(c, shirt); }, kit_.shirt, 12, ink);
    // The collar belongs to the kit without a bib, and that figure's torso is finished here.
    if (!kit_.bib) {
        collar(cr, p);
        return;
    }

    // The bib: narrower over the shoulders, so the dark top shows, and a little
    // longer.
    const Vec3 strap = p.chest + up * (body::SHOULDER_RISE - 1);
    // Hem circles at 7 with radius 12 reach lower than the shirt's waist circles at 11 with radius
    // 11.5, so the bib covers the shirt's lower edge.
    const Vec3 hem = p.pelvis + up * 7;
    const std::vector<Circle> bib{{at(strap - right * 11), 7},   {at(strap + right * 11), 7},
                                  {at(p.chest + fwd * 3), 15.6}, {at(p.chest - fwd * 3), 15.6},
                                  {at(hem - right * 10.5), 12},  {at(hem + right * 10.5), 12}};
    const Vec3 camera = view_.towardsCamera();
    auto bands = [&](cairo_t* c) {
        // Two hoops round the body, drawn where they face the camera.
        for (double h : {15.0, 31.0}) {
            const Vec3 centre = p.pelvis + up * h;
            bool drawing = false;
            // Steps of 5 degrees. The last step repeats the first point, so a hoop has no gap at
            // its start, which lies at the front of the body.
            for (int i = 0; i <= 72; ++i) {
                const double a = 2 * std::numbers::pi * i / 72;
                // The normal of an ellipse with half-axes 17 and 13 needs the sine and cosine
                // divided by them; the direction from the centre would be wrong except on the
                // axes.
                const Vec3 normal =
                    normalized(right * (std::sin(a) / 17) + fwd * (std::cos(a) / 13));
                const Vec3 q = centre + right * (17 * std::sin(a)) + fwd * (13 * std::cos(a));
                const Vec2 s = at(q);
                // The limit is slightly below zero, so a hoop runs a little past the visible edge
                // and does not stop short of it.
                if (dot(normal, camera) > -0.05) {
                    if (drawing)
                        cairo_line_to(c, s.x, s.y);
                    else
                        cairo_move_to(c, s.x, s.y);
                    drawing = true;
                } else {
                    // Lifts the pen, so the next visible point starts a new line and no chord is
                    // drawn across the hidden side.
                    drawing = false;
                }
            }
        }
    };
    shadedPart(
        cr, [&](cairo_t* c) { hullPath(c, bib); },
        [&](cairo_t* c, bool lit) {
            setColor(c, lit ? kit_.bibCloth.lit : kit_.bibCloth.shade);
            cairo_paint(c);
            // The hoops only add to the current path, so anything left in it would be stroked
            // along with them.
            cairo_new_path(c);
            bands(c);
            setColor(c, lit ? kit_.bibBand.lit : kit_.bibBand.shade);
            cairo_set_line_width(c, 5.5);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
            cairo_stroke(c);
        },
        12, ink);
}

void FigurePainter::collar(cairo_t* cr, const Pose& p) const {
    // A crew collar in the trim colour round the base of the neck; its far half
    // is behind the neck.
    const Vec3 camera = view_.towardsCamera();
    const Vec3 centre = p.neckBase - p.chestUp * 1.5;
    cairo_new_path(cr);
    bool drawing = false;
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * std::numbers::pi * i / 48;
        const Vec3 out = p.chestRight * std::sin(a) + p.chestForward * std::cos(a);
        // Lets the collar run a little way round behind the neck before it stops. Clearing the
        // flag breaks the line there, as for the bib's hoops.
        if (dot(out, camera) < -0.2) {
            drawing = false;
            continue;
        }
        const Vec2 q =
            at(centre + p.chestRight * (8.5 * std::sin(a)) + p.chestForward * (7 * std::cos(a)));
        if (drawing)
            cairo_line_to(cr, q.x, q.y);
        else
            cairo_move_to(cr, q.x, q.y);
        drawing = true;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kit_.ink, 0.9);
    cairo_set_line_width(cr, 5);
    // The path is kept for a second, narrower stroke. Trim 2.6 wide over ink 5 wide leaves an ink
    // edge of 1.2 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, kit_.trim.lit);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

void FigurePainter::head(cairo_t* cr, const Pose& p) const {
    const Rgb ink = kit_.ink;
    const double r = body::HEAD_RADIUS;
    const Vec3 camera = view_.towardsCamera();
    // Ears: one seen on the face side is drawn over the head, ones at the outline
    // under it, and one turned away is hidden.
    std::vector<Vec2> nearEars;
    for (double side : {-1.0, 1.0}) {
        const Vec3 out = p.headRight * side;
        // Seen straight from the front, both ears give 0 and go under the head, showing only where
        // they stick out. In full profile one gives 1 and is drawn over the head, and the other
        // gives -1 and is skipped.
        const double facing = dot(out, camera);
        const Vec2 ear = at(p.head + out * (r - 1) - p.headForward * 1.5);
        if (facing > 0.3)
            nearEars.push_back(ear);
        else if (facing > -0.3)
            shadedPart(
                cr,
                [&](cairo_t* c) {
                    circlePath(c, {ear, 3.8});
                },
                kit_.skin, 4, ink);
    }
    const Vec2 centre = at(p.head);
    // Both hair circles are moved up and back from the head's centre, so in profile the face side
    // stays skin. They are painted inside the head's own part, over the skin.
    const Circle hairTop{at(p.head + p.headUp * 6.5 - p.headForward * 3), r - 0.5};
    const Circle hairBack{at(p.head - p.headForward * 7 + p.headUp * 1.5), r - 1};
    shadedPart(
        cr,
        [&](cairo_t* c) {
            circlePath(c, {centre, r});
        },
        [&](cairo_t* c, bool lit) {
            setColor(c, lit ? kit_.skin.lit : kit_.skin.shade);
            cairo_paint(c);
            setColor(c, lit ? kit_.hair.lit : kit_.hair.shade);
            cairo_new_path(c);
            circlePath(c, hairTop);
            circlePath(c, hairBack);
            // The two circles overlap, and this rule fills them as one patch of hair.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
            cairo_fill(c);
        },
        r, ink);
    for (const Vec2 ear : nearEars)
        shadedPart(
            cr,
            [&](cairo_t* c) {
                circlePath(c, {ear, 3.6});
            },
            kit_.skin, 4, ink);
    for (double side : {-1.0, 1.0}) {
        const Vec3 dir =
            normalized(p.headRight * (0.38 * side) + p.headForward * 0.9 - p.headUp * 0.05);
        // Hides an eye that has turned away. From the front both give about 0.92 and are drawn; in
        // profile the near one gives about 0.39 and the far one -0.39, so one remains.
        if (dot(dir, camera) < 0.12) continue;
        const Vec2 e = at(p.head + dir * (r - 0.6));
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        // Stretches the circle to 1.6 by 2.08, upright on the screen however the head is tilted.
        // The scale is undone before filling, and the path keeps its shape.
        cairo_scale(cr, 1.0, 1.3);
        cairo_arc(cr, 0, 0, 1.6, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        setColor(cr, ink);
        cairo_fill(cr);
    }
}

}  // namespace assets::figures
