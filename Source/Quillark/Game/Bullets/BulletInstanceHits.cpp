// A bullet's sweep and what it hits: pierces, bounces, slides, wall hits and its death.
#include "Game/Bullets/BulletInstance.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "Components/PrimitiveComponent.h"
#include "EffectContainer.h"
#include "Engine/World.h"
#include "CorvainHelperLibrary.h"
#include "GameFramework/Controller.h"
#include "Game/Bullets/BulletConsoleVariables.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletSpawnDataReceiver.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "KZWParticleEventStream.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

namespace
{
	const FName HitArgPos(TEXT("pos"));
	const FName HitArgColor(TEXT("color"));
	const FName HitArgDir(TEXT("dir"));
	const FName HitArgRadius(TEXT("radius"));
	const FName HitEnemyMeshProfile(TEXT("EnemyMesh"));

	void SpawnBulletOneshot(FKZWParticleEventStream* Stream, FName Effect, const FVector& Location, const FLinearColor& Color, const FVector& Direction,
		float Radius)
	{
		if (!Stream || Effect.IsNone())
		{
			return;
		}
		// The argument calls below name no oneshot, so they have to stay right behind the spawn
		// they belong to.
		Stream->SpawnOneshot(Effect, Location);
		Stream->SetSpawnOneshotArg(HitArgPos, Location);
		Stream->SetSpawnOneshotArg(HitArgColor, FVector4(Color.R, Color.G, Color.B, Color.A));
		Stream->SetSpawnOneshotArg(HitArgDir, Direction);
		Stream->SetSpawnOneshotArg(HitArgRadius, Radius);
	}

	bool IsEffectContainerClass(const UClass* Class)
	{
		// A null class gives false, so callers need no null test of their own before they spawn
		// from it.
		return Class && Class->IsChildOf(AEffectContainer::StaticClass());
	}
}

