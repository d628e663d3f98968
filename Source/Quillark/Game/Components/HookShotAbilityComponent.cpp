/*
 * Pulls the owning character in a line to a hook-shot target and keeps the machines' views of that
 * pull together. A start runs BeginHookShot on the requesting machine at once; a client also asks
 * the host, which checks the request before it begins its own copy and multicasts to the rest.
 * UpdateHookShot then advances the pull step by step, and arrival, a stop wish, a cancel or a lost
 * target lead to EndHookShot. TickComponent makes that step just on machines that neither control
 * nor have authority over the character; on the others the step has to be called from outside the
 * tick. Saved moves carry the pull's state through client replays.
 */
#include "Game/Components/HookShotAbilityComponent.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Curves/CurveFloat.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/HookShotTweakables.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayAbilityTypes.h"
#include "Kismet/GameplayStatics.h"
#include "KZWParticleComponent.h"
#include "Net/UnrealNetwork.h"

namespace
{
	// Sub-mode set together with MOVE_Custom. EndHookShot and EndPlay compare against it before
	// they restore the default mode, so a mode that something else has set in the meantime is left
	// alone.
	constexpr uint8 HookShotCustomMode = 1;

	// Null counts as no, so an effect left unset in the settings spawns nothing.
	bool IsEffectContainerClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AEffectContainer::StaticClass());
	}
	// A phase above this counts as real progress along the line; a pull cut short below it ends
	// without a launch.
	constexpr float PhaseEpsilon = 1e-8f;
	const TCHAR* const ProgressionRtpc = TEXT("Player_HookshotProgression");
	const FName HookShotSocketName(TEXT("HookShotSocket"));
	const FName HookShotHookParameter(TEXT("HookShotHook"));
	const FName EndPosParameter(TEXT("end_pos"));
}

UHookShotAbilityComponent::UHookShotAbilityComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The primary tick sleeps until BeginHookShot enables it. It goes back to sleep in EndHookShot
	// or, when invulnerability outlasts the pull, in TickComponent.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SecondaryComponentTick.bCanEverTick = true;
	// After physics, so that UpdateParticles reads where the character ended up this frame.
	SecondaryComponentTick.TickGroup = TG_PostPhysics;
	SetIsReplicatedByDefault(true);
}

// Sets the same ticks and replication as the default constructor; a change to one belongs in both.
UHookShotAbilityComponent::UHookShotAbilityComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SecondaryComponentTick.bCanEverTick = true;
	SecondaryComponentTick.TickGroup = TG_PostPhysics;
	SetIsReplicatedByDefault(true);
}

// The owner is skipped because it runs its own pull ahead of the host; the host's later values
// would overwrite what it has already predicted.
void UHookShotAbilityComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME_CONDITION(UHookShotAbilityComponent, bWantsToEndHookshot, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(UHookShotAbilityComponent, bIsHookShotting, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(UHookShotAbilityComponent, HookShotPhase, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(UHookShotAbilityComponent, ActiveHookShotTargetComponent, COND_SkipOwner);
}

void UHookShotAbilityComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	HookShotParticleComponent = nullptr;
	if (GetOwner() == nullptr)
	{
		return;
	}
	TArray<UKZWParticleComponent*> Particles;
	GetOwner()->GetComponents<UKZWParticleComponent>(Particles);
	// The first particle component with the tag wins. With none found the pointer stays null, and
	// the pull runs without the visible hook.
	for (UKZWParticleComponent* Candidate : Particles)
	{
		if (Candidate != nullptr && Candidate->ComponentHasTag(KZWComponentTagName))
		{
			HookShotParticleComponent = Candidate;
			break;
		}
	}
	if (HookShotParticleComponent != nullptr && KZWStaticMeshAsset != nullptr)
	{
		HookShotParticleComponent->SetStaticMeshParameter(HookShotHookParameter, KZWStaticMeshAsset);
	}
}

// Does its own short clean-up instead of calling EndHookShot, so no sound, effect, launch or stop
// broadcast goes out while the component leaves play.
void UHookShotAbilityComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// What a hook shot holds goes back with the component: the invulnerability request, the
	// custom movement mode and the mesh offset.
	if (bIsHookShotting)
	{
		bIsHookShotting = false;
		if (IsValid(OwnerPlayer) && OwnerPlayer->GetCharacterMovement() != nullptr)
		{
			UCharacterMovementComponent* Movement = OwnerPlayer->GetCharacterMovement();
			if (Movement->MovementMode == MOVE_Custom && Movement->CustomMovementMode == HookShotCustomMode)
			{
				Movement->SetDefaultMovementMode();
			}
		}
		ResetMeshOffset();
	}
	// The countdown is dropped first, since no tick will finish it. The release after it does
	// nothing when no request is held.
	PostInvulnerabilityTimeLeft = 0.f;
	SetInvulnerability(false);
	// The ability component can be gone before this one, hence the check before unbinding.
	if (UPlayerAbilitySystemComponent* Source = LevelSource.Get())
	{
		Source->OnAbilityLevelChanged.Remove(AbilityLevelChangedHandle);
	}
	AbilityLevelChangedHandle.Reset();
	LevelSource.Reset();
	Super::EndPlay(EndPlayReason);
}

