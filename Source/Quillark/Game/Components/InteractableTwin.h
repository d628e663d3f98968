/*
 * Decides when an interactable can be focused and used, and what happens when it is. Two switches
 * and a disable count form its state, and a change to them goes through Refresh, which hands it to
 * the core and announces a real change. Overlap events add characters to the core and remove them,
 * while focus, score and interaction queries combine the owner's conditions with the answers of
 * event handlers. Those answers travel through fields of TwinState that are reset just before a
 * broadcast and read just after it. CreateCore has to run first, and the macro at the end gives
 * each component class the members that forward here.
 */
#pragma once

// The behaviour both interactable components share, written once for either twin. T has the
// twins' reflected members and a FInteractableTwinState named TwinState. Included by the two
// twins' sources only.

#include "CoreMinimal.h"
#include "CorvainCustomVersion.h"
#include "CorvainGameState.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableCondition.h"
#include "Game/Components/InteractableCore.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Actor.h"
#include "Serialization/Archive.h"

// Holds no data of its own: each function is static and works on the component passed as C. It is
// a template rather than a base class because the twins derive from different engine components,
// and reflected members have to be declared in each class itself.
template <class T>
struct TInteractableTwin
{
	// A serialised counter beyond this is corrupt and reset.
	static constexpr int32 MaxSerializedDisableCount = 1000;

	// May be called repeatedly, as the sphere does on registration and again at begin play. An
	// existing core is kept, so its characters and saved collision survive; only the two back
	// references are written anew.
	static void CreateCore(T& C, UPrimitiveComponent* Volume)
	{
		if (!C.TwinState.Core.IsValid())
		{
			C.TwinState.Core = MakeUnique<FInteractableCore>();
		}
		C.TwinState.Core->Interactable = &C;
		C.TwinState.Core->OverlapComponent = Volume;
	}

	// The strictest of the enabled tests, used before granting focus. With both switches on and a
	// disable count of 1 it returns false, although the component's IsInteractionsEnabled still
	// returns true.
	static bool IsTotalInteractionsEnabled(const T& C)
	{
		return C.bReplicatedInteractionEnabled && C.TwinState.bLocalInteractionsEnabled && C.TwinState.TemporaryDisableCount <= 0;
	}

	// Brings the core in line with the switches and the disable count; call it after changing any
	// of them. It passes the two causes separately, because the core turns collision off for a
	// switch but only withdraws from the managers for a temporary disable. Keeping collision
	// during a temporary disable matters: the end-overlap events that lift a single-use disable
	// still have to arrive.
	static void Refresh(T& C)
	{
		FInteractableCore* Core = C.TwinState.Core.Get();
		const bool bEnabled = C.bReplicatedInteractionEnabled && C.TwinState.bLocalInteractionsEnabled;
		// The core answers true only when the effective state changed, so repeated calls with the
		// same values stay silent. Before the core exists nothing is applied or announced.
		if (Core != nullptr && Core->SetInteractableCollisionEnabled(bEnabled, C.TwinState.TemporaryDisableCount > 0))
		{
			C.OnInteractionStateChanged.Broadcast();
		}
	}

	static void SetLocalInteractionsEnabled(T& C, bool bNewEnabled)
	{
		if (C.TwinState.bLocalInteractionsEnabled != bNewEnabled)
		{
			C.TwinState.bLocalInteractionsEnabled = bNewEnabled;
			// SyncStartEnabled copies this setting over the local flag at begin play, so without
			// this line a switch made earlier would be undone there.
			C.bStartInteractionsEnabled = bNewEnabled;
			Refresh(C);
		}
	}

