/*
 * Plays one firing of a bullet pattern over time. After Init, each Update spawns the bullets that
 * are due through the shape, advances every tracked bullet's own events, and then runs the events
 * of the pattern as a whole. Events and kills can start further bullets or streams through
 * SpawnEvent and the manager. Update returns false once spawning is over and no tracked bullet is
 * left.
 */
#include "Game/Bullets/BulletStream.h"

#include "AkGameplayStatics.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "Game/Bullets/BulletStreamRequest.h"
#include "Game/Bullets/BulletType.h"
#include "KZWParticleEventStream.h"

namespace
{
	const FName StreamArgPos(TEXT("pos"));
	const FName StreamArgDir(TEXT("dir"));
}

void FBulletStream::Init(const FBulletStreamRequest& Request, const FVector& InLocation, const FRotator& InRotation, const FVector& InDirection,
	const FBulletPatternModifier& Modifier, UObject* WorldContext)
{
	const UBulletPatternType* PatternType = Request.Pattern.Get();
	Pattern = Request.Pattern;
	// A request's class wins over the pattern's own if it derives from UBulletSpawnerType. With
	// neither, Spawner is null and the first spawn step finishes the shape.
	UClass* SpawnerClass = Request.SpawnerClass && Request.SpawnerClass->IsChildOf(UBulletSpawnerType::StaticClass()) ? Request.SpawnerClass.Get()
		: PatternType ? PatternType->BulletSpawner.Get()
		: nullptr;
	Spawner = SpawnerClass ? SpawnerClass->GetDefaultObject<UBulletSpawnerType>() : nullptr;
	bOwnsSpawner = false;
	SpawnData = Request.SpawnData;
	// Modifiers add to the pattern's values and the sums stop at zero: a count of 5 with a
	// modifier of -8 fires nothing.
	BulletCount = FMath::Max((PatternType ? PatternType->BulletCount : 0) + Modifier.BulletCount, 0);
	BulletDelay = FMath::Max((PatternType ? PatternType->BulletDelay : 0.f) + Modifier.BulletDelay, 0.f);
	SpawnerRepeatCount = FMath::Max((PatternType ? PatternType->BulletSpawnerRepeatCount : 0) + Modifier.BulletSpawnerRepeatCount, 0);
	SpawnerRepeatDelay = FMath::Max((PatternType ? PatternType->BulletSpawnerRepeatDelay : 0.f) + Modifier.BulletSpawnerRepeatDelay, 0.f);
	Location = InLocation;
	Rotation = InRotation;
	Direction = InDirection;
	bSpawning = true;
	bActive = true;
	PatternClock = 0.f;
	NextPatternEvent = 0;
	PatternRepeatCount = 0;
	Bullets.Reset();
	OnKillEvents = Modifier.OnKillEvents;
	SpawnClock = 0.f;
	BulletIndex = 0;
	RepeatIndex = 0;
	bSpawnerFinished = false;
	SpawnedThisStep.Reset();
}

// Only an object of the stream's own is let go; a borrowed class default stays in Spawner, unused
// because of the finished flag.
void FBulletStream::FinishSpawner()
{
	bSpawnerFinished = true;
	if (bOwnsSpawner)
	{
		// The collector frees it once the manager no longer reports it.
		Spawner = nullptr;
		bOwnsSpawner = false;
	}
}