// ---- Level and settings

void UHookShotAbilityComponent::InitializeAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	// The level granted now is taken directly; later changes arrive through AbilityLevelChanged.
	SetHookShotLevel(Spec.Level);
	UPlayerAbilitySystemComponent* Abilities = ActorInfo != nullptr ? Cast<UPlayerAbilitySystemComponent>(ActorInfo->AbilitySystemComponent.Get()) : nullptr;
	if (Abilities == nullptr && GetOwner() != nullptr)
	{
		Abilities = GetOwner()->FindComponentByClass<UPlayerAbilitySystemComponent>();
	}
	// A valid handle means the delegate is bound already, so a second initialisation doesn't bind
	// twice.
	if (Abilities != nullptr && !AbilityLevelChangedHandle.IsValid())
	{
		AbilityLevelChangedHandle = Abilities->OnAbilityLevelChanged.AddUObject(this, &UHookShotAbilityComponent::AbilityLevelChanged);
		// Remembered so that EndPlay unbinds from the same component the handle belongs to.
		LevelSource = Abilities;
	}
}

// Level changes of other abilities arrive here too and are ignored; subclasses of the hook-shot
// ability count as it.
void UHookShotAbilityComponent::AbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level)
{
	const UClass* Class = AbilityClass.Get();
	if (Class != nullptr && Class->IsChildOf(UGameplayAbility_HookShot::StaticClass()))
	{
		SetHookShotLevel(Level);
	}
}

void UHookShotAbilityComponent::SetHookShotLevel(int32 Level)
{
	HookShotLevel = Level;
	// Level 1 uses the basic settings, level 2 and above the upgraded ones. Below 1, CanActivate
	// and FindHostRefusal both say no.
	bUsesUpgradedSettings = Level >= 2;
}

// ---- Activation

bool UHookShotAbilityComponent::IsOwnerLocallyControlled() const
{
	return IsValid(OwnerPlayer) && OwnerPlayer->IsLocallyControlled();
}

// Together with local control this tells four cases apart: a client's own character (control
// without authority), the host's own (both), the host's copy of a client's (authority without
// control), and a character seen on some other machine (neither).
bool UHookShotAbilityComponent::IsOwnerAuthority() const
{
	return IsValid(OwnerPlayer) && OwnerPlayer->HasAuthority();
}

// Null when the focus is on something other than a hook-shot target, and, if bRequireAbleToAct is
// set, also when the character can't use the target now.
UHookShotTargetComponent* UHookShotAbilityComponent::GetOwnerFocusedTarget(bool bRequireAbleToAct) const
{
	if (!IsValid(OwnerPlayer))
	{
		return nullptr;
	}
	if (bRequireAbleToAct && !OwnerPlayer->CanUseFocusedHookShotTarget())
	{
		return nullptr;
	}
	const UInteractionManagerComponent* Interaction = OwnerPlayer->GetInteractionManager(false);
	UHookShotTargetComponent* Target = Interaction != nullptr ? Cast<UHookShotTargetComponent>(Interaction->FocusedInteractable) : nullptr;
	return IsValid(Target) ? Target : nullptr;
}

bool UHookShotAbilityComponent::CanActivate() const
{
	if (HookShotLevel < 1 || bIsHookShotting || !IsValid(OwnerPlayer) || !UCorvainGameplayStatics::IsBiomeRunningOrSingleLevel(this))
	{
		return false;
	}
	// When a target is in focus its answer is final; the host's exception below applies just when
	// there is none.
	if (const UHookShotTargetComponent* Target = GetOwnerFocusedTarget(true))
	{
		return Target->IsHookShotAllowed();
	}
	// The host trusts a remote client's request here; ServerBeginHookShot checks the target.
	return IsOwnerAuthority() && !IsOwnerLocallyControlled();
}

