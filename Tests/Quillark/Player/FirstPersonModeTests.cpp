// First-person mode on the host's character with a camera, a camera arm and an in-house camera
// manager: counted requests and locks, the blend each way with its side switch, the inputs, damage,
// and the first-person ability's activation and ends.
#include "ActorControllerComponent.h"
#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_EnvResistanceSuit.h"
#include "Game/Abilities/GameplayAbility_FirstPerson.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeOutOfBounds.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagContainer.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "ZRNCameraSpringArmComponent.h"
#include "ZRNPlayerCameraManager.h"

namespace
{
	const FName OwnerNoSeeTag(TEXT("FirstPersonOwnerNoSee"));
	const FName ThirdPersonTag(TEXT("Camera.Modifiers.ThirdPerson"));
	// The starting view and arm length differ from the 90 degrees and zero length of full first
	// person, so a missing restore is noticeable.
	constexpr float SavedFieldOfView = 70.f;
	constexpr float SavedArmLength = 300.f;
	const FVector HeadLocation(0.f, 0.f, 60.f);

	class FFirstPersonModeTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			ASSERT_NE(Player, nullptr);
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
			Manager = World->SpawnActor<AZRNPlayerCameraManager>();
			Manager->InitializeFor(Host);
			// The controller must point to this manager before the mode activates, as the tests
			// read the tag and pitch limits from it.
			Host->PlayerCameraManager = Manager;
			// Uneven limits, unlike the plus and minus 89.9 of first person, show whether each one
			// is put back in its own place.
			Manager->ViewPitchMin = -60.f;
			Manager->ViewPitchMax = 30.f;
			Player->GetMesh()->ComponentTags.Add(OwnerNoSeeTag);
			Arm = NewObject<UZRNCameraSpringArmComponent>(Player, TEXT("Arm"));
			Arm->SetupAttachment(Player->GetRootComponent());
			Arm->BaseArmLength = SavedArmLength;
			Arm->RegisterComponent();
			Camera = NewObject<UCameraComponent>(Player, TEXT("Camera"));
			Camera->SetupAttachment(Arm);
			Camera->RegisterComponent();
			Camera->SetFieldOfView(SavedFieldOfView);
			// Made last, when the mesh tag, the arm and the camera are already in place.
			Mode = MakeMode();
		}

		// The settings are written before registration, and both completion events go to the
		// shared recorder. A test that wants other values destroys the current mode first, so that
		// two do not drive one camera.
		UPlayerFirstPersonModeComponent* MakeMode(float BlendDuration = 0.5f, float TriggerAlpha = 0.5f)
		{
			UPlayerFirstPersonModeComponent* Made = NewObject<UPlayerFirstPersonModeComponent>(Player);
			Made->BlendDuration = BlendDuration;
			Made->TriggerAlpha = TriggerAlpha;
			Made->SetupAttachment(Player->GetRootComponent());
			Made->SetRelativeLocation(HeadLocation);
			Made->RegisterComponent();
			Made->OnActivateCompleted.AddDynamic(Recorder(), &UFirstPersonTestRecorder::ActivateCompleted);
			Made->OnDeactivateCompleted.AddDynamic(Recorder(), &UFirstPersonTestRecorder::DeactivateCompleted);
			return Made;
		}

		// Created on first use, because MakeMode needs it during SetUp; modes made later in the
		// same test report to the same one.
		UFirstPersonTestRecorder* Recorder()
		{
			if (OwnRecorder == nullptr)
			{
				OwnRecorder = NewObject<UFirstPersonTestRecorder>(Player);
			}
			return OwnRecorder;
		}

		// One frame: the arm rebuilds itself first, then the mode blends.
		void Tick(int32 Frames = 1) { Step(Frames); }

		// Runs the mode's own binding of the action for the event, as its input would.
		void Press(FName Action, EInputEvent Event = IE_Pressed)
		{
			// The count is read again on every turn, since CloseMenu clears the bindings while
			// this loop is running. A missing input component means that nothing is pressed.
			for (int32 Index = 0; Mode->InputComp != nullptr && Index < Mode->InputComp->GetNumActionBindings(); ++Index)
			{
				FInputActionBinding& Binding = Mode->InputComp->GetActionBinding(Index);
				if (Binding.ActionName == Action && Binding.KeyEvent == Event)
				{
					Binding.ActionDelegate.ExecuteIfBound();
				}
			}
		}

		bool MeshHiddenFromOwner() const { return Player->GetMesh()->bOwnerNoSee; }
		// The tag is requested without an error if it is not registered.
		bool HasCameraTag() const { return Manager->CameraTags.HasTagExact(FGameplayTag::RequestGameplayTag(ThirdPersonTag, false)); }

		APlayerTestCharacter* Player = nullptr;
		AZRNPlayerCameraManager* Manager = nullptr;
		UZRNCameraSpringArmComponent* Arm = nullptr;
		UCameraComponent* Camera = nullptr;
		UPlayerFirstPersonModeComponent* Mode = nullptr;
		UFirstPersonTestRecorder* OwnRecorder = nullptr;
	};
}

