/*
 * Lays out an L-shaped line of two segments from a target on screen to the edge of a label's box.
 * LayoutConnector picks the connection point and fills the segments, then tells content through
 * ReceiveSetPosition. SetupWidgets stretches one widget along each segment as far as AnimAlpha
 * allows, and GetPositionAtTime finds a point along the same path. Both start at
 * TargetObjectPosition, so a layout has to come first.
 */
#include "UI/ConnectorLine.h"

#include "Components/CanvasPanelSlot.h"
#include "Components/Widget.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<int32> GConnectorTargetYOffset(TEXT("corvain__hud__collectible_label__connector__target_y_offset"), 0, true, -500.f, 500.f);
	// Read by content, which grows the line over this time.
	[[maybe_unused]] TZRNTweakable<float> GConnectorAnimTime(TEXT("corvain__hud__collectible_label__connector__anim_time"), 0.25f, true, 0.f, 2.f);

	// The nearest point of the segment from A to B; the length test avoids a division by zero when
	// both ends coincide, and A is returned.
	FVector2D ClosestOnSegment(const FVector2D& A, const FVector2D& B, const FVector2D& Point)
	{
		const FVector2D AB = B - A;
		const float LengthSquared = AB.SizeSquared();
		const float T = LengthSquared > 0.f ? FMath::Clamp(FVector2D::DotProduct(Point - A, AB) / LengthSquared, 0.f, 1.f) : 0.f;
		return A + AB * T;
	}
}

UConnectorLine::UConnectorLine()
{
	// One segment per axis: the layout alternates direction, so a third would count one distance
	// twice.
	Segments.SetNum(2);
}

void UConnectorLine::NativeConstruct()
{
	// Reset before the base call, which raises content's Construct event, so a line shown again
	// starts undrawn.
	AnimAlpha = 0.f;
	Super::NativeConstruct();
}

float UConnectorLine::GetTotaLineLength() const
{
	float Total = 0.f;
	for (const FConnectorLineData& Segment : Segments)
	{
		Total += Segment.Length;
	}
	return Total;
}

FVector2D UConnectorLine::FindConnectionPoint(const FVector2D& Centre, const FVector2D& Target, const FVector2D& HalfSize)
{
	const float HX = HalfSize.X;
	const float HY = HalfSize.Y;
	const bool bWithinX = FMath::Abs(Target.X - Centre.X) <= HX;
	// A target inside the box is its own connection point, which gives both segments a length of
	// zero.
	if (bWithinX && FMath::Abs(Target.Y - Centre.Y) <= HY)
	{
		bFromSide = false;
		return Target;
	}
	struct FEdge
	{
		FVector2D A;
		FVector2D B;
		bool bSide;
	};
	// Top, right, bottom, left; the sides stop short of the corners.
	const FEdge Edges[] = {
		{Centre + FVector2D(-HX, -HY), Centre + FVector2D(HX, -HY), false},
		{Centre + FVector2D(HX, -0.8f * HY), Centre + FVector2D(HX, 0.8f * HY), true},
		{Centre + FVector2D(HX, HY), Centre + FVector2D(-HX, HY), false},
		{Centre + FVector2D(-HX, 0.8f * HY), Centre + FVector2D(-HX, -0.8f * HY), true},
	};
	FVector2D Best = Target;
	float BestDistance = UE_BIG_NUMBER;
	for (const FEdge& Edge : Edges)
	{
		// The top and bottom edges count only for a target within the box's width, where a
		// straight vertical line reaches them. Any other target joins a side.
		if (!Edge.bSide && !bWithinX)
		{
			continue;
		}
		const FVector2D Candidate = ClosestOnSegment(Edge.A, Edge.B, Target);
		const float Distance = FVector2D::DistSquared(Candidate, Target);
		// Strictly nearer only: the first edge wins ties.
		if (Distance < BestDistance)
		{
			BestDistance = Distance;
			Best = Candidate;
			bFromSide = Edge.bSide;
		}
	}
	return Best;
}

