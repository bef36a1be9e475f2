/*
 * Exercises how a projectile keeps its settings and hands them out as one record, mostly through
 * reflected getters and setters called by name, as content would call them. It starts from the
 * defaults of a new actor, then sends records through the getter and back through the setter to
 * see which fields survive, and then edits a returned record to show that it is a copy. The last
 * test is about lifetime: it runs the garbage collector and uses weak pointers to see which assets
 * the records keep alive.
 */
#include "WeaponTestSupport.h"

#include "Weapons/FiringMode_Base.h"
#include "Weapons/Projectile_Base.h"
#include "Weapons/TarnelWeapon.h"

#include "UObject/StructOnScope.h"
#include "UObject/WeakObjectPtr.h"

class ProjectileTest : public WeaponWorldTest
{
};

TEST_F(ProjectileTest, FreshProjectileAndTheDefaultObjectHoldTheDefaultsAndNoComponent)
{
	AProjectile_Base* Default = AProjectile_Base::StaticClass()->GetDefaultObject<AProjectile_Base>();
	// Unreal initialises a spawned actor from the class default object, so a wrong default would
	// show in both; the trace label tells which of the two failed.
	for (AProjectile_Base* Projectile : {Spawn<AProjectile_Base>(), Default})
	{
		SCOPED_TRACE(Projectile == Default ? "default object" : "spawned");
		EXPECT_EQ(CallGetter<float>(Projectile, u"GetDamageAmount"), 0.f);
		EXPECT_EQ(CallGetter<float>(Projectile, u"GetDamageAOERadius"), 20.f);
		EXPECT_EQ(CallGetter<float>(Projectile, u"GetProjectileSpeed"), 100.f);
		EXPECT_FALSE(CallGetter<bool>(Projectile, u"GetWhetherProjectileDealsAOE"));
		EXPECT_FALSE(CallGetter<bool>(Projectile, u"GetWhetherAOEDamageRamps"));
		for (const TCHAR* Effect : {u"GetImpactEffect", u"GetTravelEffect"}) { EXPECT_EQ(CallGetter<UParticleSystem*>(Projectile, Effect), nullptr); }
		for (const TCHAR* Sound : {u"GetImpactSound", u"GetTravelSound"}) { EXPECT_EQ(CallGetter<USoundBase*>(Projectile, Sound), nullptr); }
		EXPECT_EQ(Projectile->GetRootComponent(), nullptr);
		EXPECT_TRUE(Projectile->GetComponents().IsEmpty());
	}
}

TEST_F(ProjectileTest, DamageAmountTravelsWithTheWholeRecordButNotWithARecordBuiltFromItsFields)
{
	AProjectile_Base* Projectile = Spawn<AProjectile_Base>();
	CallSetter<float>(Projectile, u"SetDamageAmount", u"newDamage", 35.f);
	// The record comes back by value through a real struct copy, so damageAmount travels with it
	// although it is not a reflected field.
	FBase_ProjectileData Got = CallGetter<FBase_ProjectileData>(Projectile, u"GetProjectileData");
	EXPECT_EQ(Got.damageAmount, 35.f) << "carried although no reflected field shows it";

	// Handed back whole, the record keeps its damage.
	Projectile->SetDamageAmount(1.f);
	CallSetter<FBase_ProjectileData>(Projectile, u"SetProjectileData", u"newProjectileData", Got);
	EXPECT_EQ(Projectile->GetDamageAmount(), 35.f);

	// Taken apart and built again from the fields content sees, it does not.
	Got.projectileSpeed = 250.f;
	// Speed and sound now differ from their defaults, so the checks below can tell a field that
	// was carried over from one that was merely left at its default.
	Got.impactSound = NewAsset<USoundBase>();
	FStructOnScope Rebuilt(FBase_ProjectileData::StaticStruct());
	// Copies just the reflected fields. The 35 in Got.damageAmount stays behind, and Rebuilt keeps
	// the 0 its own construction gave it.
	Rebuilt.SetReflectedFieldsFrom(&Got);
	// The projectile still holds 35 from the setter call above, so reading 0 afterwards shows that
	// the setter replaces the whole record, damage included.
	CallSetter<FBase_ProjectileData>(Projectile, u"SetProjectileData", u"newProjectileData", Rebuilt.Get<FBase_ProjectileData>());
	EXPECT_EQ(Projectile->GetDamageAmount(), 0.f);
	EXPECT_EQ(Projectile->GetProjectileSpeed(), 250.f);
	EXPECT_EQ(Projectile->GetImpactSound(), Got.impactSound);

	// Nor does one made from scratch with some fields set.
	Projectile->SetDamageAmount(35.f);
	// The damage was put back to 35 first, so the 0 read below has to come from this record.
	FStructOnScope Made(FBase_ProjectileData::StaticStruct());
	Made.Field<bool>(u"bDealsDamageAOE") = true;
	Made.Field<float>(u"damageRadiusAOE") = 75.f;
	CallSetter<FBase_ProjectileData>(Projectile, u"SetProjectileData", u"newProjectileData", Made.Get<FBase_ProjectileData>());
	EXPECT_EQ(Projectile->GetDamageAmount(), 0.f);
	EXPECT_TRUE(Projectile->GetWhetherProjectileDealsAOE());
	EXPECT_EQ(Projectile->GetDamageAOERadius(), 75.f);
	// The previous record left a speed of 250 and a sound. Fields left unset here arrive as struct
	// defaults, 100 and null, so the setter overwrites and does not merge.
	EXPECT_EQ(Projectile->GetProjectileSpeed(), 100.f);
	EXPECT_EQ(Projectile->GetImpactSound(), nullptr);
}

