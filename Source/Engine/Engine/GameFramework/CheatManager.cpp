/*
 * Hands a local player over to a debug camera controller and back. The outer object decides the
 * direction: a manager whose outer is a debug camera controller can only switch the camera off,
 * and one inside another player controller can only switch it on. Switching on keeps the spawned
 * camera for reuse, and switching off reads the controller and player to restore from the camera
 * itself.
 */
#include "GameFramework/CheatManager.h"

#include "Engine/DebugCameraController.h"
#include "Engine/Player.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

DEFINE_LOG_CATEGORY_STATIC(LogCheatManager, Log, All);

UCheatManager::UCheatManager()
{
	DebugCameraControllerClass = ADebugCameraController::StaticClass();
}

UCheatManager::UCheatManager(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
	DebugCameraControllerClass = ADebugCameraController::StaticClass();
}

APlayerController* UCheatManager::GetPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}

void UCheatManager::EnableDebugCamera()
{
	APlayerController* Controller = GetPlayerController();
	// A null controller, from an outer of another class, leaves World null too, so the check below
	// returns before Controller is dereferenced.
	UWorld* World = Controller != nullptr ? Controller->GetWorld() : nullptr;
	// Only a controller that has the local player can hand it over; the camera itself cannot.
	if (World == nullptr || Controller->Player == nullptr || !Controller->IsLocalPlayerController() || Controller->IsA<ADebugCameraController>())
	{
		return;
	}
	// Spawns only on first use or after the earlier camera was destroyed.
	if (!IsValid(DebugCameraControllerRef))
	{
		UClass* Class = DebugCameraControllerClass.Get() != nullptr ? DebugCameraControllerClass.Get() : ADebugCameraController::StaticClass();
		FActorSpawnParameters Parameters;
		Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		DebugCameraControllerRef = World->SpawnActor<ADebugCameraController>(Class, Parameters);
		if (DebugCameraControllerRef == nullptr)
		{
			UE_LOG(LogCheatManager, Warning, TEXT("The debug camera controller %s could not be spawned"), *Class->GetName());
			return;
		}
	}
	if (DebugCameraControllerRef->IsActive())
	{
		return;
	}
	// Activation comes first, while the controller still holds its player; the switch then takes
	// the player away from it.
	DebugCameraControllerRef->OnActivate(Controller);
	Controller->Player->SwitchController(DebugCameraControllerRef);
}

void UCheatManager::DisableDebugCamera()
{
	ADebugCameraController* Camera = Cast<ADebugCameraController>(GetOuter());
	if (Camera == nullptr || !Camera->IsActive())
	{
		return;
	}
	APlayerController* Original = Camera->OriginalControllerRef;
	UPlayer* Player = Camera->OriginalPlayer;
	if (!IsValid(Original))
	{
		// Nothing to give the player back to: it stays with the camera, which lets go of its
		// spectator, so no pawn is left that belongs to nobody's game.
		UE_LOG(LogCheatManager, Warning, TEXT("Debug camera off: the controller it replaced is gone, the player is left without a pawn"));
		// The pawn is fetched before UnPossess, which clears the camera's link to it.
		if (APawn* Spectator = Camera->GetPawn())
		{
			Camera->UnPossess();
			Spectator->Destroy();
		}
		Camera->SetSpectatorPawn(nullptr);
		Camera->OnDeactivate(nullptr);
		return;
	}
	if (Player != nullptr)
	{
		Player->SwitchController(Original);
	}
	Camera->OnDeactivate(Original);
}

void UCheatManager::ToggleDebugCamera()
{
	// Tests the outer's class, not whether the camera is active, so toggling on an inactive camera
	// does nothing.
	if (Cast<ADebugCameraController>(GetOuter()) != nullptr)
	{
		DisableDebugCamera();
	}
	else
	{
		EnableDebugCamera();
	}
}
