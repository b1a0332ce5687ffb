// The few matrices the scene needs, in Direct3D's convention (row vectors, left-handed).
#pragma once
#include <d3d8.h>

struct Vector3 {
    float x, y, z;
};

D3DMATRIX IdentityMatrix();
// Rotation by angle radians about the axis, which need not be of unit length; an axis of
// length 0 rotates nothing.
D3DMATRIX RotationAxisMatrix(Vector3 axis, float angle);
// View from eye towards at, with up giving the vertical.
D3DMATRIX LookAtMatrixLH(Vector3 eye, Vector3 at, Vector3 up);
// Perspective projection: vertical field of view in radians, width / height, near and far plane.
D3DMATRIX PerspectiveMatrixLH(float fieldOfView, float aspect, float nearPlane, float farPlane);
// The point transformed by the matrix (w divided out).
Vector3 TransformPoint(const D3DMATRIX& m, Vector3 point);
