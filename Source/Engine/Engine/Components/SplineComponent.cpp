/*
 * Holds a curve through points and answers where it is, which way it faces and how long it is.
 * Edits change the position, rotation and scale keys together, and UpdateSpline then derives the
 * tangents, the distance table and the cached scale and rotation flag. Queries by distance turn
 * the distance into an input key through that table, then share the code of the queries by key. An
 * edit told not to update leaves the derived state describing the old curve until UpdateSpline
 * runs.
 */
#include "Components/SplineComponent.h"

#include "Math/RotationMatrix.h"
#include "Misc/OutputDevice.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogSplineComponent, Log, All);

namespace
{
	// The engine's five-point Gauss-Legendre rule on -1..1.
	struct FGaussLegendreSample
	{
		float Abscissa;
		float Weight;
	};
	// The weights add up to 2, the width of -1..1, so a constant speed integrates exactly;
	// GetSegmentLength maps the abscissas onto 0..Param.
	constexpr FGaussLegendreSample GaussLegendreSamples[] = {
		{0.0f, 0.5688889f},
		{-0.5384693f, 0.47862867f},
		{0.5384693f, 0.47862867f},
		{-0.90617985f, 0.23692688f},
		{0.90617985f, 0.23692688f},
	};

	// Stops at the first fault and reports only that one; an empty Fault is both the loop's
	// condition and the result. The caller passes the finite test that fits T, and a null
	// ErrorText just leaves the fault unreported.
	template <typename T>
	bool IsTextCurveSound(const FInterpCurve<T>& Curve, const TCHAR* Name, FOutputDevice* ErrorText, bool (*IsFinite)(const T&))
	{
		const TArray<FInterpCurvePoint<T>>& Points = Curve.Points;
		FString Fault;
		// Counted before the loop, so an oversized curve is refused without a look at its points:
		// 4096 pass, 4097 do not.
		if (Points.Num() > FSplineCurves::MaxTextPoints)
		{
			Fault = FString::Printf(TEXT("%s has %d points, more than %d"), Name, Points.Num(), FSplineCurves::MaxTextPoints);
		}
		for (int32 Index = 0; Fault.IsEmpty() && Index < Points.Num(); ++Index)
		{
			const FInterpCurvePoint<T>& Point = Points[Index];
			// The finite test has to come before the order test, since a comparison with NaN is
			// false and would let the key through. Equal keys are accepted: 0, 1, 1 passes, while
			// 0, 2, 1 fails at point 2.
			if (!FMath::IsFinite(Point.InVal) || !IsFinite(Point.OutVal) || !IsFinite(Point.ArriveTangent) || !IsFinite(Point.LeaveTangent))
			{
				Fault = FString::Printf(TEXT("%s point %d is not finite"), Name, Index);
			}
			else if (Index > 0 && Point.InVal < Points[Index - 1].InVal)
			{
				Fault = FString::Printf(TEXT("%s point %d comes before the point ahead of it"), Name, Index);
			}
			else if (Point.InterpMode >= CIM_Unknown)
			{
				Fault = FString::Printf(TEXT("%s point %d has no interpolation mode"), Name, Index);
			}
		}
		if (!Fault.IsEmpty() && ErrorText != nullptr)
		{
			ErrorText->Log(Fault);
		}
		return Fault.IsEmpty();
	}

	bool IsFiniteVector(const FVector& V) { return FMath::IsFinite(V.X) && FMath::IsFinite(V.Y) && FMath::IsFinite(V.Z); }
	bool IsFiniteQuat(const FQuat& Q) { return FMath::IsFinite(Q.X) && FMath::IsFinite(Q.Y) && FMath::IsFinite(Q.Z) && FMath::IsFinite(Q.W); }
}

// Parses into a copy and moves it over this value only once all three curves have passed, so a
// refused text changes nothing here. Tangents and the distance table are not derived at this
// stage; the owning component's UpdateSpline does that.
bool FSplineCurves::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	// Members the text leaves out keep their values, as for any struct.
	FSplineCurves Read = *this;
	const TCHAR* After = StaticStruct()->ImportText(Buffer, &Read, Parent, PortFlags, ErrorText, TEXT("SplineCurves"), false);
	if (After == nullptr || !IsTextCurveSound(Read.Position, TEXT("Position"), ErrorText, &IsFiniteVector)
		|| !IsTextCurveSound(Read.Rotation, TEXT("Rotation"), ErrorText, &IsFiniteQuat) || !IsTextCurveSound(Read.Scale, TEXT("Scale"), ErrorText, &IsFiniteVector))
	{
		Buffer = nullptr;
		return false;
	}
	*this = MoveTemp(Read);
	Buffer = After;
	return true;
}

