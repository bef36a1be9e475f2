/*
 * Compares the reflected declarations of the weapon, firing mode and projectile classes, their
 * records and the weapon kind enum with written-out lists of names, types and flags. The function
 * lists go into actor cases, and the parameterised tests run once per case; the other tests read
 * the enum, the record structs and the weapon's mesh member directly. No actor is spawned, since
 * it is all read from class, struct and enum objects, which each suite first has registered.
 * Member counts are compared along with names, so a reflected member added to one of these classes
 * or records fails here until the lists and counts follow.
 */
#include "Weapons/FiringMode_Base.h"
#include "Weapons/Projectile_Base.h"
#include "Weapons/TarnelWeapon.h"
#include "Weapons/Weapons.h"

#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <vector>

// Content binds to these types, members and functions by name, so the names,
// parameter names and types are checked exactly as they stand.
namespace
{
// Serves for function parameters and for record fields alike. Both strings point at literals, so
// copying the struct into vectors is harmless.
struct FExpectedParam
{
	const char16_t* Name;
	// Spelled as GetCPPType gives it, with the pointer star or template argument, as in
	// UParticleSystem* or TSubclassOf<AActor>.
	const char16_t* Type;
};

struct FExpectedFunction
{
	const char16_t* Name;
	const char16_t* ReturnType; // none for a setter
	// In declaration order, because the test compares by index. The return value is not among
	// them.
	std::vector<FExpectedParam> Params;
};

// The accessors that the weapon and the firing mode both declare alike.
std::vector<FExpectedFunction> SharedRecordFunctions()
{
	// The fire rate setter is left out because the two classes spell it differently, and the
	// muzzle flash functions because the weapon's take a team number and the firing mode's do not.
	// Each class adds its own.
	return {
		{u"GetFireRate", u"float", {}},
		{u"GetEnergyConsumption", u"float", {}},
		{u"SetEnergyConsumptionRate", nullptr, {{u"newEnergyConsumption", u"float"}}},
		{u"GetEnergyMaximum", u"float", {}},
		{u"SetEnergyMaximumCapacity", nullptr, {{u"newMaxCap", u"float"}}},
		{u"GetDamage", u"float", {}},
		{u"SetNewDamageValue", nullptr, {{u"newDamageNum", u"float"}}},
		{u"GetShotsPerBurst", u"int32", {}},
		{u"SetHowManyShotsPerBurst", nullptr, {{u"numShots", u"int32"}}},
		{u"GetProjectileType", u"TSubclassOf<AActor>", {}},
		{u"SetProjectileType", nullptr, {{u"newProjectile", u"TSubclassOf<AActor>"}}},
		{u"GetFiringSound", u"USoundBase*", {}},
		{u"SetFiringSound", nullptr, {{u"newSound", u"USoundBase*"}}},
	};
}

// The order of the joined list does not matter, as functions are looked up by name, but its size
// does: 13 shared and 11 of the weapon's own make the 24 functions the class must declare. An
// entry listed twice would break that count.
std::vector<FExpectedFunction> WithSharedRecordFunctions(std::vector<FExpectedFunction> Own)
{
	std::vector<FExpectedFunction> All = SharedRecordFunctions();
	All.insert(All.end(), Own.begin(), Own.end());
	return All;
}

std::vector<FExpectedFunction> WeaponFunctions()
{
	return WithSharedRecordFunctions({
		{u"GetGunData", u"FBase_WeaponData", {}},
		{u"SetGunData", nullptr, {{u"newGunData", u"FBase_WeaponData"}}},
		{u"GetGunName", u"FString", {}},
		{u"SetGunName", nullptr, {{u"newName", u"FString"}}},
		{u"SetFireRate", nullptr, {{u"newFireRate", u"float"}}},
		{u"GetMuzzleFlashByTeam", u"UParticleSystem*", {{u"TeamNumber", u"int32"}}},
		{u"SetMuzzleFlashForTeam", nullptr, {{u"TeamNumber", u"int32"}, {u"newFlash", u"UParticleSystem*"}}},
		{u"GetIfFullyAutomatic", u"bool", {}},
		{u"SetIfFullyAutomatic", nullptr, {{u"isAuto", u"bool"}}},
		{u"GetIfGunHasBurstFire", u"bool", {}},
		{u"SetIfGunHasBurstFire", nullptr, {{u"hasBurst", u"bool"}}},
	});
}

std::vector<FExpectedFunction> FiringModeFunctions()
{
	// With the 13 shared entries these 5 make 18. SetFirRate is the name content binds to, so the
	// entry has to keep that exact spelling.
	return WithSharedRecordFunctions({
		{u"GetModeData", u"FBase_FiringModeData", {}},
		{u"SetModeData", nullptr, {{u"newModeData", u"FBase_FiringModeData"}}},
		{u"SetFirRate", nullptr, {{u"newFireRate", u"float"}}},
		{u"GetMuzzleFlash", u"UParticleSystem*", {}},
		{u"SetMuzzleFlash", nullptr, {{u"newFlash", u"UParticleSystem*"}}},
	});
}

std::vector<FExpectedFunction> ProjectileFunctions()
{
	// Nothing is shared with the other two classes, so all 20 are listed: a getter and a setter
	// for each of ten values. The damageAmount pair is callable by content although the field of
	// that name is not reflected.
	return {
		{u"GetProjectileData", u"FBase_ProjectileData", {}},
		{u"SetProjectileData", nullptr, {{u"newProjectileData", u"FBase_ProjectileData"}}},
		{u"GetDamageAmount", u"float", {}},
		{u"SetDamageAmount", nullptr, {{u"newDamage", u"float"}}},
		{u"GetDamageAOERadius", u"float", {}},
		{u"SetDamageAOERadius", nullptr, {{u"newRadius", u"float"}}},
		{u"GetProjectileSpeed", u"float", {}},
		{u"SetProjectileSpeed", nullptr, {{u"newSpeed", u"float"}}},
		{u"GetWhetherProjectileDealsAOE", u"bool", {}},
		{u"SetWhetherProjectileDealsAOEDamage", nullptr, {{u"doesAOEDamage", u"bool"}}},
		{u"GetWhetherAOEDamageRamps", u"bool", {}},
		{u"SetWhetherAOEDamageRamps", nullptr, {{u"doesRamp", u"bool"}}},
		{u"GetImpactEffect", u"UParticleSystem*", {}},
		{u"SetImpactEffect", nullptr, {{u"impact", u"UParticleSystem*"}}},
		{u"GetTravelEffect", u"UParticleSystem*", {}},
		{u"SetTravelEffect", nullptr, {{u"newTravelEffect", u"UParticleSystem*"}}},
		{u"GetImpactSound", u"USoundBase*", {}},
		{u"SetImpactSound", nullptr, {{u"newImpactSound", u"USoundBase*"}}},
		{u"GetTravelSound", u"USoundBase*", {}},
		{u"SetTravelSound", nullptr, {{u"newTravelSound", u"USoundBase*"}}},
	};
}

struct FActorCase
{
	const char* Label;
	// A pointer to StaticClass instead of its result, because GoogleTest builds the cases when it
	// registers the tests, before SetUpTestSuite has run. The class is fetched only inside a test
	// body.
	UClass* (*Class)();
	// Reflected names drop the C++ prefix, so ATarnelWeapon appears as TarnelWeapon.
	const char16_t* Path;
	const char16_t* RecordMember;
	const char16_t* RecordType;
	std::vector<FExpectedFunction> Functions;
};

// GoogleTest finds this overload through the argument's namespace and prints the label for a case;
// without it the struct would be dumped as raw bytes.
void PrintTo(const FActorCase& Case, std::ostream* Out) { *Out << Case.Label; }

std::vector<FActorCase> ActorCases()
{
	return {
		{"Weapon", &ATarnelWeapon::StaticClass, u"/Script/Korvane_UE4_Project.TarnelWeapon", u"GunData", u"FBase_WeaponData", WeaponFunctions()},
		{"FiringMode", &AFiringMode_Base::StaticClass, u"/Script/Korvane_UE4_Project.FiringMode_Base", u"ModeData", u"FBase_FiringModeData", FiringModeFunctions()},
		{"Projectile", &AProjectile_Base::StaticClass, u"/Script/Korvane_UE4_Project.Projectile_Base",
			u"ProjectileData", u"FBase_ProjectileData", ProjectileFunctions()},
	};
}

// For comparisons with EXPECT_EQ, where a difference in capitals goes unnoticed. Use SpelledAs
// where it must count.
FString Text(const char16_t* Value) { return FString(Value); }

// Text and name comparisons ignore case; content's bindings do not.
::testing::AssertionResult SpelledAs(const FString& Actual, const char16_t* Expected)
{
	// Returns an assertion result instead of a bool, so a failure shows both spellings. A function
	// named setfirerate would fail against SetFireRate here, while == would accept it.
	if (Actual.Equals(FString(Expected), ESearchCase::CaseSensitive)) { return ::testing::AssertionSuccess(); }
	return ::testing::AssertionFailure() << Actual.ToUtf8() << " is not spelled " << FString(Expected).ToUtf8();
}
}

