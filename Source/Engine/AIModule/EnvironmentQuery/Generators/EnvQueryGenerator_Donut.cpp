/*
 * Builds rings of points around context locations, then has them projected and stored by the base
 * class. GenerateItems fetches the centres; GenerateRingItems binds the settings, works out radii
 * and angles, and keeps the angles the arc allows. The bisector and arc width are in degrees,
 * while the walk around a ring is in radians.
 */
#include "EnvironmentQuery/Generators/EnvQueryGenerator_Donut.h"

#include "AI/Navigation/NavigationTypes.h"
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/EnvQueryTypes.h"

UEnvQueryGenerator_Donut::UEnvQueryGenerator_Donut()
{
	Center = UEnvQueryContext_Querier::StaticClass();
	// LineTo gets no default; until it is set, the two-point mode yields a yaw of 0.
	ArcDirection.LineFrom = UEnvQueryContext_Querier::StaticClass();
	ArcDirection.Rotation = UEnvQueryContext_Querier::StaticClass();
}

float UEnvQueryGenerator_Donut::GetArcBisectorAngle(FEnvQueryInstance& QueryInstance) const
{
	if (!bDefineArc)
	{
		return 0.f;
	}
	if (ArcDirection.DirMode == EEnvDirection::TwoPoints)
	{
		TArray<FVector> From;
		TArray<FVector> To;
		if (QueryInstance.PrepareContext(ArcDirection.LineFrom, From) && QueryInstance.PrepareContext(ArcDirection.LineTo, To))
		{
			// Height is ignored: from (0, 0) to (0, 100) gives 90 degrees. Locations that coincide
			// in plan have no direction and give 0.
			const FVector Direction = (To[0] - From[0]).GetSafeNormal2D();
			return Direction.IsNearlyZero() ? 0.f : FMath::RadiansToDegrees(FMath::Atan2(Direction.Y, Direction.X));
		}
		return 0.f;
	}
	TArray<FRotator> Rotations;
	return QueryInstance.PrepareContext(ArcDirection.Rotation, Rotations) ? Rotations[0].Yaw : 0.f;
}

bool UEnvQueryGenerator_Donut::IsAngleAllowed(float TestAngleRad, float BisectAngleDeg, float AngleRangeDeg, bool bConstrainAngle) const
{
	if (!bConstrainAngle)
	{
		return true;
	}
	// Wrapping makes the difference the short way round: 350 against a bisector of 10 gives -20,
	// not 340, so a 60 degree arc allows it.
	const float Delta = FRotator::NormalizeAxis(FMath::RadiansToDegrees(TestAngleRad) - BisectAngleDeg);
	// A little slack so the arc's own ends, up to float rounding, stay in.
	return FMath::Abs(Delta) <= AngleRangeDeg * 0.5f + 0.01f;
}

void UEnvQueryGenerator_Donut::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<FVector> Centers;
	if (QueryInstance.PrepareContext(Center, Centers))
	{
		GenerateRingItems(QueryInstance, Centers);
	}
}

