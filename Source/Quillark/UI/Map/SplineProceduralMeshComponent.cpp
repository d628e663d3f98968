/*
 * Draws a tube along a polyline, one procedural mesh section per segment. SetPoints turns the
 * points into ControlPoints, each with an axis and a starting direction for its ring;
 * SetMeshActive switches the tick on, and each tick UpdateMesh rebuilds the sections from them.
 * New points therefore show at the next tick, and not while the component is inactive. A section
 * has the index of its segment, which lets UpdateSection choose between updating and creating.
 */
#include "UI/Map/SplineProceduralMeshComponent.h"

#include "KismetProceduralMeshLibrary.h"
#include "Materials/MaterialInterface.h"

USplineProceduralMeshComponent::USplineProceduralMeshComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void USplineProceduralMeshComponent::BeginPlay()
{
	Super::BeginPlay();
}

// Each point's ring starts from an up vector carried along the polyline, so the tube does not
// twist at its bends.
void USplineProceduralMeshComponent::SetPoints(const TArray<FVector>& Points, FVector FirstPointUpVector)
{
	const int32 Count = Points.Num();
	ControlPoints.Reset();
	ControlPoints.SetNum(Count);
	// With 0 or 1 points the control points stay at their defaults and make no segment, so
	// UpdateMesh just hides the old sections.
	if (Count < 2)
	{
		return;
	}
	ControlPoints[0].Position = Points[0];
	ControlPoints[0].UpVector = FirstPointUpVector;
	ControlPoints[0].Direction = (Points[1] - Points[0]).GetSafeNormal();
	FVector PreviousUp = FirstPointUpVector;
	for (int32 Index = 1; Index < Count; ++Index)
	{
		const FVector In = (Points[Index] - Points[Index - 1]).GetSafeNormal();
		const FVector Out = Index + 1 < Count ? (Points[Index + 1] - Points[Index]).GetSafeNormal() : In;
		// On a straight stretch Out - In is zero and the up vector passes on unchanged. The ring
		// below gets the mean of the old and new up vectors, but the new one is carried on.
		const FVector Up = (PreviousUp + Out - In).GetSafeNormal();
		FSplineMeshControlPoint& Point = ControlPoints[Index];
		Point.Position = Points[Index];
		Point.UpVector = (Up + PreviousUp).GetSafeNormal();
		Point.Direction = (In + Out).GetSafeNormal();
		PreviousUp = Up;
	}
}

void USplineProceduralMeshComponent::SetMeshActive(bool Active)
{
	SetUsingAbsoluteLocation(UseWorldCoordinates);
	SetUsingAbsoluteRotation(UseWorldCoordinates);
	SetComponentTickEnabled(Active);
	if (!Active)
	{
		ClearMesh();
	}
}

void USplineProceduralMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateMesh();
}

void USplineProceduralMeshComponent::CalculateVerticesForControlPoint(const FSplineMeshControlPoint& Point, float V, TArray<FVector>& Vertices, TArray<FVector>& Normals,
	TArray<FVector2D>& UVs) const
{
	for (int32 Corner = 0; Corner < PolyCount; ++Corner)
	{
		const float AngleDeg = 360.f * Corner / PolyCount;
		const FVector Out = Point.UpVector.RotateAngleAxis(AngleDeg, Point.Direction);
		Vertices.Add(Point.Position + Out * Radius);
		Normals.Add(Out);
		UVs.Add(FVector2D(V, static_cast<float>(Corner) / PolyCount));
	}
}

void USplineProceduralMeshComponent::UpdateSection(int32 From, int32 To)
{
	// With 5 points Last is 4, so section 1 spans 0.25 to 0.5 along the tube. UpdateMesh calls
	// this just for existing segments, so Last is at least 1.
	const float Last = static_cast<float>(ControlPoints.Num() - 1);
	TArray<FVector> Vertices;
	TArray<FVector> RingNormals;
	TArray<FVector2D> UVs;
	CalculateVerticesForControlPoint(ControlPoints[From], From / Last, Vertices, RingNormals, UVs);
	CalculateVerticesForControlPoint(ControlPoints[To], (From + 1) / Last, Vertices, RingNormals, UVs);
	TArray<int32> Triangles;
	for (int32 Corner = 0; Corner < PolyCount; ++Corner)
	{
		const int32 Next = (Corner + 1) % PolyCount;
		// The second ring's vertices follow the first's, hence + PolyCount, and the wrap in Next
		// closes the tube: with PolyCount 4, corner 3 makes the quad 3, 7, 4, 0.
		UKismetProceduralMeshLibrary::ConvertQuadToTriangles(Triangles, Corner, Corner + PolyCount, Next + PolyCount, Next);
	}
	TArray<FVector> Normals;
	TArray<FProcMeshTangent> Tangents;
	UKismetProceduralMeshLibrary::CalculateTangentsForMesh(Vertices, Triangles, UVs, Normals, Tangents);
	TArray<FLinearColor> Colors;
	Colors.Init(FLinearColor::White, Vertices.Num());
	// An update takes no triangles and needs the vertex count of creation, so a changed PolyCount
	// needs the sections cleared first. HandleCollisions and Material are likewise read at
	// creation alone.
	if (From < GetNumSections())
	{
		UpdateMeshSection_LinearColor(From, Vertices, Normals, UVs, Colors, Tangents);
		SetMeshSectionVisible(From, true);
		return;
	}
	CreateMeshSection_LinearColor(From, Vertices, Triangles, Normals, UVs, Colors, Tangents, HandleCollisions);
	if (IsValid(Material))
	{
		CreateDynamicMaterialInstance(From, Material);
	}
}

// Sections are reused by index; those past a shorter polyline's end are only hidden.
void USplineProceduralMeshComponent::UpdateMesh()
{
	const int32 Segments = ControlPoints.Num() - 1;
	for (int32 Index = 0; Index < Segments; ++Index)
	{
		UpdateSection(Index, Index + 1);
	}
	// Without points Segments is -1, hence the floor of 0. Going from 6 points to 3 leaves 2
	// segments and hides sections 2, 3 and 4.
	for (int32 Index = FMath::Max(Segments, 0); Index < GetNumSections(); ++Index)
	{
		SetMeshSectionVisible(Index, false);
	}
}
