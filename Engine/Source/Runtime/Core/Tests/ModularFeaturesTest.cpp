/*
 * Registers test features under a name in the process-wide registry and checks what can be listed,
 * fetched by index and removed again. The registry outlives each test, so the fixture takes its
 * own features out at the end.
 */
#include "Features/IModularFeatures.h"

#include <gtest/gtest.h>

namespace
{
class ITestFeature : public IModularFeature
{
public:
	virtual int32 GetId() const = 0;
};

// A second base first, so the feature pointer differs from the object's.
class FUnrelatedBase
{
public:
	virtual ~FUnrelatedBase() = default;
	int32 Padding = 0;
};

class FTestFeature : public FUnrelatedBase, public ITestFeature
{
public:
	explicit FTestFeature(int32 InId) : Id(InId) {}
	int32 GetId() const override { return Id; }

private:
	int32 Id;
};
}

class ModularFeaturesTest : public ::testing::Test
{
protected:
	// The registry holds pointers to this fixture's members, which die with it. Both are
	// unregistered whether or not the test added them.
	void TearDown() override
	{
		for (FTestFeature* Feature : {&One, &Two}) { Features.UnregisterModularFeature(Type, Feature); }
	}

	TArray<int32> ListedIds() const
	{
		TArray<int32> Ids;
		for (ITestFeature* Feature : Features.GetModularFeatureImplementations<ITestFeature>(Type)) { Ids.Add(Feature->GetId()); }
		return Ids;
	}

	IModularFeatures& Features = IModularFeatures::Get();
	const FName Type{u"CoreTestFeature"};
	FTestFeature One{1};
	FTestFeature Two{2};
};

TEST_F(ModularFeaturesTest, ListsFeaturesByNameInRegistrationOrder)
{
	Features.RegisterModularFeature(Type, &Two);
	// Names compare ignoring case, so this joins the same list as Type.
	Features.RegisterModularFeature(FName(u"coretestfeature"), &One);
	Features.RegisterModularFeature(Type, &Two);
	Features.RegisterModularFeature(Type, nullptr);

	// Four registrations give two entries: the repeated &Two and the null pointer add nothing.
	EXPECT_EQ(Features.GetModularFeatureImplementationCount(Type), 2);
	EXPECT_EQ(ListedIds(), (TArray<int32>{2, 1}));
	// The cast moves the pointer past FUnrelatedBase to the feature part, which is the address the
	// registry must hand back.
	EXPECT_EQ(Features.GetModularFeatureImplementation(Type, 1), static_cast<IModularFeature*>(&One));
	EXPECT_EQ(Features.GetModularFeatureImplementation(Type, 2), nullptr);
	EXPECT_EQ(Features.GetModularFeatureImplementation(Type, -1), nullptr);

	Features.UnregisterModularFeature(Type, &Two);
	EXPECT_EQ(ListedIds(), (TArray<int32>{1}));
}

TEST_F(ModularFeaturesTest, UnknownNameListsNothing)
{
	const FName Unknown(u"CoreTestNoSuchFeature");
	EXPECT_EQ(Features.GetModularFeatureImplementationCount(Unknown), 0);
	EXPECT_EQ(Features.GetModularFeatureImplementation(Unknown, 0), nullptr);
	EXPECT_TRUE(Features.GetModularFeatureImplementations<ITestFeature>(Unknown).IsEmpty());
	// Has no expectation of its own; removing from a name without a list must simply do nothing.
	Features.UnregisterModularFeature(Unknown, &One);
}
