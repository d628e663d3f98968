// The stun bar, the stagger and the non-blocking hit reactions, and the hit-reaction records
// the animation graph reads.

#include "Game/Components/HealthComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Animation/AnimRequestRuntimeData_HitReactionEvent.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthConsoleVariables.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeStaggerWithReset.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
	// With easy staggering every hit fills the bar.
	constexpr float EasyStaggerStunFactor = 999999.f;
	// A hit reaction is placed this far back along the hit's direction.
	constexpr float HitReactionSourceDistance = 300.f;

	// An event without a damage type class matches nothing. A match covers the given class itself
	// and its subclasses.
	bool IsStunDamageType(const FCorvainDamageEvent& DamageEvent, const UClass* TypeClass)
	{
		const UClass* Class = DamageEvent.Descriptor.DamageTypeClass.Get();
		return Class != nullptr && Class->IsChildOf(TypeClass);
	}

	double WorldGameTime(const UObject* Object)
	{
		const UWorld* World = Object->GetWorld();
		return World != nullptr ? World->GetTimeSeconds() : 0.0;
	}
}

// Adds a hit to the stun bar, where StunProgress runs from 0 to 1 and 1 staggers the owner. With a
// multiplier of 1 and no modifiers, a hit of Damage 0.2 from a weapon with AmountOfStunPerDamage
// 1.5 adds 0.3: a bar at 0.6 goes to 0.9 and waits, one at 0.8 passes 1 and enters Stunned.
void UHealthComponent::ApplyStunDamage(const FCorvainDamageEvent& InDamageEvent)
{
	const bool bServer = ComponentHasAuthority();
	// The server answers a hit that cannot stagger with the light reaction and leaves the bar
	// alone. Clients do not take this exit, so their local bar can fill even when bCanBeStunned is
	// false.
	if (bServer && (!bCanBeStunned || StunStatus.StunState == ECharacterStunState::StunImmune))
	{
		RunNonBlockingHitReaction(InDamageEvent);
		return;
	}
	// Entries that have become null go first, so a vanished object can neither hold the bar below
	// full further down nor make SetStunState delay the stagger.
	StunBlockingObjects.Remove(nullptr);
	StunDelayingObjects.Remove(nullptr);
	APlayerCharacter* PlayerInstigator = Cast<APlayerCharacter>(InDamageEvent.DamageInstigatorActor.Get());
	const ECharacterStunState State = StunStatus.StunState;
	// While stunned, a hit adds nothing to the bar. A stagger-with-reset hit re-enters Stunned,
	// which puts TimeSpentStunned back to 0 and so prolongs the stun; StaggerDamageEvent stays
	// that of the hit that began it.
	if (State == ECharacterStunState::Stunned)
	{
		if (IsStunDamageType(InDamageEvent, UCorvainDamageTypeStaggerWithReset::StaticClass()))
		{
			SetStunState(ECharacterStunState::Stunned);
		}
		return;
	}
	// The server has already left for this state above, so this exit serves clients. StunDelayed
	// has no exit: its bar is full, so a further hit replaces the stored event and tries Stunned
	// again.
	if (State == ECharacterStunState::StunImmune)
	{
		return;
	}
	float Amount = 0.f;
	// Slash hits may fill a fixed share of the bar, whatever their damage, weapon or modifiers. At
	// 0.25, four hits fill an empty bar if none of it recovers in between.
	if (bApplyMeleeStunDamageAsFixedPercent && IsStunDamageType(InDamageEvent, UCorvainDamageTypeSlash::StaticClass()))
	{
		Amount = MeleeStunDamageFixedPercent;
	}
	else
	{
		// Modifier values add up on top of 1 before the weapon multiplies: modifiers of 0.2 and
		// 0.3 give 1.5, and a weapon factor of 2 makes that 3.
		float Factor = 1.f;
		if (const UMetaModifierConnectionComponent* Connection = IsValid(PlayerInstigator) ? PlayerInstigator->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr)
		{
			Factor += Connection->SumMetaModifierComponents([PlayerInstigator](const UMetaModifierComponent* Modifier) {
				return Modifier->ValueMultiplier.Evaluate(PlayerInstigator, EMetaModifierSituationType::Stagger, true);
			});
		}
		if (const APlayerWeapon* Weapon = Cast<APlayerWeapon>(InDamageEvent.DamageSource.Get()))
		{
			Factor *= Weapon->AmountOfStunPerDamage;
		}
		const float Easy = HealthConsoleVariables::CVarEasyStaggering.GetValueOnGameThread() ? EasyStaggerStunFactor : 1.f;
		Amount = Factor * StunSettings.StunDamageMultiplier * Easy * InDamageEvent.Descriptor.Damage;
	}
	StunProgress += Amount;
	// The bar drains in UpdateStunState, so ticking must be on once there is something to drain.
	SetComponentTickEnabled(true);
	if (StunBlockingObjects.Num() > 0)
	{
		// The cap sits just under the threshold of 1. The bar stays nearly full while blocked, and
		// once the last blocker is gone a hit worth 0.02 is enough to stagger.
		StunProgress = FMath::Min(StunProgress, 0.99f);
		return;
	}
	if (StunProgress >= 1.f)
	{
		// Must be stored before SetStunState, which passes this event to the stagger animation,
		// perhaps much later if the stagger is delayed.
		StunStatus.StaggerDamageEvent = InDamageEvent;
		if (IsValid(PlayerInstigator))
		{
			PlayerInstigator->NotifyStaggeredActor(GetOwner(), InDamageEvent);
		}
		SetStunState(ECharacterStunState::Stunned);
	}
}