void UEnvQueryGenerator_Donut::GenerateRingItems(FEnvQueryInstance& QueryInstance, const TArray<FVector>& Centers, int32 MaxPoints) const
{
	const UObject* Owner = QueryInstance.Owner.Get();
	for (const FAIDataProviderValue* Value : {static_cast<const FAIDataProviderValue*>(&InnerRadius), static_cast<const FAIDataProviderValue*>(&OuterRadius),
			 static_cast<const FAIDataProviderValue*>(&NumberOfRings), static_cast<const FAIDataProviderValue*>(&PointsPerRing), static_cast<const FAIDataProviderValue*>(&ArcAngle)})
	{
		Value->BindData(Owner, QueryInstance.QueryID);
	}
	const float Inner = InnerRadius.GetValue();
	const float Outer = OuterRadius.GetValue();
	// Bounded by MaxPoints too, so sections an arc leaves out cannot make a long walk.
	const int32 Rings = FMath::Min(NumberOfRings.GetValue(), MaxPoints);
	const int32 Points = FMath::Min(PointsPerRing.GetValue(), MaxPoints);
	// Negating the whole condition also turns away a NaN radius, which fails every comparison
	// here.
	if (!(Inner > 0.f && Outer > 0.f && Inner <= Outer && Rings >= 1 && Points >= 1))
	{
		return;
	}
	const float Range = FMath::Clamp(ArcAngle.GetValue(), 0.f, 360.f);
	const float Bisector = GetArcBisectorAngle(QueryInstance);
	const bool bConstrain = bDefineArc && Range < 360.f;
	// 8 points are 45 degrees apart. Radii of 300 to 1000 over 3 rings step by 350: 300, 650,
	// 1000.
	const float AngleStep = 2.f * PI / Points;
	// One ring lies at the inner radius.
	const float RadiusStep = Rings > 1 ? (Outer - Inner) / (Rings - 1) : 0.f;
	TArray<FNavLocation> NavPoints;
	// Multiplied in 64 bits, since rings times points can exceed int32 before the cap applies.
	NavPoints.Reserve(int32(FMath::Min<int64>(int64(Rings) * Points * Centers.Num(), MaxPoints)));
	auto AddAt = [&](float Radius, float Angle) {
		if (IsAngleAllowed(Angle, Bisector, Range, bConstrain))
		{
			// The cap is checked per centre too, as one ring point adds a location for each
			// centre.
			for (int32 Index = 0; Index < Centers.Num() && NavPoints.Num() < MaxPoints; ++Index)
			{
				NavPoints.Add(FNavLocation(Centers[Index] + FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.f)));
			}
		}
	};
	// Sections start on the bisector and span the full circle; the arc only leaves some out. With
	// 8 points, a 90 degree arc keeps three: -45, 0 and 45.
	float SectionAngle = FMath::DegreesToRadians(Bisector);
	if (!bUseSpiralPattern)
	{
		for (int32 Section = 0; Section < Points && NavPoints.Num() < MaxPoints; ++Section, SectionAngle += AngleStep)
		{
			for (int32 Ring = 0; Ring < Rings && NavPoints.Num() < MaxPoints; ++Ring)
			{
				AddAt(Inner + Ring * RadiusStep, SectionAngle);
			}
		}
	}
	else
	{
		float RingOffset = 0.f;
		// Each ring turns on by a fraction of a section: 8 points and 3 rings give offsets of 0,
		// 15 and 30 degrees. SectionAngle is not reset, as a finished ring has made a full turn.
		for (int32 Ring = 0; Ring < Rings && NavPoints.Num() < MaxPoints; ++Ring, RingOffset += AngleStep / Rings)
		{
			for (int32 Section = 0; Section < Points && NavPoints.Num() < MaxPoints; ++Section, SectionAngle += AngleStep)
			{
				AddAt(Inner + Ring * RadiusStep, SectionAngle + RingOffset);
			}
		}
	}
	// Projection edits the list in place, so it must come before storing.
	ProjectAndFilterNavPoints(NavPoints, QueryInstance);
	StoreNavPoints(NavPoints, QueryInstance);
}

FText UEnvQueryGenerator_Donut::GetDescriptionTitle() const
{
	return FText::FromString(FString::Printf(TEXT("%s: generate items around %s"), *Super::GetDescriptionTitle().ToString(), *UEnvQueryTypes::DescribeContext(Center).ToString()));
}

FText UEnvQueryGenerator_Donut::GetDescriptionDetails() const
{
	return FText::FromString(FString::Printf(TEXT("radius: %s to %s, rings: %s, points: %s"), *InnerRadius.ToString(), *OuterRadius.ToString(),
		*NumberOfRings.ToString(), *PointsPerRing.ToString()));
}
