/*
 * Switches a pawn's first-person presentation on and off with its possession. OnPossessed saves
 * the camera limits, narrows the pitch and activates; OnUnPossessed puts the limits back and
 * deactivates, and EndPlay deactivates once more for a pawn removed while still active.
 * bFirstPersonActive turns repeated calls into no-ops, so these paths may overlap. The input gates
 * combine a lock count kept here with the state of CachedController, while the authority's Tick
 * follows the pawn from room to room.
 */
#include "Game/Player/FirstPersonPlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SoftCollisionComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTagContainer.h"
#include "KZWParticleBlueprintLibrary.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNPlayerCameraManager.h"

namespace FirstPersonCharacter
{
	// Activation and deactivation must pass the same name, or the removal finds nothing and the
	// particle mode stays on.
	const FName ModeRequester(TEXT("FirstPersonPlayerCharacter"));
	const FName ParticleModeGlobal(TEXT("First_Person_Mode"));
	const FName CameraTagName(TEXT("Camera.Modifiers.FirstPerson"));
	// The player damage target of the health component's accepted targets.
	constexpr uint8 PlayerDamageTarget = 1;

	AZRNPlayerCameraManager* CameraManagerOf(const AController* Controller)
	{
		const APlayerController* Player = Cast<APlayerController>(Controller);
		return Player != nullptr ? Cast<AZRNPlayerCameraManager>(Player->PlayerCameraManager) : nullptr;
	}

	void SetCameraTag(const UObject* WorldContext, bool bAdd)
	{
		AZRNPlayerCameraManager* Camera = Cast<AZRNPlayerCameraManager>(UZRNGameBlueprintLibrary::GetLocalCameraManager(WorldContext));
		// With false, an unregistered tag comes back invalid instead of raising an error, and the
		// check below then leaves the camera alone.
		const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(CameraTagName, false);
		if (Camera == nullptr || !Tag.IsValid())
		{
			return;
		}
		// RemoveTag returns a bool and AddTag nothing; the cast makes both branches void, as the
		// conditional operator requires.
		bAdd ? Camera->CameraTags.AddTag(Tag) : static_cast<void>(Camera->CameraTags.RemoveTag(Tag));
	}
}

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter()
	: AFirstPersonPlayerCharacter(FObjectInitializer::Get())
{
}

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->InitCapsuleSize(55.f, 96.f);
	}
	UHealthComponent* Health = GetHealthComponent();
	Health->AcceptedDamageTarget = FirstPersonCharacter::PlayerDamageTarget;
	Health->bIntegerHealth = true;
	// The player's machine moves this pawn; the host takes its moves within what it could walk.
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->bTransformIsClientAuthorative = true;
	}
	SetReplicateMovement(false);
	bCanBeDamaged = false;
}

void AFirstPersonPlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
	// The first-person pawn walks by its movement alone and pushes no one softly.
	if (RootMotionMovementComponent != nullptr)
	{
		RootMotionMovementComponent->Deactivate();
	}
	if (USoftCollisionComponent* SoftCollision = FindComponentByClass<USoftCollisionComponent>())
	{
		SoftCollision->Deactivate();
	}
}

void AFirstPersonPlayerCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (HasAuthority())
	{
		UpdateRoom();
	}
	UpdatePlayerMaterialParameters(DeltaSeconds);
}

void AFirstPersonPlayerCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Covers a pawn destroyed without being unpossessed first; after OnUnPossessed this returns at
	// once.
	DeactivateFirstPerson();
	Super::EndPlay(EndPlayReason);
}

void AFirstPersonPlayerCharacter::HUDMenuOpened(UClass* MenuClass)
{
	OnFireReleased();
	OnInteractReleased();
	BP_HUDMenuOpened();
}

// ---- Possession

void AFirstPersonPlayerCharacter::OnPossessed()
{
	// The base registers a partner's pawn with the HUD and stops there; this pawn goes on.
	Super::OnPossessed();
	// Without a matching camera manager the limits are left alone, but activation below still
	// runs.
	if (AZRNPlayerCameraManager* Camera = FirstPersonCharacter::CameraManagerOf(GetController()))
	{
		SavedViewPitchMin = Camera->ViewPitchMin;
		SavedViewPitchMax = Camera->ViewPitchMax;
		Camera->ViewPitchMin = CameraPitchMin;
		Camera->ViewPitchMax = CameraPitchMax;
		SavedViewYawMin = Camera->ViewYawMin;
		SavedViewYawMax = Camera->ViewYawMax;
		// Guards the restore: without it, a pawn that never saved would write its zero defaults as
		// limits and pin the view.
		bCameraLimitsSaved = true;
	}
	ActivateFirstPerson();
}

void AFirstPersonPlayerCharacter::OnUnPossessed()
{
	AZRNPlayerCameraManager* Camera = FirstPersonCharacter::CameraManagerOf(CachedController);
	if (Camera != nullptr && bCameraLimitsSaved)
	{
		Camera->ViewPitchMin = SavedViewPitchMin;
		Camera->ViewPitchMax = SavedViewPitchMax;
		Camera->ViewYawMin = SavedViewYawMin;
		Camera->ViewYawMax = SavedViewYawMax;
		bCameraLimitsSaved = false;
	}
	DeactivateFirstPerson();
	Super::OnUnPossessed();
}

// ---- First person on and off

