/*
 * Checks what a weapon and a firing mode hold when fresh, how the muzzle flash depends on the
 * team, and that whole records are copied in and out. Many reads and writes go through script
 * calls by function name, as content makes them, and direct C++ calls give a second view of the
 * same state. The fresh-state tests look at the default object next to a spawned actor, because
 * spawned actors start from its values. The last test starts play in the world to see that a
 * script class still gets its begin-play event.
 */
#include "WeaponTestSupport.h"

#include "Weapons/FiringMode_Base.h"
#include "Weapons/TarnelWeapon.h"

#include "Components/SkeletalMeshComponent.h"

namespace
{
// CallGetter passes no argument, so this getter, which needs a team number, has a helper of its
// own.
UParticleSystem* FlashOfTeam(ATarnelWeapon* Weapon, int32 TeamNumber)
{
	FScriptCall Call(Weapon, FName(u"GetMuzzleFlashByTeam"));
	Call.Set<int32>(u"TeamNumber", TeamNumber).Invoke();
	return Call.Result<UParticleSystem*>();
}

void SetFlashOfTeam(ATarnelWeapon* Weapon, int32 TeamNumber, UParticleSystem* Flash)
{
	// Both parameters must be set under their reflected names before Invoke makes the call.
	FScriptCall(Weapon, FName(u"SetMuzzleFlashForTeam")).Set<int32>(u"TeamNumber", TeamNumber).Set<UParticleSystem*>(u"newFlash", Flash).Invoke();
}

// The numbers both records share, as their getters report them.
void ExpectSharedDefaults(UObject* Actor)
{
	// Works on either class only because both declare these getters under the same names; they are
	// found by name at run time, not through a common base class.
	EXPECT_EQ(CallGetter<float>(Actor, u"GetFireRate"), 100.f);
	EXPECT_EQ(CallGetter<float>(Actor, u"GetEnergyConsumption"), 5.f);
	EXPECT_EQ(CallGetter<float>(Actor, u"GetEnergyMaximum"), 20.f);
	EXPECT_EQ(CallGetter<float>(Actor, u"GetDamage"), 10.f);
	EXPECT_EQ(CallGetter<int32>(Actor, u"GetShotsPerBurst"), 0);
	EXPECT_EQ(CallGetter<TSubclassOf<AActor>>(Actor, u"GetProjectileType").Get(), nullptr);
	EXPECT_EQ(CallGetter<USoundBase*>(Actor, u"GetFiringSound"), nullptr);
}
}

class WeaponTest : public WeaponWorldTest
{
protected:
	// A record with every field away from its default.
	FBase_WeaponData UnusualGunData()
	{
		FBase_WeaponData Data;
		Data.Name = FString();
		// A field that SetGunData failed to copy would still hold its default, here 100 instead of
		// 600, and show up in the comparison. A field added to the record needs a value here too.
		Data.fireRate = 600.f;
		Data.energyConsumption = -1.f;
		Data.energyCapacity = 1e9f;
		Data.damage = 0.f;
		Data.shotsPerBurst = 3;
		Data.projectile = AFiringMode_Base::StaticClass();
		// Two separate assets, so that a mix-up of the two team fields cannot go unnoticed.
		Data.blueTeam_MuzzleFlash = NewAsset<UParticleSystem>();
		Data.orangeTeam_MuzzleFlash = NewAsset<UParticleSystem>();
		Data.soundFire = NewAsset<USoundBase>();
		return Data;
	}
};

