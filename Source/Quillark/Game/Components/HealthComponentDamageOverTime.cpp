// Damage over time and hits deferred until the owner begins play: the sticky entries, their
// stack limit and their ticking.

#include "Game/Components/HealthComponent.h"

#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "KZWParticleEventStream.h"

namespace
{
	// Loads the class synchronously when it is set but not in memory, which blocks the caller
	// meanwhile. An unset path, a failed load and a class that is no actor all give null.
	UClass* ResolveActorClass(const TSoftClassPtr<AActor>& Class)
	{
		UClass* Resolved = Class.Get();
		if (Resolved == nullptr && !Class.IsNull())
		{
			Resolved = Class.LoadSynchronous();
		}
		return Resolved != nullptr && Resolved->IsChildOf(AActor::StaticClass()) ? Resolved : nullptr;
	}

	const FName StickyPosArg(TEXT("pos"));
	const FName StickyTimeArg(TEXT("time"));
}

// Stores an entry for TickStickyDamages to advance; no damage is applied here. A MaxDoTStacks
// below 1 sets no limit, and a source class that does not resolve is not limited either.
bool UHealthComponent::AddStickyDamage(const FCorvainDamageEvent& DamageEvent)
{
	const FCorvainDamageDescriptor& Descriptor = DamageEvent.Descriptor;
	bool bTickAtStart = Descriptor.InstantlyTickAtStart;
	float Carry = 0.f;
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	if (Descriptor.MaxDoTStacks >= 1 && StickyDamages.Num() > 0)
	{
		if (UClass* SourceClass = ResolveActorClass(DamageEvent.DamageSourceClass))
		{
			TArray<int32> Matching;
			for (int32 Index = 0; Index < StickyDamages.Num(); ++Index)
			{
				if (StickyDamages[Index].DamageSourceClass == SourceClass)
				{
					Matching.Add(Index);
				}
			}
			if (Matching.Num() > 0 && Matching.Num() >= Descriptor.MaxDoTStacks)
			{
				// The stack that applied most recently gives way to the new one.
				Matching.StableSort([this](int32 A, int32 B) { return StickyDamages[A].TimeSinceLastTick < StickyDamages[B].TimeSinceLastTick; });
				FStickyDamage& Replaced = StickyDamages[Matching[0]];
				FreeStickyDamageResources(Replaced, Stream);
				// Must be read before RemoveAt, which invalidates the reference. Dropping the
				// start tick keeps a reapplication at the limit from dealing an instant hit each
				// time.
				Carry = Replaced.TimeSinceLastTick;
				bTickAtStart = false;
				StickyDamages.RemoveAt(Matching[0]);
			}
		}
	}
	FStickyDamage Entry;
	Entry.Descriptor = Descriptor;
	// A carried entry starts below zero so that its duration runs from its first tick. With a
	// delay of 1 and a carry of 0.4 it starts at -0.6; 0.6 seconds later it ticks and ElapsedTime
	// is 0.
	Entry.ElapsedTime = Carry > 0.f ? Carry - Descriptor.DamageDelay : 0.f;
	Entry.TimeSinceLastTick = Carry;
	Entry.bTickAtStart = bTickAtStart;
	Entry.DamageSource = DamageEvent.DamageSource;
	Entry.DamageInstigator = DamageEvent.DamageInstigator;
	Entry.DamageInstigatorActor = DamageEvent.DamageInstigatorActor;
	Entry.DamageSourceClass = ResolveActorClass(DamageEvent.DamageSourceClass);
	Entry.DamageInstigatorActorClass = ResolveActorClass(DamageEvent.DamageInstigatorActorClass);
	// Entries without a delay hold one tracked effect for as long as they last; those with a delay
	// get a one-shot per application in TickStickyDamages. A handle of 0 means that none is held.
	if (!Descriptor.DamagePfx.IsNone() && Descriptor.DamageDelay == 0.f && Stream != nullptr)
	{
		Entry.ParticleHandle = Stream->AllocTracked(this);
		if (Entry.ParticleHandle != 0)
		{
			Stream->SpawnTracked(Descriptor.DamagePfx, Entry.ParticleHandle);
		}
	}
	StickyDamages.Add(MoveTemp(Entry));
	SetComponentTickEnabled(true);
	return true;
}

