/*
 * Turns overlap, camera and input state into one selected object and carries an interaction with
 * it from press to server call. Volumes register candidates; each tick scores them, moves focus or
 * starts a discovery scan when the selection changes, then advances the hold timer.
 * LocalDoInteract turns presses and releases into DoInteract, which ends the hold and, on
 * completion, calls ServerSendInteract. These steps share SelectedInteractable,
 * CurrentInteractMode and InteractTimerRemaining, so a change to one affects the others.
 * LocalPlayerPossessed must run first: it caches the controller that selection needs and switches
 * the tick on.
 */
#include "Game/Components/InteractionManagerComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogInteraction, Log, All);

namespace
{
	IInteractable* AsInteractable(UObject* Object)
	{
		// The cast finds only classes that implement the interface in C++; an object that
		// implements it purely in Blueprint yields null here, although ImplementsInterface would
		// accept it.
		return IsValid(Object) ? Cast<IInteractable>(Object) : nullptr;
	}

	bool RequiresDiscovery(const AActor* Actor)
	{
		return UInteractionManagerComponent::FindRequiredDiscoverable(Actor) != nullptr;
	}

	// Highest score first, equal scores in list order. An insertion sort: it needs no scratch
	// memory (the array's stable sort allocates a buffer each call), and at 1/30 s the ranking
	// barely changes between ticks, so it is close to one pass over the list.
	void SortByScore(TArray<FInteractableForCharacter>& Entries)
	{
		for (int32 Index = 1; Index < Entries.Num(); ++Index)
		{
			int32 Slot = Index;
			// The strict comparison keeps equal scores in place. Scores 0.2, 0.9, 0.5 become 0.9,
			// 0.2, 0.5 at index 1 and 0.9, 0.5, 0.2 at index 2.
			if (!(Entries[Slot - 1].Score < Entries[Index].Score))
			{
				continue;
			}
			// A copy, because the first shift below overwrites the slot this entry came from.
			const FInteractableForCharacter Entry = Entries[Index];
			while (Slot > 0 && Entries[Slot - 1].Score < Entry.Score)
			{
				Entries[Slot] = Entries[Slot - 1];
				--Slot;
			}
			Entries[Slot] = Entry;
		}
	}

	// The volume a client's pawn must stand near: an interactable component's overlap volume,
	// else the target's root primitive.
	const UPrimitiveComponent* FindVolume(UObject* Interactable, const AActor* Target)
	{
		if (const UInteractableComponent* Scene = Cast<UInteractableComponent>(Interactable))
		{
			return Scene->OverlapComponent;
		}
		if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Interactable))
		{
			return Primitive;
		}
		return Target != nullptr ? Cast<UPrimitiveComponent>(Target->GetRootComponent()) : nullptr;
	}
}

UInteractionManagerComponent::UInteractionManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The tick stays off until a local controller possesses the pawn, so copies on other machines
	// do no selection work.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
	// The Server and Client functions of a component reach the other side only if the component
	// itself replicates.
	SetIsReplicatedByDefault(true);
}

UInteractionManagerComponent* UInteractionManagerComponent::TryGetInteractionManager(const AActor* Actor)
{
	return IsValid(Actor) ? Actor->FindComponentByClass<UInteractionManagerComponent>() : nullptr;
}

UObject* UInteractionManagerComponent::GetInteractableOf(AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	if (Actor->GetClass()->ImplementsInterface(UInteractable::StaticClass()))
	{
		return Actor;
	}
	// With several interactable components on one actor the first in the component set is
	// returned, which need not be the one that was registered or selected.
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (IsValid(Component) && Component->GetClass()->ImplementsInterface(UInteractable::StaticClass()))
		{
			return Component;
		}
	}
	return nullptr;
}

AActor* UInteractionManagerComponent::GetActorOf(UObject* Object)
{
	if (AActor* Actor = Cast<AActor>(Object))
	{
		return Actor;
	}
	const UActorComponent* Component = Cast<UActorComponent>(Object);
	return Component != nullptr ? Component->GetOwner() : nullptr;
}

bool UInteractionManagerComponent::IsLocallyPossessed() const
{
	return IsValid(CachedPC) && CachedPC->IsLocalController();
}