TEST_F(WeaponTest, FreshWeaponAndTheDefaultObjectHoldTheDefaultsAndTheGunMeshAsRoot)
{
	// Shared by the whole class, so the test only reads it; a setter called on it would change
	// what weapons spawned later start with.
	ATarnelWeapon* Default = ATarnelWeapon::StaticClass()->GetDefaultObject<ATarnelWeapon>();
	for (ATarnelWeapon* Weapon : {Spawn<ATarnelWeapon>(), Default})
	{
		SCOPED_TRACE(Weapon == Default ? "default object" : "spawned");
		EXPECT_TRUE(CallGetter<FString>(Weapon, u"GetGunName").Equals(FString(u"Gun"), ESearchCase::CaseSensitive));
		ExpectSharedDefaults(Weapon);
		// Team 0 reads the blue field, 1 and -100 the orange one, so both are seen to start as
		// null.
		for (int32 Team : {0, 1, -100}) { EXPECT_EQ(FlashOfTeam(Weapon, Team), nullptr); }
		EXPECT_FALSE(CallGetter<bool>(Weapon, u"GetIfFullyAutomatic"));
		EXPECT_FALSE(CallGetter<bool>(Weapon, u"GetIfGunHasBurstFire"));

		USkeletalMeshComponent* Mesh = Weapon->GunMesh;
		ASSERT_NE(Mesh, nullptr);
		EXPECT_EQ(Weapon->GetRootComponent(), Mesh);
		EXPECT_TRUE(Mesh->GetName().Equals(FString(u"GunMesh"), ESearchCase::CaseSensitive));
		// Each mesh must belong to the weapon that holds it; a spawned weapon still pointing at
		// the default object's mesh would fail here.
		EXPECT_EQ(Mesh->GetOuter(), Weapon);
		EXPECT_TRUE(Mesh->HasAnyFlags(RF_DefaultSubObject));
		EXPECT_FALSE(Mesh->HasAnyFlags(RF_Transient));
		EXPECT_EQ(Weapon->bReplicates, false);
		EXPECT_EQ(Weapon->bCanEverTick, false);
	}
	EXPECT_NE(Spawn<ATarnelWeapon>()->GunMesh, Default->GunMesh) << "each weapon makes its own mesh";
}

TEST_F(WeaponTest, FreshFiringModeAndTheDefaultObjectHoldTheDefaultsAndNoComponent)
{
	AFiringMode_Base* Default = AFiringMode_Base::StaticClass()->GetDefaultObject<AFiringMode_Base>();
	for (AFiringMode_Base* Mode : {Spawn<AFiringMode_Base>(), Default})
	{
		SCOPED_TRACE(Mode == Default ? "default object" : "spawned");
		ExpectSharedDefaults(Mode);
		EXPECT_EQ(CallGetter<UParticleSystem*>(Mode, u"GetMuzzleFlash"), nullptr);
		EXPECT_EQ(Mode->GetRootComponent(), nullptr);
		EXPECT_TRUE(Mode->GetComponents().IsEmpty());
	}
}

TEST_F(WeaponTest, TeamZeroHasTheBlueFlashAndEveryOtherTeamTheOrangeOne)
{
	ATarnelWeapon* Weapon = Spawn<ATarnelWeapon>();
	UParticleSystem* Blue = NewAsset<UParticleSystem>();
	UParticleSystem* Orange = NewAsset<UParticleSystem>();
	const int32 OtherTeams[] = {1, 2, 3, -1, -100};

	// Blue is set alone first: the other teams still read null, so team 0 writes no field but its
	// own.
	SetFlashOfTeam(Weapon, 0, Blue);
	EXPECT_EQ(FlashOfTeam(Weapon, 0), Blue);
	for (int32 Team : OtherTeams) { EXPECT_EQ(FlashOfTeam(Weapon, Team), nullptr) << "team " << Team; }

	// Written for team 3 and then read for 1, 2, 3, -1 and -100, because one orange field serves
	// every number other than 0, negative ones included.
	SetFlashOfTeam(Weapon, 3, Orange);
	EXPECT_EQ(FlashOfTeam(Weapon, 0), Blue);
	for (int32 Team : OtherTeams) { EXPECT_EQ(FlashOfTeam(Weapon, Team), Orange) << "team " << Team; }
	EXPECT_EQ(Weapon->GetGunData().blueTeam_MuzzleFlash, Blue);
	EXPECT_EQ(Weapon->GetGunData().orangeTeam_MuzzleFlash, Orange);

	// -100 is not 0, so this puts the Blue asset into the orange field in place of Orange, and
	// team 1 then reads Blue.
	SetFlashOfTeam(Weapon, -100, Blue);
	EXPECT_EQ(FlashOfTeam(Weapon, 1), Blue) << "the unassigned team writes the orange field";
}

TEST_F(WeaponTest, WholeRecordReplacesEveryFieldAndLeavesTheFiringFlagsAlone)
{
	ATarnelWeapon* Weapon = Spawn<ATarnelWeapon>();
	// Set before the record is replaced, and to a value that is not the fresh one, so a
	// replacement that reset the flag would be noticed.
	Weapon->SetIfFullyAutomatic(true);
	const FBase_WeaponData Passed = UnusualGunData();

	CallSetter<FBase_WeaponData>(Weapon, u"SetGunData", u"newGunData", Passed);
	const FBase_WeaponData Got = CallGetter<FBase_WeaponData>(Weapon, u"GetGunData");
	EXPECT_TRUE(ReflectedFieldsIdentical(FBase_WeaponData::StaticStruct(), &Got, &Passed));
	EXPECT_TRUE(Weapon->GetGunName().IsEmpty());
	EXPECT_EQ(Got.soundFire, Passed.soundFire) << "assets are shared, not duplicated";
	EXPECT_TRUE(Weapon->GetIfFullyAutomatic());
	EXPECT_FALSE(Weapon->GetIfGunHasBurstFire());

	// The other direction: both flags are flipped, and the record must still equal the one passed
	// in.
	CallSetter<bool>(Weapon, u"SetIfFullyAutomatic", u"isAuto", false);
	CallSetter<bool>(Weapon, u"SetIfGunHasBurstFire", u"hasBurst", true);
	const FBase_WeaponData After = Weapon->GetGunData();
	EXPECT_TRUE(ReflectedFieldsIdentical(FBase_WeaponData::StaticStruct(), &After, &Passed));
}

