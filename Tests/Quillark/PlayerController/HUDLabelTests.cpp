// The world label: showing and hiding with the focus, its content's details, its placement on the
// screen (off the player's middle, the margins, a target behind the camera, a static place), the
// occlusion dimming, the fade-out and a label destroyed while shown.
#include "HUDLabelTestTypes.h"
#include "HUDWorldTest.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Containers/Ticker.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/CorvainHUD.h"

#include <gtest/gtest.h>

namespace
{
	// The camera is fixed so that screen positions can be worked out by hand. On the 1920 by 1080
	// screen the tests expect, a point 1000 units ahead and 30 to the right lands 30 / 1000 * 960
	// = 28.8 right of the middle at 960.
	class FHUDLabelTest : public FHUDWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FHUDWorldTest::SetUp();
			// Behind the camera, the character cannot stand between it and the things placed at
			// positive X.
			Player->SetActorLocation(FVector(-2000.f, 0.f, 0.f));
			// The camera at the origin looking along +X.
			CameraSpot = World->SpawnActor<AActor>();
			// A plain AActor spawns with no root component, so it gets one here, left at its
			// default place.
			CameraSpot->SetRootComponent(NewObject<USceneComponent>(CameraSpot));
			CameraSpot->GetRootComponent()->RegisterComponent();
			Controller->SetControlRotation(FRotator::ZeroRotator);
			// This has to follow the base SetUp, where possessing the character makes that
			// character the view target.
			Controller->PlayerCameraManager->SetViewTarget(CameraSpot);
		}

		// FadeOutTime acts as a switch: a value above zero picks the fading container, and the
		// number itself goes no further.
		ALabelTestThing* SpawnThing(const FVector& Location, float FadeOutTime = 0.f)
		{
			ALabelTestThing* Thing = World->SpawnActor<ALabelTestThing>(Location, FRotator::ZeroRotator);
			Thing->Label->SetAnimatedContainerWidgetClass(FadeOutTime > 0.f ? UTestFadingLabelContainer::StaticClass() : UTestConnectedLabelContainer::StaticClass());
			Thing->Label->SetLabelWidgetClass(UTestLabelContent::StaticClass());
			return Thing;
		}

		// A world frame, then the core ticker that places the labels.
		void Frame(int32 Count = 1, float Delta = DeltaSeconds)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Step(1, Delta);
				// A world step alone would leave the labels where they are. Ticking after it lets
				// them see where the things stand in the same frame.
				FTSTicker::GetCoreTicker().Tick(Delta);
			}
		}

		// Call this after a Frame has attached the label: before that the container has no canvas
		// slot, and the cast result is used unchecked.
		static FVector2D PositionOf(const UHUDLabel* Label) { return Cast<UCanvasPanelSlot>(Label->GetContainerWidget()->Slot)->GetPosition(); }

		AActor* CameraSpot = nullptr;
	};
}

// The sphere's focus delegates drive the label here; the test makes no direct call to
// SetLabelVisibility.
TEST_F(FHUDLabelTest, TheLocalPlayersFocusShowsTheLabelWithTheThingsDetailsAndItsLossHidesIt)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 0.f, 0.f));
	Thing->Details->SetTitle(FText::FromString(TEXT("Relic")));
	Thing->Sphere->OnGainFocus.Broadcast(nullptr);
	EXPECT_FALSE(Thing->Label->IsLabelEnabled()) << "no local player's focus";

	Thing->Sphere->OnGainFocus.Broadcast(Controller);
	ASSERT_TRUE(Thing->Label->IsLabelEnabled());
	EXPECT_TRUE(Thing->Label->HasLabelFocus());
	const UTestLabelContent* Content = Cast<UTestLabelContent>(Thing->Label->GetContentWidget());
	ASSERT_NE(Content, nullptr);
	EXPECT_EQ(Content->Details.Title.ToString(), TEXT("Relic"));
	EXPECT_EQ(Content->Details.Prompt.ToString(), TEXT("Interact"));
	EXPECT_EQ(Content->GetTargetActor(), Thing);
	EXPECT_EQ(Content->GetPlayerCharacter(), Player);
	Frame();
	EXPECT_EQ(Thing->Label->GetContainerWidget()->GetParent(), HUD->HUDWidget->Labels) << "attached on the first visible frame";
	EXPECT_EQ(Thing->Label->GetConnectorLine()->GetParent(), HUD->HUDWidget->Labels);
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Thing->Label->GetContainerWidget()->Slot)->GetZOrder(), 1) << "focused labels draw on top";

	// Content still points at the widget fetched before the change, so the new title has to reach
	// that same widget.
	Thing->Details->SetTitle(FText::FromString(TEXT("Old relic")));
	EXPECT_EQ(Content->Details.Title.ToString(), TEXT("Old relic")) << "rebuilt when the details change";
	Thing->Sphere->OnLoseFocus.Broadcast(Controller);
	EXPECT_FALSE(Thing->Label->IsLabelEnabled());
	EXPECT_FALSE(Thing->Label->IsTicking());
	EXPECT_EQ(Thing->Label->GetContainerWidget()->GetVisibility(), ESlateVisibility::Collapsed);
}

