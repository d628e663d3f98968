/*
 * Generates query points in a fan in front of each player's camera. GenerateItems gathers the
 * players, binds and clamps the settings into one plain struct, and prepares a cosine table when
 * distances are measured in 2D. AddPlayerPoints then walks rings, yaws and pitches for one player
 * at a time, adding to a single capped point set that is stored as items at the end. Values given
 * to OverrideValues replace the distance and pitch ranges before clamping.
 */
#include "Game/AI/EnvQuery/EnvQueryGenerator_CameraArc.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "Game/Player/PlayerCharacter.h"

#include <limits>

#define LOCTEXT_NAMESPACE "EnvQueryGenerator"

namespace
{
// The settings after clamping, read once per query. Angles are in degrees; AddPlayerPoints relies
// on each count being at least 1 and each maximum being no less than its minimum.
struct FCameraArcSettings
{
	float MinPitch;
	float MaxPitch;
	int32 NumPitches;
	float MinRadius;
	float MaxRadius;
	int32 NumRadii;
	int32 BaseYaws;
	int32 ExtraYaws;
	bool bUse2D;
	bool bUseFixedHeight;
	float FixedHeight;
};

void AddPlayerPoints(const FCameraArcSettings& S, const APlayerCharacter& Player, const TArray<float>& PitchCosines, FEnvQueryGeneratedPoints& Out)
{
	FVector CameraLocation;
	FRotator CameraRotation;
	Player.GetCameraTransform(CameraLocation, CameraRotation);
	const FVector Origin = Player.GetActorLocation();
	// Only the camera's heading steers the fan; looking up or down does not tilt it. Points are
	// laid around the actor's location, not the camera's.
	CameraRotation.Pitch = 0.f;
	FVector Forward = CameraRotation.Vector();
	if (Forward.SizeSquared() > 1e-8f)
	{
		Forward.Normalize();
	}
	// The pitch axis of the un-yawed view: directions far to the side are lifted less.
	const FVector PitchAxis = Forward ^ FVector::UpVector;
	// Without a camera the field of view reads -1 and the fan runs mirrored, as it always has.
	const float Spread = Player.GetCameraFOV() - 10.f;
	// A single row or ring gets step 0, which avoids dividing by zero and uses the minimum.
	// Pitches 10 to 40 in 3 rows step by 15 (10, 25, 40); radii 2000 to 3000 in 3 rings step by
	// 500.
	const float PitchStep = S.NumPitches > 1 ? (S.MaxPitch - S.MinPitch) / (S.NumPitches - 1) : 0.f;
	const float RadiusStep = S.NumRadii > 1 ? (S.MaxRadius - S.MinRadius) / (S.NumRadii - 1) : 0.f;
	for (int32 Ring = 0; Ring < S.NumRadii && !Out.IsFull(); ++Ring)
	{
		const float Radius = S.MinRadius + Ring * RadiusStep;
		// Widened to 64 bits because ring times extra yaws can pass 32. With 8 base and 2 extra
		// yaws, the rings get 8, 10 and 12.
		const int64 NumYaws = int64(S.BaseYaws) + int64(Ring) * S.ExtraYaws;
		// The yaws include both edges: a field of view of 90 gives a spread of 80, and 8 yaws then
		// run from -40 to 40 in steps of about 11.4.
		const float YawStep = NumYaws > 1 ? Spread / float(NumYaws - 1) : 0.f;
		for (int64 YawIndex = 0; YawIndex < NumYaws && !Out.IsFull(); ++YawIndex)
		{
			const FVector Yawed = Forward.RotateAngleAxis(-Spread * 0.5f + YawIndex * YawStep, FVector::UpVector);
			for (int32 PitchIndex = 0; PitchIndex < S.NumPitches; ++PitchIndex)
			{
				const FVector Dir = Yawed.RotateAngleAxis(S.MinPitch + PitchIndex * PitchStep, PitchAxis);
				// In 2D mode the ray is lengthened so that its ground distance, straight ahead,
				// equals the radius: at radius 2000 and pitch 60 the cosine is 0.5, so the ray is
				// 4000 long and covers 2000 on the ground.
				const float Scale = Radius / (S.bUse2D ? PitchCosines[PitchIndex] : 1.f);
				// A fixed height replaces only the vertical offset from the player. Pitch still
				// shortens the ground distance unless 2D mode is on: radius 2000 at pitch 60 lands
				// 1000 ahead.
				const FVector Point(Origin.X + Dir.X * Scale, Origin.Y + Dir.Y * Scale, Origin.Z + (S.bUseFixedHeight ? S.FixedHeight : Dir.Z * Scale));
				// The innermost loop needs no IsFull test because Add refuses at the cap. Points
				// already added are kept.
				if (!Out.Add(Point))
				{
					return;
				}
			}
		}
	}
}
} // namespace