	// Changes the replicated switch on the host. Without an owner, or without authority over it,
	// the call is dropped and the value stays as it was.
	static void ServerSetInteractionsEnabled(T& C, bool bEnabled)
	{
		AActor* Owner = C.GetOwner();
		if (Owner == nullptr || !Owner->HasAuthority())
		{
			return;
		}
		C.bReplicatedInteractionEnabled = bEnabled;
		// Asks for the owner to be sent at the next opportunity instead of waiting for its regular
		// update interval.
		Owner->ForceNetUpdate();
		// The host has to refresh by itself, because the engine runs a C++ OnRep function only
		// where a replicated value is received.
		Refresh(C);
	}

	// Counts requests so that independent callers can overlap. Two requests take the count from 0
	// to 2, but only the step from 0 to 1 refreshes the core and fires OnTemporarilyDisabled.
	static void RequestTemporaryDisable(T& C)
	{
		if (C.TwinState.TemporaryDisableCount++ == 0)
		{
			// Refreshing before the broadcast lets listeners find the core already in its new
			// state.
			Refresh(C);
			C.OnTemporarilyDisabled.Broadcast();
		}
	}

	// Takes back one request. From a count of 2 the first cancel leaves 1 and changes nothing
	// else; the second reaches 0, refreshes and fires OnTemporaryDisableCancelled.
	static void RequestTemporaryDisableCancel(T& C)
	{
		// The first test keeps a surplus cancel from pushing the count below zero, which would
		// swallow a later request.
		if (C.TwinState.TemporaryDisableCount > 0 && --C.TwinState.TemporaryDisableCount == 0)
		{
			Refresh(C);
			C.OnTemporaryDisableCancelled.Broadcast();
		}
	}

	// Only overlaps that AsOverlappingCharacter recognises as a character count; for other
	// components it returns null and nothing happens.
	static void BeginOverlap(T& C, AActor* OtherActor, UPrimitiveComponent* OtherComp)
	{
		ACorvainCharacter* Character = InteractableChecks::AsOverlappingCharacter(OtherActor, OtherComp);
		// Arrivals during a temporary disable are not registered here, in keeping with the core
		// being known to no manager for that time.
		if (Character != nullptr && C.TwinState.TemporaryDisableCount == 0 && C.TwinState.Core.IsValid())
		{
			C.TwinState.Core->AddCharacter(Character);
		}
	}

	// Removes the leaving character even during a temporary disable, unlike BeginOverlap, so the
	// core does not keep someone who has gone.
	static void EndOverlap(T& C, AActor* OtherActor, UPrimitiveComponent* OtherComp)
	{
		ACorvainCharacter* Character = InteractableChecks::AsOverlappingCharacter(OtherActor, OtherComp);
		FInteractableCore* Core = C.TwinState.Core.Get();
		if (Character == nullptr || Core == nullptr)
		{
			return;
		}
		// The character is taken off before the volume is asked whether anyone remains, as the
		// cancel below may refresh the core.
		Core->RemoveCharacter(Character);
		// The single-use disable lasts until the last character has left.
		if (C.TwinState.bTemporaryDisabledUntilEveryoneExit && !Core->IsAnyCharacterInside())
		{
			// Cleared before the cancel, so listeners to the state change already see the
			// single-use wait as over and a further exit can't cancel a second time.
			C.TwinState.bTemporaryDisabledUntilEveryoneExit = false;
			RequestTemporaryDisableCancel(C);
		}
	}

