/*
 * Computes numbers, angles and hit tests from the parameters of a call and writes the answer back
 * into it. Whole-number geometry goes through U and Wrap, so overflow wraps at 32 bits; the
 * trigonometric handlers convert between degrees and radians on the way in or out. Direction
 * serves both the angle and the point-toward handlers, and RoundWhole both rounding ones. Each
 * read takes the next parameter, so a first operand is stored before the second is read: C++ does
 * not fix the order in which one expression would read them.
 */
#include "runtime/actions/math_actions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

namespace {

constexpr double Pi = 3.141593;
// Twice Pi; the two factors below are Pi / 180 and 180 / Pi with the same rounded value. Changing
// one alone would make conversions there and back disagree.
constexpr double FullTurn = 6.283186;
constexpr double DegreesToRadians = 0.017453294444444444;
constexpr double RadiansToDegrees = 57.29577319531843;

// 32-bit arithmetic that wraps the way the projects' numbers always have, without the
// undefined behaviour of signed overflow.
int32_t Wrap(uint32_t value)
{
    // Keeps the bit pattern: 4294967295 becomes -1.
    return static_cast<int32_t>(value);
}
uint32_t U(int value)
{
    return static_cast<uint32_t>(value);
}

struct Point {
    double x, y;
};

Point ReadPoint(const ActionCall& call)
{
    // x comes before y in the parameters, so it is read and stored first.
    double x = call.ReadNumber();
    return {x, call.ReadNumber()};
}

// The direction from a to b in radians, 0 to just under a full turn; false for equal points.
bool Direction(Point a, Point b, double& theta)
{
    double h = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    if (h == 0) return false;
    double ux = std::clamp((b.x - a.x) / h, -1.0, 1.0);  // rounding must not leave acos's domain
    double uy = (b.y - a.y) / h;
    theta = std::acos(ux);
    // acos covers only the half turn from 0 to pi, and the sign of uy tells which half is meant.
    // From (0,0) to (0,-1) acos gives a quarter turn, and the result is a full turn less that,
    // about 270 degrees.
    if (uy < 0) theta = FullTurn - theta;
    return true;
}

// Mode 0 down, 1 up, anything else to the nearest whole number with halves going down.
double RoundWhole(double x, int mode)
{
    if (mode == 0) return std::floor(x);
    if (mode == 1) return std::ceil(x);
    double down = std::floor(x);
    // 2.5 gives 2 and 2.6 gives 3; -2.5 has the floor -3 at a distance of 0.5 and so gives -3.
    return x - down <= 0.5 ? down : std::ceil(x);
}

// Rounds to decimals by the six-decimal text of the value, so that what the value shows is what
// gets rounded (1.005 rounds as 1.005, not as the binary 1.00499...). The whole part comes from
// that text too, so that 2.9999999, shown as 3.000000, stays 3.
double RoundToDecimals(double x, int mode, int decimals)
{
    // The text below has six decimals, so there is nothing to round beyond the sixth.
    decimals = std::clamp(decimals, 0, 6);
    // Large enough for the greatest double, which takes 309 digits, the point, six decimals and
    // the terminator.
    char text[400];
    std::snprintf(text, sizeof text, "%f", std::fabs(x));
    std::string shown(text);
    size_t point = shown.find('.');
    if (point == std::string::npos) return x;  // not finite
    std::string fraction = shown.substr(point + 1, 6);
    // Putting the point in after the wanted decimals scales without binary error. For 1.005 and 2
    // decimals, "005000" becomes "00.5000", or 0.5: up gives 1.01, down and nearest give 1.
    fraction.insert(static_cast<size_t>(decimals), 1, '.');
    double whole = TextToNumber(shown.substr(0, point));
    double scaled = TextToNumber(fraction);
    int power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    // A negative value rounds its negative decimals, so down stays towards minus infinity.
    if (x < 0) return -whole + RoundWhole(-scaled, mode) / power;
    return whole + RoundWhole(scaled, mode) / power;
}

// Signed: the sign tells which way round the corners run. (0,0), (4,0), (0,3) gives 12 * 0.5 = 6,
// and with the last two corners exchanged -6.
double TriangleArea(int ux, int uy, int vx, int vy, int wx, int wy)
{
    uint32_t first = (U(vx) - U(ux)) * (U(wy) - U(uy));
    uint32_t second = (U(wx) - U(ux)) * (U(vy) - U(uy));
    return Wrap(first - second) * 0.5;
}

}  // namespace

