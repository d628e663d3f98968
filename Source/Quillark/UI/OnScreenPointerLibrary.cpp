/*
 * Places a canvas's world-marking widgets for one frame. GetPlayerView gathers the matrix,
 * viewport size and camera; the pass then walks the canvas's children, letting each refresh its
 * target before it is projected and anchored. Placement and visibility are decided separately, so
 * distance, facing or the actor's state can hide a pointer that is still being anchored. Sorting
 * comes last because it needs the distances measured during the walk.
 */
#include "UI/OnScreenPointerLibrary.h"

#include "ActorControllerComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "SceneView.h"
#include "GameFramework/Actor.h"
#include "UI/OnScreenThingPointer.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<float> GPointerMarginLib(TEXT("corvain__hud__on_screen_thing_pointer__margin_lib"), 80.f, true, -1000.f, 1000.f);
	// Registered for the tweakables file beside the one the pass reads; nothing reads it.
	TZRNTweakable<float> GPointerMargin(TEXT("corvain__hud__on_screen_thing_pointer__margin"), 80.f, true, -1000.f, 1000.f);

	// A fade step covers DeltaTime times this share of the remaining gap: a tenth of it at 0.02
	// seconds.
	constexpr float PointerFadeSpeed = 5.f;

	struct FPointerView
	{
		// Held by reference, so the matrix must outlive this view.
		const FMatrix& ViewProjection;
		FVector CameraLocation;
		FVector Forward;
		FVector2D Margin;
		float DeltaTime;
	};

	// A unit vector is used as it is; one too short to have a direction is none.
	FVector DirectionOf(const FVector& Vector)
	{
		const float SizeSquared = Vector.SizeSquared();
		if (SizeSquared == 1.f)
		{
			return Vector;
		}
		// The limit is a squared length: vectors shorter than 0.0001 become zero, and their dot
		// product with the camera's forward is then 0.
		return SizeSquared < 1e-8 ? FVector::ZeroVector : Vector * FMath::InvSqrt(SizeSquared);
	}

	bool IsTargetActorHidden(const UOnScreenThingPointer& Pointer)
	{
		const AActor* Actor = Pointer.TargetActor;
		if (!IsValid(Actor))
		{
			// A pointer to a bare point has no actor to follow, so the actor rules never hide it.
			return false;
		}
		const UActorControllerComponent* Controller = Actor->FindComponentByClass<UActorControllerComponent>();
		if (Controller != nullptr && !Controller->IsVisible())
		{
			return true;
		}
		const UHealthComponent* Health = Pointer.HideWhenDead ? Actor->FindComponentByClass<UHealthComponent>() : nullptr;
		// An actor without a health component counts as alive.
		return Health != nullptr && !Health->IsAlive();
	}

	// The margin keeps an edge pointer off the border; a pointer in view only off the far edges.
	float ClampToMargin(float Fraction, float Margin, bool bAlsoShowOffscreen)
	{
		// With a margin of 0.05, 0.01 becomes 0.05 for an edge pointer and stays 0.01 for the
		// other kind; 0.99 becomes 0.95 for both.
		if (bAlsoShowOffscreen && Fraction < Margin)
		{
			return Margin;
		}
		return FMath::Min(Fraction, 1.f - Margin);
	}

	void ApplyVisibility(UOnScreenThingPointer& Pointer, bool bVisible, bool bSnap, float DeltaTime)
	{
		if (Pointer.FadeToHide)
		{
			FLinearColor Colour = Pointer.ColorAndOpacity;
			// Snapping is for a pointer that left the view: it is no longer anchored, so a slow
			// fade would show it at its old place.
			Colour.A = (!bVisible && bSnap) ? 0.f : FMath::FInterpTo(Colour.A, bVisible ? 1.f : 0.f, DeltaTime, PointerFadeSpeed);
			Pointer.SetColorAndOpacity(Colour);
			return;
		}
		const ESlateVisibility Wanted = bVisible ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
		if (Pointer.GetVisibility() != Wanted)
		{
			Pointer.SetVisibility(Wanted);
		}
	}

	void UpdatePointer(UOnScreenThingPointer& Pointer, const FPointerView& View)
	{
		// Comes first so that a target moved by the widget counts in this frame's distance and
		// projection.
		Pointer.Update(View.DeltaTime);
		const float Distance = FVector::Dist(View.CameraLocation, Pointer.TargetPoint);
		// Stored before the early returns because the distance sort also reads it for pointers
		// that are not placed.
		Pointer.DistanceToCamera = Distance;
		if (!Pointer.bFollowTarget)
		{
			return;
		}
		const FVector4 Clip = View.ViewProjection.TransformFVector4(FVector4(Pointer.TargetPoint, 1.f));
		if (Clip.W == 0.f)
		{
			// With W at 0 there is nothing to divide by; the pointer keeps its last place and
			// visibility, and UpdatePostMove is not called.
			return;
		}
		// The absolute W keeps a point behind the camera on the mirrored side, so an edge pointer
		// still points the right way.
		const float AbsW = FMath::Abs(Clip.W);
		float X = Clip.X / AbsW + Pointer.ScreenOffset.X;
		float Y = Clip.Y / AbsW + Pointer.ScreenOffset.Y;
		// The sign of W is still needed: X 0.5 and Y 0.25 lie within the square, but with W at -4
		// the point is behind the camera.
		const bool bInside = X >= -1.f && X <= 1.f && Y >= -1.f && Y <= 1.f && Clip.W >= 0.f;
		Pointer.bIsOnScreen = bInside;
		bool bVisible = bInside || Pointer.bAlsoShowOffscreen;
		// Both flags are taken before the distance, facing and actor rules, so those rules neither
		// stop the anchoring nor cut a fade short.
		const bool bPlaced = bVisible;
		const bool bSnap = !bVisible;
		if (!bInside && Pointer.bAlsoShowOffscreen)
		{
			// Dividing by the larger coordinate moves the point to the edge along its own
			// direction: (3, -1.5) becomes (1, -0.5), and (0.5, 0.25) from behind becomes (1,
			// 0.5).
			const float Largest = FMath::Max(FMath::Abs(X), FMath::Abs(Y));
			if (Largest > 0.f)
			{
				X /= Largest;
				Y /= Largest;
			}
			else
			{
				// Straight behind has no direction on the screen: the bottom edge, not NaN anchors.
				Y = -1.f;
			}
		}
		if (Distance < Pointer.MinVisibleDistance || Distance > Pointer.MaxVisibleDistance)
		{
			bVisible = false;
		}
		// A limit of 0.5 hides points more than 60 degrees off the camera's forward.
		if (Pointer.MinCameraDirDotProduct > -1.f && Pointer.MinCameraDirDotProduct > FVector::DotProduct(DirectionOf(Pointer.TargetPoint - View.CameraLocation), View.Forward))
		{
			bVisible = false;
		}
		if (IsTargetActorHidden(Pointer))
		{
			bVisible = false;
		}
		// Maps -1..1 to anchor fractions, with Y flipped because anchors count downwards: X 0 and
		// Y 0.5 give U 0.5 and V 0.25.
		const float U = ClampToMargin((X + 1.f) * 0.5f, View.Margin.X, Pointer.bAlsoShowOffscreen);
		const float V = ClampToMargin((1.f - Y) * 0.5f, View.Margin.Y, Pointer.bAlsoShowOffscreen);
		Pointer.bCurrentOnScreen = bInside;
		// Measured from the clamped anchors, so it matches where the pointer is drawn: U 0.5 with
		// V 0.95 gives 90, straight down.
		Pointer.CurrentAngleToTarget = FMath::Atan2(2.f * V - 1.f, 2.f * U - 1.f) * 57.295776f;
		UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Pointer.Slot);
		if (bPlaced && IsValid(Slot))
		{
			FSlotOverrideInvalidateReasonPaintOnlyScoped PaintOnly;
			Slot->SetAnchors(FAnchors(U, V, U, V));
		}
		else
		{
			bVisible = false;
		}
		if (Pointer.bAutoManageVisibility)
		{
			ApplyVisibility(Pointer, bVisible, bSnap, View.DeltaTime);
		}
		Pointer.UpdatePostMove();
	}
}