// Delegates, so that both constructors leave the same two starting points and a built table.
USplineComponent::USplineComponent() : USplineComponent(FObjectInitializer::Get())
{
}

USplineComponent::USplineComponent(const FObjectInitializer& ObjectInitializer) : UPrimitiveComponent(ObjectInitializer)
{
	SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// A placed spline's points are set after it registers, before it initialises.
	bWantsInitializeComponent = true;
	// A new spline is the engine's: a metre along X.
	AddPoint(FVector::ZeroVector, ESplineCoordinateSpace::Local);
	AddPoint(FVector(100.f, 0.f, 0.f), ESplineCoordinateSpace::Local);
	// Inside a constructor this virtual call reaches this class's UpdateSpline, even for a derived
	// class that overrides it.
	UpdateSpline();
}

// Loading can replace the points the constructor measured, so everything derived from them is
// built again.
void USplineComponent::PostLoad()
{
	Super::PostLoad();
	UpdateSpline();
}

void USplineComponent::OnRegister()
{
	Super::OnRegister();
	UpdateSpline();
}

void USplineComponent::InitializeComponent()
{
	Super::InitializeComponent();
	UpdateSpline();
}

// Moving or turning the component leaves its lengths alone, so only a changed scale pays for a
// rebuild. UpdateSpline stores the new scale, which keeps the next update at that scale cheap.
void USplineComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	// Lengths are measured in world units: a new scale measures them again.
	if (GetComponentTransform().GetScale3D() != MeasuredScale)
	{
		UpdateSpline();
	}
}

