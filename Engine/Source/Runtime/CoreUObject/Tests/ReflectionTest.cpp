/*
 * Tests that the reflected records built for the UTest types match their C++ declarations, and
 * that calls, construction, naming and garbage collection behave as those records say. Tests find
 * members by name on a class record, run them through the C++ wrapper, a script override or
 * FScriptCall, and compare the outcome with the object's plain C++ state. Records, live objects
 * and recorded validation failures are shared by the whole process, so the fixture registers types
 * once, clears the failures before each test and collects after it. An object that has to survive
 * a collection inside a test is rooted, or held by a rooted one.
 */
#include "ReflectionTestTypes.h"

#include "Serialization/NetArchive.h"
#include "UObject/GarbageCollection.h"
#include "UObject/GeneratedCodeHelpers.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class ReflectionTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }
	// Recorded failures outlast the test that caused them, and a test that expects exactly one
	// would otherwise count those left by an earlier test.
	void SetUp() override { ClearRecordedValidationFailures(); }
	// Frees what the test made. Tests undo their AddToRoot calls before they end, because a rooted
	// object would survive this and stay for the tests that follow.
	void TearDown() override { CollectGarbage(); }
};

TEST_F(ReflectionTest, ClassRecordCarriesNamesFlagsAndMembers)
{
	UClass* Class = UTestThing::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(u"TestThing"));
	EXPECT_EQ(Class->GetPathName(), FString(u"/Script/CoreUObjectTests.TestThing"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config | CLASS_NotPlaceable));
	EXPECT_EQ(Class->ClassConfigName, FName(u"Game"));
	// A subclass takes over the parent's config section and placement flag.
	UClass* Sub = UTestSubThing::StaticClass();
	EXPECT_TRUE(Sub->HasAnyClassFlags(CLASS_NotPlaceable));
	EXPECT_EQ(Sub->ClassConfigName, FName(u"Game"));
	EXPECT_EQ(FindObject<UClass>(nullptr, u"/Script/CoreUObjectTests.TestSubThing"), Sub);

	UProperty* Count = Class->FindPropertyByName(FName(u"Count"));
	ASSERT_NE(Count, nullptr);
	EXPECT_EQ(Count->GetCPPType(), FString(u"int32"));
	// EditAnywhere gives CPF_Edit, BlueprintReadOnly gives the two Blueprint flags and Replicated
	// gives CPF_Net; all four must be present at once.
	EXPECT_TRUE(Count->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Net));
	EXPECT_TRUE(Class->FindPropertyByName(FName(u"Hidden"))->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected));
	EXPECT_EQ(Class->FindPropertyByName(FName(u"HeldByKey"))->GetCPPType(), FString(u"TMap<int32,UObject*>"));
	EXPECT_EQ(Class->FindPropertyByName(FName(u"Phase"))->GetCPPType(), FString(u"ETestPhase"));
	EXPECT_EQ(Class->FindPropertyByName(FName(u"Plain"))->GetCPPType(), FString(u"TEnumAsByte<ETestPlain>"));
	EXPECT_EQ(Class->FindPropertyByName(FName(u"Record"))->GetCPPType(), FString(u"FTestRecord"));

	// Only the listed member is replicated; the other is net-flagged only.
	const TArray<UProperty*>& Replicated = Class->GetReplicatedProperties();
	// The list comes from UTestThing::GetLifetimeReplicatedProps, which names Count and leaves out
	// NotSent.
	ASSERT_EQ(Replicated.Num(), 1);
	EXPECT_EQ(Replicated[0], Count);
	EXPECT_TRUE(Class->FindPropertyByName(FName(u"NotSent"))->HasAnyPropertyFlags(CPF_Net));
}

