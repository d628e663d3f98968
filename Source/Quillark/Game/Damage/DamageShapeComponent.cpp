/*
 * Turns a type's spline into run-time slices, a procedural mesh and collision boxes, and answers
 * where the shape is closest to a point or player. SetData does the building and hands the
 * geometry to the shared update object, after finishing any worker pass still using it. Slice
 * positions stay in component space and become world positions only on the way out. The component
 * is listed with the world's manager while it plays, and its queries fall back to defaults when
 * type, slices or stored points are absent.
 */
#include "Game/Damage/DamageShapeComponent.h"

#include "Components/SplineComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageShapeUpdate.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "PhysicsEngine/BodySetup.h"

DEFINE_LOG_CATEGORY_STATIC(LogDamageShape, Log, All);

namespace
{
	// Debug switches kept for content's console scripts; nothing draws them.
	TAutoConsoleVariable<bool> CVarDrawSegmentCapsules(
		TEXT("Corvain.DamageShapes.DrawSegmentCapsules"), false, TEXT("Draw debug capsules to show the collision of the DamageShape segments."), ECVF_Default);
	TAutoConsoleVariable<bool> CVarDrawSegmentLines(TEXT("Corvain.DamageShapes.DrawSegmentLines"), false, TEXT("Draw debug lines to show the DamageShape segments."), ECVF_Default);
	TAutoConsoleVariable<bool> CVarShowCollisions(TEXT("Corvain.DamageShapes.ShowCollisions"), false,
		TEXT("Print a string and draw a debug sphere when the DamageShape is colliding with a target."), ECVF_Default);
}

UDamageShapeComponent::UDamageShapeComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	Mobility = EComponentMobility::Movable;
	// Queries meet the simple boxes SetData builds, not the mesh triangles.
	bUseComplexAsSimpleCollision = false;
	bUseAsyncCooking = false;
	OnComponentBeginOverlap.AddDynamic(this, &UDamageShapeComponent::OnBeginShapeOverlap);
	// Made here so that SetData can use it unchecked; the thread-safe mode lets game thread and
	// worker share the reference count.
	Update = MakeShared<FDamageShapeUpdate, ESPMode::ThreadSafe>();
}