// Tests the stretch flown since the last sweep and passes what it met to HandleSweepResult. The
// synchronous path sweeps and reacts in the same call. The asynchronous one first reads the answer
// to an earlier sweep and then starts the next, so its hits are handled later than the flight that
// caused them. The step must carry a manager and a world, as both are used without a test.
void FBulletInstance::Sweep(const FSubStep& Step)
{
	ABulletManager* Owner = Step.Manager;
	UWorld* World = Step.World;
	FKZWParticleEventStream* Stream = Step.Stream;
	const bool bAsync = Step.bAsyncSweeps;
	if (!IsSweepDue(Step))
	{
		return;
	}
	// A bullet that has moved less than 0.001 units since its last sweep starts slightly behind
	// itself, which gives the sweep a length and a direction.
	const FVector Start = FVector::DistSquared(Position, LastRaycastPosition) < 1e-6f ? Position - Direction * 0.001f : LastRaycastPosition;
	// The synchronous sweep fills the manager's scratch; an answer's hits are read where they are.
	const TArray<FHitResult>* Hits = &Owner->SweepHits;
	TArray<FVector>& PiercePoints = Owner->SweepPiercePoints;
	FVector HitPoint = FVector::ZeroVector;
	FVector HitNormal = FVector::ZeroVector;
	TWeakObjectPtr<UPhysicalMaterial> PhysMaterial;
	int32 BlockingIndex = INDEX_NONE;
	bool bProcessed = false;
	// Zero is the result for no blocking hit. HandleSweepResult explains the other codes through
	// its cases.
	uint8 Result = 0;
	if (!bAsync)
	{
		if (CanRaycast(Step))
		{
			PiercePoints.Reset();
			Result = static_cast<uint8>(UCorvainDamageUtil::ProcessDamageCollisions(World, Stream, Start, Position, SpawnData, SpawnData.Color,
				CurrentSizeMultiplier, CurrentDamageMultiplier, SpawnData.FiringEventId, DamagedActors, &UpdateHitActors, Position, HitPoint, HitNormal,
				PhysMaterial, Owner->SweepHits, BlockingIndex, PiercePoints));
			bProcessed = true;
		}
	}
	else
	{
		// The answers are read in place: the primary sweep's hits, or the secondary's when the
		// primary found none.
		const FTraceDatum* Datum = TraceHandle.IsValid() ? World->FindTraceData(TraceHandle) : nullptr;
		// Without an answer nothing is handled.
		if (Datum != nullptr)
		{
			Hits = &Datum->OutHits;
			bool bSecondary = false;
			if (Hits->Num() == 0 && SecondaryTraceHandle.IsValid())
			{
				if (const FTraceDatum* SecondaryDatum = World->FindTraceData(SecondaryTraceHandle))
				{
					Hits = &SecondaryDatum->OutHits;
					bSecondary = true;
				}
			}
			// An answer is read in the frame after its sweep only: once read, the handles are
			// spent, so the frames until the bullet's next sweep skip asking for them.
			TraceHandle.Invalidate();
			SecondaryTraceHandle.Invalidate();
			PiercePoints.Reset();
			if (Hits->Num() == 0)
			{
				// Most sweeps meet nothing: the bullet is inside nothing any more, and there is
				// nothing to pay for or show.
				DamagedActors.Reset();
			}
			else
			{
				// Begins as the sweep's own end, so a difference afterwards means that the sweep
				// was cut short. The bullet is moved back just in that case; otherwise it keeps
				// the distance it has flown since.
				FVector StopLocation = Datum->End;
				Result = static_cast<uint8>(UCorvainDamageUtil::ProcessDamageCollisionsAfterSweep(World, Stream, Datum->Start, Datum->End, SpawnData,
					SpawnData.Color, CurrentSizeMultiplier, CurrentDamageMultiplier, SpawnData.FiringEventId, DamagedActors, &UpdateHitActors, StopLocation,
					HitPoint, HitNormal, PhysMaterial, *Hits, BlockingIndex, PiercePoints, bSecondary));
				if (StopLocation != Datum->End)
				{
					Position = StopLocation;
				}
				bProcessed = true;
			}
		}
	}
	if (bProcessed)
	{
		// The hits are passed by reference to where they lie, in the manager's scratch or in the
		// world's trace data, so nothing is copied.
		HandleSweepResult(Result, World, Stream, HitPoint, HitNormal, PhysMaterial.Get(), *Hits, BlockingIndex, PiercePoints);
	}
	// Asked again here because handling the hit may have changed the bullet, for example by
	// killing it.
	if (CanRaycast(Step))
	{
		if (bAsync)
		{
			UCorvainDamageUtil::ProcessDamageCollisions_StartAsyncSweep(World, Start, Position, SpawnData, CurrentSizeMultiplier, &TraceHandle,
				&SecondaryTraceHandle);
		}
		const uint32 Frame = static_cast<uint32>(GFrameCounter);
		// The quota needs the frame of the previous sweep, so this call has to come before
		// LastRaycastFrame is overwritten. Kill may have left the quota earlier in this same call,
		// and IsDying passes that on.
		Owner->RaycastQuota.Consume(LastRaycastFrame, IsDying(), Frame);
		LastRaycastPosition = Position;
		LastRaycastFrame = Frame;
	}
}

