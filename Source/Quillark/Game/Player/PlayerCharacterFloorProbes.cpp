// The floor probes of every frame: the slope under the character along and across its facing,
// and the ledge drops round it, both asked of the collision world in one frame and read in the next.
#include "Game/Player/PlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGeometryUtil.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Biomes/PlayerEnvironmentTweakables.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// The trace channel of the feet's inverse kinematics.
	constexpr ECollisionChannel IkTraceChannel = static_cast<ECollisionChannel>(31);
	constexpr ECollisionChannel FallbackProbeChannel = static_cast<ECollisionChannel>(21);
	constexpr float SlopeInterpSpeed = 10.f;
	// The slope of the far probe overrides the near one's only when at least this steep.
	constexpr float FarSlopeMinDegrees = 3.f;
	constexpr float SlopeTraceClearance = 35.f;

	ECollisionChannel ProbeChannel()
	{
		if (PlayerEnvironmentTweakables::SlopeFwdTracesUseIkTraceChannel.Get())
		{
			return IkTraceChannel;
		}
		const FCollisionResponseTemplate* Profile = UCollisionProfile::Get()->FindProfile(PlayerCharacterNames::PlayerProfile);
		return Profile != nullptr ? Profile->ObjectType.GetValue() : FallbackProbeChannel;
	}

	// The slope in degrees from one floor point up (positive) or down to another.
	float SlopeBetween(const FVector& From, const FVector& To)
	{
		return FMath::RadiansToDegrees(FMath::Atan2(To.Z - From.Z, FVector::Dist2D(From, To)));
	}
}

void APlayerCharacter::UpdateFloorProbes(float DeltaSeconds)
{
	UWorld* World = GetWorld();
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (World == nullptr || Movement == nullptr || Capsule == nullptr)
	{
		return;
	}
	if (!bProbesPrepared)
	{
		bProbesPrepared = true;
		SlopeQueryParams = FCollisionQueryParams(TEXT("SlopeAngle"), false, this);
	}
	const float Speed = Movement->Velocity.Size2D();
	const bool bVelocityBased = PlayerEnvironmentTweakables::SlopeFwdTracesVelocityBasedActive.Get();
	const float Near = bVelocityBased
		? FMath::Max(PlayerEnvironmentTweakables::SlopeFwdTracesMinDistanceFirst.Get(), Speed * PlayerEnvironmentTweakables::SlopeFwdTracesVelocityBasedTimeFirst.Get())
		: 80.f;
	const float Far = bVelocityBased
		? FMath::Max(PlayerEnvironmentTweakables::SlopeFwdTracesMinDistanceSecond.Get(), Speed * PlayerEnvironmentTweakables::SlopeFwdTracesVelocityBasedTimeSecond.Get())
		: 160.f;
	const float Limit = Movement->GetWalkableFloorAngle();
	const bool bGrounded = Movement->IsMovingOnGround();
	const FHitResult& Floor = Movement->CurrentFloor.HitResult;
	float Forward = 0.f;
	float Right = 0.f;
	if (bGrounded)
	{
		if (Floor.bBlockingHit)
		{
			const FRotator Slopes = UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(Floor.ImpactNormal, GetActorRotation());
			Forward = FMath::Clamp(Slopes.Pitch, -Limit, Limit);
			Right = FMath::Clamp(Slopes.Roll, -Limit, Limit);
		}
		if (PlayerEnvironmentTweakables::SlopeFwdTracesActive.Get())
		{
			ReadSlopeTraces(Limit, Forward);
			AskSlopeTraces(Near, Far, Limit);
		}
	}
	SlopeForward = Forward;
	SlopeRight = Right;
	FCurrentPlayerStatus& Status = CurrentPlayerStatus;
	Status.SlopeAngleForward = FMath::FInterpTo(Status.SlopeAngleForward, Forward, DeltaSeconds, SlopeInterpSpeed);
	Status.SlopeAngleRight = FMath::FInterpTo(Status.SlopeAngleRight, Right, DeltaSeconds, SlopeInterpSpeed);

	// The slopes above feed the pose every machine plays (and so where its shots leave the gun);
	// the drops round the character are read only by the camera that follows this machine's own
	// player, so another machine's player is not probed for them.
	if ((bUpdateLedgesOnlyOnGround && !bGrounded) || !IsOwnedLocally())
	{
		LedgeDropQuery.ClearData();
		return;
	}
	FLedgeDropQueryParams Params;
	Params.SectionCount = LedgeDropSectionCount;
	Params.ArcAngle = LedgeDropArcAngle;
	Params.BaseYaw = GetActorRotation().Yaw;
	Params.CapsuleRadius = Capsule->GetScaledCapsuleRadius();
	Params.CapsuleHalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	Params.MinDistance = LedgeDropMinDistance;
	Params.MaxDistance = LedgeDropMaxDistance;
	Params.HeightTraceLength = LedgeDropHeightTraceLength;
	Params.StepHeight = Movement->MaxStepHeight;
	Params.WalkableFloorAngle = Limit;
	Params.IgnoredActor = this;
	UCorvainGeometryUtil::FindLedgeDrops(World, GetActorLocation(), Params, LedgeDropQuery, LedgeDrops, Floor.bBlockingHit ? &Floor : nullptr);
}

void APlayerCharacter::ReadSlopeTraces(float Limit, float& InOutForward)
{
	if (!bSlopeTracesPending)
	{
		return;
	}
	bSlopeTracesPending = false;
	FVector Points[3];
	for (int32 Index = 0; Index < 3; ++Index)
	{
		if (!GetWorld()->QueryTraceData(SlopeTraces[Index], SlopeResult) || SlopeResult.OutHits.Num() == 0
			|| !SlopeResult.OutHits[0].bBlockingHit)
		{
			return;
		}
		Points[Index] = SlopeResult.OutHits[0].ImpactPoint;
	}
	const float NearSlope = FMath::Clamp(SlopeBetween(Points[0], Points[1]), -Limit, Limit);
	const float FarSlope = FMath::Clamp(SlopeBetween(Points[0], Points[2]), -Limit, Limit);
	InOutForward = NearSlope;
	if (FMath::Sign(NearSlope) != FMath::Sign(FarSlope))
	{
		InOutForward = FMath::Abs(FarSlope) >= FarSlopeMinDegrees ? FarSlope : 0.f;
	}
}

void APlayerCharacter::AskSlopeTraces(float Near, float Far, float Limit)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const FVector FloorPoint = Movement->CurrentFloor.HitResult.bBlockingHit ? Movement->CurrentFloor.HitResult.ImpactPoint
																			 : GetActorLocation() - FVector(0.f, 0.f, GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
	const FVector Ahead = FRotator(0.f, GetActorRotation().Yaw, 0.f).Vector();
	const float Distances[3] = {0.f, Near, Far};
	const float Tangent = FMath::Tan(FMath::DegreesToRadians(Limit));
	const ECollisionChannel Channel = ProbeChannel();
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const float Height = Tangent * Distances[Index] + SlopeTraceClearance;
		const FVector Start = FloorPoint + Ahead * Distances[Index] + FVector(0.f, 0.f, Height);
		SlopeTraces[Index] = GetWorld()->AsyncLineTraceByChannel(EAsyncTraceType::Single, Start, Start - FVector(0.f, 0.f, 2.f * Height), Channel, SlopeQueryParams);
	}
	bSlopeTracesPending = true;
}