// Enters a state and resets the counters that belong to it. Entering the current state again is
// allowed and restarts it, which the stagger reset relies on. The state finally stored can differ
// from the one asked for: StunImmune may turn into None, and Stunned into StunDelayed.
void UHealthComponent::SetStunState(ECharacterStunState NewState)
{
	// Without immunity time there is nothing to count down, so the end of a stun leads straight to
	// None and the next hit fills the bar again.
	if (NewState == ECharacterStunState::StunImmune && StunSettings.PostStunImmunityTime <= 0.f)
	{
		NewState = ECharacterStunState::None;
	}
	const ECharacterStunState OldState = StunStatus.StunState;
	StunStatus.MeleeHitsDuringStagger = 0;
	switch (NewState)
	{
	case ECharacterStunState::None:
		StunStatus.StunImmunityTime = -1.f;
		StunStatus.TimeSpentStunned = 0.f;
		StunProgress = 0.f;
		break;
	case ECharacterStunState::Stunned:
		StunProgress = 1.f;
		StunStatus.TimeSpentStunned = 0.f;
		// As long as an object delays the stagger, the state becomes StunDelayed and no animation
		// is requested. UpdateStunState asks for Stunned again when the set is empty, and this
		// flag is then worked out anew.
		StunStatus.bStunAnimRequestDelayed = StunDelayingObjects.Num() > 0;
		if (StunStatus.bStunAnimRequestDelayed)
		{
			NewState = ECharacterStunState::StunDelayed;
		}
		else
		{
			TriggerStaggerAnimRequest(StunStatus.StaggerDamageEvent, false);
		}
		break;
	case ECharacterStunState::StunImmune:
		StunStatus.StunImmunityTime = StunSettings.PostStunImmunityTime;
		StunProgress = 0.f;
		break;
	default:
		break;
	}
	// Listeners are called before StunStatus.StunState changes, so they must take the new state
	// from the argument: reading it from the component still gives the old one.
	OnStunStateChanged.Broadcast(GetOwner(), OldState, NewState);
	StunStatus.StunState = NewState;
	// Clients change their local state, but the replicated value is written by the authority
	// alone.
	if (ComponentHasAuthority())
	{
		ReplicatedStunState = NewState;
	}
	SetComponentTickEnabled(true);
}

