// The first-person pawn itself: what its possession switches on and what leaving it restores
// (the camera's pitch and tag, the particle system's first-person mode), its counted movement
// lock, the shared particle mode, and the static spawn's class gate.
#include "ControllerWorldTest.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/FirstPersonPlayerStart.h"
#include "Game/Player/PlayerCharacter.h"
#include "Components/CapsuleComponent.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "KZWParticleEventStream.h"
#include "Misc/Paths.h"
#include "ZRNPlayerCameraManager.h"

#include <gtest/gtest.h>

namespace
{
	// Moves a controller between a normal character and a first-person pawn and reads what changes
	// on the camera manager and in the particle system's global variable. Possessing the pawn
	// saves the camera's limits and switches first person on; possessing the other character again
	// ends it and puts the saved values back. The camera manager must be in place, with its limits
	// set, before the pawn is possessed, or there would be nothing known to compare with. Movement
	// lock and particle mode are also driven directly, to show how each counts its holders.
	class FFirstPersonCharacterTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			// The project's tag table, with the camera's first-person tag, wherever the tests run.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// Has to come after the project directory is set, since that is where the tag tables
			// are looked for; HasFirstPersonTag asks for a tag from them.
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
			Character = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Character);
			Camera = World->SpawnActor<AZRNPlayerCameraManager>();
			Controller->PlayerCameraManager = Camera;
			// Wider than the 60 degrees either way that first person allows, and uneven, so both
			// the narrowing and the exact return show.
			Camera->ViewPitchMin = -80.f;
			Camera->ViewPitchMax = 70.f;
			Camera->ViewYawMin = 10.f;
			Camera->ViewYawMax = 350.f;
		}

		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		AFirstPersonPlayerCharacter* SpawnPawn() { return World->SpawnActor<AFirstPersonPlayerCharacter>(FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator); }

		// -1 while the global was never written.
		int32 ParticleMode() const
		{
			const FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(World);
			const FKZWParticleArgValue* Value = Stream != nullptr ? Stream->FindGlobalVar(TEXT("First_Person_Mode")) : nullptr;
			// Keeps three states apart: 1 for on, 0 for switched off, and -1 for a mode that was
			// never touched, be it for want of a stream or of the value.
			return Value != nullptr ? Value->Int : -1;
		}

		bool HasFirstPersonTag() const { return Camera->CameraTags.HasTagExact(FGameplayTag::RequestGameplayTag(TEXT("Camera.Modifiers.FirstPerson"))); }

		APlayerCharacter* Character = nullptr;
		AZRNPlayerCameraManager* Camera = nullptr;
	};
}

TEST_F(FFirstPersonCharacterTest, PossessionNarrowsThePitchAndSwitchesFirstPersonOnAndLeavingRestoresBoth)
{
	AFirstPersonPlayerCharacter* Pawn = SpawnPawn();
	ASSERT_NE(Pawn, nullptr);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMin, -80.f) << "a pawn never possessed leaves the camera alone";
	// Expects -1 and not 0 afterwards: a stray deactivation must not even write the mode.
	Pawn->DeactivateFirstPerson();
	EXPECT_EQ(ParticleMode(), -1) << "a deactivation without an activation does nothing";

	Controller->Possess(Pawn);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMin, -60.f);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMax, 60.f);
	EXPECT_FLOAT_EQ(Camera->ViewYawMin, 10.f) << "the yaw limits are kept while possessed";
	// Something narrowing the yaw during first person does not outlive the pawn.
	Camera->ViewYawMin = 100.f;
	Camera->ViewYawMax = 120.f;
	EXPECT_TRUE(Pawn->IsFirstPersonActive());
	EXPECT_TRUE(HasFirstPersonTag());
	EXPECT_EQ(ParticleMode(), 1);

	// Possessing another pawn makes the controller leave this one first, and that is what restores
	// the camera.
	Controller->Possess(Character);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMin, -80.f);
	EXPECT_FLOAT_EQ(Camera->ViewPitchMax, 70.f);
	// Back to 10 and 350 and not the 100 and 120 set meanwhile, so the yaw was saved on possession
	// although it was not changed then.
	EXPECT_FLOAT_EQ(Camera->ViewYawMin, 10.f);
	EXPECT_FLOAT_EQ(Camera->ViewYawMax, 350.f);
	EXPECT_FALSE(Pawn->IsFirstPersonActive());
	EXPECT_FALSE(HasFirstPersonTag());
	EXPECT_EQ(ParticleMode(), 0);
}

TEST_F(FFirstPersonCharacterTest, TheMovementLockIsCountedAndTheParticleModeSharedByName)
{
	AFirstPersonPlayerCharacter* Pawn = SpawnPawn();
	// The count goes 1, 2, then 1 after one release, so the pawn is still locked.
	Pawn->SetMovementEnabledCounted(false);
	Pawn->SetMovementEnabledCounted(false);
	Pawn->SetMovementEnabledCounted(true);
	EXPECT_FALSE(Pawn->IsMovementEnabled()) << "two locks need two releases";
	Pawn->SetMovementEnabledCounted(true);
	// A release at 0 stays at 0. Were it to fall to -1, the lock below would only bring it back to
	// 0 and movement would stay enabled.
	Pawn->SetMovementEnabledCounted(true);
	EXPECT_TRUE(Pawn->IsMovementEnabled());
	Pawn->SetMovementEnabledCounted(false);
	EXPECT_FALSE(Pawn->IsMovementEnabled()) << "an extra release kept the count at 0";

	// Holders are a set of names, not a count: A taken twice is gone after one release, unlike the
	// movement lock above.
	Pawn->SetKZWFirstPersonModeActive(true, TEXT("A"));
	Pawn->SetKZWFirstPersonModeActive(true, TEXT("A"));
	Pawn->SetKZWFirstPersonModeActive(false, TEXT("A"));
	EXPECT_EQ(ParticleMode(), 0) << "a name holds the mode once";
	Pawn->SetKZWFirstPersonModeActive(true, TEXT("A"));
	Pawn->SetKZWFirstPersonModeActive(true, TEXT("B"));
	Pawn->SetKZWFirstPersonModeActive(false, TEXT("A"));
	EXPECT_EQ(ParticleMode(), 1) << "B still holds it";
}

TEST_F(FFirstPersonCharacterTest, TheStaticSpawnRefusesAClassThatIsNoFirstPersonCharacter)
{
	// Actors are counted before and after, so a pawn that was spawned and then left behind would
	// show even though null was returned.
	int32 Before = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		++Before;
	}
	// An empty class is refused here, and a missing controller with a valid class in the next
	// call.
	EXPECT_EQ(AFirstPersonPlayerCharacter::SpawnAndPossessFirstPersonPlayerCharacter(Controller, FTransform::Identity, TSubclassOf<AFirstPersonPlayerCharacter>()), nullptr);
	EXPECT_EQ(AFirstPersonPlayerCharacter::SpawnAndPossessFirstPersonPlayerCharacter(nullptr, FTransform::Identity, AFirstPersonPlayerCharacter::StaticClass()), nullptr);
	int32 After = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		++After;
	}
	EXPECT_EQ(After, Before) << "nothing spawned";
	EXPECT_EQ(Controller->FirstPersonPawn, nullptr);

	const AFirstPersonPlayerStart* Start = World->SpawnActor<AFirstPersonPlayerStart>();
	ASSERT_NE(Start, nullptr);
	// The start's capsule is 40 in radius and twice 92, or 184, in height.
	EXPECT_FLOAT_EQ(Start->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 40.f);
	EXPECT_FLOAT_EQ(Start->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 92.f);
}