void UDamageShapeComponent::SetData(const UDamageShapeType* InData, bool bAllowCollisions)
{
	ADamageSpline* Spline = IsValid(InData) ? InData->GetSplineObject() : nullptr;
	if (Spline == nullptr || !IsValid(InData->Material))
	{
		return;
	}
	// The worker's pass reads the slices and writes the buffers this rebuilds.
	WaitForAsyncUpdate();
	Data = InData;
	// Must come before SetColor, which writes only to a dynamic material.
	CreateDynamicMaterialInstance(0, Data->Material);
	SetColor(Data->Color);
	SetMeshSectionVisible(0, true);
	// A type without a profile leaves the component's current one in place.
	if (!Data->CollisionProfile.IsNone())
	{
		SetCollisionProfileName(Data->CollisionProfile);
	}
	// The slices belong to the spline object, so they are built on first use and reused
	// afterwards.
	if (Spline->Slices.Num() == 0)
	{
		Spline->BuildInternalData();
	}
	const int32 Count = Spline->Slices.Num();
	const float Radius = Spline->GetRadius();
	UBodySetup* Body = GetBodySetup();
	// Drops the boxes of an earlier call, which would otherwise pile up beside the new ones.
	Body->RemoveSimpleCollision();
	Body->AggGeom.BoxElems.Reserve(Count);
	CurSliceDataList.SetNum(Count);
	TArray<FVector> Vertices;
	TArray<FVector> Normals;
	TArray<FVector2D> UVs;
	TArray<FColor> Colors;
	for (int32 I = 0; I < Count; ++I)
	{
		const FDamageSplineSlice& Slice = Spline->Slices[I];
		FSliceData& State = CurSliceDataList[I];
		// Both positions start equal, so a fresh slice has swept no distance yet.
		State.Position = State.PreviousPosition = Slice.Centre;
		State.GroundZ = Slice.Centre.Z;
		State.bActive = Slice.bConnected;
		AppendSliceVertices(*Spline, I, Vertices, Normals, UVs, Colors);
		if (bAllowCollisions && Slice.bConnected)
		{
			// The outline is closed: of 8 slices, slice 7 pairs with slice 0. Unconnected slices
			// add no box, so a box's index can be lower than its slice's.
			const FVector& Next = Spline->Slices[(I + 1) % Count].Centre;
			FKBoxElem& Box = Body->AggGeom.BoxElems.AddDefaulted_GetRef();
			Box.Center = FVector(ShapeScale.X * (Slice.Centre.X + Next.X) * 0.5f, ShapeScale.Y * (Slice.Centre.Y + Next.Y) * 0.5f, (Slice.Centre.Z + Next.Z) * 0.5f);
			Box.X = FVector::Dist(Next, Slice.Centre);
			// With a radius of 100 the box is about 113 wide.
			Box.Y = 2.f * 0.56568545f * Radius;
			Box.Z = Box.Y * ShapeScale.Z;
		}
	}
	// Content's index list must address these vertices; a section it would leave half-drawn is
	// not made.
	for (const int32 Index : Spline->Triangles)
	{
		if (Index < 0 || Index >= Vertices.Num())
		{
			UE_LOG(LogDamageShape, Warning, TEXT("%s: the index list of %s names vertex %d of %d; the shape has no data"), *GetName(), *Spline->GetName(), Index, Vertices.Num());
			// Clearing the type makes HasValidData false, so later queries treat the shape as
			// empty.
			Data = nullptr;
			CurSliceDataList.Reset();
			Body->RemoveSimpleCollision();
			Update->ClearGeometry();
			return;
		}
	}
	// The last argument asks for no collision from the triangles; the boxes above provide it. The
	// section must exist before its vertex buffer is read below.
	CreateMeshSection(0, Vertices, Spline->Triangles, Normals, UVs, Colors, TArray<FProcMeshTangent>(), false);
	Update->SetGeometry(*Spline, GetProcMeshSection(0)->ProcVertexBuffer);
	Update->Boxes = Body->AggGeom.BoxElems;
}

// The order of appending is a contract with the spline's index list: two rings, each centre first,
// then both trails. With 8 ring and 2 trail offsets on every slice, a slice takes 2 * 9 + 2 * 2 =
// 22 vertices, so slice 3 starts at vertex 66.
void UDamageShapeComponent::AppendSliceVertices(const ADamageSpline& Spline, int32 I, TArray<FVector>& Vertices, TArray<FVector>& Normals, TArray<FVector2D>& UVs, TArray<FColor>& Colors) const
{
	const int32 Count = Spline.Slices.Num();
	// Both rings share this slice's U: 250 along a length of 1000 gives 0.25. A zero length gives
	// 0 instead of dividing by it.
	const float U = Spline.TotalLength > 0.f ? Spline.Slices[I].DistanceAlong / Spline.TotalLength : 0.f;
	const FDamageSplineSlice* Rings[2] = {&Spline.Slices[I], &Spline.Slices[(I + 1) % Count]};
	const FColor Black(0, 0, 0, 255);
	for (int32 Ring = 0; Ring < 2; ++Ring)
	{
		const FDamageSplineSlice& Slice = *Rings[Ring];
		const FVector Centre(ShapeScale.X * Slice.Centre.X, ShapeScale.Y * Slice.Centre.Y, Slice.Centre.Z);
		Vertices.Add(Centre);
		Normals.Add(FVector(1.f, 0.f, 0.f));
		// The second centre takes the V of the first ring's last vertex.
		UVs.Add(FVector2D(U, Ring == 0 ? 0.5f : Rings[0]->RingV.Last()));
		Colors.Add(Black);
		// RingV is read in step with RingOffsets, so it needs at least as many entries, and never
		// fewer than one because of Last above.
		for (int32 R = 0; R < Slice.RingOffsets.Num(); ++R)
		{
			const FVector& Offset = Slice.RingOffsets[R];
			Vertices.Add(Centre + FVector(Offset.X, Offset.Y, Offset.Z * ShapeScale.Z));
			Normals.Add(Offset.GetSafeNormal());
			UVs.Add(FVector2D(U, Slice.RingV[R]));
			Colors.Add(Black);
		}
	}
	if (Spline.GetTrailLength() <= 0.f)
	{
		return;
	}
	for (int32 Ring = 0; Ring < 2; ++Ring)
	{
		const FDamageSplineSlice& Slice = *Rings[Ring];
		const FVector Centre(ShapeScale.X * Slice.Centre.X, ShapeScale.Y * Slice.Centre.Y, Slice.Centre.Z);
		// The trail reaches no further than the centre's horizontal distance from the component's
		// origin: a centre at (30, 40) with radius 80 gives 50.
		const float Reach = FMath::Min(FVector(Centre.X, Centre.Y, 0.f).Size(), Spline.GetRadius());
		for (int32 R = 0; R < Slice.TrailOffsets.Num(); ++R)
		{
			Vertices.Add(Centre + Reach * Slice.TrailOffsets[R]);
			Normals.Add(FVector(0.f, 0.f, 1.f));
			UVs.Add(FVector2D(U, static_cast<float>(R)));
			// The first trail offset gets alpha 0 and the second 255.
			Colors.Add(FColor(0, 0, 0, static_cast<uint8>(255 * R)));
		}
	}
}

