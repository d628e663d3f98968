// The world label's placement on the screen, once a frame while it is shown.
#include "UI/HUDLabel.h"

#include "Blueprint/WidgetTree.h"
#include "CameraUtil.h"
#include "Camera/PlayerCameraManager.h"
#include "CollisionQueryParams.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/HUDLabelWidget.h"
#include "ZRNTweakable.h"

namespace
{
	// Zero makes TraceBlocked trace synchronously on every call.
	TAutoConsoleVariable<float> CVarHUDLabelAsyncTrace(TEXT("ZRN.HUDLabelAsyncTrace"), 1.f, TEXT("Use async traces"), ECVF_Cheat);

	TZRNTweakable<int32> GCenterHalfWidth(TEXT("corvain__hud__collectible_label__center__half_width"), 150, true, 0.f, 1000.f);
	TZRNTweakable<int32> GCenterHorizontalThreshold(TEXT("corvain__hud__collectible_label__center__horizontal_threshold"), 15, true, 0.f, 1000.f);
	TZRNTweakable<int32> GCenterTop(TEXT("corvain__hud__collectible_label__center__top"), 50, true, 0.f, 1000.f);
	TZRNTweakable<int32> GPreferredMinDistanceX(TEXT("corvain__hud__collectible_label__connector__preferred_min_distance_x"), 50, true, 0.f, 1000.f);
	TZRNTweakable<int32> GPreferredMinDistanceY(TEXT("corvain__hud__collectible_label__connector__preferred_min_distance_y"), 400, true, 0.f, 1000.f);
	TZRNTweakable<int32> GMarginLeft(TEXT("corvain__hud__collectible_label__margin__left"), 10, true, 0.f, 1000.f);
	TZRNTweakable<int32> GMarginTop(TEXT("corvain__hud__collectible_label__margin__top"), 200, true, 0.f, 1000.f);
	TZRNTweakable<int32> GMarginRight(TEXT("corvain__hud__collectible_label__margin__right"), 10, true, 0.f, 1000.f);
	TZRNTweakable<int32> GMarginBottom(TEXT("corvain__hud__collectible_label__margin__bottom"), 300, true, 0.f, 1000.f);
	TZRNTweakable<float> GMovementInterpSpeed(TEXT("corvain__hud__collectible_label__movement_interp_speed"), 13.f, true, 0.f, 100.f);

	const FName OcclusionTraceTag(TEXT("DiscoveryWidgetVisibility"));

	// The viewport's size in widget units; false without a game viewport.
	bool GetScreenSize(FVector2D& OutSize)
	{
		const UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
		if (Viewport == nullptr)
		{
			return false;
		}
		Viewport->GetViewportSize(OutSize);
		// Pixels become widget units, the units of the distances above: 3840 pixels at a DPI scale
		// of 2 give 1920.
		OutSize /= FMath::Max(Viewport->GetDPIScale(), UE_SMALL_NUMBER);
		return true;
	}
}

bool UHUDLabel::LabelTick(float DeltaTime)
{
	if (TargetObject != nullptr)
	{
		PlaceLabel(DeltaTime);
	}
	// True keeps the ticker registered; a shown label's ticking ends through RemoveTicker.
	return true;
}

// Each kind of trace needs its own handle, or one would read the other's result. A call leaves the
// handle either on a fresh request or invalid, as when paused, and then the next call traces at
// once.
bool UHUDLabel::TraceBlocked(FTraceHandle& Handle, const FVector& Start, const FVector& End, ECollisionChannel Channel, const FCollisionQueryParams& Params)
{
	UWorld* World = GetWorld();
	// One frame behind; the first frame (or a lost result) asks at once.
	const bool bBlocked = Handle.IsValid() && World->QueryTraceData(Handle, TraceResult) ? TraceResult.OutHits.Num() > 0 : World->LineTraceTestByChannel(Start, End, Channel, Params);
	if (CVarHUDLabelAsyncTrace.GetValueOnGameThread() != 0.f && !World->IsPaused())
	{
		Handle = World->AsyncLineTraceByChannel(EAsyncTraceType::Test, Start, End, Channel, Params);
	}
	else
	{
		Handle.Invalidate();
	}
	return bBlocked;
}