// ---- Registration

void UInteractionManagerComponent::RemoveInvalidInteractables()
{
	// Runs backwards because RemoveAtSwap fills the gap with the last entry, which this direction
	// has already checked. The list order is not kept, which matters only for ties in score.
	for (int32 Index = Interactables.Num() - 1; Index >= 0; --Index)
	{
		if (!IsValid(Interactables[Index].Interactable))
		{
			Interactables.RemoveAtSwap(Index);
		}
	}
}

void UInteractionManagerComponent::RegisterInteractable(UPrimitiveComponent* CollisionComponent, UObject* Interactable)
{
	// Requiring the native interface here is what lets SelectInteractable call CalcScore on the
	// cast result without a null check.
	if (AsInteractable(Interactable) == nullptr)
	{
		return;
	}
	RemoveInvalidInteractables();
	// An object met through a second volume keeps its first entry and that entry's volume, but it
	// is still told below that it became interactable.
	if (!Interactables.ContainsByPredicate([Interactable](const FInteractableForCharacter& Entry) { return Entry.Interactable == Interactable; }))
	{
		Interactables.Add(FInteractableForCharacter{0.f, Interactable, CollisionComponent});
	}
	// Before possession there is no controller to pass on; LocalPlayerPossessed then notifies the
	// entries that still overlap.
	if (CachedPC != nullptr)
	{
		IInteractable::Execute_BecomeInteractable(Interactable, CachedPC);
	}
}

void UInteractionManagerComponent::UnregisterInteractable(UObject* Interactable)
{
	for (int32 Index = Interactables.Num() - 1; Index >= 0; --Index)
	{
		if (Interactables[Index].Interactable == Interactable || !IsValid(Interactables[Index].Interactable))
		{
			Interactables.RemoveAtSwap(Index);
		}
	}
	if (!IsValid(Interactable))
	{
		return;
	}
	// Selecting again before the notification lets the object lose focus first and only then hear
	// that it is out of reach. The zero time keeps this extra pass from advancing a running scan.
	UpdateInteractableFocus(0.f);
	if (CachedPC != nullptr)
	{
		IInteractable::Execute_BecomeUninteractable(Interactable, CachedPC);
	}
}

void UInteractionManagerComponent::SetInteractionsEnabled(bool bNewEnabled)
{
	// Disabling twice and enabling once leaves 1, so selection stays blocked. The clamp at 0 keeps
	// a surplus enable from cancelling a later disable.
	InteractionDisableCounter = bNewEnabled ? FMath::Max(InteractionDisableCounter - 1, 0) : InteractionDisableCounter + 1;
}

// ---- Selection and focus

bool UInteractionManagerComponent::IsSelectionBlocked() const
{
	// The local check comes first because it also proves CachedPC valid for the calls that follow.
	if (!IsLocallyPossessed() || CachedPC->GetPawn() == nullptr || InteractionDisableCounter > 0)
	{
		return true;
	}
	const APlayerCharacter* Player = CachedPC->GetThirdPersonPawn();
	const UHealthComponent* Health = Player != nullptr ? Player->GetHealthComponent() : nullptr;
	// A missing third person pawn blocks selection, while a pawn without a health component counts
	// as alive.
	if (Player == nullptr || (Health != nullptr && !Health->IsAlive()))
	{
		return true;
	}
	if (CachedPC->IsInEngineCinematicMode() && !bCinematicInteractEnabled)
	{
		return true;
	}
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	return Social != nullptr && (Social->IsPartyJoinInProgress() || Social->IsGameJoinInProgress() || Social->IsConnectingToHost());
}

