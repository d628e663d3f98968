#pragma once

#include "CoreMinimal.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "Camera/PlayerCameraManager.h"
#include "ZRNTweakable.h"

// Sets a process-wide tweakable for one scope.
template <typename T>
class TScopedTweakable
{
public:
	TScopedTweakable(TZRNTweakable<T>& InTweakable, const T& Value)
		: Tweakable(InTweakable)
		, Saved(InTweakable.Get())
	{
		Tweakable.GetMutable() = Value;
	}
	~TScopedTweakable() { Tweakable.GetMutable() = Saved; }

private:
	TZRNTweakable<T>& Tweakable;
	T Saved;
};

/*
 * A controller and its hovering character at (0, 0, 200) looking along +X, seen from a camera
 * 400 behind it; its aim assist runs at High on a fresh asset. Targets stand on blocks of their
 * own (which count as the target for sight); walls are blocks.
 */
class FAimAssistTest : public FPlayerWorldTest
{
protected:
	virtual void SetUp() override
	{
		FPlayerWorldTest::SetUp();
		Character = HostCharacter();
		ASSERT_NE(Character, nullptr);
		Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		Character->SetActorLocation(FVector(0.f, 0.f, 200.f));
		Character->SetActorRotation(FRotator::ZeroRotator);
		Host->SetControlRotation(FRotator::ZeroRotator);
		AActor* CameraSpot = APlayerTestBlock::Spawn(World, FVector(-400.f, 0.f, 200.f), FVector(1.f));
		CameraSpot->SetActorEnableCollision(false);
		Host->PlayerCameraManager->SetViewTarget(CameraSpot);
		Data = NewObject<UAimAssistData>(Controller());
		AimAssist()->AimAssistDataHigh = Data;
		AimAssist()->SetAimAssistStrength(ESettingStrengthType::High);
		Step();
		// Back in place, and a frame standing still there, so the character has no speed.
		Character->SetActorLocation(FVector(0.f, 0.f, 200.f));
		Step();
	}

	ACorvainPlayerController* Controller() const { return Cast<ACorvainPlayerController>(Host); }
	UAimAssistComponent* AimAssist() const { return Controller()->GetAimAssistComponent(); }

	// A target on a small block of its own, begun play (so registered with every controller).
	template <typename T = UAimAssistTargetComponent>
	T* AddTarget(const FVector& Location)
	{
		APlayerTestBlock* Owner = APlayerTestBlock::Spawn(World, Location, FVector(30.f));
		T* Target = NewObject<T>(Owner);
		Target->SetupAttachment(Owner->GetRootComponent());
		Target->RegisterComponent();
		return Target;
	}

	void RemoveTarget(UAimAssistTargetComponent* Target) { Target->GetOwner()->Destroy(); }

	void Update(float Delta = DeltaSeconds) { AimAssist()->UpdateAimAssistTargets(Delta, Character); }

	APlayerTestCharacter* Character = nullptr;
	UAimAssistData* Data = nullptr;
};