TEST_F(ReflectionTest, FunctionRecordsCarryKindsAndParameters)
{
	UClass* Class = UTestThing::StaticClass();
	UFunction* Server = Class->FindFunctionByName(FName(u"ServerSetCount"));
	ASSERT_NE(Server, nullptr);
	EXPECT_TRUE(Server->HasAllFunctionFlags(FUNC_Net | FUNC_NetServer | FUNC_NetReliable | FUNC_NetValidate | FUNC_BlueprintCallable));
	UFunction* Pure = Class->FindFunctionByName(FName(u"GetCount"));
	EXPECT_TRUE(Pure->HasAllFunctionFlags(FUNC_BlueprintPure | FUNC_Const | FUNC_Native));
	UFunction* Event = Class->FindFunctionByName(FName(u"K2_Ping"));
	EXPECT_TRUE(Event->HasAllFunctionFlags(FUNC_BlueprintEvent | FUNC_BlueprintCallable));
	// K2_Ping has no C++ body, so its record is callable but not native.
	EXPECT_FALSE(Event->HasAnyFunctionFlags(FUNC_Native));
	EXPECT_TRUE(Class->FindFunctionByName(FName(u"SetCheat"))->HasAnyFunctionFlags(FUNC_Exec));

	UFunction* Choose = Class->FindFunctionByName(FName(u"ChooseNumber"));
	// The return value counts as a parameter and comes last: Why, Context, ReturnValue.
	ASSERT_EQ(Choose->NumParms, 3);
	const TArray<UProperty*>& Params = Choose->GetOwnProperties();
	EXPECT_EQ(Params[0]->GetName(), FString(u"Why"));
	// The parameter is declared const FString&, but the record names the bare type.
	EXPECT_EQ(Params[0]->GetCPPType(), FString(u"FString"));
	EXPECT_EQ(Params[1]->GetCPPType(), FString(u"UObject*"));
	EXPECT_EQ(Params[2]->GetName(), FString(u"ReturnValue"));
	EXPECT_TRUE(Params[2]->HasAnyPropertyFlags(CPF_ReturnParm));
	// OutFirst is a non-const reference, which makes it an out parameter.
	EXPECT_TRUE(Class->FindFunctionByName(FName(u"SplitName"))->HasAnyFunctionFlags(FUNC_HasOutParms));
}

TEST_F(ReflectionTest, EnumerationsAreNamedWithScopeAndMax)
{
	UEnum* Phase = StaticEnum<ETestPhase>();
	// Three declared entries plus the added _MAX entry.
	ASSERT_EQ(Phase->NumEnums(), 4);
	EXPECT_EQ(Phase->GetNameByIndex(0), FName(u"ETestPhase::Waiting"));
	// Index and value differ here: Done sits at index 2 but holds 5.
	EXPECT_EQ(Phase->GetValueByName(FName(u"ETestPhase::Done")), 5);
	EXPECT_EQ(Phase->GetNameByIndex(3), FName(u"ETestPhase::ETestPhase_MAX"));
	// _MAX is one above the highest value, so 5 gives 6, not the entry count of 3.
	EXPECT_EQ(Phase->GetValueByIndex(3), 6);
	UEnum* Plain = StaticEnum<ETestPlain>();
	// A plain enum's entries carry no scope, unlike those of an enum class such as
	// ETestPhase::Waiting.
	EXPECT_EQ(Plain->GetNameByIndex(1), FName(u"Second"));
	EXPECT_EQ(Plain->GetNameByIndex(2), FName(u"ETestPlain_MAX"));
	EXPECT_EQ(FTestCountDelegate::GetSignature()->GetName(), FString(u"TestCountDelegate__DelegateSignature"));
}

