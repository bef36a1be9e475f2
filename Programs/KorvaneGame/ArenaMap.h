#pragma once

#include <string>
#include <vector>

// One player start of the arena: where it stands, which groups its tags
// file it under ("Loading", "Team1", "Team2", "Scoring", anything else for
// "Thanks") and which pawn class a player gets there.
struct FArenaStart
{
	std::string Name;
	double Location[3] = {0.0, 0.0, 0.0};
	double Yaw = 0.0;
	std::vector<std::string> Tags;
	std::string PawnClass;
	// The line of its section, for errors found later (an unknown pawn class).
	int Line = 0;
};

// An arena map file: the map's name and its player starts, in file order.
//
//   [Map]
//   Name=Arena
//   [PlayerStart.Team1_A]
//   Location=(X=-1200,Y=-300,Z=100)
//   Yaw=0
//   +Tags=Team1
//   Pawn=TarnelCharacter
struct FArenaMap
{
	std::string Name;
	std::vector<FArenaStart> Starts;
};

// Reads an arena from its text. False with "LINE: what is wrong" when a line
// cannot be read, a section or key is unknown, a value is out of range, a
// start lacks its location or pawn class, or the map has no start at all.
bool ParseArenaMap(const std::string& Text, FArenaMap& OutMap, std::string& OutError);

// The same from a file; the error then starts with the file's path.
bool LoadArenaMapFile(const std::string& Path, FArenaMap& OutMap, std::string& OutError);
