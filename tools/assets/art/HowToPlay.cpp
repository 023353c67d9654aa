/*
 * Paints the three how-to-play pages, each on its own 600 x 580 picture. drawHowToPlayPage wraps a
 * fresh surface in a Page, and one scene function then calls the Page's drawing methods from back
 * to front: the card first, then what lies on it, since later paint covers earlier. The scenes
 * take their spots from corner and lerp, so figures, lines and badges stay aligned when the layout
 * constants change. All methods share one cairo context, whose line width, cap, join and colour
 * carry over from call to call, so a method must set the ones it relies on.
 */
#include <cmath>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

using Face = Lettering::Face;

// Three pages laid at y 220 one over another, 5 right of centre: 600 x 580 ends at 800,
// inside even a 4:3 screen (853 units visible).
constexpr int PAGE = 600, PAGE_H = 580;
constexpr double BAND_H = 84;
// The drill diagram: a square of cones around the centre of a small pitch.
constexpr double PITCH_X = 30, PITCH_Y = 100, PITCH_W = 540, PITCH_H = 316;
// The centre comes to (300, 258): 600 / 2 across and 100 + 316 / 2 down.
constexpr double DCX = PAGE / 2.0, DCY = PITCH_Y + PITCH_H / 2;
// Puts the corner spots at x 188 and 412, y 146 and 370, so neighbours are 224 apart.
constexpr double CORNER = 112;  // centre to a corner spot, on both axes
// Larger than CORNER so that the cones stand outside the figures, at x 162 and 438, y 120 and 396,
// still within the pitch.
constexpr double CONE = 138;    // centre to a cone

struct P {
    double x, y;
};

// n must be 1 to 4, as it indexes the sign tables unchecked. Corner 1 is (188, 146) and corner 4,
// bottom left, is (188, 370).
P corner(int n) {  // clockwise from the top left, as the drill numbers them
    const double sx[] = {-1, 1, 1, -1}, sy[] = {-1, -1, 1, 1};
    return {DCX + sx[n - 1] * CORNER, DCY + sy[n - 1] * CORNER};
}

// Owns the context for one page but only borrows the lettering, which must outlive it. Figures are
// given by their centre in page units, and nothing is painted until a method is called.
class Page {
  public:
    Page(const Surface& s, const Lettering& type) : cr_(s), type_(type) {}