TEST_F(ReflectionTest, NativeDefaultRunsUnlessScriptOverrides)
{
	UTestThing* Native = NewObject<UTestThing>();
	// The native default returns the length of Why, and "four" has 4 characters.
	EXPECT_EQ(Native->ChooseNumber(FString(u"four"), nullptr), 4);
	UTestSubThing* Sub = NewObject<UTestSubThing>();
	// The subclass overrides only ChooseNumber_Implementation and adds 100 to the parent's 4; the
	// wrapper it inherits reaches that override.
	EXPECT_EQ(Sub->ChooseNumber(FString(u"four"), nullptr), 104);

	UClass* Script = NewScriptClass(UTestThing::StaticClass(), u"BP_TestThing_C");
	// The handler reads its argument and leaves its result in the parameter block by name. Length
	// 4 times 10 gives 40, which neither native version returns for this input.
	SetScriptEvent(Script, FName(u"ChooseNumber"), [](UObject*, FScriptParams& Params) {
		Params.ReturnValue<int32>() = Params.Get<FString>(u"Why").Len() * 10;
	});
	// The handler below captures this local by reference, so K2_Ping must not run on an object of
	// Script after the test returns.
	int32 Pings = 0;
	SetScriptEvent(Script, FName(u"K2_Ping"), [&Pings](UObject*, FScriptParams&) { ++Pings; });
	UTestThing* FromScript = NewObject<UTestThing>(nullptr, Script);
	ASSERT_NE(FromScript, nullptr);
	EXPECT_EQ(FromScript->GetClass(), Script);
	EXPECT_EQ(FromScript->ChooseNumber(FString(u"four"), nullptr), 40);
	FromScript->K2_Ping();
	EXPECT_EQ(Pings, 1);
	// Without an override an event implemented only in scripts does nothing.
	Native->K2_Ping();
	EXPECT_EQ(Pings, 1);
}

namespace
{
// Handed from the test to ChooseSeventySeven, which is passed as a plain function pointer and so
// cannot capture anything. It must be set before that function runs.
int32 GReturnValueOffset = 0;

// Writes 77 straight into the return slot among the call's locals, not through the result
// argument, and reads no parameters.
void ChooseSeventySeven(UObject*, FFrame& Stack, RESULT_DECL)
{
	*reinterpret_cast<int32*>(Stack.Locals + GReturnValueOffset) = 77;
}
}

// A wrapper keeps the function it found for the class it last ran on: it
// must still find anew when it meets another class, and when a class it has
// run on changes what it finds under the name.
TEST_F(ReflectionTest, AWrapperStillReachesAScriptClassesOverrideAfterTheClassChanges)
{
	UClass* Script = NewScriptClass(UTestThing::StaticClass(), u"BP_ChangingThing_C");
	UTestThing* FromScript = NewObject<UTestThing>(nullptr, Script);
	UTestSubThing* Sub = NewObject<UTestSubThing>();
	const FString Why(u"four");
	// This call has to come before the override is set: it makes the wrapper look the function up
	// for Script once, so the next call shows whether it notices the change.
	EXPECT_EQ(FromScript->ChooseNumber(Why, nullptr), 4) << "no override yet: the native default";

	SetScriptEvent(Script, FName(u"ChooseNumber"), [](UObject*, FScriptParams& Params) { Params.ReturnValue<int32>() = 40; });
	EXPECT_EQ(FromScript->ChooseNumber(Why, nullptr), 40);
	// Moves the wrapper on to another class, so the following call has to find Script's override
	// again.
	EXPECT_EQ(Sub->ChooseNumber(Why, nullptr), 104) << "another class in between";
	EXPECT_EQ(FromScript->ChooseNumber(Why, nullptr), 40);

	// A class the wrapper has run on comes to declare a function of that
	// name itself, in place of the one it inherited.
	UClass* Changing = NewScriptClass(UTestThing::StaticClass(), u"BP_GainsAFunction_C");
	UTestThing* FromChanging = NewObject<UTestThing>(nullptr, Changing);
	// Again the wrapper runs on the class before the class changes.
	EXPECT_EQ(FromChanging->ChooseNumber(Why, nullptr), 4);
	const UFunction* Inherited = Changing->FindFunctionByName(FName(u"ChooseNumber"));
	// The offset comes from the inherited record, whose parameter layout the new function shares.
	GReturnValueOffset = Inherited->ReturnValueOffset;
	// Reusing the inherited flags, size and alignment keeps the parameter block the same for both
	// functions, so the wrapper's arguments and result still fit.
	UFunction* Own = UE4CodeGen::AddFunction(Changing, u"ChooseNumber", Inherited->FunctionFlags, &ChooseSeventySeven,
		Inherited->ParmsSize, Inherited->GetMinAlignment());
	ASSERT_EQ(Changing->FindFunctionByName(FName(u"ChooseNumber")), Own);
	EXPECT_EQ(FromChanging->ChooseNumber(Why, nullptr), 77);
	// A change to Changing must not disturb what the wrapper finds for Script.
	EXPECT_EQ(FromScript->ChooseNumber(Why, nullptr), 40);
}

