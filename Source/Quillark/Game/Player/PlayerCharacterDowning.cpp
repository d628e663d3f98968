// The player's downed state, its effects and the revive's flags.
#include "Game/Player/PlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "Perception/AIPerceptionSystem.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// What a revive forbids the reviver; the bits are the revive's own, whatever else forbids them.
	constexpr ECharacterControlFlags ReviveControlFlags =
		static_cast<ECharacterControlFlags>(static_cast<uint8>(ECharacterControlFlags::DisableMovement) | static_cast<uint8>(ECharacterControlFlags::DisableWeaponUsage));
}

// The downed state's effects on this machine, in their order; a friend of the character.
struct FPlayerDowningSteps
{
	static void SpawnReviveInteractor(APlayerCharacter& Player);
	static void ApplyDownedEffects(APlayerCharacter& Player, bool bDowned);
	static void SetReviveControlFlags(APlayerCharacter& Player, bool bReviving);
	// The host's check of a client's revive relation; false refuses (and logs) it.
	static bool IsReviveRelationAllowed(APlayerCharacter& Player, bool IsReviving, const APlayerCharacter* ToRevive, float Progress, float ProgressRate);
};

void APlayerCharacter::SetDownedState(EDownedState DownState)
{
	OnDownedStateAboutToBeChanged.Broadcast(DownState);
	DownedState = DownState;
	if (!bIsBeingRevived)
	{
		BeingRevivedByCharacter = nullptr;
	}
	if (DownState != EDownedState::Alive)
	{
		FPlayerDowningSteps::SpawnReviveInteractor(*this);
	}
	FPlayerDowningSteps::ApplyDownedEffects(*this, DownState != EDownedState::Alive);
	const bool bIsDowned = IsDownedState(DownState);
	if (IsValid(ReviveInteractor))
	{
		ReviveInteractor->SetActorTransform(GetActorTransform());
		ReviveInteractor->SetActive(bIsDowned);
	}
	if (DownState == EDownedState::Reviving)
	{
		for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
		{
			APlayerCharacter* Other = *It;
			if (IsValid(Other))
			{
				Other->ReviveProgress = 0.f;
				Other->ReviveProgressRate = 0.f;
				Other->OnRevivingStateChanged.Broadcast(Other->bIsRevivingCharacter, Other->CharacterToRevive, 0.f);
			}
		}
	}
	OnDownedStateChanged.Broadcast(bIsDowned, BeingRevivedByCharacter, bIsBeingRevived, ReviveProgress);
	OnSimpleDownedStateChanged.Broadcast(DownedState);
	ForceNetUpdate();
}

void FPlayerDowningSteps::SpawnReviveInteractor(APlayerCharacter& Player)
{
	UWorld* World = Player.GetWorld();
	UClass* InteractorClass = Player.ReviveInteractorClass.Get();
	if (IsValid(Player.ReviveInteractor) || Player.IsLocallyControlled() || World == nullptr || InteractorClass == nullptr
		|| !InteractorClass->IsChildOf(APlayerCharacterReviveInteractor::StaticClass()))
	{
		return;
	}
	const FTransform Transform = Player.GetActorTransform();
	APlayerCharacterReviveInteractor* Interactor = World->SpawnActorDeferred<APlayerCharacterReviveInteractor>(InteractorClass, Transform);
	if (!IsValid(Interactor))
	{
		return;
	}
	Player.ReviveInteractor = Interactor;
	Interactor->SetPlayerCharacter(&Player);
	Interactor->FinishSpawning(Transform);
}