void UConnectorLine::LayoutConnector(const FVector2D& LabelCentre, const FVector2D& TargetScreenPoint, const FVector2D& HalfSize, bool bOccluded, const FVector& TargetWorldPoint)
{
	const FVector2D Target(TargetScreenPoint.X, TargetScreenPoint.Y + static_cast<float>(GConnectorTargetYOffset.Get()));
	bFromLeft = LabelCentre.X > Target.X;
	bFromUp = LabelCentre.Y > Target.Y;
	const FVector2D Connection = FindConnectionPoint(LabelCentre, Target, HalfSize);
	ConnectionPosition = Connection;
	LabelPosition = Connection;
	const float DX = FMath::Abs(Connection.X - Target.X);
	const float DY = FMath::Abs(Connection.Y - Target.Y);
	// Segments run from the target to the label, and the last must meet a side horizontally, or
	// the top or bottom vertically. For a label at (0, 0) with half size (100, 50) and a target at
	// (300, 200), the connection is (100, 40): first 160 up, then 200 to the left.
	bool bHorizontal = !bFromSide;
	float Start = 0.f;
	for (FConnectorLineData& Segment : Segments)
	{
		Segment.Horizontal = bHorizontal;
		Segment.Length = bHorizontal ? DX : DY;
		Segment.Direction = bHorizontal ? FVector2D(bFromLeft ? 1.f : -1.f, 0.f) : FVector2D(0.f, bFromUp ? 1.f : -1.f);
		Segment.StartDistance = Start;
		Start += Segment.Length;
		bHorizontal = !bHorizontal;
	}
	bObscured = bOccluded;
	TargetObjectPosition = Target;
	TargetObjectWorldPosition = TargetWorldPoint;
	ReceiveSetPosition();
}

void UConnectorLine::SetupWidgets(const TArray<UWidget*>& WidgetList, float InAnimAlpha)
{
	// Content must supply a widget for each segment; with fewer, nothing changes, not even
	// AnimAlpha.
	if (WidgetList.Num() < Segments.Num())
	{
		return;
	}
	AnimAlpha = FMath::Clamp(InAnimAlpha, 0.f, 1.f);
	const float Drawn = GetTotaLineLength() * AnimAlpha;
	FVector2D Position = TargetObjectPosition;
	float SoFar = 0.f;
	for (int32 Index = 0; Index < Segments.Num(); ++Index)
	{
		UWidget* Widget = WidgetList[Index];
		UCanvasPanelSlot* CanvasSlot = IsValid(Widget) ? Cast<UCanvasPanelSlot>(Widget->Slot) : nullptr;
		if (CanvasSlot == nullptr)
		{
			return;
		}
		const FConnectorLineData& Segment = Segments[Index];
		// Alignment and pivot both sit at the middle of the left end, so the widget turns about
		// the segment's start.
		CanvasSlot->SetAlignment(FVector2D(0.f, 0.5f));
		Widget->SetRenderTransformPivot(FVector2D(0.f, 0.5f));
		CanvasSlot->SetPosition(Position);
		// Each segment takes what is left of the drawn length, up to its own: with 160 and 200 at
		// an alpha of 0.5, 180 is drawn, 160 in the first and 20 in the second. The height is kept
		// as the line's thickness.
		CanvasSlot->SetSize(FVector2D(FMath::Min(FMath::Max(Drawn - SoFar, 0.f), Segment.Length), CanvasSlot->GetSize().Y));
		// Screen Y grows downwards and positive angles turn clockwise, so 90 points down, matching
		// Segment.Direction.
		const float Angle = Segment.Horizontal ? (bFromLeft ? 0.f : 180.f) : (bFromUp ? 90.f : 270.f);
		Widget->SetRenderTransformAngle(Angle);
		Position += Segment.Direction * Segment.Length;
		SoFar += Segment.Length;
	}
}

// InTime is a fraction of the whole length, not seconds. DistanceToEdge is the distance to the
// nearer end of the segment the point lies on, and bVisible tells whether the drawn part reaches
// it.
void UConnectorLine::GetPositionAtTime(float InTime, FVector2D& Position, float& DistanceToEdge, bool& bHorizontal, bool& bVisible) const
{
	Position = TargetObjectPosition;
	DistanceToEdge = 0.f;
	bHorizontal = false;
	const float Total = GetTotaLineLength();
	const float T = FMath::Clamp(InTime, 0.f, 1.f) * Total;
	bVisible = Total * AnimAlpha >= T;
	float SoFar = 0.f;
	for (const FConnectorLineData& Segment : Segments)
	{
		if (SoFar > T)
		{
			break;
		}
		// With lengths 160 and 200 and a time of 0.5, T is 180: the first pass moves the full 160,
		// the second 20 more, leaving DistanceToEdge at 20.
		const float D = T - SoFar;
		Position += Segment.Direction * FMath::Min(FMath::Max(D, 0.f), Segment.Length);
		DistanceToEdge = FMath::Min(FMath::Max(Segment.Length - D, 0.f), D);
		bHorizontal = Segment.Horizontal;
		SoFar += Segment.Length;
	}
}