	// Negative-priority conditions first, then the owner's own answer, then the others.
	static FInteractionArgs GetInteractArgs(T& C, const AController* Controller)
	{
		FInteractionArgs Args;
		// Without a core the caller gets default arguments, and neither the conditions nor the
		// event are consulted.
		if (!C.TwinState.Core.IsValid())
		{
			return Args;
		}
		// The list is fetched once and used for both passes. With priorities -5, 0 and 3 the merge
		// order is -5, the OnGetInteractArgs answer, 0, 3; a condition of priority 0 therefore
		// comes after the owner's answer.
		const TArray<UActorComponent*> Conditions = InteractableChecks::GetSortedConditions(C.GetOwner());
		for (UActorComponent* Condition : Conditions)
		{
			if (IInteractableCondition::Execute_GetInteractConditionPriority(Condition) < 0)
			{
				Args.Merge(IInteractableCondition::Execute_GetInteractArgs(Condition, &C, Controller), true);
			}
		}
		// Empties what an earlier query or a stray InjectInteractArgs call left behind, so that
		// only handlers of this broadcast contribute.
		C.TwinState.CurrentArgs = FInteractionArgs();
		// The cast is needed because the event's parameter is a non-const controller, while this
		// query takes a const one.
		C.OnGetInteractArgs.Broadcast(const_cast<AController*>(Controller));
		Args.Merge(C.TwinState.CurrentArgs, true);
		for (UActorComponent* Condition : Conditions)
		{
			if (IInteractableCondition::Execute_GetInteractConditionPriority(Condition) >= 0)
			{
				Args.Merge(IInteractableCondition::Execute_GetInteractArgs(Condition, &C, Controller), true);
			}
		}
		return Args;
	}

	// Requires a valid core, which is dereferenced without a test; both callers, WantsFocus and
	// Interact, check it earlier in the same condition.
	static bool PassesPerspectiveCheck(const T& C, const AController* Controller)
	{
		// The settings hold references to the component's own structs, so they must not be kept
		// beyond this call.
		const FInteractablePerspectiveSettings Settings{C.FirstPersonProperties, C.ThirdPersonProperties, C.bInteractWhenJumping};
		return InteractableChecks::PassesPerspectiveCheck(Controller, &C, *C.TwinState.Core, Settings);
	}

	// Tells whether the component takes the focus of this controller. The built-in checks come
	// first and the event handlers last, so handlers can refuse a focus the checks allowed but
	// can't grant one the checks refused.
	static bool WantsFocus(T& C, ACorvainPlayerController* Controller)
	{
		if (C.bBothPlayersAliveRequired && !InteractableChecks::AreBothPlayersAlive(&C))
		{
			return false;
		}
		C.TwinState.bAccepted = true;
		// The order matters: the core is tested before the perspective check dereferences it, and
		// the conditions, which may run script, are asked last and only if everything else passed.
		if (!C.TwinState.Core.IsValid() || !IsTotalInteractionsEnabled(C) || !PassesPerspectiveCheck(C, Controller) || !AllConditionsWantFocus(C, Controller))
		{
			C.TwinState.bAccepted = false;
			return false;
		}
		// Set again because a condition may have changed the flag while it was being asked; from
		// here on only OnWantsFocus handlers decide. With no handler bound the answer stays true.
		C.TwinState.bAccepted = true;
		C.OnWantsFocus.Broadcast(Controller);
		return C.TwinState.bAccepted;
	}

	// Stops at the first condition that declines, in priority order; an owner without conditions
	// agrees. Conditions receive the owning actor here, whereas AllConditionsSatisfied hands them
	// the component.
	static bool AllConditionsWantFocus(T& C, const AController* Controller)
	{
		for (UActorComponent* Condition : InteractableChecks::GetSortedConditions(C.GetOwner()))
		{
			if (!IInteractableCondition::Execute_WantsInteractableFocus(Condition, C.GetOwner(), Controller))
			{
				return false;
			}
		}
		return true;
	}

	// Applies the same first-refusal rule to an actual interaction, and gives each condition the
	// merged arguments so it can judge what is being attempted.
	static bool AllConditionsSatisfied(T& C, const FInteractionArgs& Args, const AController* Controller)
	{
		for (UActorComponent* Condition : InteractableChecks::GetSortedConditions(C.GetOwner()))
		{
			if (!IInteractableCondition::Execute_SatisfyInteract(Condition, Args, &C, Controller))
			{
				return false;
			}
		}
		return true;
	}