void FPlayerDowningSteps::ApplyDownedEffects(APlayerCharacter& Player, bool bDowned)
{
	FCorvainGameplayEffectHandle& Handle = Player.DownedEffectsHandle;
	if (bDowned && Player.DownedGameplayEffects.Num() > 0 && !Handle.AbilityActor.IsValid())
	{
		Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(&Player, Player.DownedGameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	else if (!bDowned && Handle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	if (IsValid(Player.MinimapObject))
	{
		Player.MinimapObject->ObjectType = bDowned ? EMinimapObjectType::DeadPlayer
			: Player.HasBeenLocallyControlled()   ? EMinimapObjectType::Player
												  : EMinimapObjectType::RemotePlayer;
	}
}

void APlayerCharacter::OnRep_DownedState(EDownedState bOldValue)
{
	if (DownedState != bOldValue)
	{
		SetDownedState(DownedState);
	}
	if (!bClientHasInitiatedRevive || DownedState != EDownedState::BledOut)
	{
		return;
	}
	// A client that began reviving a partner who then bled out runs its own death handling.
	bClientHasInitiatedRevive = false;
	const FCorvainDamageEvent DamageEvent;
	APlayerCharacter* LocalPlayer = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (IsValid(LocalPlayer) && IsValid(LocalPlayer->HealthComponent))
	{
		LocalPlayer->HealthComponent->OnDeath.Broadcast(LocalPlayer, DamageEvent);
	}
}

bool APlayerCharacter::ShouldDeathCauseDowning() const
{
	return UCorvainMultiplayerStatics::IsMultiplayer(this) && UCorvainGameplayStatics::AnyPlayersAlive(this, const_cast<APlayerCharacter*>(this));
}

void APlayerCharacter::SetIsBeingRevived(bool IsBeingRevived, APlayerCharacter* RevivedBy, float Progress, float ProgressRate)
{
	bIsBeingRevived = IsBeingRevived;
	BeingRevivedByCharacter = RevivedBy;
	ReviveProgress = Progress;
	ReviveProgressRate = ProgressRate;
	OnDownedStateChanged.Broadcast(IsDownedState(DownedState), IsBeingRevived ? RevivedBy : nullptr, IsBeingRevived, Progress);
}

void APlayerCharacter::LocalSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	const bool bWasReviving = bIsRevivingCharacter;
	bIsRevivingCharacter = IsReviving;
	ReviveProgress = Progress;
	CharacterToRevive = IsReviving ? ToRevive : nullptr;
	ReviveProgressRate = ProgressRate;
	if (IsValid(ToRevive))
	{
		ToRevive->SetIsBeingRevived(IsReviving, this, Progress, ProgressRate);
	}
	if (UPlayerSoftCollisionComponent* SoftCollision = FindComponentByClass<UPlayerSoftCollisionComponent>())
	{
		SoftCollision->SetImmovable(IsReviving);
	}
	if (IsReviving != bWasReviving)
	{
		FPlayerDowningSteps::SetReviveControlFlags(*this, IsReviving);
		if (IsReviving)
		{
			RevivingAllyEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, RevivingAllyGameplayEffects, EGameplayEffectStackType::DefaultStack);
			OnPlayerBeganRevivingSomeone.Broadcast(ToRevive);
		}
		else
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(RevivingAllyEffectsHandle);
			OnPlayerEndedRevivingSomeone.Broadcast(ToRevive);
		}
	}
	if (!(bIsRevivingCharacter && CharacterToRevive == nullptr))
	{
		OnRevivingStateChanged.Broadcast(bIsRevivingCharacter, CharacterToRevive, ReviveProgress);
	}
}

// The revive sets and clears only the bits it set itself: a vault's or a death's flags set
// before or during the revive outlive it.
void FPlayerDowningSteps::SetReviveControlFlags(APlayerCharacter& Player, bool bReviving)
{
	if (bReviving)
	{
		const uint8 Missing = static_cast<uint8>(ReviveControlFlags) & ~static_cast<uint8>(Player.ControlFlags);
		Player.ReviveControlFlags = static_cast<ECharacterControlFlags>(Missing);
		Player.ModifyControlFlag(Player.ReviveControlFlags, true);
		return;
	}
	Player.ModifyControlFlag(Player.ReviveControlFlags, false);
	Player.ReviveControlFlags = ECharacterControlFlags::AllowAll;
}

void APlayerCharacter::SyncedSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	if (HasAuthority())
	{
		MulticastSetRevivingCharacter(IsReviving, ToRevive, Progress, ProgressRate);
		return;
	}
	ServerSetRevivingCharacter(IsReviving, ToRevive, Progress, ProgressRate);
	LocalSetRevivingCharacter(IsReviving, ToRevive, Progress, ProgressRate);
}

void APlayerCharacter::ServerSetRevivingCharacter_Implementation(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	if (FPlayerDowningSteps::IsReviveRelationAllowed(*this, IsReviving, ToRevive, Progress, ProgressRate))
	{
		LocalSetRevivingCharacter(IsReviving, ToRevive, Progress, ProgressRate);
	}
}

