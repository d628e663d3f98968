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
	constexpr ECharacterControlFlags RevivesForbiddenFlags =
		static_cast<ECharacterControlFlags>(static_cast<uint8>(ECharacterControlFlags::DisableMovement) | static_cast<uint8>(ECharacterControlFlags::DisableWeaponUsage));
}

// Runs where the state is decided and, through OnRep_DownedState, on the clients. The first
// broadcast comes before the field is written, so on the deciding machine listeners can still read
// the old state from it; on a client replication has already stored the new one.
void APlayerCharacter::SetDownedState(EDownedState DownState)
{
	OnDownedStateAboutToBeChanged.Broadcast(DownState);
	DownedState = DownState;
	// With no revive running, a reviver left over from an earlier one is dropped, so the broadcast
	// below does not name it.
	if (!bIsBeingRevived)
	{
		BeingRevivedByCharacter = nullptr;
	}
	// Spawned before the block that places and activates it, so that a first downing already has
	// its interactor.
	if (DownState != EDownedState::Alive)
	{
		SpawnReviveInteractor();
	}
	ApplyDownedEffects(DownState != EDownedState::Alive);
	// Two tests are in use: the effects follow any state other than Alive, while the interactor
	// and the broadcast follow IsDownedState.
	const bool bIsDowned = IsDownedState(DownState);
	if (IsValid(ReviveInteractor))
	{
		// The interactor outlives a single downing, so it is moved to where the player lies now
		// before it is switched on or off.
		ReviveInteractor->SetActorTransform(GetActorTransform());
		ReviveInteractor->SetActive(bIsDowned);
	}
	if (DownState == EDownedState::Reviving)
	{
		// Reviver and revived each keep their own copy of the progress, so it is reset on every
		// player in the world, and each one's listeners are told.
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
	// Asks for replication at the next chance instead of waiting for the actor's usual update
	// interval.
	ForceNetUpdate();
}

void APlayerCharacter::SpawnReviveInteractor()
{
	UWorld* World = GetWorld();
	UClass* InteractorClass = ReviveInteractorClass.Get();
	// One interactor is kept and reused. None is made on the machine that controls this player,
	// since it is there for others to use.
	if (IsValid(ReviveInteractor) || IsLocallyControlled() || World == nullptr || InteractorClass == nullptr
		|| !InteractorClass->IsChildOf(APlayerCharacterReviveInteractor::StaticClass()))
	{
		return;
	}
	const FTransform Transform = GetActorTransform();
	// Spawning is deferred so that the interactor knows its player before FinishSpawning runs its
	// construction and begin-play code.
	APlayerCharacterReviveInteractor* Interactor = World->SpawnActorDeferred<APlayerCharacterReviveInteractor>(InteractorClass, Transform);
	if (!IsValid(Interactor))
	{
		return;
	}
	ReviveInteractor = Interactor;
	Interactor->SetPlayerCharacter(this);
	Interactor->FinishSpawning(Transform);
}

void APlayerCharacter::ApplyDownedEffects(bool bDowned)
{
	// A valid ability actor in the handle marks the effects as pushed. Passing from one downed
	// state to another therefore does not push them twice, and a call while already alive pops
	// nothing.
	FCorvainGameplayEffectHandle& Handle = DownedEffectsHandle;
	if (bDowned && DownedGameplayEffects.Num() > 0 && !Handle.AbilityActor.IsValid())
	{
		Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, DownedGameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	else if (!bDowned && Handle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	if (IsValid(MinimapObject))
	{
		MinimapObject->ObjectType = bDowned ? EMinimapObjectType::DeadPlayer
			: HasBeenLocallyControlled()   ? EMinimapObjectType::Player
												  : EMinimapObjectType::RemotePlayer;
	}
}

void APlayerCharacter::OnRep_DownedState(EDownedState bOldValue)
{
	// The argument is the state before replication. SetDownedState is run for its effects and
	// broadcasts; it writes the field with the value it already holds.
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
	// A default event, so handlers find no instigator or source in it. It is broadcast on the
	// local player's own health component, not on that of the partner who bled out.
	const FCorvainDamageEvent DamageEvent;
	APlayerCharacter* LocalPlayer = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (IsValid(LocalPlayer) && IsValid(LocalPlayer->HealthComponent))
	{
		LocalPlayer->HealthComponent->OnDeath.Broadcast(LocalPlayer, DamageEvent);
	}
}

bool APlayerCharacter::ShouldDeathCauseDowning() const
{
	// Alone, a death is final at once. The cast is there because the helper takes a non-const
	// pointer; this method stays const.
	return UCorvainMultiplayerStatics::IsMultiplayer(this) && UCorvainGameplayStatics::AnyPlayersAlive(this, const_cast<APlayerCharacter*>(this));
}

void APlayerCharacter::SetIsBeingRevived(bool IsBeingRevived, APlayerCharacter* RevivedBy, float Progress, float ProgressRate)
{
	// All fields are written before the broadcast, so listeners may read them. On a stop the event
	// names no reviver although the member still holds the one passed in; SetDownedState clears it
	// later.
	bIsBeingRevived = IsBeingRevived;
	BeingRevivedByCharacter = RevivedBy;
	ReviveProgress = Progress;
	ReviveProgressRate = ProgressRate;
	OnDownedStateChanged.Broadcast(IsDownedState(DownedState), IsBeingRevived ? RevivedBy : nullptr, IsBeingRevived, Progress);
}

void APlayerCharacter::LocalSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	// The old value is saved because only a change pushes or pops effects. Further calls during
	// the same revive just carry the progress forward.
	const bool bWasReviving = bIsRevivingCharacter;
	bIsRevivingCharacter = IsReviving;
	ReviveProgress = Progress;
	CharacterToRevive = IsReviving ? ToRevive : nullptr;
	ReviveProgressRate = ProgressRate;
	if (IsValid(ToRevive))
	{
		// The partner's copy is set from here, so the two sides of the relation change together on
		// each machine that runs this.
		ToRevive->SetIsBeingRevived(IsReviving, this, Progress, ProgressRate);
	}
	if (UPlayerSoftCollisionComponent* SoftCollision = FindComponentByClass<UPlayerSoftCollisionComponent>())
	{
		SoftCollision->SetImmovable(IsReviving);
	}
	if (IsReviving != bWasReviving)
	{
		SetReviveControlFlags(IsReviving);
		if (IsReviving)
		{
			RevivingAllyEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, RevivingAllyGameplayEffects, EGameplayEffectStackType::DefaultStack);
			OnPlayerBeganRevivingSomeone.Broadcast(ToRevive);
		}
		else
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(RevivingAllyEffectsHandle);
			// The parameter is used because CharacterToRevive has already been cleared by this
			// point.
			OnPlayerEndedRevivingSomeone.Broadcast(ToRevive);
		}
	}
	// A revive under way without a known target is not announced. A stop is, though its target is
	// null as well.
	if (!(bIsRevivingCharacter && CharacterToRevive == nullptr))
	{
		OnRevivingStateChanged.Broadcast(bIsRevivingCharacter, CharacterToRevive, ReviveProgress);
	}
}

