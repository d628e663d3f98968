/*
 * Runs the player's dash: picks its settings, decides whether one may start and spreads its state
 * over the network. The controlling machine dashes at once in RequestStart; the host of a remote
 * client learns of it through ServerPrepareDash and the move bits in ApplyMoveFlags, and starts it
 * there only if CanActivate agrees. bIsDashing is the shared gate: no path here starts a second
 * dash while it is set, and Finish does nothing while it is clear. StoreMoveState and
 * ApplyMoveState carry the state through saved moves, while owner events correct the dash
 * direction and the count of air dashes.
 */
#include "Game/Components/DashAbilityComponent.h"

#include "CorvainGameplayTags.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/DashTweakables.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayAbilityGrant.h"
#include "GameplayAbilityTypes.h"
#include "KZWParticleComponent.h"

UDashAbilityComponent::UDashAbilityComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SetIsReplicatedByDefault(true);
}

void UDashAbilityComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	DashParticleComponent = nullptr;
	// The first attached particle component is taken; without one the pointer stays null and the
	// alignment below is skipped.
	for (USceneComponent* Child : GetAttachChildren())
	{
		if (UKZWParticleComponent* Particles = Cast<UKZWParticleComponent>(Child))
		{
			DashParticleComponent = Particles;
			break;
		}
	}
	if (OwnerPlayer == nullptr)
	{
		return;
	}
	if (DashParticleComponent != nullptr && OwnerPlayer->GetMesh() != nullptr)
	{
		DashParticleComponent->SetRelativeTransform(OwnerPlayer->GetMesh()->GetRelativeTransform());
	}
	OwnerPlayer->OnPlayerTeleported.AddUniqueDynamic(this, &UDashAbilityComponent::OwnerTeleported);
	OwnerPlayer->OnPlayerJumped.AddUniqueDynamic(this, &UDashAbilityComponent::OwnerJumped);
	OwnerPlayer->OnPlayerLanded.AddUniqueDynamic(this, &UDashAbilityComponent::OwnerLanded);
	OwnerPlayer->OnImmobilizedStateChanged.AddUniqueDynamic(this, &UDashAbilityComponent::ImmobilizingHazardStateChanged);
	OwnerPlayer->HookShotAbilityComponent->OnHookShotStart.AddUniqueDynamic(this, &UDashAbilityComponent::OwnerHookshotStarted);
}

void UDashAbilityComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ReleaseHeldState();
	// The source is held weakly, since the ability system may be gone before this component ends
	// play.
	if (UPlayerAbilitySystemComponent* Source = LevelSource.Get())
	{
		Source->OnAbilityLevelChanged.Remove(AbilityLevelChangedHandle);
	}
	AbilityLevelChangedHandle.Reset();
	LevelSource.Reset();
	Super::EndPlay(EndPlayReason);
}

// Clears the dash state directly instead of going through EndDash, and gives back what a dash may
// have left on the player: invulnerability, pushed effects and queued inputs. A handle without a
// live actor has nothing to pop and is skipped.
void UDashAbilityComponent::ReleaseHeldState()
{
	bIsDashing = false;
	bEndPhysicsPending = false;
	PostDashInvulnerabilityTimeLeft = 0.f;
	SetInvulnerability(false);
	if (DashEffectsHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(DashEffectsHandle);
	}
	if (FallingLateralFrictionHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FallingLateralFrictionHandle);
	}
	QueuedDashInputs.Reset();
}

// ---- Level and settings

void UDashAbilityComponent::InitializeAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	SetDashLevel(Spec.Level);
	UPlayerAbilitySystemComponent* Abilities = ActorInfo != nullptr ? Cast<UPlayerAbilitySystemComponent>(ActorInfo->AbilitySystemComponent.Get()) : nullptr;
	if (Abilities == nullptr && GetOwner() != nullptr)
	{
		Abilities = GetOwner()->FindComponentByClass<UPlayerAbilitySystemComponent>();
	}
	// The valid handle marks an existing subscription, so initializing the ability again updates
	// the level without binding a second time.
	if (Abilities != nullptr && !AbilityLevelChangedHandle.IsValid())
	{
		AbilityLevelChangedHandle = Abilities->OnAbilityLevelChanged.AddUObject(this, &UDashAbilityComponent::AbilityLevelChanged);
		LevelSource = Abilities;
	}
}

