// The damage utilities' damage collisions and their asynchronous sweeps.
#include "Game/Damage/CorvainDamageUtil.h"

#include "AkGameplayStatics.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Game/Bullets/DamageParams.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/Penetrable.h"
#include "Game/Damage/DamageCollisionObjectInterface.h"
#include "GameFramework/Controller.h"
#include "KZWParticleEventStream.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "WorldCollision.h"

namespace
{
	const FName SweepTraceTag(TEXT("ProcessDamageCollisions"));
	const FName AsyncSweepTraceTag(TEXT("ProcessDamageCollisions_Async"));
	const FName SweepArgPos(TEXT("pos"));
	const FName SweepArgColor(TEXT("color"));
	const FName SweepArgDir(TEXT("dir"));
	const FName SweepArgRadius(TEXT("radius"));

	// The previous-actors list of the sweeps, reused so that steady sweeping allocates nothing. A
	// sweep started from a damage callback of another one gets a list of its own.
	TArray<AActor*> GSweepPreviousActors;
	// Above 0 while a pass is using the shared list. Every way out of a pass after the increment
	// has to reach the decrement, or later sweeps would keep falling back to a list of their own.
	int32 GSweepDepth = 0;

	// Shared by the immediate and the asynchronous sweeps so that both ignore the same actors and
	// return the same hit details.
	FCollisionQueryParams MakeSweepParams(FName Tag, const FDamageParams& DamageParams)
	{
		FCollisionQueryParams Params(Tag, true);
		Params.bReturnFaceIndex = true;
		// Needed for Hit.PhysMaterial, which a stopping hit hands out as OutPhysMaterial.
		Params.bReturnPhysicalMaterial = true;
		// The two flags are independent: the instigator is left out by its own flag whether or not
		// the source is.
		if (DamageParams.bIgnoreSourceHits)
		{
			Params.AddIgnoredActor(DamageParams.Source.Get());
			if (DamageParams.bIgnoreInstigatorActorHits)
			{
				Params.AddIgnoredActor(DamageParams.InstigatorActor.Get());
			}
		}
		else if (DamageParams.bIgnoreInstigatorActorHits)
		{
			Params.AddIgnoredActor(DamageParams.InstigatorActor.Get());
		}
		return Params;
	}

	// Does nothing without a stream or an effect name. Both callers pass the whole sweep vector as
	// Direction, not a unit vector.
	void SpawnSweepOneshot(FKZWParticleEventStream* Stream, FName Effect, const FVector& Location, const FLinearColor& Color, const FVector& Direction,
		float Radius)
	{
		if (!Stream || Effect.IsNone())
		{
			return;
		}
		// The argument calls below name no oneshot, so they have to follow the spawn they belong
		// to.
		Stream->SpawnOneshot(Effect, Location);
		Stream->SetSpawnOneshotArg(SweepArgPos, Location);
		Stream->SetSpawnOneshotArg(SweepArgColor, FVector4(Color.R, Color.G, Color.B, Color.A));
		Stream->SetSpawnOneshotArg(SweepArgDir, Direction);
		Stream->SetSpawnOneshotArg(SweepArgRadius, Radius);
	}

	bool CanHitSpecial(AActor* Actor, const FDamageParams& DamageParams)
	{
		if (!Actor->GetClass()->ImplementsInterface(USpecialDamageCollisionObject::StaticClass()))
		{
			return true;
		}
		// Called through Execute_ so that a Blueprint implementation of the interface answers as
		// well as a native one.
		return ISpecialDamageCollisionObject::Execute_CanHit(Actor, DamageParams);
	}

	// One sweep's pass over its hits; the lists are the caller's.
	struct FSweepPass
	{
		UWorld* World;
		FKZWParticleEventStream* Stream;
		// The caller's own parameters: the piercing spent and the damage reduced in this pass
		// carry over to the bullet's next sweep.
		FDamageParams& Params;
		const FLinearColor& Color;
		FVector Delta;
		float RadiusScale;
		float DamageScale;
		int32 FiringEventId;
		// Empty when the pass starts and rebuilt by it; at the end it is what the next sweep
		// receives as Previous.
		TArray<AActor*>& HitActors;
		TArray<AActor*>* AllHitActors;
		const TArray<AActor*>& Previous;
		// Actors touched without taking damage. They are kept out of HitActors until the loop
		// ends, because the loop skips actors listed there, and a later hit on another component
		// of the same actor may still deal damage.
		TArray<AActor*, TInlineAllocator<8>> ImpactActors;