// Expected positions are built from the label's measured half size, so they do not depend on how
// large the content is.
TEST_F(FHUDLabelTest, PlacementKeepsOffThePlayersMiddleInsideTheMarginsAndOnTheBorderForATargetBehind)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 0.f, 0.f));
	UHUDLabel* Label = Thing->Label;
	Label->SetLabelVisibility(true);
	Frame();
	const FVector2D Half = Label->GetContainerWidget()->GetDesiredSize() * 0.5f;
	// The centre keeps 50 plus its own half width from the middle, so the label's near edge clears
	// the middle by 50.
	const float Pushed = 960.f - (50.f + Half.X);
	EXPECT_NEAR(PositionOf(Label).X, Pushed, 0.01f) << "a target in the middle pushes the label aside";
	// Raised, the centre would sit at 540 - 400 = 140, which is less than the smallest Y allowed,
	// 200 + Half.Y.
	EXPECT_NEAR(PositionOf(Label).Y, 200.f + Half.Y, 0.01f) << "raised 400, held by the top margin";
	EXPECT_EQ(Label->GetConnectorLine()->TargetObjectPosition, FVector2D(960.f, 540.f));

	// Ten units at this depth are 9.6 on the screen and the thirty below are 28.8, so the
	// threshold lies between the two.
	Thing->SetActorLocation(FVector(1000.f, 10.f, 0.f));
	Frame(30);
	EXPECT_NEAR(PositionOf(Label).X, Pushed, 0.01f) << "a drift under the threshold leaves it where it was";
	Thing->SetActorLocation(FVector(1000.f, 30.f, 0.f));
	// The label eases towards its new place, hence the 120 frames and the wider tolerance.
	Frame(120);
	EXPECT_NEAR(PositionOf(Label).X, 960.f + 28.8f + 50.f + Half.X, 0.5f) << "beyond it the label follows, on the side it lies";

	// The thing is behind the camera but 100 to its right, so the line's end is expected on the
	// right border.
	Thing->SetActorLocation(FVector(-1000.f, 100.f, 0.f));
	Frame();
	EXPECT_NEAR(Label->GetConnectorLine()->TargetObjectPosition.X, 1920.f, 0.01f) << "behind the camera: on the border towards it";
	Label->bTargetVisibilityCheck = true;
	Frame();
	EXPECT_FALSE(Label->GetContainerWidget()->GetVisibilityEffect()) << "and hidden with the target check";

	Label->bTargetVisibilityCheck = false;
	// This projects to 960 + 955.2 = 1915.2 and 540 - 537.6 = 2.4, close enough to the corner for
	// both margins to hold the label.
	Thing->SetActorLocation(FVector(1000.f, 995.f, 560.f));
	Frame(200);
	EXPECT_NEAR(PositionOf(Label).X, 1920.f - 10.f - Half.X, 0.5f) << "the right margin";
	EXPECT_NEAR(PositionOf(Label).Y, 200.f + Half.Y, 0.5f) << "the top margin";
}

TEST_F(FHUDLabelTest, AStaticContentSitsInTheMiddleAndAPointThatCannotBeProjectedHidesOnlyItsLabel)
{
	// Half the depth to the side would project to 960 + 480 = 1440, so a label found at the exact
	// middle cannot have followed its target.
	ALabelTestThing* Static = SpawnThing(FVector(1000.f, 500.f, 0.f));
	Static->Label->bStaticPositionAlwaysVisible = true;
	Static->Label->SetLabelVisibility(true);
	Cast<UTestLabelContent>(Static->Label->GetContentWidget())->bStatic = true;
	// With X at 0 the thing lies in the camera's own plane, where the depth is zero and there is
	// no screen point to divide out.
	ALabelTestThing* OnPlane = SpawnThing(FVector(0.f, 300.f, 0.f));
	OnPlane->Label->SetLabelVisibility(true);
	Frame();
	EXPECT_EQ(PositionOf(Static->Label), FVector2D(960.f, 540.f));
	EXPECT_EQ(OnPlane->Label->GetContainerWidget()->GetParent(), nullptr) << "never attached";
	EXPECT_FALSE(OnPlane->Label->GetConnectorLine()->GetVisibilityEffect());
	EXPECT_EQ(OnPlane->Label->GetConnectorLine()->ColorAndOpacity.A, 0.f);
	EXPECT_TRUE(Static->Label->GetContainerWidget()->GetVisibilityEffect() || Static->Label->GetConnectorLine()->GetAnimAlpha() < 1.f) << "the other label is placed as ever";
}