void UDamageShapeComponent::BeginPlay()
{
	Super::BeginPlay();
	// The shape is listed whether or not SetData has given it a type, so readers of the list can
	// meet one without data.
	if (ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		Manager->DamageShapeList.Add(this);
	}
}

void UDamageShapeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		Manager->DamageShapeList.Remove(this);
	}
	Super::EndPlay(EndPlayReason);
	// The last frame's results still land, and may still hurt.
	WaitForAsyncUpdate();
}

bool UDamageShapeComponent::HasValidData() const
{
	return IsValid(Data) && Data->GetSplineObject() != nullptr && IsValid(Data->Material);
}

// Searches in component space, where the slices are stored. For a segment from (0, 0, 0) to (100,
// 0, 0) and a local point (30, 40, 0), the candidate is (30, 0, 0) at squared distance 1600. On a
// tie the lower slice index wins.
FVector UDamageShapeComponent::ClosestPointToLocation(FVector Location) const
{
	const FTransform& Transform = GetComponentTransform();
	const FVector Local = Transform.InverseTransformPosition(Location);
	FVector Best = Local;
	const int32 Count = CurSliceDataList.Num();
	if (HasValidData() && Count > 1)
	{
		float BestDistanceSquared = BIG_NUMBER;
		for (int32 I = 0; I < Count; ++I)
		{
			if (!CurSliceDataList[I].bActive)
			{
				continue;
			}
			const FVector Candidate = FMath::ClosestPointOnSegment(Local, CurSliceDataList[I].Position, CurSliceDataList[(I + 1) % Count].Position);
			const float DistanceSquared = FVector::DistSquared(Candidate, Local);
			if (DistanceSquared < BestDistanceSquared)
			{
				BestDistanceSquared = DistanceSquared;
				Best = Candidate;
			}
		}
	}
	return Transform.TransformPosition(Best);
}

FVector UDamageShapeComponent::GetClosestPointOnDamageShapeToPlayer(const AActor* Player) const
{
	// The cast only matches the map's key type; the actor is looked up by pointer and not changed.
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(const_cast<AActor*>(Player));
	return Entry != nullptr ? Entry->Location : GetComponentLocation();
}

