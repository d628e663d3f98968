#include "Game/Bullets/BeamInstance.h"

#include "AkComponent.h"
#include "CorvainHelperLibrary.h"
#include "EffectContainer.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "KZWParticleEventStream.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

namespace
{
	const FName BeamArgP0(TEXT("p0"));
	const FName BeamArgP1(TEXT("p1"));
	const FName BeamArgRadius(TEXT("radius"));
	const FName BeamArgRandomSeed(TEXT("random_seed"));
	const FName BeamArgColor(TEXT("color"));
	const FName BeamArgTangent(TEXT("tangent"));
	const FName BeamArgOldPos(TEXT("old_pos"));
	const FName BeamArgPos(TEXT("pos"));
	const FName BeamArgDir(TEXT("dir"));
	const FName BeamLineTraceTag(TEXT("BeamExtend"));

	FVector4 BeamColorArg(const FLinearColor& Color)
	{
		return FVector4(Color.R, Color.G, Color.B, Color.A);
	}

	bool BeamSoundPair(const UAkAudioEvent* Start, const UAkAudioEvent* Stop)
	{
		return IsValid(Start) && IsValid(Stop);
	}
}

void UBeamInstance::SetInitialBeamMaxEndLocation(const FVector& Location)
{
	if (BeamMaxEndLocation.IsZero())
	{
		BeamMaxEndLocation = Location;
	}
}

void UBeamInstance::SetSource(AActor* Source)
{
	const bool bLive = IsValid(Source);
	BeamParams.Source = bLive ? Source : nullptr;
	BeamParams.SourceClass = bLive ? Source->GetClass() : nullptr;
}

void UBeamInstance::SetActive(bool bActive)
{
	if (bActive || BeamParams.DisappearSpeed <= 0.f)
	{
		bWaitingDisappear = false;
		if (bActive && !bWasBeamActive)
		{
			PreviewTime = 0.f;
		}
		bBeamActive = bActive;
		return;
	}
	if (bBeamActive)
	{
		bWaitingDisappear = true;
	}
}

void UBeamInstance::Update(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds)
{
	if (BeamParams.BeamType == EBeamType::DirectBeam)
	{
		UpdateDirectBeam(World, Stream, DeltaSeconds);
	}
	bWasBeamActive = bBeamActive;
}

void UBeamInstance::UpdateDirectBeam(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds)
{
	if (RandomSeed == 0)
	{
		RandomSeed = static_cast<uint32>(UCorvainHelperLibrary::GetFullRandomInt());
	}
	if (bHasPendingCollision)
	{
		bHasPendingCollision = false;
		if (bBeamActive)
		{
			CollectSweep(World, Stream);
		}
	}
	if (bBeamActive)
	{
		AdvanceActive(World, Stream, DeltaSeconds);
	}
	if (!bBeamActive)
	{
		UpdateInactive(World, Stream);
	}
}

void UBeamInstance::LimitForGrowth()
{
	SavedCollisionRadius = BeamParams.CollisionRadius;
	SavedDamageTarget = BeamParams.DamageTarget;
	SavedPiercing = BeamParams.Piercing;
	if (CurrentRadius < BeamParams.CollisionRadius)
	{
		BeamParams.CollisionRadius = CurrentRadius;
		BeamParams.DamageTarget = 0;
	}
}

void UBeamInstance::RestoreLimits()
{
	BeamParams.CollisionRadius = SavedCollisionRadius;
	BeamParams.DamageTarget = SavedDamageTarget;
	BeamParams.Piercing = SavedPiercing;
}