// Returns the reason for a refusal, or null when the start may go ahead. The order matters: the
// character and the target are checked for validity before later tests read from them.
const TCHAR* UHookShotAbilityComponent::FindHostRefusal(const UHookShotTargetComponent* Target) const
{
	if (HookShotLevel < 1)
	{
		return TEXT("no hook-shot level was granted");
	}
	if (bIsHookShotting)
	{
		return TEXT("a hook shot runs already");
	}
	if (!IsValid(OwnerPlayer) || OwnerPlayer->IsActorBeingDestroyed())
	{
		return TEXT("the character is gone");
	}
	if (!IsValid(Target) || Target->IsBeingDestroyed() || !Target->IsActive() || !Target->IsHookShotAllowed())
	{
		return TEXT("the target is not one to hook-shot to");
	}
	if (HookShotLevel < Target->RequiredHookShotLevel)
	{
		return TEXT("the target needs a higher level");
	}
	if (!UCorvainGameplayStatics::IsBiomeRunningOrSingleLevel(this))
	{
		return TEXT("the biome is not running");
	}
	// The host's own states of the character; its input and controller belong to the client.
	if (!OwnerPlayer->IsAbleToAct() || EnumHasAnyFlags(OwnerPlayer->GetControlFlags(), ECharacterControlFlags::DisableMovement) || OwnerPlayer->IsImmobilized())
	{
		return TEXT("the character may not move now");
	}
	const UCharacterMovementComponent* Movement = OwnerPlayer->GetCharacterMovement();
	// Walking and falling are the two modes a pull may start from, so a character in a custom
	// mode, flying or swimming is turned down.
	if (Movement == nullptr || (Movement->MovementMode != MOVE_Walking && Movement->MovementMode != MOVE_Falling))
	{
		return TEXT("the character neither walks nor falls");
	}
	const FVector PlayerLocation = OwnerPlayer->GetActorLocation();
	// Measured to the target component itself, not to its landing location. The limit is
	// inclusive: with a MaxDistance of 1500, a character exactly 1500 away passes.
	if (FVector::Dist(Target->GetComponentLocation(), PlayerLocation) > Target->MaxDistance)
	{
		return TEXT("the target is out of range");
	}
	if (Target->IsBlockedFrom(PlayerLocation))
	{
		return TEXT("the target is out of sight");
	}
	return nullptr;
}

// ---- Requests and the network

void UHookShotAbilityComponent::RequestStart(int32 AbilityLevel, bool bForce)
{
	// bForce lets a machine that doesn't control the character start the pull all the same.
	if (!IsOwnerLocallyControlled() && !bForce)
	{
		return;
	}
	// Asks for the focus without the able-to-act test, which CanActivate makes.
	UHookShotTargetComponent* Target = GetOwnerFocusedTarget(false);
	if (Target == nullptr || !Target->IsHookShotAllowed())
	{
		return;
	}
	// A stop wish left from the previous pull would otherwise end this one as soon as its minimum
	// duration had passed.
	bWantsToEndHookshot = false;
	if (IsValid(OwnerPlayer) && !OwnerPlayer->HasAuthority())
	{
		ServerBeginHookShot(Target);
	}
	else
	{
		// The host's own start: told to every other machine.
		MulticastBeginHookShot(Target);
	}
	// A client begins here without waiting for the host's answer, so the pull starts without the
	// network's delay.
	BeginHookShot(Target);
}

void UHookShotAbilityComponent::RequestStop(bool bKeepVelocity, bool bForce)
{
	if (!IsOwnerLocallyControlled() && !bForce)
	{
		return;
	}
	// EndHookShot leaves this wish set, so StoreMoveState can still record it after the pull is
	// over; the next RequestStart clears it.
	bWantsToEndHookshot = true;
	EndHookShot(bKeepVelocity);
}

void UHookShotAbilityComponent::ServerBeginHookShot_Implementation(UHookShotTargetComponent* HookShotTargetComponent)
{
	// The host starts only what its own character could do: a client asking for anything else
	// gets nothing, and its pull is corrected.
	if (const TCHAR* Why = FindHostRefusal(HookShotTargetComponent))
	{
		// Rate limited, so a client that keeps repeating a refused request doesn't flood the log.
		UE_LOG_RATE_LIMITED(RefusedStartWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a hook shot to %s: %s"), *GetNameSafe(GetOwner()),
			*GetNameSafe(HookShotTargetComponent), Why);
		return;
	}
	// A multicast runs on the sending host as well, where the authority test returns early; that
	// is why the host's own copy needs the direct call after it.
	MulticastBeginHookShot(HookShotTargetComponent);
	BeginHookShot(HookShotTargetComponent);
}

void UHookShotAbilityComponent::MulticastBeginHookShot_Implementation(UHookShotTargetComponent* HookShotTargetComponent)
{
	// Skips the controlling machine, which began already, and the host, which began itself.
	if (IsOwnerLocallyControlled() || IsOwnerAuthority())
	{
		return;
	}
	BeginHookShot(HookShotTargetComponent);
}

// Handles just the replicated end, as starts come by multicast. Below a phase of 1 the pull counts
// as cut short and keeps its velocity if it had made progress; at 1 the target decides.
void UHookShotAbilityComponent::OnRep_bIsHookShotting()
{
	if (bIsHookShotting)
	{
		return;
	}
	if (HookShotPhase < 1.f)
	{
		EndHookShot(HookShotPhase > PhaseEpsilon);
		return;
	}
	EndHookShot(IsValid(ActiveHookShotTargetComponent) && ActiveHookShotTargetComponent->IsVelocityKeptAtEnd());
}

// ---- Saved moves