TEST_F(FFirstPersonModeTest, CountedRequestsAndLocksDecideWhenTheModeStartsAndLeaves)
{
	Mode->LockCounted();
	EXPECT_EQ(Mode->GetLockCount(), 0) << "a lock while inactive is ignored";
	Mode->ActivateCounted();
	Mode->ActivateCounted();
	EXPECT_TRUE(Mode->IsActive());
	EXPECT_EQ(Mode->GetActivationCount(), 2);
	// Two requests were made, but the inputs are bound once; the second one only raises the count.
	const int32 Bindings = Mode->InputComp->GetNumActionBindings();
	EXPECT_EQ(Bindings, 3) << "CloseMenu pressed, Zoom pressed and released";
	Tick(30);
	ASSERT_TRUE(Mode->IsFullyActive());

	// A value that must not be saved. If a later Activate stored the camera again, the final check
	// would find 10 or a view from mid-blend instead of 70.
	Camera->SetFieldOfView(10.f);
	Mode->Activate(false);
	EXPECT_EQ(Mode->InputComp->GetNumActionBindings(), Bindings) << "Activate(false) while active does nothing";
	Mode->DeactivateCounted();
	EXPECT_FALSE(Mode->IsDeactivating()) << "one withdrawal of two keeps the mode";
	Mode->DeactivateCounted();
	EXPECT_TRUE(Mode->IsDeactivating());
	EXPECT_EQ(Mode->InputComp->GetNumActionBindings(), 0) << "the blend out clears the bindings";
	Mode->DeactivateCounted();
	EXPECT_EQ(Mode->GetActivationCount(), 0) << "a third withdrawal does nothing";

	// Ten frames of the way out take the blend from 1 to about 0.67, so the reversal starts well
	// between both ends.
	Tick(10);
	const float AlphaAtReverse = Mode->GetAlpha();
	Mode->Activate(true);
	EXPECT_FALSE(Mode->IsDeactivating());
	EXPECT_EQ(Mode->InputComp->GetNumActionBindings(), 0) << "a reversal saves and binds nothing again";
	Tick(1);
	EXPECT_GT(Mode->GetAlpha(), AlphaAtReverse) << "the blend turns back from where it was";
	// The count is already zero here; the uncounted call starts the blend out regardless of it.
	Mode->Deactivate();
	Tick(60);
	EXPECT_FALSE(Mode->IsActive());
	EXPECT_FLOAT_EQ(Camera->FieldOfView, SavedFieldOfView) << "the values of the cycle's first activation come back";
}