		// Whether a health component took any entry of the hit.
		bool DealEntries(AActor* Actor, const FHitResult& Hit);
		// False once the hit stops the sweep.
		bool PayCollision(AActor* Actor, const FHitResult& Hit, TArray<FVector>& OutPierced);
	};

	// Deals every usable entry of the bullet for one hit. Two events are prepared once and reused,
	// one for point and one for radial entries, so all point entries of the hit share one event id
	// and all radial entries another. The loop overwrites the descriptor fields that differ
	// between entries.
	bool FSweepPass::DealEntries(AActor* Actor, const FHitResult& Hit)
	{
		UPrimitiveComponent* Component = Hit.GetComponent();
		AController* Instigator = Cast<AController>(Params.Instigator.Get());
		FCorvainDamageEvent Point(UCorvainDamageType::StaticClass(), Params.DamageTarget, 0.f, 0.f, Hit.ImpactPoint, Component, Hit.BoneName,
			Params.Source.Get(), Instigator, Params.InstigatorActor.Get());
		Point.FiringEventId = FiringEventId;
		Point.DamageDirection = Delta.GetSafeNormal(1e-8f);
		FCorvainDamageEvent Radial(UCorvainDamageType::StaticClass(), Params.DamageTarget, 0.f, 0.f, Hit.ImpactPoint, Component, Hit.BoneName,
			Params.Source.Get(), Instigator, Params.InstigatorActor.Get());
		Radial.FiringEventId = FiringEventId;
		Radial.Descriptor.RadialData.DamageRadius = 0.f;
		Radial.Descriptor.RadialData.OuterDamage = 0.f;
		Radial.Descriptor.RadialData.Falloff = 1.f;
		Radial.Descriptor.RadialData.CollisionChannel = Params.CollisionChannel;
		const EDamageSourceType SourceType = Params.bBeam ? EDamageSourceType::Beam : EDamageSourceType::Bullet;
		bool bDealt = false;
		for (const FBulletDamage& Entry : Params.Damage)
		{
			UClass* TypeClass = Entry.DamageType.Get();
			const UCorvainDamageType* Type = IsValid(TypeClass) && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass->GetDefaultObject<UCorvainDamageType>() : nullptr;
			// Entries with no type, or with a type outside the UCorvainDamageType family, are
			// skipped and do not affect the result.
			if (!Type)
			{
				continue;
			}
			const bool bRadial = Type->DamageRadius > 0.f || Params.DamageRadius > 0.f;
			FCorvainDamageEvent& Event = bRadial ? Radial : Point;
			FCorvainDamageDescriptor& Descriptor = Event.Descriptor;
			// The scale applies to damage and impulse alike: at 0.5 an entry of 10 damage deals 5.
			Descriptor.Damage = DamageScale * Entry.Damage;
			Descriptor.DamageDuration = Entry.DamageDuration;
			Descriptor.MaxDoTStacks = Entry.MaxDoTStacks;
			Descriptor.InstantlyTickAtStart = Entry.InstantlyTickAtStart;
			Descriptor.DamageDelay = Entry.DamageDelay;
			Descriptor.Impulse = DamageScale * Entry.Impulse;
			Descriptor.DamageTypeClass = Entry.DamageType;
			Descriptor.SourceType = SourceType;
			Descriptor.DamagePfx = Entry.DamagePfx;
			bool bTaken = false;
			if (bRadial)
			{
				// The bullet's own radius wins over the type's. With 200 on the bullet, 100 on the
				// type and a scale of 1.5 the result is 300; with 0 on the bullet it is 150.
				Descriptor.RadialData.DamageRadius = (Params.DamageRadius > 0.f ? Params.DamageRadius : Type->DamageRadius) * RadiusScale;
				// The whole radius takes the full damage.
				Descriptor.RadialData.OuterDamage = Descriptor.Damage;
				Descriptor.ImpactType = EDamageImpactType::Light;
				// Actor is only the world context here. HitActors doubles as the blast's list of
				// handled actors: those this sweep already hit are spared, and those the blast
				// handles count as hit for the rest of the sweep.
				bTaken = UCorvainDamageUtil::ApplyCorvainRadialDamageFillDamagedActors(Actor, Event, HitActors);
			}
			else if (Actor->bCanBeDamaged)
			{
				Descriptor.ImpactType = Entry.ImpactType;
				bTaken = UCorvainDamageUtil::ApplyCorvainPointDamage(Actor, Event, Hit);
			}
			if (bTaken)
			{
				// One taken entry is enough for the hit to count as damaging; an entry refused
				// afterwards does not undo it.
				bDealt = true;
				SpawnSweepOneshot(Stream, Entry.DamagePfx, Hit.ImpactPoint, Color, Delta, Params.CollisionRadius * RadiusScale);
			}
		}
		return bDealt;
	}