class WeaponActorDeclarationsTest : public ::testing::TestWithParam<FActorCase>
{
protected:
	// Runs once before the suite's first test, so that the reflected types are registered by the
	// time a test asks for a class or its members.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
};

TEST_P(WeaponActorDeclarationsTest, ClassIsAnActorWithTheGameConfigurationSection)
{
	UClass* Class = GetParam().Class();
	EXPECT_TRUE(SpelledAs(Class->GetPathName(), GetParam().Path));
	// Compares the direct parent, so a class placed between this one and AActor fails as well.
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(u"Game"));
}

TEST_P(WeaponActorDeclarationsTest, RecordIsOnePrivateMemberThatNoScriptEditorOrNetworkSees)
{
	UClass* Class = GetParam().Class();
	// CastField yields null for a member of another kind, so the assert covers both a missing
	// member and one that is not a struct.
	UStructProperty* Record = CastField<UStructProperty>(Class->FindPropertyByName(FName(GetParam().RecordMember)));
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->GetCPPType(), Text(GetParam().RecordType));
	EXPECT_TRUE(Record->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
	EXPECT_FALSE(Record->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_Net));
}

TEST_P(WeaponActorDeclarationsTest, EveryAccessorIsAPublicFinalNativeScriptFunctionWithItsExactParameters)
{
	UClass* Class = GetParam().Class();
	const std::vector<FExpectedFunction>& Expected = GetParam().Functions;
	// Counts the class's own functions, leaving out those of AActor. This is what catches an extra
	// function; the loop below can only find missing or altered ones.
	EXPECT_EQ(Class->GetOwnFunctions().Num(), static_cast<int32>(Expected.size()));
	for (const FExpectedFunction& Want : Expected)
	{
		SCOPED_TRACE(Text(Want.Name).ToUtf8());
		// The false keeps the search out of the parent classes, so an inherited function cannot
		// stand in for a missing one.
		UFunction* Function = Class->FindFunctionByName(FName(Want.Name), false);
		ASSERT_NE(Function, nullptr);
		// The lookup by FName ignores case, so the name that was found is checked again for its
		// exact spelling.
		EXPECT_TRUE(SpelledAs(Function->GetName(), Want.Name));
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Public | FUNC_Final | FUNC_BlueprintCallable));
		// One of these flags is enough to fail, while the line above needs all of its four.
		// Getters are included: declaring one const in C++ would set FUNC_Const.
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Net | FUNC_Exec | FUNC_Const | FUNC_Static));
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Want.ReturnType != nullptr) << "getters are pure, setters not";

		UProperty* Result = Function->GetReturnProperty();
		// Past this assert both are set or both are null, so a non-null Result always has a type
		// string to be compared with.
		ASSERT_EQ(Result != nullptr, Want.ReturnType != nullptr);
		if (Result) { EXPECT_EQ(Result->GetCPPType(), Text(Want.ReturnType)); }

		TArray<UProperty*> Params;
		// A function's properties hold its return value next to its parameters.
		// GetMuzzleFlashByTeam has two, and with the return value left out only TeamNumber
		// remains, at index 0 as in the expected list.
		for (UProperty* Property : Function->GetOwnProperties())
		{
			if (!Property->HasAnyPropertyFlags(CPF_ReturnParm)) { Params.Add(Property); }
		}
		// Has to stop the test on a mismatch, because the loop uses the actual count to index the
		// expected vector, which does no bounds check.
		ASSERT_EQ(Params.Num(), static_cast<int32>(Want.Params.size()));
		for (int32 Index = 0; Index < Params.Num(); ++Index)
		{
			EXPECT_TRUE(SpelledAs(Params[Index]->GetName(), Want.Params[Index].Name));
			EXPECT_EQ(Params[Index]->GetCPPType(), Text(Want.Params[Index].Type));
			// A const reference parameter carries these flags too, so changing SetGunData to take
			// its record by const reference would fail here.
			EXPECT_FALSE(Params[Index]->HasAnyPropertyFlags(CPF_OutParm | CPF_ReferenceParm)) << "passed by value";
		}
	}
}

