/*
 * Tests a struct value that is built from its reflected record and reached either whole or field
 * by field. Each access names a C++ type, and one that does not match the record ends the process.
 */
#include "ReflectionTestTypes.h"

#include "UObject/NoExportTypes.h"
#include "UObject/StructOnScope.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

class StructOnScopeTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
};

TEST_F(StructOnScopeTest, ValueStartsAtTheDefaultsAndIsFilledFieldByField)
{
	FTestRecord Source;
	Source.Count = 4;
	Source.Label = FString(u"four");
	// Target accepts any UObject, and the struct's own record is one, so no extra object is
	// needed.
	Source.Target = FTestRecord::StaticStruct();

	FStructOnScope Value(FTestRecord::StaticStruct());
	EXPECT_EQ(Value.Get<FTestRecord>().Count, 0);
	// Writes through the reference that Field returns, and the typed view sees the same storage.
	Value.Field<int32>(u"Count") = 9;
	EXPECT_EQ(Value.Get<FTestRecord>().Count, 9);

	Value.SetReflectedFieldsFrom(&Source);
	EXPECT_EQ(Value.Get<FTestRecord>().Count, 4);
	EXPECT_TRUE(Value.Get<FTestRecord>().Label.Equals(FString(u"four"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Value.Get<FTestRecord>().Target, Source.Target);
}

TEST_F(StructOnScopeTest, FieldsAreReachedOnlyByTheirReflectedNameAndType)
{
	FStructOnScope Value(FTestRecord::StaticStruct());
	EXPECT_DEATH(Value.Field<int32>(u"Missing"), "TestRecord has no reflected field Missing");
	// The name exists but the type differs, which is reported separately from a missing field.
	EXPECT_DEATH(Value.Field<double>(u"Count"), "Field Count of TestRecord is a int32, reached with another type");
	EXPECT_DEATH(Value.Get<FVector>(), "A value of TestRecord read as a Vector");
}
