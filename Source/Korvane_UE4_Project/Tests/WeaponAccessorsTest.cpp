/*
 * Calls the setters and getters of the weapon, firing mode and projectile by name and compares the
 * outcome with the reflected record that each class keeps. One table row pairs a setter with its
 * getter, the field it serves and a value to pass. Each row gets a newly spawned actor, because a
 * value left by an earlier row would show up as a change in a field that the row does not serve. A
 * second test gives script classes a body for a native getter and expects the native result all
 * the same.
 */
#include "WeaponTestSupport.h"

#include "Weapons/FiringMode_Base.h"
#include "Weapons/Projectile_Base.h"
#include "Weapons/TarnelWeapon.h"

#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include <cfloat>
#include <climits>
#include <variant>

namespace
{
using FAccessorValue = std::variant<float, int32, bool, FString, TSubclassOf<AActor>, UParticleSystem*, USoundBase*>;

// One setter and its getter, called by name, and the record field they
// serve (none for a value kept beside the record or outside its reflection).
struct FAccessorCase
{
	const char* Label;
	UClass* Class;
	const TCHAR* Setter;
	const TCHAR* Param;
	const TCHAR* Getter;
	// Compared with case against the reflected field name. When it is null, the row expects the
	// whole reflected record to stay at its defaults.
	const TCHAR* Field;
	// The alternative held here picks the type used for the call, so a literal has to match the
	// parameter's type: -5.f for a float, -1 for an int32.
	FAccessorValue Value;
};

// Returns the address of the held value, not of the variant, since Identical compares raw property
// memory. The pointer is good only while the variant lives and keeps its alternative.
const void* ValuePtr(const FAccessorValue& Value)
{
	return std::visit([](const auto& Held) -> const void* { return &Held; }, Value);
}

// The class's one record member.
UStructProperty* RecordOf(UClass* Class)
{
	// Own properties only, so a struct member inherited from AActor is not picked up. The first
	// struct member wins, so one declared ahead of the record would be returned in its place.
	for (UProperty* Property : Class->GetOwnProperties())
	{
		if (UStructProperty* Record = CastField<UStructProperty>(Property)) { return Record; }
	}
	return nullptr;
}
}

class WeaponAccessorsTest : public WeaponWorldTest
{
};