    // Has to be the first call on a page, because its nearly opaque white fill would hide anything
    // painted before it.
    void card(int number, const std::string& title) {
        roundedRect(cr_, 8, 6, PAGE - 16, PAGE_H - 16, 30);
        // The shadow leaves the card's path in place, and the white fill below uses it.
        softShadow(cr_, 3, 5, 5, 0.35);
        cairo_set_source_rgba(cr_, 1, 1, 1, 0.96);
        cairo_fill(cr_);
        // A clip can only be narrowed, so the save and restore pair is what lifts it again after
        // the band.
        cairo_save(cr_);
        roundedRect(cr_, 8, 6, PAGE - 16, PAGE_H - 16, 30);
        cairo_clip(cr_);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, BAND_H);
        addColorStop(g, 0, hex(palette::UI_GREEN_BRIGHT));
        addColorStop(g, 1, hex(palette::UI_GREEN));
        cairo_set_source(cr_, g);
        // Drawn over the full page width from the very top; the clip trims it to the card's
        // rounded upper corners.
        cairo_rectangle(cr_, 0, 0, PAGE, BAND_H);
        cairo_fill(cr_);
        cairo_pattern_destroy(g);
        cairo_restore(cr_);
        // Page number in a gold badge, then the title.
        cairo_arc(cr_, 56, 46, 27, 0, 2 * M_PI);
        setColor(cr_, hex(palette::UI_OUTLINE));
        cairo_set_line_width(cr_, 5);
        cairo_stroke_preserve(cr_);
        setColor(cr_, hex(palette::GOLD));
        cairo_fill(cr_);
        type_.plain(cr_, Face::Display, std::to_string(number), 38, 56, 60,
                    hex(palette::UI_OUTLINE));
        const double size = type_.fit(Face::Display, title, PAGE - 140, 44);
        const Lettering::Style style{hex(0xFFFFFF), hex(0xE6F5DA), hex(palette::UI_OUTLINE), 7, 3};
        // Centred on 335 rather than 300 to leave room for the badge: a title 460 wide runs from
        // 105 to 565, while the badge with its outline ends at about 86.
        type_.draw(cr_, Face::Display, title, size, (PAGE + 70) / 2.0, 62, style);
        // The outline comes last so that it lies over both the white fill and the edge of the
        // band.
        roundedRect(cr_, 8, 6, PAGE - 16, PAGE_H - 16, 30);
        setColor(cr_, hex(palette::UI_OUTLINE));
        cairo_set_line_width(cr_, 4);
        cairo_stroke(cr_);
    }

    void pitch() {
        cairo_save(cr_);
        roundedRect(cr_, PITCH_X, PITCH_Y, PITCH_W, PITCH_H, 16);
        // Keeps the path as well as clipping to it, so that the light grass fill can use the same
        // outline.
        cairo_clip_preserve(cr_);
        setColor(cr_, hex(palette::GRASS_LIGHT));
        cairo_fill(cr_);
        setColor(cr_, hex(palette::GRASS_DARK));
        // Every second stripe is dark, at y 100, 180, 260 and 340; the light base shows between
        // them and in the last 36 units. The rectangles collect in one path for a single fill.
        for (int i = 0; i < 8; i += 2) cairo_rectangle(cr_, PITCH_X, PITCH_Y + i * 40, PITCH_W, 40);
        cairo_fill(cr_);
        cairo_restore(cr_);
        for (int n = 1; n <= 4; ++n) {
            const P c = corner(n);
            // Stretches the corner's offset from the centre by 138 / 112: corner 1 at (-112, -112)
            // from the centre gives a cone at (-138, -138), which is (162, 120) on the page.
            cone(DCX + (c.x - DCX) * CONE / CORNER, DCY + (c.y - DCY) * CONE / CORNER);
        }
    }

    void caption(const std::vector<std::string>& lines) {
        // The first baseline is 456, then 490 and 524; the card ends at 570, so three lines fit
        // with room to spare.
        double y = PITCH_Y + PITCH_H + 40;
        for (const auto& line : lines) {
            // Fitted line by line, so a long line does not change the size of the others.
            const double size = type_.fit(Face::Body, line, PAGE - 70, 25);
            type_.plain(cr_, Face::Body, line, size, PAGE / 2.0, y, hex(0x1F3B17));
            y += 34;
        }
    }

    void cone(double x, double y) {
        cairo_move_to(cr_, x, y - 12);
        cairo_line_to(cr_, x + 9, y + 8);
        cairo_line_to(cr_, x - 9, y + 8);
        cairo_close_path(cr_);
        setColor(cr_, hex(0xFF6A13));
        cairo_fill_preserve(cr_);
        setColor(cr_, hex(0x8A3300));
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
    }

    // A team-mate seen from above: blue shirt, white rim; the user's has the marker.
    void mate(P p, bool user = false, double alpha = 1) {
        cairo_arc(cr_, p.x + 3, p.y + 4, 21, 0, 2 * M_PI);
        // The shadow fades with the figure: at alpha 0.35 its strength is 0.25 x 0.35, about 0.09.
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.25 * alpha);
        cairo_fill(cr_);
        cairo_arc(cr_, p.x, p.y, 20, 0, 2 * M_PI);
        setColor(cr_, hex(0xFFFFFF), alpha);
        cairo_fill(cr_);
        // Radius 15 on the white disc of 20 leaves a rim 5 wide.
        cairo_arc(cr_, p.x, p.y, 15, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_linear(p.x - 15, p.y - 15, p.x + 15, p.y + 15);
        addColorStop(g, 0, lighter(hex(palette::TEAM_SHIRT), 0.3), alpha);
        addColorStop(g, 1, darker(hex(palette::TEAM_SHIRT), 0.15), alpha);
        cairo_set_source(cr_, g);
        cairo_fill(cr_);
        cairo_pattern_destroy(g);
        cairo_arc(cr_, p.x, p.y, 20, 0, 2 * M_PI);
        setColor(cr_, hex(0x0D2A66), alpha);
        cairo_set_line_width(cr_, 2.5);
        cairo_stroke(cr_);
        // The marker's tip lies 6 below the given point, so it ends 24 above the centre, just
        // clear of the disc.
        if (user) marker(p.x, p.y - 30, alpha);
    }

    // A defender: an orange bib with yellow stripes, square rather than round.
    void defender(P p) {
        roundedRect(cr_, p.x - 19 + 3, p.y - 19 + 4, 38, 38, 8);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.25);
        cairo_fill(cr_);
        cairo_save(cr_);
        roundedRect(cr_, p.x - 19, p.y - 19, 38, 38, 8);
        // Holds the stripes inside the bib, as their ends run past it on both sides.
        cairo_clip_preserve(cr_);
        setColor(cr_, hex(palette::BIB));
        cairo_fill(cr_);
        setColor(cr_, hex(palette::BIB_STRIPE));
        cairo_set_line_width(cr_, 5);
        // Diagonals 12 apart horizontally are about 8.5 apart across the stripe, so stripes 5 wide
        // leave some 3.5 of bib colour between them.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr_, p.x + i * 12 - 25, p.y + 25);
            cairo_line_to(cr_, p.x + i * 12 + 25, p.y - 25);
        }
        cairo_stroke(cr_);
        cairo_restore(cr_);
        // Traced anew after the restore: under the clip the outer half of the outline would be cut
        // off.
        roundedRect(cr_, p.x - 19, p.y - 19, 38, 38, 8);
        setColor(cr_, hex(0x6B2E00));
        cairo_set_line_width(cr_, 2.5);
        cairo_stroke(cr_);
    }

    void ball(P p) {
        cairo_arc(cr_, p.x + 1.5, p.y + 2, 9, 0, 2 * M_PI);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.3);
        cairo_fill(cr_);
        cairo_arc(cr_, p.x, p.y, 9, 0, 2 * M_PI);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_fill_preserve(cr_);
        setColor(cr_, hex(0x1D2230));
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
        // An inner radius of 0 makes this a filled pentagon, the ball's dark patch.
        starPath(cr_, p.x, p.y, 4, 0, 5);
        setColor(cr_, hex(0x1D2230));
        cairo_fill(cr_);
    }

    void marker(double x, double y, double alpha = 1) {
        cairo_move_to(cr_, x - 11, y - 10);
        cairo_line_to(cr_, x + 11, y - 10);
        cairo_line_to(cr_, x, y + 6);
        cairo_close_path(cr_);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        setColor(cr_, hex(palette::UI_OUTLINE), alpha);
        cairo_set_line_width(cr_, 5);
        // Stroked before the fill, which then covers the inner half of the line and leaves an
        // outline 2.5 wide. The path must survive the stroke for that.
        cairo_stroke_preserve(cr_);
        setColor(cr_, hex(palette::MARKER), alpha);
        cairo_fill(cr_);
    }

    // A pass line between two spots, kept clear of the figures at its ends.
    void passLine(P a, P b, bool open) {
        // a and b must differ, since the direction is found by dividing by their distance.
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        const P s{a.x + dx / len * 26, a.y + dy / len * 26};
        const P e{b.x - dx / len * 28, b.y - dy / len * 28};
        const double dash[] = {14, 9};
        // Round caps lengthen each dash by the line width. At width 9 a dash grows from 14 to 23,
        // the whole period, so the dark underlay just closes up; at width 5 it grows to 19 and
        // leaves gaps of 4.
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr_, s.x, s.y);
        cairo_line_to(cr_, e.x, e.y);
        cairo_set_line_width(cr_, 9);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.3);
        cairo_stroke_preserve(cr_);
        setColor(cr_, open ? hex(0xFFFFFF) : hex(0xE53935));
        cairo_set_line_width(cr_, 5);
        cairo_stroke(cr_);
        // Back to solid lines, or the dashes would carry over into the outlines drawn next.
        cairo_set_dash(cr_, nullptr, 0, 0);
        if (open) {
            // Arrow head at the receiver.
            const double ux = dx / len, uy = dy / len;
            // The tip lies 6 beyond the line's end and the base 14 behind it, 10 to each side
            // along the perpendicular (-uy, ux). From (188, 370) to (412, 370) the line ends at x
            // 384 and the tip at 390, just short of the receiver's disc at 392.
            cairo_move_to(cr_, e.x + ux * 6, e.y + uy * 6);
            cairo_line_to(cr_, e.x - ux * 14 - uy * 10, e.y - uy * 14 + ux * 10);
            cairo_line_to(cr_, e.x - ux * 14 + uy * 10, e.y - uy * 14 - ux * 10);
            cairo_close_path(cr_);
            cairo_set_source_rgb(cr_, 1, 1, 1);
            cairo_fill(cr_);
        }
    }

    void check(P p) {
        badge(p, hex(0x2E9E3A));
        cairo_move_to(cr_, p.x - 8, p.y + 1);
        cairo_line_to(cr_, p.x - 2, p.y + 7);
        cairo_line_to(cr_, p.x + 9, p.y - 6);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_set_line_width(cr_, 4.5);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }

    void cross(P p) {
        badge(p, hex(0xE53935));
        cairo_move_to(cr_, p.x - 6, p.y - 6);
        cairo_line_to(cr_, p.x + 6, p.y + 6);
        cairo_move_to(cr_, p.x + 6, p.y - 6);
        cairo_line_to(cr_, p.x - 6, p.y + 6);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_set_line_width(cr_, 4.5);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr_);
    }

    // The run of the user's figure: a curved yellow arrow.
    void run(P a, P b, double bend) {
        // Control point: the midpoint pushed sideways by bend times the distance. From (188, 146)
        // to (412, 146) with bend -0.18 it is about (300, 106), so the run bows upwards; a
        // positive bend would bow it down.
        const P m{(a.x + b.x) / 2 - (b.y - a.y) * bend, (a.y + b.y) / 2 + (b.x - a.x) * bend};
        const double dx = b.x - m.x, dy = b.y - m.y, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        // Taken on the line from m to b, so the curve arrives in exactly the direction of the
        // arrow head. The head's tip, 12 further on, stops 22 from b, outside a figure's disc.
        const P e{b.x - ux * 34, b.y - uy * 34};
        // Starts 30 percent of the way to the control point, to clear the figure at a.
        cairo_move_to(cr_, a.x + (m.x - a.x) * 0.3, a.y + (m.y - a.y) * 0.3);
        cairo_curve_to(cr_, m.x, m.y, m.x, m.y, e.x, e.y);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        setColor(cr_, hex(palette::UI_OUTLINE));
        cairo_set_line_width(cr_, 11);
        cairo_stroke_preserve(cr_);
        setColor(cr_, hex(palette::MARKER));
        cairo_set_line_width(cr_, 6);
        cairo_stroke(cr_);
        cairo_move_to(cr_, e.x + ux * 12, e.y + uy * 12);
        cairo_line_to(cr_, e.x - ux * 8 - uy * 13, e.y - uy * 8 + ux * 13);
        cairo_line_to(cr_, e.x - ux * 8 + uy * 13, e.y - uy * 8 - ux * 13);
        cairo_close_path(cr_);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        setColor(cr_, hex(palette::UI_OUTLINE));
        cairo_set_line_width(cr_, 4);
        cairo_stroke_preserve(cr_);
        setColor(cr_, hex(palette::MARKER));
        cairo_fill(cr_);
    }

    // A tap: a finger tip with ripples, as the pointer shows on the pitch.
    void tap(P p) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr_);
            // Radii 30 and 42, both outside a figure's disc, the outer one fainter.
            cairo_arc(cr_, p.x, p.y, 30 + i * 12, 0, 2 * M_PI);
            setColor(cr_, hex(palette::MARKER), 0.9 - i * 0.35);
            cairo_set_line_width(cr_, 4);
            cairo_stroke(cr_);
        }
        // Hand: a finger pointing up-left at p, drawn below and right of it.
        cairo_save(cr_);
        cairo_translate(cr_, p.x + 12, p.y + 14);
        // A negative angle turns anticlockwise on screen, which tips the upright finger to the
        // left.
        cairo_rotate(cr_, -0.5);
        // Finger and fist form one path. The stroke outlines both, and the fill afterwards covers
        // the lines inside, so they read as a single hand.
        roundedRect(cr_, -7, 0, 14, 34, 7);
        roundedRect(cr_, -12, 22, 30, 30, 11);
        setColor(cr_, hex(0x5A3A1E));
        cairo_set_line_width(cr_, 6);
        cairo_stroke_preserve(cr_);
        setColor(cr_, hex(0xFFD9B8));
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    void ring(P p) {
        cairo_save(cr_);
        cairo_translate(cr_, p.x, p.y + 4);
        cairo_scale(cr_, 1, 0.6);
        cairo_arc(cr_, 0, 0, 33, 0, 2 * M_PI);
        // Restored before stroking, so only the path is flattened, to 33 by about 20, and the line
        // keeps an even width all round. The path survives the restore.
        cairo_restore(cr_);
        setColor(cr_, hex(palette::TEAM_SHIRT));
        cairo_set_line_width(cr_, 7);
        cairo_stroke_preserve(cr_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        // White at half the width leaves a blue edge of 1.75 on either side.
        cairo_set_line_width(cr_, 3.5);
        cairo_stroke(cr_);
    }

    // Lets a scene draw shapes of its own on the same context, between calls to the methods.
    cairo_t* cr() const { return cr_; }
    const Lettering& type() const { return type_; }

  private:
    // Paints the base for check and cross, which must call it before their strokes. The colour's
    // 12.5 radius inside 15 leaves a white rim of 2.5.
    void badge(P p, Rgb c) {
        cairo_arc(cr_, p.x, p.y, 15, 0, 2 * M_PI);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_fill(cr_);
        cairo_arc(cr_, p.x, p.y, 12.5, 0, 2 * M_PI);
        setColor(cr_, c);
        cairo_fill(cr_);
    }

    Pen cr_;
    const Lettering& type_;
};