// Carries out what the damage code decided. 0 means nothing stopped the bullet, though it may have
// pierced something; 1 is a hit on a surface without damage; 2 is damage that ends the flight; 3
// is damage with the bullet flying on. In the last two a ricocheting surface makes the bullet
// bounce instead.
void FBulletInstance::HandleSweepResult(uint8 Result, UWorld* World, FKZWParticleEventStream* Stream, const FVector& HitPoint, const FVector& HitNormal,
	UPhysicalMaterial* PhysMaterial, const TArray<FHitResult>& Hits, int32 BlockingIndex, const TArray<FVector>& PiercePoints)
{
	ABulletManager* Owner = Manager.Get();
	// Only a damaging hit asks the surface whether the bullet ricochets off it, before the hit's
	// effects run.
	const auto Ricochets = [this, Owner, PhysMaterial]()
	{
		const FBulletDataPerMaterial* Material = Owner ? Owner->GetPerMaterialData(*this, PhysMaterial) : nullptr;
		return Material && Material->bRicochet;
	};
	switch (Result)
	{
	case 0:
		SpawnPierceEffects(PiercePoints, Hits, PhysMaterial);
		break;
	case 1:
		// A locked-on bullet ignores walls unless the console variable turns such collisions on.
		if (!IsLockedOn() || BulletConsoleVariables::LockOnEnableEnvCollisions.Get())
		{
			HandleWallHit(World, Stream, HitPoint, HitNormal, PhysMaterial, Hits, BlockingIndex);
		}
		break;
	case 2:
	{
		const bool bRicochet = Ricochets();
		// Must run before Kill, which can empty DamagedActors, the list this one is built from.
		CollectKilledCharacters();
		Flags |= Flag_DamagedThisFrame;
		// The damage effect comes first. The collision effect replaces it only when the console
		// variable allows that, and without either no effect is spawned.
		UClass* Effect = IsEffectContainerClass(SpawnData.DamageEffect) ? SpawnData.DamageEffect.Get()
			: IsEffectContainerClass(SpawnData.CollisionEffect) && BulletConsoleVariables::CVarCollisionEffectAlsoOnDamage.GetValueOnGameThread()
			? SpawnData.CollisionEffect.Get()
			: nullptr;
		if (Effect && Owner && World)
		{
			const FTransform Transform(HitNormal.ToOrientationQuat(), Position);
			if (AEffectContainer* Spawned = World->SpawnActorDeferred<AEffectContainer>(Effect, Transform, Owner))
			{
				Spawned->FinishSpawning(Transform);
				Spawned->LaunchEffect();
			}
		}
		PostSound(SpawnData.DamageSfx, Position);
		if (bRicochet)
		{
			// A ricochet off a damaged target does not use up SpawnData.Bounce; that count is
			// spent in HandleWallHit.
			Bounce(HitNormal);
		}
		else
		{
			Kill(EBulletKillReason::Damage, World, Stream, HitPoint, HitNormal);
		}
		break;
	}
	case 3:
	{
		const bool bRicochet = Ricochets();
		CollectKilledCharacters();
		SpawnPierceEffects(PiercePoints, Hits, PhysMaterial);
		Flags |= Flag_DamagedThisFrame;
		PostSound(SpawnData.DamageSfx, Position);
		if (bRicochet)
		{
			Bounce(HitNormal);
			// Leaves before the explosion and the kill reason, so a ricochet counts as neither.
			break;
		}
		if (SpawnData.bExplodeOnPierce && (SpawnData.DamageRadius > 0.f || SpawnData.ExplosionDamageRadius > 0.f))
		{
			if (PiercePoints.Num() > 0)
			{
				// The blast belongs at the first target pierced, not at the end of the sweep.
				// Position itself is moved, so the flight continues from there.
				Position = PiercePoints[0];
			}
			Explode(World, Stream);
		}
		// It flies on, but streams see it as a damage kill for their on-kill events.
		KillDirection = HitNormal;
		// Flag_Dying is not set here, so a later Kill still runs in full and replaces this reason.
		KillReason = static_cast<uint8>(EBulletKillReason::Damage);
		break;
	}
	default:
		break;
	}
}

void FBulletInstance::SpawnPierceEffects(const TArray<FVector>& PiercePoints, const TArray<FHitResult>& Hits, UPhysicalMaterial* PhysMaterial)
{
	if (PiercePoints.Num() == 0)
	{
		return;
	}
	ABulletManager* Owner = Manager.Get();
	UWorld* World = Owner ? Owner->GetWorld() : nullptr;
	if (World && IsEffectContainerClass(SpawnData.PiercingEffect))
	{
		for (const FVector& Point : PiercePoints)
		{
			const FTransform Transform(Direction.ToOrientationQuat(), Point);
			if (AEffectContainer* Spawned = World->SpawnActorDeferred<AEffectContainer>(SpawnData.PiercingEffect.Get(), Transform, Owner))
			{
				Spawned->FinishSpawning(Transform);
				Spawned->LaunchEffect();
			}
		}
	}
	// Counts sweeps that pierced something, not points: three points in one sweep add 1.
	++PierceCount;
}