void UBeamInstance::CollectSweep(UWorld* World, FKZWParticleEventStream* Stream)
{
	Hits.Reset();
	bool bSecondary = false;
	if (World && World->QueryTraceData(PrimaryTrace, SweepDatum))
	{
		Hits.Append(SweepDatum.OutHits);
	}
	if (World && Hits.Num() == 0 && World->QueryTraceData(SecondaryTrace, SweepDatum))
	{
		Hits.Append(SweepDatum.OutHits);
		bSecondary = true;
	}
	const FVector Forward = GetBeamDirection();
	FVector End = BeamParams.Origin + CurrentMaxDistance * Forward;
	BeamEndLocation = End;
	LimitForGrowth();
	FVector StopLocation = End;
	FVector StopPoint = FVector::ZeroVector;
	FVector StopNormal = FVector::ZeroVector;
	TWeakObjectPtr<UPhysicalMaterial> Material;
	int32 StopIndex = INDEX_NONE;
	// A beam deals its damage every frame: nothing is carried from the last sweep.
	SweepActors.Reset();
	SweepPierced.Reset();
	const EDamageCollisionResult Result = UCorvainDamageUtil::ProcessDamageCollisionsAfterSweep(World, Stream, BeamParams.Origin, End, BeamParams,
		BeamParams.Color, 1.f, BeamParams.DamageMultiplier, BeamParams.FiringEventId, SweepActors, nullptr, StopLocation, StopPoint, StopNormal, Material, Hits,
		StopIndex, SweepPierced, bSecondary);
	if (Result == EDamageCollisionResult::Stopped)
	{
		// The end reaches past the sphere's stop to the hit surface; a new session has no earlier
		// hit, so its own impact point stands in (a stale one would pull the end anywhere).
		const FVector Previous = bFirstSessionHit || !bHasHitData ? StopPoint : HitLocation;
		End = StopLocation + Forward * ((Previous - StopLocation) | Forward);
		HitNormal = StopNormal;
		HitLocation = StopPoint;
		HitActor = SweepActors.Num() > 0 ? SweepActors.Last() : nullptr;
		if (BeamParams.bExtendBeamUntilLineHit)
		{
			End = ExtendByLine(World, StopLocation, BeamParams.Origin + CurrentMaxDistance * Forward);
		}
		BeamMaxEndLocation = End;
	}
	if (Result != EDamageCollisionResult::Stopped && Result != EDamageCollisionResult::DamagedAndStopped)
	{
		bFirstSessionHit = true;
		StopImpact(Stream);
		bHasHitData = false;
		RestoreLimits();
		UpdateBodyParticle(Stream, End);
		return;
	}
	BeamEndLocation = End;
	if (bFirstSessionHit)
	{
		OldBeamEndLocation = End;
		bFirstSessionHit = false;
	}
	UpdateImpact(Stream, End);
	OldBeamEndLocation = End;
	bHasHitData = true;
	RestoreLimits();
	UpdateBodyParticle(Stream, End);
}

FVector UBeamInstance::ExtendByLine(UWorld* World, const FVector& StopLocation, const FVector& FarEnd) const
{
	FHitResult Hit;
	if (!World || !World->LineTraceSingleByChannel(Hit, StopLocation, FarEnd, BeamParams.CollisionChannel, FCollisionQueryParams(BeamLineTraceTag)))
	{
		return FarEnd;
	}
	FVector End = Hit.Location;
	if (BeamParams.bExtendBeamFromHighestZ)
	{
		End.Z -= BeamParams.CollisionRadius;
	}
	return End;
}

void UBeamInstance::AdvanceActive(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds)
{
	const float Radius = BeamParams.CollisionRadius;
	if (bWaitingDisappear)
	{
		if (CurrentRadius <= 1.f)
		{
			bBeamActive = false;
			bWaitingDisappear = false;
			return;
		}
		CurrentRadius = FMath::Max(CurrentRadius - CurrentRadius * DeltaSeconds * BeamParams.DisappearSpeed, 0.f);
	}
	else if (BeamParams.PreviewDuration > 1e-8f)
	{
		PreviewTime += DeltaSeconds;
		const float Grown = FMath::Min((PreviewTime - BeamParams.PreviewDuration) * 8.f, 1.f);
		CurrentRadius = PreviewTime < BeamParams.PreviewDuration ? Radius * 0.01f : Radius * Grown * Grown;
	}
	else
	{
		CurrentRadius = Radius;
	}
	// The square of the step, not the step: the tuned beams grow that way.
	CurrentMaxDistance = BeamParams.ExtendSpeed > 0.f ? FMath::Min(CurrentMaxDistance + FMath::Square(BeamParams.ExtendSpeed * DeltaSeconds), BeamParams.MaxDistance)
													  : BeamParams.MaxDistance;
	const FVector End = BeamParams.Origin + CurrentMaxDistance * GetBeamDirection();
	LimitForGrowth();
	UCorvainDamageUtil::ProcessDamageCollisions_StartAsyncSweep(World, BeamParams.Origin, End, BeamParams, 1.f, &PrimaryTrace, &SecondaryTrace);
	UpdateBodyAndMuzzleSounds();
	RestoreLimits();
	bHasPendingCollision = true;
	UpdateOriginSounds();
}

void UBeamInstance::UpdateInactive(UWorld* World, FKZWParticleEventStream* Stream)
{
	bHasHitData = false;
	CurrentMaxDistance = 0.f;
	bFirstSessionHit = true;
	if (Stream && bBodySpawned)
	{
		Stream->FreeTracked(BodyParticle);
	}
	bBodySpawned = false;
	BodyParticle = 0;
	StopImpact(Stream);
	if (bWasBeamActive)
	{
		if (IsValid(BeamSound) && IsValid(BeamParams.BeamStopEvent))
		{
			BeamSound->PostAkEvent(BeamParams.BeamStopEvent);
		}
		if (IsValid(MuzzleSound) && IsValid(BeamParams.MuzzleSoundStopEvent))
		{
			MuzzleSound->PostAkEvent(BeamParams.MuzzleSoundStopEvent);
		}
	}
	UpdateOriginSounds();
}