// t 0 gives a and t 1 gives b: a quarter of the way from corner 4 to corner 1 is (188, 314).
P lerp(P a, P b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Moving into space: the defender blocks the line to the user, who runs to the free
// neighbouring corner and opens a new line.
void movingIntoSpace(Page& page) {
    page.card(1, "MOVE INTO SPACE");
    page.pitch();
    const P holder = corner(4), from = corner(1), to = corner(2), other = corner(3);
    // Halfway up the left side, at (188, 258). The figure is drawn 14 to the right, but being 38
    // wide it still covers the line at x 188.
    const P defender = lerp(holder, from, 0.5);
    page.passLine(holder, from, false);
    page.cross(lerp(holder, from, 0.25));
    page.passLine(holder, to, true);
    page.check(lerp(holder, to, 0.58));
    // A faint copy marks where the run starts; the solid figure is drawn later at its end.
    page.mate(from, true, 0.35);
    page.run(from, to, -0.18);
    page.defender({defender.x + 14, defender.y});
    page.mate(other);
    page.mate(holder);
    page.ball({holder.x + 20, holder.y - 16});
    page.mate(to, true);
    // Last, so that the hand lies over the figure it taps.
    page.tap(to);
    page.caption(
        {"Blocked? Tap a free corner:", "your player runs there and", "opens a clear pass line."});
}

// Passing to the open team-mate: of the two, pass to the one the defender does not cover.
void passingToTheOpenMate(Page& page) {
    page.card(2, "PASS TO THE OPEN PLAYER");
    page.pitch();
    const P user = corner(4), covered = corner(1), open = corner(3);
    // Rings go down before the figures, whose discs then cover the middle and make them appear to
    // stand inside.
    page.ring(covered);
    page.ring(open);
    page.passLine(user, covered, false);
    page.passLine(user, open, true);
    const P d = lerp(user, covered, 0.55);
    page.defender({d.x + 16, d.y});
    page.cross(lerp(user, covered, 0.25));
    page.check(lerp(user, open, 0.5));
    page.mate(covered);
    page.mate(user, true);
    page.ball({user.x + 21, user.y - 14});
    page.mate(open);
    page.tap(open);
    page.caption({"With the ball, tap the team-mate", "who has the most space.",
                  "Avoid lines a defender can cut."});
}

void stopwatch(cairo_t* cr, P c, double r) {
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2B3440));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, c.x - 7, c.y - r - 11, 14, 10, 2);
    // Still in the outline's dark colour, as no new one has been set.
    cairo_fill(cr);
    // Starting at the centre turns the arc into a wedge. It sweeps clockwise from the top, -90
    // degrees, to 63 degrees, and the hand below uses that same end angle, so it lies along the
    // wedge's edge.
    cairo_move_to(cr, c.x, c.y);
    cairo_arc(cr, c.x, c.y, r - 7, -M_PI / 2, M_PI * 0.35);
    cairo_close_path(cr);
    setColor(cr, hex(0x1EFF00), 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, c.x, c.y);
    cairo_line_to(cr, c.x + (r - 9) * std::cos(M_PI * 0.35), c.y + (r - 9) * std::sin(M_PI * 0.35));
    setColor(cr, hex(0xD32F2F));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Classic against Blitz: two columns, each a big symbol and three short lines.