// Tells whether a surface may bounce the bullet, with the sign of the threshold choosing the test.
// A negative one looks at the surface's tilt, a positive one at the angle of impact, and about
// zero means no bounce.
bool FBulletInstance::PassesBounceAngleTest(const FVector& HitNormal) const
{
	const float T = SpawnData.BounceCosThreshold;
	if (FMath::Abs(T) < 1e-8f)
	{
		return false;
	}
	// At -0.5 the normal's vertical part must be at least 0.5, so floors and ceilings pass while
	// an upright wall, with 1 - 0 = 1, fails.
	if (T < 0.f && FMath::Abs(T) < 1.f - FMath::Abs(HitNormal | FVector::UpVector))
	{
		return false;
	}
	// At 0.5 the bullet must come in at 60 degrees or more from the normal: glancing hits bounce
	// and head-on ones do not. At 1 every angle passes.
	return !(T > 0.f && T < FMath::Abs(HitNormal | Direction));
}

// Tries the outcomes in a fixed order: bounce, then slide, then death. A bounce or a slide returns
// early, so the death sounds and Kill are reached only when neither applies.
void FBulletInstance::HandleWallHit(UWorld* World, FKZWParticleEventStream* Stream, const FVector& HitPoint, const FVector& HitNormal,
	UPhysicalMaterial* PhysMaterial, const TArray<FHitResult>& Hits, int32 BlockingIndex)
{
	ABulletManager* Owner = Manager.Get();
	const FBulletDataPerMaterial* Material = Owner ? Owner->GetPerMaterialData(*this, PhysMaterial) : nullptr;
	// A ricocheting material grants one bounce to a bullet that has none left. It comes before the
	// angle test, so even this bounce can be refused.
	if (Material && Material->bRicochet && SpawnData.Bounce < 1)
	{
		SpawnData.Bounce = 1;
	}
	if (SpawnData.Bounce > 0 && !PassesBounceAngleTest(HitNormal))
	{
		// Failing the angle test costs all remaining bounces, not one: a bullet with 3 left cannot
		// bounce off a later wall either, unless the material grants it a bounce.
		SpawnData.Bounce = 0;
	}
	if (SpawnData.Bounce > 0)
	{
		--SpawnData.Bounce;
		Bounce(HitNormal);
		if (Owner)
		{
			Owner->SpawnBulletEffect(*this, SpawnData.CollisionEffect, FTransform(HitNormal.ToOrientationQuat(), HitPoint), BlockingIndex, Hits, PhysMaterial);
		}
		return;
	}
	// The dot product is 0 for a path along the surface and 1 for a head-on hit. A threshold of
	// 0.3 lets the bullet slide when it meets the surface at up to about 17 degrees.
	if (SpawnData.Slide && FMath::Abs(Direction | HitNormal) <= SpawnData.SlideCosThreshold)
	{
		Slide(HitNormal, Hits, BlockingIndex, PhysMaterial);
		return;
	}
	if (Owner)
	{
		Owner->SpawnBulletEffect(*this, SpawnData.CollisionEffect, FTransform(HitNormal.ToOrientationQuat(), Position), BlockingIndex, Hits, PhysMaterial);
	}
	bool bHitCharacter = false;
	// Read before Kill, which may clear the list.
	for (AActor* Actor : DamagedActors)
	{
		bHitCharacter = bHitCharacter || Cast<ACorvainCharacter>(Actor) != nullptr;
	}
	if (bHitCharacter && IsValid(SpawnData.CharacterCollisionSfx))
	{
		PostSound(SpawnData.CharacterCollisionSfx, Position);
		Kill(EBulletKillReason::OtherCollision, World, Stream, HitPoint, HitNormal);
		return;
	}
	PostSound(SpawnData.CollisionSfx, Position);
	const UPrimitiveComponent* Component = Hits.IsValidIndex(BlockingIndex) ? Hits[BlockingIndex].GetComponent() : nullptr;
	// An index without a hit gives no component, and the kill then counts as another collision
	// rather than the environment.
	const bool bWorldStatic = !bHitCharacter && Component && Component->GetCollisionObjectType() == ECC_WorldStatic;
	Kill(bWorldStatic ? EBulletKillReason::EnvironmentCollision : EBulletKillReason::OtherCollision, World, Stream, HitPoint, HitNormal);
}