void UHookShotAbilityComponent::StoreMoveState(FHookShotMoveState& Move) const
{
	Move.Target = ActiveHookShotTargetComponent;
	Move.EndLocation = HookShotEndLocation;
	Move.Init = HookShotInit;
	Move.Speed = HookShotSpeed;
	// Clears the three bits owned here before setting them anew, so a reused move keeps no old
	// value and other bits in StateFlags survive.
	Move.StateFlags &= ~(FHookShotMoveState::IsHookShottingBit | FHookShotMoveState::StartPendingBit | FHookShotMoveState::WantsToEndBit);
	Move.StateFlags |= bIsHookShotting ? FHookShotMoveState::IsHookShottingBit : 0u;
	Move.StateFlags |= bIsHookShotStartPending ? FHookShotMoveState::StartPendingBit : 0u;
	Move.StateFlags |= bWantsToEndHookshot ? FHookShotMoveState::WantsToEndBit : 0u;
}

void UHookShotAbilityComponent::ApplyMoveState(const FHookShotMoveState& Move)
{
	ActiveHookShotTargetComponent = Move.Target.Get();
	HookShotEndLocation = Move.EndLocation;
	HookShotInit = Move.Init;
	HookShotSpeed = Move.Speed;
	bIsHookShotting = (Move.StateFlags & FHookShotMoveState::IsHookShottingBit) != 0;
	bIsHookShotStartPending = (Move.StateFlags & FHookShotMoveState::StartPendingBit) != 0;
	bWantsToEndHookshot = (Move.StateFlags & FHookShotMoveState::WantsToEndBit) != 0;
	// Distance and direction aren't stored in the move but derived again from its two points. From
	// (0,0,0) to (300,0,400) gives a distance of 500 and a direction of (0.6,0,0.8); equal points
	// give a zero direction instead of a division by zero.
	const FVector Delta = HookShotEndLocation - HookShotInit;
	HookShotDist = Delta.Size();
	HookShotDir = HookShotDist > 0.f ? Delta / HookShotDist : FVector::ZeroVector;
}

void UHookShotAbilityComponent::ApplyMoveFlags(uint32 Flags)
{
	// The host's copy of a client's character has been waiting since BeginHookShot. The first move
	// flagged as hook-shotting shows that the client is pulling, and UpdateHookShot may then
	// advance here too.
	if (IsOwnerAuthority() && (Flags & HookShottingFlag) != 0)
	{
		bIsHookShotStartPending = false;
	}
	// The controlling machine is the source of the stop wish, so flags from a move must not
	// overwrite it there.
	if (!IsOwnerLocallyControlled())
	{
		bWantsToEndHookshot = (Flags & WantsToEndFlag) != 0;
	}
}

// Replaying saved moves puts old states into these fields through ApplyMoveState. Call this before
// the replay and RestoreStateAfterReplay once it is done, or the present state is lost.
void UHookShotAbilityComponent::PrepareStateBeforeReplay()
{
	bIsHookShottingBeforeReplay = bIsHookShotting;
	bIsHookShotStartPendingBeforeReplay = bIsHookShotStartPending;
	TargetBeforeReplay = ActiveHookShotTargetComponent;
}

void UHookShotAbilityComponent::RestoreStateAfterReplay()
{
	bIsHookShotting = bIsHookShottingBeforeReplay;
	bIsHookShotStartPending = bIsHookShotStartPendingBeforeReplay;
	ActiveHookShotTargetComponent = TargetBeforeReplay.Get();
}

// ---- Begin and end

