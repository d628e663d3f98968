/*
 * Flies a free camera by turning input axes into movement of a spectator pawn and rotation of the
 * controller. The axes are registered and bound when the input component is set up; the move
 * handlers each turn a value into a world direction and meet in AddMove, while turning and looking
 * go straight to the base controller. Movement does nothing until OnActivate has put a pawn in
 * place. OnDeactivate forgets the replaced controller but keeps the pawn, so a later activation
 * can move it instead of spawning another.
 */
#include "Engine/DebugCameraController.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Engine/Player.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/ObserverPawn.h"

DEFINE_LOG_CATEGORY_STATIC(LogDebugCamera, Log, All);

namespace
{
	// The camera's own axes, added to the input settings once so they exist whatever the
	// project maps: keys and sticks that fly, mouse and right stick that look.
	const FName MoveForwardAxis(TEXT("DebugCamera_MoveForward"));
	const FName MoveRightAxis(TEXT("DebugCamera_MoveRight"));
	const FName MoveUpAxis(TEXT("DebugCamera_MoveUp"));
	const FName TurnAxis(TEXT("DebugCamera_Turn"));
	const FName LookUpAxis(TEXT("DebugCamera_LookUp"));

	void AddDebugCameraAxisMappings()
	{
		// Shared by every camera in the process, so a second one does not add the mappings again.
		// It is set only once the settings object exists; a call that comes too early leaves the
		// next one free to try.
		static bool bAdded = false;
		UInputSettings* Settings = UInputSettings::GetInputSettings();
		if (bAdded || Settings == nullptr)
		{
			return;
		}
		bAdded = true;
		// Opposite keys share an axis with opposite scales: W alone gives 1, S alone gives -1, and
		// both held sum to 0.
		const FInputAxisKeyMapping Mappings[] = {
			{MoveForwardAxis, FKey(TEXT("W")), 1.f},
			{MoveForwardAxis, FKey(TEXT("S")), -1.f},
			{MoveForwardAxis, FKey(TEXT("Gamepad_LeftY")), 1.f},
			{MoveRightAxis, FKey(TEXT("D")), 1.f},
			{MoveRightAxis, FKey(TEXT("A")), -1.f},
			{MoveRightAxis, FKey(TEXT("Gamepad_LeftX")), 1.f},
			{MoveUpAxis, FKey(TEXT("E")), 1.f},
			{MoveUpAxis, FKey(TEXT("Q")), -1.f},
			{TurnAxis, FKey(TEXT("MouseX")), 1.f},
			{TurnAxis, FKey(TEXT("Gamepad_RightX")), 1.f},
			{LookUpAxis, FKey(TEXT("MouseY")), -1.f},
			{LookUpAxis, FKey(TEXT("Gamepad_RightY")), -1.f},
		};
		for (const FInputAxisKeyMapping& Mapping : Mappings)
		{
			Settings->AddAxisMapping(Mapping);
		}
	}
}

ADebugCameraController::ADebugCameraController() = default;

ADebugCameraController::ADebugCameraController(const FObjectInitializer& ObjectInitializer)
	: APlayerController(ObjectInitializer)
{
}

void ADebugCameraController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Only a cheat spawns the camera, and its console must be able to switch it off again.
	AddCheats(true);
}

void ADebugCameraController::SetupInputComponent()
{
	Super::SetupInputComponent();
	AddDebugCameraAxisMappings();
	if (PlayerInput != nullptr)
	{
		// Key maps built earlier lack the axes just added, so the rebuild has to follow the
		// registration or the bindings below would get no input.
		PlayerInput->ForceRebuildingKeyMaps(true);
	}
	InputComponent->BindAxis(MoveForwardAxis, this, &ADebugCameraController::MoveForward);
	InputComponent->BindAxis(MoveRightAxis, this, &ADebugCameraController::MoveRight);
	InputComponent->BindAxis(MoveUpAxis, this, &ADebugCameraController::MoveUp);
	// The template argument is spelled out because the method belongs to the base class while
	// "this" is the derived type; deduction would find two different classes.
	InputComponent->BindAxis<APlayerController>(TurnAxis, this, &APlayerController::AddYawInput);
	InputComponent->BindAxis<APlayerController>(LookUpAxis, this, &APlayerController::AddPitchInput);
}

