// Visibility, collision and the player's modes: every reason to hide the character or switch its
// collision off votes under its own tag, and each mode undoes exactly what it did.
#include "Game/Player/PlayerCharacter.h"

#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayTags.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerGlitchComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace PlayerModeNames
{
	// Functions that share a tag cast the same vote: SetCollision and SetPlayModeActive both use
	// Collision, and SetWaitingForLevelGen hides through Visibility.
	const FName Visibility(TEXT("PlayerCharacterVisibility"));
	const FName CinematicVisibility(TEXT("PlayerCharacterCinematicVisibility"));
	const FName FPVisibility(TEXT("PlayerCharacterFPVisibility"));
	const FName LocalFPVisibility(TEXT("PlayerCharacterLocalFPVisibility"));
	const FName GlitchedVisibility(TEXT("PlayerCharacterGlitchedVisibility"));
	const FName Collision(TEXT("PlayerCharacterCollision"));
	const FName WaitingForLevelGen(TEXT("WaitingForLevelGen"));
	// This and the next are collision profile names, not vote tags, so they must match profiles in
	// the project's collision settings.
	const FName SpectatorProfile(TEXT("Spectator"));
	const FName LongInteractProfile(TEXT("PlayerLongInteract"));
}

// The vote is cast before the handler runs, since the handler reads the combined result. Voting
// visible under one tag can still leave the character hidden by another.
void APlayerCharacter::SetVisibilityByTag(FName Tag, bool bVisible)
{
	ActorControllerComponent->ModifyVisibilityByTag(Tag, bVisible);
	HandleVisibilityChanged();
}

void APlayerCharacter::HandleVisibilityChanged()
{
	if (UPlayerGlitchComponent* Glitch = FindComponentByClass<UPlayerGlitchComponent>())
	{
		Glitch->SetVisibility(IsVisible());
	}
	if (IsVisible())
	{
		RequestPendingSuit();
	}
	// Sent after every vote, even when the combined result is the same as before, so listeners
	// should ask IsVisible.
	OnVisibilityChangedEvent.Broadcast(this);
}

// A suit that could not be put on while the character was hidden, dead or out of play is asked
// for again once it may be.
void APlayerCharacter::RequestPendingSuit()
{
	if (RequestedSuitType != ESuitType::None)
	{
		RequestSuit(RequestedSuitType);
	}
}

void APlayerCharacter::SetCollisionByTag(FName Tag, bool bEnabled)
{
	ActorControllerComponent->ModifyCollisionEnabledByTag(Tag, bEnabled);
	// Enabling one tag is not enough: another may still hold the collision off, so the combined
	// state is asked before the suit is requested.
	if (bEnabled && IsCollisionEnabled())
	{
		RequestPendingSuit();
	}
}

const APlayerCharacter* APlayerCharacter::Defaults() const
{
	// GetClass gives the actual class, so values set in a derived Blueprint are the ones restored,
	// not those of the C++ base.
	return GetClass()->GetDefaultObject<APlayerCharacter>();
}

void APlayerCharacter::RestoreCapsuleProfile()
{
	const APlayerCharacter* Default = Defaults();
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (Capsule != nullptr && Default != nullptr && Default->GetCapsuleComponent() != nullptr)
	{
		Capsule->SetCollisionProfileName(Default->GetCapsuleComponent()->GetCollisionProfileName());
	}
}

// Ends the scan on this machine alone. The effects are popped through the handle that
// StartScanningLocal stored.
void APlayerCharacter::StopScanningLocal()
{
	CurrentPlayerStatus.bIsScanning = false;
	CurrentPlayerStatus.ScanningTarget = nullptr;
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ScanningEffectsHandle);
}

void APlayerCharacter::SetVisibility(bool bVisible)
{
	SetVisibilityByTag(PlayerModeNames::Visibility, bVisible);
}

void APlayerCharacter::SetCinematicVisibility(bool bVisible)
{
	SetVisibilityByTag(PlayerModeNames::CinematicVisibility, bVisible);
}

void APlayerCharacter::SetFirstPersonVisibility(bool bVisible)
{
	SetVisibilityByTag(PlayerModeNames::FPVisibility, bVisible);
}

void APlayerCharacter::SetLocalFirstPersonVisibility(bool bVisible)
{
	SetVisibilityByTag(PlayerModeNames::LocalFPVisibility, bVisible);
}

// The glitch shows its own proxy and asks for no suit while the character is hidden by it.
void APlayerCharacter::SetGlitchedVisibility(bool bVisible)
{
	// The vote goes past HandleVisibilityChanged, so the glitch component is not told of it, and
	// showing the character again requests no pending suit.
	ActorControllerComponent->ModifyVisibilityByTag(PlayerModeNames::GlitchedVisibility, bVisible);
	OnVisibilityChangedEvent.Broadcast(this);
}

bool APlayerCharacter::IsVisible() const
{
	return ActorControllerComponent->IsVisible();
}

bool APlayerCharacter::IsCollisionEnabled() const
{
	return ActorControllerComponent->IsCollisionEnabled();
}

void APlayerCharacter::SetCollision(bool bCollisionEnabled)
{
	SetCollisionByTag(PlayerModeNames::Collision, bCollisionEnabled);
}

void APlayerCharacter::SetPlayModeActive(bool bActive)
{
	Super::SetPlayModeActive(bActive);
	SetCollisionByTag(PlayerModeNames::Collision, bActive);
}