void UHookShotAbilityComponent::BeginHookShot(UHookShotTargetComponent* Target)
{
	// Returns before any state changes, so a bad target leaves a running pull as it was.
	if (!IsValid(Target) || !IsValid(OwnerPlayer))
	{
		return;
	}
	const FHookShotAbilitySettings& Settings = GetCurrentSettings();
	ActiveHookShotTargetComponent = Target;
	// The character travels to the landing location, while the hook's cable and the impact effect
	// use the target component's own position.
	HookShotEndLocation = Target->GetLandingLocation();
	HookShotInit = OwnerPlayer->GetActorLocation();
	HookShotDist = FVector::Dist(HookShotEndLocation, HookShotInit);
	HookShotDir = HookShotDist > 0.f ? (HookShotEndLocation - HookShotInit) / HookShotDist : FVector::ZeroVector;
	HookShotTime = 0.f;
	HookShotPhase = 0.f;
	HookShotSpeed = 0.f;
	bIsHookShotting = true;
	// On the host's copy of a client's character the pull waits for the client's first flagged
	// move, so the host doesn't run ahead of it.
	bIsHookShotStartPending = IsOwnerAuthority() && !IsOwnerLocallyControlled();
	Target->OnHookShot.Broadcast(OwnerPlayer);
	BeginAlpha = 0.f;
	// An estimate that ignores the build-up of speed: 2000 units at 4000 per second plus 0.1 s of
	// begin time gives 0.6 s. It limits and times the mesh offset and doesn't decide when the pull
	// ends.
	HookShotDurationApprox = HookShotDist / HookShotTweakables::Speed.Get() + HookShotTweakables::BeginTime.Get();

	const float OffsetLimit = HookShotDurationApprox * HookShotTweakables::MeshOffsetMaxVelocity.Get();
	// Has to read the velocity before it is zeroed below. Each axis is clamped on its own: with a
	// limit of 300, a momentum of (400,-50,0) becomes (300,-50,0).
	const FVector Momentum = HookShotTweakables::MeshOffsetMomentumMult.Get() * OwnerPlayer->GetVelocity();
	HookShotMeshOffsetSize = FVector(FMath::Clamp(Momentum.X, -OffsetLimit, OffsetLimit), FMath::Clamp(Momentum.Y, -OffsetLimit, OffsetLimit),
		FMath::Clamp(Momentum.Z, -OffsetLimit, OffsetLimit));

	if (UCharacterMovementComponent* Movement = OwnerPlayer->GetCharacterMovement())
	{
		// Ground state and jump count are read before the mode changes, because leaving walking
		// changes the first and a mode change can reset the second.
		const bool bWasOnGround = Movement->IsMovingOnGround();
		const int32 JumpCount = OwnerPlayer->JumpCurrentCount;
		Movement->StopActiveMovement();
		Movement->Velocity = FVector::ZeroVector;
		Movement->SetMovementMode(MOVE_Custom, HookShotCustomMode);
		// A hook shot from the ground counts as a jump.
		OwnerPlayer->JumpCurrentCount = JumpCount + (bWasOnGround ? 1 : 0);
	}
	if (Settings.bInvulnerableDuringHookShot)
	{
		SetInvulnerability(true);
	}
	// Both sounds have to be set; with one of them null, neither plays.
	if (Settings.HookShotShootSound != nullptr && Settings.HookShotPullingLoopSound != nullptr)
	{
		PostSound(Settings.HookShotShootSound);
		PostSound(Settings.HookShotPullingLoopSound);
	}
	if (IsValid(HookShotParticleComponent) && !HookShotParticleComponent->IsActive())
	{
		HookShotParticleComponent->Activate(true);
		// BeginAlpha is 0 here, so the cable's end is put at its own start and doesn't show the
		// previous pull's end point for a frame.
		UpdateParticles();
	}
	SpawnMuzzleEffect(Settings.BeginMuzzleEffect.Get());
	// Needed on watching machines to advance the pull, and on each machine to count down the
	// invulnerability afterwards.
	SetComponentTickEnabled(true);
	OnHookShotStart.Broadcast(this, HookShotLevel);
	SetProgressionRtpc(HookShotPhase);
	SendActivateAnalytics();
}

// The common end of finished, stopped and cancelled pulls. HookShotDir and HookShotSpeed aren't
// cleared, since the launch further down is built from them.
void UHookShotAbilityComponent::EndHookShot(bool bKeepVelocity)
{
	const FHookShotAbilitySettings& Settings = GetCurrentSettings();
	bIsHookShotting = false;
	BeginAlpha = 0.f;
	HookShotPhase = 0.f;
	if (IsValid(ActiveHookShotTargetComponent))
	{
		ActiveHookShotTargetComponent->OnHookShotEnd.Broadcast(OwnerPlayer);
	}
	// Cleared after the broadcast, whose listeners belong to the target. Callers that need the
	// target's word on kept velocity ask for it before they call.
	ActiveHookShotTargetComponent = nullptr;

	if (IsValid(OwnerPlayer))
	{
		if (UCharacterMovementComponent* Movement = OwnerPlayer->GetCharacterMovement())
		{
			if (Movement->MovementMode == MOVE_Custom && Movement->CustomMovementMode == HookShotCustomMode)
			{
				const int32 JumpCount = OwnerPlayer->JumpCurrentCount;
				Movement->SetDefaultMovementMode();
				// Going back to the default mode can reset the jump count. In the air the old
				// count is put back, so the pull grants no extra jump; on the ground the reset
				// stands.
				if (Movement->IsFalling() && OwnerPlayer->JumpCurrentCount < JumpCount)
				{
					OwnerPlayer->JumpCurrentCount = JumpCount;
				}
			}
		}
	}
	PostSound(Settings.HookShotDisengageSound);
	if (IsValid(HookShotParticleComponent))
	{
		HookShotParticleComponent->Deactivate();
	}
	SpawnMuzzleEffect(Settings.EndMuzzleEffect.Get());
	if (bKeepVelocity && IsValid(OwnerPlayer))
	{
		// Both flags are true, so the launch replaces the character's velocity instead of adding
		// to it. A speed of 3000 with a multiplier of 0.5 leaves 1500 along the pull's direction.
		OwnerPlayer->LaunchCharacter(HookShotDir * HookShotSpeed * HookShotTweakables::KeepEndVelocityMult.Get(), true, true);
	}
	ResetMeshOffset();

	// The pull's own request is given back first, so that the one for the time afterwards is a new
	// request and not a call that SetInvulnerability ignores.
	if (Settings.bInvulnerableDuringHookShot && bInvulnerabilityRequested)
	{
		SetInvulnerability(false);
	}
	if (Settings.PostInvulnerabilityTime > 0.f)
	{
		SetInvulnerability(true);
		// The tick stays enabled in this branch because TickComponent counts this time down and
		// then releases the request.
		PostInvulnerabilityTimeLeft = Settings.PostInvulnerabilityTime;
	}
	else
	{
		SetComponentTickEnabled(false);
	}
	SetProgressionRtpc(0.f);
	OnHookShotStop.Broadcast(false);
}