UObject* UInteractionManagerComponent::SelectInteractable(float DeltaTime)
{
	if (IsSelectionBlocked())
	{
		return nullptr;
	}
	if (IsValid(SelectedInteractableOverride))
	{
		// An override replaces the whole ranking, including the rule about jumping. If it does not
		// want focus, nothing is selected; the list is not used as a fallback.
		return IInteractable::Execute_WantsFocus(SelectedInteractableOverride, CachedPC) ? SelectedInteractableOverride : nullptr;
	}
	APawn* Pawn = CachedPC->GetPawn();
	const ABasePlayerCharacter* Character = Cast<ABasePlayerCharacter>(Pawn);
	const bool bInAir = IsValid(Character) && Character->IsJumping();
	const USceneComponent* Root = Pawn->GetRootComponent();
	const FVector CharacterLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const APlayerCameraManager* Camera = CachedPC->PlayerCameraManager;
	const FVector CameraLocation = Camera != nullptr ? Camera->GetCameraLocation() : CharacterLocation;
	const FVector CameraForward = (Camera != nullptr ? Camera->GetCameraRotation() : CachedPC->GetControlRotation()).Vector();
	// Destroyed entries have to go before the loop, since it dereferences the interface pointer of
	// each one.
	RemoveInvalidInteractables();
	for (FInteractableForCharacter& Entry : Interactables)
	{
		Entry.Score = AsInteractable(Entry.Interactable)->CalcScore(CachedPC, CharacterLocation, CameraLocation, CameraForward, DeltaTime);
	}
	SortByScore(Interactables);
	for (const FInteractableForCharacter& Entry : Interactables)
	{
		// The sentinel is tested first, so an object that ruled itself out by score is not asked
		// for focus. The others are asked in descending order until one accepts.
		if (Entry.Score == IInteractable::NoCandidateScore || !IInteractable::Execute_WantsFocus(Entry.Interactable, CachedPC))
		{
			continue;
		}
		// The best candidate decides: one that may not be used in the air blocks the others.
		return !bInAir || IInteractable::Execute_IsAllowedWhenJumping(Entry.Interactable, CachedPC) ? Entry.Interactable : nullptr;
	}
	return nullptr;
}

void UInteractionManagerComponent::SendFocusChange(UObject* Interactable, bool bGain)
{
	AActor* Actor = GetActorOf(Interactable);
	IInteractable* Native = AsInteractable(Interactable);
	// Only a client's copy of a replicated actor has a host to inform, and only if the object opts
	// in. With authority here the server calls are skipped.
	if (Native == nullptr || !IsValid(Actor) || !Actor->GetIsReplicated() || Actor->HasAuthority() || !Native->SendFocusChangesToServer())
	{
		return;
	}
	bGain ? ServerGainFocus(Actor) : ServerLoseFocus(Actor);
}

void UInteractionManagerComponent::UpdateInteractableFocus(float DeltaTime)
{
	// Kept so that a change can be detected. An unchanged selection only advances the scan; focus
	// events are sent on changes alone.
	UObject* Old = SelectedInteractable;
	SelectedInteractable = SelectInteractable(DeltaTime);
	if (SelectedInteractable == Old)
	{
		TickScan(DeltaTime);
		return;
	}
	if (InteractTimerRemaining > 0.f)
	{
		// The hold ends on the object it began on.
		UObject* New = SelectedInteractable;
		// LocalDoInteract and ReportProgress both read SelectedInteractable, so the old object is
		// put back while its hold is cancelled. The timer is still above 0, so DoInteract receives
		// bComplete as false and nothing is sent to the host.
		SelectedInteractable = Old;
		LocalDoInteract(false, CurrentInteractMode);
		SelectedInteractable = New;
	}
	InteractTimerRemaining = -1.f;
	ChangeFocus(SelectedInteractable);
}

void UInteractionManagerComponent::ChangeFocus(UObject* Selection)
{
	APawn* Pawn = CachedPC != nullptr ? CachedPC->GetPawn() : nullptr;
	// An object still to be discovered is scanned instead of focused.
	UDiscoverableComponent* ScanTarget = IsValid(Selection) && Pawn != nullptr ? FindRequiredDiscoverable(GetActorOf(Selection)) : nullptr;
	// A scan survives only if the new selection leads to the same discoverable; otherwise it ends
	// as failed before anything else gains focus.
	if (IsValid(FocusDiscoverable) && FocusDiscoverable != ScanTarget)
	{
		EndScan(false);
	}
	if (IsValid(FocusedInteractable))
	{
		// The old object loses focus before the new one gains it, so two objects are not in focus
		// at once, locally or in the order of the server calls.
		IInteractable::Execute_LoseFocus(FocusedInteractable, CachedPC);
		SendFocusChange(FocusedInteractable, false);
	}
	FocusedInteractable = nullptr;
	if (ScanTarget == nullptr)
	{
		FocusDiscoverable = nullptr;
		if (IsValid(Selection))
		{
			FocusedInteractable = Selection;
			IInteractable::Execute_GainFocus(Selection, CachedPC);
			SendFocusChange(Selection, true);
		}
	}
	else if (ScanTarget != FocusDiscoverable)
	{
		// BeginDiscovery may decline, and then no scan is recorded, so TickScan has nothing to
		// step.
		FocusDiscoverable = ScanTarget->BeginDiscovery(Pawn) ? ScanTarget : nullptr;
	}
}