// The positions decide: missing rotations and scales are filled in, surplus ones are cut from the
// end, and all take the position's key. With 3 positions, 1 rotation and 5 scales, two identity
// rotations are added and the last two scales dropped.
void USplineComponent::MatchRotationAndScaleKeys()
{
	const TArray<FInterpCurvePointVector>& Positions = SplineCurves.Position.Points;
	TArray<FInterpCurvePointQuat>& Rotations = SplineCurves.Rotation.Points;
	TArray<FInterpCurvePointVector>& Scales = SplineCurves.Scale.Points;
	if (Rotations.Num() != Positions.Num() || Scales.Num() != Positions.Num())
	{
		UE_LOG(LogSplineComponent, Verbose, TEXT("%s: %d rotations and %d scales for %d points; the missing ones are the identity"), *GetName(),
			Rotations.Num(), Scales.Num(), Positions.Num());
	}
	// The key 0 given to the added entries is a placeholder; the last loop of this method
	// overwrites it.
	while (Rotations.Num() < Positions.Num())
	{
		Rotations.Emplace(0.f, FQuat::Identity, FQuat::Identity, FQuat::Identity, CIM_CurveAuto);
	}
	while (Scales.Num() < Positions.Num())
	{
		Scales.Emplace(0.f, FVector(1.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	}
	// After the two loops above these calls can only shrink the arrays, so SetNum never has to
	// make an element of its own.
	Rotations.SetNum(Positions.Num());
	Scales.SetNum(Positions.Num());
	for (int32 Index = 0; Index < Positions.Num(); ++Index)
	{
		Rotations[Index].InVal = Positions[Index].InVal;
		Scales[Index].InVal = Positions[Index].InVal;
	}
}

// The order matters: keys are matched first, then the loop keys are set, then the tangents, and
// the lengths are measured last because they read the tangents.
void USplineComponent::UpdateSpline()
{
	MatchRotationAndScaleKeys();
	const int32 NumPoints = SplineCurves.Position.Points.Num();
	if (bClosedLoop)
	{
		// The loop closes one input key after the last point.
		const float LoopKey = NumPoints > 0 ? SplineCurves.Position.Points.Last().InVal + 1.f : 0.f;
		SplineCurves.Position.SetLoopKey(LoopKey);
		SplineCurves.Rotation.SetLoopKey(LoopKey);
		SplineCurves.Scale.SetLoopKey(LoopKey);
	}
	else
	{
		SplineCurves.Position.ClearLoopKey();
		SplineCurves.Rotation.ClearLoopKey();
		SplineCurves.Scale.ClearLoopKey();
	}
	// The tangents at the two ends depend on whether the curve wraps, so the loop keys must
	// already be set or cleared.
	SplineCurves.Position.AutoSetTangents(0.f);
	SplineCurves.Rotation.AutoSetTangents(0.f);
	SplineCurves.Scale.AutoSetTangents(0.f);
	// Checked after the automatic tangents are set, as they count too: one turned key or tangent
	// clears the flag. With no points it stays true.
	bUnturnedPoints = true;
	for (const FInterpCurvePointQuat& Point : SplineCurves.Rotation.Points)
	{
		bUnturnedPoints &= Point.OutVal == FQuat::Identity && Point.ArriveTangent == FQuat::Identity && Point.LeaveTangent == FQuat::Identity;
	}

	// GetSegmentLength multiplies by this member, so it must be current before the first segment
	// is measured.
	MeasuredScale = GetComponentTransform().GetScale3D();
	// Three points make 2 segments when open and 3 when closed; no points make none.
	const int32 NumSegments = bClosedLoop ? NumPoints : FMath::Max(0, NumPoints - 1);
	// At least one step, which keeps the division by Steps below valid and gives each segment an
	// entry at its start.
	const int32 Steps = FMath::Max(1, ReparamStepsPerSegment);
	TArray<FInterpCurvePointFloat>& Table = SplineCurves.ReparamTable.Points;
	Table.Reset(NumSegments * Steps + 1);
	float AccumulatedLength = 0.f;
	for (int32 Segment = 0; Segment < NumSegments; ++Segment)
	{
		for (int32 Step = 0; Step < Steps; ++Step)
		{
			const float Param = static_cast<float>(Step) / Steps;
			// Each sample is integrated from the start of its segment, not from the sample before.
			// Step 0 has no length, so the integral is skipped.
			const float Length = Step == 0 ? 0.f : GetSegmentLength(Segment, Param);
			Table.Emplace(Length + AccumulatedLength, Segment + Param, 0.f, 0.f, CIM_Linear);
		}
		AccumulatedLength += GetSegmentLength(Segment, 1.f);
	}
	// The closing entry holds the full length. With 2 segments of 10 steps it is entry 20; with no
	// segments it is the only entry, distance 0 to key 0.
	Table.Emplace(AccumulatedLength, static_cast<float>(NumSegments), 0.f, 0.f, CIM_Linear);
	SplineCurves.ReparamTable.ClearLoopKey();
}

// Index must be a valid point, and the tangents and MeasuredScale must be up to date. On the last
// point the segment runs back to the first, which UpdateSpline asks for only on a closed loop.
float USplineComponent::GetSegmentLength(int32 Index, float Param) const
{
	const TArray<FInterpCurvePointVector>& Points = SplineCurves.Position.Points;
	const FInterpCurvePointVector& Start = Points[Index];
	const FInterpCurvePointVector& End = Points[Index == Points.Num() - 1 ? 0 : Index + 1];
	if (Start.InterpMode == CIM_Linear)
	{
		// A straight segment has constant speed, so its length is in proportion: from 0 to 100
		// along X at scale 2, Param 0.25 gives 50.
		return ((End.OutVal - Start.OutVal) * MeasuredScale).Size() * Param;
	}
	if (Start.InterpMode == CIM_Constant)
	{
		// A constant segment holds its start value and then jumps, so it adds no distance.
		return 0.f;
	}
	// The integral of the speed |dP/dt| over 0..Param: the Hermite's derivative is a quadratic
	// whose coefficients hold for every sample. Segments are one input key long.
	const FVector& P0 = Start.OutVal;
	const FVector& T0 = Start.LeaveTangent;
	const FVector& P1 = End.OutVal;
	const FVector& T1 = End.ArriveTangent;
	// The derivative is (Coeff1 * t + Coeff2) * t + Coeff3. It gives T0 at t = 0, and at t = 1 the
	// position terms cancel and leave T1.
	const FVector Coeff1 = ((P0 - P1) * 2.f + T0 + T1) * 3.f;
	const FVector Coeff2 = (P1 - P0) * 6.f - T0 * 4.f - T1 * 2.f;
	const FVector& Coeff3 = T0;
	const float HalfParam = Param * 0.5f;
	float Length = 0.f;
	for (const FGaussLegendreSample& Sample : GaussLegendreSamples)
	{
		const float Alpha = HalfParam * (1.f + Sample.Abscissa);
		// The scale is applied to the vector before its size is taken, because an uneven scale
		// stretches each direction differently.
		const FVector Derivative = ((Coeff1 * Alpha + Coeff2) * Alpha + Coeff3) * MeasuredScale;
		Length += Derivative.Size() * Sample.Weight;
	}
	// Half of Param is the ratio between 0..Param and the rule's width of 2: a constant speed of
	// 100 over the whole segment sums to 200, then halves to 100.
	return Length * HalfParam;
}

void USplineComponent::SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline)
{
	bClosedLoop = bInClosedLoop;
	if (bUpdateSpline)
	{
		UpdateSpline();
	}
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const TArray<FInterpCurvePointVector>& Points = SplineCurves.Position.Points;
	const int32 NumPoints = Points.Num();
	// With three points, index 3 gives point 0 on a closed loop and point 2 on an open one; -1
	// gives point 0 on both. Without points the result is no valid index, and the next line falls
	// back to the local origin.
	const int32 Index = bClosedLoop && PointIndex >= NumPoints ? 0 : FMath::Clamp(PointIndex, 0, NumPoints - 1);
	const FVector Location = Points.IsValidIndex(Index) ? Points[Index].OutVal : FVector::ZeroVector;
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Location) : Location;
}