// These defaults give 3 rings of 8 yaws and 3 pitches, so 72 points for each player.
UEnvQueryGenerator_CameraArc::UEnvQueryGenerator_CameraArc()
	: MinPitchAngle(10.f)
	, MaxPitchAngle(40.f)
	, NumPitchAngles(3)
	, MinRadialDistance(2000.f)
	, MaxRadialDistance(3000.f)
	, NumRadialDistances(3)
	, BaseNumYawAngles(8)
	, NumExtraYawAnglesPerSuccessiveRadius(0)
	, Use2DRadialDistances(false)
	, UseFixedHeight(false)
	, FixedHeight(0.f)
{
	// Must be a location type, because the points are stored through AddItemLocation.
	ItemType = UEnvQueryItemType_Point::StaticClass();
}

// Kept unclamped, distances first and then pitches; GenerateItems clamps them. The four are
// replaced together, so the caller must supply them all.
void UEnvQueryGenerator_CameraArc::OverrideValues(float InMinRadialDistance, float InMaxRadialDistance, float InMinPitchAngle, float InMaxPitchAngle)
{
	OverrideMinRadialDistance = InMinRadialDistance;
	OverrideMaxRadialDistance = InMaxRadialDistance;
	OverrideMinPitchAngle = InMinPitchAngle;
	OverrideMaxPitchAngle = InMaxPitchAngle;
	bOverrideValues = true;
}

void UEnvQueryGenerator_CameraArc::BindDataToDataProviders(FEnvQueryInstance& QueryInstance) const
{
	// A new setting that GenerateItems reads must be added to this list too, or a data-bound value
	// would be read unbound.
	FEnvQueryGeneratedPoints::BindAll(QueryInstance, {&MinPitchAngle, &MaxPitchAngle, &NumPitchAngles, &MinRadialDistance, &MaxRadialDistance, &NumRadialDistances,
		&BaseNumYawAngles, &NumExtraYawAnglesPerSuccessiveRadius, &Use2DRadialDistances, &UseFixedHeight, &FixedHeight});
}