void UOnScreenPointerLibrary::UpdateOnScreenPointers(float DeltaTime, TArray<UOnScreenThingPointer*>& OnScreenPointersToSort, const UCanvasPanel* ParentCanvas,
	const FMatrix& ViewProjectionMatrix, const FVector2D& ScreenSize, const FVector& CameraLocation, const FRotator& CameraRotation, bool bSortByDistance)
{
	// Emptied before the canvas check, so a null canvas leaves no pointers from an earlier pass in
	// the list.
	OnScreenPointersToSort.Reset();
	if (ParentCanvas == nullptr)
	{
		return;
	}
	const float Margin = GPointerMarginLib.Get();
	// The margin is in pixels: 80 on a 1600 by 800 screen gives fractions of 0.05 and 0.1. Both
	// screen dimensions must be non-zero.
	const FPointerView View{ViewProjectionMatrix, CameraLocation, CameraRotation.Vector(), FVector2D(Margin / ScreenSize.X, Margin / ScreenSize.Y), DeltaTime};
	for (int32 Index = 0; Index < ParentCanvas->GetChildrenCount(); ++Index)
	{
		if (UOnScreenThingPointer* Pointer = Cast<UOnScreenThingPointer>(ParentCanvas->GetChildAt(Index)))
		{
			OnScreenPointersToSort.Add(Pointer);
			UpdatePointer(*Pointer, View);
		}
	}
	if (!bSortByDistance)
	{
		return;
	}
	// Sort dereferences pointer elements before comparing, so the list must hold no nulls; the
	// cast above keeps them out.
	OnScreenPointersToSort.Sort([](const UOnScreenThingPointer& A, const UOnScreenThingPointer& B) { return A.DistanceToCamera > B.DistanceToCamera; });
	for (int32 Index = 0; Index < OnScreenPointersToSort.Num(); ++Index)
	{
		if (UCanvasPanelSlot* Slot = OnScreenPointersToSort[Index]->GetCanvasSlot())
		{
			Slot->SetZOrder(Index);
		}
	}
}

bool UOnScreenPointerLibrary::GetPlayerView(const APlayerController* Controller, const APlayerCharacter& Player, FOnScreenPointerView& OutView)
{
	const ULocalPlayer* LocalPlayer = Controller != nullptr ? Controller->GetLocalPlayer() : nullptr;
	const UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	FSceneViewProjectionData Projection;
	// OutView is written only past this check, so a false return leaves the caller's values as
	// they were.
	if (LocalPlayer == nullptr || Viewport == nullptr || !LocalPlayer->GetProjectionData(nullptr, Projection))
	{
		return false;
	}
	OutView.ViewProjectionMatrix = Projection.ComputeViewProjectionMatrix();
	Viewport->GetViewportSize(OutView.ScreenSize);
	Player.GetCameraTransform(OutView.CameraLocation, OutView.CameraRotation);
	return true;
}