	// Decides whether the bullet goes on past this hit, and charges for it. It runs after
	// DealEntries, so the hit itself has taken the damage from before the reduction below.
	bool FSweepPass::PayCollision(AActor* Actor, const FHitResult& Hit, TArray<FVector>& OutPierced)
	{
		// A blocking hit ends the sweep whatever piercing is left, and costs none.
		if (Hit.bBlockingHit && !Params.bPierceBlocking)
		{
			return false;
		}
		const bool bPenetrable = Actor->GetClass()->ImplementsInterface(UPenetrable::StaticClass());
		// Penetrable actors name their own price, which may depend on the target mask; all others
		// cost 1. With Piercing 2 the bullet passes two such actors (2, 1, 0) and stops at the
		// third, because 0 < 1.
		const int32 Cost = bPenetrable ? IPenetrable::Execute_GetPiercingCost(Actor, Params.DamageTarget) : 1;
		if (Params.Piercing < Cost)
		{
			return false;
		}
		// A cost of 0 lets the bullet through without a pierced location and without loss of
		// damage.
		if (Cost > 0)
		{
			Params.Piercing -= Cost;
			OutPierced.Add(Hit.ImpactPoint);
			if (Params.PiercedDamageMultiplier != 1.f)
			{
				// The reduction is written into the entries and so compounds: with a multiplier of
				// 0.5, 10 damage becomes 5 after the first pierced actor and 2.5 after the second.
				for (FBulletDamage& Entry : Params.Damage)
				{
					Entry.Damage *= Params.PiercedDamageMultiplier;
				}
			}
		}
		if (bPenetrable)
		{
			UAkAudioEvent* Sound = IPenetrable::Execute_GetPiercingSound(Actor);
			if (IsValid(Sound))
			{
				UAkGameplayStatics::PostEventAtLocation(Sound, Actor->GetActorLocation(), Actor->GetActorRotation(), FString(), Actor);
			}
		}
		return true;
	}
}