TEST_F(WeaponTest, FiringModeRecordIsReplacedWholeAndReadBackEqual)
{
	AFiringMode_Base* Mode = Spawn<AFiringMode_Base>();
	FBase_FiringModeData Passed;
	Passed.fireRate = -5.f;
	Passed.shotsPerBurst = -1;
	Passed.projectile = ATarnelWeapon::StaticClass();
	Passed.muzzleFlash = NewAsset<UParticleSystem>();
	Passed.soundFire = NewAsset<USoundBase>();

	CallSetter<FBase_FiringModeData>(Mode, u"SetModeData", u"newModeData", Passed);
	const FBase_FiringModeData Got = CallGetter<FBase_FiringModeData>(Mode, u"GetModeData");
	EXPECT_TRUE(ReflectedFieldsIdentical(FBase_FiringModeData::StaticStruct(), &Got, &Passed));
	// The single getters must see what the whole-record setter stored, which shows that both work
	// on the same record.
	EXPECT_EQ(Mode->GetFireRate(), -5.f);
	EXPECT_EQ(Mode->GetShotsPerBurst(), -1);
	EXPECT_EQ(Mode->GetMuzzleFlash(), Passed.muzzleFlash);
}

TEST_F(WeaponTest, ChangingAReturnedRecordLeavesTheActorAlone)
{
	ATarnelWeapon* Weapon = Spawn<ATarnelWeapon>();
	// A copy, so the edits below reach only the local record and the weapon still reports "Gun",
	// 100 and no flash.
	FBase_WeaponData GunData = CallGetter<FBase_WeaponData>(Weapon, u"GetGunData");
	GunData.Name = FString(u"Changed");
	GunData.fireRate = 1.f;
	GunData.blueTeam_MuzzleFlash = NewAsset<UParticleSystem>();
	FString Name = Weapon->GetGunName();
	Name = FString(u"Also changed");
	EXPECT_TRUE(Weapon->GetGunName().Equals(FString(u"Gun"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Weapon->GetFireRate(), 100.f);
	EXPECT_EQ(Weapon->GetMuzzleFlashByTeam(0), nullptr);

	AFiringMode_Base* Mode = Spawn<AFiringMode_Base>();
	FBase_FiringModeData ModeData = CallGetter<FBase_FiringModeData>(Mode, u"GetModeData");
	ModeData.damage = 99.f;
	ModeData.muzzleFlash = NewAsset<UParticleSystem>();
	EXPECT_EQ(Mode->GetDamage(), 10.f);
	EXPECT_EQ(Mode->GetMuzzleFlash(), nullptr);
	EXPECT_NE(ModeData.muzzleFlash, Mode->GetMuzzleFlash());
}

TEST_F(WeaponTest, BeginPlayStillReachesContentsBeginPlay)
{
	UClass* ScriptWeapon = NewScriptClass(ATarnelWeapon::StaticClass(), u"WeaponTest_ScriptWeapon");
	int32 ContentBeginPlays = 0;
	// The handler refers to the local counter, so it may only be called while this test body runs.
	SetScriptEvent(ScriptWeapon, FName(u"ReceiveBeginPlay"), [&](UObject*, FScriptParams&) { ++ContentBeginPlays; });
	// Spawned before the world begins play, so the weapon receives its BeginPlay from the call
	// below.
	ATarnelWeapon* Weapon = Spawn<ATarnelWeapon>(ScriptWeapon);
	World->BeginPlay();
	EXPECT_TRUE(Weapon->HasActorBegunPlay());
	// Zero would mean that the call no longer gets through to AActor::BeginPlay, which raises
	// ReceiveBeginPlay; two would mean that the event is raised twice.
	EXPECT_EQ(ContentBeginPlays, 1);
}