void FBulletStream::RunSpawnStep(float X, ABulletManager& Manager)
{
	// Cleared ahead of the early returns, since Update reads the list after every step and would
	// add the previous bullets again.
	SpawnedThisStep.Reset();
	if (bSpawnerFinished)
	{
		return;
	}
	// Repeats come on top of the first volley: a SpawnerRepeatCount of 2 allows RepeatIndex 0, 1
	// and 2, so three volleys.
	if (!IsValid(Spawner) || BulletCount <= 0 || RepeatIndex > SpawnerRepeatCount)
	{
		FinishSpawner();
		return;
	}
	// Happens once per stream, as the new object is no class default. It must never write its
	// state into the default that other streams share.
	if (Spawner->HasAnyFlags(RF_ClassDefaultObject) && Spawner->NeedsInstance())
	{
		Spawner = NewObject<UBulletSpawnerType>(&Manager, Spawner->GetClass());
		bOwnsSpawner = true;
	}
	SpawnClock += X;
	// Catches up on long steps: with a BulletDelay of 0.1, a first step of 0.25 fires three
	// bullets and leaves the clock at -0.05, which the next step pays back. A delay of zero fires
	// the whole volley at once.
	while (SpawnClock > 0.f && BulletIndex < BulletCount)
	{
		const FSpawnerBulletInstance Spawned = Spawner->SpawnBullet(RepeatIndex, SpawnerRepeatCount, BulletIndex, BulletCount, SpawnData, Location, Rotation,
			Direction, &Manager);
		if (Spawned.Bullet.IsValid())
		{
			SpawnedThisStep.Add(Spawned.Bullet);
		}
		// Advances even after an empty handle; otherwise a shape that spawns nothing would loop
		// forever with a zero delay.
		++BulletIndex;
		SpawnClock -= BulletDelay;
	}
	// The last bullet's BulletDelay has already been taken off, so the pause between volleys is
	// that delay plus SpawnerRepeatDelay, less any time carried over. At most one volley is
	// completed per step.
	if (BulletIndex >= BulletCount && SpawnClock >= SpawnerRepeatDelay)
	{
		++RepeatIndex;
		SpawnClock -= SpawnerRepeatDelay;
		BulletIndex = 0;
	}
}

bool FBulletStream::Update(float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager)
{
	if (!bActive)
	{
		return false;
	}
	const UBulletPatternType* PatternType = Pattern.Get();
	// Without its pattern the stream has no events to play, so it forgets its bullets and ends.
	if (!PatternType)
	{
		bActive = false;
		Bullets.Reset();
		return false;
	}
	if (bSpawning)
	{
		RunSpawnStep(X, Manager);
		for (const FBulletInstance::FBulletID& Spawned : SpawnedThisStep)
		{
			if (FBulletInstance* Bullet = Spawned.Get())
			{
				Bullet->OwnerStream = this;
				// Starts with a fresh event clock, which the loop below already advances by X in
				// this same step.
				Bullets.Add({Spawned, 0.f, 0, 0});
			}
		}
	}
	// Events may spawn bullets and streams: by index, re-reading the entry each time.
	for (int32 Index = 0; Index < Bullets.Num();)
	{
		if (UpdateBullet(Bullets[Index], X, World, ParticleStream, Manager))
		{
			++Index;
			continue;
		}
		// The following entry moves into this index, so Index stays put.
		Bullets.RemoveAt(Index);
	}
	// Runs last, so pattern events also reach bullets spawned in this step and skip entries just
	// removed.
	RunPatternEvents(X, World, ParticleStream, Manager);
	const bool bPatternPending = PatternRepeatCount <= PatternType->PatternEventRepeatCount;
	// Needs both the shape and the pattern's event cycles to be done. Once false it stays so until
	// Init, and pattern events stop, though remaining bullets keep the stream active.
	bSpawning = bSpawning && (!bSpawnerFinished || bPatternPending);
	bActive = bSpawning || Bullets.Num() > 0;
	return bActive;
}