// Moves the frame off the middle zone and away from its target's X. With a centre X of 960, a half
// width of 200 and default tweaks, the zone spans 610 to 1310. A target at X 1300 goes to the
// zone's edge at 1310, just 10 away, and is pushed 240 further to 1550, the minimum distance of
// 250.
FVector2D UHUDLabel::AvoidPlayer(FVector2D Position, float ProjectedX, const FVector2D& Centre, const FVector2D& HalfSize)
{
	const float HalfWidth = static_cast<float>(GCenterHalfWidth.Get());
	const float Threshold = static_cast<float>(GCenterHorizontalThreshold.Get());
	const float MinDistance = bUseHorizontalOffset ? static_cast<float>(GPreferredMinDistanceX.Get()) + HalfSize.X : 0.f;
	// The lift applies even when bAvoidPlayer is off.
	Position.Y -= static_cast<float>(GPreferredMinDistanceY.Get());
	float X = Position.X;
	const float ZoneHalf = HalfWidth + HalfSize.X;
	const bool bInZone = bAvoidPlayer && X > Centre.X - ZoneHalf && X < Centre.X + ZoneHalf && Position.Y > Centre.Y - static_cast<float>(GCenterTop.Get()) - HalfSize.Y;
	if (bInZone)
	{
		// Small moves keep the last X so the side chosen below does not flip. With 965 held, a
		// move to 955 is within the threshold of 15, and the frame stays right of a centre at 960.
		if (FMath::Abs(X - LastLabelX) > Threshold)
		{
			LastLabelX = X;
		}
		else
		{
			X = LastLabelX;
		}
		X = X >= Centre.X ? Centre.X + ZoneHalf : Centre.X - ZoneHalf;
		const float Gap = FMath::Abs(X - ProjectedX);
		if (Gap < MinDistance)
		{
			X += (X >= ProjectedX ? 1.f : -1.f) * (MinDistance - Gap);
		}
	}
	else
	{
		// Outside the zone the X is held only near the centre, where the side could flip;
		// elsewhere it follows freely.
		if (FMath::Abs(X - Centre.X) > Threshold || FMath::Abs(X - LastLabelX) > Threshold)
		{
			LastLabelX = X;
		}
		else
		{
			X = LastLabelX;
		}
		if (FMath::Abs(X - ProjectedX) < MinDistance)
		{
			// The push goes outwards: with the numbers above, a target at 1400 puts the frame at
			// 1650. A minimum distance of 0 never gets here.
			X += X > Centre.X ? MinDistance : -MinDistance;
		}
	}
	Position.X = X;
	return Position;
}

