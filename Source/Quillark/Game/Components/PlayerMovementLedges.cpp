// The player at the edge of a floor: without stick input it stops there (announced by
// OnLedgeMove), with input it walks off unless the stick points along the edge; a falling player
// that pushes at a ledge within the step height is stepped onto it. Every geometric test that
// cannot be evaluated answers conservatively: stop, stay, no step-up.

#include "Game/Components/PlayerMovementComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerCharacter.h"

namespace PlayerMovementLedgesImpl
{
	// The project's wall trace channel ("WallTrace").
	constexpr ECollisionChannel WallTraceChannel = ECC_GameTraceChannel8;
	// Depth below the floor plane at which the wall trace runs, so that it meets the face under
	// the lip and not the walkable surface.
	constexpr float WallTraceDepth = 5.f;
	const FName ImmobilizedTagName(TEXT("Status.Immobilized"));
	const FName FindAdjacentWallTag(TEXT("FindAdjacentWallToFloor"));

	// Drops Z and normalises. A vector with almost no horizontal part gives zero, which
	// AngleDegrees then reads as 90 degrees from everything.
	FVector Direction2D(const FVector& V)
	{
		const FVector Flat(V.X, V.Y, 0.f);
		const float SizeSquared = Flat.SizeSquared();
		return SizeSquared < 1e-16f ? FVector::ZeroVector : Flat / FMath::Sqrt(SizeSquared);
	}

	float AngleDegrees(const FVector& A, const FVector& B)
	{
		return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(A | B, -1.f, 1.f)));
	}

	bool IsLivePlayer(const APlayerCharacter* Player)
	{
		return IsValid(Player) && !Player->IsPendingKillPending();
	}
}

float UPlayerMovementComponent::GetLedgePerchRadius() const
{
	const UCapsuleComponent* Capsule = CharacterOwner != nullptr ? CharacterOwner->GetCapsuleComponent() : nullptr;
	if (Capsule == nullptr)
	{
		return 0.f;
	}
	const FVector Scale = Capsule->GetComponentScale();
	// The smaller horizontal scale is used. A scaled radius of 34 with a threshold of 15 leaves
	// 19, and a threshold above the radius leaves 0.
	return FMath::Max(0.f, Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y) - GetPerchRadiusThreshold());
}

bool UPlayerMovementComponent::HasLedgeInput() const
{
	return GetLastInputVector().Size2D() >= PlayerMovementTweakables::LedgesInputThreshold.Get();
}

// Finds the vertical face below a floor's edge. Point is carried along Dir onto the floor plane,
// lowered by Distance, and a line is traced from there back towards the floor's impact point, so
// the face is struck from its open side. OutHit is meaningful only when this returns true.
bool UPlayerMovementComponent::FindAdjacentWallToFloor(const FVector& Dir, const FFindFloorResult& Floor, const FVector& Point, FHitResult& OutHit, float Distance) const
{
	const UWorld* World = GetWorld();
	const FVector N = Floor.HitResult.ImpactNormal;
	const float NDotDir = N | Dir;
	// No floor plane, or a line that never meets it.
	if (World == nullptr || FMath::Abs(NDotDir) < SMALL_NUMBER)
	{
		return false;
	}
	const FVector P0 = Floor.HitResult.ImpactPoint;
	// Solves N·(Point + Dir * T) = N·P0. With a level floor at Z 100, Point at Z 190 and Dir
	// straight down, T is (100 - 190) / -1 = 90.
	const float T = ((P0 | N) - (N | Point)) / NDotDir;
	const FVector OnPlane = Point + Dir * T;
	const FVector Start = OnPlane - N * Distance;
	const FVector Target = P0 - N * Distance;
	const float Length = (Target - Start).Size();
	// Written as a negation so that a NaN length is refused along with zero, before the division
	// below.
	if (!(Length > 0.f))
	{
		return false;
	}
	// The trace runs past the floor's impact point by the perch radius plus one, so a face lying
	// at that point or slightly behind it is still crossed.
	const FVector End = Start + (Target - Start) / Length * (Length + GetLedgePerchRadius() + 1.f);
	FCollisionQueryParams Params(PlayerMovementLedgesImpl::FindAdjacentWallTag, false, CharacterOwner);
	Params.bFindInitialOverlaps = false;
	Params.bIgnoreTouches = true;
	const bool bHit = World->LineTraceSingleByChannel(OutHit, Start, End, PlayerMovementLedgesImpl::WallTraceChannel, Params);
	return bHit && !OutHit.bStartPenetrating;
}

