/*
 * Runs one match on the engine loop, from launch to result. Start checks the arena's pawn classes,
 * creates the content, launches the server, loads the waves, connects the clients and builds the
 * players' hands, in that order. Each Step then feeds input, ticks the engine and turns screen
 * messages into events, while GetProgress and GetResult read the content and the server's states.
 * Step and the readers dereference what Start creates, so they need a Start that returned true.
 */
#include "KorvaneMatch.h"

#include "ContentClasses.h"
#include "PlayerHands.h"
#include "ScriptAccess.h"
#include "WavePlans.h"

#include "CurrentState.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "IHeadMountedDisplay.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/OnScreenDebugMessages.h"
#include "NumPlayers.h"
#include "Online/TarnelGameState.h"
#include "StridoControllerPluginFunctionLibrary.h"
#include "TarnelGameInstance.h"
#include "TarnelPlayerStart.h"

namespace
{
// Indexed by the game mode's state number; GetProgress checks against the same six entries, so a
// change here must be made there too.
const char* const StateNames[] = {"Loading", "Team1", "Team2", "InPlay", "Scoring", "Thanks"};

// Four or more gives FourPlayer and exactly two gives TwoPlayer; any other count, 3 included,
// falls to SinglePlayer.
ENumPlayers PlayerCountMode(int32 NumPlayers)
{
	return NumPlayers >= 4 ? FourPlayer : NumPlayers == 2 ? TwoPlayer : SinglePlayer;
}

TSharedPtr<IHeadMountedDisplay> MakeDisplay(FMatchOptions::EDisplay Display)
{
	switch (Display)
	{
	case FMatchOptions::EDisplay::Rift: return MakeShared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_OculusRift);
	case FMatchOptions::EDisplay::Vive: return MakeShared<FStandInHeadMountedDisplay>(EHMDDeviceType::DT_SteamVR);
	case FMatchOptions::EDisplay::None: break;
	}
	return nullptr;
}

// A statistic the object does not offer reads as 0, so a scoreboard row can still be filled.
int32 CallInt(UObject* Object, const TCHAR* Function)
{
	return ScriptAccess::GetIfPresent<int32>(Object, Function, 0);
}
}

FKorvaneMatch::FKorvaneMatch(const FMatchSetup& InSetup, FMatchEvents& InEvents) : Setup(InSetup), Events(InEvents)
{
}

FKorvaneMatch::~FKorvaneMatch()
{
	// The order matters: by default members would go in reverse declaration order, Content before
	// Loop. Resetting Loop first keeps the match reachable through FMatchContent::Get() while the
	// worlds are torn down, and Hands goes before the worlds it was given.
	Hands.reset();
	Loop.reset();
	Content.reset();
}

// Fills PawnClasses in step with Setup.Map.Starts, one entry per start, which LoadMap relies on
// when it indexes both. It runs before any world exists, so a wrong class name ends Start early,
// with the map file and line in the error.
bool FKorvaneMatch::ResolvePawnClasses(std::string& OutError)
{
	for (const FArenaStart& Start : Setup.Map.Starts)
	{
		UClass* Class = ScriptAccess::FindClass(FString::FromUtf8(Start.PawnClass));
		if (!Class || !Class->IsChildOf(APawn::StaticClass()))
		{
			OutError = Setup.MapPath + ":" + std::to_string(Start.Line) + ": player start '" + Start.Name + "': '" + Start.PawnClass + "' is not a pawn class";
			return false;
		}
		PawnClasses.push_back(Class);
	}
	return true;
}

// Every machine loads the same map: the arena's starts, under the same
// names everywhere. Machines with a player wear the chosen display.
void FKorvaneMatch::LoadMap(UWorld& World)
{
	if (World.GetNetMode() != NM_DedicatedServer) { World.HMDDevice = MakeDisplay(Setup.Options.Display); }
	// A game instance of another class is left as it is.
	if (UTarnelGameInstance* Instance = Cast<UTarnelGameInstance>(World.GetGameInstance())) { Instance->NumberOfPlayers = PlayerCountMode(Setup.Options.NumPlayers); }
	UClass* StartClass = FContentClasses::Get().PlayerStart;
	for (size_t Index = 0; Index < Setup.Map.Starts.size(); ++Index)
	{
		const FArenaStart& Start = Setup.Map.Starts[Index];
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(*FString::FromUtf8(Start.Name));
		const FVector Location(static_cast<float>(Start.Location[0]), static_cast<float>(Start.Location[1]), static_cast<float>(Start.Location[2]));
		const FRotator Rotation(0.f, static_cast<float>(Start.Yaw), 0.f);
		ATarnelPlayerStart* Placed = World.SpawnActor<ATarnelPlayerStart>(StartClass, Location, Rotation, Parameters);
		// Skipping a start that did not spawn keeps the later ones matched to their classes,
		// because Index counts map entries and not spawned actors.
		if (!Placed) { continue; }
		for (const std::string& Tag : Start.Tags) { Placed->Tags.Add(FName(*FString::FromUtf8(Tag))); }
		Placed->characterPawnToSpawn = PawnClasses[Index];
	}
}

