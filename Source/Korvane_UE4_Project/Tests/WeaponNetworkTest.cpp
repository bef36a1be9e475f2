/*
 * Sets values on one machine of a simulated match, a dedicated server with two clients, and checks
 * that the other machines keep theirs. The server spawns the actor and the match is stepped until
 * both clients have a copy; then the first client and the server each call the setter. The steps
 * before the checks give a replicated value time to arrive, and without them the test would prove
 * nothing.
 */
#include "WeaponTestSupport.h"

#include "Weapons/FiringMode_Base.h"
#include "Weapons/Projectile_Base.h"
#include "Weapons/TarnelWeapon.h"

#include "GameFramework/GameMode.h"
#include "Tests/SimulatedMatch.h"

// Even on an actor that content replicates, the record stays on the
// machine whose content changes it: nothing is sent either way.
TEST(WeaponNetworkTest, SetterChangesOnlyTheInstanceOfTheMachineItRunsOn)
{
	struct FCase
	{
		UClass* Class;
		const TCHAR* Setter;
		const TCHAR* Param;
		const TCHAR* Getter;
	};
	const FCase Cases[] = {
		{ATarnelWeapon::StaticClass(), u"SetFireRate", u"newFireRate", u"GetFireRate"},
		{AFiringMode_Base::StaticClass(), u"SetFirRate", u"newFireRate", u"GetFireRate"},
		{AProjectile_Base::StaticClass(), u"SetProjectileSpeed", u"newSpeed", u"GetProjectileSpeed"},
	};
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = AGameMode::StaticClass();
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, Settings);
	Match.Step(2);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Class->GetName().ToUtf8());
		AActor* OnServer = Match.GetServer()->SpawnActor(Case.Class);
		ASSERT_NE(OnServer, nullptr);
		// Without this the clients would get no copy of the actor to compare.
		OnServer->SetReplicates(true);
		Match.Step(2);
		AActor* OnFirst = Match.FindOnClient(0, OnServer);
		AActor* OnSecond = Match.FindOnClient(1, OnServer);
		ASSERT_TRUE(OnFirst && OnSecond);

		CallSetter<float>(OnFirst, Case.Setter, Case.Param, 7.f);
		Match.Step(3);
		EXPECT_EQ(CallGetter<float>(OnFirst, Case.Getter), 7.f);
		EXPECT_EQ(CallGetter<float>(OnServer, Case.Getter), 100.f);
		EXPECT_EQ(CallGetter<float>(OnSecond, Case.Getter), 100.f);

		// The machines now hold 7, 100 and 100. Afterwards the server holds -3, the first client 7
		// and the second 100, so three different values show that nothing crossed over.
		CallSetter<float>(OnServer, Case.Setter, Case.Param, -3.f);
		Match.Step(3);
		EXPECT_EQ(CallGetter<float>(OnServer, Case.Getter), -3.f);
		EXPECT_EQ(CallGetter<float>(OnFirst, Case.Getter), 7.f);
		EXPECT_EQ(CallGetter<float>(OnSecond, Case.Getter), 100.f);
	}
}