void Math_Abs(const ActionCall& call)
{
    int n = call.ReadInt();
    call.SetResultInt(n < 0 ? Wrap(0u - U(n)) : n);  // the most negative value stays itself
}

void Math_Acos(const ActionCall& call)
{
    call.ReturnNumber(std::acos(call.ReadNumber()) * RadiansToDegrees);
}

void Math_Asin(const ActionCall& call)
{
    call.ReturnNumber(std::asin(call.ReadNumber()) * RadiansToDegrees);
}

void Math_Atan(const ActionCall& call)
{
    // With 1 as the second argument this equals the plain arc tangent, between -90 and 90 degrees.
    call.ReturnNumber(std::atan2(call.ReadNumber(), 1.0) * RadiansToDegrees);
}

void Math_BitAnd(const ActionCall& call)
{
    int a = call.ReadInt();
    call.SetResultInt(a & call.ReadInt());
}

void Math_GetBit(const ActionCall& call)
{
    int value = call.ReadInt();
    int position = call.ReadInt();
    // The position counts characters of this text from the left, starting at 0. A negative value
    // goes in as its 32-bit pattern.
    std::string digits = IntToBinaryText(U(value));
    if (position < 0 || position >= static_cast<int>(digits.size())) {
        call.SetResult("-1");
        return;
    }
    call.Result().assign(1, digits[static_cast<size_t>(position)]);
}

void Math_BitLength(const ActionCall& call)
{
    // The length of the text Math_GetBit indexes, so its valid positions are 0 to this answer
    // minus 1.
    call.SetResultInt(static_cast<int>(IntToBinaryText(U(call.ReadInt())).size()));
}

void Math_BitOr(const ActionCall& call)
{
    int a = call.ReadInt();
    call.SetResultInt(a | call.ReadInt());
}

void Math_BitXor(const ActionCall& call)
{
    int a = call.ReadInt();
    call.SetResultInt(a ^ call.ReadInt());
}

void Math_Cos(const ActionCall& call)
{
    call.ReturnNumber(std::cos(call.ReadNumber() * DegreesToRadians));
}

void Math_Distance(const ActionCall& call)
{
    Point a = ReadPoint(call);
    Point b = ReadPoint(call);
    call.ReturnNumber(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)));
}

void Math_Distance3D(const ActionCall& call)
{
    double a[3], b[3];
    for (double& v : a) v = call.ReadNumber();
    for (double& v : b) v = call.ReadNumber();
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    call.ReturnNumber(std::sqrt(sum));
}

void Math_Exp(const ActionCall& call)
{
    call.ReturnNumber(std::exp(call.ReadNumber()));
}

void Math_GetAngle(const ActionCall& call)
{
    Point a = ReadPoint(call);
    Point b = ReadPoint(call);
    double theta;
    if (!Direction(a, b, theta)) {
        // Equal points have no direction; real angles are not negative, so -1 cannot be taken for
        // one.
        call.SetResult("-1");
        return;
    }
    call.ReturnNumber(theta * RadiansToDegrees);
}

void Math_Log(const ActionCall& call)
{
    double x = call.ReadNumber();
    // Zero and negative values answer 0, the same as the logarithm of 1.
    call.ReturnNumber(x > 0 ? std::log(x) : 0.0);
}

void Math_Mod(const ActionCall& call)
{
    int a = call.ReadInt();
    int b = call.ReadInt();
    // No remainder by 0; and the most negative value modulo -1 would trap the processor.
    call.SetResultInt(b == 0 || b == -1 ? 0 : a % b);
}

void Math_Pi(const ActionCall& call)
{
    call.ReturnNumber(Pi);
}