// The relation is judged in the call itself, so a refused one is logged and dropped rather than
// ending the connection.
bool APlayerCharacter::ServerSetRevivingCharacter_Validate(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	return true;
}

bool FPlayerDowningSteps::IsReviveRelationAllowed(APlayerCharacter& Player, bool IsReviving, const APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	const TCHAR* Why = nullptr;
	if (!IsReviving)
	{
		// Stopping is always the reviver's to say, for the one it revives.
		Why = ToRevive != nullptr && ToRevive != Player.CharacterToRevive ? TEXT("it does not revive that character") : nullptr;
	}
	else
	{
		const UPlayerMpDowningComponent* Downing = IsValid(ToRevive) ? ToRevive->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
		// The hold's rate is its interactor's; a little above it covers the rounding of a duration.
		const float MaxRate = Downing != nullptr ? APlayerCharacterReviveInteractor::GetReviveProgressRate(*ToRevive) * 1.001f : 0.f;
		Why = Downing == nullptr								? TEXT("the target cannot be revived")
			: !Downing->CanBeRevivedBy(&Player)				? TEXT("not its downed partner within reach")
			: !(Progress >= 0.f && Progress <= 1.f)			? TEXT("progress outside 0 to 1")
			: !(ProgressRate >= 0.f && ProgressRate <= MaxRate) ? TEXT("a progress rate the revive does not have")
															: nullptr;
	}
	if (Why != nullptr)
	{
		Player.CallRefusals.Log(Player, EPlayerCallRefusal::ReviveRelation, TEXT("a revive relation"), Why);
		return false;
	}
	return true;
}

void APlayerCharacter::MulticastSetRevivingCharacter_Implementation(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	LocalSetRevivingCharacter(IsReviving, ToRevive, Progress, ProgressRate);
}

void APlayerCharacter::OnReviveInteract(AController* InteractingController)
{
	APlayerCharacter* Reviver = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (!IsValid(Reviver))
	{
		return;
	}
	UPlayerMpDowningComponent* DowningComponent = FindComponentByClass<UPlayerMpDowningComponent>();
	if ((DownedState == EDownedState::Collapsing || DownedState == EDownedState::Downed) && DowningComponent != nullptr)
	{
		DowningComponent->BeginRevive(Reviver);
		return;
	}
	if (HasAuthority() && IsValid(HealthComponent) && !HealthComponent->IsAlive())
	{
		ReviveCharacter(HealthComponent->AdjustedMaxHealth, true);
	}
}

void APlayerCharacter::ReviveCharacter(float AfterReviveHealth, bool bTeleportRequired)
{
	if (!HasAuthority() || !IsValid(HealthComponent) || HealthComponent->IsAlive())
	{
		return;
	}
	HealthComponent->Heal(AfterReviveHealth > 0.f ? AfterReviveHealth : HealthComponent->AdjustedMaxHealth, true, true, EHealType::OneTime);
	HealthComponent->SetInvulnerabilityTime(InvulnerabilityTimeAfterRevive, -1);
	MulticastReviveCharacter(bTeleportRequired, GetMesh() != nullptr ? GetMesh()->GetComponentLocation() : GetActorLocation());
}

void APlayerCharacter::MulticastReviveCharacter_Implementation(bool bTeleportRequired, FVector SafeLocation)
{
	const APlayerCharacter* Defaults = GetClass()->GetDefaultObject<APlayerCharacter>();
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		const UCapsuleComponent* DefaultCapsule = Defaults != nullptr ? Defaults->GetCapsuleComponent() : nullptr;
		if (DefaultCapsule != nullptr)
		{
			Capsule->SetCollisionProfileName(DefaultCapsule->GetCollisionProfileName());
		}
		Capsule->SetMobility(EComponentMobility::Movable);
	}
	if (bTeleportRequired)
	{
		SetActorLocation(SafeLocation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	UAIPerceptionSystem::RegisterPerceptionStimuliSource(this, nullptr, this);
	if (IsValid(MinimapObject))
	{
		MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;
	}
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->Velocity = FVector::ZeroVector;
	}
}
