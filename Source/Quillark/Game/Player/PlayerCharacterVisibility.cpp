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
	const FName Visibility(TEXT("PlayerCharacterVisibility"));
	const FName CinematicVisibility(TEXT("PlayerCharacterCinematicVisibility"));
	const FName FPVisibility(TEXT("PlayerCharacterFPVisibility"));
	const FName LocalFPVisibility(TEXT("PlayerCharacterLocalFPVisibility"));
	const FName GlitchedVisibility(TEXT("PlayerCharacterGlitchedVisibility"));
	const FName Collision(TEXT("PlayerCharacterCollision"));
	const FName WaitingForLevelGen(TEXT("WaitingForLevelGen"));
	const FName SpectatorProfile(TEXT("Spectator"));
	const FName LongInteractProfile(TEXT("PlayerLongInteract"));
}

// The modes' steps that need no place in the class.
struct FPlayerModeSteps
{
	// The scan's own start on this machine: the status and the scanning effects.
	static void StartScanningLocal(APlayerCharacter& Player, UDiscoverableComponent* Discoverable);
	static void SetVisibilityByTag(APlayerCharacter& Player, FName Tag, bool bVisible)
	{
		if (Player.ActorControllerComponent != nullptr)
		{
			Player.ActorControllerComponent->ModifyVisibilityByTag(Tag, bVisible);
		}
		HandleVisibilityChanged(Player);
	}

	static void HandleVisibilityChanged(APlayerCharacter& Player)
	{
		if (UPlayerGlitchComponent* Glitch = Player.FindComponentByClass<UPlayerGlitchComponent>())
		{
			Glitch->SetVisibility(Player.IsVisible());
		}
		if (Player.IsVisible())
		{
			RequestPendingSuit(Player);
		}
		Player.OnVisibilityChangedEvent.Broadcast(&Player);
	}

	// A suit that could not be put on while the character was hidden, dead or out of play is asked
	// for again once it may be.
	static void RequestPendingSuit(APlayerCharacter& Player)
	{
		if (Player.RequestedSuitType != ESuitType::None)
		{
			Player.RequestSuit(Player.RequestedSuitType);
		}
	}

	static void SetCollisionByTag(APlayerCharacter& Player, FName Tag, bool bEnabled)
	{
		if (Player.ActorControllerComponent != nullptr)
		{
			Player.ActorControllerComponent->ModifyCollisionEnabledByTag(Tag, bEnabled);
		}
		if (bEnabled && Player.IsCollisionEnabled())
		{
			RequestPendingSuit(Player);
		}
	}

	static const APlayerCharacter* Defaults(const APlayerCharacter& Player)
	{
		return Player.GetClass()->GetDefaultObject<APlayerCharacter>();
	}

	static void RestoreCapsuleProfile(APlayerCharacter& Player)
	{
		const APlayerCharacter* Default = Defaults(Player);
		UCapsuleComponent* Capsule = Player.GetCapsuleComponent();
		if (Capsule != nullptr && Default != nullptr && Default->GetCapsuleComponent() != nullptr)
		{
			Capsule->SetCollisionProfileName(Default->GetCapsuleComponent()->GetCollisionProfileName());
		}
	}

	static void StopScanningLocal(APlayerCharacter& Player)
	{
		Player.CurrentPlayerStatus.bIsScanning = false;
		Player.CurrentPlayerStatus.ScanningTarget = nullptr;
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Player.ScanningEffectsHandle);
	}
};

void APlayerCharacter::SetVisibility(bool bVisible)
{
	FPlayerModeSteps::SetVisibilityByTag(*this, PlayerModeNames::Visibility, bVisible);
}

void APlayerCharacter::SetCinematicVisibility(bool bVisible)
{
	FPlayerModeSteps::SetVisibilityByTag(*this, PlayerModeNames::CinematicVisibility, bVisible);
}

void APlayerCharacter::SetFirstPersonVisibility(bool bVisible)
{
	FPlayerModeSteps::SetVisibilityByTag(*this, PlayerModeNames::FPVisibility, bVisible);
}

void APlayerCharacter::SetLocalFirstPersonVisibility(bool bVisible)
{
	FPlayerModeSteps::SetVisibilityByTag(*this, PlayerModeNames::LocalFPVisibility, bVisible);
}