void FBulletInstance::Slide(const FVector& HitNormal, const TArray<FHitResult>& Hits, int32 BlockingIndex, UPhysicalMaterial* PhysMaterial)
{
	// The double cross product removes the part of Direction that points into the surface, and the
	// small lift tilts the path upwards. For (0.8,0,-0.6) on a floor it yields (0.8,0,0.05), about
	// (0.998,0,0.062) once normalised. On a head-on hit against an upright wall the lift alone
	// remains, so the bullet goes up.
	const FVector Along = (HitNormal ^ (Direction ^ HitNormal)) + FVector(0.f, 0.f, 0.05f);
	const FVector S = Along.GetSafeNormal();
	Velocity = S * GetSpeed();
	// One unit off the surface, so the next sweep does not begin on it.
	Position = Position + HitNormal;
	const float C = S | Direction;
	// Shows how sharply the path bends. The example above gives about 0.76: below 0.9, so the
	// effect is spawned, but not below 0.7, so there is no sound. Shallow contacts stay silent and
	// without effect.
	if (C < 0.9f)
	{
		if (C < 0.7f && IsValid(SpawnData.BounceSfx))
		{
			PostSound(SpawnData.BounceSfx, Position);
		}
		if (ABulletManager* Owner = Manager.Get())
		{
			Owner->SpawnBulletEffect(*this, SpawnData.CollisionEffect, FTransform(HitNormal.ToOrientationQuat(), Position), BlockingIndex, Hits, PhysMaterial);
		}
	}
	// Assigned last, because the comparison, the sound's rotation and the effect above work with
	// the old heading.
	Direction = S;
}

void FBulletInstance::PostSound(UAkAudioEvent* Event, const FVector& Location) const
{
	ABulletManager* Owner = Manager.Get();
	if (!IsValid(Event) || !Owner)
	{
		return;
	}
	// Posted at a location rather than on the bullet's travel component, so releasing that
	// component does not cut it off.
	UAkGameplayStatics::PostManagedEventAtLocation(Event, Location, Direction.Rotation(), FString(), Owner);
}

// Ends the bullet once. The dying flag makes later calls return, so the first reason, location and
// direction stand, and the effects and the explosion cannot run twice.
void FBulletInstance::Kill(EBulletKillReason Reason, UWorld* World, FKZWParticleEventStream* Stream, const FVector& InKillLocation,
	const FVector& InKillDirection)
{
	if (IsDying())
	{
		return;
	}
	KillReason = static_cast<uint8>(Reason);
	Flags |= Flag_Dying;
	KillDirection = InKillDirection;
	KillLocation = InKillLocation;
	if (Reason == EBulletKillReason::Expire || Reason == EBulletKillReason::OwnerDead)
	{
		Fizzle(World, SpawnData.FizzleEffect, SpawnData.FizzlePfx, Stream);
	}
	if (Reason == EBulletKillReason::EnvironmentCollision || Reason == EBulletKillReason::OtherCollision)
	{
		// Adds the general collision bits to the specific reason, so a test for Collision matches
		// both kinds. The checks below use the untouched Reason.
		KillReason |= static_cast<uint8>(EBulletKillReason::Collision);
	}
	// Expiry explodes only by its own switch. The death switch covers the other reasons except
	// Forced, which never explodes.
	const bool bExplodes = (SpawnData.bExplodeOnExpire && Reason == EBulletKillReason::Expire)
		|| (SpawnData.bExplodeOnDeath && Reason != EBulletKillReason::Expire && Reason != EBulletKillReason::Forced);
	if (bExplodes && (SpawnData.DamageRadius > 0.f || SpawnData.ExplosionDamageRadius > 0.f))
	{
		Explode(World, Stream);
	}
	// Has to follow Explode, which adds the actors it damages to this list.
	if (!KeepsDamagedActors(Reason))
	{
		DamagedActors.Reset();
	}
	if (ABulletManager* Owner = Manager.Get())
	{
		// Bullets whose channel the enemy mesh profile ignores skip the removal.
		if (UCorvainHelperLibrary::GetCollisionResponseToChannelFromProfile(HitEnemyMeshProfile, SpawnData.CollisionChannel) != ECR_Ignore)
		{
			Owner->RemoveEnemyMeshBullet(this);
		}
		// Gives up the bullet's place in the sweep quota under the frame it last swept in.
		Owner->RaycastQuota.Leave(LastRaycastFrame);
	}
}