void UHUDLabel::PlaceLabel(float DeltaTime)
{
	APlayerController* Controller = IsValid(Widget) ? Widget->GetOwningPlayer() : nullptr;
	FVector2D ScreenSize;
	if (Controller == nullptr || Controller->GetLocalPlayer() == nullptr || !GetScreenSize(ScreenSize))
	{
		return;
	}
	const FVector2D HalfSize = Widget->GetDesiredSize() * 0.5f;
	const FVector WorldPoint = GetComponentLocation();
	const FVector2D Centre = ScreenSize * 0.5f;
	UHUDLabelWidget* Content = GetContentWidget();
	// A static label keeps these defaults and skips projection and traces; only the content's
	// position override moves it.
	FVector2D Position = Centre;
	FVector2D TargetPoint = Centre;
	bool bVisible = true;
	bool bOccluded = false;
	const bool bStatic = !bTargetVisibilityCheck && bStaticPositionAlwaysVisible && IsValid(Content) && Content->HasStaticPosition();
	if (!bStatic)
	{
		FVector2D Projected;
		if (!FCameraUtil::GetPlayerViewProjectionLocation(Controller, WorldPoint, Projected))
		{
			// Hidden, this label only: its frame and line go until the point can be projected.
			Widget->RequestVisibilityEffect(false);
			if (IsValid(ConnectorLine))
			{
				ConnectorLine->RequestVisibilityEffect(false);
				ConnectorLine->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, 0.f));
			}
			return;
		}
		const FVector CameraLocation = Controller->PlayerCameraManager->GetCameraLocation();
		// The projection answers a point behind the camera on its own side, inside the view: it
		// is off screen all the same, on the border towards it (the bottom straight behind).
		const bool bBehind = FVector::DotProduct(WorldPoint - CameraLocation, Controller->PlayerCameraManager->GetCameraRotation().Vector()) < 0.f;
		// Also keeps the division by Largest below from dividing by zero.
		if (bBehind && Projected.IsNearlyZero())
		{
			Projected = FVector2D(0.f, -1.f);
		}
		const float Largest = FMath::Max(FMath::Abs(Projected.X), FMath::Abs(Projected.Y));
		const bool bOffScreen = Largest > 1.f || bBehind;
		if (bOffScreen)
		{
			// Scaling by the larger axis keeps the direction and lands on the border: (2, 0.5)
			// becomes (1, 0.25).
			Projected /= Largest;
		}
		bVisible = !(bTargetVisibilityCheck && bOffScreen);
		// Maps -1..1 to widget units and flips Y, which grows downwards here: (1, 0.25) on 1920 by
		// 1080 gives (1920, 405).
		TargetPoint = FVector2D(FMath::Clamp((Projected.X + 1.f) * 0.5f, 0.f, 1.f) * ScreenSize.X, (1.f - FMath::Clamp((Projected.Y + 1.f) * 0.5f, 0.f, 1.f)) * ScreenSize.Y);
		// This trace only dims the label; the one below can hide it, and so ignores the target and
		// the player's pawn.
		bOccluded = TraceBlocked(OcclusionTraceHandle, CameraLocation, WorldPoint, ECC_GameTraceChannel12, FCollisionQueryParams::DefaultQueryParam);
		if (bTargetVisibilityCheck && bVisible)
		{
			FCollisionQueryParams Params(OcclusionTraceTag, false, Cast<AActor>(TargetObject));
			Params.AddIgnoredActor(Controller->GetPawn());
			bVisible = !TraceBlocked(TargetTraceHandle, CameraLocation, WorldPoint, ECC_Visibility, Params);
		}
		Position = AvoidPlayer(TargetPoint, TargetPoint.X, Centre, HalfSize);
		FMargin Margin(static_cast<float>(GMarginLeft.Get()), static_cast<float>(GMarginTop.Get()), static_cast<float>(GMarginRight.Get()), static_cast<float>(GMarginBottom.Get()));
		if (IsValid(Content))
		{
			Content->GetMarginOverride(Margin);
		}
		// Half the size is added so the whole frame stays inside: a half width of 200 with margins
		// of 10 allows 210 to 1710 on a width of 1920.
		Position.X = FMath::Clamp(Position.X, Margin.Left + HalfSize.X, ScreenSize.X - Margin.Right - HalfSize.X);
		Position.Y = FMath::Clamp(Position.Y, Margin.Top + HalfSize.Y, ScreenSize.Y - Margin.Bottom - HalfSize.Y);
	}
	if (IsValid(Content))
	{
		// Applied after the clamp, so the content's own position is not held to the margins.
		Position = Content->GetPositionOverride(Position, ScreenSize);
	}
	if (bLabelEnabled && Widget->GetParent() == nullptr)
	{
		// A label not yet on the HUD waits until its target is first visible.
		if (!bVisible)
		{
			return;
		}
		AttachWidgetsToHUD();
	}
	UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Widget->Slot);
	if (CanvasSlot == nullptr)
	{
		return;
	}
	const FVector2D Placed = MoveContainer(*CanvasSlot, Position, DeltaTime);
	// The frame waits for the line to finish appearing, but hides without waiting.
	Widget->RequestVisibilityEffect(bVisible && bLabelEnabled && (!IsValid(ConnectorLine) || ConnectorLine->GetAnimAlpha() >= 1.f));
	UpdateOcclusion(bOccluded, DeltaTime);
	if (IsValid(ConnectorLine))
	{
		UpdateConnector(Placed, TargetPoint, HalfSize, bOccluded, bVisible, WorldPoint);
	}
	// Cleared only after a real placement, so a label that could not be attached yet still jumps
	// to its first place.
	bSnapPosition = false;
}