// An offset within 0.0001 on each axis counts as none, and the mesh isn't touched. Otherwise the
// mesh goes back to its base location.
void UHookShotAbilityComponent::ResetMeshOffset()
{
	if (FMath::Abs(HookShotMeshOffset.X) <= 1e-4f && FMath::Abs(HookShotMeshOffset.Y) <= 1e-4f && FMath::Abs(HookShotMeshOffset.Z) <= 1e-4f)
	{
		return;
	}
	if (IsValid(OwnerPlayer) && OwnerPlayer->GetMesh() != nullptr)
	{
		OwnerPlayer->GetMesh()->SetRelativeLocation(OwnerPlayer->GetMeshBaseRelativeLocation());
	}
	HookShotMeshOffset = FVector::ZeroVector;
}

// ---- The movement step

bool UHookShotAbilityComponent::ShouldCancelHookShot() const
{
	// The validity test comes first so that the others can read from the character. Once this has
	// returned false, UpdateHookShot uses the pointer without checking again.
	return !IsValid(OwnerPlayer) || !OwnerPlayer->IsAbleToActAndMove() || OwnerPlayer->DownedState != EDownedState::Alive || OwnerPlayer->IsInCinematicMode();
}

// One step of the pull. For the begin time the character stays in place and turns while the hook
// flies out; after that it moves. Lost targets and cancels are tested before the pending wait, so
// a pull that hasn't started moving can still be ended.
void UHookShotAbilityComponent::UpdateHookShot(float DeltaTime)
{
	if (!bIsHookShotting)
	{
		return;
	}
	UHookShotTargetComponent* Target = ActiveHookShotTargetComponent;
	if (!IsValid(Target) || Target->IsBeingDestroyed() || !UCorvainGameplayStatics::IsBiomeRunningOrSingleLevel(this))
	{
		EndHookShot(false);
		return;
	}
	if (ShouldCancelHookShot())
	{
		if (IsOwnerLocallyControlled())
		{
			// Recorded as a wish too, so that the move state carries the cancel and not just this
			// machine's end.
			bWantsToEndHookshot = true;
		}
		EndHookShot(false);
		return;
	}
	if (bIsHookShotStartPending)
	{
		return;
	}

	HookShotTime += DeltaTime;
	const float BeginTime = HookShotTweakables::BeginTime.Get();
	// With a begin time of 0.1 s, 0.05 s gives 0.5. A begin time of zero gives 1 at once and
	// avoids the division.
	const float Alpha = BeginTime > 0.f && HookShotTime < BeginTime ? FMath::Clamp(HookShotTime / BeginTime, 0.f, 1.f) : 1.f;
	// True just in the step where the hook arrives, so the impact effect appears once per pull.
	if (BeginAlpha < 1.f && Alpha >= 1.f)
	{
		const UClass* Impact = GetCurrentSettings().ImpactEffect.Get();
		if (IsEffectContainerClass(Impact))
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(const_cast<UClass*>(Impact), FTransform(Target->GetComponentLocation()), OwnerPlayer);
		}
	}
	BeginAlpha = Alpha;

	// Position, direction and phase are worked out on the controlling machine and the host; the
	// others take the phase from replication.
	if (IsOwnerLocallyControlled() || IsOwnerAuthority())
	{
		// Read anew each step, so the pull follows a target that moves.
		HookShotEndLocation = Target->GetLandingLocation();
		const FVector OwnerLocation = OwnerPlayer->GetActorLocation();
		const FVector ToEnd = HookShotEndLocation - OwnerLocation;
		HookShotDir = ToEnd.SizeSquared() < 1e-8f ? FVector::ZeroVector : ToEnd.GetSafeNormal(1e-8f);
		const float Yaw = HookShotDir.Rotation().Yaw;
		FVector NewLocation = OwnerLocation;
		FRotator NewRotation;
		if (BeginAlpha < 1.f)
		{
			const FRotator Current = OwnerPlayer->GetActorRotation();
			// Normalising takes the shorter way round. From yaw 170 to -170 the difference of -340
			// becomes 20, and a BeginAlpha of 0.5 turns the character to 180.
			NewRotation = Current + (FRotator(0.f, Yaw, 0.f) - Current).GetNormalized() * BeginAlpha;
		}
		else
		{
			// A target that has been switched off counts as a wish to stop.
			bWantsToEndHookshot |= !Target->IsActive();
			if (bWantsToEndHookshot)
			{
				if (HookShotTime < HookShotTweakables::MinDuration.Get())
				{
					// A wish that comes before the minimum duration is dropped, not saved for
					// later. An inactive target raises it again in the next step.
					bWantsToEndHookshot = false;
				}
				else
				{
					EndHookShot(HookShotPhase > PhaseEpsilon);
					return;
				}
			}
			// The host's copy may have shifted since BeginHookShot, so until the pull makes
			// progress its start point and distance are taken from where the character stands now.
			if (!IsOwnerLocallyControlled() && HookShotPhase <= PhaseEpsilon)
			{
				HookShotInit = OwnerLocation;
				HookShotDist = FVector::Dist(HookShotEndLocation, HookShotInit);
				HookShotDir = HookShotDist > 0.f ? (HookShotEndLocation - HookShotInit) / HookShotDist : FVector::ZeroVector;
			}
			// Closes a share of the gap to full speed each step. With a full speed of 4000, an
			// interpolation speed of 5 and steps of 0.02 s, the speed goes 0, 400, 760.
			HookShotSpeed = FMath::FInterpTo(HookShotSpeed, HookShotTweakables::Speed.Get(), DeltaTime, HookShotTweakables::SpeedInterpSpeed.Get());
			const float StepLength = DeltaTime * HookShotSpeed;
			NewLocation = OwnerLocation + HookShotDir * StepLength;
			const float Rest = FVector::Dist(HookShotEndLocation, NewLocation);
			float Phase;
			// Lands exactly on the end when less than one step would remain, which also catches a
			// step past it. With a step of 60 and 100 left, 40 would remain, so the character is
			// placed at the end.
			if (Rest < StepLength)
			{
				NewLocation = HookShotEndLocation;
				Phase = 1.f;
			}
			else
			{
				// The share of the start distance already covered: 250 left of 1000 gives 0.75. A
				// character as far away as at the start, or farther because the target moved off,
				// gets 0 and not a negative phase.
				Phase = Rest >= HookShotDist ? 0.f : 1.f - Rest / HookShotDist;
			}
			HookShotPhase = Phase;
			SetProgressionRtpc(Phase);
			NewRotation = FRotator(0.f, Yaw, 0.f);
		}

		if (const UCurveFloat* Curve = GetCurrentSettings().HookshotMeshOffsetCurve)
		{
			const float T = HookShotDurationApprox > 0.f ? FMath::Clamp(HookShotTime / HookShotDurationApprox, 0.f, 1.f) : 1.f;
			HookShotMeshOffset = Curve->GetFloatValue(T) * HookShotMeshOffsetSize;
			// The offset is in world axes, while the mesh's relative location is in the
			// character's, hence the turn.
			FVector LocalOffset = OwnerPlayer->GetActorRotation().UnrotateVector(HookShotMeshOffset);
			UWorld* World = GetWorld();
			const UCapsuleComponent* Capsule = OwnerPlayer->GetCapsuleComponent();
			if (HookShotTweakables::MeshOffsetCheckCollisions.Get() && World != nullptr && Capsule != nullptr)
			{
				FCollisionQueryParams Params(NAME_None, false, OwnerPlayer);
				FHitResult Hit;
				// Sweeps the capsule's shape from the character along the offset, so the shifted
				// mesh doesn't sink into walls. A hit at 0.4 of the way shortens an offset of 100
				// to 40.
				if (World->SweepSingleByChannel(Hit, OwnerLocation, OwnerLocation + HookShotMeshOffset, FQuat::Identity, ECC_WorldStatic, Capsule->GetCollisionShape(), Params)
					&& Hit.bBlockingHit)
				{
					LocalOffset *= Hit.Time;
				}
			}
			if (OwnerPlayer->GetMesh() != nullptr)
			{
				OwnerPlayer->GetMesh()->SetRelativeLocation(OwnerPlayer->GetMeshBaseRelativeLocation() + LocalOffset);
			}
		}
		// Moves without a sweep, so geometry on the way doesn't stop the pull.
		OwnerPlayer->SetActorLocationAndRotation(NewLocation, NewRotation, false, nullptr, ETeleportType::None);
	}

	// Stands outside the block above so that watching machines also end once the replicated phase
	// reaches 1.
	if (HookShotPhase >= 1.f)
	{
		EndHookShot(IsValid(ActiveHookShotTargetComponent) && ActiveHookShotTargetComponent->IsVelocityKeptAtEnd());
	}
}

