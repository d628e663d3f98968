/*
 * Carries a tick function's own side of per-frame ticking: it joins the tick manager of its
 * level's world, keeps its enabled flag and prerequisites, and tells the manager when that flag
 * changes. The Manager pointer ties the two together, and null means unregistered. The actor and
 * component variants pass ExecuteTick on to their target with the delta scaled by the actor's
 * CustomTimeDilation, and do nothing once the target can no longer tick. The names of network
 * failures for logs are also here.
 */
#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TickTaskManager.h"

FTickPrerequisite::FTickPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
	: PrerequisiteObject(TargetObject)
	, PrerequisiteTickFunction(&TargetTickFunction)
{
}

FTickFunction* FTickPrerequisite::Get() const
{
	// The tick function is held by raw address, so only the weak object tells whether it still
	// exists. TargetObject must therefore be the object whose lifetime covers the tick function.
	return PrerequisiteObject.IsValid() ? PrerequisiteTickFunction : nullptr;
}

bool FTickPrerequisite::operator==(const FTickPrerequisite& Other) const
{
	// Both parts count, since one object can own several tick functions, such as a primary and a
	// secondary one.
	return PrerequisiteObject == Other.PrerequisiteObject && PrerequisiteTickFunction == Other.PrerequisiteTickFunction;
}

FTickFunction::FTickFunction()
	: bTickEvenWhenPaused(false)
	, bCanEverTick(false)
	, bStartWithTickEnabled(true)
	, bAllowTickOnDedicatedServer(true)
	, bHighPriority(false)
	, bRunOnAnyThread(false)
{
}

FTickFunction::~FTickFunction()
{
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(ULevel* Level)
{
	// A repeated call changes nothing, so moving to another level takes an UnRegisterTickFunction
	// first. A level without an OwningWorld leaves the function unregistered, with no error.
	if (Manager != nullptr || Level == nullptr)
	{
		return;
	}
	if (UWorld* World = Level->OwningWorld)
	{
		World->GetTickTaskManager().AddTickFunction(*this);
	}
}

void FTickFunction::UnRegisterTickFunction()
{
	if (Manager != nullptr)
	{
		Manager->RemoveTickFunction(*this);
	}
}

FGraphEventRef FTickFunction::GetCompletionHandle() const
{
	if (CompletionHandleOverride.IsValid())
	{
		return CompletionHandleOverride;
	}
	// The event is made on first request, from a const method, which is why the member is mutable.
	// Later calls return the same event for as long as it stays valid.
	if (!CompletionHandle.IsValid())
	{
		CompletionHandle = FGraphEvent::CreateGraphEvent();
	}
	return CompletionHandle;
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	if (bEnabled == bInEnabled)
	{
		return;
	}
	// The flag changes before the manager is told, so the manager reads the new state. On an
	// unregistered function only the flag is stored.
	bEnabled = bInEnabled;
	if (Manager != nullptr)
	{
		Manager->OnTickFunctionEnabledChanged(*this);
	}
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	// A function that waited for itself could never become ready to run.
	if (TargetObject == nullptr || &TargetTickFunction == this)
	{
		return;
	}
	const FTickPrerequisite Prerequisite(TargetObject, TargetTickFunction);
	// Each pair is stored once, so a single RemovePrerequisite undoes any number of equal adds.
	if (!Prerequisites.Contains(Prerequisite))
	{
		Prerequisites.Add(Prerequisite);
	}
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	Prerequisites.Remove(FTickPrerequisite(TargetObject, TargetTickFunction));
}

void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
	// Only the interval changes: the time gathered in TimeSinceLastTick is left as it is.
	TickInterval = NewTickInterval;
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (IsValid(Target) && !Target->IsActorBeingDestroyed())
	{
		// With a CustomTimeDilation of 0.5, a 0.02 s frame reaches the actor as 0.01 s.
		Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
	}
}

FString FActorTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickActor]") : FString(TEXT("[TickActor]"));
}

FActorSecondaryTickFunction::FActorSecondaryTickFunction()
{
	bSecondaryPass = true;
	TickGroup = TG_PostPhysics;
	EndTickGroup = TG_PostPhysics;
	// Secondary ticks are opt-in: the base constructor leaves bStartWithTickEnabled true, so both
	// flags are set here.
	bCanEverTick = false;
	bStartWithTickEnabled = false;
}

void FActorSecondaryTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (IsValid(Target) && !Target->IsActorBeingDestroyed())
	{
		Target->TickSecondary(DeltaTime * Target->CustomTimeDilation);
	}
}

FString FActorSecondaryTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickSecondary]") : FString(TEXT("[TickSecondary]"));
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (IsValid(Target) && Target->IsRegistered())
	{
		AActor* Owner = Target->GetOwner();
		// A component has no dilation of its own here: it follows its owner, and runs at the
		// normal rate without one.
		const float Dilation = Owner != nullptr ? Owner->CustomTimeDilation : 1.f;
		Target->TickComponent(DeltaTime * Dilation, TickType, this);
	}
}

FString FActorComponentTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickComponent]") : FString(TEXT("[TickComponent]"));
}

FActorComponentSecondaryTickFunction::FActorComponentSecondaryTickFunction()
{
	bSecondaryPass = true;
	TickGroup = TG_PostPhysics;
	EndTickGroup = TG_PostPhysics;
	bCanEverTick = false;
	bStartWithTickEnabled = false;
}

void FActorComponentSecondaryTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (IsValid(Target) && Target->IsRegistered())
	{
		AActor* Owner = Target->GetOwner();
		const float Dilation = Owner != nullptr ? Owner->CustomTimeDilation : 1.f;
		Target->TickComponentSecondary(DeltaTime * Dilation, TickType, this);
	}
}

FString FActorComponentSecondaryTickFunction::DiagnosticMessage()
{
	return Target != nullptr ? Target->GetFullName() + TEXT("[TickComponentSecondary]") : FString(TEXT("[TickComponentSecondary]"));
}

const TCHAR* ENetworkFailure::ToString(ENetworkFailure::Type FailureType)
{
	switch (FailureType)
	{
	case NetDriverAlreadyExists:
		return TEXT("NetDriverAlreadyExists");
	case NetDriverCreateFailure:
		return TEXT("NetDriverCreateFailure");
	case NetDriverListenFailure:
		return TEXT("NetDriverListenFailure");
	case ConnectionLost:
		return TEXT("ConnectionLost");
	case ConnectionTimeout:
		return TEXT("ConnectionTimeout");
	case FailureReceived:
		return TEXT("FailureReceived");
	case OutdatedClient:
		return TEXT("OutdatedClient");
	case OutdatedServer:
		return TEXT("OutdatedServer");
	case PendingConnectionFailure:
		return TEXT("PendingConnectionFailure");
	case NetGuidMismatch:
		return TEXT("NetGuidMismatch");
	case NetChecksumMismatch:
		return TEXT("NetChecksumMismatch");
	}
	// Reached for a value that matches no enumerator, so the result is never null.
	return TEXT("Unknown");
}
