/*
 * Keeps one timed threat per component: StartThreat overwrites the running one and reports it, and
 * ticking repeats the report until Time reaches Duration.
 */
#include "Game/Enemies/ThreatComponent.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/ThreatManager.h"

UThreatComponent::UThreatComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	bAutoActivate = true;
}

void UThreatComponent::StartThreat(EThreatType InType, EThreatLevel InThreatLevel, float InDuration)
{
	if (!IsActive())
	{
		return;
	}
	Type = InType;
	Level = InThreatLevel;
	Duration = InDuration;
	Time = 0.f;
	++StartCount;
	// A duration of zero or less gives just the single report below.
	if (InDuration > 0.f)
	{
		SetComponentTickEnabled(true);
	}
	Report();
}

void UThreatComponent::StopThreat()
{
	SetComponentTickEnabled(false);
	// Makes the threat read as finished through GetTime and GetDuration.
	Time = Duration;
}

void UThreatComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	Time += DeltaTime;
	// The tick that reaches the end does not report: with 0.1 s ticks, a 0.25 s threat reports at
	// 0, 0.1 and 0.2.
	if (Duration <= Time)
	{
		SetComponentTickEnabled(false);
		return;
	}
	Report();
}

void UThreatComponent::Report()
{
	UObject* Target = nullptr;
	if (const AEnemyBase* Enemy = Cast<AEnemyBase>(GetOwner()))
	{
		if (!Enemy->IsVisibleAsThreat())
		{
			return;
		}
		Target = Enemy->GetCurrentTarget();
	}
	if (UThreatManager* Manager = UThreatManager::Get(this))
	{
		Manager->AddThreat(this, Type, GetComponentLocation(), GetForwardVector(), Level, Target);
	}
}
