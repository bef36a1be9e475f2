/*
 * Checks FileMayExist against real files, folders and links in a fresh temporary folder, which is
 * deleted after each test.
 */
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class PathsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
		// Folder can be set only afterwards.
		std::string Template = ::testing::TempDir() + "PathsTest.XXXXXX";
		ASSERT_NE(::mkdtemp(Template.data()), nullptr);
		Folder = Template;
	}
	void TearDown() override { std::filesystem::remove_all(Folder); }

	FString PathOf(const std::string& Name) const { return FString::FromUtf8(Folder + "/" + Name); }

	std::string Folder;
};

TEST_F(PathsTest, FileMayExistIsFalseOnlyWhenNothingIsThere)
{
	// The temporary stream closes at the end of the statement, so the file is complete before it
	// is checked.
	std::ofstream(Folder + "/File.txt") << "x";
	std::filesystem::create_directory(Folder + "/Folder");
	std::filesystem::create_symlink(Folder + "/Gone.txt", Folder + "/Dangling");
	// A link to itself: following it fails with an error other than "not found".
	std::filesystem::create_symlink(Folder + "/Loop", Folder + "/Loop");

	EXPECT_TRUE(FPaths::FileMayExist(PathOf("File.txt")));
	EXPECT_TRUE(FPaths::FileMayExist(PathOf("Folder")));
	EXPECT_FALSE(FPaths::FileMayExist(PathOf("Missing.txt")));
	EXPECT_FALSE(FPaths::FileMayExist(PathOf("Dangling"))) << "a link to nothing holds nothing";
	EXPECT_FALSE(FPaths::FileMayExist(PathOf("File.txt/Below"))) << "nothing can be below a file";
	EXPECT_TRUE(FPaths::FileMayExist(PathOf("Loop"))) << "there, though it cannot be looked at";
}
