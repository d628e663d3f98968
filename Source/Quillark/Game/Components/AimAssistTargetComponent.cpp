/*
 * Gives aim assist something to measure against: a vertical axis with a capsule around it, and the
 * nearest point on a real collision body. Begin play settles the body first, then hands the target
 * to the aim assist of each player controller in the world; end play takes it out again. The
 * capsule queries share one segment-to-segment computation and need no body, while the body
 * queries use AssistSkeleton or AssistBody and fail without one. A short override can stand in for
 * the target's own settings until UpdateOverrideTimer has counted it down.
 */
#include "Game/Components/AimAssistTargetComponent.h"

#include "Components/ArrowComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EngineUtils.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Player/CorvainPlayerController.h"

namespace AimAssistTargetImpl
{
	constexpr float OverrideDuration = 0.1f;
	// An override ends at this remainder rather than at exact zero, so rounding left by repeated
	// subtraction can't keep it in force for another frame.
	constexpr float OverrideRunning = 1e-4f;

	// A unit vector stays as it is; a vector too short to have a direction gives none.
	FVector SafeNormal(const FVector& V)
	{
		const float SizeSquared = V.SizeSquared();
		if (SizeSquared == 1.f)
		{
			return V;
		}
		return SizeSquared < 1e-8f ? FVector::ZeroVector : V * (1.f / FMath::Sqrt(SizeSquared));
	}

	template <typename FVisit>
	void ForEachAimAssist(const UWorld* World, FVisit Visit)
	{
		for (TActorIterator<ACorvainPlayerController> It(World); It; ++It)
		{
			if (UAimAssistComponent* AimAssist = It->GetAimAssistComponent(); IsValid(AimAssist))
			{
				Visit(*AimAssist);
			}
		}
	}
}

UAimAssistTargetComponent::UAimAssistTargetComponent()
	: UAimAssistTargetComponent(true)
{
}

UAimAssistTargetComponent::UAimAssistTargetComponent(bool bInIsAimAssistable)
	: bIsAimAssistable(bInIsAimAssistable)
{
	PrimaryComponentTick.bCanEverTick = false;
	// Replicated so that it has a network id: a client's chosen target travels to the host by it.
	SetIsReplicatedByDefault(true);
}

void UAimAssistTargetComponent::OnRegister()
{
	Super::OnRegister();
}

bool UAimAssistTargetComponent::IsAimAssistable() const
{
	return OverrideTimer > AimAssistTargetImpl::OverrideRunning ? OverrideSettings.bEnableAimAssist : bIsAimAssistable;
}

float UAimAssistTargetComponent::GetFrictionMultiplier() const
{
	return OverrideTimer > AimAssistTargetImpl::OverrideRunning ? OverrideSettings.FrictionMultiplier : AimAssistFrictionMultiplier;
}

float UAimAssistTargetComponent::GetMagnetismMultiplier() const
{
	return OverrideTimer > AimAssistTargetImpl::OverrideRunning ? OverrideSettings.MagnetismMultiplier : AimAssistMagnetismMultiplier;
}

// Replaces the whole set and restarts the 0.1 s instead of adding to it. FAimAssistSettings starts
// with bEnableAimAssist false, so a caller that fills in just the multipliers also turns
// assistance off.
void UAimAssistTargetComponent::OverrideAimAssistSettings(const FAimAssistSettings& InOverrideSettings)
{
	OverrideSettings = InOverrideSettings;
	OverrideTimer = AimAssistTargetImpl::OverrideDuration;
}

void UAimAssistTargetComponent::UpdateOverrideTimer(float DeltaTime)
{
	// With frames of 0.016 s, six calls leave 0.004 s and the override still holds; the seventh
	// gives -0.012 s and ends it, and the next call settles the timer at 0.
	OverrideTimer = OverrideTimer > 0.f ? OverrideTimer - DeltaTime : 0.f;
}

void UAimAssistTargetComponent::ChangeAssistBody(UPrimitiveComponent* NewTarget)
{
	SetBody(NewTarget);
}

void UAimAssistTargetComponent::SetBody(UPrimitiveComponent* Body)
{
	// Both pointers change together because GetClosestPointOnBody tries AssistSkeleton first: a
	// stale skeleton would win over the new body. The cast gives null for other primitives and for
	// a null body.
	AssistBody = Body;
	AssistSkeleton = Cast<USkeletalMeshComponent>(Body);
}

bool UAimAssistTargetComponent::IsBodyValidForAssist(UPrimitiveComponent* Body)
{
	// Rests on the engine's enum order: NoCollision and QueryOnly come first and are refused,
	// PhysicsOnly and QueryAndPhysics pass.
	return IsValid(Body) && !Body->IsA<UArrowComponent>() && Body->GetCollisionEnabled() > ECollisionEnabled::QueryOnly;
}

void UAimAssistTargetComponent::BeginPlay()
{
	Super::BeginPlay();
	// Must precede registration, so that the aim assist receives a target whose body is already
	// settled.
	ResolveAssistBody();
	AimAssistTargetImpl::ForEachAimAssist(GetWorld(), [this](UAimAssistComponent& AimAssist) { AimAssist.RegisterAimAssistTarget(this); });
}

void UAimAssistTargetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	const UWorld* World = GetWorld();
	if (!IsValid(World))
	{
		return;
	}
	AimAssistTargetImpl::ForEachAimAssist(World, [this](UAimAssistComponent& AimAssist) { AimAssist.UnregisterAimAssistTarget(this); });
}

/*
 * The body is the one set before play; else the parent when it has physics collision; else the
 * first skeletal mesh with physics collision, or the first such primitive; else the parent anyway.
 */
void UAimAssistTargetComponent::ResolveAssistBody()
{
	if (IsValid(AssistBody))
	{
		AssistSkeleton = Cast<USkeletalMeshComponent>(AssistBody);
		return;
	}
	UPrimitiveComponent* Parent = Cast<UPrimitiveComponent>(GetAttachParent());
	if (IsBodyValidForAssist(Parent))
	{
		SetBody(Parent);
		return;
	}
	if (const AActor* Owner = GetOwner())
	{
		for (UActorComponent* Component : Owner->GetComponents())
		{
			UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
			if (!IsBodyValidForAssist(Primitive))
			{
				continue;
			}
			const bool bSkeleton = Primitive->IsA<USkeletalMeshComponent>();
			// For components in the order box, sphere, skeletal mesh, the box is taken, the sphere
			// is passed over because a body is set, and the mesh replaces the box and ends the
			// search.
			if (!IsValid(AssistBody) || bSkeleton)
			{
				SetBody(Primitive);
				if (bSkeleton)
				{
					break;
				}
			}
		}
	}
	if (!IsValid(AssistBody) && IsValid(Parent))
	{
		SetBody(Parent);
	}
}

void UAimAssistTargetComponent::GetAxisSegment(FVector& OutBottom, FVector& OutTop) const
{
	const FVector Location = GetComponentLocation();
	OutBottom = Location - FVector(0.f, 0.f, CapsuleHalfHeight);
	OutTop = Location + FVector(0.f, 0.f, CapsuleHalfHeight);
}

void UAimAssistTargetComponent::GetClosestPointsOfLineAndAxis(const FVector& LineOrigin, const FVector& LineEnd, FVector& OutOnLine, FVector& OutOnAxis) const
{
	FVector Bottom;
	FVector Top;
	GetAxisSegment(Bottom, Top);
	FMath::SegmentDistToSegmentSafe(LineOrigin, LineEnd, Bottom, Top, OutOnLine, OutOnAxis);
}

FVector UAimAssistTargetComponent::CapsulePointFacing(const FVector& OnLine, const FVector& OnAxis, float CapsuleRadius)
{
	// From an axis point (0,0,50) with radius 80, a line point at (200,0,50) gives (80,0,50). A
	// line point at (30,0,50), inside the capsule, gives the same surface point, so the result can
	// lie beyond the line.
	return OnAxis + AimAssistTargetImpl::SafeNormal(OnLine - OnAxis) * CapsuleRadius;
}

float UAimAssistTargetComponent::GetDistanceFromLineToCenter(const FVector& LineOrigin, const FVector& LineEnd) const
{
	FVector OnLine;
	FVector OnAxis;
	GetClosestPointsOfLineAndAxis(LineOrigin, LineEnd, OnLine, OnAxis);
	return FVector::Dist(OnLine, OnAxis);
}

bool UAimAssistTargetComponent::ClosestPointOnCapsuleAgainstLine(const FVector& LineOrigin, const FVector& LineEnd, float CapsuleRadius, FVector& OutClosestPointOnLine, FVector& OutClosestPointOnBody) const
{
	FVector OnAxis;
	GetClosestPointsOfLineAndAxis(LineOrigin, LineEnd, OutClosestPointOnLine, OnAxis);
	OutClosestPointOnBody = CapsulePointFacing(OutClosestPointOnLine, OnAxis, CapsuleRadius);
	return true;
}

bool UAimAssistTargetComponent::GetClosestPointOnBody(const FVector& Point, FVector& ClosestPoint) const
{
	if (IsValid(AssistSkeleton))
	{
		return AssistSkeleton->GetClosestPointOnPhysicsAsset(Point, ClosestPoint);
	}
	if (IsValid(AssistBody))
	{
		// The engine returns a negative distance when there is no collision to measure; 0, as for
		// a point inside the body, counts as success.
		return AssistBody->GetClosestPointOnCollision(Point, ClosestPoint) >= 0.f;
	}
	ClosestPoint = FVector::ZeroVector;
	return false;
}

bool UAimAssistTargetComponent::ClosestPointOnBodyAgainstLine(const FVector& LineOrigin, const FVector& LineDirection, FVector& OutClosestPointOnLine, FVector& OutClosestPointOnBody) const
{
	if (!IsValid(AssistBody))
	{
		OutClosestPointOnLine = FVector::ZeroVector;
		OutClosestPointOnBody = FVector::ZeroVector;
		return false;
	}
	// Takes a direction, unlike the capsule query's end point, and the line runs both ways: from
	// the origin along (1,0,0), a component at (-500,40,0) gives (-500,0,0), behind the start. The
	// body is then searched from that point.
	OutClosestPointOnLine = FMath::ClosestPointOnInfiniteLine(LineOrigin, LineOrigin + LineDirection, GetComponentLocation());
	return GetClosestPointOnBody(OutClosestPointOnLine, OutClosestPointOnBody);
}
