// The headless game program: plays one match from start-up to the thanks
// screen and prints its scoreboard. KorvaneGame -help lists the options.
#include "GameProgram.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int ArgC, char** ArgV)
{
	const std::vector<std::string> Arguments(ArgV + 1, ArgV + ArgC);
	return RunKorvaneGame(Arguments, stdout, stderr);
}