	// Carries out a primary or secondary interaction in three stages: permission from the
	// arguments and checks, the component's own event with its right of refusal, then the
	// game-wide event. Returns true only if nobody refused. It does not test the enabled state
	// itself; WantsFocus does that.
	static bool Interact(T& C, AController* Controller, bool bSecondary)
	{
		// Collected afresh for this attempt, which also means OnGetInteractArgs fires for every
		// interaction, including one that is refused afterwards.
		const FInteractionArgs Args = GetInteractArgs(C, Controller);
		// A secondary interaction depends on its mode alone. A primary one needs the core, the
		// perspective check and a mode other than Blocked; mode None then passes without asking
		// the conditions, while the remaining modes need all of them satisfied.
		const bool bAllowed = bSecondary ? Args.ModeSecondary == EInteractionMode::Action
										 : C.TwinState.Core.IsValid() && PassesPerspectiveCheck(C, Controller) && Args.Mode != EInteractionMode::Blocked
				&& (Args.Mode == EInteractionMode::None || AllConditionsSatisfied(C, Args, Controller));
		if (!bAllowed)
		{
			(bSecondary ? C.OnSecondaryInteractFailure : C.OnInteractFailure).Broadcast(Controller);
			return false;
		}
		// Starts each attempt as accepted, so a refusal left from an earlier query does not count;
		// RejectInteraction clears it from within the event below.
		C.TwinState.bAccepted = true;
		(bSecondary ? C.OnSecondaryInteract : C.OnInteract).Broadcast(Controller);
		if (!C.TwinState.bAccepted)
		{
			// A refusal by a handler ends here: neither a failure event nor the game state's event
			// is sent for it.
			return false;
		}
		// The game state may be absent, in which case the interaction still succeeds and only the
		// game-wide announcement is left out.
		if (ACorvainGameState* GameState = ACorvainGameState::Get(&C))
		{
			(bSecondary ? GameState->OnPlayerSecondaryInteract : GameState->OnPlayerInteract).Broadcast(Controller, C.GetOwner());
		}
		// Tested again because listeners to the game state's event may have refused as well; a
		// refused attempt must not use up the single use.
		if (C.TwinState.bAccepted && C.bSingleUsePerOverlap)
		{
			// Set before the disable, so listeners to OnInteractionStateChanged and
			// OnTemporarilyDisabled can already tell that it lasts until everyone has left.
			C.TwinState.bTemporaryDisabledUntilEveryoneExit = true;
			RequestTemporaryDisable(C);
		}
		return C.TwinState.bAccepted;
	}

	// Lets script replace the default score. Handlers answer through ApplyInteractScore, and if
	// none of them does, the result is the same as with no handler bound.
	static float CalcScore(T& C, ACorvainPlayerController* Controller, const FVector& CharacterLocation, const FVector& CameraLocation, const FVector& CameraForward,
		float DeltaTime)
	{
		if (C.OnCalcScore.IsBound())
		{
			C.TwinState.AppliedScore = IInteractable::NoCandidateScore;
			// A separate flag is needed because the score alone can't tell a handler that applied
			// NoCandidateScore from one that applied nothing.
			C.TwinState.bScoreApplied = false;
			C.OnCalcScore.Broadcast(Controller, CharacterLocation, CameraLocation, CameraForward, DeltaTime);
			if (C.TwinState.bScoreApplied)
			{
				return C.TwinState.AppliedScore;
			}
		}
		return IInteractable::CalcDefaultScore(&C, CharacterLocation);
	}

	static void ApplyInteractScore(T& C, float Score)
	{
		// Before any listener applied, the floor is the not-a-candidate score, so 0 never beats it.
		C.TwinState.AppliedScore = FMath::Max(C.TwinState.AppliedScore, Score);
		// Marks the score as given even when it did not raise the maximum. Several handlers can
		// apply one in any order: 3 then 7 and 7 then 3 end up the same.
		C.TwinState.bScoreApplied = true;
	}

