/*
 * Builds a flat disc as a fan of triangles around a centre vertex, with an optional rim of quads
 * outside it. SetRadius and BeginPlay both rebuild the whole mesh from the current fields.
 * Blinking uses the component tick, whose interval BeginPlay sets to the blink time.
 */
#include "Game/Enemies/RadiusIndicatorComponent.h"

namespace
{
	FVector OnCircle(float Radius, float Angle) { return FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.f); }
}

URadiusIndicatorComponent::URadiusIndicatorComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetGenerateOverlapEvents(false);
	SetCollisionProfileName(TEXT("NoCollision"));
	SetUsingAbsoluteRotation(true);
	SetUsingAbsoluteScale(true);
}

void URadiusIndicatorComponent::SetRadius(float NewRadius)
{
	Radius = NewRadius;
	RebuildMesh();
}

void URadiusIndicatorComponent::BeginPlay()
{
	Super::BeginPlay();
	if (BlinkInterval > 0.f)
	{
		SetComponentTickInterval(BlinkInterval);
		SetComponentTickEnabled(true);
	}
	else
	{
		SetComponentTickEnabled(false);
	}
	RebuildMesh();
}

void URadiusIndicatorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// One tick is one toggle, passed on to attached children as well.
	SetVisibility(!IsVisible(), true);
}

void URadiusIndicatorComponent::RebuildMesh()
{
	const int32 Segments = FMath::Max(NumSegments, 0);
	const bool bRim = EdgeWidth > 0.f;
	TArray<FVector> Vertices;
	TArray<int32> Triangles;
	TArray<FLinearColor> Colors;
	// With 30 segments and a rim this reserves 181 vertices and 270 indices; without a rim, 61 and
	// 90. Zero segments leave only the centre vertex.
	Vertices.Reserve(1 + Segments * (bRim ? 6 : 2));
	Colors.Reserve(Vertices.Max());
	Triangles.Reserve(Segments * (bRim ? 9 : 3));
	Vertices.Add(FVector::ZeroVector);
	Colors.Add(InnerColor);
	for (int32 Segment = 0; Segment < Segments; ++Segment)
	{
		// 30 segments span 12 degrees each.
		const float A0 = Segment * 2.f * PI / Segments;
		const float A1 = (Segment + 1) * 2.f * PI / Segments;
		const int32 Disc = Vertices.Num();
		Vertices.Append({OnCircle(Radius, A0), OnCircle(Radius, A1)});
		Colors.Append({InnerColor, InnerColor});
		Triangles.Append({0, Disc, Disc + 1});
		if (bRim)
		{
			const int32 D = Vertices.Num();
			Vertices.Append({OnCircle(Radius, A0), OnCircle(Radius + EdgeWidth, A0), OnCircle(Radius, A1), OnCircle(Radius + EdgeWidth, A1)});
			Colors.Append({EdgeColor, EdgeColor, EdgeColor, EdgeColor});
			// Two triangles sharing the edge from D + 1 to D + 2 form the quad. With radius 100
			// and width 5 the rim runs from 100 to 105, outside the radius.
			Triangles.Append({D, D + 1, D + 2, D + 2, D + 1, D + 3});
		}
	}
	ClearAllMeshSections();
	CreateMeshSection_LinearColor(0, Vertices, Triangles, TArray<FVector>(), TArray<FVector2D>(), Colors, TArray<FProcMeshTangent>(), false);
}
