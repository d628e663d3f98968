// The pointer pass: projection into the view, edge pinning (a point behind the camera on the
// mirrored side), the screen margins, the distance, direction and follow rules, fading, and the
// distance sort's z-orders.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "SceneView.h"
#include "UI/OnScreenPointerLibrary.h"
#include "UITestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// The view is 16:9, so the aspect is about 1.778 and equal steps in pixels are not equal steps
	// in anchors across and down.
	const FVector2D ScreenSize(1920.f, 1080.f);
	// Anchors are fractions of the view, so an 80-pixel margin is about 0.0417 across and 0.0741
	// down. No case sets a margin, so the edge cases rely on the pass using 80 unasked.
	constexpr float MarginU = 80.f / 1920.f;
	constexpr float MarginV = 80.f / 1080.f;

	// A camera at the origin looking along +X with a 90-degree horizontal field of view, as the
	// local player's projection builds it.
	FMatrix MakeViewProjection()
	{
		FSceneViewProjectionData View;
		// Turns world axes into view axes for row vectors: world Y becomes view X (right), world Z
		// becomes view Y (up) and world X becomes view Z (depth).
		const FMatrix Swizzle(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));
		View.ViewRotationMatrix = FRotationMatrix(FRotator::ZeroRotator).GetTransposed() * Swizzle;
		const float Aspect = ScreenSize.X / ScreenSize.Y;
		// The third row copies depth into W, so W is the distance ahead, zero on the camera plane
		// and negative behind it. For (1000, 500, 281.25), X is 500, Y is 281.25 * 1.778 = 500 and
		// W is 1000, giving 0.5 and 0.5 after the divide, which is the anchor (0.75, 0.25) with V
		// counted downwards.
		View.ProjectionMatrix = FMatrix(FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, Aspect, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f), FPlane(0.f, 0.f, 10.f, 0.f));
		return View.ComputeViewProjectionMatrix();
	}

	class FOnScreenPointerTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PointerMap"));
			Holder = CreateWidget<UUITestMenu>(World, UUITestMenu::StaticClass());
			Canvas = Holder->WidgetTree->ConstructWidget<UCanvasPanel>();
			Holder->WidgetTree->RootWidget = Canvas;
			ViewProjection = MakeViewProjection();
		}

		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			// RF_NoFlags spares no object for its flags, so the destroyed world's unrooted widgets
			// go before the next test builds its own.
			CollectGarbage(RF_NoFlags);
		}

		UUITestPointer* AddPointer(const FVector& Point)
		{
			UUITestPointer* Pointer = CreateWidget<UUITestPointer>(World, UUITestPointer::StaticClass());
			Pointer->TargetPoint = Point;
			// Gives the pointer the canvas slot that AnchorOf reads. Children keep the order of
			// these calls, which the sort test relies on.
			Canvas->AddChildToCanvas(Pointer);
			return Pointer;
		}

		void Pass(float DeltaTime = 0.1f, bool bSort = false)
		{
			// The location and rotation repeat the camera that ViewProjection was built from.
			// Change one without the other and the distance and direction rules would judge a
			// different camera from the projection.
			UOnScreenPointerLibrary::UpdateOnScreenPointers(DeltaTime, Sorted, Canvas, ViewProjection, ScreenSize, FVector::ZeroVector, FRotator::ZeroRotator, bSort);
		}

		// Reads one corner, which is enough while the anchors are a point. The pointer must still
		// be in the canvas, as the cast is not checked.
		static FVector2D AnchorOf(const UOnScreenThingPointer* Pointer) { return Cast<UCanvasPanelSlot>(Pointer->Slot)->GetAnchors().Minimum; }

		UWorld* World = nullptr;
		UUITestMenu* Holder = nullptr;
		UCanvasPanel* Canvas = nullptr;
		FMatrix ViewProjection;
		// Handed to every pass of a test, so a pass that appended without emptying it would show
		// up as repeated pointers.
		TArray<UOnScreenThingPointer*> Sorted;
	};
}

