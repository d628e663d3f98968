/*
 * Measures each tick how far the owner is from the players and whether they look at it, and
 * broadcasts when it comes into the local player's view or crosses the activation distance.
 * Separately, counted requests can keep the owner deactivated, which hides it and switches its
 * components off until released. Both paths meet in UpdateActorActivation, which needs the
 * distance within reach and no such request. The components' earlier state is kept in
 * SwitchedComponents between switching off and on.
 */
#include "ZRNActorActivatorComponent.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"
#include "Math/NumericLimits.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

#include <cstring>

UZRNActorActivatorComponent::UZRNActorActivatorComponent()
	: DistanceSqToNearestPlayer(TNumericLimits<float>::Max())
	, DistanceSqToLocalPlayer(TNumericLimits<float>::Max())
{
	PrimaryComponentTick.bCanEverTick = true;
	// Before the ticks of the actors that read it, so that they see this frame's values.
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UZRNActorActivatorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateActivationValues();
}

// Requests are counted: two on and one off leave a count of 1. A surplus release stops at 0, so it
// cannot cancel a later request. The owner is switched only when the answer of IsAlwaysDeactivated
// changes, so its components' state is not recorded twice.
void UZRNActorActivatorComponent::SetCountedAlwaysDeactivated(bool bDeactivated)
{
	const bool bWasDeactivated = IsAlwaysDeactivated();
	AlwaysDeactivatedCount = FMath::Max(0, AlwaysDeactivatedCount + (bDeactivated ? 1 : -1));
	if (AActor* Owner = GetOwner(); Owner != nullptr && bWasDeactivated != IsAlwaysDeactivated())
	{
		Owner->SetActorHiddenInGame(IsAlwaysDeactivated());
		SwitchOwnerComponents(IsAlwaysDeactivated());
	}
	// Until the first measurement the distances are only their largest-float start values, so no
	// activation is decided from them.
	if (bMeasured)
	{
		UpdateActorActivation();
	}
}

// Switching off records what it changed and switching on undoes just that, so a component that was
// already inactive and not ticking stays so.
void UZRNActorActivatorComponent::SwitchOwnerComponents(bool bKeptDeactivated)
{
	if (!bKeptDeactivated)
	{
		for (const FSwitchedComponent& Switched : SwitchedComponents)
		{
			UActorComponent* Component = Switched.Component.Get();
			if (Component == nullptr)
			{
				continue;
			}
			if (Switched.bDeactivated)
			{
				Component->Activate(false);
			}
			// Activation switches the tick on: put it back as it was before.
			Component->SetComponentTickEnabled(Switched.bTickWasEnabled);
		}
		SwitchedComponents.Reset();
		return;
	}
	static const FName IgnoreTag(TEXT("ZRNActivatorIgnore"));
	static const FName ActiveIgnoreTag(TEXT("ZRNActivatorActiveIgnore"));
	static const FName TickIgnoreTag(TEXT("ZRNActivatorTickIgnore"));
	// A copy: deactivating a component may add or remove others.
	const TArray<UActorComponent*> Components = GetOwner()->GetComponents();
	// This component is left out because its own tick takes the measurements. ZRNActivatorIgnore
	// leaves a component untouched, ZRNActivatorActiveIgnore keeps it active but stops its tick,
	// and ZRNActivatorTickIgnore deactivates it but lets it tick on.
	for (UActorComponent* Component : Components)
	{
		if (!IsValid(Component) || Component == this || Component->ComponentHasTag(IgnoreTag))
		{
			continue;
		}
		FSwitchedComponent Switched;
		Switched.Component = Component;
		// Read before Deactivate, which would stop the tick and lose the earlier state.
		Switched.bTickWasEnabled = Component->IsComponentTickEnabled();
		Switched.bDeactivated = !Component->ComponentHasTag(ActiveIgnoreTag) && Component->IsActive();
		if (Switched.bDeactivated)
		{
			Component->Deactivate();
		}
		// Deactivation stops the tick too: a component that keeps its tick gets it back at once.
		const bool bKeepsTick = Component->ComponentHasTag(TickIgnoreTag);
		Component->SetComponentTickEnabled(bKeepsTick && Switched.bTickWasEnabled);
		const bool bTickStopped = Switched.bTickWasEnabled && !bKeepsTick;
		if (Switched.bDeactivated || bTickStopped)
		{
			SwitchedComponents.Add(Switched);
		}
	}
}

// Compares squares to spare a root: a reach of 3000 admits squared distances up to and including
// 9,000,000. Without a player the distance is the largest float, so the owner counts as out of
// reach.
void UZRNActorActivatorComponent::UpdateActorActivation()
{
	const bool bActivated = !IsAlwaysDeactivated() && DistanceSqToNearestPlayer <= FMath::Square(ActivationDistance);
	if (bActivated == bActorActivated)
	{
		return;
	}
	// Set before the broadcast, so a listener that calls back into this component meets the new
	// state and does not set off the same event again.
	bActorActivated = bActivated;
	(bActivated ? OnActorActivated : OnActorDeactivated).Broadcast(this);
}