TEST_F(ProjectileTest, ChangingAReturnedRecordLeavesTheProjectileAlone)
{
	AProjectile_Base* Projectile = Spawn<AProjectile_Base>();
	FBase_ProjectileData Got = CallGetter<FBase_ProjectileData>(Projectile, u"GetProjectileData");
	Got.damageAmount = 50.f;
	Got.bDamageRampAOE = true;
	Got.travelEffect = NewAsset<UParticleSystem>();
	EXPECT_EQ(Projectile->GetDamageAmount(), 0.f);
	EXPECT_FALSE(Projectile->GetWhetherAOEDamageRamps());
	EXPECT_EQ(Projectile->GetTravelEffect(), nullptr);
	// The projectile's effect is null here, so this also proves that the asset put into the copy
	// was not null; otherwise the check before it would show nothing.
	EXPECT_NE(Got.travelEffect, Projectile->GetTravelEffect());
}

// The records are reflected members, so the assets they name live as long
// as the actor names them, and no longer.
TEST_F(ProjectileTest, CollectorKeepsTheAssetsTheRecordsNameAlive)
{
	AProjectile_Base* Projectile = Spawn<AProjectile_Base>();
	ATarnelWeapon* Weapon = Spawn<ATarnelWeapon>();
	AFiringMode_Base* Mode = Spawn<AFiringMode_Base>();
	UParticleSystem* Impact = NewObject<UParticleSystem>();
	Projectile->SetImpactEffect(Impact);
	Projectile->SetTravelEffect(NewObject<UParticleSystem>());
	Projectile->SetImpactSound(NewObject<USoundBase>());
	Projectile->SetTravelSound(NewObject<USoundBase>());
	Weapon->SetMuzzleFlashForTeam(0, NewObject<UParticleSystem>());
	Weapon->SetMuzzleFlashForTeam(1, NewObject<UParticleSystem>());
	Weapon->SetFiringSound(NewObject<USoundBase>());
	Mode->SetMuzzleFlash(NewObject<UParticleSystem>());
	Mode->SetFiringSound(NewObject<USoundBase>());
	// Held by a weak pointer alone, as the control: if this one survived the collection, the
	// survival of the others would prove nothing.
	const TWeakObjectPtr<UParticleSystem> Unnamed = NewObject<UParticleSystem>();
	// Weak pointers, so that the list itself keeps nothing alive. The order gives the index
	// printed on failure: 0 is the impact effect and 1 the travel effect.
	const TArray<TWeakObjectPtr<UObject>> Named = {Projectile->GetImpactEffect(), Projectile->GetTravelEffect(),
		Projectile->GetImpactSound(), Projectile->GetTravelSound(), Weapon->GetMuzzleFlashByTeam(0), Weapon->GetMuzzleFlashByTeam(1),
		Weapon->GetFiringSound(), Mode->GetMuzzleFlash(), Mode->GetFiringSound()};

	CollectGarbage();
	EXPECT_FALSE(Unnamed.IsValid()) << "an asset nothing names is freed";
	for (int32 Index = 0; Index < Named.Num(); ++Index) { EXPECT_TRUE(Named[Index].IsValid()) << "asset " << Index; }

	// Taken while the asset is still alive, because the raw Impact pointer must not be followed
	// after the next collection. Index 1 is checked again to show that clearing one field does not
	// let go of its neighbour in the same record.
	const TWeakObjectPtr<UParticleSystem> Dropped = Impact;
	Projectile->SetImpactEffect(nullptr);
	CollectGarbage();
	EXPECT_FALSE(Dropped.IsValid());
	EXPECT_TRUE(Named[1].IsValid());
}
