// Trigonometric and hyperbolic functions, and the angle unit.
#pragma once

#include "settings/options.h"

double angle_to_radians(double x);
double radians_to_angle(double r);
double snap_tangent(double t);
// Makes unit the angle unit in force, reporting the change (mode_report.h).
void set_angle_unit(AngleUnit unit);

// Keypad operations (see OperationTable).
int op_sin();
int op_cos();
int op_tan();
int op_cotan();
int op_arcsin();
int op_arccos();
int op_arctan();
int op_arccotan();
int op_sinh();
int op_cosh();
int op_tanh();
int op_cotanh();
int op_radian();
int op_grad();
int op_degree();