// The revive sets and clears only the bits it set itself: a vault's or a death's flags set
// before or during the revive outlive it.
void APlayerCharacter::SetReviveControlFlags(bool bReviving)
{
	if (bReviving)
	{
		// Only bits not yet set are taken on. If a vault has already disabled movement, just the
		// weapon bit is remembered, and the end of the revive leaves movement to the vault.
		const uint8 Missing = static_cast<uint8>(RevivesForbiddenFlags) & ~static_cast<uint8>(ControlFlags);
		ReviveControlFlags = static_cast<ECharacterControlFlags>(Missing);
		ModifyControlFlag(ReviveControlFlags, true);
		return;
	}
	ModifyControlFlag(ReviveControlFlags, false);
	// Forgotten once cleared, so a second stop does not take away bits that something else has set
	// since.
	ReviveControlFlags = ECharacterControlFlags::AllowAll;
}

void APlayerCharacter::SyncedSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	// The host's multicast also runs on the host, so it makes no local call of its own. A client
	// sends its request and applies the change at once, without waiting for a round trip.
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
	if (IsReviveRelationAllowed(IsReviving, ToRevive, Progress, ProgressRate))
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

bool APlayerCharacter::IsReviveRelationAllowed(bool IsReviving, const APlayerCharacter* ToRevive, float Progress, float ProgressRate)
{
	// Stays null while nothing speaks against the call; the first reason found is the one logged.
	const TCHAR* Why = nullptr;
	if (!IsReviving)
	{
		// Stopping is always the reviver's to say, for the one it revives.
		Why = ToRevive != nullptr && ToRevive != CharacterToRevive ? TEXT("it does not revive that character") : nullptr;
	}
	else
	{
		const UPlayerMpDowningComponent* Downing = IsValid(ToRevive) ? ToRevive->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
		// The hold's rate is its interactor's; a little above it covers the rounding of a duration.
		const float MaxRate = Downing != nullptr ? APlayerCharacterReviveInteractor::GetReviveProgressRate(*ToRevive) * 1.001f : 0.f;
		// The missing component is tested first because the next test dereferences it. The ranges
		// are written as negated conditions so that NaN, which fails every comparison, is refused
		// too. With an interactor rate of 0.2 the limit is 0.2002.
		Why = Downing == nullptr								? TEXT("the target cannot be revived")
			: !Downing->CanBeRevivedBy(this)				? TEXT("not its downed partner within reach")
			: !(Progress >= 0.f && Progress <= 1.f)			? TEXT("progress outside 0 to 1")
			: !(ProgressRate >= 0.f && ProgressRate <= MaxRate) ? TEXT("a progress rate the revive does not have")
															: nullptr;
	}
	if (Why != nullptr)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::ReviveRelation, TEXT("a revive relation"), Why);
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
	// The interaction arrives with a controller, so the reviver is its pawn; one that is not a
	// player character is ignored.
	APlayerCharacter* Reviver = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (!IsValid(Reviver))
	{
		return;
	}
	UPlayerMpDowningComponent* DowningComponent = FindComponentByClass<UPlayerMpDowningComponent>();
	// While collapsing or downed, the revive goes through the downing component and its hold. In
	// any other state a dead player is brought back directly, on the authority, with full health.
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
	// Only the authority revives, and only the dead; a second call after the heal changes nothing.
	if (!HasAuthority() || !IsValid(HealthComponent) || HealthComponent->IsAlive())
	{
		return;
	}
	// A health of zero or less stands for the full adjusted maximum, so 0 restores everything and
	// 30 restores 30.
	HealthComponent->Heal(AfterReviveHealth > 0.f ? AfterReviveHealth : HealthComponent->AdjustedMaxHealth, true, true, EHealType::OneTime);
	// No damage event is behind this window, so -1 is passed where OnDamageTaken passes the
	// event's id.
	HealthComponent->SetInvulnerabilityTime(InvulnerabilityTimeAfterRevive, -1);
	// The mesh can lie apart from the capsule, so its place is preferred. The server sends the
	// location along, and all machines put the player at the same spot.
	MulticastReviveCharacter(bTeleportRequired, GetMesh() != nullptr ? GetMesh()->GetComponentLocation() : GetActorLocation());
}

