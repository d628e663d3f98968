/*
 * Fills concentric spheres around each centre with points at even pitch and yaw steps.
 * GenerateItems binds the settings, gives up if they cannot form a sphere, then builds one
 * direction per ring and yaw and places it at each radius around each centre. Centres are the
 * innermost loop, so a list that fills up early tends to lose the lower rings rather than whole
 * centres.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNSphere.h"

#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

// The defaults give 8 * 8 * 3 = 192 points per centre, with the querier as the centre.
UEnvQueryGenerator_ZRNSphere::UEnvQueryGenerator_ZRNSphere()
	: InnerRadius(300.f)
	, OuterRadius(1000.f)
	, NumberOfSpheres(3)
	, PitchesPerSphere(8)
	, PointsPerPitch(8)
{
	ItemType = UEnvQueryItemType_Point::StaticClass();
	Center = UEnvQueryContext_Querier::StaticClass();
}

void UEnvQueryGenerator_ZRNSphere::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<FVector> Centres;
	if (!QueryInstance.PrepareContext(Center, Centres))
	{
		return;
	}
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&InnerRadius, &OuterRadius, &NumberOfSpheres, &PitchesPerSphere, &PointsPerPitch});
	const float Inner = InnerRadius.GetValue();
	const float Outer = OuterRadius.GetValue();
	const int32 Spheres = NumberOfSpheres.GetValue();
	const int32 Rings = PitchesPerSphere.GetValue();
	const int32 Yaws = PointsPerPitch.GetValue();
	// Bad settings are rejected, not clamped, and !(Outer > 0) also catches an outer radius that
	// is NaN. An inner radius of 0 is allowed; with several spheres it puts the innermost points
	// on the centre.
	if (Inner < 0.f || !(Outer > 0.f) || Outer < Inner || Spheres <= 0 || Rings <= 0 || Yaws <= 0)
	{
		return;
	}
	// One more step than rings keeps both poles out: 8 rings step by 20 degrees, from 70 above the
	// horizon to 70 below. Adding in float avoids integer overflow for a huge ring count.
	const float PitchStep = 180.f / (float(Rings) + 1.f);
	const float YawStep = 360.f / float(Yaws);
	const float RadiusStep = Spheres > 1 ? (Outer - Inner) / float(Spheres - 1) : 0.f;
	// A single sphere takes the middle, 650 for 300 to 1000, while three use 300, 650 and 1000.
	const float FirstRadius = Spheres > 1 ? Inner : (Inner + Outer) * 0.5f;
	FEnvQueryGeneratedPoints Points(*this, int64(Rings) * Yaws * Spheres * Centres.Num());
	for (int32 Ring = 1; Ring <= Rings && !Points.IsFull(); ++Ring)
	{
		// A negative elevation about +Y points up: the first ring is the one nearest the top.
		const FVector RingDir = FVector::ForwardVector.RotateAngleAxis(-90.f + Ring * PitchStep, FVector::RightVector);
		for (int32 Yaw = 0; Yaw < Yaws && !Points.IsFull(); ++Yaw)
		{
			const FVector Dir = RingDir.RotateAngleAxis(Yaw * YawStep, FVector::UpVector);
			for (int32 Sphere = 0; Sphere < Spheres && !Points.IsFull(); ++Sphere)
			{
				const float Radius = FirstRadius + Sphere * RadiusStep;
				for (int32 Index = 0; Index < Centres.Num() && Points.Add(Centres[Index] + Dir * Radius); ++Index)
				{
				}
			}
		}
	}
	Points.Store(QueryInstance);
}

FText UEnvQueryGenerator_ZRNSphere::GetDescriptionTitle() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("DescriptionTitle"), Super::GetDescriptionTitle());
	Args.Add(TEXT("DescribeContext"), UEnvQueryTypes::DescribeContext(Center));
	return FText::Format(LOCTEXT("SphereTitle", "{DescriptionTitle}: generate items around {DescribeContext}"), Args);
}

FText UEnvQueryGenerator_ZRNSphere::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("InnerRadius"), FText::FromString(InnerRadius.ToString()));
	Args.Add(TEXT("OuterRadius"), FText::FromString(OuterRadius.ToString()));
	Args.Add(TEXT("NumSpheres"), FText::FromString(NumberOfSpheres.ToString()));
	Args.Add(TEXT("PitchesPerSphere"), FText::FromString(PitchesPerSphere.ToString()));
	Args.Add(TEXT("PointsPerPitch"), FText::FromString(PointsPerPitch.ToString()));
	return FText::Format(LOCTEXT("SphereDetails", "radius: {InnerRadius} to {OuterRadius}\nrings: {NumSpheres} x {PitchesPerSphere} x {PointsPerPitch}"), Args);
}

#undef LOCTEXT_NAMESPACE