// The glitch shows its own proxy and asks for no suit while the character is hidden by it.
void APlayerCharacter::SetGlitchedVisibility(bool bVisible)
{
	if (ActorControllerComponent != nullptr)
	{
		ActorControllerComponent->ModifyVisibilityByTag(PlayerModeNames::GlitchedVisibility, bVisible);
	}
	OnVisibilityChangedEvent.Broadcast(this);
}

bool APlayerCharacter::IsVisible() const
{
	return ActorControllerComponent == nullptr || ActorControllerComponent->IsVisible();
}

bool APlayerCharacter::IsCollisionEnabled() const
{
	return ActorControllerComponent == nullptr || ActorControllerComponent->IsCollisionEnabled();
}

void APlayerCharacter::SetCollision(bool bCollisionEnabled)
{
	FPlayerModeSteps::SetCollisionByTag(*this, PlayerModeNames::Collision, bCollisionEnabled);
}

void APlayerCharacter::SetPlayModeActive(bool bActive)
{
	Super::SetPlayModeActive(bActive);
	FPlayerModeSteps::SetCollisionByTag(*this, PlayerModeNames::Collision, bActive);
}

void APlayerCharacter::SetGlitchState(EPlayerGlitchState State, EPlayerGlitchTarget Target)
{
	if (UPlayerGlitchComponent* Glitch = FindComponentByClass<UPlayerGlitchComponent>())
	{
		Glitch->ChangeState(State, Target);
	}
}

void APlayerCharacter::SetGlitchedCollision(bool bCollisionEnabled)
{
	const APlayerCharacter* Default = FPlayerModeSteps::Defaults(*this);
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
		FPlayerModeSteps::RestoreCapsuleProfile(*this);
	}
}

void APlayerCharacter::SetWaitingForLevelGen(bool bWaiting)
{
	if (bWaiting == bWaitingForLevelGen)
	{
		return;
	}
	const int32 Mode = PlayerConsoleVariables::CVarDisabledWhileWaitingForLevelGen.GetValueOnGameThread();
	UCharacterMovementComponent* Movement = GetCharacterMovement();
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
			FPlayerModeSteps::RestoreCapsuleProfile(*this);
		}
	}
	else if (Mode == 2 && ActorControllerComponent != nullptr)
	{
		ActorControllerComponent->ModifyCollisionEnabledByTag(PlayerModeNames::WaitingForLevelGen, !bWaiting);
	}
	bWaitingForLevelGen = bWaiting;
	if (!bWaiting)
	{
		FPlayerModeSteps::RequestPendingSuit(*this);
	}
}

// ---- Scanning: the interaction manager's discovery on the player

void APlayerCharacter::StartScanning(UDiscoverableComponent* Discoverable)
{
	if (CurrentPlayerStatus.bIsScanning)
	{
		return;
	}
	TryAltFireToggleExit.Broadcast();
	FPlayerModeSteps::StartScanningLocal(*this, Discoverable);
	RequestScanningStateUpdateMulticast(Discoverable, true);
}

void FPlayerModeSteps::StartScanningLocal(APlayerCharacter& Player, UDiscoverableComponent* Discoverable)
{
	if (Player.CurrentPlayerStatus.bIsScanning)
	{
		return;
	}
	Player.CurrentPlayerStatus.bIsScanning = true;
	Player.CurrentPlayerStatus.ScanningTarget = Discoverable;
	Player.ScanningEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(&Player, Player.ScanningGameplayEffects, EGameplayEffectStackType::DefaultStack);
}

void APlayerCharacter::StopScanning(UDiscoverableComponent* Discoverable)
{
	FPlayerModeSteps::StopScanningLocal(*this);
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
		FPlayerModeSteps::StartScanningLocal(*this, Discoverable);
		return;
	}
	FPlayerModeSteps::StopScanningLocal(*this);
}

// ---- Queries

bool APlayerCharacter::IsVisibleToEnemies() const
{
	if (!bCanBeSeenByEnemies || (IsLocallyControlled() && !IsVisible()) || bCinematicMode)
	{
		return false;
	}
	const UHealthComponent* Health = GetHealthComponent();
	if (Health != nullptr && !Health->IsAlive())
	{
		return false;
	}
	return !HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Player_InvisibleToEnemies);
}

bool APlayerCharacter::IsInCombat() const
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	return IsValid(Enemies) && Enemies->GetNumAggroedEnemies(const_cast<APlayerCharacter*>(this)) > 0;
}
