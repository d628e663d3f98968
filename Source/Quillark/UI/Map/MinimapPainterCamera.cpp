// The painter's camera rig: minimap space and the world, zoom, following and turning with the
// player, touch panning and the glide back to the player on a big map.
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "InputCoreTypes.h"
#include "Math/RotationMatrix.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Ranges this narrow are never divided by, in either direction of the mapping, so a zero
	// radius or map size yields a fraction of 0 or 1 instead of an infinite one.
	constexpr float RangeTolerance = 1e-8f;
	const FKey TouchpadX(TEXT("Gamepad_Special_Left_X"));
	const FKey TouchpadY(TEXT("Gamepad_Special_Left_Y"));

	// Where V lies between Lo and Hi, as a fraction; a range of no width answers 1 at or past
	// Hi, else 0.
	float GetRangePct(float Lo, float Hi, float V)
	{
		const float Width = Hi - Lo;
		if (FMath::Abs(Width) <= RangeTolerance)
		{
			return V >= Hi ? 1.f : 0.f;
		}
		// Not clamped: a value outside the range gives a fraction below 0 or above 1.
		return (V - Lo) / Width;
	}
}

// Maps each axis from -MapQueryRadius..MapQueryRadius to 0..MapSize3d. With a radius of 1000 and a
// size of 200, world 0 becomes 100 and 500 becomes 150; 2000 becomes 300, beyond the map's edge.
FVector AMinimapPainter::MapWorldToMinimap3d(const FVector& Point) const
{
	FVector Result;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		Result[Axis] = MapSize3d * GetRangePct(-MapQueryRadius, MapQueryRadius, Point[Axis]);
	}
	return Result;
}

// The inverse of MapWorldToMinimap3d, so the two must change together. With a radius of 1000 and a
// size of 200, 150 gives T = 0.75 and -1000 + 2000 * 0.75 = 500.
FVector AMinimapPainter::MinimapToWorld(const FVector& Point) const
{
	FVector Result;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		float T = 0.f;
		if (FMath::Abs(MapSize3d) <= RangeTolerance)
		{
			T = Point[Axis] >= MapSize3d ? 1.f : 0.f;
		}
		else
		{
			T = Point[Axis] / MapSize3d;
		}
		Result[Axis] = -MapQueryRadius + 2.f * MapQueryRadius * T;
	}
	return Result;
}

float AMinimapPainter::ClampToZoomBounds(float Length) const
{
	return Length < ZoomBounds.X ? ZoomBounds.X : FMath::Min(Length, ZoomBounds.Y);
}

void AMinimapPainter::SetZoomDistance(float SpringArmLength)
{
	if (IsValid(SpringArmComponent))
	{
		SpringArmComponent->TargetArmLength = ClampToZoomBounds(SpringArmLength);
	}
}