// Advances the current state by one tick. The result says whether more updates are needed; it is
// false when the state is None and the bar is empty.
bool UHealthComponent::UpdateStunState(float DeltaTime)
{
	const bool bServer = ComponentHasAuthority();
	switch (StunStatus.StunState)
	{
	case ECharacterStunState::None:
		// The bar holds for StunRecoveryCooldown seconds after the last hit and then drains
		// evenly. With a cooldown of 2 and a speed of 0.5, a bar at 0.8 waits 2 seconds and is
		// empty 1.6 seconds later.
		if (WorldGameTime(this) > LastHitTime + StunSettings.StunRecoveryCooldown)
		{
			StunProgress = FMath::Clamp(StunProgress - DeltaTime * StunSettings.StunRecoverySpeed, 0.f, 1.f);
		}
		break;
	case ECharacterStunState::Stunned:
		if (!bServer || !StunStatus.bStunAnimRequestDelayed)
		{
			StunStatus.TimeSpentStunned += DeltaTime;
			// The stun ends when both the animation is over and the minimum time has passed. With
			// a minimum of 1 second, a 0.6 second animation still stuns for about 1 second, while
			// a 2 second one stuns for about 2. Clients count the time but leave the change of
			// state to the server.
			if (bServer && !StunStatus.bStunAnimRequestRunning && StunStatus.TimeSpentStunned > StunSettings.MinTimeSpentStunned)
			{
				SetStunState(ECharacterStunState::StunImmune);
			}
		}
		else if (StunDelayingObjects.Num() == 0)
		{
			TriggerStaggerAnimRequest(StunStatus.StaggerDamageEvent, true);
			StunStatus.bStunAnimRequestDelayed = false;
		}
		break;
	case ECharacterStunState::StunImmune:
		StunStatus.StunImmunityTime -= DeltaTime;
		if (bServer && StunStatus.StunImmunityTime < 0.f)
		{
			SetStunState(ECharacterStunState::None);
		}
		break;
	case ECharacterStunState::StunDelayed:
		if (bServer && StunDelayingObjects.Num() == 0)
		{
			SetStunState(ECharacterStunState::Stunned);
		}
		break;
	}
	// Reopens TriggerStaggerAnimRequest, which accepts one call between two updates.
	StunStatus.bTriggeredStunAnimRequest = false;
	return !(StunProgress <= 0.f && StunStatus.StunState == ECharacterStunState::None);
}

// Callers must have checked CachedOwnerCharacter. The data is written before the request is added,
// so the animation finds this hit in it. If the request's class is not a hit-reaction one, nothing
// is written, yet callers still add the request. With bSetDelayed false, bWasDelayed keeps its
// earlier value.
void UHealthComponent::FillHitReactionRuntimeData(const FAnimationRequestDescriptor& Request, const FCorvainDamageEvent& DamageEvent, bool bWasDelayed, bool bSetDelayed)
{
	UAnimationMessagingComponent* Messaging = CachedOwnerCharacter->GetAnimationMessagingComponent();
	UAnimRequestRuntimeData_HitReactionEvent* Data =
		Cast<UAnimRequestRuntimeData_HitReactionEvent>(Messaging->GetRuntimeDataOfClass(Request.RuntimeDataClass));
	if (Data == nullptr)
	{
		return;
	}
	Data->DamageEvent = DamageEvent;
	Data->Location = GetHitReactionSourceLocation(DamageEvent);
	Data->bIsInterrupting = false;
	if (bSetDelayed)
	{
		Data->bWasDelayed = bWasDelayed;
	}
}