TEST_F(FFirstPersonModeTest, TheBlendTakesHalfASecondEachWayAndSwitchesSidesAtTheTrigger)
{
	Mode->ActivateCounted();
	EXPECT_FLOAT_EQ(Mode->GetRemainingBlendTime(), 0.5f);
	// One frame moves the blend by 1/30, since 0.5 s is 30 frames. After 14 it stands at 0.467,
	// below the trigger, and the fifteenth brings it to 0.5.
	Tick(14);
	EXPECT_FALSE(MeshHiddenFromOwner());
	EXPECT_FALSE(HasCameraTag());
	Tick(1);
	EXPECT_TRUE(MeshHiddenFromOwner()) << "hidden at the crossing of 0.5";
	EXPECT_TRUE(HasCameraTag());
	EXPECT_FLOAT_EQ(Manager->ViewPitchMin, -89.9f);
	EXPECT_FLOAT_EQ(Manager->ViewPitchMax, 89.9f);
	EXPECT_FALSE(Arm->bDoCollisionTest);
	EXPECT_NEAR(Mode->GetRemainingBlendTime(), 0.25f, 1e-4f);
	// Frame 29 leaves the blend at 0.967, so nothing may be reported before the thirtieth.
	Tick(14);
	EXPECT_TRUE(Recorder()->Heard.IsEmpty());
	Tick(1);
	EXPECT_TRUE(Mode->IsFullyActive());
	EXPECT_EQ(FString::Join(Recorder()->Heard, TEXT(",")), TEXT("activated")) << "once, at the frame the blend reaches 1";
	EXPECT_NEAR(Camera->FieldOfView, 90.f, 1e-3f);
	EXPECT_NEAR(Arm->TargetArmLength, 0.f, 1e-3f);
	EXPECT_TRUE(Arm->SocketOffset.Equals(Mode->GetComponentLocation() - Arm->GetComponentLocation(), 1e-3f)) << "the camera at the head";
	// The named alpha runs opposite to the blend: 0 in full first person and 1 once the mode is
	// out.
	EXPECT_NEAR(Manager->GetNamedModificationAlpha(TEXT("FirstPersonModificationAlpha")), 0.f, 1e-6f);
	// Staying fully active for another half second must not report the completion again.
	Tick(30);
	EXPECT_EQ(Recorder()->Heard.Num(), 1);

	Mode->DeactivateCounted();
	// Half of the way out: the mesh, the camera tag and the pitch limits all switch back together
	// at this frame, long before the mode itself ends.
	Tick(15);
	EXPECT_FALSE(MeshHiddenFromOwner()) << "shown again where the blend passes back below 0.5";
	EXPECT_FALSE(HasCameraTag());
	EXPECT_FLOAT_EQ(Manager->ViewPitchMin, -60.f);
	EXPECT_FLOAT_EQ(Manager->ViewPitchMax, 30.f);
	Tick(14);
	EXPECT_TRUE(Mode->IsActive());
	Tick(1);
	EXPECT_FALSE(Mode->IsActive());
	EXPECT_FALSE(Mode->IsComponentTickEnabled());
	EXPECT_EQ(FString::Join(Recorder()->Heard, TEXT(",")), TEXT("activated,deactivated"));
	EXPECT_FLOAT_EQ(Camera->FieldOfView, SavedFieldOfView);
	EXPECT_FLOAT_EQ(Mode->GetRemainingBlendTime(), 0.5f);
}

TEST_F(FFirstPersonModeTest, TheTriggerDecidesHowFastTheCameraReachesTheHead)
{
	struct FCase
	{
		float TriggerAlpha;
		float ExpectedU;
	};
	// After one tick of a 0.5 s blend (Cur 1/30).
	const FCase Cases[] = {{0.5f, 1.f / 15.f}, {0.f, 1.f}, {-0.5f, 0.f}};
	for (const FCase& Case : Cases)
	{
		// The old mode goes first, so the arm and camera answer to the new one alone.
		Mode->DestroyComponent();
		Mode = MakeMode(0.5f, Case.TriggerAlpha);
		Mode->ActivateCounted();
		Tick(1);
		const FVector Head = Mode->GetComponentLocation() - Arm->GetComponentLocation();
		EXPECT_TRUE(Arm->SocketOffset.Equals(Head * Case.ExpectedU, 1e-3f)) << Case.TriggerAlpha << ": " << *Arm->SocketOffset.ToString();
		// The view goes from 70 towards 90 by the plain blend, to about 70.67 after one frame
		// whatever the trigger is.
		EXPECT_NEAR(Camera->FieldOfView, SavedFieldOfView + (90.f - SavedFieldOfView) / 30.f, 1e-3f) << "the view follows the blend itself";
		Mode->DeactivateCounted();
		// Lets the blend out finish, so the next case starts from the restored camera.
		Tick(31);
	}
}