// Applies radial damage at the bullet's position once per entry in SpawnData.Damage, then spawns
// the explosion effect. With no entries there is no damage, but the effect still appears.
void FBulletInstance::Explode(UWorld* World, FKZWParticleEventStream* Stream)
{
	FCorvainDamageEvent Event;
	Event.ImpactPoint = Position;
	Event.DamageSource = SpawnData.Source;
	Event.DamageSourceClass = FCorvainDamageEvent::ClassOfLiveActor(SpawnData.Source.Get());
	Event.DamageInstigator = Cast<AController>(SpawnData.Instigator.Get());
	Event.DamageInstigatorActor = SpawnData.InstigatorActor;
	Event.DamageInstigatorActorClass = FCorvainDamageEvent::ClassOfLiveActor(SpawnData.InstigatorActor.Get());
	Event.Descriptor.DamageTarget = SpawnData.DamageTarget;
	Event.Descriptor.SourceType = EDamageSourceType::Bullet;
	// The explosion's own radius wins if it is positive. With 0 there, a DamageRadius of 100 and a
	// size multiplier of 1.5, the radius is 150.
	const float Radius = (SpawnData.ExplosionDamageRadius > 0.f ? SpawnData.ExplosionDamageRadius : SpawnData.DamageRadius) * CurrentSizeMultiplier;
	Event.Descriptor.RadialData.DamageRadius = Radius;
	Event.Descriptor.RadialData.Falloff = 1.f;
	Event.Descriptor.RadialData.CollisionChannel = SpawnData.CollisionChannel;
	ABulletManager* Owner = Manager.Get();
	TArray<AActor*> UnownedDamaged;
	// Borrows the manager's array to avoid an allocation for each explosion; a bullet without a
	// manager uses a local one.
	TArray<AActor*>& Damaged = Owner ? Owner->ExplosionDamagedActors : UnownedDamaged;
	for (const FBulletDamage& Entry : SpawnData.Damage)
	{
		UClass* Type = Entry.DamageType.Get();
		Event.Descriptor.DamageTypeClass = Type && Type->IsChildOf(UCorvainDamageType::StaticClass()) ? Entry.DamageType : TSubclassOf<UCorvainDamageType>(UCorvainDamageType::StaticClass());
		// With a multiplier of 0.5, an entry of 40 and a current multiplier of 2, the damage is
		// 40. The impulse is scaled in the same way.
		const float Damage = SpawnData.ExplodeDamageMultiplier * Entry.Damage * CurrentDamageMultiplier;
		Event.Descriptor.Damage = Damage;
		Event.Descriptor.RadialData.OuterDamage = Damage;
		Event.Descriptor.DamageDelay = Entry.DamageDelay;
		Event.Descriptor.Impulse = SpawnData.ExplodeDamageMultiplier * Entry.Impulse * CurrentDamageMultiplier;
		Event.Descriptor.DamagePfx = !SpawnData.ExplodeVfx.IsNone() ? SpawnData.ExplodeVfx : Entry.DamagePfx;
		// The array is shared by all entries and explosions, so it is emptied before each fill.
		Damaged.Reset();
		UCorvainDamageUtil::ApplyCorvainRadialDamageFillDamagedActors(Owner ? static_cast<UObject*>(Owner) : World, Event, Damaged);
		for (AActor* Actor : Damaged)
		{
			// An actor can be hit by several entries, or already by the bullet itself, and is
			// listed once.
			DamagedActors.AddUnique(Actor);
		}
		CollectKilledCharacters();
		SpawnBulletOneshot(Stream, Event.Descriptor.DamagePfx, Position, SpawnData.Color, Direction, Radius);
	}
	if (IsEffectContainerClass(SpawnData.ExplodeEffect) && World)
	{
		const FTransform Transform(Direction.ToOrientationQuat(), Position);
		if (AEffectContainer* Effect = World->SpawnActorDeferred<AEffectContainer>(SpawnData.ExplodeEffect.Get(), Transform, Owner))
		{
			// The data is handed over between the deferred spawn and FinishSpawning, so the effect
			// already has it when its construction script and BeginPlay run.
			if (Effect->GetClass()->ImplementsInterface(UBulletSpawnDataReceiver::StaticClass()))
			{
				IBulletSpawnDataReceiver::Execute_SetBulletSpawnData(Effect, SpawnData);
			}
			Effect->FinishSpawning(Transform);
			Effect->LaunchEffect();
		}
	}
}

