/*
 * Draws a predicted throw arc as a chain of stretched meshes, with optional marker meshes at its
 * end. BeginPlay builds the mesh pools hidden; after that, each update request starts a background
 * task that traces the path and fills Points. That task then queues a game-thread task, which
 * stores the impact point and places the meshes. PointsLock guards Points between the two threads,
 * and a new request first waits for the previous trace, so traces started here do not overlap.
 */
#include "Game/Components/ArcThrowIndicatorComponent.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/ScopeLock.h"

namespace
{
	// 20 steps a second up to a gravity of 2,000, rising to 40 at 4,000 and above.
	float SimFrequencyFor(float GravityOverride) { return 20.f * (1.f + FMath::Clamp((FMath::Abs(GravityOverride) - 2000.f) * 0.0005f, 0.f, 1.f)); }

	// Subclasses of a listed class match too, and null list entries are skipped. A hit without a
	// valid actor does not count as a stop.
	bool IsStopClass(const AActor* Actor, const TArray<UClass*>& StopOnImpactClasses)
	{
		if (!IsValid(Actor))
		{
			return false;
		}
		return StopOnImpactClasses.ContainsByPredicate([Actor](const UClass* Class) { return Class != nullptr && Actor->GetClass()->IsChildOf(Class); });
	}

	// Keeps the scale divisions finite when a mesh is flat along an axis.
	float SafeSize(float Size) { return Size > UE_KINDA_SMALL_NUMBER ? Size : 1.f; }
}

UArcThrowIndicatorComponent::UArcThrowIndicatorComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UArcThrowIndicatorComponent::Update(FVector Start, FVector InitialVelocity, float ArcTime, float ProjectileRadius, float GravityOverride)
{
	// With zero bounces the loop in CalculateArcPoints traces one path and ends at the first hit.
	UpdateWithBounce(Start, InitialVelocity, TArray<UClass*>(), ArcTime, 0, 0.f, ProjectileRadius, GravityOverride);
}

void UArcThrowIndicatorComponent::UpdateWithBounce(FVector Start, FVector InitialVelocity, const TArray<UClass*>& StopOnImpactClasses, float ArcTime, int32 MaxBounces,
	float Bounciness, float ProjectileRadius, float GravityOverride)
{
	WaitForCalculation();
	TWeakObjectPtr<UArcThrowIndicatorComponent> Self(this);
	// The task can outlive the caller's array, so it gets its own copy.
	TArray<UClass*> Classes = StopOnImpactClasses;
	Calculation = FFunctionGraphTask::CreateAndDispatchWhenReady(
		[Self, Start, InitialVelocity, Classes = MoveTemp(Classes), ArcTime, MaxBounces, Bounciness, ProjectileRadius, GravityOverride]() mutable {
			CalculateArcPointsTask(Self, Start, InitialVelocity, MoveTemp(Classes), ArcTime, MaxBounces, Bounciness, ProjectileRadius, GravityOverride);
		},
		TStatId(), nullptr, ENamedThreads::AnyBackgroundThreadNormalTask);
}

void UArcThrowIndicatorComponent::WaitForCalculation()
{
	// Covers only the background trace, not the game-thread task it queues. Before the first
	// request there is no task to wait for.
	if (Calculation.IsValid() && !Calculation->IsComplete())
	{
		FTaskGraphInterface::Get().WaitUntilTaskCompletes(Calculation, ENamedThreads::GameThread);
	}
}

void UArcThrowIndicatorComponent::CalculateArcPointsTask(TWeakObjectPtr<UArcThrowIndicatorComponent> Component, FVector Start, FVector InitialVelocity,
	TArray<UClass*> StopOnImpactClasses, float ArcTime, int32 MaxBounces, float Bounciness, float ProjectileRadius, float GravityOverride)
{
	if (UArcThrowIndicatorComponent* Arc = Component.Get())
	{
		Arc->CalculateArcPoints(Start, InitialVelocity, MoveTemp(StopOnImpactClasses), ArcTime, MaxBounces, Bounciness, ProjectileRadius, GravityOverride);
	}
}

