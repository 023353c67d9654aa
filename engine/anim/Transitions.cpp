/*
 * Easing curves that map progress t, from 0 to 1, to eased progress that also starts at 0 and ends
 * at 1; each out and in-out form passes its in form to a helper.
 */
#include "engine/anim/Transitions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Out and in-out forms are built from the in form, so each curve is written once.
double mirrored(Transition in, double t) {
    // Runs the in curve backwards from its end: quadOut(0.25) is 1 - 0.75 * 0.75 = 0.4375.
    return 1.0 - in(1.0 - t);
}

double halves(Transition in, double t) {
    // The halves meet at 0.5; for quadInOut, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

}  // namespace

double Transitions::linear(double t) {
    return t;
}

double Transitions::quadIn(double t) {
    return t * t;
}
double Transitions::quadOut(double t) {
    return mirrored(&quadIn, t);
}
double Transitions::quadInOut(double t) {
    return halves(&quadIn, t);
}

double Transitions::quintIn(double t) {
    return t * t * t * t * t;
}
double Transitions::quintOut(double t) {
    return mirrored(&quintIn, t);
}
double Transitions::quintInOut(double t) {
    return halves(&quintIn, t);
}

double Transitions::sineIn(double t) {
    return 1.0 - std::cos(t * std::numbers::pi / 2.0);
}
double Transitions::sineOut(double t) {
    return mirrored(&sineIn, t);
}
double Transitions::sineInOut(double t) {
    return halves(&sineIn, t);
}

}  // namespace engine
