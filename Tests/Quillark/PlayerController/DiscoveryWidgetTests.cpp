// The discovery label's progress: on the HUD with a progress widget class, fading it in over the
// first part while the label's frame fades out, gone at 0 and 1; else on the label itself.
#include "HUDLabelTestTypes.h"
#include "HUDWorldTest.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"

#include <gtest/gtest.h>

namespace
{
	// Feeds a discovery label one progress value at a time and reads back where the progress
	// widget sits and how opaque it and the label's frame are. The fixture nests the label in a
	// frame because the counter-fade is read on that frame and not on the label. Whether a
	// separate widget is used is switched on the label before a value is fed, since the value
	// takes effect within the call.
	class FDiscoveryWidgetTest : public FHUDWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FHUDWorldTest::SetUp();
			Frame = CreateWidget<UAnimatedLabelContainerWidget>(World, UAnimatedLabelContainerWidget::StaticClass());
			UCanvasPanel* Root = Frame->WidgetTree->ConstructWidget<UCanvasPanel>();
			Frame->WidgetTree->RootWidget = Root;
			Label = CreateWidget<UTestHUDDiscoveryWidget>(World, UTestHUDDiscoveryWidget::StaticClass());
			Root->AddChildToCanvas(Label);
			Frame->SetContentWidget(Label);
		}

		UAnimatedLabelContainerWidget* Frame = nullptr;
		UTestHUDDiscoveryWidget* Label = nullptr;
	};
}

TEST_F(FDiscoveryWidgetTest, TheProgressWidgetFadesInOverItsSpanAndGoesAtTheEnds)
{
	Label->UseProgressWidget(true);
	Label->SetDiscoveryProgress(0.1f);
	UDiscoveryProgressWidget* Progress = Label->GetProgressWidget();
	ASSERT_NE(Progress, nullptr);
	EXPECT_EQ(Progress->GetParent(), HUD->HUDWidget->Content) << "on the HUD's generic canvas";
	// At 0.1 the crossing is halfway: the widget has reached 0.5 and the frame has dropped from 1
	// to 0.5.
	EXPECT_FLOAT_EQ(Progress->GetRenderOpacity(), 0.5f);
	EXPECT_FLOAT_EQ(Frame->GetRenderOpacity(), 0.5f);
	Label->SetDiscoveryProgress(0.6f);
	EXPECT_EQ(Label->GetProgressWidget(), Progress) << "one widget for the whole discovery";
	EXPECT_FLOAT_EQ(Progress->GetRenderOpacity(), 1.f);
	EXPECT_FLOAT_EQ(Frame->GetRenderOpacity(), 0.f);

	Label->SetDiscoveryProgress(1.f);
	EXPECT_EQ(Label->GetProgressWidget(), nullptr);
	EXPECT_EQ(Progress->GetParent(), nullptr);
	EXPECT_FLOAT_EQ(Frame->GetRenderOpacity(), 1.f);
	Label->SetDiscoveryProgress(0.f);
	EXPECT_EQ(Label->GetProgressWidget(), nullptr) << "a reset makes none";
}

TEST_F(FDiscoveryWidgetTest, WithoutAProgressClassTheLabelShowsTheProgressItselfAndWithoutAHUDNothingShows)
{
	TArray<float> Shown;
	UClass* Class = UTestHUDDiscoveryWidget::StaticClass();
	// The override belongs to the class and holds a reference to the local array, so it is cleared
	// below before the array goes out of scope.
	Class->SetScriptOverride(TEXT("UpdateProgress"), [&Shown](UObject*, void* Params) { Shown.Add(*static_cast<float*>(Params)); });
	Label->SetDiscoveryProgress(0.3f);
	Class->ClearScriptOverride(TEXT("UpdateProgress"));
	EXPECT_EQ(Shown, TArray<float>({0.3f}));

	Label->UseProgressWidget(true);
	HUD->HUDWidget = nullptr;
	Label->SetDiscoveryProgress(0.3f);
	EXPECT_EQ(Label->GetProgressWidget(), nullptr) << "no HUD widget to put it on";
}