void UInteractionManagerComponent::PlayerLanded(const FHitResult& Hit, FVector Velocity, bool bHardLand)
{
	ACollectibleBase* Collectible = IsLocallyPossessed() ? Cast<ACollectibleBase>(GetActorOf(SelectedInteractable)) : nullptr;
	if (Collectible != nullptr)
	{
		Collectible->RefreshLabel();
	}
}

// ---- Tick

void UInteractionManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsLocallyPossessed())
	{
		return;
	}
	// Discoverables come first because dropping the scanned one can clear SelectedInteractable,
	// which the focus pass then sees as a change. The timer follows the focus pass, so a hold
	// whose object was just lost is cancelled instead of completed.
	UpdateDiscoverables();
	UpdateInteractableFocus(DeltaTime);
	TickInteractTimer(DeltaTime);
	UpdateSecondaryInterception();
	if (bDeferredPress)
	{
		// Cleared before the call, because LocalDoInteract sets it again if the object still wants
		// its input delayed; the press is then retried on the next tick.
		bDeferredPress = false;
		LocalDoInteract(true, EInteractMode::Primary);
	}
}

void UInteractionManagerComponent::TickInteractTimer(float DeltaTime)
{
	// Covers both the idle value -1 and the value 0 of a hold that needs no waiting.
	if (!(InteractTimerRemaining > 0.f))
	{
		return;
	}
	InteractTimerRemaining -= DeltaTime;
	if (InteractTimerRemaining > 0.f)
	{
		// A hold of 2 s with 0.5 s left reports 1 - 0.5 / 2 = 0.75.
		const float Progress = InteractTimerTotal > 0.f ? 1.f - InteractTimerRemaining / InteractTimerTotal : 1.f;
		ReportProgress(FMath::Clamp(Progress, 0.f, 1.f), CurrentInteractMode);
		return;
	}
	// The hold ran out: released as if the player let go, which completes it.
	InteractTimerRemaining = 0.f;
	// The timer must be exactly 0 at this point: the release passes InteractTimerRemaining == 0 on
	// as completion, and a negative overshoot of the last tick would read as an early release.
	CurrentInteractMode == EInteractMode::Primary ? EndInteract() : LocalDoInteract(false, EInteractMode::Secondary);
}

bool UInteractionManagerComponent::ShouldInterceptSecondaryInput()
{
	if (!IsValid(FocusedInteractable))
	{
		return false;
	}
	const FInteractionArgs Args = IInteractable::Execute_GetInteractArgs(FocusedInteractable, CachedPC);
	if (Args.bDoNotInterceptSecondaryInteractInput)
	{
		return false;
	}
	// The timer is at 0 or above from the press until the interaction ends, so the input stays
	// captured then even if the object offers no secondary mode.
	return InteractTimerRemaining >= 0.f || Args.ModeSecondary != EInteractionMode::None;
}

void UInteractionManagerComponent::UpdateSecondaryInterception()
{
	// One tick without need takes the counter from 1 to 0 and ends the interception; lower values
	// read the same way, since only values above 0 intercept.
	SecondaryInterceptCounter = ShouldInterceptSecondaryInput() ? 1 : SecondaryInterceptCounter - 1;
}

// ---- Input