	// Connects the component to the save and respawn of its owner. An owner without a
	// UDespawnableActorComponent leaves it unbound, and its state is then not carried over by this
	// route.
	static void BindSerializer(T& C)
	{
		AActor* Owner = C.GetOwner();
		UDespawnableActorComponent* Despawnable = Owner != nullptr ? Owner->template FindComponentByClass<UDespawnableActorComponent>() : nullptr;
		// The flag keeps a repeated InitializeComponent from binding again.
		if (Despawnable != nullptr && !C.TwinState.bSerializerBound)
		{
			C.TwinState.bSerializerBound = true;
			// The macro takes the function's name from the text after the last colons, so
			// HandleSerializeState must exist as a UFUNCTION in each twin.
			Despawnable->OnSerializeState.AddUniqueDynamic(&C, &T::HandleSerializeState);
		}
	}

	// One function serves saving and restoring: the serializer reads from or fills the locals, and
	// they are written back only on a respawn.
	static void HandleSerializeState(T& C, IDespawnableActorSerializer* Serializer)
	{
		if (Serializer == nullptr)
		{
			return;
		}
		// Working on copies leaves the component untouched during a save, and lets the count be
		// checked before it is used.
		int32 Count = C.TwinState.TemporaryDisableCount;
		bool bLocal = C.TwinState.bLocalInteractionsEnabled;
		bool bReplicated = C.bReplicatedInteractionEnabled;
		// The order of these three calls is the layout of the stored state. Saving and restoring
		// share it, so a new value has to be added with care for data already stored.
		Serializer->SerializeInt(Count);
		Serializer->SerializeBool(bLocal);
		Serializer->SerializeBool(bReplicated);
		if (!Serializer->IsRespawn())
		{
			return;
		}
		// A count of 1000 is kept, while 1001 becomes 0. Widening to 64 bits first matters because
		// the absolute value of the smallest int32 does not fit in an int32.
		C.TwinState.TemporaryDisableCount = FMath::Abs(static_cast<int64>(Count)) > MaxSerializedDisableCount ? 0 : Count;
		C.TwinState.bLocalInteractionsEnabled = bLocal;
		C.bReplicatedInteractionEnabled = bReplicated;
		// Applies the three restored values together. OnInteractionStateChanged may fire, but the
		// events for temporary disables do not, since no request or cancel took place.
		Refresh(C);
	}

	// Has to run after UsingCustomVersion in Serialize. Saving leaves the flag alone, so only a
	// load can set it.
	static void NoteSerializedVersion(T& C, const FArchive& Ar)
	{
		if (Ar.IsLoading())
		{
			// An archive without this custom version reports -1 and so counts as older than 6 too.
			C.TwinState.bLoadedBeforeFirstPersonData = Ar.CustomVer(FCorvainCustomVersion::GUID) < 6;
		}
	}

	// Moves the two separately stored first-person values into the struct. It relies on Serialize
	// having noted the version, which the engine guarantees by loading an object before its
	// PostLoad.
	static void PostLoad(T& C)
	{
		// Newer data skips this, as otherwise the defaults of the separate fields, 100 and 15,
		// would overwrite the values loaded into the struct.
		if (C.TwinState.bLoadedBeforeFirstPersonData)
		{
			C.FirstPersonProperties.InteractDistance = C.FirstPersonInteractDistance;
			C.FirstPersonProperties.InteractRadius = C.FirstPersonInteractRadius;
		}
	}

	// The local flag follows the start-up setting.
	static void SyncStartEnabled(T& C)
	{
		// Refreshes only on a difference, for instance when the setting is off in the editor while
		// the runtime flag is still on.
		if (C.bStartInteractionsEnabled != C.TwinState.bLocalInteractionsEnabled)
		{
			C.TwinState.bLocalInteractionsEnabled = C.bStartInteractionsEnabled;
			Refresh(C);
		}
	}