bool UPlayerMovementComponent::CanWalkOffLedges() const
{
	using namespace PlayerMovementLedgesImpl;
	if (PlayerMovementTweakables::LedgesDisallowAlways.Get())
	{
		return false;
	}
	const APlayerCharacter* Player = GetPlayerOwner();
	const bool bLivePlayer = IsLivePlayer(Player);
	// A dash skips the focus aim and input rules below, but not the "always" switch above.
	if (bLivePlayer && Player->IsDashing())
	{
		return Super::CanWalkOffLedges();
	}
	if (PlayerMovementTweakables::LedgesDisallowFallInFocusAim.Get() && bLivePlayer && Player->IsFocusAiming())
	{
		return false;
	}
	if (PlayerMovementTweakables::LedgesDisallowFallIfNoInput.Get())
	{
		// A knocked-down player is carried off the edge by what knocked it.
		if (bLivePlayer && !PlayerMovementTweakables::LedgesDisallowFallIfNoInputAndKnockedDown.Get() && Player->HasMatchingGameplayTagByName(ImmobilizedTagName))
		{
			return Super::CanWalkOffLedges();
		}
		// With the knocked-down option on, an immobilized player also gets here and needs input
		// like any other.
		if (!HasLedgeInput())
		{
			return false;
		}
	}
	return Super::CanWalkOffLedges();
}