bool UHealthComponent::TickStickyDamages(float DeltaTime)
{
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	// One event for the whole pass: every application of this tick shares its fresh id.
	FCorvainDamageEvent PassEvent;
	const AActor* Owner = GetOwner();
	for (int32 Index = 0; Index < StickyDamages.Num();)
	{
		FStickyDamage& Entry = StickyDamages[Index];
		const bool bFirst = Entry.ElapsedTime == 0.f && Entry.TimeSinceLastTick == 0.f && Entry.bTickAtStart;
		Entry.ElapsedTime += DeltaTime;
		const bool bEnded = Entry.ElapsedTime >= Entry.Descriptor.DamageDuration;
		Entry.TimeSinceLastTick += bEnded ? DeltaTime - (Entry.ElapsedTime - Entry.Descriptor.DamageDuration) : DeltaTime;
		// The ending pass applies the damage even if the delay is not up yet. A delay of 0 applies
		// it on every pass.
		if (bFirst || bEnded || Entry.TimeSinceLastTick >= Entry.Descriptor.DamageDelay)
		{
			PassEvent.Descriptor = Entry.Descriptor;
			PassEvent.Descriptor.Impulse = 0.f;
			PassEvent.DamageSource = Entry.DamageSource;
			PassEvent.DamageInstigator = Entry.DamageInstigator;
			PassEvent.DamageInstigatorActor = Entry.DamageInstigatorActor;
			PassEvent.DamageSourceClass = TSoftClassPtr<AActor>(Entry.DamageSourceClass);
			PassEvent.DamageInstigatorActorClass = TSoftClassPtr<AActor>(Entry.DamageInstigatorActorClass);
			// Copied because ApplyDamage may change StickyDamages and leave Entry dangling.
			const float Delay = Entry.Descriptor.DamageDelay;
			const FName Pfx = Entry.Descriptor.DamagePfx;
			ApplyDamage(PassEvent);
			if (bHasEndedPlay)
			{
				return false;
			}
			// The application may have added or removed entries: find this one again by index.
			if (!StickyDamages.IsValidIndex(Index))
			{
				break;
			}
			FStickyDamage& Applied = StickyDamages[Index];
			// The surplus carries over: 1.05 with a delay of 1 leaves 0.05. An entry applies at
			// most once per pass, so a long frame is caught up on later passes. After a start tick
			// the difference can be negative and is held at 0.
			Applied.TimeSinceLastTick = FMath::Max(Applied.TimeSinceLastTick - Delay, 0.f);
			if (Delay > 0.f && !Pfx.IsNone() && Stream != nullptr)
			{
				Stream->SpawnOneshot(Pfx);
			}
		}
		FStickyDamage& Current = StickyDamages[Index];
		if (bEnded)
		{
			FreeStickyDamageResources(Current, Stream);
			// The last entry moves into this slot, so Index stays put to visit it next.
			StickyDamages.RemoveAtSwap(Index);
			continue;
		}
		if (Current.ParticleHandle != 0 && Stream != nullptr)
		{
			const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
			Stream->SetSpawnTrackedArg(Current.ParticleHandle, StickyPosArg, Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
			Stream->SetSpawnTrackedArg(Current.ParticleHandle, StickyTimeArg, Current.ElapsedTime);
		}
		++Index;
	}
	return true;
}

void UHealthComponent::FreeStickyDamageResources(FStickyDamage& Entry, FKZWParticleEventStream* Stream)
{
	if (Entry.ParticleHandle != 0)
	{
		if (Stream != nullptr)
		{
			Stream->FreeTracked(Entry.ParticleHandle);
		}
		// Makes a second call for the same entry do nothing.
		Entry.ParticleHandle = 0;
	}
}