void UDamageShapeComponent::GetAudioPoints(APlayerCharacter* PlayerCharacter, float LeftRightPhaseOffset, FVector& OutCentre, FVector& OutLeft, FVector& OutRight) const
{
	OutCentre = OutLeft = OutRight = GetComponentLocation();
	const FDamageShapeSplinePoint* Entry = ClosestPointsToPlayers.Find(PlayerCharacter);
	if (Entry == nullptr || !IsValid(Data))
	{
		return;
	}
	OutCentre = OutLeft = OutRight = Entry->Location;
	const ADamageSpline* Spline = Data->GetSplineObject();
	const int32 NumSlices = Spline != nullptr ? Spline->Slices.Num() : 0;
	// Slices not yet made for all of the spline: the sound plays from the closest point.
	if (NumSlices <= 0 || CurSliceDataList.Num() < NumSlices)
	{
		return;
	}
	const float Offset = FMath::Min(FMath::Abs(LeftRightPhaseOffset), 1.f);
	// With 8 slices, an offset of 0.25 gives 2; from slice 1, left is slice 3 and right is slice
	// 7. An offset of 1 gives 8, which brings both back to the player's own slice.
	const int32 Half = FMath::FloorToInt(NumSlices * (FMath::IsNaN(Offset) ? 0.f : Offset));
	// The second modulo brings a negative index into range: -1 of 8 becomes 7.
	const int32 Own = ((Entry->SliceIndex % NumSlices) + NumSlices) % NumSlices;
	const FTransform& Transform = GetComponentTransform();
	OutLeft = Transform.TransformPosition(CurSliceDataList[(Own + Half) % NumSlices].Position);
	OutRight = Transform.TransformPosition(CurSliceDataList[(Own + NumSlices - Half) % NumSlices].Position);
}

FLinearColor UDamageShapeComponent::GetColor() const
{
	static const FName ColorName(TEXT("color"));
	const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(GetMaterial(0));
	FLinearColor Color(1.f, 0.f, 0.f, 1.f);
	if (Material != nullptr && Material->GetVectorParameterValue(ColorName, Color))
	{
		return Color;
	}
	return FLinearColor(1.f, 0.f, 0.f, 1.f);
}

void UDamageShapeComponent::SetColor(FLinearColor Color)
{
	if (UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(GetMaterial(0)))
	{
		Material->SetVectorParameterValue(TEXT("color"), Color);
	}
}

float UDamageShapeComponent::SplineConvertInputKeyToDistance(USplineComponent* Spline, float InputKey)
{
	if (!IsValid(Spline) || Spline->IsBeingDestroyed())
	{
		return 0.f;
	}
	// In this table InVal is the distance and OutVal the input key; the search relies on keys in
	// ascending order.
	const TArray<FInterpCurvePoint<float>>& Entries = Spline->SplineCurves.ReparamTable.Points;
	const int32 NumEntries = Entries.Num();
	if (NumEntries == 0)
	{
		return 0.f;
	}
	// The first entry whose key is above InputKey, by halving; a NaN key compares as less.
	int32 First = 0;
	int32 Count = NumEntries;
	// For keys 0, 1, 2 at distances 0, 100, 300 and InputKey 1.5, the first probe passes key 1 and
	// the next stops at key 2, leaving First at 2.
	while (Count > 0)
	{
		const int32 Half = Count / 2;
		if (InputKey >= Entries[First + Half].OutVal)
		{
			First += Half + 1;
			Count -= Half + 1;
		}
		else
		{
			Count = Half;
		}
	}
	if (First == NumEntries)
	{
		return Entries.Last().InVal;
	}
	if (First == 0)
	{
		return Entries[0].InVal;
	}
	const FInterpCurvePoint<float>& Before = Entries[First - 1];
	const FInterpCurvePoint<float>& After = Entries[First];
	// Before's key is at most InputKey and After's is above it, so the divisor is never zero, even
	// with repeated keys. In the example this gives 100 + 0.5 * 200 = 200.
	return Before.InVal + (InputKey - Before.OutVal) / (After.OutVal - Before.OutVal) * (After.InVal - Before.InVal);
}
