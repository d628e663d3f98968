/*
 * Keeps an enemy's aggression state and lets it cool down by itself. BeginPlay indexes the
 * configured records by state and enters the default one; from then on each tick ages the current
 * state and requests its decay target once the time is up. Raising, lowering and decaying all go
 * through SetAggressionState, which tells listeners, changes the state and restarts the timer.
 * Before BeginPlay the lookup is empty, so a request leaves the state as it is.
 */
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"

#include "Engine/World.h"
#include "Misc/Optional.h"

namespace
{
FEnemyAggressionInfo MakeInfo(EAggressionState State, bool bDecay, float DecayTime, EAggressionState DecayTo)
{
	FEnemyAggressionInfo Info;
	Info.AggressionState = State;
	Info.bDecayWithTime = bDecay;
	Info.DecayTime = DecayTime;
	Info.StateToDecayTo = DecayTo;
	return Info;
}
}

UEnemyAggressionComponent::UEnemyAggressionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	using S = EAggressionState;
	// Left alone, EAS_InCombat falls to EAS_Hunting after more than 2 seconds, then to EAS_Alert
	// after more than 10, and stays there; EAS_InCombat_NoTicket goes straight to EAS_Alert.
	AggressionInfo = {
		MakeInfo(S::EAS_Inactive, false, 0.f, S::EAS_Unaware),
		MakeInfo(S::EAS_Unaware, false, 0.f, S::EAS_Unaware),
		MakeInfo(S::EAS_Alert, false, 0.f, S::EAS_Unaware),
		MakeInfo(S::EAS_Hunting, true, 10.f, S::EAS_Alert),
		MakeInfo(S::EAS_InCombat, true, 2.f, S::EAS_Hunting),
		MakeInfo(S::EAS_InCombat_NoTicket, true, 2.f, S::EAS_Alert),
	};
}

void UEnemyAggressionComponent::BeginPlay()
{
	Super::BeginPlay();
	// Built here, not in the constructor, so the map holds the edited records; of two records for
	// one state the later wins.
	for (const FEnemyAggressionInfo& Info : AggressionInfo)
	{
		AggressionInfoLookup.Add(Info.AggressionState, Info);
	}
	SetAggressionState(DefaultAggressionState, true);
}

void UEnemyAggressionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	AggressionStateTimer += DeltaTime;
	if (AggressionStateInfo.bDecayWithTime && AggressionStateTimer > AggressionStateInfo.DecayTime)
	{
		SetAggressionState(AggressionStateInfo.StateToDecayTo, true);
	}
}

void UEnemyAggressionComponent::SetAggressionState(EAggressionState NewState, bool bAllowResetTimer)
{
	// Setting the current state again tells no listener; at most it restarts the decay timer.
	if (NewState == AggressionState)
	{
		const FEnemyAggressionInfo* Info = AggressionInfoLookup.Find(NewState);
		if (bAllowResetTimer && Info != nullptr && Info->bDecayWithTime)
		{
			AggressionStateTimer = 0.f;
		}
		return;
	}
	if (const FEnemyAggressionInfo* Info = AggressionInfoLookup.Find(NewState))
	{
		// Listeners still read the old state while they hear of the change.
		OnAggressionStateChanged.Broadcast(AggressionState, NewState);
		if (AggressionState == EAggressionState::EAS_Inactive)
		{
			ActivationTime = GetWorldSeconds();
		}
		AggressionStateInfo = *Info;
		AggressionState = NewState;
		AggressionStateTimer = 0.f;
		return;
	}
	// No record: the nearest recorded state one step away in the same direction. The lookup, not the
	// array, is walked, so an array edited after BeginPlay (or none built yet) cannot recurse here.
	TOptional<EAggressionState> Nearest;
	// Nearest is measured from the current state, not the requested one: with records at 1, 2 and
	// 5, asking for 4 from 2 lands on 5.
	for (const TPair<EAggressionState, FEnemyAggressionInfo>& Entry : AggressionInfoLookup)
	{
		const EAggressionState State = Entry.Key;
		const bool bInDirection = NewState < AggressionState ? State < AggressionState : State > AggressionState;
		const bool bCloser = !Nearest.IsSet() || (NewState < AggressionState ? State > Nearest.GetValue() : State < Nearest.GetValue());
		if (bInDirection && bCloser)
		{
			Nearest = State;
		}
	}
	if (Nearest.IsSet())
	{
		SetAggressionState(Nearest.GetValue(), true);
	}
}

void UEnemyAggressionComponent::IncreaseAggressionState()
{
	TOptional<EAggressionState> Next;
	for (const FEnemyAggressionInfo& Info : AggressionInfo)
	{
		if (Info.AggressionState > AggressionState && (!Next.IsSet() || Info.AggressionState < Next.GetValue()))
		{
			Next = Info.AggressionState;
		}
	}
	// With no higher rung Next is unset and the current state is set again, which only restarts
	// its timer if it decays.
	SetAggressionState(Next.Get(AggressionState), true);
}

void UEnemyAggressionComponent::DecreaseAggressionState()
{
	TOptional<EAggressionState> Next;
	for (const FEnemyAggressionInfo& Info : AggressionInfo)
	{
		if (Info.AggressionState < AggressionState && (!Next.IsSet() || Info.AggressionState > Next.GetValue()))
		{
			Next = Info.AggressionState;
		}
	}
	SetAggressionState(Next.Get(AggressionState), true);
}

// OutInfo keeps its old content when the result is false.
bool UEnemyAggressionComponent::TryGetAggressionInfo(EAggressionState State, FEnemyAggressionInfo& OutInfo) const
{
	if (const FEnemyAggressionInfo* Info = AggressionInfoLookup.Find(State))
	{
		OutInfo = *Info;
		return true;
	}
	return false;
}

float UEnemyAggressionComponent::GetTimeActive() const
{
	// ActivationTime is stamped on leaving inactive, so the count runs on through changes between
	// active states.
	return AggressionState == EAggressionState::EAS_Inactive ? 0.f : GetWorldSeconds() - ActivationTime;
}

float UEnemyAggressionComponent::GetWorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}
