#pragma once

#include <functional>
#include <string>
#include <vector>

// What happened during a match, as it happened: the lines a watcher reads
// and the facts a test checks afterwards.
struct FMatchEvents
{
	// Called for every event line, with the match time in seconds.
	std::function<void(double Time, const std::string& Text)> OnEvent;

	// The match states the game mode went through, in order, as their names.
	std::vector<std::string> StatesReached;
	int32_t Deaths = 0;
	int32_t Respawns = 0;
	int32_t Kills = 0;
	int32_t RegenerationsStarted = 0;
	int32_t EnemiesSpawned = 0;
	// The game's on-screen debug lines, oldest first.
	std::vector<std::string> ScreenMessages;

	void Add(double Time, const std::string& Text)
	{
		if (OnEvent) { OnEvent(Time, Text); }
	}
};