// The expected values fit an easing that keeps about 0.1307 of the gap after 60 frames: from 1
// towards 0.4 that is 0.4 + 0.6 * 0.1307 = 0.478.
TEST_F(FHUDLabelTest, AnOccludedLabelDimsTowards0Point4AndBrightensOnceTheViewClears)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 0.f, 0.f));
	ALabelTestBlock* Wall = World->SpawnActor<ALabelTestBlock>(FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
	Wall->Box->SetBoxExtent(FVector(10.f, 300.f, 300.f));
	Thing->Label->SetLabelVisibility(true);
	Frame(60);
	EXPECT_NEAR(Thing->Label->GetOcclusionAlpha(), 0.478f, 0.01f) << "one second at 60 frames a second";
	EXPECT_TRUE(Thing->Label->GetConnectorLine()->IsObscured());
	Wall->SetActorLocation(FVector(500.f, 5000.f, 0.f));
	Frame(60);
	// The gap left to full brightness is 1 - 0.478 = 0.522, and after another 60 frames about
	// 0.068 of it remains, giving 0.932.
	EXPECT_NEAR(Thing->Label->GetOcclusionAlpha(), 1.f - 0.522f * 0.1307f, 0.02f) << "back at the same rate";
	EXPECT_FALSE(Thing->Label->GetConnectorLine()->IsObscured());
}

TEST_F(FHUDLabelTest, HidingCollapsesAtOnceWithoutAFadeElseKeepsPlacingAtHalfSpeedUntilTheFadeEnds)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 300.f, 0.f), 0.5f);
	UHUDLabel* Label = Thing->Label;
	Label->SetLabelVisibility(true);
	Frame(2);
	Label->SetLabelVisibility(false);
	EXPECT_FALSE(Label->IsLabelEnabled());
	EXPECT_TRUE(Label->IsTicking()) << "fading";
	// Moving the thing during the fade shows that placement goes on and at what speed.
	Thing->SetActorLocation(FVector(1000.f, 600.f, 0.f));
	const FVector2D Before = PositionOf(Label);
	Frame();
	// A side offset of 600 gives 576 on the screen. The height of the thing is unchanged, so Y
	// stays.
	const FVector2D Goal(960.f + 576.f + 50.f + Label->GetContainerWidget()->GetDesiredSize().X * 0.5f, Before.Y);
	// At 60 frames a second one step covers 6.5 / 60, about 11 percent, of the way.
	EXPECT_NEAR(PositionOf(Label).X, Before.X + (Goal.X - Before.X) * DeltaSeconds * 6.5f, 0.05f) << "half of 13";
	// With the frame above this makes 31 since the hide, just over half a second.
	Frame(30);
	EXPECT_FALSE(Label->IsTicking());
	EXPECT_EQ(Label->GetContainerWidget()->GetVisibility(), ESlateVisibility::Collapsed);

	ALabelTestThing* Quick = SpawnThing(FVector(1000.f, 0.f, 0.f));
	Quick->Label->SetLabelVisibility(true);
	Frame();
	Quick->Label->SetLabelVisibility(false);
	EXPECT_FALSE(Quick->Label->IsTicking()) << "no fade: collapsed at once";
	EXPECT_EQ(Quick->Label->GetContainerWidget()->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FHUDLabelTest, ALabelDestroyedWhileFadingOrTracingDoesNothingLater)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 0.f, 0.f), 0.5f);
	Thing->Label->SetLabelVisibility(true);
	Frame(2);
	Thing->Label->SetLabelVisibility(false);
	Thing->Destroy();
	// Collecting frees the destroyed label, so a callback that still held a raw pointer would
	// touch released memory instead of a leftover object. The 60 frames that follow give such a
	// callback time to run.
	CollectGarbage(RF_NoFlags);
	Frame(60);
	SUCCEED() << "no timer, ticker or trace reached the gone label";
}

TEST_F(FHUDLabelTest, TheTargetAndTheContentClassChangeOnlyWhenTheyDiffer)
{
	ALabelTestThing* Thing = SpawnThing(FVector(1000.f, 0.f, 0.f));
	UHUDLabel* Label = Thing->Label;
	Label->SetLabelVisibility(true);
	const UTestLabelContent* Content = Cast<UTestLabelContent>(Label->GetContentWidget());
	// Later counts are compared with this one, so the test does not depend on how many setups the
	// first showing takes.
	const int32 Setups = Content->Setups;
	Label->SetTargetObject(Thing);
	EXPECT_EQ(Content->Setups, Setups) << "the same target";
	Label->SetLabelVisibility(false);
	ALabelTestThing* Other = SpawnThing(FVector(1000.f, 100.f, 0.f));
	Label->SetTargetObject(Other);
	EXPECT_EQ(Label->GetTargetObject(), Other);
	EXPECT_EQ(Content->Setups, Setups) << "hidden: only stored";

	// TSubclassOf checks the class at run time and reads as null for one that does not derive from
	// its parameter. The label then gives up the content it had, so Content is not used past this
	// point.
	Label->SetLabelWidgetClass(TSubclassOf<UHUDLabelWidget>(UTestAdornment::StaticClass()));
	EXPECT_EQ(Label->GetLabelWidgetClass().Get(), nullptr) << "not a label widget class: none";
	EXPECT_EQ(Label->GetContentWidget(), nullptr);
}