TEST_F(FFirstPersonModeTest, ABlendOfNoLengthEndsInOneTickEachWay)
{
	// A length of zero would divide by zero and a negative one would run backwards; both have to
	// act as an immediate switch.
	for (const float Duration : {0.f, -1.f})
	{
		Mode->DestroyComponent();
		Mode = MakeMode(Duration);
		Mode->ActivateCounted();
		Tick(1);
		EXPECT_TRUE(Mode->IsFullyActive()) << Duration;
		EXPECT_FALSE(FMath::IsNaN(Camera->FieldOfView)) << Duration;
		Mode->DeactivateCounted();
		Tick(1);
		EXPECT_FALSE(Mode->IsActive()) << Duration;
		EXPECT_FLOAT_EQ(Camera->FieldOfView, SavedFieldOfView) << Duration;
	}
}

TEST_F(FFirstPersonModeTest, CloseMenuAndZoomAnswerOnlyUnlockedWhileDamageAlwaysLeaves)
{
	Mode->ActivateCounted();
	Tick(30);
	Press(TEXT("Zoom"));
	Tick(60);
	const float Zoomed = Mode->GetZoomAlpha();
	// Each frame covers 3/60, or 5 percent, of the distance that is left, so after 60 frames 0.95
	// to the power of 60 remains and the zoom stands at about 0.954.
	EXPECT_NEAR(Zoomed, 1.f - FMath::Pow(1.f - 3.f / 60.f, 60.f), 1e-3f) << "at speed 3";
	EXPECT_LT(Camera->FieldOfView, 90.f);

	Mode->LockCounted();
	Tick(1);
	EXPECT_LT(Mode->GetZoomAlpha(), Zoomed) << "a lock lets the zoom go";
	Press(TEXT("CloseMenu"));
	EXPECT_FALSE(Mode->IsDeactivating()) << "locked: CloseMenu does nothing";
	// The lock is released before cinematic mode is tried, so each obstacle is tested by itself.
	Mode->UnlockCounted();
	Host->bCinematicMode = true;
	Press(TEXT("CloseMenu"));
	EXPECT_FALSE(Mode->IsDeactivating()) << "in cinematic mode: nothing either";
	Host->bCinematicMode = false;
	Press(TEXT("CloseMenu"));
	EXPECT_TRUE(Mode->IsDeactivating());
	Tick(31);

	Mode->ActivateCounted();
	Tick(30);
	// Locked again on purpose: the same lock that stopped CloseMenu must not stop the damage.
	Mode->LockCounted();
	FCorvainDamageEvent Hit;
	Hit.Descriptor.Damage = 5.f;
	Hit.Descriptor.DamageTarget = 255;
	Hit.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
	Player->GetHealthComponent()->TakeDamage(Hit);
	EXPECT_TRUE(Mode->IsDeactivating()) << "damage leaves even while locked";
}

TEST_F(FFirstPersonModeTest, AComponentEndingMidBlendTakesItsCameraTagAndPitchBack)
{
	Mode->ActivateCounted();
	// 20 frames bring the blend to 0.67, past the trigger, so there is a tag and a pitch range to
	// give back.
	Tick(20);
	ASSERT_TRUE(HasCameraTag());
	Mode->DestroyComponent();
	EXPECT_FALSE(HasCameraTag());
	EXPECT_FLOAT_EQ(Manager->ViewPitchMin, -60.f);
	EXPECT_FLOAT_EQ(Manager->GetNamedModificationAlpha(TEXT("FirstPersonModificationAlpha")), 1.f);
	// Two more frames let the world run on without the component.
	Tick(2);
}

