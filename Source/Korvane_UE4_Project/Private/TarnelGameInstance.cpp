/*
 * Sets the names of the main menu and transition levels at construction.
 */
#include "TarnelGameInstance.h"

UTarnelGameInstance::UTarnelGameInstance()
	: MainMenuLevel(TEXT("QV_MainMenu2_2D"))
	, TransitionLevel(TEXT("TransitionLevel"))
{
}

void UTarnelGameInstance::Init()
{
}