// The label ends the name of each generated test, as in /Weapon, so labels must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actors, WeaponActorDeclarationsTest, ::testing::ValuesIn(ActorCases()),
	[](const ::testing::TestParamInfo<FActorCase>& Info) { return std::string(Info.param.Label); });

class WeaponTypesDeclarationsTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
};

TEST_F(WeaponTypesDeclarationsTest, WeaponKindsAreScopedAndEndWithTheCount)
{
	UEnum* Enum = StaticEnum<EWeapons>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetPathName(), FString(u"/Script/Korvane_UE4_Project.EWeapons"));
	EXPECT_EQ(Enum->CppForm, UEnum::ECppForm::EnumClass);
	// The names of a scoped enum carry the EWeapons:: prefix in the reflection. Position counts:
	// the name at index 3 must be Pistols and its value 3.
	const char16_t* Names[] = {u"EWeapons::AssaultRifle", u"EWeapons::RocketLauncher", u"EWeapons::BurstRifle", u"EWeapons::Pistols",
		u"EWeapons::Grenades", u"EWeapons::Melee", u"EWeapons::NoWeapon", u"EWeapons::EWeapons_MAX"};
	ASSERT_EQ(Enum->NumEnums(), 8);
	for (int32 Index = 0; Index < 8; ++Index)
	{
		EXPECT_TRUE(SpelledAs(Enum->GetNameByIndex(Index).ToString(), Names[Index]));
		// Values must run from 0 without a gap, which makes EWeapons_MAX, at 7, equal to the
		// number of kinds before it. A kind inserted in the middle moves the later values and
		// fails here.
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}
	EXPECT_EQ(static_cast<int32>(EWeapons::NoWeapon), 6);
}

