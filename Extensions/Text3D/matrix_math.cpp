/*
 * Builds the world, view and projection matrices for a scene and applies a matrix to a point.
 * Points are rows multiplied from the left, so a translation sits in row 3 and the axes of a view
 * matrix stand in its columns. Angles are in radians.
 */
#include "Extensions/Text3D/matrix_math.h"

#include <cmath>

namespace {

float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalised(Vector3 v)
{
    const float length = std::sqrt(Dot(v, v));
    // A zero vector comes back unchanged, which RotationAxisMatrix uses to recognise an axis
    // without direction.
    if (length == 0.0f) return v;
    return {v.x / length, v.y / length, v.z / length};
}

D3DMATRIX ZeroMatrix()
{
    D3DMATRIX m;
    for (auto& row : m.m)
        for (float& cell : row) cell = 0.0f;
    return m;
}

}  // namespace

D3DMATRIX IdentityMatrix()
{
    D3DMATRIX m = ZeroMatrix();
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

D3DMATRIX RotationAxisMatrix(Vector3 axis, float angle)
{
    const Vector3 v = Normalised(axis);
    if (Dot(v, v) == 0.0f) return IdentityMatrix();
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    D3DMATRIX m = IdentityMatrix();
    // A quarter turn about (0, 1, 0) has c = 0, s = 1 and t = 1, so row 0 becomes (0, 0, -1): the
    // x axis turns to -z.
    m.m[0][0] = t * v.x * v.x + c;
    m.m[0][1] = t * v.x * v.y + s * v.z;
    m.m[0][2] = t * v.x * v.z - s * v.y;
    m.m[1][0] = t * v.x * v.y - s * v.z;
    m.m[1][1] = t * v.y * v.y + c;
    m.m[1][2] = t * v.y * v.z + s * v.x;
    m.m[2][0] = t * v.x * v.z + s * v.y;
    m.m[2][1] = t * v.y * v.z - s * v.x;
    m.m[2][2] = t * v.z * v.z + c;
    return m;
}

D3DMATRIX LookAtMatrixLH(Vector3 eye, Vector3 at, Vector3 up)
{
    const Vector3 zAxis = Normalised({at.x - eye.x, at.y - eye.y, at.z - eye.z});
    const Vector3 xAxis = Normalised(Cross(up, zAxis));
    const Vector3 yAxis = Cross(zAxis, xAxis);
    D3DMATRIX m = IdentityMatrix();
    const Vector3 axes[] = {xAxis, yAxis, zAxis};
    for (int column = 0; column < 3; ++column) {
        m.m[0][column] = axes[column].x;
        m.m[1][column] = axes[column].y;
        m.m[2][column] = axes[column].z;
        // Moves the eye to the origin: an eye at z = -10 looking along +z gives 10 here, so the
        // world origin lies at depth 10.
        m.m[3][column] = -Dot(axes[column], eye);
    }
    return m;
}

D3DMATRIX PerspectiveMatrixLH(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    const float yScale = 1.0f / std::tan(fieldOfView / 2.0f);
    D3DMATRIX m = ZeroMatrix();
    m.m[0][0] = aspect != 0.0f ? yScale / aspect : yScale;
    m.m[1][1] = yScale;
    // Maps depth to 0..1 after the division by w. With planes 1 and 100, z = 1 gives 0 and z = 100
    // gives 100 / 100 = 1. The planes must differ.
    m.m[2][2] = farPlane / (farPlane - nearPlane);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    return m;
}

Vector3 TransformPoint(const D3DMATRIX& m, Vector3 p)
{
    float out[4];
    for (int column = 0; column < 4; ++column)
        out[column] = p.x * m.m[0][column] + p.y * m.m[1][column] + p.z * m.m[2][column] + m.m[3][column];
    if (out[3] == 0.0f) return {out[0], out[1], out[2]};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}