void UBeamInstance::UpdateBodyParticle(FKZWParticleEventStream* Stream, const FVector& End)
{
	if (!Stream || BeamParams.BeamPfx.IsNone())
	{
		return;
	}
	if (!bBodySpawned)
	{
		BodyParticle = Stream->SpawnTracked(BeamParams.BeamPfx, this);
		bBodySpawned = BodyParticle != 0;
	}
	const FVector Along = End - BeamParams.Origin;
	const FVector Forward = Along.GetSafeNormal(1e-8f);
	const FVector Side = FMath::Abs(Forward | FVector::UpVector) >= 1e-4f ? FVector::RightVector : FVector::UpVector;
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgP0, BeamParams.Origin);
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgP1, End);
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgRadius, CurrentRadius);
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgRandomSeed, static_cast<int32>(RandomSeed));
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgColor, BeamColorArg(BeamParams.Color));
	Stream->SetSpawnTrackedArg(BodyParticle, BeamArgTangent, (Forward ^ Side).GetSafeNormal(1e-8f));
}

void UBeamInstance::UpdateImpact(FKZWParticleEventStream* Stream, const FVector& End)
{
	const FVector Forward = GetBeamDirection();
	UClass* EffectClass = BeamParams.BeamImpactEffect.Get();
	if (EffectClass && EffectClass->IsChildOf(AEffectContainer::StaticClass()))
	{
		const FTransform Transform(FRotationMatrix::MakeFromXZ(Forward, HitNormal).ToQuat(), End);
		UWorld* World = GetWorld();
		if (!IsValid(HitEffect) && World)
		{
			AEffectContainer* Effect = World->SpawnActorDeferred<AEffectContainer>(EffectClass, Transform, BeamParams.InstigatorActor.Get());
			if (Effect)
			{
				Effect->FinishSpawning(Transform);
				Effect->LaunchEffect();
			}
			HitEffect = Effect;
		}
		else if (IsValid(HitEffect))
		{
			HitEffect->SetActorTransform(Transform);
		}
		if (IsValid(HitEffect))
		{
			HitEffect->SetVectorParameter(BeamArgOldPos, OldBeamEndLocation);
			HitEffect->SetVectorParameter(BeamArgPos, BeamEndLocation);
			HitEffect->SetVectorParameter(BeamArgDir, Forward);
			HitEffect->SetFloatParameter(BeamArgRadius, CurrentRadius);
			HitEffect->SetIntParameter(BeamArgRandomSeed, static_cast<int32>(RandomSeed));
			HitEffect->SetColorParameter(BeamArgColor, BeamParams.Color);
		}
	}
	else if (Stream && !BeamParams.BeamImpactPfx.IsNone())
	{
		if (!bImpactSpawned)
		{
			ImpactParticle = Stream->SpawnTracked(BeamParams.BeamImpactPfx, this);
			bImpactSpawned = ImpactParticle != 0;
		}
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgOldPos, OldBeamEndLocation);
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgPos, BeamEndLocation);
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgDir, Forward);
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgRadius, CurrentRadius);
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgRandomSeed, static_cast<int32>(RandomSeed));
		Stream->SetSpawnTrackedArg(ImpactParticle, BeamArgColor, BeamColorArg(BeamParams.Color));
	}
	if (BeamSoundPair(BeamParams.ImpactSoundEvent, BeamParams.ImpactSoundStopEvent))
	{
		if (UAkComponent* Sound = GetOrCreateSound(ImpactSound))
		{
			Sound->SetWorldLocation(End);
			if (!bImpactSoundPlaying)
			{
				Sound->PostAkEvent(BeamParams.ImpactSoundEvent);
				bImpactSoundPlaying = true;
			}
		}
	}
}

void UBeamInstance::StopImpact(FKZWParticleEventStream* Stream)
{
	if (Stream && bImpactSpawned)
	{
		Stream->FreeTracked(ImpactParticle);
	}
	bImpactSpawned = false;
	ImpactParticle = 0;
	if (IsValid(HitEffect))
	{
		HitEffect->DestroyEffect();
	}
	HitEffect = nullptr;
	if (bImpactSoundPlaying && IsValid(ImpactSound) && IsValid(BeamParams.ImpactSoundStopEvent))
	{
		ImpactSound->PostAkEvent(BeamParams.ImpactSoundStopEvent);
	}
	bImpactSoundPlaying = false;
}