void UDashAbilityComponent::AbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level)
{
	const UClass* Class = AbilityClass.Get();
	// The event reports other abilities too; only the dash ability and its subclasses may change
	// the level here.
	if (Class != nullptr && Class->IsChildOf(UGameplayAbility_Dash::StaticClass()))
	{
		SetDashLevel(Level);
	}
}

void UDashAbilityComponent::SetDashLevel(int32 Level)
{
	DashLevel = Level;
	// The settings must be chosen before the next two lines read them. Charges are refilled to the
	// new maximum, even if some had been spent; with no settings there are none and CanActivate
	// refuses.
	UpdateCurrentDashSettings();
	Charges = CurrentSettings != nullptr ? CurrentSettings->ChargeCount : 0;
	CurrentCooldownDuration = CurrentSettings != nullptr ? CurrentSettings->CoolDown : 0.f;
}

void UDashAbilityComponent::UpdateCurrentDashSettings()
{
	// Phasing needs a level above 1 and an allowed biome, single-room play or no biome manager at
	// all; the debug switch overrides both conditions. At level 2 in any other biome the basic
	// settings apply, as they do when no phasing settings are assigned.
	bool bPhasingAllowed = true;
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		const EBiome Biome = Biomes->GetCurrentBiome();
		bPhasingAllowed = Biomes->GetAndCacheBootMode() == EBootMode::SingleRoomPIE || Biome == EBiome::TimelessTower || Biome == EBiome::TimelessTower_Open;
	}
	const bool bPhasing = (DashLevel > 1 && bPhasingAllowed) || DashTweakables::DebugForcePhasingDash.Get();
	CurrentSettings = bPhasing && PhasingSettings != nullptr ? PhasingSettings : BasicSettings;
}

int32 UDashAbilityComponent::GetMaxDashesInAir() const
{
	return CurrentSettings != nullptr ? CurrentSettings->ChargeCount : 0;
}

// ---- Activation

bool UDashAbilityComponent::PlayerAllows() const
{
	if (!IsValid(OwnerPlayer) || OwnerPlayer->IsActorBeingDestroyed() || !OwnerPlayer->IsGameplayReady())
	{
		return false;
	}
	if (EnumHasAnyFlags(OwnerPlayer->GetControlFlags(), ECharacterControlFlags::DisableMovement) || OwnerPlayer->IsInCinematicMode())
	{
		return false;
	}
	return !OwnerPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_DashDebuff);
}

// Answers whether a dash may start, but is not a pure query: when the debuff tag is on the player,
// a refused call also spawns the blocked effect at the back socket. Calling it repeatedly, for
// instance from a per-frame check, would spawn that effect each time.
bool UDashAbilityComponent::CanActivate()
{
	if (PlayerAllows())
	{
		const int32 ChargeCount = GetMaxDashesInAir();
		// The air limit is separate from the charges: with ChargeCount 2 and two dashes done in
		// the air, a third is refused even if a charge has come back. A negative ChargeCount skips
		// this limit, but a charge is still needed.
		if (CurrentSettings != nullptr && ChargeCount >= 0 && DashesDoneInAir >= ChargeCount)
		{
			return false;
		}
		return Charges > 0;
	}
	if (IsValid(OwnerPlayer) && OwnerPlayer->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_DashDebuff) && ActivateBlockedByDebuffEffect.Get() != nullptr
		&& OwnerPlayer->GetMesh() != nullptr)
	{
		const FTransform Socket = OwnerPlayer->GetMesh()->GetSocketTransform(FName(TEXT("Parasite_Socket_BACK")));
		UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(ActivateBlockedByDebuffEffect.Get(), FTransform(Socket.GetLocation()), OwnerPlayer);
	}
	return false;
}

// ---- Requests and the network

bool UDashAbilityComponent::IsOwnerLocallyControlled() const
{
	return IsValid(OwnerPlayer) && OwnerPlayer->IsLocallyControlled();
}

