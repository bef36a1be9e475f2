// Content's match flow: a short lobby in "Loading", then the teams are sent
// to their starts (Team1, which chains on to Team2 and InPlay), play until
// the time limit, "Scoring" with the records written, and "Thanks".
#include "MatchContent.h"

#include "ScriptAccess.h"

#include "CurrentState.h"
#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"

namespace
{
constexpr double LobbySeconds = 3.0;
constexpr double ScoringSeconds = 3.0;
constexpr double ThanksSeconds = 2.0;

const char* const StateNames[] = {"Loading", "Team1", "Team2", "InPlay", "Scoring", "Thanks"};

std::string NameOfState(int32 State)
{
	return State >= 0 && State < 6 ? StateNames[State] : "state " + std::to_string(State);
}
}

void FMatchContent::NoteGameModeState()
{
	AActor* Rules = GameMode.Get();
	if (!ScriptAccess::HasFunction(Rules, u"GetGameCurrentState")) { return; }
	const int32 State = static_cast<int32>(FScriptCall(Rules, FName(u"GetGameCurrentState")).Invoke().Result<ECurrentState>());
	if (State == LastSeenState) { return; }
	LastSeenState = State;
	Events.StatesReached.push_back(NameOfState(State));
	Events.Add(Now(), "State " + NameOfState(State));
}

// Content moves the match through the game state, which relays the state
// to the game mode; the game mode's state is then noted.
void FMatchContent::RequestGameState(uint8 State)
{
	AGameStateBase* GameState = Server ? Server->GetGameState() : nullptr;
	if (ScriptAccess::HasFunction(GameState, u"SetGameState"))
	{
		FScriptCall(GameState, FName(u"SetGameState")).Set<ECurrentState>(u"newState", static_cast<ECurrentState>(State)).Invoke();
	}
	NoteGameModeState();
}

void FMatchContent::EnterPhase(EMatchPhase NewPhase)
{
	Phase = NewPhase;
	PhaseStartTime = Now();
	switch (NewPhase)
	{
	case EMatchPhase::Play:
		Events.Add(Now(), "Teams to their starts; play for " + std::to_string(static_cast<int32>(TimeLimitSeconds)) + " s");
		RequestGameState(static_cast<uint8>(ECurrentState::Team1));
		StartWaves();
		break;
	case EMatchPhase::Scoring:
		Enemies.clear();
		RequestGameState(static_cast<uint8>(ECurrentState::Scoring));
		WriteRecords();
		break;
	case EMatchPhase::Thanks:
		RequestGameState(static_cast<uint8>(ECurrentState::Thanks));
		break;
	case EMatchPhase::Lobby:
	case EMatchPhase::Over:
		break;
	}
}

void FMatchContent::TickStates()
{
	if (LastSeenState < 0)
	{
		// The first frame: content takes the game mode's time limit, or gives it one.
		if (Settings.TimeLimitSeconds > 0.0) { ScriptAccess::SetIfPresent<float>(GameMode.Get(), u"SetMatchTimeLimit", u"time", static_cast<float>(Settings.TimeLimitSeconds)); }
		TimeLimitSeconds = ScriptAccess::GetIfPresent<float>(GameMode.Get(), u"GetMatchTimeLimit", 480.f);
		NoteGameModeState();
	}
	const double InPhase = Now() - PhaseStartTime;
	switch (Phase)
	{
	case EMatchPhase::Lobby:
		if (InPhase >= LobbySeconds && static_cast<int32>(Players.size()) == Settings.NumPlayers) { EnterPhase(EMatchPhase::Play); }
		break;
	case EMatchPhase::Play:
		if (InPhase >= TimeLimitSeconds) { EnterPhase(EMatchPhase::Scoring); }
		break;
	case EMatchPhase::Scoring:
		if (InPhase >= ScoringSeconds) { EnterPhase(EMatchPhase::Thanks); }
		break;
	case EMatchPhase::Thanks:
		if (InPhase >= ThanksSeconds) { EnterPhase(EMatchPhase::Over); }
		break;
	case EMatchPhase::Over:
		break;
	}
}
