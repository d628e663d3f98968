/*
 * Builds a ring of points around the line from each centre actor to each target. GenerateItems
 * binds the settings before it reads and clamps them, tilts the line by the cone angle to get the
 * first point, then turns that offset round the line for the rest. The pairs share one point list,
 * stored once at the end, and a pair with no direction is skipped.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCone3D.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "GameFramework/Actor.h"

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

UEnvQueryGenerator_ZRNCone3D::UEnvQueryGenerator_ZRNCone3D()
	: Angle(20.f)
	, Distance(1000.f)
	, NumPoints(12)
	, ReverseDirection(false)
	, Direction2D(false)
{
	ItemType = UEnvQueryItemType_Point::StaticClass();
}

void UEnvQueryGenerator_ZRNCone3D::BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const
{
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&Angle, &Distance, &NumPoints, &ReverseDirection, &Direction2D});
}

void UEnvQueryGenerator_ZRNCone3D::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<AActor*> Centres;
	TArray<FVector> Targets;
	if (!QueryInstance.PrepareContext(ConeCentre, Centres) || !QueryInstance.PrepareContext(ConeTarget, Targets))
	{
		return;
	}
	BindDataToDataProviders(QueryInstance);
	const float ConeAngle = FMath::Clamp(Angle.GetValue(), 0.f, 89.f);
	const float ConeDistance = FMath::Max(Distance.GetValue(), 0.f);
	// At least three points, and a single ring never asks for more than the item limit.
	const int32 Count = FMath::Clamp(NumPoints.GetValue(), 3, FEnvQueryGeneratedPoints::MaxItems);
	const bool bReverse = ReverseDirection.GetValue();
	const bool b2D = Direction2D.GetValue();
	// Twelve points are 30 degrees apart.
	const float StepDegrees = FMath::RadiansToDegrees(2.f * PI / Count);
	FEnvQueryGeneratedPoints Points(*this, int64(Count) * Centres.Num() * Targets.Num());
	for (const AActor* CentreActor : Centres)
	{
		const FVector Centre = CentreActor->GetActorLocation();
		for (const FVector& Target : Targets)
		{
			FVector Dir = Target - Centre;
			if (b2D)
			{
				Dir.Z = 0.f;
			}
			// Tested after flattening, so with Direction2D a target straight above or below its
			// centre is skipped too.
			if (Dir.IsZero())
			{
				continue;
			}
			Dir = (bReverse ? -Dir : Dir).GetSafeNormal();
			// Not normalised: a steep line tilts by less.
			FVector Offset = Dir.RotateAngleAxis(ConeAngle, Dir ^ FVector::UpVector) * ConeDistance;
			// For a level line, 20 degrees and 1000 units put this point about 940 along the line
			// and 342 above it.
			Points.Add(Centre + Offset);
			for (int32 Index = 1; Index < Count && !Points.IsFull(); ++Index)
			{
				// Each turn starts from the previous offset, so Dir must have unit length or the
				// ring would change shape as it goes.
				Offset = Offset.RotateAngleAxis(StepDegrees, Dir);
				Points.Add(Centre + Offset);
			}
		}
	}
	Points.Store(QueryInstance);
}

FText UEnvQueryGenerator_ZRNCone3D::GetDescriptionTitle() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Title"), Super::GetDescriptionTitle());
	Args.Add(TEXT("ConeCentre"), UEnvQueryTypes::DescribeContext(ConeCentre));
	return FText::Format(LOCTEXT("ConeTitle", "{Title}: generate points in a cone from {ConeCentre}"), Args);
}

FText UEnvQueryGenerator_ZRNCone3D::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("ConeTarget"), UEnvQueryTypes::DescribeContext(ConeTarget));
	Args.Add(TEXT("NumPoints"), FText::FromString(NumPoints.ToString()));
	Args.Add(TEXT("Distance"), FText::FromString(Distance.ToString()));
	Args.Add(TEXT("Angle"), FText::FromString(Angle.ToString()));
	return FText::Format(LOCTEXT("ConeDetails", "Aimed towards {ConeTarget}, {NumPoints} points at distance {Distance} and angle {Angle}"), Args);
}

#undef LOCTEXT_NAMESPACE