void UHealthComponent::TriggerStaggerAnimRequest(FCorvainDamageEvent DamageEvent, bool bWasDelayed)
{
	if (!IsValid(CachedOwnerCharacter) || StunStatus.bTriggeredStunAnimRequest)
	{
		return;
	}
	StunStatus.bTriggeredStunAnimRequest = true;
	// A stagger restarted while its animation runs gets no second request and no OnStaggerApplied.
	// Nor does one that is already 0.2 seconds old, when a flinch would come too late.
	if (StunStatus.bStunAnimRequestRunning || StunStatus.TimeSpentStunned >= 0.2f)
	{
		return;
	}
	FillHitReactionRuntimeData(StunSettings.HitReactionAnimRequest, DamageEvent, bWasDelayed, true);
	UAnimationMessagingComponent* Messaging = CachedOwnerCharacter->GetAnimationMessagingComponent();
	// If the request is refused the flag stays false, and UpdateStunState then ends the stun after
	// the minimum time alone.
	StunStatus.bStunAnimRequestRunning = Messaging->AddAnimationRequestFromDescriptor(this, StunSettings.HitReactionAnimRequest, true);
	OnStaggerApplied.Broadcast(GetOwner());
	USceneComponent* Root = CachedOwnerCharacter->GetRootComponent();
	// A hit that leaves no health shows no stun effect.
	if (StunSettings.StunEffectContainer.Get() != nullptr && Health > 0.f && Root != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainerAttached(StunSettings.StunEffectContainer.Get(), Root, NAME_None, Root->GetComponentTransform());
	}
}

// Stuns without a real hit. With bIgnoreStunImmunity it goes directly to SetStunState, passing
// over immunity and blocking objects, though bCanBeStunned and delaying objects still count.
// Otherwise it sends a huge hit through ApplyStunDamage, where immunity and blockers apply as
// usual.
void UHealthComponent::TriggerImmediateStun(bool bIgnoreStunImmunity, bool bResetStunIfAlreadyStunned)
{
	if (StunStatus.StunState == ECharacterStunState::Stunned)
	{
		if (!bResetStunIfAlreadyStunned)
		{
			return;
		}
		// The old request is removed before the restart, because TriggerStaggerAnimRequest asks
		// for nothing while one is running. The state then goes through None, since
		// ApplyStunDamage would ignore this plain hit on a stunned owner.
		UAnimationMessagingComponent* Messaging = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetAnimationMessagingComponent() : nullptr;
		if (Messaging != nullptr)
		{
			Messaging->RemoveAnimationRequest(StunSettings.HitReactionAnimRequest.DescriptionData, this, true);
		}
		SetStunState(ECharacterStunState::None);
	}
	if (bIgnoreStunImmunity)
	{
		if (bCanBeStunned)
		{
			SetStunState(ECharacterStunState::Stunned);
		}
		return;
	}
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = 999999.f;
	ApplyStunDamage(Event);
}

void UHealthComponent::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* DescriptionData, EAnimationRequestEventType EventType)
{
	// Any event other than RequestBegan clears the flag, which lets UpdateStunState end the stun.
	StunStatus.bStunAnimRequestRunning = EventType == EAnimationRequestEventType::RequestBegan;
}