// Appends to all three curves under one key, which keeps them equal in length. A world position is
// converted with the transform of this moment, so the point follows the component afterwards. The
// zero tangents stand until UpdateSpline runs.
void USplineComponent::AddPoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace)
{
	const FVector Local = CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformPosition(Position) : Position;
	const float InKey = SplineCurves.Position.Points.Num() > 0 ? SplineCurves.Position.Points.Last().InVal + 1.f : 0.f;
	SplineCurves.Position.Points.Emplace(InKey, Local, FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
	SplineCurves.Rotation.Points.Emplace(InKey, FQuat::Identity, FQuat::Identity, FQuat::Identity, CIM_CurveAuto);
	SplineCurves.Scale.Points.Emplace(InKey, FVector(1.f), FVector::ZeroVector, FVector::ZeroVector, CIM_CurveAuto);
}

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	AddPoint(Position, CoordinateSpace);
	if (bUpdateSpline)
	{
		UpdateSpline();
	}
}

// The distance table is not emptied here, so without an update the length queries still answer for
// the old points.
void USplineComponent::ClearSplinePoints(bool bUpdateSpline)
{
	SplineCurves.Position.Points.Reset();
	SplineCurves.Rotation.Points.Reset();
	SplineCurves.Scale.Points.Reset();
	if (bUpdateSpline)
	{
		UpdateSpline();
	}
}

void USplineComponent::SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	// Clearing without an update means the table is built once, for the final points, and the keys
	// start again at 0.
	ClearSplinePoints(false);
	for (const FVector& Point : Points)
	{
		AddPoint(Point, CoordinateSpace);
	}
	if (bUpdateSpline)
	{
		UpdateSpline();
	}
}

float USplineComponent::GetSplineLength() const
{
	const TArray<FInterpCurvePointFloat>& Table = SplineCurves.ReparamTable.Points;
	return Table.Num() > 0 ? Table.Last().InVal : 0.f;
}

float USplineComponent::GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const
{
	const int32 NumPoints = SplineCurves.Position.Points.Num();
	const int32 NumSegments = bClosedLoop ? NumPoints : NumPoints - 1;
	// Each segment fills the same number of entries, so with 10 steps point 2 is entry 20. A
	// closed loop of 3 points also accepts index 3, whose entry 30 is the full length. Other
	// indices answer 0. The step count must be the one the table was built with.
	const int32 Entry = PointIndex * FMath::Max(1, ReparamStepsPerSegment);
	const TArray<FInterpCurvePointFloat>& Table = SplineCurves.ReparamTable.Points;
	return PointIndex >= 0 && PointIndex <= NumSegments && Table.IsValidIndex(Entry) ? Table[Entry].InVal : 0.f;
}