void AFirstPersonPlayerCharacter::ActivateFirstPerson()
{
	if (bFirstPersonActive)
	{
		return;
	}
	// Set before the Blueprint event, so a call back into this method from there returns at the
	// guard.
	bFirstPersonActive = true;
	if (IsOwnedLocally())
	{
		FirstPersonCharacter::SetCameraTag(this, true);
	}
	SetVisibility(true);
	SetKZWFirstPersonModeActive(true, FirstPersonCharacter::ModeRequester);
	BP_ActivateFirstPerson();
}

void AFirstPersonPlayerCharacter::DeactivateFirstPerson()
{
	if (!bFirstPersonActive)
	{
		return;
	}
	bFirstPersonActive = false;
	if (IsOwnedLocally())
	{
		FirstPersonCharacter::SetCameraTag(this, false);
	}
	SetKZWFirstPersonModeActive(false, FirstPersonCharacter::ModeRequester);
	BP_DeactivateFirstPerson();
}

// The global follows the number of distinct names, not of calls. If A and B both switch on and A
// switches off, one name is left and the value stays 1; only when B leaves too does it become 0.
void AFirstPersonPlayerCharacter::SetKZWFirstPersonModeActive(bool bNewActive, FName Tag)
{
	// A requester asking again for what it holds changes nothing, not even the global.
	if (bNewActive)
	{
		bool bHeld = false;
		FirstPersonModeRequesters.Add(Tag, &bHeld);
		if (bHeld)
		{
			return;
		}
	}
	else if (FirstPersonModeRequesters.Remove(Tag) == 0)
	{
		return;
	}
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalInt(this, FirstPersonCharacter::ParticleModeGlobal, FirstPersonModeRequesters.Num() > 0 ? 1 : 0);
}

APawn* AFirstPersonPlayerCharacter::DestroyAndReturnToPreviousCharacter()
{
	ACorvainPlayerController* Controller = CachedController;
	// Fetched before the teardown, so the returned pawn does not depend on what the controller
	// still holds afterwards.
	APawn* ThirdPerson = Controller != nullptr ? Controller->GetThirdPersonPawn() : nullptr;
	if (Controller != nullptr)
	{
		Controller->DestroyFirstPersonPawn();
	}
	Destroy();
	return ThirdPerson;
}

AFirstPersonPlayerCharacter* AFirstPersonPlayerCharacter::SpawnAndPossessFirstPersonPlayerCharacter(ACorvainPlayerController* OwnerController, const FTransform& SpawnTransform,
	TSubclassOf<AFirstPersonPlayerCharacter> CharacterClass)
{
	const UClass* Class = CharacterClass.Get();
	if (Class == nullptr || !Class->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()) || !IsValid(OwnerController))
	{
		return nullptr;
	}
	OwnerController->SpawnAndPossessFirstPersonPawn();
	// Read back from the controller, so CharacterClass does not decide the type of the result,
	// which is null if no pawn came of the call.
	return OwnerController->GetFirstPersonPawn();
}

// ---- Movement, look and interaction gates

void AFirstPersonPlayerCharacter::SetMovementEnabledCounted(bool bEnabled)
{
	// Two false calls and one true leave a count of 1, still locked. The floor at 0 keeps a
	// surplus true from cancelling a later false: without it the count would go to -1, then back
	// to 0, and the lock would have no effect.
	MovementLockCount = bEnabled ? FMath::Max(MovementLockCount - 1, 0) : MovementLockCount + 1;
}

bool AFirstPersonPlayerCharacter::IsMovementEnabled() const
{
	// Without a controller the lock count alone decides.
	return MovementLockCount <= 0 && (CachedController == nullptr || !CachedController->IsMoveInputIgnored());
}

bool AFirstPersonPlayerCharacter::IsLookEnabled() const
{
	return CachedController == nullptr || !CachedController->IsLookInputIgnored();
}

bool AFirstPersonPlayerCharacter::IsInteractEnabled() const
{
	// The controller's engine cinematic mode is what holds a player's interaction.
	return CachedController == nullptr || !CachedController->IsInEngineCinematicMode();
}

void AFirstPersonPlayerCharacter::SetMeshCastHiddenShadow(USkeletalMeshComponent* SkeletalMeshComp, bool bNewCastHiddenShadow)
{
	if (IsValid(SkeletalMeshComp) && SkeletalMeshComp->bCastHiddenShadow != bNewCastHiddenShadow)
	{
		// The flag is assigned directly, so the render state has to be marked dirty for the
		// renderer to pick it up; the comparison above spares that rebuild when nothing changes.
		SkeletalMeshComp->bCastHiddenShadow = bNewCastHiddenShadow;
		SkeletalMeshComp->MarkRenderStateDirty();
	}
}

bool AFirstPersonPlayerCharacter::GetFirstPersonDLCSuitToggle() const
{
	return PlayerConsoleVariables::CVarToggleFirstPersonDLCSuit.GetValueOnGameThread();
}

// ---- Rooms

void AFirstPersonPlayerCharacter::UpdateRoom()
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	const int32 Room = Map->GetPositionRoomIndex(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, MyCurrentRoomIndex);
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	// A position in no room (-1) keeps the last index, so going from room 3 to none and back to 3
	// activates nothing again.
	if (Room == MyCurrentRoomIndex || Room == -1 || !IsValid(Activation))
	{
		return;
	}
	// Stored only once a valid manager is at hand; until then the change stays pending and the
	// next Tick tries again.
	MyCurrentRoomIndex = Room;
	Activation->ActivateRoom(this, Room, ERoomActivationEventType::PlayerActivation);
}
