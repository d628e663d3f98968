// The controller's look input: scaled by the aim assist's friction, turned by its magnetism,
// the per-frame drive of the aim assist, and the camera's update.
#include "Game/Player/CorvainPlayerController.h"

#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Player/PlayerCharacter.h"

void ACorvainPlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	SetAudioListenerTransform();
	if (IsLocalController())
	{
		ApplyAimAssist(DeltaSeconds);
		UpdateRoomsPresentable();
		UpdateApplicationPauseState();
	}
	OpenPendingPeripheralDisconnectScreen();
	if (bFocusLostPending)
	{
		OnPlayerLostFocus();
	}
}

void ACorvainPlayerController::TickSecondary(float DeltaSeconds)
{
	Super::TickSecondary(DeltaSeconds);
	// Only the machine that controls the player chooses its targets. The host's copy of a remote
	// player's assist holds what that client sent (ServerApplyAimTarget): choosing again here
	// would overwrite the client's choice and share the targets' sight and tracking records
	// with the host's own player's assist.
	if (!IsLocalController())
	{
		return;
	}
	const APlayerCharacter* Character = Cast<APlayerCharacter>(GetPawn());
	if (Character != nullptr && IsValid(AimAssistComponent))
	{
		AimAssistComponent->UpdateAimAssistTargets(DeltaSeconds, Character);
	}
}

void ACorvainPlayerController::UpdateCameraManager(float DeltaSeconds)
{
	// Between pawns (a death, a level change) the view holds where it was; a benchmark flies
	// its own camera without one.
	const UCorvainGameInstance* GameInstance = GetWorld() != nullptr ? Cast<UCorvainGameInstance>(GetWorld()->GetGameInstance()) : nullptr;
	const UBenchmarkManager* Benchmark = GameInstance != nullptr ? GameInstance->GetBenchmarkManager() : nullptr;
	if (GetPawn() != nullptr || (Benchmark != nullptr && Benchmark->bIsInBenchmark))
	{
		Super::UpdateCameraManager(DeltaSeconds);
	}
}

void ACorvainPlayerController::ApplyAimAssist(float DeltaSeconds)
{
	const APlayerCharacter* Character = Cast<APlayerCharacter>(GetPawn());
	if (!IsValid(Character) || !IsValid(AimAssistComponent))
	{
		return;
	}
	const FRotator Turn = AimAssistComponent->ApplyAimAssist(DeltaSeconds, Character);
	RotationInput.Pitch += Turn.Pitch;
	RotationInput.Yaw += Turn.Yaw;
	RotationInput.Roll += Turn.Roll;
}

float ACorvainPlayerController::GetAimSpeedMultiplier() const
{
	return IsValid(AimAssistComponent) ? AimAssistComponent->GetCurrentAimSpeedMultiplier() : 1.f;
}

void ACorvainPlayerController::AddPitchInput(float Val)
{
	Super::AddPitchInput(Val * GetAimSpeedMultiplier());
}

void ACorvainPlayerController::AddYawInput(float Val)
{
	Super::AddYawInput(Val * GetAimSpeedMultiplier());
}

void ACorvainPlayerController::AddRollInput(float Val)
{
	Super::AddRollInput(Val * GetAimSpeedMultiplier());
}

void ACorvainPlayerController::PostProcessInput(const float DeltaTime, const bool bGamePaused)
{
	Super::PostProcessInput(DeltaTime, bGamePaused);
	LastRotationInput = RotationInput.GetNormalized();
	constexpr float TurnTolerance = 0.0001f;
	bIsMovingCamera = FMath::Abs(LastRotationInput.Pitch) > TurnTolerance || FMath::Abs(LastRotationInput.Yaw) > TurnTolerance || FMath::Abs(LastRotationInput.Roll) > TurnTolerance;
}

void ACorvainPlayerController::UpdateRotation(float DeltaTime)
{
	LookInputThisFrame = RotationInput;
	Super::UpdateRotation(DeltaTime);
}