TEST_F(ReflectionTest, CallsByNameReadParametersAndResults)
{
	UTestThing* Thing = NewObject<UTestThing>();
	FScriptCall(Thing, FName(u"AddCount")).Set<int32>(u"Amount", 5).Invoke();
	EXPECT_EQ(FScriptCall(Thing, FName(u"GetCount")).Invoke().Result<int32>(), 5);
	// Twice is static, yet it is still called by name through an object.
	EXPECT_EQ(FScriptCall(Thing, FName(u"Twice")).Set<int32>(u"Value", 21).Invoke().Result<int32>(), 42);
	// The call is kept in a variable because both the result and the out parameter are read from
	// it after Invoke.
	FScriptCall Split(Thing, FName(u"SplitName"));
	Split.Set<FString>(u"Full", FString(u"Ann Lee")).Invoke();
	EXPECT_TRUE(Split.Result<bool>());
	EXPECT_EQ(Split.Get<FString>(u"OutFirst"), FString(u"Ann"));
	FString First;
	// An empty string splits into no parts, so SplitName returns false before it writes to First.
	EXPECT_FALSE(Thing->SplitName(FString(u""), First));
}

TEST_F(ReflectionTest, RejectedServerCallChangesNothingAndIsRecorded)
{
	UTestThing* Thing = NewObject<UTestThing>();
	Thing->ServerSetCount(3);
	EXPECT_EQ(Thing->Count, 3);
	Thing->bRejectServerCalls = true;
	// ServerSetCount_Validate now returns false, so the implementation is skipped and Count stays
	// 3. The process carries on, and the failure is recorded under the validating function's name.
	Thing->ServerSetCount(9);
	EXPECT_EQ(Thing->Count, 3);
	ASSERT_EQ(GetRecordedValidationFailures().Num(), 1);
	EXPECT_EQ(GetRecordedValidationFailures()[0], FString(u"ServerSetCount_Validate"));
}

TEST_F(ReflectionTest, AFloodOfRejectedCallsKeepsOnlyTheMostRecent)
{
	// With 44 calls over the limit, entries 0 to 43 are dropped, so the oldest one left is "44"
	// and the last is Flood - 1.
	const int32 Flood = MaxRecordedValidationFailures + 44;
	for (int32 Index = 0; Index < Flood; ++Index) { RPC_ValidateFailed(*FString::FromUtf8(std::to_string(Index))); }
	const TArray<FString>& Failures = GetRecordedValidationFailures();
	ASSERT_EQ(Failures.Num(), MaxRecordedValidationFailures);
	EXPECT_EQ(Failures[0].ToUtf8(), "44");
	EXPECT_EQ(Failures[Failures.Num() - 1].ToUtf8(), std::to_string(Flood - 1));
}

TEST_F(ReflectionTest, MissingFunctionEndsTheProcess)
{
	// The fixed name lets the expected message be matched in full.
	UTestThing* Thing = NewObject<UTestThing>(nullptr, UTestThing::StaticClass(), FName(u"Lonely"));
	// EXPECT_DEATH runs the statement in a child process, so the test process itself goes on.
	EXPECT_DEATH(Thing->FindFunctionChecked(FName(u"NoSuchFunction")), "Failed to find function NoSuchFunction in Lonely");
}

