/*
 * Holds the one table of health, damage, attack interval and points that the spawner and the
 * weapons read by kind index.
 */
#pragma once

#include "MatchPlans.h"

// Content's tuning of the four enemy kinds.
struct FEnemyKindTuning
{
	const char* Name;
	const char* Plural;
	float Health;
	float Damage;
	float AttackSeconds;
	int Points;
};

inline const FEnemyKindTuning& GetEnemyKind(int Kind)
{
	static const FEnemyKindTuning Kinds[NumEnemyKinds] = {
		{"grunt", "grunts", 30.f, 10.f, 2.5f, 10},
		{"drone", "drones", 20.f, 8.f, 2.0f, 15},
		{"tank", "tanks", 120.f, 25.f, 4.0f, 50},
		{"mech", "mechs", 300.f, 40.f, 5.0f, 100},
	};
	// An index outside the table answers the grunt's row.
	return Kinds[Kind >= 0 && Kind < NumEnemyKinds ? Kind : 0];
}