void UInteractionManagerComponent::LocalDoInteract(bool bBegin, EInteractMode Mode)
{
	// The mode is cleared before the checks below, so a release that one of them drops still
	// leaves the component ready for the next press.
	if (!bBegin && Mode == CurrentInteractMode)
	{
		CurrentInteractMode = EInteractMode::None;
		bPrimaryInteractActive = Mode == EInteractMode::Primary ? false : bPrimaryInteractActive;
	}
	else if (!bBegin)
	{
		// Nothing of this input is under way: a release after the interaction finished, or of the
		// other input during a hold, changes nothing.
		return;
	}
	if (Mode == EInteractMode::Secondary && IsValid(SelectedInteractable) && !IInteractable::Execute_IsSecondaryInteractionAllowed(SelectedInteractable))
	{
		return;
	}
	AActor* Actor = GetActorOf(SelectedInteractable);
	if (RequiresDiscovery(Actor))
	{
		return;
	}
	if (bBegin && IsValid(SelectedInteractable) && IInteractable::Execute_ShouldInputBeDelayed(SelectedInteractable))
	{
		bDeferredPress = true;
		return;
	}
	if (!bBegin && bDeferredPress)
	{
		bDeferredPress = false;
		return;
	}
	// A second press is ignored while either input is under way, so primary and secondary cannot
	// overlap.
	if (!IsValid(Actor) || (bBegin && CurrentInteractMode != EInteractMode::None))
	{
		return;
	}
	if (bBegin)
	{
		CurrentInteractMode = Mode;
		bPrimaryInteractActive = bPrimaryInteractActive || Mode == EInteractMode::Primary;
		const float Delay = IsValid(CachedPC) ? FMath::Max(IInteractable::Execute_GetInteractionDelay(SelectedInteractable, CachedPC), 0.f) : 0.f;
		// Without a save game (a dedicated host, a world between loads) the setting's default
		// applies: keeping the remaining time of the last interaction (-1) would leave this press
		// waiting forever for a timer that never runs.
		const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
		const EInteractType Setting = SaveGame != nullptr ? SaveGame->RiskyInteract : GetDefault<UCorvainSaveGame>()->RiskyInteract;
		// An object that insists on its delay overrides the player's instant setting.
		const bool bInstant = Setting == EInteractType::InstantInteract
			&& !(IsValid(CachedPC) && IInteractable::Execute_GetInteractionDelayRequired(SelectedInteractable, CachedPC));
		InteractTimerTotal = Delay;
		// For a delay of 2 s the hold setting starts at 2 and an early release is a cancel. The
		// instant setting starts at 0, so the release completes the interaction however short the
		// press was.
		InteractTimerRemaining = bInstant ? 0.f : Delay;
		// Tests the total, not the remaining time, so an object with a delay also gets its begin
		// event under the instant setting. Without a delay the press goes straight on and
		// completes in DoInteract.
		if (InteractTimerTotal > 0.f)
		{
			IInteractable::Execute_BeginDelayedInteract(GetInteractableOf(Actor), CachedPC, Mode);
			return;
		}
	}
	DoInteract(bBegin, Actor, Mode, InteractTimerRemaining == 0.f);
}

