#include "WavePlans.h"

#include "ScriptAccess.h"

namespace
{
// The waves sent while this build has no wave loader: three waves of
// growing strength.
void UseStandInPlans(FMatchPlans& OutPlans)
{
	const FMiniWavePlan Grunts{{5, 2, 0, 0}, 2.f, "Players", "North"};
	const FMiniWavePlan Heavies{{3, 2, 1, 0}, 6.f, "Players", "South"};
	const FMiniWavePlan Mech{{4, 0, 1, 1}, 8.f, "Players", "East"};
	OutPlans.Waves = {{2.f, false, {Grunts, Grunts}}, {8.f, false, {Grunts, Heavies}}, {8.f, true, {Heavies, Mech}}};
	OutPlans.NumVariations = 1;
}
}

bool LoadWavePlans(UWorld* Server, const std::string& Path, int Variation, bool bMultiplayer, FMatchPlans& OutPlans,
	std::string& OutError, bool& OutBadVariation)
{
	OutBadVariation = false;
	OutPlans.WavesFile = Path;
	OutPlans.Variation = Variation;
	UseStandInPlans(OutPlans);
	return true;
}