// Each setter stores its argument unchanged (negative, zero, huge, empty,
// none) into its own field only, and its getter hands that value back.
TEST_F(WeaponAccessorsTest, EachSetterStoresItsValueUnchangedInItsOwnFieldOnly)
{
	UClass* Weapon = ATarnelWeapon::StaticClass();
	UClass* Mode = AFiringMode_Base::StaticClass();
	UClass* Projectile = AProjectile_Base::StaticClass();
	UParticleSystem* Flash = NewAsset<UParticleSystem>();
	USoundBase* Sound = NewAsset<USoundBase>();
	const TSubclassOf<AActor> ProjectileClass(Projectile);
	// Calls go by name, so the firing mode's rows need the spelling SetFirRate where the weapon
	// has SetFireRate. Values should differ from the starting ones, such as -5 against a fire rate
	// of 100, or a setter that did nothing would pass.
	const FAccessorCase Cases[] = {
		{"weapon name", Weapon, u"SetGunName", u"newName", u"GetGunName", u"Name", FString()},
		{"weapon fire rate", Weapon, u"SetFireRate", u"newFireRate", u"GetFireRate", u"fireRate", -5.f},
		{"weapon consumption", Weapon, u"SetEnergyConsumptionRate", u"newEnergyConsumption", u"GetEnergyConsumption",
			u"energyConsumption", -FLT_MAX},
		{"weapon capacity", Weapon, u"SetEnergyMaximumCapacity", u"newMaxCap", u"GetEnergyMaximum", u"energyCapacity", 0.f},
		{"weapon damage", Weapon, u"SetNewDamageValue", u"newDamageNum", u"GetDamage", u"damage", FLT_MAX},
		{"weapon shots", Weapon, u"SetHowManyShotsPerBurst", u"numShots", u"GetShotsPerBurst", u"shotsPerBurst", -1},
		{"weapon projectile", Weapon, u"SetProjectileType", u"newProjectile", u"GetProjectileType", u"projectile", ProjectileClass},
		{"weapon sound", Weapon, u"SetFiringSound", u"newSound", u"GetFiringSound", u"soundFire", Sound},
		{"weapon automatic", Weapon, u"SetIfFullyAutomatic", u"isAuto", u"GetIfFullyAutomatic", nullptr, true},
		{"weapon burst", Weapon, u"SetIfGunHasBurstFire", u"hasBurst", u"GetIfGunHasBurstFire", nullptr, true},
		{"mode fire rate", Mode, u"SetFirRate", u"newFireRate", u"GetFireRate", u"fireRate", -5.f},
		{"mode consumption", Mode, u"SetEnergyConsumptionRate", u"newEnergyConsumption", u"GetEnergyConsumption",
			u"energyConsumption", 1e30f},
		{"mode capacity", Mode, u"SetEnergyMaximumCapacity", u"newMaxCap", u"GetEnergyMaximum", u"energyCapacity", -20.f},
		{"mode damage", Mode, u"SetNewDamageValue", u"newDamageNum", u"GetDamage", u"damage", 0.f},
		{"mode shots", Mode, u"SetHowManyShotsPerBurst", u"numShots", u"GetShotsPerBurst", u"shotsPerBurst", INT_MAX},
		{"mode projectile", Mode, u"SetProjectileType", u"newProjectile", u"GetProjectileType", u"projectile", ProjectileClass},
		{"mode flash", Mode, u"SetMuzzleFlash", u"newFlash", u"GetMuzzleFlash", u"muzzleFlash", Flash},
		{"mode sound", Mode, u"SetFiringSound", u"newSound", u"GetFiringSound", u"soundFire", Sound},
		{"projectile damage", Projectile, u"SetDamageAmount", u"newDamage", u"GetDamageAmount", nullptr, 35.f},
		{"projectile radius", Projectile, u"SetDamageAOERadius", u"newRadius", u"GetDamageAOERadius", u"damageRadiusAOE", -FLT_MAX},
		{"projectile speed", Projectile, u"SetProjectileSpeed", u"newSpeed", u"GetProjectileSpeed", u"projectileSpeed", -1.f},
		{"projectile area", Projectile, u"SetWhetherProjectileDealsAOEDamage", u"doesAOEDamage", u"GetWhetherProjectileDealsAOE",
			u"bDealsDamageAOE", true},
		{"projectile ramp", Projectile, u"SetWhetherAOEDamageRamps", u"doesRamp", u"GetWhetherAOEDamageRamps", u"bDamageRampAOE", true},
		{"projectile impact effect", Projectile, u"SetImpactEffect", u"impact", u"GetImpactEffect", u"impactEffect", Flash},
		{"projectile travel effect", Projectile, u"SetTravelEffect", u"newTravelEffect", u"GetTravelEffect", u"travelEffect", Flash},
		{"projectile impact sound", Projectile, u"SetImpactSound", u"newImpactSound", u"GetImpactSound", u"impactSound", Sound},
		{"projectile travel sound", Projectile, u"SetTravelSound", u"newTravelSound", u"GetTravelSound", u"travelSound", Sound},
	};
	for (const FAccessorCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		AActor* Actor = Spawn<AActor>(Case.Class);
		UStructProperty* Record = RecordOf(Case.Class);
		ASSERT_TRUE(Actor && Record);
		// This lookup ignores case while the match in the loop below does not, so a field name
		// with the wrong capitals passes here and fails there.
		if (Case.Field) { ASSERT_NE(Record->Struct->FindPropertyByName(FName(Case.Field)), nullptr); }

		// T is the plain type behind the const reference: for "weapon shots" it is int32, so -1 is
		// written to the parameter and read from the result as an int32.
		std::visit(
			[&](const auto& Value) {
				using T = std::decay_t<decltype(Value)>;
				CallSetter<T>(Actor, Case.Setter, Case.Param, Value);
				EXPECT_TRUE(CallGetter<T>(Actor, Case.Getter) == Value);
			},
			Case.Value);

		// Supplies the expected value of the fields a row does not serve, so the actor's
		// constructor has to leave its record at the struct's own defaults.
		const FStructOnScope Defaults(Record->Struct);
		const void* Stored = Record->ContainerPtrToValuePtr(Actor);
		for (UProperty* Field : Record->Struct->GetAllProperties())
		{
			// Stays false for each field when the row names none: after SetIfFullyAutomatic all
			// ten fields of the weapon's record must still equal their defaults.
			const bool bServed = Case.Field && Field->GetName().Equals(Case.Field, ESearchCase::CaseSensitive);
			const void* Expected = bServed ? ValuePtr(Case.Value) : Field->ContainerPtrToValuePtr(Defaults.GetStructMemory());
			EXPECT_TRUE(Field->Identical(Field->ContainerPtrToValuePtr(Stored), Expected)) << Field->GetName().ToUtf8();
		}
	}
}

// Content binds to the accessors but cannot give them bodies of its own.
TEST_F(WeaponAccessorsTest, ScriptClassesCannotReplaceAnAccessor)
{
	const struct
	{
		UClass* Native;
		const TCHAR* Getter;
		// What the native getter reports on a fresh actor. It must differ from the -1 of the
		// script body, or the test could not tell which of the two ran.
		float Stored;
	} Cases[] = {
		{ATarnelWeapon::StaticClass(), u"GetFireRate", 100.f},
		{AFiringMode_Base::StaticClass(), u"GetDamage", 10.f},
		{AProjectile_Base::StaticClass(), u"GetProjectileSpeed", 100.f},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Native->GetName().ToUtf8());
		// The class name is part of the new name, giving WeaponAccessorsTest_TarnelWeapon for the
		// first row, so the three script classes do not collide.
		UClass* Script = NewScriptClass(Case.Native, *(u"WeaponAccessorsTest_" + Case.Native->GetName()));
		SetScriptEvent(Script, FName(Case.Getter), [](UObject*, FScriptParams& Params) { Params.ReturnValue<float>() = -1.f; });
		EXPECT_EQ(CallGetter<float>(Spawn<AActor>(Script), Case.Getter), Case.Stored);
	}
}
