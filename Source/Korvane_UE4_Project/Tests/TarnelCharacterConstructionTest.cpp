/*
 * Checks what the character's constructor builds, first on the class default object and then on a
 * spawned pawn. A table describes the scene components, and one helper walks it, reading each
 * member back by its reflected name and comparing name, class, owner and attachment. A second
 * helper compares plain settings such as capsule size, health limits and turn rates. Running both
 * helpers on both objects shows that spawning and beginning play leave this setup as constructed.
 */
#include "PawnTestFixture.h"

#include "Components/CapsuleComponent.h"
#include "UObject/UnrealType.h"

namespace
{
struct FComponentCase
{
	const char16_t* Member;
	// The name given at creation, which need not match the member's. Unreal matches saved
	// component data to default subobjects by this name, so renaming one can cut content off from
	// its settings.
	const char16_t* SubobjectName;
	// A function and not its result, so the table, which is filled during static initialisation,
	// does not ask for classes before the engine has started.
	UClass* (*Class)();
	// The member holding the attach parent; "Capsule" is the engine's root,
	// none means unattached.
	const char16_t* ParentMember;
};

// Each hand hangs from the capsule as a chain of four: camera offset, base, local offset, mesh.
// Hand2 is the left hand and Hand1 the right. The two motion controllers have no attach parent.
const FComponentCase ComponentTree[] = {
	{u"VRCameraBase", u"VRCameraPivot", &USceneComponent::StaticClass, u"Capsule"},
	{u"FirstPersonCameraComponent", u"FirstPersonCamera", &UCameraComponent::StaticClass, u"VRCameraBase"},
	{u"CharacterMeshOffset", u"Character Mesh Offset", &USceneComponent::StaticClass, u"Capsule"},
	{u"CharacterSkelMesh", u"Character Body Common", &USkeletalMeshComponent::StaticClass, u"CharacterMeshOffset"},
	{u"SteamVRHand2_CameraOffset", u"Left Controller Camera Offset", &USceneComponent::StaticClass, u"Capsule"},
	{u"SteamVRHand2_Base", u"Left Controller Base Node", &USceneComponent::StaticClass, u"SteamVRHand2_CameraOffset"},
	{u"SteamVRLeft_LocalOffset", u"Left Controller Local Offset", &USceneComponent::StaticClass, u"SteamVRHand2_Base"},
	{u"SteamVRLeft_SkeletalMesh", u"Left Controller Mesh", &USkeletalMeshComponent::StaticClass, u"SteamVRLeft_LocalOffset"},
	{u"SteamVRHand1_CameraOffset", u"Right Controller Camera Offset", &USceneComponent::StaticClass, u"Capsule"},
	{u"SteamVRHand1_Base", u"Right Controller Base Node", &USceneComponent::StaticClass, u"SteamVRHand1_CameraOffset"},
	{u"SteamVRRight_LocalOffset", u"Right Controller Local Offset", &USceneComponent::StaticClass, u"SteamVRHand1_Base"},
	{u"SteamVRRight_SkeletalMesh", u"Right Controller Mesh", &USkeletalMeshComponent::StaticClass, u"SteamVRRight_LocalOffset"},
	{u"SteamVRControllerRight", u"SteamVR Controller Right", &UMotionControllerComponent::StaticClass, nullptr},
	{u"SteamVRControllerLeft", u"SteamVR Controller Left", &UMotionControllerComponent::StaticClass, nullptr},
};

UObject* ReadMember(const UObject* Object, const char16_t* Member)
{
	const UProperty* Property = Object->GetClass()->FindPropertyByName(FName(Member));
	// An unknown name gives null, which the callers' assertions turn into a failure. The value is
	// read as an object pointer with no check of the property's type, so pass only names of object
	// members.
	return Property ? *Property->ContainerPtrToValuePtr<UObject*>(const_cast<UObject*>(Object)) : nullptr;
}

// The tree as content sees it: every member read back by its reflected name.
void ExpectComponentTree(const ATarnelCharacter* Pawn)
{
	for (const FComponentCase& Case : ComponentTree)
	{
		SCOPED_TRACE(FString(Case.Member).ToUtf8());
		USceneComponent* Component = Cast<USceneComponent>(ReadMember(Pawn, Case.Member));
		// A fatal assertion returns from this helper alone: the first missing component ends the
		// walk, but the calling test carries on.
		ASSERT_NE(Component, nullptr);
		EXPECT_EQ(Component->GetName(), FString(Case.SubobjectName));
		// Compares the exact class, so a subclass would fail as well.
		EXPECT_EQ(Component->GetClass(), Case.Class());
		// The component must belong to this very pawn, not to the default object it was
		// initialised from.
		EXPECT_EQ(Component->GetOuter(), Pawn);
		// The capsule is fetched by its getter because it comes from the engine's character class;
		// other parents are looked up by member name, like the component itself.
		const UObject* Parent = !Case.ParentMember ? nullptr
			: FString(Case.ParentMember) == FString(u"Capsule") ? Pawn->GetCapsuleComponent()
			: ReadMember(Pawn, Case.ParentMember);
		EXPECT_EQ(Component->GetAttachParent(), Parent);
	}
	// Kept out of the table, which expects scene components with a known attachment; for this one
	// the name and class are enough.
	UObject* Treadmill = ReadMember(Pawn, u"StridoControllerComponent");
	ASSERT_NE(Treadmill, nullptr);
	EXPECT_EQ(Treadmill->GetName(), FString(u"StridoControllerComponent"));
	EXPECT_EQ(Treadmill->GetClass(), UStridoControllerComponent::StaticClass());
}

// Called on a pawn that has begun play too, so list here only values that beginning play does not
// change.
void ExpectConstructionSettings(const ATarnelCharacter* Pawn)
{
	EXPECT_EQ(Pawn->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 96.f);
	EXPECT_EQ(Pawn->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 42.f);
	EXPECT_EQ(Pawn->FirstPersonCameraComponent->RelativeLocation, FVector(0.f, 0.f, 64.f));
	EXPECT_EQ(Pawn->SteamVRControllerRight->Hand, EControllerHand::Right);
	EXPECT_EQ(Pawn->SteamVRControllerLeft->Hand, EControllerHand::Left);
	EXPECT_EQ(Pawn->MaxHealth, 100.f);
	EXPECT_EQ(Pawn->RegenAmount, 5.f);
	EXPECT_EQ(Pawn->PlayerRespawnTime, 0.2f);
	EXPECT_EQ(Pawn->BaseTurnRate, 45.f);
	EXPECT_EQ(Pawn->BaseLookUpRate, 45.f);
	EXPECT_TRUE(Pawn->bPlayerCanTakeDamage);
	EXPECT_EQ(Pawn->HMDMode, EHMDType::None);
	EXPECT_FALSE(Pawn->RespawnTimerHandle.IsValid());
}
}

TEST(TarnelCharacterConstructionTest, DefaultObjectBuildsTheWholeComponentTree)
{
	// A plain TEST has no fixture to start the engine, so this must come before the first class
	// lookup.
	FEngineLoop::PreInit();
	const ATarnelCharacter* Default = ATarnelCharacter::StaticClass()->GetDefaultObject<ATarnelCharacter>();
	ExpectComponentTree(Default);
	ExpectConstructionSettings(Default);
	// Checked on the default object alone, because a pawn may switch this off once it begins play
	// with a headset.
	EXPECT_TRUE(Default->FirstPersonCameraComponent->bUsePawnControlRotation);
}

TEST_F(PawnStandaloneTest, SpawnedPawnBuildsTheSameTreeAndBeginsPlayWithFullHealth)
{
	ExpectComponentTree(Pawn);
	ExpectConstructionSettings(Pawn);
	// The spawned pawn's health equals MaxHealth, which the settings check has just confirmed as
	// 100.
	EXPECT_EQ(Pawn->GetHealth(), 100.f);
}