// Finds the point a hit seems to come from. With a direction of (1, 0, 0) and the owner at (1000,
// 0, 0) it is (700, 0, 0). Without a usable direction it is the instigator's position, and without
// an instigator the impact point.
FVector UHealthComponent::GetHitReactionSourceLocation(const FCorvainDamageEvent& DamageEvent) const
{
	const FVector& Direction = DamageEvent.DamageDirection;
	if (FMath::Abs(Direction.X) > 1e-4f || FMath::Abs(Direction.Y) > 1e-4f || FMath::Abs(Direction.Z) > 1e-4f)
	{
		const AActor* Owner = GetOwner();
		return (Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector) - HitReactionSourceDistance * Direction;
	}
	if (const AActor* Instigator = DamageEvent.DamageInstigatorActor.Get())
	{
		const USceneComponent* Root = Instigator->GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
	return DamageEvent.ImpactPoint;
}

void UHealthComponent::RunNonBlockingHitReaction(const FCorvainDamageEvent& DamageEvent)
{
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	const float Now = static_cast<float>(WorldGameTime(this));
	// Hits in quick succession share one flinch: with a cooldown of 0.5 and the last at 10.0, the
	// next needs a time above 10.5. The time is noted before the request, so a refused request
	// uses up the cooldown too.
	if (Now <= LastNonBlockingHitReactionTime + StunSettings.NonBlockingHitReactionCooldown)
	{
		return;
	}
	LastNonBlockingHitReactionTime = Now;
	FillHitReactionRuntimeData(StunSettings.NonBlockingHitReactionAnimRequest, DamageEvent, false, false);
	UAnimationMessagingComponent* Messaging = CachedOwnerCharacter->GetAnimationMessagingComponent();
	Messaging->AddAnimationRequestFromDescriptor(this, StunSettings.NonBlockingHitReactionAnimRequest, true);
}

void UHealthComponent::HandleClientHitReactionForDamage(FCorvainDamageEvent DamageEvent)
{
	// A stunned owner plays its stagger, so the light reaction is held back. If the settings allow
	// it during a stun, it still waits until TimeSpentStunned has left 0, which keeps it off the
	// hit that began the stagger.
	const bool bNotStunLocked = !bCanBeStunned || StunStatus.StunState != ECharacterStunState::Stunned
		|| (StunSettings.bSendNonBlockingHitReactionWhenStunned && StunStatus.TimeSpentStunned > 0.f);
	// Damage spread over a duration causes no flinch, nor does a hit on an owner that is dead or
	// has practically no health.
	if (bIsAlive && FMath::Abs(Health) > 1e-8f && DamageEvent.Descriptor.DamageDuration == 0.f && bNotStunLocked)
	{
		RunNonBlockingHitReaction(DamageEvent);
	}
}

// Turns a hit into a record relative to the owner and sends it to the machines, so each can place
// it on its own copy of the character. With an unrotated, unscaled root at (100, 0, 0), an impact
// at (130, 0, 50) becomes (30, 0, 50). Directions are rotated and scaled but not moved.
void UHealthComponent::AddHitReactionEvent(const FCorvainDamageEvent& HitReactionEvent)
{
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	const USceneComponent* Root = CachedOwnerCharacter->GetRootComponent();
	const FTransform RootTransform = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
	const USkeletalMeshComponent* Mesh = CachedOwnerCharacter->GetMesh();
	FHitReactionEvent Reaction;
	Reaction.ImpactType = HitReactionEvent.Descriptor.ImpactType;
	Reaction.LocalHitPoint = RootTransform.InverseTransformPosition(HitReactionEvent.ImpactPoint);
	Reaction.LocalHitDirection = RootTransform.InverseTransformVector(HitReactionEvent.DamageDirection);
	if (Mesh != nullptr)
	{
		const FTransform& MeshTransform = Mesh->GetComponentTransform();
		Reaction.MeshSpaceHitPoint = MeshTransform.InverseTransformPosition(HitReactionEvent.ImpactPoint);
		Reaction.MeshSpaceHitDirection = MeshTransform.InverseTransformVector(HitReactionEvent.DamageDirection);
	}
	Reaction.Impulse = HitReactionEvent.Descriptor.Impulse;
	const UClass* TypeClass = HitReactionEvent.Descriptor.DamageTypeClass.Get();
	// Knockdown values come from the damage type's default object; without a type of this class
	// they stay 0.
	if (const UCorvainDamageType* Type = TypeClass != nullptr ? Cast<UCorvainDamageType>(TypeClass->GetDefaultObject()) : nullptr)
	{
		Reaction.KnockdownImpulse = Type->KnockdownImpulse;
		Reaction.KnockdownAngle = Type->KnockdownAngle;
	}
	Reaction.Damage = HitReactionEvent.Descriptor.Damage;
	MulticastAddHitReactionEvent(Reaction);
}

void UHealthComponent::MulticastAddHitReactionEvent_Implementation(FHitReactionEvent HitReactionEvent)
{
	// Multicast reactions are handled at once and so pass by the queue.
	HandleHitReactionEvent_Internal(HitReactionEvent, true, true);
}

void UHealthComponent::HandleHitReactionEvent_Internal(FHitReactionEvent HitReaction, bool bHandleNow, bool bAllowImpactTypeReplacement)
{
	bHitReactionStarted = true;
	// Drained reactions come in with false here, so they are not rolled a second time.
	if (bAllowImpactTypeReplacement)
	{
		const UMetaModifierComponent* Replacer = GetMetaModifierImpactTypeReplacer();
		// The roll lies between 0 and 1. Against a probability of 0.25, a random number of 8000
		// gives 0.244 and passes, while 9000 gives 0.275 and fails.
		const float Roll = static_cast<float>(FMath::Rand()) / 32767.f;
		if (Replacer != nullptr && Replacer->ReplaceDamageImpactType != EDamageImpactType::None && Replacer->ReplaceDamageImpactType == HitReaction.ImpactType
			&& Replacer->ReplaceDamageImpactTypeWith != EDamageImpactType::None && Replacer->ReplaceDamageImpactTypeProbability > 0.f
			&& Roll <= Replacer->ReplaceDamageImpactTypeProbability)
		{
			HitReaction.ImpactType = TargetImpactType;
		}
	}
	// On a client, characters controlled elsewhere do not queue their reactions.
	if (IsValid(CachedOwnerCharacter) && !CachedOwnerCharacter->HasAuthority() && !CachedOwnerCharacter->IsLocallyControlled())
	{
		bHandleNow = true;
	}
	if (bQueueHitReactions && !bHandleNow)
	{
		QueuedHitReactions.Add(HitReaction);
		return;
	}
	HitReactionEvents.Add(HitReaction);
	OnHitReactionEvent.Broadcast(HitReactionEvents.Last());
	SetComponentTickEnabled(true);
}

// Ages the records and drops the old ones; the result says whether any are left. Age is tested
// before time is added: with a limit of 0.5 and ticks of 0.2, a record reaches 0.6 on the third
// update and goes on the fourth.
bool UHealthComponent::UpdateHitReactionEvents(float DeltaTime)
{
	for (int32 Index = 0; Index < HitReactionEvents.Num();)
	{
		if (HitReactionEvents[Index].EventTime > MaxHitReactionEventTime)
		{
			// The last record moves into this slot, so the index stays put to test it next. The
			// order of the records is not kept.
			HitReactionEvents.RemoveAtSwap(Index);
			continue;
		}
		HitReactionEvents[Index].EventTime += DeltaTime;
		++Index;
	}
	return HitReactionEvents.Num() > 0;
}

void UHealthComponent::DrainHitReactionQueue()
{
	if (bIsAlive)
	{
		// The list is moved out first because handling a reaction may add to the queue.
		// bQueueHitReactions has to be off by now: anything queued again in this loop is dropped
		// by the reset below, as is the whole queue of a dead owner.
		const TArray<FHitReactionEvent> Queued = MoveTemp(QueuedHitReactions);
		for (const FHitReactionEvent& Reaction : Queued)
		{
			HandleHitReactionEvent_Internal(Reaction, false, false);
		}
	}
	QueuedHitReactions.Reset();
}

bool UHealthComponent::ConsumeHitReactionStartedFlag()
{
	// Reading clears the flag, so one caller sees each start. Reactions that were merely queued
	// set it as well.
	const bool bStarted = bHitReactionStarted;
	bHitReactionStarted = false;
	return bStarted;
}
