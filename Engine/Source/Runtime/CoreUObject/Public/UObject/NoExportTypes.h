/*
 * Connects the core math and colour types to their reflection records. Code that asks
 * TBaseStructure for a type's record gets it from the explicit specialisations here, just as it
 * gets a USTRUCT's from StaticStruct. The second half describes the members of the same types for
 * the header tool.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

// The core math and colour types are plain C++ structures of the Core
// module; their reflection records are made from the declarations below,
// which only the header tool reads.
template <>
struct TBaseStructure<FVector>
{
	// The general template has no definition, so without this declaration in view
	// TBaseStructure<FVector> would not compile.
	static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FRotator>
{
	static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FQuat>
{
	static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FColor>
{
	static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FLinearColor>
{
	static UScriptStruct* Get();
};

#ifdef KORVANE_HEADER_TOOL_ONLY
// The guard keeps these declarations out of normal builds, where they would define the Core types
// a second time.
USTRUCT(noexport)
struct FVector
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Z;
};

USTRUCT(noexport)
struct FRotator
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Pitch;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Yaw;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Roll;
};

USTRUCT(noexport)
struct FQuat
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Z;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float W;
};

// Four single bytes declared B, G, R, A, whereas FLinearColor has floats declared R, G, B, A.
USTRUCT(noexport)
struct FColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 A;
};

USTRUCT(noexport)
struct FLinearColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float A;
};
#endif