bool FBulletStream::UpdateBullet(FStreamBullet& Entry, float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager)
{
	FBulletInstance* Bullet = Entry.Bullet.Get();
	if (!Bullet || !Bullet->IsAlive())
	{
		return false;
	}
	const UBulletPatternType* PatternType = Pattern.Get();
	// Comes before the dying check, so a bullet that ends with its last hit still sets off the
	// events for its kills.
	for (const FBulletPatternSpawnEvent& Event : PatternType->OnActorKilledEvents)
	{
		for (int32 Killed = 0; Killed < Bullet->KilledCharacters.Num(); ++Killed)
		{
			const AActor* Actor = Bullet->KilledCharacters[Killed];
			const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
			SpawnEvent(Event, Root ? Root->GetComponentLocation() : Bullet->Position, Rotation, Bullet->ConvertDirection(Event.SpawnDirection, Event.SpawnDirectionType),
				Manager, World, ParticleStream);
		}
	}
	// Returning false drops the entry, so a dying bullet runs its kill events here only once.
	if (Bullet->IsDying())
	{
		RunOnKillEvents(*Bullet, Manager, World, ParticleStream);
		return false;
	}
	// A bullet that survives its hit runs these events too, so one bullet can set them off in
	// several frames.
	if ((Bullet->Flags & FBulletInstance::Flag_DamagedThisFrame) != 0)
	{
		RunOnKillEvents(*Bullet, Manager, World, ParticleStream);
	}
	Entry.EventClock += X;
	const TArray<FBulletPatternEvent>& Events = PatternType->SortedBulletEvents;
	// Relies on ascending times, as it stops at the first event not yet due. A long step can run
	// several.
	while (Entry.NextEvent < Events.Num() && Events[Entry.NextEvent].Time <= Entry.EventClock)
	{
		Bullet->ApplyPatternEvent(*this, Events[Entry.NextEvent++], World, ParticleStream);
	}
	const float Cycle = PatternType->BulletEventDuration + PatternType->BulletEventRepeatDelay;
	// Carries the surplus over: a duration of 2 and a delay of 1 make a cycle of 3, so a clock of
	// 3.1 restarts at 0.1. A repeat count of 2 plays the list three times.
	if (Entry.NextEvent >= Events.Num() && Entry.EventClock >= Cycle && Entry.RepeatCount < PatternType->BulletEventRepeatCount)
	{
		Entry.NextEvent = 0;
		Entry.EventClock -= Cycle;
		++Entry.RepeatCount;
	}
	return true;
}

void FBulletStream::RunOnKillEvents(const FBulletInstance& Bullet, ABulletManager& Manager, UWorld* World, FKZWParticleEventStream* ParticleStream)
{
	const UBulletPatternType* PatternType = Pattern.Get();
	// The pattern's own events run first, then those the modifier brought to Init.
	const TArray<FBulletPatternOnKillSpawnEvent>* Lists[] = {PatternType ? &PatternType->OnKillEvents : nullptr, &OnKillEvents};
	for (const TArray<FBulletPatternOnKillSpawnEvent>* List : Lists)
	{
		for (int32 Index = 0; List && Index < List->Num(); ++Index)
		{
			const FBulletPatternOnKillSpawnEvent& Event = (*List)[Index];
			// The flags are a bit mask, so one event can answer several reasons; a reason of zero
			// matches none.
			if ((Event.KillReasonFlags & Bullet.KillReason) != 0)
			{
				SpawnEvent(Event.SpawnEvent, Bullet.Position, Rotation, Bullet.ConvertDirection(Event.SpawnEvent.SpawnDirection, Event.SpawnEvent.SpawnDirectionType),
					Manager, World, ParticleStream);
			}
		}
	}
}

void FBulletStream::RunPatternEvents(float X, UWorld* World, FKZWParticleEventStream* ParticleStream, ABulletManager& Manager)
{
	const UBulletPatternType* PatternType = Pattern.Get();
	if (!bSpawning || !PatternType || PatternRepeatCount > PatternType->PatternEventRepeatCount)
	{
		return;
	}
	PatternClock += X;
	const TArray<FBulletPatternEvent>& Events = PatternType->SortedPatternEvents;
	while (NextPatternEvent < Events.Num() && Events[NextPatternEvent].Time <= PatternClock)
	{
		const FBulletPatternEvent& Event = Events[NextPatternEvent++];
		if (Event.EventType == EBulletPatternEventType::SpawnBulletPattern)
		{
			// Happens once, from the stream's origin; the other event types are applied to each
			// living bullet below.
			SpawnEvent(Event.BulletPatternSpawnEvent, Location, Rotation, Direction, Manager, World, ParticleStream);
			continue;
		}
		for (int32 Index = 0; Index < Bullets.Num(); ++Index)
		{
			FBulletInstance* Bullet = Bullets[Index].Bullet.Get();
			if (Bullet && Bullet->IsAlive() && !Bullet->IsDying())
			{
				Bullet->ApplyPatternEvent(*this, Event, World, ParticleStream);
			}
		}
	}
	const float Cycle = PatternType->PatternEventDuration + PatternType->PatternEventRepeatDelay;
	// The count also rises after the final cycle, which tells Update that nothing is pending: with
	// a repeat count of 0, the end of the first cycle makes it 1. An empty event list still waits
	// out its cycle.
	if (NextPatternEvent >= Events.Num() && PatternClock >= Cycle)
	{
		++PatternRepeatCount;
		NextPatternEvent = 0;
		PatternClock -= Cycle;
	}
}