void UInteractionManagerComponent::DoInteract(bool bBegin, AActor* Actor, EInteractMode Mode, bool bComplete)
{
	UObject* Object = GetInteractableOf(Actor);
	if (Object == nullptr || RequiresDiscovery(Actor))
	{
		return;
	}
	if (bBegin)
	{
		// The delay is asked again because Object comes from the actor and may be another
		// component than the selected one.
		const float Delay = IsValid(CachedPC) ? FMath::Max(IInteractable::Execute_GetInteractionDelay(Object, CachedPC), 0.f) : 0.f;
		InteractTimerTotal = InteractTimerRemaining = Delay;
		if (Delay > 0.f)
		{
			IInteractable::Execute_BeginDelayedInteract(Object, CachedPC, Mode);
			return;
		}
	}
	// Sent for completed and cancelled interactions alike, and also when there was no delay;
	// bComplete tells them apart.
	IInteractable::Execute_EndDelayedInteract(Object, CachedPC, Mode, bComplete);
	ReportProgress(1.f, Mode);
	if (bComplete)
	{
		UCorvainHelperLibrary::SendAnalyticsEventInteract(Actor);
		const UActorComponent* Component = Cast<UActorComponent>(Object);
		// A server call can name only what exists on both machines. If the actor or its
		// interactable component does not replicate, the same body runs locally instead.
		if (Actor->GetIsReplicated() && (Object == Actor || (Component != nullptr && Component->GetIsReplicated())))
		{
			ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor);
			if (Collectible != nullptr && GetNetMode() == NM_Client)
			{
				// Set before the request leaves, so that the refusal, which clears it again in
				// ClientInteractFailed, cannot come first.
				Collectible->SetInteractionPending(true);
			}
			ServerSendInteract(false, Actor, Mode, true);
		}
		else
		{
			ServerSendInteract_Implementation(false, Actor, Mode, true);
		}
	}
	// A cancelled interaction resets the same state as a completed one; -1 marks the timer idle,
	// so a leftover 0 cannot pass for a completed hold.
	bPrimaryInteractActive = false;
	CurrentInteractMode = EInteractMode::None;
	InteractTimerRemaining = -1.f;
	if (InteractSound != nullptr && IsLocallyPossessed())
	{
		UCorvainGameplayStatics::PostEventToPlayerSounds(this, InteractSound, 0);
	}
}

void UInteractionManagerComponent::ReportProgress(float Progress, EInteractMode Mode)
{
	if (IsValid(CachedPC))
	{
		CachedPC->MulticastUpdateInteractionProgress(Progress);
	}
	if (UObject* Object = GetInteractableOf(GetActorOf(SelectedInteractable)))
	{
		IInteractable::Execute_ReportDelayedInteractProgress(Object, CachedPC, Mode, Progress);
	}
}

// ---- Server side

bool UInteractionManagerComponent::AcceptsClientRequest(const AActor* Target, const TCHAR* Call)
{
	// Without a remote sender the call was made on this machine, and the reach check does not
	// apply.
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		return true;
	}
	const APawn* Pawn = Cast<APawn>(GetOwner());
	const ACharacter* Character = Cast<ACharacter>(Pawn);
	const UPrimitiveComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	// Looked up before Target is validated, which works because GetInteractableOf and FindVolume
	// both accept a null target.
	const UPrimitiveComponent* Volume = FindVolume(GetInteractableOf(const_cast<AActor*>(Target)), Target);
	const TCHAR* Refusal = nullptr;
	if (!IsValid(Target))
	{
		Refusal = TEXT("its target is gone");
	}
	else if (Capsule == nullptr || Volume == nullptr || !InteractableChecks::IsWithinReach(Volume, Capsule, ClientReachSlack))
	{
		Refusal = TEXT("the sender's pawn is not at the object");
	}
	if (Refusal == nullptr)
	{
		return true;
	}
	LogRefusedRequest(Target, Call, Refusal);
	return false;
}

void UInteractionManagerComponent::LogRefusedRequest(const AActor* Target, const TCHAR* Call, const TCHAR* Refusal)
{
	UE_LOG_RATE_LIMITED(RefusedRequestWarning, UGameplayStatics::GetRealTimeSeconds(this), LogInteraction, TEXT("%s of %s refused: %s"), Call, *GetNameSafe(Target), Refusal);
}

void UInteractionManagerComponent::ServerSendInteract_Implementation(bool bBegin, AActor* Target, EInteractMode Mode, bool complete)
{
	if (!IsValid(Target))
	{
		// Nothing to refuse: the object went while the request travelled.
		return;
	}
	UObject* Object = GetInteractableOf(Target);
	// The order matters: Interact runs last and only if each earlier condition held. If it returns
	// false itself, that counts as a refusal too. The host asks WantsFocus again because the
	// object may have changed since the client's press.
	const bool bAccepted = AcceptsClientRequest(Target, TEXT("ServerSendInteract")) && Object != nullptr && Mode != EInteractMode::None
		&& IInteractable::Execute_WantsFocus(Object, CachedPC)
		&& (Mode == EInteractMode::Primary ? IInteractable::Execute_Interact(Object, CachedPC) : IInteractable::Execute_SecondaryInteract(Object, CachedPC));
	if (!bAccepted)
	{
		ClientInteractFailed(Target);
	}
}