TEST_F(ReflectionTest, CheckedCastEndsTheProcessNamingBothClasses)
{
	UTestThing* Thing = NewObject<UTestThing>(nullptr, UTestThing::StaticClass(), FName(u"Plainly"));
	UTestSubThing* Sub = NewObject<UTestSubThing>();
	EXPECT_EQ(CastChecked<UTestThing>(Sub), Sub);
	EXPECT_DEATH(CastChecked<UTestSubThing>(Thing), "Cast of TestThing Plainly to TestSubThing failed");
	// A null pointer is fatal too; it is not passed through as null.
	EXPECT_DEATH(CastChecked<UTestThing>(nullptr), "Cast of nullptr to TestThing failed");
}

TEST_F(ReflectionTest, PlainArchiveRefusesObjectReferences)
{
	UObject* Object = NewObject<UTestThing>();
	FNetArchive Writer = FNetArchive::Writer();
	Writer.SerializeObject(Object);
	EXPECT_TRUE(Writer.IsError());
	EXPECT_TRUE(Writer.GetBytes().empty()) << "no address goes on the wire";

	// Bytes that hold a live object's address are not taken for that object.
	UPTRINT Address = reinterpret_cast<UPTRINT>(Object);
	std::vector<uint8> Bytes(sizeof(Address));
	std::memcpy(Bytes.data(), &Address, sizeof(Address));
	FNetArchive Reader = FNetArchive::Reader(Bytes);
	// Starts out as a live object, so reading null afterwards proves that the reader cleared it.
	UObject* Read = Object;
	Reader.SerializeObject(Read);
	EXPECT_EQ(Read, nullptr);
	EXPECT_TRUE(Reader.IsError());
}

TEST_F(ReflectionTest, SubclassBuiltInsideItsSuperListsEveryInheritedMember)
{
	std::vector<std::string> Names;
	for (const UProperty* Property : UTestLinkedChild::StaticClass()->GetAllProperties()) { Names.push_back(Property->GetName().ToUtf8()); }
	// Inherited members come first, in declaration order. AfterChild joins the parent only after
	// the child's record has been started, so a list fixed at that moment would lack it.
	EXPECT_EQ(Names, (std::vector<std::string>{"Child", "AfterChild", "OwnValue"}));
}

TEST_F(ReflectionTest, TakenNameGivesDistinctObject)
{
	UObject* Outer = NewObject<UTestThing>();
	UTestThing* First = NewObject<UTestThing>(Outer, UTestThing::StaticClass(), FName(u"Team0"));
	// Asking for a taken name neither replaces nor returns the first object; the second one gets a
	// different name.
	UTestThing* Second = NewObject<UTestThing>(Outer, UTestThing::StaticClass(), FName(u"Team0"));
	ASSERT_NE(First, Second);
	EXPECT_EQ(First->GetFName(), FName(u"Team0"));
	EXPECT_NE(Second->GetFName(), FName(u"Team0"));
	EXPECT_EQ(FindObject<UTestThing>(Outer, u"Team0"), First);
	// UObject is not a UTestThing, so creation gives null instead of an object of the wrong type.
	EXPECT_EQ(NewObject<UTestThing>(Outer, UObject::StaticClass()), nullptr);
}

