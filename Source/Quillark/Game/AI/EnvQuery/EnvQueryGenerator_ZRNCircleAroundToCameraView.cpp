/*
 * Turns each start and pivot pair into direction items, points one unit from the start along
 * chords of the circle round the pivot. GenerateItems binds and clamps the settings into
 * FCircleSettings, flattens the offset from pivot to start, and calls AddSide once with the side
 * from GetCameraCircleDirection, or twice for both sides. AddSide fans each chord by the pitch and
 * yaw ranges and adds the results to a shared point list, which is stored after the last pair.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCircleAroundToCameraView.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "Game/Player/PlayerCharacter.h"
#include "MathUtil.h"

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

namespace
{
// A range read for one query: Count values from Min in steps, or its middle when Count is 1.
struct FCircleRange
{
	float Min;
	float Step;
	int32 Count;

	// InCount must be at least 1, which GenerateItems ensures. The default angles, 70 to 110 with
	// 3 values, give a step of 20: 70, 90, 110.
	FCircleRange(float InMin, float InMax, int32 InCount)
		: Min(InCount > 1 ? InMin : (InMin + InMax) * 0.5f)
		, Step(InCount > 1 ? (InMax - InMin) / (InCount - 1) : 0.f)
		, Count(InCount)
	{
	}

	float operator[](int32 Index) const { return Min + Index * Step; }
};

struct FCircleSettings
{
	// The order of these members matters: GenerateItems fills them by position.
	FCircleRange Angles;
	FCircleRange Pitches;
	FCircleRange Yaws;
	float MinDistance;
	bool bTowardsCamera;
};

// Offset runs level from the pivot to the start. Side multiplies the angle, so -1 and 1 turn
// opposite ways round the pivot.
void AddSide(const FCircleSettings& S, const FVector& Start, const FVector& Offset, float Side, FEnvQueryGeneratedPoints& Out)
{
	for (int32 AngleIndex = 0; AngleIndex < S.Angles.Count && !Out.IsFull(); ++AngleIndex)
	{
		const FVector Around = Offset.RotateAngleAxis(S.Angles[AngleIndex] * Side, FVector::UpVector);
		// With Offset (800, 0, 0), 90 degrees and Side 1, Around is (0, 800, 0) and the chord
		// points along (-0.71, 0.71, 0). A Side or angle of 0 leaves no chord: Dir is zero and the
		// items fall on Start itself.
		const FVector Dir = (Around - Offset).GetSafeNormal();
		// Dir is level, so this axis has length 1 and the pitches apply in full.
		const FVector PitchAxis = Dir ^ FVector::UpVector;
		for (int32 PitchIndex = 0; PitchIndex < S.Pitches.Count && !Out.IsFull(); ++PitchIndex)
		{
			const FVector Pitched = Dir.RotateAngleAxis(S.Pitches[PitchIndex], PitchAxis);
			for (int32 YawIndex = 0; YawIndex < S.Yaws.Count && Out.Add(Start + Pitched.RotateAngleAxis(S.Yaws[YawIndex], FVector::UpVector)); ++YawIndex)
			{
			}
		}
	}
}
} // namespace

UEnvQueryGenerator_ZRNCircleAroundToCameraView::UEnvQueryGenerator_ZRNCircleAroundToCameraView()
	: AngleAroundPlayerMin(70.f)
	, AngleAroundPlayerMax(110.f)
	, NumAnglesAroundPlayer(3)
	, PitchVariationMin(-20.f)
	, PitchVariationMax(20.f)
	, NumPitchVariations(5)
	, YawVariationMin(-20.f)
	, YawVariationMax(20.f)
	, NumYawVariations(5)
	, MinDistanceFromPlayer(800.f)
	, DirectionTowardsCamera(true)
{
	ItemType = UEnvQueryItemType_Point::StaticClass();
}

void UEnvQueryGenerator_ZRNCircleAroundToCameraView::BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const
{
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&AngleAroundPlayerMin, &AngleAroundPlayerMax, &NumAnglesAroundPlayer, &PitchVariationMin, &PitchVariationMax,
		&NumPitchVariations, &YawVariationMin, &YawVariationMax, &NumYawVariations, &MinDistanceFromPlayer, &DirectionTowardsCamera});
}

// Compares the view heading with the line from the camera to the start, both flattened so that the
// camera's pitch does not affect the side.
float UEnvQueryGenerator_ZRNCircleAroundToCameraView::GetCameraCircleDirection(const FVector& StartLocation, const AActor* PivotActor) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(PivotActor);
	if (Player == nullptr)
	{
		return 1.f;
	}
	FVector CameraLocation;
	FRotator CameraRotation;
	Player->GetCameraTransform(CameraLocation, CameraRotation);
	const FVector View = CameraRotation.Vector();
	FVector Heading(View.X, View.Y, 0.f);
	FVector ToStart(StartLocation.X - CameraLocation.X, StartLocation.Y - CameraLocation.Y, 0.f);
	if (Heading.IsZero() || ToStart.IsZero())
	{
		return 1.f;
	}
	Heading.Normalize(1e-8f);
	ToStart.Normalize(1e-8f);
	// Only the sign counts, once the angle is brought into -180..180.
	const float Angle = FRotator::NormalizeAxis(UMathUtil::ClockwiseVectorAngleRads(Heading, ToStart) * 57.2957764f);
	// A start clockwise of the heading gets -1, which turns Offset back counter-clockwise. An
	// angle of 270 has become -90 by here and gives 1.
	return Angle > 0.f ? -1.f : (Angle < 0.f ? 1.f : 0.f);
}

void UEnvQueryGenerator_ZRNCircleAroundToCameraView::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<FVector> Starts;
	TArray<AActor*> Pivots;
	if (!QueryInstance.PrepareContext(Start, Starts) || !QueryInstance.PrepareContext(Pivot, Pivots))
	{
		return;
	}
	BindDataToDataProviders(QueryInstance);
	// Each clamped minimum is the floor for its maximum below, so a reversed range closes to one
	// value: 120 with 110 gives 120 to 120.
	const float AngleMin = FMath::Clamp(AngleAroundPlayerMin.GetValue(), 0.f, 180.f);
	const float PitchMin = FMath::Clamp(PitchVariationMin.GetValue(), -89.f, 89.f);
	const float YawMin = FMath::Clamp(YawVariationMin.GetValue(), -180.f, 180.f);
	const FCircleSettings S{
		FCircleRange(AngleMin, FMath::Clamp(AngleAroundPlayerMax.GetValue(), AngleMin, 180.f), FMath::Max(NumAnglesAroundPlayer.GetValue(), 1)),
		FCircleRange(PitchMin, FMath::Clamp(PitchVariationMax.GetValue(), PitchMin, 89.f), FMath::Max(NumPitchVariations.GetValue(), 1)),
		FCircleRange(YawMin, FMath::Clamp(YawVariationMax.GetValue(), YawMin, 180.f), FMath::Max(NumYawVariations.GetValue(), 1)),
		FMath::Max(MinDistanceFromPlayer.GetValue(), 0.f), DirectionTowardsCamera.GetValue()};
	const int64 PerSide = int64(S.Angles.Count) * S.Pitches.Count * S.Yaws.Count;
	// With the defaults one side makes 3 * 5 * 5 = 75 items and both sides 150, for each start and
	// pivot.
	FEnvQueryGeneratedPoints Points(*this, PerSide * (S.bTowardsCamera ? 1 : 2) * Starts.Num() * Pivots.Num());
	for (const FVector& StartLocation : Starts)
	{
		for (const AActor* PivotActor : Pivots)
		{
			const FVector PivotLocation = PivotActor->GetActorLocation();
			FVector Offset(StartLocation.X - PivotLocation.X, StartLocation.Y - PivotLocation.Y, 0.f);
			const float Distance = Offset.Size();
			// A start straight above or below the pivot has no place on the circle, and the
			// scaling below could divide by zero.
			if (Distance == 0.f)
			{
				continue;
			}
			if (Distance < S.MinDistance)
			{
				// A longer chord of the same heading: the directions do not change.
				Offset *= S.MinDistance / Distance;
			}
			if (S.bTowardsCamera)
			{
				AddSide(S, StartLocation, Offset, GetCameraCircleDirection(StartLocation, PivotActor), Points);
			}
			else
			{
				// -1 goes first to keep the item order the header gives.
				AddSide(S, StartLocation, Offset, -1.f, Points);
				AddSide(S, StartLocation, Offset, 1.f, Points);
			}
		}
	}
	Points.Store(QueryInstance);
}

FText UEnvQueryGenerator_ZRNCircleAroundToCameraView::GetDescriptionTitle() const
{
	return Super::GetDescriptionTitle();
}

FText UEnvQueryGenerator_ZRNCircleAroundToCameraView::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("MinAngle"), FText::FromString(AngleAroundPlayerMin.ToString()));
	Args.Add(TEXT("MaxAngle"), FText::FromString(AngleAroundPlayerMax.ToString()));
	Args.Add(TEXT("NumPitches"), FText::FromString(NumPitchVariations.ToString()));
	Args.Add(TEXT("NumYaws"), FText::FromString(NumYawVariations.ToString()));
	return FText::Format(LOCTEXT("CircleAroundDetails", "Circle around by {MinAngle}-{MaxAngle} degrees, {NumPitches} pitches by {NumYaws} yaws"), Args);
}

#undef LOCTEXT_NAMESPACE
