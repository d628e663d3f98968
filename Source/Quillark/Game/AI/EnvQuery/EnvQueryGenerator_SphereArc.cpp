/*
 * Places points on part of a sphere around each centre, facing each arc actor. GenerateItems
 * gathers the two contexts, binds the settings and clamps them into one FSphereArcSettings, then
 * hands each centre and arc pair to AddPairPoints. That function works out the pitch, yaw and
 * radius steps for the pair and adds points to a shared list until it is full. Binding has to come
 * before the settings are read, and Store after the last pair.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_SphereArc.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "GameFramework/Actor.h"

#include <limits>

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

namespace
{
// The settings of one query, read once after binding and clamped (never written back).
struct FSphereArcSettings
{
	bool bUseMaxDeltaPitch;
	float MaxDeltaPitch;
	float MaxDeltaYaw;
	int32 NumRows;
	int32 NumColumns;
	bool bUseCustomRadius;
	float RadiusMin;
	float RadiusMax;
	int32 NumRadii;
	bool bUseAbsolutePitch;
	float AbsolutePitchMin;
	float AbsolutePitchMax;
};

// Expects settings already clamped by GenerateItems: counts of at least 1 and no minimum above its
// maximum. Adds nothing when the two locations are the same.
void AddPairPoints(const FSphereArcSettings& S, const FVector& Centre, const FVector& Arc, FEnvQueryGeneratedPoints& Out)
{
	const FVector ToArc = Arc - Centre;
	if (ToArc.IsZero())
	{
		return;
	}
	const FVector Dir = ToArc.GetSafeNormal();
	// Not normalised: a direction near the vertical pitches by less (the engine's rotation rule).
	const FVector PitchAxis = Dir ^ FVector::UpVector;
	float Low = -89.f;
	float High = 89.f;
	if (S.bUseMaxDeltaPitch)
	{
		const float Pitch = Dir.ToOrientationRotator().Pitch;
		// An arc 10 degrees above the centre with MaxDeltaPitch 20 gives -10 to 30, so five rows
		// lie at -10, 0, 10, 20 and 30.
		Low = FMath::Max(Pitch - S.MaxDeltaPitch, -89.f);
		High = FMath::Min(Pitch + S.MaxDeltaPitch, 89.f);
	}
	if (S.bUseAbsolutePitch)
	{
		Low = FMath::Max(Low, S.AbsolutePitchMin);
		High = FMath::Min(High, S.AbsolutePitchMax);
	}
	if (Low > High)
	{
		// The two ranges can miss each other: 60 to 89 around the direction against an absolute 1
		// to 45 leaves Low at 60 and High at 45, so all rows share 52.5.
		Low = High = (Low + High) * 0.5f;
	}
	const FVector Heading = Dir.GetSafeNormal2D();
	// A single custom radius takes the middle of the range, 2000 for 1000 to 3000, while three
	// radii give 1000, 2000 and 3000.
	const float StartRadius = S.bUseCustomRadius ? (S.NumRadii == 1 ? (S.RadiusMin + S.RadiusMax) * 0.5f : S.RadiusMin) : ToArc.Size();
	const float PitchStep = S.NumRows > 1 ? (High - Low) / (S.NumRows - 1) : 0.f;
	// The default 30 degrees each way over 16 columns makes steps of 60 / 15 = 4. At 180 each way
	// the first and last columns meet.
	const float YawStep = S.NumColumns > 1 ? 2.f * S.MaxDeltaYaw / (S.NumColumns - 1) : 0.f;
	const float RadiusStep = S.NumRadii > 1 ? (S.RadiusMax - S.RadiusMin) / (S.NumRadii - 1) : 0.f;
	for (int32 Row = 0; Row < S.NumRows && !Out.IsFull(); ++Row)
	{
		const float Pitch = S.NumRows > 1 ? Low + Row * PitchStep : (Low + High) * 0.5f;
		FVector Column = Heading.RotateAngleAxis(Pitch, PitchAxis);
		// A lone column stays on the heading instead of starting at -MaxDeltaYaw.
		if (S.NumColumns >= 2)
		{
			Column = Column.RotateAngleAxis(-S.MaxDeltaYaw, FVector::UpVector);
		}
		for (int32 Col = 0; Col < S.NumColumns && !Out.IsFull(); ++Col)
		{
			for (int32 Ring = 0; Ring < S.NumRadii && Out.Add(Centre + Column * (StartRadius + Ring * RadiusStep)); ++Ring)
			{
			}
			// Each column turns the previous one, so the fan runs from -MaxDeltaYaw to +MaxDeltaYaw.
			Column = Column.RotateAngleAxis(YawStep, FVector::UpVector);
		}
	}
}
} // namespace

UEnvQueryGenerator_SphereArc::UEnvQueryGenerator_SphereArc()
	: UseMaxDeltaPitch(true)
	, MaxDeltaPitch(20.f)
	, MaxDeltaYaw(30.f)
	, NumRows(5)
	, NumColumns(16)
	, UseCustomRadius(false)
	, CustomRadiusMin(1000.f)
	, CustomRadiusMax(3000.f)
	, NumRadii(1)
	, UseAbsolutePitchRange(false)
	, AbsolutePitchMin(0.f)
	, AbsolutePitchMax(45.f)
{
	ItemType = UEnvQueryItemType_Point::StaticClass();
}

void UEnvQueryGenerator_SphereArc::BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const
{
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&UseMaxDeltaPitch, &MaxDeltaPitch, &MaxDeltaYaw, &NumRows, &NumColumns, &UseCustomRadius, &CustomRadiusMin,
		&CustomRadiusMax, &NumRadii, &UseAbsolutePitchRange, &AbsolutePitchMin, &AbsolutePitchMax});
}

void UEnvQueryGenerator_SphereArc::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<AActor*> CentreActors;
	TArray<FVector> Centres;
	TArray<AActor*> ArcActors;
	QueryInstance.PrepareContext(SphereCentre, CentreActors);
	QueryInstance.PrepareContext(SphereCentre, Centres);
	QueryInstance.PrepareContext(ArcCentre, ArcActors);
	if (CentreActors.Num() > 0)
	{
		// Actor locations replace those read from the same context; without the reset both sets
		// would be used.
		Centres.Reset();
		for (const AActor* Actor : CentreActors)
		{
			Centres.Add(Actor->GetActorLocation());
		}
	}
	if (Centres.Num() == 0 || ArcActors.Num() == 0)
	{
		return;
	}
	BindDataToDataProviders(QueryInstance);
	FSphereArcSettings S;
	S.bUseMaxDeltaPitch = UseMaxDeltaPitch.GetValue();
	S.MaxDeltaPitch = FMath::Clamp(MaxDeltaPitch.GetValue(), 0.f, 180.f);
	S.MaxDeltaYaw = FMath::Clamp(MaxDeltaYaw.GetValue(), 0.f, 180.f);
	S.NumRows = FMath::Max(NumRows.GetValue(), 1);
	S.NumColumns = FMath::Max(NumColumns.GetValue(), 1);
	S.bUseCustomRadius = UseCustomRadius.GetValue();
	S.RadiusMin = FMath::Clamp(CustomRadiusMin.GetValue(), 1.f, std::numeric_limits<float>::max());
	// The clamped minimum is the floor here, so it must be set first: 3000 with a maximum of 1000
	// becomes 3000 for both.
	S.RadiusMax = FMath::Clamp(CustomRadiusMax.GetValue(), S.RadiusMin, std::numeric_limits<float>::max());
	// Without a custom range this has to be 1, or AddPairPoints would step outwards from the arc
	// distance by the unused range.
	S.NumRadii = S.bUseCustomRadius ? FMath::Max(NumRadii.GetValue(), 1) : 1;
	S.bUseAbsolutePitch = UseAbsolutePitchRange.GetValue();
	// The lower bound is 1, not -89: an absolute range never reaches below the horizon.
	S.AbsolutePitchMin = FMath::Clamp(AbsolutePitchMin.GetValue(), 1.f, 89.f);
	S.AbsolutePitchMax = FMath::Clamp(AbsolutePitchMax.GetValue(), S.AbsolutePitchMin, 89.f);

	// Widened first so that the product is worked out in 64 bits; the defaults come to 5 * 16 * 1
	// = 80 per pair.
	FEnvQueryGeneratedPoints Points(*this, int64(Centres.Num()) * ArcActors.Num() * S.NumRows * S.NumColumns * S.NumRadii);
	for (const FVector& Centre : Centres)
	{
		for (const AActor* Arc : ArcActors)
		{
			AddPairPoints(S, Centre, Arc->GetActorLocation(), Points);
		}
	}
	Points.Store(QueryInstance);
}

FText UEnvQueryGenerator_SphereArc::GetDescriptionTitle() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Title"), Super::GetDescriptionTitle());
	Args.Add(TEXT("ArcCentre"), UEnvQueryTypes::DescribeContext(ArcCentre));
	return FText::Format(LOCTEXT("SphereArcTitle", "{Title}: generate points around {ArcCentre}"), Args);
}

// Shows the settings as configured, before GenerateItems clamps them.
FText UEnvQueryGenerator_SphereArc::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("SphereCentre"), UEnvQueryTypes::DescribeContext(SphereCentre));
	Args.Add(TEXT("NumColumns"), FText::FromString(NumColumns.ToString()));
	Args.Add(TEXT("NumRows"), FText::FromString(NumRows.ToString()));
	return FText::Format(LOCTEXT("SphereArcDetails", "Relative to {SphereCentre}, {NumColumns} across by {NumRows} up"), Args);
}

#undef LOCTEXT_NAMESPACE