TEST_F(FFirstPersonModeTest, TheAbilityEntersOnTheGroundAndEndsCancelledOnlyWhenSomethingElseLeaves)
{
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UGameplayAbility_FirstPerson::StaticClass();
	Info.AbilityLevel = 1;
	UPlayerAbilitySystemComponent* Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
	FGameplayAbilitySpec* Spec = Abilities->FindAbilitySpecFromClass(UGameplayAbility_FirstPerson::StaticClass());
	ASSERT_NE(Spec, nullptr);
	// The ability is addressed by its handle from here on, and the spec is looked up again at the
	// end instead of trusting the pointer.
	const FGameplayAbilitySpecHandle Handle = Spec->Handle;
	constexpr int32 FirstPersonInput = 6;
	// AbilityLocalInputPressed finds abilities by this number, so the second press below reaches
	// this one.
	Spec->InputID = FirstPersonInput;
	TArray<bool> Ends;
	// Notes for every end whether it was a cancel, so the array shows both how many ends there
	// were and of which kind.
	Abilities->OnAbilityEnded.AddLambda([&Ends](const FAbilityEndedData& Data) { Ends.Add(Data.bWasCancelled); });

	Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	EXPECT_FALSE(Abilities->TryActivateAbility(Handle)) << "refused in the air";
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	// The mode is on through a request that is not the ability's, and the ability must not join
	// it.
	Mode->ActivateCounted();
	EXPECT_FALSE(Abilities->TryActivateAbility(Handle)) << "refused while the mode is on for another reason";
	Mode->DeactivateCounted();
	Tick(31);

	// The test world has no floor: the player is put back on the ground before each press.
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	ASSERT_TRUE(Abilities->TryActivateAbility(Handle));
	EXPECT_TRUE(Mode->IsActive());
	EXPECT_EQ(Mode->GetActivationCount(), 1);
	// Five frames leave the blend unfinished, so the second press arrives during the way in.
	Tick(5);
	Abilities->AbilityLocalInputPressed(FirstPersonInput);
	EXPECT_TRUE(Mode->IsDeactivating());
	EXPECT_EQ(Ends, TArray<bool>({false})) << "the second press ends it, not cancelled";
	Tick(31);

	Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	ASSERT_TRUE(Abilities->TryActivateAbility(Handle));
	// Called on the mode itself, not through the ability, which has to notice and end as
	// cancelled.
	Mode->Deactivate();
	EXPECT_EQ(Ends, TArray<bool>({false, true})) << "another deactivation ends it cancelled";
	EXPECT_FALSE(Abilities->FindAbilitySpecFromHandle(Handle)->IsActive());
}

TEST_F(FFirstPersonModeTest, TheEnvironmentSuitKeepsOutOfBoundsDamageOffWhileItRunsEachTime)
{
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UGameplayAbility_EnvResistanceSuit::StaticClass();
	Info.AbilityLevel = 1;
	UPlayerAbilitySystemComponent* Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
	const FGameplayAbilitySpecHandle Handle = Abilities->FindAbilitySpecFromClass(UGameplayAbility_EnvResistanceSuit::StaticClass())->Handle;
	UHealthComponent* Health = Player->GetHealthComponent();
	// The upper limit is raised first, because the maximum health set next is bounded by it; a
	// higher limit is kept.
	Health->MaximumMaxHealth = FMath::Max(Health->MaximumMaxHealth, 100.f);
	Health->ResetMaxHealth(100.f);
	// Returns the health one out-of-bounds hit of 10 costs. The difference is taken after the
	// wait, so nothing else in the test may change health in the meantime.
	const auto HealthLostToTheBounds = [&]() {
		const float Before = Health->GetHealth();
		FCorvainDamageEvent Hit;
		Hit.Descriptor.Damage = 10.f;
		Hit.Descriptor.DamageTarget = 255;
		Hit.Descriptor.DamageTypeClass = UCorvainDamageTypeOutOfBounds::StaticClass();
		Health->TakeDamage(Hit);
		// Past the short invulnerability a hit that costs health gives.
		Tick(120);
		return Before - Health->GetHealth();
	};
	// The second round shows that the immunity can be switched on again after it was taken back.
	// Two hits get through in all, which leaves 80 of the 100 health.
	for (int32 Activation = 1; Activation <= 2; ++Activation)
	{
		ASSERT_TRUE(Abilities->TryActivateAbility(Handle)) << Activation;
		EXPECT_FLOAT_EQ(HealthLostToTheBounds(), 0.f) << Activation << ": immune while the suit runs";
		if (Activation == 1)
		{
			Abilities->CancelAbilityHandle(Handle);
		}
		else
		{
			UGameplayAbility* Instance = Abilities->FindAbilitySpecFromHandle(Handle)->GetPrimaryInstance();
			ASSERT_NE(Instance, nullptr);
			// The last argument says that the ability was not cancelled, so this round covers the
			// normal end, as the first covered the cancel.
			Instance->EndAbility(Handle, Instance->GetCurrentActorInfo(), Instance->GetCurrentActivationInfo(), true, false);
		}
		EXPECT_FLOAT_EQ(HealthLostToTheBounds(), 10.f) << Activation << ": the multiplier is 1 again after a cancel and an end";
	}
}