// True keeps the player on the edge. With a limit of 18, input 80 degrees off outward gives 90 -
// 80 = 10 and stays, straight outward gives 90 and walks off, and input pointing back inward gives
// a negative value and stays.
bool UPlayerMovementComponent::WantsToWalkOnLedge(const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const
{
	using namespace PlayerMovementLedgesImpl;
	const FVector In = Direction2D(GetLastInputVector());
	if (In.IsNearlyZero(1e-4f))
	{
		return false;
	}
	FVector Outward;
	// Gravity and the floor normal cancel out only on a floor square to gravity. There the contact
	// point gives the outward direction without a trace; a sloped floor needs the wall's normal.
	if ((GravDir + OldFloor.HitResult.ImpactNormal).IsNearlyZero(1e-4f) && NewFloor.bBlockingHit)
	{
		Outward = Direction2D(UpdatedComponent->GetComponentLocation() - NewFloor.HitResult.ImpactPoint);
	}
	else
	{
		FHitResult WallHit;
		if (!FindAdjacentWallToFloor(GravDir, OldFloor, NewFloor.HitResult.Location, WallHit, WallTraceDepth))
		{
			return false;
		}
		Outward = Direction2D(WallHit.ImpactNormal);
	}
	// Along the edge (at least 72 degrees off the outward direction by default) keeps walking on it.
	return 90.f - AngleDegrees(In, Outward) <= PlayerMovementTweakables::LedgesWalkOnLedgeAngle.Get();
}

FVector UPlayerMovementComponent::GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const
{
	// This exit is silent: OnLedgeMove is not broadcast, unlike for a stop decided below.
	if (!HasValidData() || Delta.IsZero())
	{
		return FVector::ZeroVector;
	}
	// Zero means stop, and it stands when the new style is off and the old style is set to just
	// stop.
	FVector Result = FVector::ZeroVector;
	if (PlayerMovementTweakables::LedgesDisallowFallIfNoInput.Get() && !HasLedgeInput())
	{
		Result = FVector::ZeroVector;
	}
	else if (PlayerMovementTweakables::LedgesActivateNewStyle.Get())
	{
		Result = ComputeNewStyleLedgeMove(OldLocation, Delta, GravDir, OldFloor, NewFloor);
	}
	else if (!PlayerMovementTweakables::LedgesOldStyleJustStop.Get())
	{
		Result = Super::GetLedgeMove(OldLocation, Delta, GravDir, OldFloor, NewFloor);
	}
	if (Result.IsNearlyZero(1e-4f))
	{
		OnLedgeMove.Broadcast(OldLocation, Result, GravDir);
	}
	return Result;
}

// Intersects the floor and wall planes to get the edge line, moves that line by the room the
// capsule may use, then returns the step that brings the player onto it plus a slide along it.
// Zero comes back whenever one of these cannot be computed.
FVector UPlayerMovementComponent::ComputeNewStyleLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const
{
	using namespace PlayerMovementLedgesImpl;
	const FVector FloorNormal = OldFloor.HitResult.ImpactNormal;
	// Each plane is kept as normal·X = W; the two W values are what place the edge point below.
	const float FloorW = FloorNormal | OldFloor.HitResult.ImpactPoint;
	FHitResult WallHit;
	if (!FindAdjacentWallToFloor(GravDir, OldFloor, NewFloor.HitResult.Location, WallHit, WallTraceDepth))
	{
		return FVector::ZeroVector;
	}
	const FVector WallNormal = WallHit.ImpactNormal;
	const float WallW = WallNormal | WallHit.ImpactPoint;
	const FVector Cross = FloorNormal ^ WallNormal;
	const float CrossSizeSquared = Cross.SizeSquared();
	// For unit normals this is the squared sine of their angle, so planes within about 0.06
	// degrees of parallel have no usable edge.
	if (CrossSizeSquared < 1e-6f)
	{
		return FVector::ZeroVector;
	}
	// The edge: the line both planes share.
	const FVector EdgePoint = ((WallNormal ^ Cross) * FloorW + (Cross ^ FloorNormal) * WallW) / CrossSizeSquared;
	const FVector EdgeDir = Cross / FMath::Sqrt(CrossSizeSquared);
	// Points away from the drop: floor normal (0,0,1) and wall normal (1,0,0) give edge direction
	// (0,1,0) and this vector (-1,0,0).
	const FVector OntoFloor = (FloorNormal ^ EdgeDir).GetSafeNormal();
	// A negative sum puts the line beyond the edge. Extra room 2 with perch radius 19 gives -17,
	// so the player's centre may hang 17 units out.
	const FVector ShiftedEdge = EdgePoint + OntoFloor * (PlayerMovementTweakables::LedgesExtraRoomOnTop.Get() - GetLedgePerchRadius());

	const float GravDotNormal = GravDir | FloorNormal;
	if (FMath::Abs(GravDotNormal) < SMALL_NUMBER)
	{
		return FVector::ZeroVector;
	}
	// Projects the location along gravity onto the floor plane, so the distance to the line holds
	// no height above the floor.
	const FVector OnFloor = OldLocation + GravDir * ((FloorW - (FloorNormal | OldLocation)) / GravDotNormal);
	const FVector Closest = ShiftedEdge + EdgeDir * ((OnFloor - ShiftedEdge) | EdgeDir);
	const float Dist = (OnFloor - Closest).Size();
	const float Along = Direction2D(EdgeDir) | Direction2D(Delta);
	// With a Delta of 10, an Along of 0.6 and a Dist of 8, the slide is sqrt(36 + 64) = 10. The
	// 0.01 minimum keeps some slide when the player heads straight at the edge.
	const float Slide = FMath::Sqrt(FMath::Square(FMath::Max(FMath::Abs(Along), 0.01f) * Delta.Size()) + FMath::Square(Dist));
	return Closest - OnFloor + EdgeDir * Slide * (Along < 0.f ? -1.f : 1.f);
}

// Returns the time the climb used up, or 0 when there was none. OutFloor goes in as the floor
// whose face is searched for and is rewritten only after a successful step. With DeltaTime 0.02, a
// Delta of length 10 and a climb of 5, the result is 0.01.
float UPlayerMovementComponent::TryFallingStepUp(float DeltaTime, const FVector& Delta, const FVector& GravDir, const FHitResult& Hit, FFindFloorResult& OutFloor)
{
	using namespace PlayerMovementLedgesImpl;
	// The zero test on Delta also protects the division by its size in the final return.
	if (!bUseFallingStepUp || Delta.IsZero() || !IsFalling())
	{
		return 0.f;
	}
	const FVector Start = UpdatedComponent->GetComponentLocation();
	APlayerCharacter* Player = GetPlayerOwner();
	FHitResult WallHit;
	if (!FindAdjacentWallToFloor(GravDir, OutFloor, Start, WallHit, WallTraceDepth))
	{
		return 0.f;
	}
	// Only a player pushing at the ledge's face is helped up.
	if (Acceleration.IsNearlyZero(1e-4f) || AngleDegrees(Direction2D(Acceleration), -WallHit.ImpactNormal) > PlayerMovementTweakables::HelperMaxAngleBetween.Get())
	{
		return 0.f;
	}
	// Raised before CanStepUp and StepUp run; the guard puts the old value back on every return
	// from here on.
	TGuardValue<bool> StepUpInProgress(bFallingStepUpInProgress, true);
	if (!CanStepUp(Hit))
	{
		return 0.f;
	}
	FVector StepMove;
	if (PlayerMovementTweakables::HelperDeltaMultiplierEnabled.Get())
	{
		StepMove = Delta * PlayerMovementTweakables::HelperDeltaMultiplier.Get();
	}
	else
	{
		const FVector ToImpact = Hit.ImpactPoint - Start;
		const FVector Dir = PlayerMovementTweakables::HelperMoveTowardsImpactPoint.Get() ? Direction2D(ToImpact) : Direction2D(Delta);
		// Reaches past the impact point to end up on top: an impact 34 away with 10 on top asks
		// for 44.
		StepMove = Dir * (ToImpact.Size2D() + PlayerMovementTweakables::HelperDistanceOnTop.Get());
		if (PlayerMovementTweakables::HelperCapHelpSpeedToGroundSpeed.Get())
		{
			const float Cap = (IsLivePlayer(Player) ? Player->GetCharacterMaxSpeed() : GetMaxSpeed()) * DeltaTime;
			const FVector2D Horizontal(StepMove.X, StepMove.Y);
			const float HorizontalSize = Horizontal.Size();
			// At speed 600 and a 1/60 s step the cap is 10, so a move of 44 is scaled by 10/44. A
			// cap near zero removes the horizontal move altogether.
			const float Scale = Cap < 1e-4f ? 0.f : (HorizontalSize > Cap ? Cap / HorizontalSize : 1.f);
			StepMove.X *= Scale;
			StepMove.Y *= Scale;
		}
	}
	FStepDownResult StepDownResult;
	if (!StepUp(GravDir, StepMove, Hit, &StepDownResult))
	{
		return 0.f;
	}
	const FVector Moved = UpdatedComponent->GetComponentLocation() - Start;
	// Lowered by hand because the guard acts only at return, and the mesh offset below is set with
	// the step already over.
	bFallingStepUpInProgress = false;
	if (PlayerMovementTweakables::HelperOffsetMeshEnabled.Get() && IsLivePlayer(Player))
	{
		// The offset is the climb reversed, which cancels the capsule's jump for the mesh.
		Player->SetRelativeMeshOffset(-Moved, false, PlayerMovementTweakables::HelperOffsetMeshReturnSpeed.Get(), true, true);
	}
	if (StepDownResult.bComputedFloor)
	{
		OutFloor = StepDownResult.FloorResult;
	}
	else
	{
		// The floor passed in belongs to the place before the climb, so it is cleared rather than
		// left for the caller to use.
		OutFloor.Clear();
	}
	// The climb takes the share of the step its length is of the fall's.
	return DeltaTime / Delta.Size() * Moved.Size();
}
