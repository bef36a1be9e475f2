#pragma once

#include "EngineLoop.h"
#include "Engine/Engine.h"
#include "Misc/FileHelper.h"
#include "Misc/OnScreenDebugMessages.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// Each test plays in a game folder of its own (the game directory), with an
// engine object to receive on-screen messages and an empty message list.
class FGameFolderTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		FEngineLoop::PreInit();
	}

	void SetUp() override
	{
		std::string Template = ::testing::TempDir() + "KorvaneGameFolder.XXXXXX";
		ASSERT_NE(::mkdtemp(Template.data()), nullptr);
		GameFolder = Template;
		FPaths::SetGameDir(FString::FromUtf8(GameFolder + "/"));
		FOnScreenDebugMessages::Clear();
	}

	void TearDown() override
	{
		FFileHelper::SetSaveInterruptHookForTesting(nullptr);
		FPaths::SetGameDir(FString());
		FOnScreenDebugMessages::Clear();
		CollectGarbage();
		std::filesystem::remove_all(GameFolder);
	}

	std::string GameFolder;
};