float UDashAbilityComponent::GetMovementInputYaw() const
{
	if (!IsValid(OwnerPlayer))
	{
		return DashRot.Yaw;
	}
	// The world-space input the character keeps (on the host, the one the client's move carried):
	// the pawn's consumed input vector is empty on a host for a remote client's character.
	const FVector Input = OwnerPlayer->MovementInputWorldSpace;
	// A near-zero vector has no direction and would rotate to yaw 0, so the actor's facing is used
	// instead.
	return Input.Size() > 1e-4f ? Input.Rotation().Yaw : OwnerPlayer->GetActorRotation().Yaw;
}

void UDashAbilityComponent::RequestStart(int32 AbilityLevel, bool bForce, bool bInputDown)
{
	if (!IsOwnerLocallyControlled() && !bForce)
	{
		return;
	}
	DashLevel = AbilityLevel;
	// Read once, so that the local dash and the multicast carry the same direction.
	const float Yaw = GetMovementInputYaw();
	if (IsValid(OwnerPlayer) && !OwnerPlayer->HasAuthority())
	{
		// Sent ahead of the dash because ApplyMoveFlags later starts it on the host with the level
		// stored there.
		ServerPrepareDash(AbilityLevel);
	}
	if (!bIsDashing)
	{
		bDashButtonDown = bInputDown;
		bDashCancelled = false;
		StartDash(Yaw);
	}
	// The first argument makes the controlling machine ignore the multicast, as it has already
	// started its dash above.
	MulticastStart(true, AbilityLevel, Yaw, bInputDown);
}

void UDashAbilityComponent::RequestStop(bool bForce)
{
	if (!IsOwnerLocallyControlled() && !bForce)
	{
		return;
	}
	// Releasing the button only clears the flag; ending the dash is left to RequestFinish and the
	// other callers of Finish.
	bDashButtonDown = false;
	MulticastStop(true);
}

void UDashAbilityComponent::RequestFinish(bool bForce, bool bHitWall, bool bCancelled)
{
	if (!IsOwnerLocallyControlled() && !bForce)
	{
		return;
	}
	Finish(bHitWall, bCancelled);
	MulticastFinish(true, bHitWall, bCancelled);
}

void UDashAbilityComponent::Start(int32 Level, float Yaw, bool bInputDown)
{
	if (bIsDashing)
	{
		return;
	}
	DashLevel = Level;
	bDashButtonDown = bInputDown;
	bDashCancelled = false;
	StartDash(Yaw);
}

void UDashAbilityComponent::Finish(bool bHitWall, bool bCancelled)
{
	if (!bIsDashing)
	{
		return;
	}
	// Both flags are set before EndDash so that they already describe this dash while it runs.
	bWasDashInterrupted = bHitWall;
	bDashCancelled = bCancelled;
	EndDash(bHitWall);
}

void UDashAbilityComponent::QueueDashInput()
{
	// At most two inputs wait, and never more than there are charges to spend: one charge allows
	// one input, three still allow two, and none refuses at once.
	if (QueuedDashInputs.Num() >= 2 || QueuedDashInputs.Num() >= Charges)
	{
		return;
	}
	float Yaw = DashRot.Yaw;
	if (IsValid(OwnerPlayer))
	{
		const FVector Intention = OwnerPlayer->GetLastMovementInputVector();
		if (!Intention.IsNearlyZero())
		{
			Yaw = Intention.Rotation().Yaw;
		}
	}
	QueuedDashInputs.Add(Yaw);
	if (GEngine != nullptr)
	{
		GEngine->AddOnScreenDebugMessage(INDEX_NONE, 2.f, FColor::Cyan,
			FString::Printf(TEXT("Dash::MultiCharge - Added input into buffer, Yaw=%.3f Buffer.Num=%d"), Yaw, QueuedDashInputs.Num()));
	}
}