void UArcThrowIndicatorComponent::CalculateArcPoints(FVector Start, FVector InitialVelocity, TArray<UClass*> StopOnImpactClasses, float ArcTime, int32 MaxBounces,
	float Bounciness, float ProjectileRadius, float GravityOverride)
{
	// Declared outside the locked scope because it is handed to the game thread after the lock is
	// released.
	FHitResult LastHit;
	{
		FScopeLock Lock(&PointsLock);
		Points.Reset(FMath::Max(NumPoints, 0));
		FPredictProjectilePathParams Params;
		Params.StartLocation = Start;
		Params.LaunchVelocity = InitialVelocity;
		Params.bTraceWithCollision = true;
		Params.ProjectileRadius = ProjectileRadius;
		Params.MaxSimTime = ArcTime;
		Params.bTraceWithChannel = true;
		Params.TraceChannel = ECC_Visibility;
		// The sign of gravity does not matter: -3000 gives 20 * (1 + 0.5) = 30 steps a second.
		Params.SimFrequency = SimFrequencyFor(GravityOverride);
		Params.OverrideGravityZ = GravityOverride;
		int32 BouncesLeft = MaxBounces;
		do
		{
			FPredictProjectilePathResult Result;
			UGameplayStatics::PredictProjectilePath(this, Params, Result);
			for (const FPredictProjectilePathPointData& Point : Result.PathData)
			{
				// BeginPlay makes one cylinder fewer than NumPoints, so points beyond this cap
				// would have nothing to draw them.
				if (Points.Num() >= NumPoints)
				{
					break;
				}
				Points.Add(Point.Location);
			}
			LastHit = Result.HitResult;
			if (!LastHit.bBlockingHit || IsStopClass(LastHit.GetActor(), StopOnImpactClasses))
			{
				break;
			}
			const FPredictProjectilePathPointData& Last = Result.LastTraceDestination;
			// Mirrors the velocity about the surface, then scales it. With Bounciness 0.5, (100,
			// 0, -200) on a flat floor becomes (50, 0, 100).
			Params.LaunchVelocity = Bounciness * FMath::GetReflectionVector(Last.Velocity, LastHit.ImpactNormal);
			const FVector Direction = Params.LaunchVelocity.SizeSquared() < 1e-8f ? FVector::ZeroVector : Params.LaunchVelocity.GetSafeNormal();
			// Starts slightly off the surface so the next trace does not begin in contact with
			// what was just hit. A nearly stopped projectile has no usable direction and gets no
			// offset.
			Params.StartLocation = Last.Location + 0.1f * Direction;
			// All bounces share one time budget: an ArcTime of 2 with a hit at 0.5 leaves 1.5 for
			// the rest.
			Params.MaxSimTime -= Last.Time;
			// Falls below zero only after the last allowed bounce has been traced, so MaxBounces
			// of 2 gives up to three paths.
			--BouncesLeft;
		} while (Params.MaxSimTime > 0.f && Points.Num() < NumPoints && BouncesLeft >= 0);
	}
	TWeakObjectPtr<UArcThrowIndicatorComponent> Self(this);
	FFunctionGraphTask::CreateAndDispatchWhenReady([Self, LastHit]() { ApplyArcPoints(Self, LastHit); }, TStatId(), nullptr, ENamedThreads::GameThread);
}

void UArcThrowIndicatorComponent::ApplyArcPoints(TWeakObjectPtr<UArcThrowIndicatorComponent> Component, FHitResult Hit)
{
	// The component may be gone by the time this queued task runs.
	if (UArcThrowIndicatorComponent* Arc = Component.Get())
	{
		// Written here, on the game thread, where it is read.
		Arc->ImpactPoint = Hit.ImpactPoint;
		Arc->UpdateArcGraphics(Hit);
	}
}

// Returns a copy taken under the lock. The trace holds that lock throughout, so a call made
// meanwhile blocks until it ends.
TArray<FVector> UArcThrowIndicatorComponent::GetPoints()
{
	FScopeLock Lock(&PointsLock);
	return Points;
}

void UArcThrowIndicatorComponent::UpdateArcGraphics(const FHitResult& Hit)
{
	if (!IsValid(StaticMesh))
	{
		return;
	}
	// Held across both calls so that cylinders and markers are placed from the same set of points.
	FScopeLock Lock(&PointsLock);
	PlaceCylinders();
	PlaceHitMeshes(Hit);
}

void UArcThrowIndicatorComponent::PlaceCylinders()
{
	const FVector Size = StaticMesh->GetBoundingBox().GetSize();
	for (int32 Index = 0; Index < Cylinders.Num(); ++Index)
	{
		UStaticMeshComponent* Cylinder = Cylinders[Index];
		if (!IsValid(Cylinder))
		{
			continue;
		}
		// A segment needs two points, so five points show cylinders 0 to 3 and hide the rest.
		if (Index + 1 >= Points.Num())
		{
			Cylinder->SetVisibility(false, true);
			continue;
		}
		Cylinder->SetVisibility(true, true);
		const FVector From = Points[Index];
		const FVector Segment = Points[Index + 1] - From;
		FRotator Rotation = Segment.Rotation();
		// The mesh's Z axis along the segment.
		Rotation.Pitch -= 90.f;
		Cylinder->SetWorldLocationAndRotation(From, Rotation);
		// Scale is wanted size over mesh size: with Radius 5, a mesh 100 wide and 100 tall gets
		// 0.1 across, and 2.5 along a segment of 250.
		Cylinder->SetWorldScale3D(FVector(2.f * Radius / SafeSize(Size.X), 2.f * Radius / SafeSize(Size.Y), Segment.Size() / SafeSize(Size.Z)));
	}
}