namespace ZRNActorActivator
{
	// The view directions of the last few eye rotations asked about: every activator asks about
	// the same players' eyes in a frame, and a direction depends on its rotation's bits alone.
	struct FEyeDirections
	{
		static constexpr int32 NumSlots = 4;
		FRotator Rotations[NumSlots];
		FVector Directions[NumSlots];
		int32 NumUsed = 0;
		int32 NextSlot = 0;

		// Looks through the filled slots, then overwrites them in turn: a fifth distinct rotation
		// replaces the first. The returned reference holds only until a later call reuses its
		// slot.
		const FVector& Get(const FRotator& Rotation)
		{
			for (int32 Slot = 0; Slot < NumUsed; ++Slot)
			{
				// Compares bits, not values: 0 and -0 differ here, which costs no more than a
				// second computation.
				if (std::memcmp(&Rotations[Slot], &Rotation, sizeof(FRotator)) == 0)
				{
					return Directions[Slot];
				}
			}
			const int32 Slot = NextSlot;
			NextSlot = (NextSlot + 1) % NumSlots;
			NumUsed = FMath::Max(NumUsed, Slot + 1);
			Rotations[Slot] = Rotation;
			Directions[Slot] = Rotation.Vector();
			return Directions[Slot];
		}
	};

	// Tests a cone around the eye direction; distance and obstacles play no part. With a half
	// angle of 60 degrees the limit is 0.5, so a target 45 degrees off (cosine about 0.71) is in
	// view.
	bool IsInView(const APawn* Pawn, const FVector& Location, float CosHalfAngle)
	{
		// One cache per thread, so calls on different threads never share slots.
		thread_local FEyeDirections EyeDirections;
		FVector EyeLocation;
		FRotator EyeRotation;
		Pawn->GetActorEyesViewPoint(EyeLocation, EyeRotation);
		const FVector ToTarget = (Location - EyeLocation).GetSafeNormal();
		// Standing on the eyes counts as seen.
		return ToTarget.IsNearlyZero() || FVector::DotProduct(EyeDirections.Get(EyeRotation), ToTarget) >= CosHalfAngle;
	}
}

// Recomputes the cosine only when the angle's bits change, so a new ViewConeHalfAngle takes effect
// at the next call. The flag forces the first computation whatever the cached bits hold.
float UZRNActorActivatorComponent::GetCosHalfAngle()
{
	uint32 Bits;
	std::memcpy(&Bits, &ViewConeHalfAngle, sizeof(Bits));
	if (!bHasCachedCosHalfAngle || Bits != CachedHalfAngleBits)
	{
		CachedCosHalfAngle = FMath::Cos(FMath::DegreesToRadians(ViewConeHalfAngle));
		CachedHalfAngleBits = Bits;
		bHasCachedCosHalfAngle = true;
	}
	return CachedCosHalfAngle;
}

void UZRNActorActivatorComponent::UpdateActivationValues()
{
	// Taken before measuring, which resets the flag; only the step from unseen to seen is
	// announced, and before any activation event.
	const bool bWasInLocalPlayersView = bInLocalPlayersView;
	MeasureActivationValues();
	bMeasured = true;
	if (bInLocalPlayersView && !bWasInLocalPlayersView)
	{
		OnCameIntoView.Broadcast(this);
	}
	UpdateActorActivation();
}

void UZRNActorActivatorComponent::MeasureActivationValues()
{
	// Reset before the early return, so an owner without a game state reads as far away and unseen
	// instead of keeping old values.
	DistanceSqToNearestPlayer = TNumericLimits<float>::Max();
	DistanceSqToLocalPlayer = TNumericLimits<float>::Max();
	bInAnyPlayersView = false;
	bInLocalPlayersView = false;
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	const AGameStateBase* GameState = World ? World->GetGameState() : nullptr;
	if (!Owner || !GameState)
	{
		return;
	}
	const FVector Location = Owner->GetActorLocation();
	const float CosHalfAngle = GetCosHalfAngle();
	const APlayerController* LocalController = World->GetFirstPlayerController();
	// On a dedicated server the first controller is a remote player's, so the check leaves no
	// local pawn and the local values keep their reset state.
	const APawn* LocalPawn = LocalController && LocalController->IsLocalController() ? LocalController->GetPawn() : nullptr;
	for (const APlayerState* PlayerState : GameState->PlayerArray)
	{
		const APawn* Pawn = IsValid(PlayerState) ? PlayerState->GetPawn() : nullptr;
		if (!IsValid(Pawn))
		{
			continue;
		}
		const float DistanceSq = FVector::DistSquared(Location, Pawn->GetActorLocation());
		// Comes before the skip below, so that every living pawn counts towards the nearest
		// distance even when its view is not asked.
		DistanceSqToNearestPlayer = FMath::Min(DistanceSqToNearestPlayer, DistanceSq);
		const bool bLocal = Pawn == LocalPawn;
		// A remote player's view can only add to "in any view": once that holds it is not asked.
		if (!bLocal && bInAnyPlayersView)
		{
			continue;
		}
		const bool bInView = ZRNActorActivator::IsInView(Pawn, Location, CosHalfAngle);
		bInAnyPlayersView |= bInView;
		if (bLocal)
		{
			DistanceSqToLocalPlayer = DistanceSq;
			bInLocalPlayersView = bInView;
		}
	}
}