	static void EndPlay(T& C)
	{
		// The core itself is kept and only its registrations are dropped, so managers no longer
		// hold the component after play ends.
		if (FInteractableCore* Core = C.TwinState.Core.Get())
		{
			Core->UnregisterAll();
		}
	}
};

// The members the twins define alike: each forwards to TInteractableTwin or fires its event.
#define INTERACTABLE_TWIN_DEFINITIONS(Twin)                                                                                                              \
	void Twin::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const                                                             \
	{                                                                                                                                                  \
		Super::GetLifetimeReplicatedProps(OutLifetimeProps);                                                                                           \
		DOREPLIFETIME(Twin, bReplicatedInteractionEnabled);                                                                                            \
	}                                                                                                                                                  \
	void Twin::Serialize(FArchive& Ar)                                                                                                                 \
	{                                                                                                                                                  \
		Super::Serialize(Ar);                                                                                                                          \
		Ar.UsingCustomVersion(FCorvainCustomVersion::GUID);                                                                                            \
		TInteractableTwin<Twin>::NoteSerializedVersion(*this, Ar);                                                                                     \
	}                                                                                                                                                  \
	void Twin::PostLoad()                                                                                                                              \
	{                                                                                                                                                  \
		Super::PostLoad();                                                                                                                             \
		TInteractableTwin<Twin>::PostLoad(*this);                                                                                                      \
	}                                                                                                                                                  \
	void Twin::InitializeComponent()                                                                                                                   \
	{                                                                                                                                                  \
		Super::InitializeComponent();                                                                                                                  \
		TInteractableTwin<Twin>::BindSerializer(*this);                                                                                                \
	}                                                                                                                                                  \
	void Twin::EndPlay(const EEndPlayReason::Type EndPlayReason)                                                                                       \
	{                                                                                                                                                  \
		TInteractableTwin<Twin>::EndPlay(*this);                                                                                                       \
		Super::EndPlay(EndPlayReason);                                                                                                                 \
	}                                                                                                                                                  \
	FInteractionArgs Twin::GetInteractArgs_Implementation(const AController* InteractingController)                                                    \
	{                                                                                                                                                  \
		return TInteractableTwin<Twin>::GetInteractArgs(*this, InteractingController);                                                                 \
	}                                                                                                                                                  \
	bool Twin::Interact_Implementation(AController* InteractingController)                                                                             \
	{                                                                                                                                                  \
		return TInteractableTwin<Twin>::Interact(*this, InteractingController, false);                                                                 \
	}                                                                                                                                                  \
	bool Twin::SecondaryInteract_Implementation(AController* InteractingController)                                                                    \
	{                                                                                                                                                  \
		return TInteractableTwin<Twin>::Interact(*this, InteractingController, true);                                                                  \
	}                                                                                                                                                  \
	void Twin::BecomeInteractable_Implementation(AController* InteractingController) { OnBecomeInteractable.Broadcast(InteractingController); }      \
	void Twin::BecomeUninteractable_Implementation(AController* InteractingController)                                                                 \
	{                                                                                                                                                  \
		OnBecomeUninteractable.Broadcast(InteractingController, TwinState.bTemporaryDisabledUntilEveryoneExit);                                        \
	}                                                                                                                                                  \
	void Twin::BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode)                                             \
	{                                                                                                                                                  \
		OnBeginDelayedInteract.Broadcast(InteractingController, Mode);                                                                                 \
	}                                                                                                                                                  \
	void Twin::EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete)                                \
	{                                                                                                                                                  \
		OnEndDelayedInteract.Broadcast(InteractingController, Mode, Complete);                                                                         \
	}                                                                                                                                                  \
	void Twin::ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress)                    \
	{                                                                                                                                                  \
		OnReportDelayedInteractProgress.Broadcast(InteractingController, Mode, Progress);                                                              \
	}                                                                                                                                                  \
	float Twin::CalcScore(ACorvainPlayerController* InteractingController, const FVector& CharacterLocation, const FVector& CameraLocation,             \
		const FVector& CameraForward, float DeltaTime)                                                                                                 \
	{                                                                                                                                                  \
		return TInteractableTwin<Twin>::CalcScore(*this, InteractingController, CharacterLocation, CameraLocation, CameraForward, DeltaTime);           \
	}                                                                                                                                                  \
	bool Twin::WantsFocus_Implementation(ACorvainPlayerController* InteractingController)                                                              \
	{                                                                                                                                                  \
		return TInteractableTwin<Twin>::WantsFocus(*this, InteractingController);                                                                      \
	}                                                                                                                                                  \
	void Twin::GainFocus_Implementation(ACorvainPlayerController* InteractingController)                                                               \
	{                                                                                                                                                  \
		TwinState.FocusingController = InteractingController;                                                                                          \
		OnGainFocus.Broadcast(InteractingController);                                                                                                  \
	}                                                                                                                                                  \
	void Twin::LoseFocus_Implementation(ACorvainPlayerController* InteractingController)                                                               \
	{                                                                                                                                                  \
		TwinState.FocusingController.Reset();                                                                                                          \
		OnLoseFocus.Broadcast(InteractingController);                                                                                                  \
	}                                                                                                                                                  \
	void Twin::ServerClientGainFocus(ACorvainPlayerController* InteractingController) { OnClientGainFocus.Broadcast(InteractingController); }         \
	void Twin::ServerClientLoseFocus(ACorvainPlayerController* InteractingController) { OnClientLoseFocus.Broadcast(InteractingController); }         \
	float Twin::GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController)                                                    \
	{                                                                                                                                                  \
		OnGetInteractionDelay.Broadcast(InteractingController);                                                                                        \
		return InteractionDelay;                                                                                                                       \
	}                                                                                                                                                  \
	bool Twin::GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController)                                             \
	{                                                                                                                                                  \
		OnGetInteractionDelayRequired.Broadcast(InteractingController);                                                                                \
		return bInteractionDelayRequired;                                                                                                              \
	}                                                                                                                                                  \
	void Twin::EndAnalysing_Implementation(ACorvainPlayerController* InteractingController) { OnEndAnalysing.Broadcast(InteractingController); }      \
	bool Twin::IsTotalInteractionsEnabled() const { return TInteractableTwin<Twin>::IsTotalInteractionsEnabled(*this); }                              \
	void Twin::SetLocalInteractionsEnabled(bool bNewEnabled) { TInteractableTwin<Twin>::SetLocalInteractionsEnabled(*this, bNewEnabled); }            \
	void Twin::Server_SetInteractionsEnabled_Implementation(bool bInInteractionsEnabled)                                                               \
	{                                                                                                                                                  \
		TInteractableTwin<Twin>::ServerSetInteractionsEnabled(*this, bInInteractionsEnabled);                                                          \
	}                                                                                                                                                  \
	void Twin::OnRep_ReplicatedInteractionEnabled() { TInteractableTwin<Twin>::Refresh(*this); }                                                      \
	void Twin::RequestTemporaryDisable() { TInteractableTwin<Twin>::RequestTemporaryDisable(*this); }                                                 \
	void Twin::RequestTemporaryDisableCancel() { TInteractableTwin<Twin>::RequestTemporaryDisableCancel(*this); }                                     \
	void Twin::InjectInteractArgs(const FInteractionArgs& Args, bool bConditional) { TwinState.CurrentArgs.Merge(Args, bConditional); }               \
	void Twin::ApplyInteractScore(float Score) { TInteractableTwin<Twin>::ApplyInteractScore(*this, Score); }                                          \
	void Twin::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)                                                          \
	{                                                                                                                                                  \
		TInteractableTwin<Twin>::HandleSerializeState(*this, Serializer.GetInterface());                                                               \
	}