// Starts a stream if the event names a pattern or a valid shape, and a single bullet otherwise.
// The bullet is of the event's type, or the stream's own if it names none.
void FBulletStream::SpawnEvent(const FBulletPatternSpawnEvent& Event, const FVector& At, const FRotator& WithRotation, const FVector& Towards,
	ABulletManager& Manager, UWorld* World, FKZWParticleEventStream* ParticleStream)
{
	FBulletStreamRequest Request;
	Request.SpawnData = SpawnData;
	if (const UBulletType* Type = Event.BulletType ? Event.BulletType->GetDefaultObject<UBulletType>() : nullptr)
	{
		// The new bullets keep who fired them and whom they aim at.
		Request.SpawnData = Type->SpawnData;
		Request.SpawnData.Source = SpawnData.Source;
		Request.SpawnData.SourceClass = SpawnData.SourceClass;
		Request.SpawnData.Instigator = SpawnData.Instigator;
		Request.SpawnData.InstigatorClass = SpawnData.InstigatorClass;
		Request.SpawnData.InstigatorActor = SpawnData.InstigatorActor;
		Request.SpawnData.InstigatorActorClass = SpawnData.InstigatorActorClass;
		Request.SpawnData.TrackingTarget = SpawnData.TrackingTarget;
		Request.SpawnData.Priority = SpawnData.Priority;
		Request.SpawnData.FiringEventId = SpawnData.FiringEventId;
		for (FBulletDamage& Entry : Request.SpawnData.Damage)
		{
			// The type's damage is unscaled by this stream, so its multiplier is worked in here:
			// 10 with a multiplier of 1.5 becomes 15.
			Entry.Damage *= SpawnData.DamageMultiplier;
		}
	}
	UBulletPatternType* PatternType = Event.BulletPattern ? Event.BulletPattern->GetDefaultObject<UBulletPatternType>() : nullptr;
	if (!PatternType && Event.BulletSpawner && Event.BulletSpawner->IsChildOf(UBulletSpawnerType::StaticClass()))
	{
		// A shape alone still needs a pattern to run a stream; the base class's defaults serve,
		// and Init takes the shape from the request.
		PatternType = GetMutableDefault<UBulletPatternType>();
	}
	if (PatternType)
	{
		Request.Pattern = PatternType;
		Request.SpawnerClass = Event.BulletSpawner;
		// Passes a default modifier, so this stream's own adjustments are not handed on.
		Manager.SpawnBulletStream(Request, At, WithRotation, Towards, FBulletPatternModifier());
	}
	else
	{
		Manager.SpawnBullet(Request.SpawnData, At, WithRotation, Towards);
	}
	if (ParticleStream && !Event.BulletPatternSpawnParticleFx.IsNone())
	{
		ParticleStream->SpawnOneshot(Event.BulletPatternSpawnParticleFx, At);
		ParticleStream->SetSpawnOneshotArg(StreamArgPos, At);
		ParticleStream->SetSpawnOneshotArg(StreamArgDir, Towards);
	}
	if (IsValid(Event.BulletPatternSpawnSoundFx))
	{
		UAkGameplayStatics::PostEventAtLocation(Event.BulletPatternSpawnSoundFx, At, WithRotation, FString(), &Manager);
	}
}