void APlayerCharacter::SetGlitchState(EPlayerGlitchState State, EPlayerGlitchTarget Target)
{
	if (UPlayerGlitchComponent* Glitch = FindComponentByClass<UPlayerGlitchComponent>())
	{
		Glitch->ChangeState(State, Target);
	}
}

// This swaps collision profiles on mesh and capsule instead of voting by tag. Switching back takes
// the profiles from the class defaults, so a profile set at run time in between is not brought
// back.
void APlayerCharacter::SetGlitchedCollision(bool bCollisionEnabled)
{
	const APlayerCharacter* Default = Defaults();
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		const USkeletalMeshComponent* DefaultMesh = Default != nullptr ? Default->GetMesh() : nullptr;
		if (!bCollisionEnabled)
		{
			CharacterMesh->SetCollisionProfileName(PlayerModeNames::LongInteractProfile);
		}
		else if (DefaultMesh != nullptr)
		{
			CharacterMesh->SetCollisionProfileName(DefaultMesh->GetCollisionProfileName());
		}
	}
	if (!bCollisionEnabled && GetCapsuleComponent() != nullptr)
	{
		GetCapsuleComponent()->SetCollisionProfileName(PlayerModeNames::LongInteractProfile);
	}
	else if (bCollisionEnabled)
	{
		RestoreCapsuleProfile();
	}
}

void APlayerCharacter::SetWaitingForLevelGen(bool bWaiting)
{
	// A repeated call changes nothing, so movement mode and collision are switched only on a real
	// change.
	if (bWaiting == bWaitingForLevelGen)
	{
		return;
	}
	const int32 Mode = PlayerConsoleVariables::CVarDisabledWhileWaitingForLevelGen.GetValueOnGameThread();
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	// A negative mode leaves only the flag below. Modes from 0 up stop movement and hide the
	// character; 1 also gives the capsule the spectator profile, and 2 instead votes its collision
	// off.
	if (Mode >= 0)
	{
		if (Movement != nullptr)
		{
			bWaiting ? Movement->SetMovementMode(MOVE_None) : Movement->SetDefaultMovementMode();
		}
		SetVisibility(!bWaiting);
		bWaitingDisabledMovement = bWaiting;
	}
	if (Mode == 1)
	{
		if (bWaiting && GetCapsuleComponent() != nullptr)
		{
			GetCapsuleComponent()->SetCollisionProfileName(PlayerModeNames::SpectatorProfile);
		}
		else if (!bWaiting)
		{
			RestoreCapsuleProfile();
		}
	}
	else if (Mode == 2)
	{
		ActorControllerComponent->ModifyCollisionEnabledByTag(PlayerModeNames::WaitingForLevelGen, !bWaiting);
	}
	// Updated before the suit is requested, so code called from there sees the wait as over. The
	// request that SetVisibility may have made above still ran with the old flag.
	bWaitingForLevelGen = bWaiting;
	if (!bWaiting)
	{
		RequestPendingSuit();
	}
}

// ---- Scanning: the interaction manager's discovery on the player

void APlayerCharacter::StartScanning(UDiscoverableComponent* Discoverable)
{
	// StartScanningLocal has the same test, but without this one a second call would still
	// broadcast the exit and send the multicast again.
	if (CurrentPlayerStatus.bIsScanning)
	{
		return;
	}
	TryAltFireToggleExit.Broadcast();
	StartScanningLocal(Discoverable);
	RequestScanningStateUpdateMulticast(Discoverable, true);
}

void APlayerCharacter::StartScanningLocal(UDiscoverableComponent* Discoverable)
{
	// A second push would overwrite the stored handle, and the first effects could no longer be
	// popped. The multicast comes in here directly, so the test is needed here too.
	if (CurrentPlayerStatus.bIsScanning)
	{
		return;
	}
	CurrentPlayerStatus.bIsScanning = true;
	CurrentPlayerStatus.ScanningTarget = Discoverable;
	ScanningEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, ScanningGameplayEffects, EGameplayEffectStackType::DefaultStack);
}

void APlayerCharacter::StopScanning(UDiscoverableComponent* Discoverable)
{
	// Applied here first and then sent to the others; the multicast skips the machine that owns
	// the character.
	StopScanningLocal();
	RequestScanningStateUpdateMulticast(Discoverable, false);
}

void APlayerCharacter::MulticastScanningStateUpdate_Implementation(UDiscoverableComponent* Discoverable, bool isStarting)
{
	// The machine that drives the character applied the change already.
	if (IsOwnedLocally())
	{
		return;
	}
	if (isStarting)
	{
		StartScanningLocal(Discoverable);
		return;
	}
	StopScanningLocal();
}

// ---- Queries

bool APlayerCharacter::IsVisibleToEnemies() const
{
	// Being hidden counts only where the character is locally controlled. On other machines a
	// hidden copy can still be seen by enemies, unless one of the other tests says no.
	if (!bCanBeSeenByEnemies || (IsLocallyControlled() && !IsVisible()) || bCinematicMode)
	{
		return false;
	}
	const UHealthComponent* Health = GetHealthComponent();
	if (!Health->IsAlive())
	{
		return false;
	}
	return !HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Player_InvisibleToEnemies);
}

bool APlayerCharacter::IsInCombat() const
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	// Without a valid enemy manager the answer is no combat. The const_cast is there because the
	// count takes a non-const player.
	return IsValid(Enemies) && Enemies->GetNumAggroedEnemies(const_cast<APlayerCharacter*>(this)) > 0;
}
