// Trigonometric functions in the angle unit in force, the hyperbolic functions,
// and the angle unit itself, reported to the program when it is set.

#include "engine/trig.h"

#include <cmath>

#include "engine/calc_state.h"
#include "engine/format.h"
#include "engine/mode_report.h"

struct AngleUnitInfo {
    double turn;             // a full turn in the unit
    double turn_reciprocal;  // the reduction multiplies by this, it never divides by turn
    double to_radians;
    double from_radians;
};

// clang-format off
// unit     turn               1 / turn             to radians             from radians
static const AngleUnitInfo angle_units[3] = {
    {6.283185307179586, 0.15915494309189535,  1.0,                  1.0},                //  Radian
    {400.0,             0.0025,               0.015707963267948967, 63.66197723675814},  //  Grad
    {360.0,             0.002777777777777778, 0.017453292519943295, 57.29577951308232},  //  Degree
};
// clang-format on

const double snap_big = 1e14;     // a tangent beyond this is a pole
const double snap_small = 1e-14;  // a tangent closer to 0 than this is 0

double angle_to_radians(double x)
{
    const AngleUnitInfo &u = angle_units[options.angle_unit];
    double s = x < 0 ? -1.0 : 1.0;
    double a = s * x;
    double k = (double)int32_part(a * u.turn_reciprocal);  // whole turns; defined for any x
    double r = a - k * u.turn;
    if (options.angle_unit == Radian)
        return r * s;
    return (r * s) * u.to_radians;
}

double radians_to_angle(double r)
{
    if (options.angle_unit == Radian)
        return r;
    return r * angle_units[options.angle_unit].from_radians;
}

double snap_tangent(double t)
{
    if (!std::isfinite(t))
        return t;
    if (t > snap_big || t < -snap_big)
        return -HUGE_VAL;  // as log(0): shown "ERROR"
    if ((t > 0 && t < snap_small) || (t < 0 && t > -snap_small))
        return 0.0;
    return t;
}

void set_angle_unit(AngleUnit unit)
{
    report_mode(ShownAngleUnit, options.angle_unit, unit);
    options.angle_unit = unit;
}

static double &B = calc_state.current_value;

// clang-format off
int op_sin()      { B = std::sin(angle_to_radians(B)); return 1; }
int op_cos()      { B = std::cos(angle_to_radians(B)); return 1; }
int op_tan()      { B = snap_tangent(std::tan(angle_to_radians(B))); return 1; }
int op_cotan()    { B = snap_tangent(1.0 / std::tan(angle_to_radians(B))); return 1; }
int op_arcsin()   { B = radians_to_angle(std::asin(B)); return 1; }
int op_arccos()   { B = radians_to_angle(std::acos(B)); return 1; }
int op_arctan()   { B = radians_to_angle(std::atan(B)); return 1; }
int op_arccotan() { B = radians_to_angle(std::atan(1.0 / B)); return 1; }
int op_sinh()     { B = std::sinh(B); return 1; }
int op_cosh()     { B = std::cosh(B); return 1; }
int op_tanh()     { B = std::tanh(B); return 1; }
int op_cotanh()   { B = 1.0 / std::tanh(B); return 1; }
// clang-format on

// A unit change keeps the line and the entry state: typing can go on.
// clang-format off
int op_radian()   { set_angle_unit(Radian); return 0; }
int op_grad()     { set_angle_unit(Grad); return 0; }
int op_degree()   { set_angle_unit(Degree); return 0; }
// clang-format on