EDamageCollisionResult UCorvainDamageUtil::ProcessDamageCollisions(UWorld* World, FKZWParticleEventStream* Stream, const FVector& Start, const FVector& End,
	FDamageParams& DamageParams, const FLinearColor& Color, float RadiusScale, float DamageScale, int32 FiringEventId, TArray<AActor*>& HitActors,
	TArray<AActor*>* AllHitActors, FVector& OutStopLocation, FVector& OutStopImpactPoint, FVector& OutStopNormal,
	TWeakObjectPtr<UPhysicalMaterial>& OutPhysMaterial, TArray<FHitResult>& Hits, int32& OutStopHitIndex, TArray<FVector>& OutPiercedLocations)
{
	// Without movement HitActors is left as it is, so the actors the bullet is inside of are still
	// remembered. Of the outputs only the stop index is set.
	if (Start == End || !World)
	{
		OutStopHitIndex = INDEX_NONE;
		return EDamageCollisionResult::None;
	}
	Hits.Reset();
	const FCollisionQueryParams Params = MakeSweepParams(SweepTraceTag, DamageParams);
	const float Radius = DamageParams.CollisionRadius * RadiusScale;
	// A collision profile, when named, takes precedence over the channel; the secondary sweep
	// follows the same rule with its own pair.
	if (!DamageParams.CollisionProfile.IsNone())
	{
		World->SweepMultiByProfile(Hits, Start, End, FQuat::Identity, DamageParams.CollisionProfile, FCollisionShape::MakeSphere(Radius), Params);
	}
	else
	{
		World->SweepMultiByChannel(Hits, Start, End, FQuat::Identity, DamageParams.CollisionChannel, FCollisionShape::MakeSphere(Radius), Params);
	}
	bool bSecondary = false;
	// Any hit of the first sweep, even one that later deals nothing, rules out the wider one. With
	// a collision radius of 10, a scale of 2 and a multiplier of 3 the radii are 20 and then 60.
	if (DamageParams.bSecondaryCollision && Hits.Num() == 0)
	{
		const FCollisionShape Wide = FCollisionShape::MakeSphere(Radius * DamageParams.SecondaryCollisionRadiusMultiplier);
		if (!DamageParams.SecondaryCollisionProfile.IsNone())
		{
			World->SweepMultiByProfile(Hits, Start, End, FQuat::Identity, DamageParams.SecondaryCollisionProfile, Wide, Params);
		}
		else
		{
			World->SweepMultiByChannel(Hits, Start, End, FQuat::Identity, DamageParams.SecondaryCollisionChannel, Wide, Params);
		}
		bSecondary = true;
	}
	return ProcessDamageCollisionsAfterSweep(World, Stream, Start, End, DamageParams, Color, RadiusScale, DamageScale, FiringEventId, HitActors,
		AllHitActors, OutStopLocation, OutStopImpactPoint, OutStopNormal, OutPhysMaterial, Hits, OutStopHitIndex, OutPiercedLocations, bSecondary);
}

void UCorvainDamageUtil::ProcessDamageCollisions_StartAsyncSweep(UWorld* World, const FVector& Start, const FVector& End, FDamageParams& DamageParams,
	float RadiusScale, FTraceHandle* OutPrimaryHandle, FTraceHandle* OutSecondaryHandle)
{
	// The primary handle is required: without it no sweep is started, not even the secondary one.
	if (!OutPrimaryHandle || !World)
	{
		return;
	}
	const FCollisionQueryParams Params = MakeSweepParams(AsyncSweepTraceTag, DamageParams);
	const float Radius = DamageParams.CollisionRadius * RadiusScale;
	*OutPrimaryHandle = !DamageParams.CollisionProfile.IsNone()
		? World->AsyncSweepByProfile(EAsyncTraceType::Multi, Start, End, FQuat::Identity, DamageParams.CollisionProfile, FCollisionShape::MakeSphere(Radius), Params)
		: World->AsyncSweepByChannel(EAsyncTraceType::Multi, Start, End, FQuat::Identity, DamageParams.CollisionChannel, FCollisionShape::MakeSphere(Radius), Params);
	// Unlike in ProcessDamageCollisions, the wider sweep starts without regard to what the first
	// one finds, since that is not known yet. When it is not started, the secondary handle is not
	// written, so the caller should initialise it.
	if (!DamageParams.bSecondaryCollision || !OutSecondaryHandle)
	{
		return;
	}
	const FCollisionShape Wide = FCollisionShape::MakeSphere(Radius * DamageParams.SecondaryCollisionRadiusMultiplier);
	*OutSecondaryHandle = !DamageParams.SecondaryCollisionProfile.IsNone()
		? World->AsyncSweepByProfile(EAsyncTraceType::Multi, Start, End, FQuat::Identity, DamageParams.SecondaryCollisionProfile, Wide, Params)
		: World->AsyncSweepByChannel(EAsyncTraceType::Multi, Start, End, FQuat::Identity, DamageParams.SecondaryCollisionChannel, Wide, Params);
}