// Shows one effect at the end of a flight: the actor class if it is usable, otherwise the particle
// oneshot, scaled to the bullet's present radius.
void FBulletInstance::Fizzle(UWorld* World, UClass* EffectClass, FName ParticleName, FKZWParticleEventStream* Stream)
{
	if (IsEffectContainerClass(EffectClass) && World)
	{
		const FTransform Transform(Direction.ToOrientationQuat(), Position);
		if (AEffectContainer* Effect = World->SpawnActorDeferred<AEffectContainer>(EffectClass, Transform, Manager.Get()))
		{
			Effect->FinishSpawning(Transform);
			Effect->LaunchEffect();
		}
		return;
	}
	SpawnBulletOneshot(Stream, ParticleName, Position, SpawnData.Color, Direction, CurrentSizeMultiplier * SpawnData.CollisionRadius);
}

// Reflects the flight about the surface normal. A direction of (0.8,0,-0.6) on a floor becomes
// (0.8,0,0.6).
void FBulletInstance::Bounce(const FVector& HitNormal)
{
	const FVector Reflected = Direction.MirrorByVector(HitNormal);
	// A damping of 0.25 turns a speed of 800 into 600. At 1 or more the speed is 0, not negative,
	// and Direction still holds the new heading.
	const float Speed = GetSpeed() * FMath::Max(1.f - SpawnData.BounceDamping, 0.f);
	Velocity = Reflected * Speed;
	// Pushes the bullet its collision radius and a little more along the new path, away from the
	// surface it hit. A radius of 10 with a size multiplier of 1.5 and a modifier of 1 moves it
	// 15.1 units.
	Position = Position + Reflected * (CurrentSizeMultiplier * SpawnData.CollisionRadius * SpawnData.CollisionsSizeModifier + 0.1f);
	Direction = Reflected;
	SecondFlags |= Second_Bounced;
	LastBounceNormal = HitNormal;
	PostSound(SpawnData.BounceSfx, Position);
}

// Rebuilds the list from DamagedActors each time, so repeated calls, as in Explode's loop, leave
// no duplicates from earlier ones.
void FBulletInstance::CollectKilledCharacters()
{
	KilledCharacters.Reset();
	for (AActor* Actor : DamagedActors)
	{
		const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Actor);
		// The cast gives null for actors that are not characters, and IsValid filters those out
		// before the health component is read.
		if (IsValid(Character) && !Character->GetHealthComponent()->IsAlivePredicted())
		{
			KilledCharacters.Add(Actor);
		}
	}
}