FVector2D UHUDLabel::MoveContainer(UCanvasPanelSlot& CanvasSlot, const FVector2D& Position, float DeltaTime)
{
	FVector2D Placed = Position;
	if (!bSnapPosition && bAvoidPlayer)
	{
		// Half speed while fading out.
		const float Speed = GMovementInterpSpeed.Get() * (bLabelEnabled ? 1.f : 0.5f);
		// Covers a share of the remaining way: at speed 13 and 1/60 second, about 65 of 300 units.
		Placed = FMath::Vector2DInterpTo(CanvasSlot.GetPosition(), Position, DeltaTime, Speed);
	}
	CanvasSlot.SetPosition(Placed);
	CanvasSlot.SetAnchors(FAnchors(0.f, 0.f, 0.f, 0.f));
	CanvasSlot.SetAlignment(FVector2D(0.5f, 0.5f));
	CanvasSlot.SetZOrder(bHasFocus ? 1 : 0);
	return Placed;
}

void UHUDLabel::UpdateOcclusion(bool bOccluded, float DeltaTime)
{
	// Eases towards 0.4 or 1: from 1, a blocked frame of 0.05 seconds gives 0.94. The cap stops
	// long frames from overshooting.
	OcclusionAlpha += FMath::Min(2.f * DeltaTime, 1.f) * ((bOccluded ? 0.4f : 1.f) - OcclusionAlpha);
	// With bAvoidPlayer on, as by default, the frame stays opaque and just the line dims.
	Widget->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, bOccludedVisibilityCheck && !bAvoidPlayer ? OcclusionAlpha : 1.f));
}

void UHUDLabel::UpdateConnector(const FVector2D& Position, const FVector2D& TargetPoint, const FVector2D& HalfSize, bool bOccluded, bool bVisible, const FVector& WorldPoint)
{
	ConnectorLine->LayoutConnector(Position, TargetPoint, HalfSize, bOccluded, WorldPoint);
	ConnectorLine->RequestVisibilityEffect(bVisible && bLabelEnabled);
	ConnectorLine->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, OcclusionAlpha));
	UWidget* Root = Widget->WidgetTree != nullptr ? Widget->WidgetTree->RootWidget : nullptr;
	if (Root == nullptr)
	{
		return;
	}
	// The frame grows from where the line meets it.
	const FVector2D& Connection = ConnectorLine->ConnectionPosition;
	// A line meeting the left edge gives 0, the middle 0.5 and the right edge 1; the lower bound
	// on the half size covers a frame with no size yet.
	const float PivotX = FMath::Clamp((Connection.X - Position.X) / FMath::Max(HalfSize.X, 0.0001f) * 0.5f, -0.5f, 0.5f) + 0.5f;
	const float PivotY = FMath::Clamp((Connection.Y - Position.Y) / FMath::Max(HalfSize.Y, 0.0001f) * 0.5f, -0.5f, 0.5f) + 0.5f;
	Root->SetRenderTransformPivot(FVector2D(PivotX, PivotY));
}