void UDashAbilityComponent::ServerPrepareDash_Implementation(int32 AbilityLevel)
{
	// The client dashes at the level of its granted dash ability, or a lower one it still holds
	// while a raise is on its way; any other level is refused and the host's stays.
	const UPlayerAbilitySystemComponent* Abilities = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UPlayerAbilitySystemComponent>() : nullptr;
	const FGameplayAbilitySpec* Spec = Abilities != nullptr
		? UCorvainAbilitySystemComponent::FindAbilitySpecByClass(const_cast<UPlayerAbilitySystemComponent*>(Abilities), UGameplayAbility_Dash::StaticClass())
		: nullptr;
	const int32 GrantedLevel = Spec != nullptr ? Spec->Level : 0;
	// With level 2 granted, 0 to 2 pass and 3 is refused. Without a granted dash the limit is 0.
	if (AbilityLevel < 0 || AbilityLevel > GrantedLevel)
	{
		UE_LOG_RATE_LIMITED(ForeignDashLevelWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: a client asked for dash level %d with level %d granted; refused"),
			*GetNameSafe(GetOwner()), AbilityLevel, GrantedLevel);
		return;
	}
	// Only the field is set: SetDashLevel would refill the charges on each accepted request.
	DashLevel = AbilityLevel;
}

void UDashAbilityComponent::MulticastStart_Implementation(bool bRemoteOnly, int32 Abilitylevel, float ForwardIntentionYaw, bool bInputDown)
{
	// OwnerPlayer is resolved in BeginPlay, so a call that arrives earlier is dropped. A machine
	// already dashing keeps its running dash and direction.
	if (!HasBegunPlay() || (bRemoteOnly && IsOwnerLocallyControlled()) || bIsDashing)
	{
		return;
	}
	bDashButtonDown = bInputDown;
	DashLevel = Abilitylevel;
	bDashCancelled = false;
	StartDash(ForwardIntentionYaw);
}

void UDashAbilityComponent::MulticastStop_Implementation(bool bRemoteOnly)
{
	if (!HasBegunPlay() || (bRemoteOnly && IsOwnerLocallyControlled()))
	{
		return;
	}
	bDashButtonDown = false;
}

void UDashAbilityComponent::MulticastFinish_Implementation(bool bRemoteOnly, bool bHitWall, bool bCancelled)
{
	if (!IsValid(OwnerPlayer) || (bRemoteOnly && IsOwnerLocallyControlled()))
	{
		return;
	}
	Finish(bHitWall, bCancelled);
}

// ---- Saved moves

void UDashAbilityComponent::StoreMoveState(FDashMoveState& Move) const
{
	// Only the four dash bits are cleared before being written, so other bits in StateFlags
	// survive and stale dash bits do not.
	Move.StateFlags &= ~(FDashMoveState::IsDashingBit | FDashMoveState::DashCancelledBit | FDashMoveState::DashButtonDownBit | FDashMoveState::EndPhysicsPendingBit);
	Move.StateFlags |= (bIsDashing ? FDashMoveState::IsDashingBit : 0u) | (bDashCancelled ? FDashMoveState::DashCancelledBit : 0u)
		| (bDashButtonDown ? FDashMoveState::DashButtonDownBit : 0u) | (bEndPhysicsPending ? FDashMoveState::EndPhysicsPendingBit : 0u);
	Move.DashLevel = DashLevel;
	Move.DashRot = DashRot;
	Move.DashDoneDuration = DashDoneDuration;
	Move.LastLocation = LastLocation;
}

void UDashAbilityComponent::ApplyMoveState(const FDashMoveState& Move)
{
	bIsDashing = (Move.StateFlags & FDashMoveState::IsDashingBit) != 0;
	bDashCancelled = (Move.StateFlags & FDashMoveState::DashCancelledBit) != 0;
	bDashButtonDown = (Move.StateFlags & FDashMoveState::DashButtonDownBit) != 0;
	bEndPhysicsPending = (Move.StateFlags & FDashMoveState::EndPhysicsPendingBit) != 0;
	DashLevel = Move.DashLevel;
	DashRot = Move.DashRot;
	DashDoneDuration = Move.DashDoneDuration;
	LastLocation = Move.LastLocation;
	// Speed and velocity are not stored in the move but derived again from the settings and
	// DashRot. At speed 2000 and a yaw of 90 with no pitch, the velocity is (0, 2000, 0).
	CurrentDashSpeed = CurrentSettings != nullptr ? CurrentSettings->DashSpeed : CurrentDashSpeed;
	DashVelocity = DashRot.RotateVector(FVector(CurrentDashSpeed, 0.f, 0.f));
}