// Linear between neighbouring samples: if distance 10 maps to key 0.1 and 20 to 0.2, then 15 gives
// 0.15.
float USplineComponent::GetInputKeyAtDistanceAlongSpline(float Distance) const
{
	return SplineCurves.ReparamTable.Eval(Distance, 0.f);
}

FVector USplineComponent::GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetLocationAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetDirectionAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FVector USplineComponent::GetRightVectorAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetRightVectorAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FRotator USplineComponent::GetRotationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetRotationAtSplineInputKey(GetInputKeyAtDistanceAlongSpline(Distance), CoordinateSpace);
}

FVector USplineComponent::GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const FVector Location = SplineCurves.Position.Eval(InKey, FVector::ZeroVector);
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Location) : Location;
}

// Where the derivative vanishes, GetSafeNormal returns the zero vector, so callers cannot count on
// a unit length there.
FVector USplineComponent::GetDirectionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const FVector Tangent = SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector);
	// The tangent turns and stretches with the component before it is made a unit vector, so
	// that it follows the curve as the world sees it.
	return (CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Tangent) : Tangent).GetSafeNormal();
}

FVector USplineComponent::GetRightVectorAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const FVector Tangent = SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector);
	// Compares squares to avoid a root: the flat part must exceed 0.02 of the tangent's length. A
	// tangent (3, 4, 0) passes and gives (-0.8, 0.6, 0), while (0.01, 0, 1) takes the general
	// frame.
	const float FlatSq = Tangent.X * Tangent.X + Tangent.Y * Tangent.Y;
	// Under an up that is the component's, the frame's Y axis is up crossed with the tangent: the
	// tangent turned a quarter about Z, flat. A tangent near the vertical takes the frame's own
	// rule for an X along its Z; so does a turned point.
	const FVector Right = bUnturnedPoints && FlatSq > 4e-4f * (FlatSq + Tangent.Z * Tangent.Z)
		? FVector(-Tangent.Y, Tangent.X, 0.f).GetSafeNormal()
		: FRotationMatrix::MakeYAxisFromXZ(Tangent.GetSafeNormal(), GetLocalUp(InKey));
	// Only the rotation is applied, so a unit vector stays one whatever the component's scale.
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().GetRotation().RotateVector(Right) : Right;
}

FVector USplineComponent::GetLocalDirection(float InKey) const
{
	return SplineCurves.Position.EvalDerivative(InKey, FVector::ZeroVector).GetSafeNormal();
}

FVector USplineComponent::GetLocalUp(float InKey) const
{
	const FVector Up(0.f, 0.f, 1.f);
	// The interpolated rotation is normalised first, because a quaternion that is not of unit
	// length would not give a pure rotation.
	return bUnturnedPoints ? Up : SplineCurves.Rotation.Eval(InKey, FQuat::Identity).GetNormalized().RotateVector(Up);
}

FQuat USplineComponent::GetQuaternionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	// X is kept exactly and Z gives way, since up is seldom square to the direction on a sloping
	// curve.
	const FQuat Local = FRotationMatrix::MakeFromXZ(GetLocalDirection(InKey), GetLocalUp(InKey)).ToQuat();
	// The right-hand factor acts first: the point's frame, then the component's rotation. Scale
	// plays no part.
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().GetRotation() * Local : Local;
}

FRotator USplineComponent::GetRotationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetQuaternionAtSplineInputKey(InKey, CoordinateSpace).Rotator();
}

float USplineComponent::FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const
{
	// Tested before the search, where comparisons with NaN would find no nearest point.
	if (WorldLocation.ContainsNaN())
	{
		return SplineCurves.Position.Points.Num() > 0 ? SplineCurves.Position.Points[0].InVal : 0.f;
	}
	const FVector Local = GetComponentTransform().InverseTransformPosition(WorldLocation);
	// FindNearest needs somewhere to put the squared distance, which is in local units and is not
	// used.
	float DistanceSq = 0.f;
	return SplineCurves.Position.FindNearest(Local, DistanceSq);
}

FVector USplineComponent::FindLocationClosestToWorldLocation(const FVector& WorldLocation, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetLocationAtSplineInputKey(FindInputKeyClosestToWorldLocation(WorldLocation), CoordinateSpace);
}
