#pragma once

// Forward declarations so math headers can name each other's types without
// including one another in a cycle.
struct FVector;
struct FRotator;
struct FQuat;
struct FMatrix;
struct FRotationMatrix;
struct FTransform;