void UEnvQueryGenerator_CameraArc::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	TArray<AActor*> Actors;
	QueryInstance.PrepareContext(PlayerActor, Actors);
	TArray<const APlayerCharacter*> Players;
	for (const AActor* Actor : Actors)
	{
		// The context may supply other actors; those that are not live player characters are
		// dropped.
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Actor);
		if (IsValid(Player))
		{
			Players.Add(Player);
		}
	}
	if (Players.Num() == 0)
	{
		return;
	}
	BindDataToDataProviders(QueryInstance);
	FCameraArcSettings S;
	// Stays below 90 degrees because 2D mode divides by the cosine, which reaches 0 there. At 89.9
	// a ray is lengthened about 573 times.
	S.MinPitch = FMath::Clamp(bOverrideValues ? OverrideMinPitchAngle : MinPitchAngle.GetValue(), 0.f, 89.9f);
	// The minimum is the lower bound here, so it must be clamped first. A minimum of 50 with a
	// maximum of 30 puts every row at 50.
	S.MaxPitch = FMath::Clamp(bOverrideValues ? OverrideMaxPitchAngle : MaxPitchAngle.GetValue(), S.MinPitch, 89.9f);
	// Capped before the cosine table is sized: the points are capped anyway.
	S.NumPitches = FMath::Clamp(NumPitchAngles.GetValue(), 1, FEnvQueryGeneratedPoints::MaxItems);
	S.MinRadius = FMath::Clamp(bOverrideValues ? OverrideMinRadialDistance : MinRadialDistance.GetValue(), 0.f, std::numeric_limits<float>::max());
	S.MaxRadius = FMath::Clamp(bOverrideValues ? OverrideMaxRadialDistance : MaxRadialDistance.GetValue(), S.MinRadius, std::numeric_limits<float>::max());
	// Ring and yaw counts get no upper limit, since the loops over them stop once the point set is
	// full.
	S.NumRadii = FMath::Max(NumRadialDistances.GetValue(), 1);
	S.BaseYaws = FMath::Max(BaseNumYawAngles.GetValue(), 1);
	S.ExtraYaws = FMath::Max(NumExtraYawAnglesPerSuccessiveRadius.GetValue(), 0);
	S.bUse2D = Use2DRadialDistances.GetValue();
	S.bUseFixedHeight = UseFixedHeight.GetValue();
	S.FixedHeight = FixedHeight.GetValue();

	// One cosine per pitch row, as many as there are rows (any number of rows works).
	TArray<float> PitchCosines;
	if (S.bUse2D)
	{
		// Must match the step in AddPlayerPoints, which looks cosines up by pitch index; otherwise
		// a row would be scaled by another row's cosine.
		const float PitchStep = S.NumPitches > 1 ? (S.MaxPitch - S.MinPitch) / (S.NumPitches - 1) : 0.f;
		PitchCosines.SetNumUninitialized(S.NumPitches);
		for (int32 Index = 0; Index < S.NumPitches; ++Index)
		{
			PitchCosines[Index] = FMath::Cos(FMath::DegreesToRadians(S.MinPitch + Index * PitchStep));
		}
	}
	// Only a reservation: content's counts can multiply past int64, so the product is taken in
	// double and the point set caps it anyway.
	const double Radii = S.NumRadii;
	// The extra yaws form an arithmetic series over the rings. With 3 pitches, 3 rings, 8 base and
	// 2 extra yaws: 3 * (24 + 6) = 90, the same as 3 * (8 + 10 + 12).
	const double PerPlayer = double(S.NumPitches) * (Radii * S.BaseYaws + double(S.ExtraYaws) * Radii * (Radii - 1) / 2);
	// Capped while still a double, so the cast to int64 below cannot overflow.
	const double Expected = FMath::Min(PerPlayer * Players.Num(), double(FEnvQueryGeneratedPoints::MaxItems));
	FEnvQueryGeneratedPoints Points(*this, static_cast<int64>(Expected));
	// All players share one cap, so earlier players take the room first and later ones may get few
	// points or none.
	for (const APlayerCharacter* Player : Players)
	{
		AddPlayerPoints(S, *Player, PitchCosines, Points);
	}
	Points.Store(QueryInstance);
}

FText UEnvQueryGenerator_CameraArc::GetDescriptionTitle() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Title"), Super::GetDescriptionTitle());
	Args.Add(TEXT("Context"), UEnvQueryTypes::DescribeContext(PlayerActor));
	return FText::Format(LOCTEXT("CameraArcTitle", "{Title}: generate in front of {Context}'s camera"), Args);
}

// Shows the base yaw count only; extra yaws on farther rings are not mentioned. The default
// settings read "8 across by 3 up by 3 back".
FText UEnvQueryGenerator_CameraArc::GetDescriptionDetails() const
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Yaw"), FText::FromString(BaseNumYawAngles.ToString()));
	Args.Add(TEXT("Pitch"), FText::FromString(NumPitchAngles.ToString()));
	Args.Add(TEXT("Distance"), FText::FromString(NumRadialDistances.ToString()));
	return FText::Format(LOCTEXT("CameraArcDetails", "{Yaw} across by {Pitch} up by {Distance} back"), Args);
}

#undef LOCTEXT_NAMESPACE