void classicAgainstBlitz(Page& page) {
    cairo_t* cr = page.cr();
    const Lettering& type = page.type();
    page.card(3, "CLASSIC OR BLITZ");
    const double colW = 262;
    // The columns span 30 to 292 and 308 to 570, which leaves a gap of 16 between them.
    const double xs[2] = {30, PAGE - 30 - colW};
    const Rgb tints[2] = {hex(0xE8F4FF), hex(0xFFF1E0)};
    const Rgb heads[2] = {hex(palette::TEAM_SHIRT), hex(0xE65100)};
    const char* names[2] = {"CLASSIC", "BLITZ"};
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, xs[i], 100, colW, 450, 20);
        setColor(cr, tints[i]);
        cairo_fill_preserve(cr);
        setColor(cr, heads[i]);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        const Lettering::Style style{hex(0xFFFFFF), hex(0xF2F2F2), heads[i], 8, 0};
        type.draw(cr, Face::Display, names[i], 46, xs[i] + colW / 2, 158, style);
    }
    const double lx = xs[0] + colW / 2, rx = xs[1] + colW / 2;
    // Classic: the match waits for every decision, under the decision clock.
    stopwatch(cr, {lx, 250}, 52);
    // Two bars form a pause sign at the clock's lower right, drawn after it because they overlap
    // its rim.
    cairo_rectangle(cr, lx + 36, 282, 10, 30);
    cairo_rectangle(cr, lx + 52, 282, 10, 30);
    setColor(cr, hex(palette::TEAM_SHIRT));
    cairo_fill(cr);
    // Blitz: one 40-second clock and no stops.
    roundedRect(cr, rx - 70, 200, 140, 96, 18);
    setColor(cr, hex(0x263238));
    cairo_fill(cr);
    type.plain(cr, Face::Display, "40s", 68, rx, 275, hex(palette::MARKER));
    auto lines = [&](double cx, const std::vector<std::string>& text) {
        // Baselines run 360, 394, 428, 462 and 496, each call starting afresh, so the rows of the
        // two columns line up.
        double y = 360;
        for (const auto& t : text) {
            const double size = type.fit(Face::Body, t, colW - 24, 22);
            type.plain(cr, Face::Body, t, size, cx, y, hex(0x1F3B17));
            y += 34;
        }
    };
    lines(lx, {"Play stops for", "each decision.", "", "One mistake", "ends the match."});
    lines(rx, {"No stops.", "Beat the clock!", "", "Mistakes cost", "time:"});
    type.plain(cr, Face::Display, "-3sec  -5sec", 30, rx, 535, hex(0xE53935));
}

}  // namespace

Surface drawHowToPlayPage(const Lettering& type, int page) {
    Surface s = makeSurface(PAGE, PAGE_H);
    // The pen holds its own cairo reference to the surface, so s can be moved out on return while
    // p still exists.
    Page p(s, type);
    switch (page) {
        case 1:
            movingIntoSpace(p);
            break;
        case 2:
            passingToTheOpenMate(p);
            break;
        // Any number other than 1 or 2 gives the third page, with no error for one out of range.
        default:
            classicAgainstBlitz(p);
            break;
    }
    return s;
}

}  // namespace assets::art