// Runs on the server and the clients, since collision, perception and minimap visibility were
// changed locally by HandlePlayerDeath.
void APlayerCharacter::MulticastReviveCharacter_Implementation(bool bTeleportRequired, FVector SafeLocation)
{
	const APlayerCharacter* Defaults = GetClass()->GetDefaultObject<APlayerCharacter>();
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		const UCapsuleComponent* DefaultCapsule = Defaults != nullptr ? Defaults->GetCapsuleComponent() : nullptr;
		if (DefaultCapsule != nullptr)
		{
			// Taken from the class defaults and not from a constant, so a subclass with a profile
			// of its own gets that one back.
			Capsule->SetCollisionProfileName(DefaultCapsule->GetCollisionProfileName());
		}
		// Must come before the move below: the engine does not move a component at run time unless
		// it is movable.
		Capsule->SetMobility(EComponentMobility::Movable);
	}
	if (bTeleportRequired)
	{
		// Moved without a sweep, so nothing in between stops it, and as a teleport, so physics
		// does not read the jump as speed.
		SetActorLocation(SafeLocation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	UAIPerceptionSystem::RegisterPerceptionStimuliSource(this, nullptr, this);
	if (IsValid(MinimapObject))
	{
		MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;
	}
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		// Speed left from before the death would otherwise carry the revived player away from the
		// chosen spot.
		Movement->Velocity = FVector::ZeroVector;
	}
}