bool FKorvaneMatch::Start(std::string& OutError, int& OutExitCode)
{
	// Failures count as a content file's fault unless the wave loader blames the chosen variation
	// below.
	OutExitCode = 1;
	if (!ResolvePawnClasses(OutError)) { return false; }
	// Seeded before the server launches, since content draws random numbers as early as a player's
	// login, for the aim. A later seed would leave those draws out of the replay.
	FMath::RandInit(static_cast<int32>(Setup.Seed));
	FMatchContent::FSettings Settings;
	Settings.NumPlayers = Setup.Options.NumPlayers;
	// 0 can stand for "no limit given" because the option parser refuses a time of 0.
	Settings.TimeLimitSeconds = Setup.Options.TimeLimitSeconds.value_or(0.0);
	Settings.MapName = Setup.Map.Name;
	Settings.LeaderboardFile = Setup.Map.Name + "_Leaderboard.txt";
	// Created before the launch so that script classes can find it through Get(). It keeps
	// references to Plans, still empty here and filled by LoadWavePlans below, and to Events.
	Content = std::make_unique<FMatchContent>(Settings, Plans, Events);

	Loop = std::make_unique<FEngineLoop>();
	FWorldLaunchSettings Launch;
	Launch.GameInstanceClass = UTarnelGameInstance::StaticClass();
	Launch.GameModeClass = FContentClasses::Get().GameMode;
	Launch.MapName = FString::FromUtf8(Setup.Map.Name);
	// The same launch settings serve the server and each client, so LoadMap runs with this match's
	// map for all of them. The lambda holds this, which the deleted copy operations keep from
	// going stale through a copy.
	Launch.LoadMap = [this](UWorld& World) { LoadMap(World); };
	Server = Loop->LaunchServer(Launch, Setup.Options.bListenServer);
	// Until this is set, Now() answers 0 and OnServerTick ignores the tick, as it compares the
	// game mode's world with Server.
	Content->Server = Server;
	bool bBadVariation = false;
	if (!LoadWavePlans(Server, Setup.WavesPath, Setup.Options.Variation, Setup.Options.NumPlayers > 1, Plans, OutError, bBadVariation))
	{
		OutExitCode = bBadVariation ? 2 : 1;
		return false;
	}
	// A listen server seats one player itself: 4 players need 3 clients with it and 4 without; a
	// single listening player needs none.
	const int32 NumClients = Setup.Options.NumPlayers - (Setup.Options.bListenServer ? 1 : 0);
	for (int32 Index = 0; Index < NumClients; ++Index)
	{
		UWorld* Client = Loop->ConnectClient(Server, Launch);
		if (!Client)
		{
			OutError = "the server refused player " + std::to_string(Index + 1);
			return false;
		}
		Clients.push_back(Client);
	}
	// Player 1's machine comes first: the listen server, or else the first client. A dedicated
	// server is left out, as nobody plays on it. The parser allows no fewer than one player, so
	// the list has a front.
	std::vector<UWorld*> Machines;
	if (Setup.Options.bListenServer) { Machines.push_back(Server); }
	Machines.insert(Machines.end(), Clients.begin(), Clients.end());
	Hands = std::make_unique<FPlayerHands>(Machines, Setup.Options.bTreadmill);
	// Device input (the treadmill) belongs to player 1's machine only.
	Loop->SetInputFocusWorld(Machines.front());
	return true;
}

// Before Start has created the content the match counts as over.
bool FKorvaneMatch::IsOver() const
{
	return !Content || Content->IsOver();
}

void FKorvaneMatch::Step()
{
	// Input goes in before the tick so that this frame already acts on it.
	Hands->BeforeFrame(Content->Now(), Loop->FixedDeltaTime);
	Loop->Tick();
	ShowScreenMessages();
}