UAkComponent* UBeamInstance::GetOrCreateSound(UAkComponent*& Sound)
{
	if (!IsValid(Sound))
	{
		ABeamManager* Manager = Cast<ABeamManager>(GetOuter());
		Sound = ensureMsgf(Manager != nullptr, TEXT("The beam %s is not held by a beam manager, the only maker of beams"), *GetName()) ? Manager->CreateBeamSound() : nullptr;
	}
	return Sound;
}

void UBeamInstance::UpdateBodyAndMuzzleSounds()
{
	const bool bSwitchedOn = bBeamActive && !bWasBeamActive;
	const FVector End = BeamParams.Origin + CurrentMaxDistance * GetBeamDirection();
	if (BeamSoundPair(BeamParams.BeamSoundEvent, BeamParams.BeamStopEvent))
	{
		if (UAkComponent* Sound = GetOrCreateSound(BeamSound))
		{
			const FVector Along = End - BeamParams.Origin;
			const float LengthSquared = Along.SizeSquared();
			const float Buffer = BeamParams.BeamSoundPositionBufferPercent;
			const float T = LengthSquared <= 0.1f ? 1.f : FMath::Clamp(((ListenerLocation - BeamParams.Origin) | Along) / LengthSquared, Buffer, 1.f - Buffer);
			Sound->SetWorldLocationAndRotation(BeamParams.Origin + Along * T, BeamParams.Direction);
			if (bSwitchedOn)
			{
				Sound->PostAkEvent(BeamParams.BeamSoundEvent);
			}
		}
	}
	if (BeamSoundPair(BeamParams.MuzzleSoundEvent, BeamParams.MuzzleSoundStopEvent))
	{
		if (UAkComponent* Sound = GetOrCreateSound(MuzzleSound))
		{
			Sound->SetWorldLocation(BeamParams.Origin);
			if (bSwitchedOn)
			{
				Sound->PostAkEvent(BeamParams.MuzzleSoundEvent);
			}
		}
	}
}

void UBeamInstance::UpdateOriginSounds()
{
	if (!IsValid(BeamParams.DeactivationSoundEvent))
	{
		return;
	}
	if (UAkComponent* Sound = GetOrCreateSound(BeamOriginSound))
	{
		Sound->SetWorldLocation(BeamParams.Origin);
		if (!bBeamActive && bWasBeamActive)
		{
			Sound->PostAkEvent(BeamParams.DeactivationSoundEvent);
		}
	}
}

void UBeamInstance::Destroy()
{
	Destroy(FKZWParticleEventStream::GetGlobal(this));
}

void UBeamInstance::Destroy(FKZWParticleEventStream* Stream)
{
	if (Stream && bBodySpawned)
	{
		Stream->FreeTracked(BodyParticle);
	}
	bBodySpawned = false;
	BodyParticle = 0;
	StopImpact(Stream);
	const TPair<UAkComponent**, UAkAudioEvent*> Stops[] = {{&BeamSound, BeamParams.BeamStopEvent}, {&ImpactSound, BeamParams.ImpactSoundStopEvent},
		{&MuzzleSound, BeamParams.MuzzleSoundStopEvent}};
	for (const TPair<UAkComponent**, UAkAudioEvent*>& Stop : Stops)
	{
		UAkComponent*& Sound = *Stop.Key;
		if (IsValid(Sound))
		{
			IsValid(Stop.Value) ? static_cast<void>(Sound->PostAkEvent(Stop.Value)) : Sound->Stop();
			Sound->DestroyComponent();
		}
		Sound = nullptr;
	}
	if (IsValid(BeamOriginSound))
	{
		if (IsValid(BeamParams.DeactivationSoundEvent))
		{
			BeamOriginSound->PostAkEvent(BeamParams.DeactivationSoundEvent);
		}
		BeamOriginSound->DestroyComponent();
	}
	BeamOriginSound = nullptr;
	bBeamActive = false;
	bWasBeamActive = false;
	bHasHitData = false;
	CurrentMaxDistance = 0.f;
	bFirstSessionHit = true;
	ABeamManager* Manager = Cast<ABeamManager>(GetOuter());
	if (ensureMsgf(Manager != nullptr, TEXT("The beam %s is not held by a beam manager, the only maker of beams"), *GetName()))
	{
		Manager->DestroyBeam(this);
	}
}

void UBeamInstance::Freed()
{
	BeamParams.Source.Reset();
	BeamParams.SourceClass = nullptr;
	BeamParams.Instigator.Reset();
	BeamParams.InstigatorClass = nullptr;
	BeamParams.InstigatorActor.Reset();
	BeamParams.InstigatorActorClass = nullptr;
	BeamMaxEndLocation = FVector::ZeroVector;
}
