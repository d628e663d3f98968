/*
 * Finds the runtime landscape of a level or world and runs its queue of modifiers, which Tick ages
 * and applies. Each new queue entry adds one unit to the pending-work count and gives it back when
 * it leaves the queue; AddPendingWork lets other work hold units in the same count.
 * RefreshLandscape feeds that queue too.
 */
#include "ZRNRuntimeLandscape.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "UObject/UObjectIterator.h"
#include "ZRNRuntimeLandscapeDelegates.h"
#include "ZRNRuntimeLandscapeModifierComponent.h"

FZRNRuntimeLandscapeDelegates::FOnLandscapeStart FZRNRuntimeLandscapeDelegates::OnLandscapeStart;

namespace
{
	TAutoConsoleVariable<int32> CVarSimulatedApplyFrames(TEXT("ZRN.Landscape.SimulatedApplyFrames"), 2,
		TEXT("Landscape updates a queued modifier waits before it counts as applied"), ECVF_Default);
}

AZRNRuntimeLandscape::AZRNRuntimeLandscape()
{
	PrimaryActorTick.bCanEverTick = true;
	// Placed and moved (to the start room's height) like any actor.
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

AZRNRuntimeLandscape* AZRNRuntimeLandscape::TryGetInstance(const ULevel* Level)
{
	if (Level == nullptr)
	{
		return nullptr;
	}
	for (AActor* Actor : Level->Actors)
	{
		if (AZRNRuntimeLandscape* Landscape = Cast<AZRNRuntimeLandscape>(Actor); IsValid(Landscape) && !Landscape->IsPendingKillPending())
		{
			return Landscape;
		}
	}
	return nullptr;
}

AZRNRuntimeLandscape* AZRNRuntimeLandscape::TryGetInstance(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	for (const ULevel* Level : World->GetLevels())
	{
		if (AZRNRuntimeLandscape* Landscape = TryGetInstance(Level))
		{
			return Landscape;
		}
	}
	return nullptr;
}

void AZRNRuntimeLandscape::FinishPendingWork()
{
	int32 Count = PendingWorkCount.load();
	// A failed exchange reloads Count, so the test against 0 runs again on the fresh value. A
	// plain check and decrement could go below 0 when two threads finish at once.
	while (Count > 0 && !PendingWorkCount.compare_exchange_weak(Count, Count - 1))
	{
	}
}

void AZRNRuntimeLandscape::QueueModifier(UZRNRuntimeLandscapeModifierComponent* Modifier)
{
	for (FQueuedModifier& Entry : Queue)
	{
		if (Entry.Modifier.Get() == Modifier)
		{
			// The entry already holds its unit of pending work. Adding another here would leave a
			// unit that no entry gives back.
			Entry.UpdatesSeen = 0;
			return;
		}
	}
	Queue.Add({Modifier, 0});
	AddPendingWork();
}

void AZRNRuntimeLandscape::RefreshLandscape()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TObjectIterator<UZRNRuntimeLandscapeModifierComponent> It; It; ++It)
	{
		// The iterator walks the loaded modifiers of the whole process, so those of other worlds,
		// unregistered ones and class defaults are filtered out.
		if (It->GetWorld() == World && It->IsRegistered() && !It->HasAnyFlags(RF_ClassDefaultObject))
		{
			QueueModifier(*It);
		}
	}
}

float AZRNRuntimeLandscape::GetSampledHeight(const FVector& Point, float Radius, FVector* OutNormal) const
{
	if (OutNormal != nullptr)
	{
		*OutNormal = FVector::UpVector;
	}
	return GetActorLocation().Z;
}

void AZRNRuntimeLandscape::BeginPlay()
{
	Super::BeginPlay();
	FZRNRuntimeLandscapeDelegates::OnLandscapeStart.Broadcast(this);
}

void AZRNRuntimeLandscape::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const int32 ApplyAfter = FMath::Max(0, CVarSimulatedApplyFrames.GetValueOnGameThread());
	// Running from the back means RemoveAt shifts only entries that were already visited.
	for (int32 Index = Queue.Num() - 1; Index >= 0; --Index)
	{
		FQueuedModifier& Entry = Queue[Index];
		UZRNRuntimeLandscapeModifierComponent* Modifier = Entry.Modifier.Get();
		// With the default of 2, the first update raises UpdatesSeen to 1 and waits, and the
		// second reaches 2 and applies. Settings of 0 and 1 both apply on the first update. An
		// entry whose component is gone skips the wait but still gives back its unit.
		if (Modifier != nullptr && ++Entry.UpdatesSeen < ApplyAfter)
		{
			continue;
		}
		if (Modifier != nullptr)
		{
			Modifier->MarkApplied();
		}
		Queue.RemoveAt(Index);
		FinishPendingWork();
	}
}