void UArcThrowIndicatorComponent::PlaceHitMeshes(const FHitResult& Hit)
{
	if (Points.IsEmpty())
	{
		return;
	}
	for (int32 Mesh = 0; Mesh < ArcHitMeshes.Num() && Mesh < ArcHitMeshEntries.Num(); ++Mesh)
	{
		UStaticMeshComponent* HitMesh = ArcHitMeshes[Mesh];
		if (!IsValid(HitMesh) || !ArcHitIndicators.IsValidIndex(ArcHitMeshEntries[Mesh]))
		{
			continue;
		}
		// Indicators without a mesh were skipped in BeginPlay, so the stored entry index, not the
		// mesh index, finds the settings.
		const FArcHitIndicatorData& Entry = ArcHitIndicators[ArcHitMeshEntries[Mesh]];
		if (!Entry.bShowIndicator)
		{
			HitMesh->SetVisibility(false);
			continue;
		}
		HitMesh->SetVisibility(true);
		// Without a blocking hit there is no surface to align to, so the marker faces up.
		const FVector Facing = Entry.bRotateToImpactNormal && Hit.bBlockingHit ? FVector(Hit.ImpactNormal) : FVector::UpVector;
		FTransform Placed(Facing.Rotation(), Points.Last());
		if (!Entry.IndicatorTransform.Equals(FTransform::Identity, 0.0001f))
		{
			// The left transform applies first, which makes the indicator's own offset relative to
			// the arc's end and facing.
			Placed = Entry.IndicatorTransform * Placed;
		}
		HitMesh->SetWorldTransform(Placed);
	}
}

// Returns the component unregistered; the caller must register it. Names carry an index to stay
// distinct within this owner.
UStaticMeshComponent* UArcThrowIndicatorComponent::MakeMesh(const FString& Name, UStaticMesh* Mesh)
{
	UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(this, FName(*Name));
	Component->SetStaticMesh(Mesh);
	Component->SetCastShadow(false);
	Component->SetGenerateOverlapEvents(false);
	Component->SetCollisionProfileName(TEXT("NoCollision"));
	// Also keeps the arc's own meshes out of the visibility traces.
	Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	return Component;
}

void UArcThrowIndicatorComponent::BeginPlay()
{
	Super::BeginPlay();
	const int32 Segments = NumPoints - 1;
	for (int32 Index = 0; Index < Segments; ++Index)
	{
		UStaticMeshComponent* Cylinder = MakeMesh(FString::Printf(TEXT("Cylinder%d"), Index), StaticMesh);
		Cylinders.Add(Cylinder);
		// Fades along the arc.
		UMaterialInstanceDynamic* Instance = Cylinder->CreateDynamicMaterialInstance(0, Material);
		if (Instance != nullptr)
		{
			// Runs from 1 at the throw downwards: four segments get 1, 0.75, 0.5 and 0.25.
			Instance->SetScalarParameterValue(TEXT("Offset"), static_cast<float>(Segments - Index) / Segments);
		}
		Cylinder->RegisterComponent();
	}
	for (int32 Entry = 0; Entry < ArcHitIndicators.Num(); ++Entry)
	{
		const FArcHitIndicatorData& Data = ArcHitIndicators[Entry];
		if (Data.IndicatorMesh == nullptr)
		{
			continue;
		}
		UStaticMeshComponent* HitMesh = MakeMesh(FString::Printf(TEXT("ArcHitMesh%d"), Entry), Data.IndicatorMesh);
		HitMesh->RegisterComponent();
		HitMesh->SetMaterial(0, Data.IndicatorMaterial);
		HitMesh->SetVisibility(false);
		ArcHitMeshes.Add(HitMesh);
		// Must be added in step with ArcHitMeshes, as PlaceHitMeshes reads both by the same index.
		ArcHitMeshEntries.Add(Entry);
	}
	SetArcVisibility(false);
}

void UArcThrowIndicatorComponent::SetArcVisibility(bool bArcVisible)
{
	SetVisibility(bArcVisible, true);
	// MakeMesh does not attach the cylinders, so they are hidden one by one. Showing them is left
	// to PlaceCylinders, which knows how many have points.
	if (!bArcVisible)
	{
		for (UStaticMeshComponent* Cylinder : Cylinders)
		{
			if (IsValid(Cylinder))
			{
				Cylinder->SetVisibility(false, true);
			}
		}
	}
	for (UStaticMeshComponent* HitMesh : ArcHitMeshes)
	{
		if (IsValid(HitMesh))
		{
			HitMesh->SetVisibility(bArcVisible);
		}
	}
}

void UArcThrowIndicatorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Keeps the background trace from still running on this component once play has ended for it.
	WaitForCalculation();
}