void Math_PointInCircle(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int cx = call.ReadInt();
    int cy = call.ReadInt();
    int radius = call.ReadInt();
    uint32_t dx = U(x) - U(cx);
    uint32_t dy = U(y) - U(cy);
    // Compares squares, so no root is needed and the edge is exact. With centre (0,0), radius 5
    // and point (3,4) this is 16 + 9 - 25 = 0, on the edge; inside answers 1 and outside -1.
    int32_t sign = Wrap(dy * dy + dx * dx - U(radius) * U(radius));
    call.SetResult(sign < 0 ? "1" : sign == 0 ? "0" : "-1");
}

void Math_PointInRect(const ActionCall& call)
{
    int x = call.ReadInt();
    int y = call.ReadInt();
    int left = call.ReadInt();
    int top = call.ReadInt();
    // The last two parameters are a width and a height, read in that order.
    int right = Wrap(U(left) + U(call.ReadInt()));
    int bottom = Wrap(U(top) + U(call.ReadInt()));
    // A negative width or height extends the other way: left 10 with width -5 becomes 5 to 10.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    // The left and top edges belong to the rectangle, the right and bottom ones do not: left 10
    // with width 5 holds x from 10 to 14.
    call.SetResult(left <= x && x < right && top <= y && y < bottom ? "1" : "0");
}

void Math_PointInTriangle(const ActionCall& call)
{
    int v[8];
    for (int& value : v) value = call.ReadInt();
    int px = v[0], py = v[1], ax = v[2], ay = v[3], bx = v[4], by = v[5], cx = v[6], cy = v[7];
    // Puts the corners into one turning direction, so that a negative area means outside for all
    // three edges below. A point on an edge gives 0 there and is not counted as outside.
    if (TriangleArea(ax, ay, bx, by, cx, cy) < 0) {
        std::swap(bx, cx);
        std::swap(by, cy);
    }
    bool outside = TriangleArea(ax, ay, bx, by, px, py) < 0 ||
                   TriangleArea(bx, by, cx, cy, px, py) < 0 ||
                   TriangleArea(cx, cy, ax, ay, px, py) < 0;
    call.SetResult(outside ? "0" : "1");
}

void Math_Pow(const ActionCall& call)
{
    double base = call.ReadNumber();
    call.ReturnNumber(std::pow(base, call.ReadNumber()));
}

void Math_Random(const ActionCall& call)
{
    call.SetResultInt(RandomBelow(call.ReadInt()));
}

void Math_Round(const ActionCall& call)
{
    double x = call.ReadNumber();
    call.ReturnNumber(RoundWhole(x, call.ReadInt()));
}

void Math_RoundTo(const ActionCall& call)
{
    double x = call.ReadNumber();
    int mode = call.ReadInt();
    call.ReturnNumber(RoundToDecimals(x, mode, call.ReadInt()));
}

void Math_Sin(const ActionCall& call)
{
    // Pi is rounded up slightly, so the sine of 180 degrees is about -0.00000035 rather than 0.
    call.ReturnNumber(std::sin(call.ReadNumber() * DegreesToRadians));
}

void Math_Sqrt(const ActionCall& call)
{
    call.ReturnNumber(std::sqrt(call.ReadNumber()));
}

void Math_Tan(const ActionCall& call)
{
    call.ReturnNumber(std::tan(call.ReadNumber() * DegreesToRadians));
}

void Math_PointTowardX(const ActionCall& call)
{
    Point a = ReadPoint(call);
    Point b = ReadPoint(call);
    double distance = call.ReadNumber();
    double theta;
    // Starts at a and goes the distance toward b, without stopping there; a negative distance goes
    // the opposite way. From (2,0) toward (10,0) by 3 gives 5. Equal points answer a's own x.
    call.ReturnNumber(Direction(a, b, theta) ? a.x + distance * std::cos(theta) : a.x);
}

void Math_PointTowardY(const ActionCall& call)
{
    Point a = ReadPoint(call);
    Point b = ReadPoint(call);
    double distance = call.ReadNumber();
    double theta;
    call.ReturnNumber(Direction(a, b, theta) ? a.y + distance * std::sin(theta) : a.y);
}
