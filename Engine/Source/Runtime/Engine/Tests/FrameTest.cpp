/*
 * Drives whole frames of the engine loop on a standalone world. One test checks the work around
 * the world, namely platform messages, the core ticker and garbage collection; the other checks
 * game instance start-up, a player left without a pawn and a level reset. Frames with a given
 * length make the collection time predictable, and script classes with replaced events stand in
 * for content.
 */
#include "EngineTestTypes.h"

#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/OnlineSession.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"
#include "Windows/WindowsApplication.h"

#include <gtest/gtest.h>

namespace
{
struct FCountingHandler : IWindowsMessageHandler
{
	int32 Messages = 0;
	bool ProcessMessage(HWND Hwnd, uint32 Msg, WPARAM WParam, LPARAM LParam, int32& OutResult) override
	{
		// The comparison adds 1 for a device change and 0 for any other message.
		Messages += Msg == WM_DEVICECHANGE;
		return false;
	}
};
}

TEST(FrameTest, AFramePumpsMessagesTicksTheCoreTickerAndCollectsAtItsInterval)
{
	ProcessNewlyLoadedUObjects();
	FSlateApplication& Slate = FSlateApplication::Create();
	FWindowsApplication& Platform = static_cast<FWindowsApplication&>(*Slate.GetPlatformApplication());
	FCountingHandler Handler;
	Platform.AddMessageHandler(Handler);
	int32 TickerCalls = 0;
	const FDelegateHandle Ticker = FTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([&TickerCalls](float) {
		++TickerCalls;
		// True keeps the ticker registered; false would end it after its first call.
		return true;
	}));

	FEngineLoop Loop;
	// Two ticks of 0.25 add up to exactly this, so the destroyed actor outlives the first tick and
	// is collected in the second.
	Loop.GarbageCollectionInterval = 0.5f;
	UWorld* World = Loop.LaunchStandalone(FWorldLaunchSettings());
	ATestHolderActor* Doomed = World->SpawnActor<ATestHolderActor>();
	// A weak pointer does not keep the actor alive, and GetEvenIfPendingKill still finds it after
	// Destroy, so null here means collected and not merely destroyed.
	const FWeakObjectPtr Watch(Doomed);
	Doomed->Destroy();

	Platform.PostMessage(nullptr, WM_DEVICECHANGE, 0, 0);
	Loop.Tick(0.25f);
	EXPECT_EQ(Handler.Messages, 1);
	EXPECT_EQ(TickerCalls, 1);
	EXPECT_NE(Watch.GetEvenIfPendingKill(), nullptr) << "not collected before the interval";
	Loop.Tick(0.25f);
	EXPECT_EQ(Watch.GetEvenIfPendingKill(), nullptr);
	// The two ticks above made two calls, so three more frames reach 5, well within the limit of
	// 10.
	EXPECT_TRUE(Loop.RunUntil([&TickerCalls]() { return TickerCalls == 5; }, 10));
	EXPECT_FALSE(Loop.RunUntil([]() { return false; }, 3));

	// The ticker's lambda and the handler both refer to locals of this test, so they must be
	// removed before it returns.
	FTicker::GetCoreTicker().RemoveTicker(Ticker);
	Platform.RemoveMessageHandler(Handler);
	FSlateApplication::Shutdown();
}

TEST(FrameTest, TheGameInstanceInitialisesOnceAndAPlayerWithoutAStartFailsToSpawn)
{
	ProcessNewlyLoadedUObjects();
	UClass* ScriptInstance = NewScriptClass(UGameInstance::StaticClass(), u"BP_TestGameInstance_C");
	int32 Inits = 0;
	SetScriptEvent(ScriptInstance, FName(u"ReceiveInit"), [&Inits](UObject*, FScriptParams&) { ++Inits; });
	UClass* NoPawnMode = NewScriptClass(ATestGameMode::StaticClass(), u"BP_NoPawnMode_C");
	SetScriptEvent(NoPawnMode, FName(u"GetDefaultPawnClassForController"), [](UObject*, FScriptParams& Params) {
		// The null class leaves the player with nothing to spawn, which leads to the missing pawn
		// and the Inactive state below.
		Params.ReturnValue<UClass*>() = nullptr;
	});

	FEngineLoop Loop;
	FWorldLaunchSettings Settings;
	Settings.GameInstanceClass = ScriptInstance;
	Settings.GameModeClass = NoPawnMode;
	UWorld* World = Loop.LaunchStandalone(Settings);
	EXPECT_EQ(Inits, 1);
	EXPECT_NE(World->GetGameInstance()->GetOnlineSession(), nullptr);

	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	EXPECT_EQ(Controller->StartSpot.Get(), World->GetWorldSettings()) << "no start: the world settings stand in";
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Controller->GetStateName(), FName(u"Inactive")) << "the failed-to-spawn notification ran";
	EXPECT_EQ(World->GetFirstLocalPlayerFromController(), World->GetGameInstance()->GetFirstGamePlayer());

	// Score and start spot get values first, so the 0 and the null found afterwards can only come
	// from the reset.
	Controller->PlayerState->Score = 12.f;
	Controller->StartSpot = World->GetWorldSettings();
	World->GetAuthGameMode()->ResetLevel();
	EXPECT_EQ(Controller->PlayerState->Score, 0.f);
	EXPECT_EQ(Controller->StartSpot.Get(), nullptr);
}
