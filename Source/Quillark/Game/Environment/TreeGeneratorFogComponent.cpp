/*
 * Lays fog cells over the generator's far area, one for each working UpdateGeneration call, then
 * switches the effects by view. StartGeneration clears earlier fog and sets Area and Cursor;
 * UpdateGeneration moves Cursor along X and then to the next row in Y. A spawned effect and its
 * box go to the same index of FogComponents and FogBounds. FinishGeneration enables the tick that
 * reads those pairs, and EndPlay destroys the effects.
 */
#include "Game/Environment/TreeGeneratorFogComponent.h"

#include "CameraUtil.h"
#include "Collision/CollisionMesh.h"
#include "ConvexVolume.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/Environment/TreeGeneratorLog.h"
#include "KZWParticleBlueprintLibrary.h"
#include "KZWParticleComponent.h"
#include "Kismet/GameplayStatics.h"
#include "MathUtil.h"
#include "Particles/ParticleSystemComponent.h"

UTreeGeneratorFogComponent::UTreeGeneratorFogComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
}

void UTreeGeneratorFogComponent::StartGeneration()
{
	Super::StartGeneration();
	// A repeated start would otherwise leave the former run's effects in the world beside the new
	// ones.
	DestroyFog();
	bRefused = false;
	// Without a generator the box stays invalid, which UpdateGeneration answers with true at once.
	Area = Generator != nullptr ? Generator->GetFarArea() : FBox(ForceInit);
	Cursor = FVector2D(Area.Min.X + Extent.X, Area.Min.Y + Extent.Y);
	// A cell of no width would never move the cursor, and the trees would never complete.
	if (!(Extent.X > 1.f) || !(Extent.Y > 1.f))
	{
		// The negated comparisons above also catch a NaN extent, which a plain "<= 1" would let
		// through.
		bRefused = true;
		UE_LOG(TreeGenerator, Warning, TEXT("%s: fog Extent %s is not above 1 in X and Y; no fog"), *GetPathName(), *Extent.ToString());
	}
}

bool UTreeGeneratorFogComponent::UpdateGeneration()
{
	if (Generator == nullptr || bRefused || !Area.IsValid)
	{
		return true;
	}
	const float Yaw = (float)FMath::Rand() * 360.f / 32767.f;
	const float Scale = FMath::Lerp(MinScale, MaxScale, (float)FMath::Rand() / 32767.f);
	const FVector Offset = UMathUtil::VRandRange(MinOffset, MaxOffset);
	const float Height = Generator->SampleLandscapeHeight(Cursor.X, Cursor.Y, 0.f);
	const FTransform Transform(FRotator(0.f, Yaw, 0.f), FVector(Cursor.X + Offset.X, Cursor.Y + Offset.Y, Height + Offset.Z), FVector(Scale));
	const FBox Cell(-Extent, Extent);
	const FBox Bounds = Cell.TransformBy(Transform);
	const UMapLandscapeComponent* Landscape = Generator->MapLandscapeComponent;
	// With no valid landscape component there is no room test and the fog is placed.
	if (!IsValid(Landscape) || !Landscape->IntersectsRoom(FCollisionMesh(Cell, Transform)))
	{
		if (USceneComponent* Fog = SpawnFog(Transform))
		{
			FogComponents.Add(Fog);
			FogBounds.Add(Bounds);
		}
	}
	// A scale of 0 gives a cell of no size: the cursor still moves one cell.
	const FVector Size = Bounds.GetSize();
	// The step is the width of the turned and scaled box, so neighbours meet without regard to
	// yaw: an Extent of 100 at scale 1 steps 200 at yaw 0 and about 283 at yaw 45.
	Cursor.X += Size.X > 1.f ? Size.X : Extent.X * 2.f;
	if (Cursor.X >= Area.Max.X)
	{
		Cursor.X = Area.Min.X;
		Cursor.Y += Size.Y > 1.f ? Size.Y : Extent.Y * 2.f;
	}
	return Cursor.Y >= Area.Max.Y;
}

USceneComponent* UTreeGeneratorFogComponent::SpawnFog(const FTransform& Transform) const
{
	if (!EffectName.IsNone())
	{
		return UKZWParticleBlueprintLibrary::SpawnKZWParticlesAtTransform(this, EffectName, Transform, false);
	}
	if (ParticleSystem != nullptr)
	{
		// Auto-destroy is off because the tick deactivates effects out of view and must find them
		// again to activate them.
		return UGameplayStatics::SpawnEmitterAtLocation(this, ParticleSystem, Transform.GetLocation(), Transform.Rotator(), Transform.GetScale3D(), false, true);
	}
	return nullptr;
}

void UTreeGeneratorFogComponent::FinishGeneration()
{
	Super::FinishGeneration();
	// Without fog the tick stays off, so a generator that placed none pays nothing per frame.
	SetComponentTickEnabled(FogComponents.Num() > 0);
}

void UTreeGeneratorFogComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FConvexVolume Frustum;
	if (!FCameraUtil::GetPlayerViewFrustum(UGameplayStatics::GetPlayerController(this, 0), Frustum))
	{
		return;
	}
	// Index moves on only past a valid entry; after a removal the same slot holds another pair
	// that still has to be looked at.
	for (int32 Index = 0; Index < FogComponents.Num();)
	{
		USceneComponent* Fog = FogComponents[Index];
		if (!IsValid(Fog))
		{
			// The last pair fills the gap, so the two arrays stay aligned.
			FogComponents.RemoveAtSwap(Index);
			FogBounds.RemoveAtSwap(Index);
			continue;
		}
		if (Frustum.IntersectBox(FogBounds[Index].GetCenter(), FogBounds[Index].GetExtent()))
		{
			if (!Fog->IsActive())
			{
				Fog->Activate(false);
			}
		}
		else if (Fog->IsActive())
		{
			Fog->Deactivate();
		}
		++Index;
	}
}

void UTreeGeneratorFogComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	DestroyFog();
	Super::EndPlay(EndPlayReason);
}

void UTreeGeneratorFogComponent::DestroyFog()
{
	for (USceneComponent* Fog : FogComponents)
	{
		if (IsValid(Fog))
		{
			Fog->DestroyComponent();
		}
	}
	FogComponents.Reset();
	FogBounds.Reset();
}