// ---- Ticks

void UHookShotAbilityComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The countdown pauses while a new pull runs, so the invulnerability can't run out in the
	// middle of it. With 0.5 s left and ticks of 0.2 s, the third tick releases it.
	if (PostInvulnerabilityTimeLeft > 0.f && !bIsHookShotting)
	{
		PostInvulnerabilityTimeLeft -= DeltaTime;
		if (PostInvulnerabilityTimeLeft <= 0.f)
		{
			PostInvulnerabilityTimeLeft = 0.f;
			SetInvulnerability(false);
			SetComponentTickEnabled(false);
		}
	}
	// Machines that neither control nor own the player advance time, effects and the end; the
	// movement itself replicates.
	if (!IsOwnerLocallyControlled() && !IsOwnerAuthority())
	{
		UpdateHookShot(DeltaTime);
	}
}

void UHookShotAbilityComponent::TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction)
{
	if (bIsHookShotting)
	{
		UpdateParticles();
	}
}

void UHookShotAbilityComponent::UpdateParticles()
{
	if (!IsValid(HookShotParticleComponent) || !HookShotParticleComponent->IsActive())
	{
		return;
	}
	// Without a target there is no end point to draw to, so the cable is switched off.
	if (!IsValid(ActiveHookShotTargetComponent))
	{
		HookShotParticleComponent->Deactivate();
		return;
	}
	const FVector From = HookShotParticleComponent->GetComponentLocation();
	// BeginAlpha sends the hook out: at 0.5 the cable reaches halfway to the target, and from 1 on
	// it stays attached there.
	HookShotParticleComponent->SetVectorParameter(EndPosParameter, FMath::Lerp(From, ActiveHookShotTargetComponent->GetComponentLocation(), BeginAlpha));
}