// The debug lines the game put on screen this frame become event lines,
// oldest first; the headless screen then shows nothing until the next ones.
void FKorvaneMatch::ShowScreenMessages()
{
	const TArray<FOnScreenDebugMessage>& Messages = FOnScreenDebugMessages::Get();
	// Walks from the back because the newest message is at the front.
	for (int32 Index = Messages.Num() - 1; Index >= 0; --Index)
	{
		const FOnScreenDebugMessage& Message = Messages[Index];
		// Compares red with green alone; equal amounts count as green.
		const bool bRed = Message.DisplayColor.R > Message.DisplayColor.G;
		Events.ScreenMessages.push_back(Message.Text.ToUtf8());
		Events.Add(Content->Now(), std::string(bRed ? "[red] " : "[green] ") + Message.Text.ToUtf8());
	}
	// Without this the next frame would report the same messages again.
	FOnScreenDebugMessages::Clear();
}

double FKorvaneMatch::GetMatchTime() const
{
	return Content->Now();
}

FMatchProgress FKorvaneMatch::GetProgress() const
{
	FMatchProgress Progress;
	Progress.Time = GetMatchTime();
	const int32 State = Content->LastSeenState;
	// LastSeenState is -1 until a state has been noted, which shows as "Loading", as would a
	// number past the table.
	Progress.State = State >= 0 && State < 6 ? StateNames[State] : "Loading";
	Progress.Wave = Content->WaveNumber;
	Progress.AliveEnemies = static_cast<int32>(Content->Enemies.size());
	// A game state without this member leaves the scores empty, and the report then prints a dash.
	if (const TArray<int32>* Scores = ScriptAccess::FindMember<TArray<int32>>(Server->GetGameState(), u"TeamScores"))
	{
		for (const int32 Score : *Scores) { Progress.TeamScores.push_back(Score); }
	}
	return Progress;
}

FMatchResult FKorvaneMatch::GetResult() const
{
	FMatchResult Result;
	for (const FMatchPlayer& Player : Content->Players)
	{
		// The controller is held weakly. If it is gone, the row still carries the player's name,
		// with -100 as team, which the report prints as a dash.
		APlayerController* Controller = Player.ServerController.Get();
		APlayerState* State = Controller ? Controller->PlayerState : nullptr;
		FScoreRow Row;
		Row.Name = Player.Name;
		Row.Team = State ? FScriptCall(State, FName(u"GetTeamNum")).Invoke().Result<int32>() : -100;
		Row.Kills = CallInt(State, u"GetKills");
		Row.Deaths = CallInt(State, u"GetDeaths");
		Row.Shots = CallInt(State, u"GetNumBulletsFired");
		Row.Hits = CallInt(State, u"GetNumSuccessfulShots");
		Row.Accuracy = CallInt(State, u"GetAccuracy");
		// The score is a float in the player state and is cut, not rounded: 12.9 becomes 12.
		Row.Score = static_cast<int32>(ScriptAccess::GetIfPresent<float>(State, u"GetScore", 0.f));
		Row.Display = ScriptAccess::ReadMember<uint8>(Controller ? Controller->GetPawn() : nullptr, u"HMDMode", 0);
		Result.Rows.push_back(Row);
	}
	Result.TeamScores = GetProgress().TeamScores;
	Result.WinningTeam = Content->WinningTeam;
	Result.Files = Content->RecordFiles;
	Result.Frames = Loop->GetFrameCounter();
	Result.MatchSeconds = Content->Now();
	if (Hands->HasTreadmill()) { Result.Treadmill = GetTreadmillResult(); }
	return Result;
}

// Compares both ends of the treadmill: the steps the hands sent and the steps the plug-in counted.
// GetResult calls it only when there is a treadmill.
FTreadmillResult FKorvaneMatch::GetTreadmillResult() const
{
	FTreadmillResult Treadmill;
	UStridoControllerPluginFunctionLibrary::IsStridoFound(Treadmill.bFound);
	UStridoControllerPluginFunctionLibrary::GetStepCount(Treadmill.PluginSteps);
	Treadmill.StepsSent = Hands->GetTreadmillSteps();
	Treadmill.MetresWalked = Hands->GetPlayerOneDistance();
	// Player 1's pawn on player 1's own machine walks along its treadmill
	// component's heading.
	UWorld* PlayerOneMachine = Setup.Options.bListenServer ? Server : Clients.front();
	APlayerController* Controller = PlayerOneMachine->GetFirstPlayerController();
	UObject* Component = ScriptAccess::ReadMember<UObject*>(Controller ? Controller->GetPawn() : nullptr, u"StridoControllerComponent", nullptr);
	Treadmill.MovementYaw = ScriptAccess::GetIfPresent<float>(Component, u"GetCurrentMovementYaw", 0.f);
	return Treadmill;
}
