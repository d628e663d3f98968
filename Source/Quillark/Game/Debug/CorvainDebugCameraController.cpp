/*
 * Flies a debug camera in place of the player's controller and adapts the game around it.
 * Activation saves the stick dead zones from the shared input settings, overwrites them and tells
 * the room activation manager; deactivation undoes both, so the two must come in pairs. While it
 * flies, the camera can hop between tracked enemies or bring the player's pawn to itself, both
 * through the controller reference that the base class keeps.
 */
#include "Game/Debug/CorvainDebugCameraController.h"

#include "Components/InputComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/ObserverPawn.h"
#include "GameFramework/WorldSettings.h"

namespace
{
// A stick flies the camera steadily however the player set its dead zone.
constexpr float DebugCameraDeadZone = 0.25f;
constexpr float EnemySnapHeight = 600.f;

// Gives null when there is no game state, and then activation and deactivation skip the room step.
URadudRoomActivationManager* GetRoomActivationManager(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->GetRoomActivationManager() : nullptr;
}
}

ACorvainDebugCameraController::ACorvainDebugCameraController()
{
	// The cheat commands stay at hand while the camera flies.
	CheatClass = UCorvainCheatManager::StaticClass();
}

ACorvainDebugCameraController::ACorvainDebugCameraController(const FObjectInitializer& ObjectInitializer)
	: ADebugCameraController(ObjectInitializer)
{
	CheatClass = UCorvainCheatManager::StaticClass();
}

ACorvainDebugCameraController::~ACorvainDebugCameraController() = default;

// The result indexes SavedAxisDeadZones, so this list and that array must keep the same length;
// INDEX_NONE has to be ruled out before use.
int32 ACorvainDebugCameraController::GetDeadzoneIndex(FName AxisKeyName)
{
	static const FName StickAxes[] = {TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY"), TEXT("Gamepad_RightX"), TEXT("Gamepad_RightY")};
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(StickAxes)); ++Index)
	{
		if (StickAxes[Index] == AxisKeyName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void ACorvainDebugCameraController::SetupInputComponent()
{
	Super::SetupInputComponent();
	FInputActionBinding& Cycle = InputComponent->BindAction(TEXT("DebugCameraCycleEnemies"), IE_Pressed, this, &ACorvainDebugCameraController::SnapCameraToEnemyInRoom);
	// The press is consumed here and goes no further down the input stack, and the binding does
	// not fire while the game is paused.
	Cycle.bConsumeInput = true;
	Cycle.bExecuteWhenPaused = false;
}

void ACorvainDebugCameraController::SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn)
{
	Super::SetSpectatorPawn(NewSpectatorPawn);
	const UWorld* World = GetWorld();
	const AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings() : nullptr;
	ASpectatorPawn* Spectator = GetSpectatorPawn();
	// A dilation of zero is kept out of the division below.
	if (Spectator != nullptr && Settings != nullptr && Settings->GetEffectiveTimeDilation() > 0.f)
	{
		// An actor's own dilation multiplies the world's, so the inverse cancels it: at a world
		// dilation of 0.25 the spectator gets 4, and 0.25 * 4 is 1.
		Spectator->CustomTimeDilation = 1.f / Settings->GetEffectiveTimeDilation();
	}
}

void ACorvainDebugCameraController::OnActivate(APlayerController* OriginalPC)
{
	Super::OnActivate(OriginalPC);
	if (UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (FInputAxisConfigEntry& Entry : Settings->AxisConfig)
		{
			const int32 Index = GetDeadzoneIndex(Entry.AxisKeyName);
			if (Index != INDEX_NONE)
			{
				// The old value must be saved before it is overwritten. A second activation
				// without a deactivation between them would save 0.25 as the player's own setting.
				SavedAxisDeadZones[Index] = Entry.AxisProperties.DeadZone;
				Entry.AxisProperties.DeadZone = DebugCameraDeadZone;
			}
		}
		// Changed axis entries reach the players' input only when the key maps are rebuilt.
		Settings->ForceRebuildKeymaps();
	}
	if (URadudRoomActivationManager* Activation = GetRoomActivationManager(this))
	{
		Activation->SetDebugCameraEnabled(this, true);
	}
}

void ACorvainDebugCameraController::OnDeactivate(APlayerController* RestoredPC)
{
	Super::OnDeactivate(RestoredPC);
	if (UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (FInputAxisConfigEntry& Entry : Settings->AxisConfig)
		{
			const int32 Index = GetDeadzoneIndex(Entry.AxisKeyName);
			if (Index != INDEX_NONE)
			{
				Entry.AxisProperties.DeadZone = SavedAxisDeadZones[Index];
			}
		}
		Settings->ForceRebuildKeymaps();
	}
	if (URadudRoomActivationManager* Activation = GetRoomActivationManager(this))
	{
		Activation->SetDebugCameraEnabled(this, false);
	}
}

void ACorvainDebugCameraController::SnapCameraToEnemyInRoom()
{
	ASpectatorPawn* Spectator = GetSpectatorPawn();
	const AEnemyManager* Manager = AEnemyManager::Get(this);
	// The hop needs the replaced controller, so it does nothing unless the camera has taken over
	// from one.
	if (!IsValid(OriginalControllerRef) || !IsValid(Spectator) || !IsValid(Manager))
	{
		return;
	}
	// Every live enemy the manager tracks, whatever its room: one on its way out of the world
	// would put the camera where nothing is. Counted, then walked to the one due: no list made.
	const TArray<AEnemyBase*>& Tracked = Manager->GetEnemies();
	int32 Live = 0;
	for (const AEnemyBase* Each : Tracked)
	{
		Live += IsValid(Each) ? 1 : 0;
	}
	if (Live == 0)
	{
		return;
	}
	// The index keeps growing and the remainder brings it into range even when the number of
	// enemies changes: index 7 with 3 alive skips 1 and lands on the second.
	int32 Skip = EnemyCycleIndex % Live;
	++EnemyCycleIndex;
	const AEnemyBase* Enemy = nullptr;
	for (const AEnemyBase* Each : Tracked)
	{
		// Skip is counted down only for valid enemies, since the first test stops the second for
		// the others.
		if (IsValid(Each) && Skip-- == 0)
		{
			Enemy = Each;
			break;
		}
	}
	if (Enemy == nullptr)
	{
		return;
	}
	// The last argument turns off the fit check, so the camera arrives even where something is in
	// the way.
	Spectator->TeleportTo(Enemy->GetActorLocation() + FVector::UpVector * EnemySnapHeight, Enemy->GetActorRotation(), false, true);
}

void ACorvainDebugCameraController::TeleportPlayerToCamera()
{
	const ASpectatorPawn* Spectator = GetSpectatorPawn();
	APawn* PlayerPawn = IsValid(OriginalControllerRef) ? OriginalControllerRef->GetPawn() : nullptr;
	if (!IsValid(PlayerPawn) || !IsValid(Spectator))
	{
		return;
	}
	// Here too the fit check is off: the pawn lands exactly at the camera, even inside geometry.
	PlayerPawn->TeleportTo(Spectator->GetActorLocation(), Spectator->GetActorRotation(), false, true);
}