FRotator AMinimapPainter::GetMinimapRotation() const
{
	return IsValid(SpringArmComponent) ? SpringArmComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FVector AMinimapPainter::GetPlayerLocation() const
{
	if (!IsValid(CachedPlayer) || CachedPlayer->GetRootComponent() == nullptr)
	{
		return FVector::ZeroVector;
	}
	return CachedPlayer->GetRootComponent()->GetComponentLocation();
}

FVector AMinimapPainter::GetPlayerDirection() const
{
	if (!IsValid(CachedPlayer) || !IsValid(SpringArmComponent))
	{
		return FVector::ZeroVector;
	}
	// The result is an offset in minimap units, not a unit vector, and is zero when the player or
	// the arm is missing.
	return MapWorldToMinimap3d(GetPlayerLocation()) - SpringArmComponent->GetRelativeLocation();
}

// Both points are world positions, but range is in minimap units. With a radius of 1000 and a size
// of 200, a range of 50 spans 500 world units. A distance equal to range already counts as out.
bool AMinimapPainter::IsPlayerOutOfRange(FVector position, float range) const
{
	if (!IsValid(CachedPlayer))
	{
		return false;
	}
	return FVector::Dist(MapWorldToMinimap3d(position), MapWorldToMinimap3d(GetPlayerLocation())) >= range;
}

void AMinimapPainter::SetMinimapFocusWorldLocation(const FVector& WorldLocation)
{
	if (!IsValid(SpringArmComponent))
	{
		return;
	}
	// The arm's relative location is kept in minimap space, which is why ResetMinimapCameraTarget
	// can read it back through MinimapToWorld.
	SpringArmComponent->SetRelativeLocation(MapWorldToMinimap3d(WorldLocation));
	SpringArmComponent->SetRelativeRotation(SpringArmComponent->GetRelativeRotation().GetNormalized());
}

void AMinimapPainter::LookTowardPlayer()
{
	if (!IsValid(CachedPlayer) || !IsValid(SpringArmComponent))
	{
		return;
	}
	const FVector Direction = MapWorldToMinimap3d(GetPlayerLocation()) - SpringArmComponent->GetRelativeLocation();
	SpringArmComponent->SetWorldRotation(FRotationMatrix::MakeFromX(Direction).Rotator());
}

// Turns the pad offset (x, y) into (y, -x), then into the arm's frame, so pushing along pad Y
// moves along the arm's forward axis whatever its yaw.
FVector AMinimapPainter::PanOffsetDirection() const
{
	const FVector Turned = FRotator(0.f, -90.f, 0.f).RotateVector(TouchpadInputOffset);
	return GetMinimapRotation().RotateVector(Turned);
}

FVector AMinimapPainter::GetAdjustedTouchpadInputOffset() const
{
	const FVector V = PanOffsetDirection();
	// Z is dropped so that a pitched arm moves the focus across the map and not up or down.
	return FVector(TouchpadDistanceMultiplier * V.X, TouchpadDistanceMultiplier * V.Y, 0.f);
}

FVector AMinimapPainter::GetAdjustedQV4TouchVector() const
{
	// Subtracting 0.5 centres the axes: a reading of 0.5 gives no offset, and 0 gives -0.5.
	return FVector(GetInputAxisKeyValue(TouchpadX) - 0.5f, GetInputAxisKeyValue(TouchpadY) - 0.5f, 0.f);
}

void AMinimapPainter::PanMinimapTouchpadOffsetTowardPoint(FVector TargetPoint)
{
	if (TouchpadInputOffset == TargetPoint)
	{
		return;
	}
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		// Closes a fixed share of the remaining gap per call, not per second. At a speed of 0.5,
		// going from 0 to 1 passes through 0.5, 0.75 and 0.875.
		TouchpadInputOffset[Axis] += (TargetPoint[Axis] - TouchpadInputOffset[Axis]) * TouchpadInterpolationSpeed;
	}
}

void AMinimapPainter::UpdateCameraRig()
{
	if (!IsValid(SpringArmComponent))
	{
		return;
	}
	if (IsValid(CachedPlayer->GetController()))
	{
		MinimapViewType = EMinimapViewType::MVT_IsometricRotating;
	}
	// The fixed views need their rotation set only when they are entered or when the pause menu
	// closes. The test relies on the previous values, which are stored at the end of the call.
	if ((bWasPauseMenuOpen && !bIsPauseMenuOpen) || MinimapViewType != PreviousMinimapViewType)
	{
		if (MinimapViewType == EMinimapViewType::MVT_Isometric)
		{
			SpringArmComponent->SetWorldRotation(CameraInitialRotation);
		}
		else if (MinimapViewType == EMinimapViewType::MVT_TopDown)
		{
			SpringArmComponent->SetWorldRotation(FRotator(-90.f, 0.f, 0.f));
		}
	}
	FVector CameraLocation;
	FRotator CameraRotation;
	if (bIsPauseMenuOpen)
	{
		// Only the first update after the menu opens takes the player's yaw; later ones leave the
		// arm's rotation alone, so turning it while paused is not undone.
		if (!bWasPauseMenuOpen)
		{
			CachedPlayer->GetCameraTransform(CameraLocation, CameraRotation);
			SpringArmComponent->SetWorldRotation(FRotator(CameraInitialRotation.Pitch, CameraRotation.Yaw, 0.f));
		}
		UpdateOffscreenObjectives();
	}
	else
	{
		CachedPlayer->GetCameraTransform(CameraLocation, CameraRotation);
		if (MinimapViewType == EMinimapViewType::MVT_IsometricRotating)
		{
			SpringArmComponent->SetWorldRotation(FRotator(CameraInitialRotation.Pitch, CameraRotation.Yaw, 0.f));
		}
		else if (MinimapViewType == EMinimapViewType::MVT_TopDownRotating)
		{
			SpringArmComponent->SetWorldRotation(FRotator(-90.f, CameraRotation.Yaw, 0.f));
		}
		UpdatePanOffsetFocus();
	}
	// Stored last, because the tests above compare against the preceding call. GatherPassSnapshot
	// later hands LastCameraRotation to the render pass.
	PreviousMinimapViewType = MinimapViewType;
	bWasPauseMenuOpen = bIsPauseMenuOpen;
	LastCameraRotation = SpringArmComponent->GetComponentRotation();
}