TEST_F(WeaponTypesDeclarationsTest, RecordsReflectTheirFieldsInOrderEditableAndScriptReadWrite)
{
	struct FRecordCase
	{
		UScriptStruct* Struct;
		const char16_t* Path;
		// Listed in declaration order; the same fields in another order fail, since they are
		// compared by index.
		std::vector<FExpectedParam> Fields;
	};
	const FRecordCase Cases[] = {
		{FBase_WeaponData::StaticStruct(), u"/Script/Korvane_UE4_Project.Base_WeaponData",
			{{u"Name", u"FString"}, {u"fireRate", u"float"}, {u"energyConsumption", u"float"}, {u"energyCapacity", u"float"},
				{u"damage", u"float"}, {u"shotsPerBurst", u"int32"}, {u"projectile", u"TSubclassOf<AActor>"},
				{u"blueTeam_MuzzleFlash", u"UParticleSystem*"}, {u"orangeTeam_MuzzleFlash", u"UParticleSystem*"},
				{u"soundFire", u"USoundBase*"}}},
		{FBase_FiringModeData::StaticStruct(), u"/Script/Korvane_UE4_Project.Base_FiringModeData",
			{{u"fireRate", u"float"}, {u"energyConsumption", u"float"}, {u"energyCapacity", u"float"}, {u"damage", u"float"},
				{u"shotsPerBurst", u"int32"}, {u"projectile", u"TSubclassOf<AActor>"}, {u"muzzleFlash", u"UParticleSystem*"},
				{u"soundFire", u"USoundBase*"}}},
		// damageAmount stays outside the reflection.
		{FBase_ProjectileData::StaticStruct(), u"/Script/Korvane_UE4_Project.Base_ProjectileData",
			{{u"damageRadiusAOE", u"float"}, {u"projectileSpeed", u"float"}, {u"bDealsDamageAOE", u"bool"},
				{u"bDamageRampAOE", u"bool"}, {u"impactEffect", u"UParticleSystem*"}, {u"travelEffect", u"UParticleSystem*"},
				{u"impactSound", u"USoundBase*"}, {u"travelSound", u"USoundBase*"}}},
	};
	for (const FRecordCase& Case : Cases)
	{
		SCOPED_TRACE(Text(Case.Path).ToUtf8());
		EXPECT_EQ(Case.Struct->GetPathName(), Text(Case.Path));
		const TArray<UProperty*>& Fields = Case.Struct->GetOwnProperties();
		ASSERT_EQ(Fields.Num(), static_cast<int32>(Case.Fields.size()));
		for (int32 Index = 0; Index < Fields.Num(); ++Index)
		{
			EXPECT_TRUE(SpelledAs(Fields[Index]->GetName(), Case.Fields[Index].Name));
			EXPECT_EQ(Fields[Index]->GetCPPType(), Text(Case.Fields[Index].Type));
			EXPECT_TRUE(Fields[Index]->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic));
			// Together with the flags above this means read and write for scripts, and editing on
			// placed instances as well as on class defaults. Any one of these three flags would
			// take part of that away.
			EXPECT_FALSE(Fields[Index]->HasAnyPropertyFlags(CPF_BlueprintReadOnly | CPF_EditConst | CPF_DisableEditOnInstance));
		}
	}
	EXPECT_EQ(FBase_ProjectileData::StaticStruct()->FindPropertyByName(FName(u"damageAmount")), nullptr);
}