void UDashAbilityComponent::ApplyMoveFlags(uint32 Flags)
{
	// The bits are a client's report: only the host acts on them (a replay on the client runs them too).
	if (!IsValid(OwnerPlayer) || !OwnerPlayer->HasAuthority())
	{
		return;
	}
	const bool bButton = (Flags & DashButtonDownFlag) != 0;
	const bool bCancel = (Flags & DashCancelledFlag) != 0;
	// Acts on the change from pressed to released. With the cancel bit the dash ends as cancelled;
	// without it only the button state is passed on.
	if (!bButton && bDashButtonDown)
	{
		if (bCancel)
		{
			MulticastFinish(true, false, true);
		}
		else
		{
			MulticastStop(true);
		}
		return;
	}
	// Taken before the start below, which clears bDashCancelled. If the previous dash was
	// cancelled and its bit is still set, the new dash would otherwise be cancelled at once.
	const bool bWasCancelled = bDashCancelled;
	// A client's button bit starts a dash only when this machine would allow one: granted,
	// a charge left, within the air limit, the player free to dash. Otherwise the bit is
	// ignored and the position check corrects the client.
	if (bButton && !bDashButtonDown && !bIsDashing && CanActivate())
	{
		MulticastStart(true, DashLevel, GetMovementInputYaw(), true);
	}
	if (bCancel && !bWasCancelled && bIsDashing)
	{
		MulticastFinish(true, false, true);
	}
}

// Keeps the three flags that ApplyMoveState overwrites while saved moves are replayed.
// RestoreStateAfterReplay must follow each call; used alone it would write back the flags of an
// earlier replay. The other dash values are not saved here and stay as the replay leaves them.
void UDashAbilityComponent::PrepareStateBeforeReplay()
{
	bIsDashingBeforeReplay = bIsDashing;
	bDashCancelledBeforeReplay = bDashCancelled;
	bDashButtonDownBeforeReplay = bDashButtonDown;
}

void UDashAbilityComponent::RestoreStateAfterReplay()
{
	bIsDashing = bIsDashingBeforeReplay;
	bDashCancelled = bDashCancelledBeforeReplay;
	bDashButtonDown = bDashButtonDownBeforeReplay;
}

// ---- Owner events

void UDashAbilityComponent::OwnerTeleported(const FVector& OldLocation, const FRotator& OldRotation)
{
	if (bIsDashing && IsValid(OwnerPlayer) && OwnerPlayer->GetRootComponent() != nullptr)
	{
		// Turns the dash by as much as the teleport turned the player. Normalizing takes the short
		// way round: from 170 to -170 the raw difference is -340, which becomes 20.
		DashRot.Yaw += FRotator::NormalizeAxis(OwnerPlayer->GetRootComponent()->GetComponentRotation().Yaw - OldRotation.Yaw);
	}
}

void UDashAbilityComponent::OwnerJumped()
{
	// A jump straight out of a fast dash counts that dash as done in the air, so with ChargeCount
	// 2 only one more fits before the limit. The test for 0 keeps dashes already counted from
	// being overwritten.
	if (bFastAtDashEnd && DashTweakables::UseIncrementDashesDoneInAir.Get() && DashesDoneInAir == 0)
	{
		DashesDoneInAir = 1;
		if (DashTweakables::UseIncrementDashesDoneInAirOnlyOnce.Get())
		{
			// Cleared so that a later jump does not count the same dash again.
			bFastAtDashEnd = false;
		}
	}
}

void UDashAbilityComponent::OwnerLanded(const FHitResult& LandedHit, const FVector& Velocity, bool bHardLand)
{
	// Landing ends the friction effect meant for falling; a landing without one pushed finds no
	// live actor in the handle.
	if (FallingLateralFrictionHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FallingLateralFrictionHandle);
	}
}

void UDashAbilityComponent::OwnerHookshotStarted(UHookShotAbilityComponent* HookShotComponent, int32 HookShotLevel)
{
	if (DashTweakables::HookshotResetsDashesDoneInAir.Get())
	{
		ResetDashesDoneInAir();
	}
}

void UDashAbilityComponent::ImmobilizingHazardStateChanged(UObject* Hazard, bool bCaught)
{
	// Only being caught resets the count; the release event changes nothing.
	if (bCaught)
	{
		ResetDashesDoneInAir();
	}
}