EDamageCollisionResult UCorvainDamageUtil::ProcessDamageCollisionsAfterSweep(UWorld* World, FKZWParticleEventStream* Stream, const FVector& Start,
	const FVector& End, FDamageParams& DamageParams, const FLinearColor& Color, float RadiusScale, float DamageScale, int32 FiringEventId,
	TArray<AActor*>& HitActors, TArray<AActor*>* AllHitActors, FVector& OutStopLocation, FVector& OutStopImpactPoint, FVector& OutStopNormal,
	TWeakObjectPtr<UPhysicalMaterial>& OutPhysMaterial, const TArray<FHitResult>& Hits, int32& OutStopHitIndex, TArray<FVector>& OutPiercedLocations,
	bool bSecondarySweep)
{
	OutStopHitIndex = INDEX_NONE;
	// The defaults for a sweep that nothing stops. The impact point, normal and physical material
	// are written only on a stop, so OutStopHitIndex has to be checked before they are read.
	OutStopLocation = End;
	if (Start == End || Hits.Num() == 0)
	{
		// Inside nothing any more: most sweeps end here, so the lists are not swapped for it.
		HitActors.Reset();
		return EDamageCollisionResult::None;
	}
	TArray<AActor*> NestedPrevious;
	TArray<AActor*>& Previous = GSweepDepth == 0 ? GSweepPreviousActors : NestedPrevious;
	Previous.Reset();
	// HitActors becomes empty and Previous holds what the last sweep left in it. An actor the
	// bullet has since left is not carried on, so it can be hit again if the bullet meets it
	// later.
	Swap(Previous, HitActors);
	++GSweepDepth;
	FSweepPass Pass{World, Stream, DamageParams, Color, End - Start, RadiusScale, DamageScale, FiringEventId, HitActors, AllHitActors, Previous, {}};
	bool bStopped = false;
	bool bDamaged = false;
	for (int32 Index = 0; Index < Hits.Num() && !bStopped; ++Index)
	{
		const FHitResult& Hit = Hits[Index];
		AActor* Actor = Hit.GetActor();
		// An actor can appear in several hits, one for each component; once it is in HitActors the
		// rest are ignored.
		if (!IsValid(Actor) || HitActors.Contains(Actor))
		{
			continue;
		}
		const bool bNew = !Previous.Contains(Actor);
		// Leaving here also skips PayCollision, so a bullet that stays inside a large actor for
		// three sweeps pays for it once, and an actor that refuses the hit does not stop it.
		if (!bNew || !CanHitSpecial(Actor, DamageParams))
		{
			// Still inside it since the last sweep, or it refuses: carried, not hit again.
			HitActors.Add(Actor);
			continue;
		}
		if (Pass.DealEntries(Actor, Hit))
		{
			bDamaged = true;
			// Listed only after DealEntries, because a radial entry takes HitActors as its list of
			// actors to spare and would pass over this one. AddUnique, since such an entry may
			// have listed the actor already.
			HitActors.AddUnique(Actor);
			if (AllHitActors)
			{
				AllHitActors->AddUnique(Actor);
			}
		}
		else
		{
			const UPrimitiveComponent* Component = Hit.GetComponent();
			// An invisible component that was merely overlapped and took no damage is passed as if
			// it were not there: no impact effect, no piercing cost and no record of the actor.
			if (Component && !Hit.bBlockingHit && !Component->IsVisible())
			{
				continue;
			}
			// One impact effect per actor and sweep, however many of its components were touched.
			if (!Pass.ImpactActors.Contains(Actor))
			{
				SpawnSweepOneshot(Stream, DamageParams.ImpactPfx, Hit.ImpactPoint, Color, Pass.Delta, DamageParams.CollisionRadius * RadiusScale);
				Pass.ImpactActors.Add(Actor);
			}
		}
		if (!Pass.PayCollision(Actor, Hit, OutPiercedLocations))
		{
			// Location is the centre of the swept sphere at the stop, while ImpactPoint is the
			// contact on the surface.
			OutStopLocation = Hit.Location;
			OutStopImpactPoint = Hit.ImpactPoint;
			OutStopNormal = Hit.Normal;
			OutPhysMaterial = Hit.PhysMaterial;
			OutStopHitIndex = Index;
			bStopped = true;
		}
	}
	// Merged now so that the next sweep treats these actors as already touched and repeats neither
	// their effect nor their cost.
	for (AActor* Actor : Pass.ImpactActors)
	{
		HitActors.AddUnique(Actor);
	}
	--GSweepDepth;
	if (bStopped)
	{
		return bDamaged ? EDamageCollisionResult::DamagedAndStopped : EDamageCollisionResult::Stopped;
	}
	return bDamaged ? EDamageCollisionResult::Damaged : EDamageCollisionResult::None;
}