TEST_F(ReflectionTest, EngineMadeNamesTakeTheLowestFreeSuffixUnderTheirOuter)
{
	UObject* Outer = NewObject<UTestThing>();
	UObject* Other = NewObject<UTestThing>();
	// Both outers have to survive the collection below, or the names under them would mean
	// nothing.
	Outer->AddToRoot();
	Other->AddToRoot();
	std::vector<UTestThing*> Things;
	for (int32 Index = 0; Index < 4; ++Index) { Things.push_back(NewObject<UTestThing>(Outer)); }
	EXPECT_EQ(Things[0]->GetName(), FString(u"TestThing_0"));
	EXPECT_EQ(Things[3]->GetName(), FString(u"TestThing_3"));
	// Suffixes are counted separately for each outer, so numbering starts again at 0.
	EXPECT_EQ(NewObject<UTestThing>(Other)->GetName(), FString(u"TestThing_0"));

	// Freed names are given again, lowest first; a name a caller took is
	// passed over.
	for (UTestThing* Thing : {Things[1], Things[2]}) { Thing->MarkPendingKill(); }
	// No reflected member of Outer refers to these two, so they are rooted to keep suffixes 0 and
	// 3 in use across the collection.
	Things[0]->AddToRoot();
	Things[3]->AddToRoot();
	CollectGarbage();
	// The caller takes 1 by name, so the next engine-made name is 2; 3 is still in use, which
	// makes the one after that 4.
	EXPECT_EQ(NewObject<UTestThing>(Outer, UTestThing::StaticClass(), FName(u"TestThing_1"))->GetName(), FString(u"TestThing_1"));
	EXPECT_EQ(NewObject<UTestThing>(Outer)->GetName(), FString(u"TestThing_2"));
	EXPECT_EQ(NewObject<UTestThing>(Outer)->GetName(), FString(u"TestThing_4"));
	for (UObject* Object : {Outer, Other, static_cast<UObject*>(Things[0]), static_cast<UObject*>(Things[3])}) { Object->RemoveFromRoot(); }
}

TEST_F(ReflectionTest, DefaultObjectsAreBuiltOnceBeforeUse)
{
	UTestThing* Default = UTestThing::StaticClass()->GetDefaultObject<UTestThing>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->ConstructorRuns, 1);
	// A second request returns the same object and does not build another.
	EXPECT_EQ(UTestThing::StaticClass()->GetDefaultObject(), Default);
}

TEST_F(ReflectionTest, CollectionFollowsReflectedReferences)
{
	// The only root in this test. The other objects live or die by how Holder refers to them:
	// through a map value, an array element, a struct field or a weak pointer.
	UTestThing* Holder = NewObject<UTestThing>();
	Holder->AddToRoot();
	UTestThing* InMap = NewObject<UTestThing>();
	UTestThing* InArray = NewObject<UTestThing>();
	UTestThing* InStruct = NewObject<UTestThing>();
	UTestThing* OnlyWeak = NewObject<UTestThing>();
	Holder->HeldByKey.Add(1, InMap);
	Holder->Held.Add(InArray);
	Holder->Record.Target = InStruct;
	Holder->Watched = OnlyWeak;
	// After a collection the raw pointers may dangle, so survival is asked of weak pointers and
	// the raw ones are only compared.
	const TWeakObjectPtr<UTestThing> WeakInMap(InMap);
	const TWeakObjectPtr<UTestThing> WeakOnly(OnlyWeak);

	CollectGarbage();
	EXPECT_EQ(WeakInMap.Get(), InMap);
	EXPECT_EQ(WeakOnly.Get(), nullptr);
	EXPECT_EQ(Holder->Watched.Get(), nullptr);
	EXPECT_EQ(Holder->Record.Target, InStruct);

	// An object being destroyed reads none at once through weak pointers and
	// is cleared from reflected references by the next collection.
	InArray->MarkPendingKill();
	// Made after the object was marked, and it still reads none although the memory has not been
	// freed yet.
	const TWeakObjectPtr<UTestThing> WeakInArray(InArray);
	EXPECT_EQ(WeakInArray.Get(), nullptr);
	CollectGarbage();
	// The collection sets the element to null and leaves it in place, so the array keeps its
	// length.
	ASSERT_EQ(Holder->Held.Num(), 1);
	EXPECT_EQ(Holder->Held[0], nullptr);
	Holder->RemoveFromRoot();
}