TEST_F(FOnScreenPointerTest, PointsAreProjectedPinnedToTheEdgeOrHidden)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Point;
		TFunction<void(UOnScreenThingPointer&)> Setup;
		// Being on screen and being shown are separate: a point 1000 units ahead with a largest
		// distance of 999 is on screen yet hidden.
		bool bOnScreen;
		bool bShown;
		// An anchor of (0, 0) also tells the loop not to check the angle.
		FVector2D Anchor;
		// Degrees from the view's centre, with right 0, down 90 and up -90. They are taken from
		// anchor offsets, not pixels: (0.25, -0.25) gives -45, where the 480 by -270 pixels would
		// give about -29.
		float Angle;
	};
	const auto Offscreen = [](UOnScreenThingPointer& P) { P.bAlsoShowOffscreen = true; };
	// Behind the camera the divide by a negative W swaps sides: (-1000, 100, 0) gives -0.1, left
	// of centre, though the point lies to the right, where the pin is expected. Straight behind
	// has no side at all, so the bottom edge is expected. The dot limit case shows that a hidden
	// pointer is still moved to its edge.
	const FCase Cases[] = {
		{TEXT("ahead"), FVector(1000.f, 0.f, 0.f), nullptr, true, true, FVector2D(0.5f, 0.5f), 0.f},
		{TEXT("ahead, right and up"), FVector(1000.f, 500.f, 281.25f), nullptr, true, true, FVector2D(0.75f, 0.25f), -45.f},
		{TEXT("outside, not shown off screen"), FVector(1000.f, 5000.f, 0.f), nullptr, false, false, FVector2D(0.f, 0.f), 0.f},
		{TEXT("outside right, pinned within the margin"), FVector(1000.f, 5000.f, 0.f), Offscreen, false, true, FVector2D(1.f - MarginU, 0.5f), 0.f},
		{TEXT("outside left, pinned within the margin"), FVector(1000.f, -5000.f, 0.f), Offscreen, false, true, FVector2D(MarginU, 0.5f), 180.f},
		{TEXT("outside above, pinned within the margin"), FVector(1000.f, 0.f, 5000.f), Offscreen, false, true, FVector2D(0.5f, MarginV), -90.f},
		{TEXT("behind to the right: the mirrored edge"), FVector(-1000.f, 100.f, 0.f), Offscreen, false, true, FVector2D(1.f - MarginU, 0.5f), 0.f},
		{TEXT("behind to the left: the mirrored edge"), FVector(-1000.f, -100.f, 0.f), Offscreen, false, true, FVector2D(MarginU, 0.5f), 180.f},
		{TEXT("straight behind: the bottom edge"), FVector(-1000.f, 0.f, 0.f), Offscreen, false, true, FVector2D(0.5f, 1.f - MarginV), 90.f},
		{TEXT("beyond the largest distance"), FVector(1000.f, 0.f, 0.f), [](UOnScreenThingPointer& P) { P.MaxVisibleDistance = 999.f; }, true, false, FVector2D(0.5f, 0.5f), 0.f},
		{TEXT("nearer than the least distance"), FVector(1000.f, 0.f, 0.f), [](UOnScreenThingPointer& P) { P.MinVisibleDistance = 1001.f; }, true, false, FVector2D(0.5f, 0.5f), 0.f},
		{TEXT("behind with a dot limit of 0"), FVector(-1000.f, 100.f, 0.f), [](UOnScreenThingPointer& P) { P.bAlsoShowOffscreen = true; P.MinCameraDirDotProduct = 0.f; }, false, false, FVector2D(1.f - MarginU, 0.5f), 0.f},
		{TEXT("ahead with a dot limit of 0"), FVector(1000.f, 200.f, 0.f), [](UOnScreenThingPointer& P) { P.MinCameraDirDotProduct = 0.f; }, true, true, FVector2D(0.6f, 0.5f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		UUITestPointer* Pointer = AddPointer(Case.Point);
		if (Case.Setup)
		{
			Case.Setup(*Pointer);
		}
		Pass();
		EXPECT_EQ(Pointer->bIsOnScreen, Case.bOnScreen) << Case.Name;
		EXPECT_EQ(Pointer->bCurrentOnScreen, Case.bOnScreen) << Case.Name;
		// A shown pointer must not take hits itself, hence SelfHitTestInvisible and not Visible.
		EXPECT_EQ(Pointer->GetVisibility(), Case.bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed) << Case.Name;
		EXPECT_NEAR(AnchorOf(Pointer).X, Case.Anchor.X, 1e-4f) << Case.Name;
		EXPECT_NEAR(AnchorOf(Pointer).Y, Case.Anchor.Y, 1e-4f) << Case.Name;
		if (Case.Anchor != FVector2D(0.f, 0.f))
		{
			EXPECT_NEAR(Pointer->CurrentAngleToTarget, Case.Angle, 0.5f) << Case.Name;
		}
		EXPECT_NEAR(Pointer->DistanceToCamera, Case.Point.Size(), 0.01f) << Case.Name;
		// Both hooks run once even for a pointer that ends up collapsed.
		EXPECT_EQ(Pointer->Updates, 1) << Case.Name;
		EXPECT_EQ(Pointer->PostMoves, 1) << Case.Name;
		// Leaves the canvas empty, so the next case's pass handles one pointer.
		Pointer->RemoveFromParent();
	}
}

TEST_F(FOnScreenPointerTest, APointOnTheCameraPlaneOrAPointerNotFollowingIsLeftAsItWas)
{
	// X is 0, so W is 0 and the point has no projection to divide out.
	UUITestPointer* OnPlane = AddPointer(FVector(0.f, 100.f, 0.f));
	UUITestPointer* Resting = AddPointer(FVector(1000.f, 5000.f, 0.f));
	Resting->bFollowTarget = false;
	for (UUITestPointer* Pointer : {OnPlane, Resting})
	{
		// Visible and 0.25 are values the pass would not choose for these points, so finding them
		// afterwards proves that it wrote neither.
		Pointer->SetVisibility(ESlateVisibility::Visible);
		Cast<UCanvasPanelSlot>(Pointer->Slot)->SetAnchors(FAnchors(0.25f, 0.25f));
	}
	Pass();
	for (UUITestPointer* Pointer : {OnPlane, Resting})
	{
		EXPECT_EQ(Pointer->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(AnchorOf(Pointer), FVector2D(0.25f, 0.25f));
		EXPECT_EQ(Pointer->Updates, 1) << "updated all the same";
		EXPECT_EQ(Pointer->PostMoves, 0);
		EXPECT_GT(Pointer->DistanceToCamera, 0.f) << "and measured";
	}
}

TEST_F(FOnScreenPointerTest, AFadingPointerSnapsOutOffScreenAndFadesOutInView)
{
	UUITestPointer* Outside = AddPointer(FVector(1000.f, 5000.f, 0.f));
	UUITestPointer* TooFar = AddPointer(FVector(1000.f, 0.f, 0.f));
	TooFar->MaxVisibleDistance = 500.f;
	for (UUITestPointer* Pointer : {Outside, TooFar})
	{
		Pointer->FadeToHide = true;
	}
	Pass(0.1f);
	// The point is out of view and the pointer is not shown off screen, so there is no edge to
	// fade at and the opacity drops straight to 0.
	EXPECT_EQ(Outside->ColorAndOpacity.A, 0.f) << "at once";
	// The step covers 5 * 0.1 = half of what is left, so 1 goes to 0.5.
	EXPECT_NEAR(TooFar->ColorAndOpacity.A, 0.5f, 1e-4f) << "at speed 5 over a tenth of a second";
	EXPECT_EQ(TooFar->GetVisibility(), ESlateVisibility::Visible) << "the fade leaves the visibility alone";
	// Brings the point, 1000 units away, back within range. Half of the remaining 0.5 is added,
	// giving 0.75; a constant rate would already have reached 1.
	TooFar->MaxVisibleDistance = 5000.f;
	Pass(0.1f);
	EXPECT_NEAR(TooFar->ColorAndOpacity.A, 0.75f, 1e-4f) << "and back in";
}

TEST_F(FOnScreenPointerTest, TheSortDrawsTheNearestOnTopAndSkipsOtherChildren)
{
	UUITestPointer* Middle = AddPointer(FVector(200.f, 0.f, 0.f));
	// Placed between the pointers, so that skipping it is tested in the middle of the child list
	// and not just at its end.
	Canvas->AddChildToCanvas(Holder->WidgetTree->ConstructWidget<UTextBlock>());
	UUITestPointer* Near = AddPointer(FVector(100.f, 0.f, 0.f));
	UUITestPointer* Far = AddPointer(FVector(300.f, 0.f, 0.f));
	Pass(0.1f, false);
	// Counted after a first pass, so that whatever adding the children and placing them for the
	// first time invalidated is left out of the comparison.
	const int32 Layouts = Canvas->GetLayoutInvalidationCount();
	Pass(0.1f, false);
	EXPECT_EQ(Canvas->GetLayoutInvalidationCount(), Layouts) << "moving anchors repaints, it does not lay out";
	EXPECT_EQ(Sorted, TArray<UOnScreenThingPointer*>({Middle, Near, Far})) << "child order, the text skipped";
	EXPECT_EQ(Far->GetCanvasSlot()->GetZOrder(), 0) << "unsorted, the z-orders stay";
	// Farthest first, and each pointer's place in the array is its z-order: 300 units gets 0, 200
	// gets 1 and 100 gets 2, so the nearest is drawn last.
	Pass(0.1f, true);
	EXPECT_EQ(Sorted, TArray<UOnScreenThingPointer*>({Far, Middle, Near}));
	EXPECT_EQ(Far->GetCanvasSlot()->GetZOrder(), 0);
	EXPECT_EQ(Middle->GetCanvasSlot()->GetZOrder(), 1);
	EXPECT_EQ(Near->GetCanvasSlot()->GetZOrder(), 2);
}