void UInteractionManagerComponent::ServerGainFocus_Implementation(AActor* Target)
{
	IInteractable* Native = AsInteractable(GetInteractableOf(Target));
	if (Native != nullptr && AcceptsClientRequest(Target, TEXT("ServerGainFocus")))
	{
		// Records the grant that ServerLoseFocus later compares with. The pointer is weak, so it
		// does not keep a destroyed actor alive.
		ClientFocusOnServer = Target;
		Native->ServerClientGainFocus(CachedPC);
	}
}

void UInteractionManagerComponent::ServerLoseFocus_Implementation(AActor* Target)
{
	// Losing focus needs no reach (a client walks away from what it focused), only the focus the
	// host granted it.
	IInteractable* Native = AsInteractable(GetInteractableOf(Target));
	if (Native == nullptr)
	{
		return;
	}
	// Only remote senders need a matching grant; a local call passes without one. A client whose
	// gain was refused is therefore refused here as well.
	if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerLoseFocus")) != nullptr && ClientFocusOnServer.Get() != Target)
	{
		LogRefusedRequest(Target, TEXT("ServerLoseFocus"), TEXT("the sender has no focus on it"));
		return;
	}
	ClientFocusOnServer.Reset();
	Native->ServerClientLoseFocus(CachedPC);
}

void UInteractionManagerComponent::ClientInteractFailed_Implementation(AActor* Target)
{
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Target))
	{
		Collectible->SetInteractionPending(false);
	}
}

// ---- Possession

void UInteractionManagerComponent::LocalPlayerPossessed(APawn* Pawn)
{
	ACorvainPlayerController* Controller = Pawn != nullptr ? Cast<ACorvainPlayerController>(Pawn->GetController()) : nullptr;
	if (Controller == nullptr)
	{
		return;
	}
	// Cached before the local check, so the host also holds the controller it passes to
	// interactables when it serves a client's request.
	CachedPC = Controller;
	if (!IsLocallyPossessed())
	{
		return;
	}
	SetComponentTickEnabled(true);
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	if (Player != nullptr && !bLandedBound)
	{
		bLandedBound = true;
		Player->OnPlayerLanded.AddUniqueDynamic(this, &UInteractionManagerComponent::PlayerLanded);
	}
	const ACharacter* Character = Cast<ACharacter>(Pawn);
	const UPrimitiveComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	for (int32 Index = Interactables.Num() - 1; Index >= 0; --Index)
	{
		const FInteractableForCharacter& Entry = Interactables[Index];
		// Entries may have registered before possession and gone stale since. Only those whose
		// volume still overlaps the capsule stay, and without a capsule all are dropped.
		if (!IsValid(Entry.Interactable) || !IsValid(Entry.CollisionComponent) || Capsule == nullptr || !Entry.CollisionComponent->IsOverlappingComponent(Capsule))
		{
			Interactables.RemoveAtSwap(Index);
		}
	}
	// A separate pass, so that no object is notified while the list is still being pruned.
	for (const FInteractableForCharacter& Entry : Interactables)
	{
		IInteractable::Execute_BecomeInteractable(Entry.Interactable, CachedPC);
	}
}

void UInteractionManagerComponent::LocalPlayerUnpossessed(APawn* Pawn)
{
	if (CachedPC == nullptr)
	{
		return;
	}
	if (IsLocallyPossessed())
	{
		// The entries are told but stay in the list; the next possession checks their overlap
		// again.
		for (const FInteractableForCharacter& Entry : Interactables)
		{
			if (IsValid(Entry.Interactable))
			{
				IInteractable::Execute_BecomeUninteractable(Entry.Interactable, CachedPC);
			}
		}
		UnregisterDiscoverables();
		if (APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn))
		{
			Player->OnPlayerLanded.RemoveDynamic(this, &UInteractionManagerComponent::PlayerLanded);
		}
		bLandedBound = false;
		SetComponentTickEnabled(false);
	}
	// Cleared last, because the local check, the notifications and the discoverable cleanup above
	// all need the controller.
	CachedPC = nullptr;
}