TEST_F(WeaponTypesDeclarationsTest, GunMeshIsAnInstancedComponentVisibleOnDefaultsAndScriptReadWrite)
{
	UObjectProperty* Mesh = CastField<UObjectProperty>(ATarnelWeapon::StaticClass()->FindPropertyByName(FName(u"GunMesh")));
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->PropertyClass, USkeletalMeshComponent::StaticClass());
	// Edit, EditConst and DisableEditOnInstance together show the component on class defaults
	// without letting the reference be changed there. InstancedReference marks it as a subobject
	// belonging to the weapon.
	EXPECT_TRUE(Mesh->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance | CPF_BlueprintVisible |
		CPF_InstancedReference | CPF_NativeAccessSpecifierPublic));
	EXPECT_FALSE(Mesh->HasAnyPropertyFlags(CPF_BlueprintReadOnly | CPF_Net));
	// The two are GunData and GunMesh; the firing mode and the projectile have only their record.
	EXPECT_EQ(ATarnelWeapon::StaticClass()->GetOwnProperties().Num(), 2) << "the firing flags stay outside the reflection";
	EXPECT_EQ(AFiringMode_Base::StaticClass()->GetOwnProperties().Num(), 1);
	EXPECT_EQ(AProjectile_Base::StaticClass()->GetOwnProperties().Num(), 1);
}