TEST_F(ReflectionTest, EveryRecordIsBuiltOnceInItsPackage)
{
	int32 CorePackages = 0;
	for (UObject* Package : GetObjectsOfClass(UPackage::StaticClass()))
	{
		// The && condition as a whole selects 1 or 0, so this counts core packages and passes over
		// the test package, whose name has the same beginning.
		CorePackages += Package->GetName().StartsWith(FString(u"/Script/CoreUObject"), ESearchCase::CaseSensitive) &&
			!Package->GetName().Contains(FString(u"Tests")) ? 1 : 0;
	}
	EXPECT_EQ(CorePackages, 1);
	EXPECT_EQ(UObject::StaticClass()->GetClass(), UClass::StaticClass());
	// UClass is its own class, which ends the chain of class records.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_EQ(UPackage::StaticClass()->GetPathName(), FString(u"/Script/CoreUObject.Package"));
	int32 ObjectRecords = 0;
	// Record names drop the C++ prefix, so UObject is listed as Object.
	for (UObject* Class : GetObjectsOfClass(UClass::StaticClass())) { ObjectRecords += Class->GetName() == FString(u"Object") ? 1 : 0; }
	EXPECT_EQ(ObjectRecords, 1);
}

TEST_F(ReflectionTest, OuterAndInnersDieInOneCollection)
{
	UTestThing* Outer = NewObject<UTestThing>();
	const TWeakObjectPtr<UTestThing> WeakOuter(Outer);
	TArray<TWeakObjectPtr<UTestThing>> WeakInners;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// The same name is asked for three times; each call still makes a distinct object.
		UTestThing* Inner = NewObject<UTestThing>(Outer, UTestThing::StaticClass(), FName(u"Inner"));
		Outer->Held.Add(Inner);
		WeakInners.Add(Inner);
	}
	// Outer holds the inners through Held and they name it as their outer, but nothing rooted
	// reaches the group, so one pass frees all four.
	CollectGarbage();
	EXPECT_EQ(WeakOuter.Get(), nullptr);
	for (const TWeakObjectPtr<UTestThing>& Inner : WeakInners) { EXPECT_EQ(Inner.Get(), nullptr); }
}

TEST_F(ReflectionTest, ScriptClassObjectsStartFromTheClassDefaults)
{
	UClass* Script = NewScriptClass(UTestThing::StaticClass(), u"BP_TunedThing_C");
	UTestThing* Defaults = Script->GetDefaultObject<UTestThing>();
	ASSERT_NE(Defaults, nullptr);
	EXPECT_EQ(Defaults->GetClass(), Script);
	// The defaults must be changed before Made is created, since a script class's object takes its
	// values from them at construction.
	Defaults->Count = 12;
	Defaults->Phase = ETestPhase::Running;
	Defaults->Record.Label = FString(u"tuned");
	UTestThing* Shared = NewObject<UTestThing>();
	Shared->AddToRoot();
	// Its outer is the default object, which is what sets it apart from Shared below.
	UTestThing* OwnedByDefaults = NewObject<UTestThing>(Defaults);
	Defaults->Held.Add(Shared);
	Defaults->HeldByKey.Add(1, OwnedByDefaults);

	UTestThing* Made = NewObject<UTestThing>(nullptr, Script);
	EXPECT_EQ(Made->Count, 12);
	EXPECT_EQ(Made->Phase, ETestPhase::Running);
	EXPECT_EQ(Made->Record.Label, FString(u"tuned"));
	ASSERT_EQ(Made->Held.Num(), 1);
	// The reference is copied, not the object, so both arrays name the same Shared.
	EXPECT_EQ(Made->Held[0], Shared);
	// What belongs to the default object itself is not shared.
	EXPECT_TRUE(Made->HeldByKey.IsEmpty());
	// Native classes keep their constructor's values.
	EXPECT_EQ(NewObject<UTestThing>()->Count, 0);
	Shared->RemoveFromRoot();
}