void AMinimapPainter::UpdatePanOffsetFocus()
{
	const FVector V = PanOffsetDirection();
	// The focus is recomputed from the player's current position, so a pan offset moves along with
	// the player and a zero offset centres on them.
	SetMinimapFocusWorldLocation(GetPlayerLocation() + FVector(TouchpadDistanceMultiplier * V.X, TouchpadDistanceMultiplier * V.Y, 0.f));
}

void AMinimapPainter::SetPainterInputFromPlayer(bool bEnable)
{
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (!IsValid(Controller))
	{
		return;
	}
	if (bEnable)
	{
		EnableInput(Controller);
	}
	else
	{
		DisableInput(Controller);
	}
}

// Records both ends of the glide; LerpTowardTargetPointAndRotation does the moving. The start
// point is converted to world space because the glide expects both points there.
void AMinimapPainter::ResetMinimapCameraTarget(bool OverrideDurationLerp, float OverridingDurationLerp)
{
	if (!bAllowMapPanning || !bCameraResetEnabled || !IsValid(CachedPlayer))
	{
		return;
	}
	FVector CameraLocation;
	FRotator CameraRotation;
	CachedPlayer->GetCameraTransform(CameraLocation, CameraRotation);
	LerpStartPoint = IsValid(SpringArmComponent) ? MinimapToWorld(SpringArmComponent->GetRelativeLocation()) : FVector::ZeroVector;
	LerpTargetPoint = GetPlayerLocation();
	LerpStartRotation = GetMinimapRotation();
	LerpTargetRotation = FRotator(CameraInitialRotation.Pitch, CameraRotation.Yaw, CameraRotation.Roll);
	LerpStartZoom = IsValid(SpringArmComponent) ? SpringArmComponent->TargetArmLength : 0.f;
	OverrideLerpDuration = OverridingDurationLerp;
	bOverrideLerpDuration = OverrideDurationLerp;
	bLerpingTowardTarget = true;
	// Input stays off during the glide and is handed back by the branch that ends it.
	SetPainterInputFromPlayer(false);
}

void AMinimapPainter::LerpTowardTargetPointAndRotation(float DeltaTime)
{
	const float Duration = bOverrideLerpDuration ? OverrideLerpDuration : LerpDuration;
	// Losing the player or switching to the game map ends the glide early, through the same
	// cleanup as running out of time.
	if (IsValid(CachedPlayer) && LerpProgress <= Duration && MinimapMode != EMinimapMode::Game)
	{
		// A glide of no length ends at its target at once.
		const float Alpha = Duration > 0.f ? LerpProgress / Duration : 1.f;
		if (IsValid(SpringArmComponent))
		{
			// Normalizing the difference takes the short way round. From yaw 170 to -170 the raw
			// difference is -340, which becomes 20, so the halfway yaw is 180 and not 0.
			SpringArmComponent->SetWorldRotation(LerpStartRotation + (LerpTargetRotation - LerpStartRotation).GetNormalized() * Alpha);
		}
		const FVector A = MapWorldToMinimap3d(LerpStartPoint);
		const FVector B = MapWorldToMinimap3d(LerpTargetPoint);
		SetMinimapFocusWorldLocation(MinimapToWorld(A + (B - A) * Alpha));
		SetZoomDistance(LerpStartZoom + (DefaultZoomPauseMap - LerpStartZoom) * Alpha);
		LerpProgress += DeltaTime;
		return;
	}
	// ResetMinimapCameraTarget does not touch the progress, so the next glide starts from zero
	// only because of this line.
	LerpProgress = 0.f;
	bLerpingTowardTarget = false;
	SetPainterInputFromPlayer(MinimapMode != EMinimapMode::Game);
}