void ADebugCameraController::MoveForward(float Value)
{
	// Pitch counts: with the view tilted down, forward also loses height.
	AddMove(FRotationMatrix(GetControlRotation()).GetScaledAxis(EAxis::X), Value);
}

void ADebugCameraController::MoveRight(float Value)
{
	AddMove(FRotationMatrix(GetControlRotation()).GetScaledAxis(EAxis::Y), Value);
}

void ADebugCameraController::MoveUp(float Value)
{
	// World up, not the camera's, so rising stays vertical however the view is tilted.
	AddMove(FVector::UpVector, Value);
}

void ADebugCameraController::AddMove(const FVector& Direction, float Value)
{
	// Bound axes report every frame, mostly 0 when nothing is held, and there may be no pawn
	// before the first activation.
	if (SpectatorPawn != nullptr && Value != 0.f)
	{
		SpectatorPawn->AddMovementInput(Direction, Value);
	}
}

ASpectatorPawn* ADebugCameraController::SpawnSpectatorPawnAt(const FVector& Location, const FRotator& Rotation)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	// The view point can lie inside or against geometry, where a collision check could refuse the
	// spawn and leave the camera without a pawn.
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return World->SpawnActor<ASpectatorPawn>(ASpectatorPawn::StaticClass(), Location, Rotation, Parameters);
}

void ADebugCameraController::OnActivate(APlayerController* OriginalPC)
{
	OriginalControllerRef = OriginalPC;
	OriginalPlayer = OriginalPC != nullptr ? OriginalPC->Player : nullptr;
	FVector Location = GetActorLocation();
	FRotator Rotation = GetControlRotation();
	if (OriginalPC != nullptr)
	{
		if (OriginalPC->PlayerCameraManager != nullptr)
		{
			// The camera manager comes first since the view can be away from the pawn's eyes, as
			// in third person. Without a replaced controller, this controller's own location and
			// rotation stand.
			Location = OriginalPC->PlayerCameraManager->GetCameraLocation();
			Rotation = OriginalPC->PlayerCameraManager->GetCameraRotation();
		}
		else
		{
			OriginalPC->GetActorEyesViewPoint(Location, Rotation);
		}
	}
	if (!IsValid(SpectatorPawn))
	{
		SpectatorPawn = nullptr;
		SetSpectatorPawn(SpawnSpectatorPawnAt(Location, Rotation));
	}
	else
	{
		// The last argument skips the collision check, so the kept pawn reaches the view point
		// even where geometry blocks it.
		SpectatorPawn->TeleportTo(Location, Rotation, false, true);
		SetSpectatorPawn(SpectatorPawn);
	}
	// Comes after possession, so the view ends at the rotation read above whatever possessing did
	// to it.
	SetControlRotation(Rotation);
	bActive = true;
	UE_LOG(LogDebugCamera, Log, TEXT("Debug camera active at (%.0f, %.0f, %.0f) in place of %s"), Location.X, Location.Y, Location.Z,
		OriginalPC != nullptr ? *OriginalPC->GetName() : TEXT("no controller"));
}

void ADebugCameraController::OnDeactivate(APlayerController* RestoredPC)
{
	bActive = false;
	OriginalControllerRef = nullptr;
	OriginalPlayer = nullptr;
	if (PlayerInput != nullptr)
	{
		// The release of a key held during the switch goes to the other controller; without the
		// flush it would still count as pressed here at the next activation.
		PlayerInput->FlushPressedKeys();
	}
	if (RestoredPC != nullptr)
	{
		UE_LOG(LogDebugCamera, Log, TEXT("Debug camera off; the player is back with %s"), *RestoredPC->GetName());
	}
	else
	{
		UE_LOG(LogDebugCamera, Log, TEXT("Debug camera off; the player stays with the camera, without a pawn"));
	}
}

void ADebugCameraController::SetSpectatorPawn(ASpectatorPawn* NewSpectatorPawn)
{
	SpectatorPawn = NewSpectatorPawn;
	// Reactivating with the kept pawn skips possession if it is still controlled, but the view
	// target is set again either way.
	if (SpectatorPawn != nullptr && GetPawn() != SpectatorPawn)
	{
		Possess(SpectatorPawn);
	}
	if (SpectatorPawn != nullptr)
	{
		SetViewTarget(SpectatorPawn);
	}
}