// ---- Invulnerability, sounds, effects, analytics

void UHookShotAbilityComponent::SetInvulnerability(bool bEnable)
{
	// At most one request is held at a time. A repeated enable or disable returns here, which
	// keeps the calls to the health component in pairs.
	if (!IsValid(OwnerPlayer) || bEnable == bInvulnerabilityRequested)
	{
		return;
	}
	UHealthComponent* Health = OwnerPlayer->GetHealthComponent();
	if (bEnable)
	{
		Health->RequestInvulnerabilityEnable();
	}
	else
	{
		Health->RequestInvulnerabilityDisable();
	}
	bInvulnerabilityRequested = bEnable;
}

void UHookShotAbilityComponent::PostSound(UAkAudioEvent* Event) const
{
	UAkComponent* Sounds = IsValid(OwnerPlayer) ? OwnerPlayer->Sounds : nullptr;
	if (Sounds == nullptr || Event == nullptr)
	{
		return;
	}
	// The local player hears the event itself; the others its remote variant.
	if (OwnerPlayer->IsLocallyControlled())
	{
		Sounds->PostAkEvent(Event);
	}
	else
	{
		// The variant is found by name: an event called Pull is posted as Pull_remote, so each
		// event in the settings needs a counterpart named that way.
		Sounds->PostAkEventByName(Event->GetName() + TEXT("_remote"));
	}
}

void UHookShotAbilityComponent::SetProgressionRtpc(float Value) const
{
	if (UAkComponent* Sounds = IsValid(OwnerPlayer) ? OwnerPlayer->Sounds : nullptr)
	{
		Sounds->SetRTPCValue(nullptr, Value, 0, ProgressionRtpc);
	}
}

// The effect is attached to the mesh at the hook's socket and moves with it. The class is checked
// first because the settings may hold none.
void UHookShotAbilityComponent::SpawnMuzzleEffect(UClass* EffectClass) const
{
	if (!IsValid(OwnerPlayer) || OwnerPlayer->GetMesh() == nullptr || !IsEffectContainerClass(EffectClass))
	{
		return;
	}
	UEffectContainerBlueprintLibrary::SpawnEffectContainerAttached(EffectClass, OwnerPlayer->GetMesh(), HookShotSocketName, FTransform::Identity, OwnerPlayer);
}

// Reads the active target, so it has to run before EndHookShot clears it.
void UHookShotAbilityComponent::SendActivateAnalytics() const
{
	if (!IsValid(OwnerPlayer) || !IsValid(ActiveHookShotTargetComponent))
	{
		return;
	}
	const FVector TargetLocation = ActiveHookShotTargetComponent->GetComponentLocation();
	const int32 RoomIndex = OwnerPlayer->ServerRoomIndex;
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// Without a game state the target's room position is reported as zero, and the event is still
	// sent.
	const FVector TargetRoomLocation = GameState != nullptr ? GameState->WorldToRoomLocation(TargetLocation, RoomIndex) : FVector::ZeroVector;
	FString RoomName;
	FVector RoomPosition;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(OwnerPlayer, RoomIndex, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("activate_hook_shot"), TEXT("{}:target_world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(TargetLocation),
		TEXT("{}:target_level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(TargetRoomLocation), TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(OwnerPlayer->GetActorLocation()), TEXT("level"), RoomName, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
}
