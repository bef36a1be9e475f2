/*
 * Supplies the vocabulary that reflected declarations and their records share: marker macros that
 * vanish or expand to a generated body, and bit flags for objects, classes, properties and
 * functions. Flags are combined with | and tested with &. Object, class and function flags are
 * uint32 enumerations with typed operators, while property flags are plain uint64 constants
 * because they reach past bit 31.
 */
#pragma once

#include "HAL/Platform.h"

// Declaration markers read by the header tool. To the compiler they are
// empty; GENERATED_BODY expands to the per-line body that the tool writes
// into the declaring header's .generated.h.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)

// Pasting takes two steps because ## does not expand its operands. The outer macro lets
// CURRENT_FILE_ID and __LINE__ turn into their values first; pasted directly, the name would
// contain the word __LINE__ itself.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY()
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

#define RESULT_DECL void* const Z_Param__Result

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_Transactional = 1u << 3,
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_Transient = 1u << 6,
	RF_DefaultSubObject = 1u << 7,
	RF_BeginDestroyed = 1u << 15,
	RF_FinishDestroyed = 1u << 16,
};
// The built-in | on two flags yields an integer, which C++ does not convert back to the
// enumeration. These casts let a combined value be stored or passed on as EObjectFlags.
inline EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return static_cast<EObjectFlags>(uint32(A) | uint32(B)); }
inline EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return static_cast<EObjectFlags>(uint32(A) & uint32(B)); }
inline EObjectFlags operator~(EObjectFlags A) { return static_cast<EObjectFlags>(~uint32(A)); }
inline EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B) { return A = A | B; }
// Clearing a flag pairs this with ~: RF_Public | RF_Transient is 0x41, and 0x41 & ~0x40 leaves
// 0x01, RF_Public alone.
inline EObjectFlags& operator&=(EObjectFlags& A, EObjectFlags B) { return A = A & B; }

enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_DefaultConfig = 1u << 1,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Native = 1u << 7,
	CLASS_NotPlaceable = 1u << 9,
	CLASS_DefaultToInstanced = 1u << 21,
	CLASS_Intrinsic = 1u << 28,
	// Listed out of bit order, so compare a new flag's bit with the whole list and not just with
	// the last entry.
	CLASS_CompiledFromBlueprint = 1u << 18,
	// Flags a subclass takes over from its parent.
	CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_NotPlaceable | CLASS_DefaultToInstanced,
};
inline EClassFlags operator|(EClassFlags A, EClassFlags B) { return static_cast<EClassFlags>(uint32(A) | uint32(B)); }
inline EClassFlags operator&(EClassFlags A, EClassFlags B) { return static_cast<EClassFlags>(uint32(A) & uint32(B)); }

using EPropertyFlags = uint64;
// The 1ull in these constants matters: a 32-bit 1u cannot be shifted by 54.
inline constexpr EPropertyFlags CPF_None = 0;
inline constexpr EPropertyFlags CPF_Edit = 1ull << 0;
inline constexpr EPropertyFlags CPF_ConstParm = 1ull << 1;
inline constexpr EPropertyFlags CPF_BlueprintVisible = 1ull << 2;
inline constexpr EPropertyFlags CPF_ExportObject = 1ull << 3;
inline constexpr EPropertyFlags CPF_BlueprintReadOnly = 1ull << 4;
inline constexpr EPropertyFlags CPF_Net = 1ull << 5;
inline constexpr EPropertyFlags CPF_Parm = 1ull << 7;
inline constexpr EPropertyFlags CPF_OutParm = 1ull << 8;
inline constexpr EPropertyFlags CPF_ReturnParm = 1ull << 10;
inline constexpr EPropertyFlags CPF_Transient = 1ull << 13;
inline constexpr EPropertyFlags CPF_Config = 1ull << 14;
inline constexpr EPropertyFlags CPF_DisableEditOnInstance = 1ull << 16;
inline constexpr EPropertyFlags CPF_EditConst = 1ull << 17;
inline constexpr EPropertyFlags CPF_DisableEditOnTemplate = 1ull << 18;
inline constexpr EPropertyFlags CPF_InstancedReference = 1ull << 19;
inline constexpr EPropertyFlags CPF_RepNotify = 1ull << 26;
inline constexpr EPropertyFlags CPF_ReferenceParm = 1ull << 27;
inline constexpr EPropertyFlags CPF_NativeAccessSpecifierPublic = 1ull << 54;
inline constexpr EPropertyFlags CPF_NativeAccessSpecifierProtected = 1ull << 55;
inline constexpr EPropertyFlags CPF_NativeAccessSpecifierPrivate = 1ull << 56;

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_BlueprintAuthorityOnly = 1u << 2,
	FUNC_Net = 1u << 6,
	FUNC_NetReliable = 1u << 7,
	FUNC_Exec = 1u << 9,
	FUNC_Native = 1u << 10,
	FUNC_Event = 1u << 11,
	FUNC_NetMulticast = 1u << 14,
	FUNC_Static = 1u << 13,
	FUNC_Public = 1u << 17,
	FUNC_Private = 1u << 18,
	FUNC_Protected = 1u << 19,
	FUNC_Delegate = 1u << 20,
	FUNC_MulticastDelegate = 1u << 16,
	FUNC_NetServer = 1u << 21,
	FUNC_HasOutParms = 1u << 22,
	FUNC_NetClient = 1u << 24,
	FUNC_BlueprintCallable = 1u << 26,
	FUNC_BlueprintEvent = 1u << 27,
	FUNC_BlueprintPure = 1u << 28,
	FUNC_Const = 1u << 30,
	FUNC_NetValidate = 1u << 31,
};
// Function flags have no typed &, so Flags & FUNC_Net gives a plain integer. That is enough for a
// test against zero, but storing it back as EFunctionFlags needs a cast.
inline EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B) { return static_cast<EFunctionFlags>(uint32(A) | uint32(B)); }

namespace EGetByNameFlags
{
enum Type
{
	None = 0,
};
}
