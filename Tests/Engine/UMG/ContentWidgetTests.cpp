// User widgets of content classes: the tree of nested blocks, slots set from the blocks, bound
// widgets and animations, and the files refused with their line.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/BorderSlot.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"
#include "Private/ContentAssetLoader.h"
#include "UMGTestWidgets.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	class FErrorLines : public FOutputDevice
	{
	public:
		FErrorLines() { GLog->AddOutputDevice(this); }
		virtual ~FErrorLines() override { GLog->RemoveOutputDevice(this); }
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Verbosity <= ELogVerbosity::Error)
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	// A canvas with a title, a health bar and an icon in a frame (the three widgets the native
	// class binds), and an animation that fades the title in.
	const TCHAR* const BoundWidgetText = TEXT(R"(Begin Class Parent=/Script/UMGTests.UMGTestBoundWidget
    Begin Object Class=/Script/UMG.CanvasPanel Name=Root
        Begin Object Class=/Script/UMG.TextBlock Name=Title
            Text="Ready"
            Slot.LayoutData=(Offsets=(Left=10,Top=10,Right=200,Bottom=40))
            Slot.ZOrder=2
        End Object
        Begin Object Class=/Script/UMG.ProgressBar Name=Health
            Percent=0.25
            Slot.LayoutData=(Offsets=(Left=10,Top=50,Right=200,Bottom=20))
        End Object
        Begin Object Class=/Script/UMG.Border Name=Frame
            Slot.LayoutData=(Offsets=(Left=300,Top=10,Right=64,Bottom=64))
            Begin Object Class=/Script/UMG.Image Name=Icon
                Slot.Padding=(Left=4,Top=4,Right=4,Bottom=4)
            End Object
        End Object
    End Object
    Begin Object Class=/Script/UMG.WidgetAnimation Name=Appear
        Tracks=((Widget="Title",Property=RenderOpacity,Keys=((Time=0.5,Value=1),(Time=0,Value=0))))
    End Object
End Class
)");

	UClass* LoadWidgetClass(const FString& Name, const FString& Text)
	{
		return Cast<UClass>(UE::CoreUObject::Private::LoadContentAssetFromText(UClass::StaticClass(), TEXT("/Game/UITest/") + Name, Name + TEXT("_C"), Text, Name + TEXT(".asset")));
	}
}

TEST(ContentWidgets, AContentClassCopiesItsTreeToEachWidgetAndBindsItsChildren)
{
	UClass* Class = LoadWidgetClass(TEXT("BoundWidget"), BoundWidgetText);
	ASSERT_NE(Class, nullptr);
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ContentWidgetMap"));
	UUMGTestBoundWidget* First = CreateWidget<UUMGTestBoundWidget>(World, Class);
	UUMGTestBoundWidget* Second = CreateWidget<UUMGTestBoundWidget>(World, Class);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	ASSERT_NE(First->Title, nullptr);
	ASSERT_NE(First->Health, nullptr);
	ASSERT_NE(First->Icon, nullptr);
	EXPECT_EQ(First->Badge, nullptr) << "optional";
	ASSERT_NE(First->Appear, nullptr);
	EXPECT_NE(First->Title, Second->Title) << "each widget its own copy";
	EXPECT_TRUE(First->Title->IsIn(First));
	EXPECT_EQ(First->Title->GetText().ToString(), FString(TEXT("Ready")));
	EXPECT_FLOAT_EQ(First->Health->GetPercent(), 0.25f);
	EXPECT_FLOAT_EQ(First->Appear->GetEndTime(), 0.5f);
	EXPECT_FLOAT_EQ(First->Appear->Tracks[0].Keys[0].Time, 0.f) << "keys sorted by time";

	UCanvasPanel* Root = Cast<UCanvasPanel>(First->WidgetTree->RootWidget);
	ASSERT_NE(Root, nullptr);
	ASSERT_EQ(Root->GetChildrenCount(), 3);
	EXPECT_EQ(Root->GetChildAt(0), First->Title) << "children in block order";
	const UCanvasPanelSlot* TitleSlot = Cast<UCanvasPanelSlot>(First->Title->Slot);
	ASSERT_NE(TitleSlot, nullptr);
	EXPECT_EQ(TitleSlot->Parent, Root);
	EXPECT_EQ(TitleSlot->ZOrder, 2);
	EXPECT_EQ(TitleSlot->GetSize(), FVector2D(200.f, 40.f));
	const UBorderSlot* IconSlot = Cast<UBorderSlot>(First->Icon->Slot);
	ASSERT_NE(IconSlot, nullptr);
	EXPECT_EQ(IconSlot->Padding, FMargin(4.f));
	EXPECT_EQ(First->Icon->GetParent()->GetName(), FString(TEXT("Frame")));
	World->DestroyWorld(false);
}

TEST(ContentWidgets, BadFilesAreRefusedWithTheirLine)
{
	const FString Header = TEXT("Begin Class Parent=/Script/UMGTests.UMGTestBoundWidget\n  Begin Object Class=/Script/UMG.CanvasPanel Name=Root\n");
	const FString Bound = TEXT("    Begin Object Class=/Script/UMG.TextBlock Name=Title\n    End Object\n    Begin Object Class=/Script/UMG.ProgressBar Name=Health\n    End Object\n");
	struct FCase
	{
		const TCHAR* Name;
		FString Text;
		FString Message;
	};
	const FCase Cases[] = {
		{TEXT("MissingBound"), Header + TEXT("    Begin Object Class=/Script/UMG.TextBlock Name=Title\n    End Object\n  End Object\nEnd Class\n"), TEXT("MissingBound.asset:1: the bound widget")},
		{TEXT("WrongClass"), Header + Bound + TEXT("    Begin Object Class=/Script/UMG.TextBlock Name=Icon\n    End Object\n  End Object\nEnd Class\n"), TEXT("WrongClass.asset:7: Icon is a TextBlock, not the Image")},
		{TEXT("UnknownClass"), Header + TEXT("    Begin Object Class=/Script/UMG.NoSuchWidget Name=X\n    End Object\n  End Object\nEnd Class\n"), TEXT("UnknownClass.asset:3:")},
		{TEXT("UnknownProperty"), Header + Bound + TEXT("    Begin Object Class=/Script/UMG.Image Name=Icon\n      Colour=(R=1)\n    End Object\n  End Object\nEnd Class\n"), TEXT("UnknownProperty.asset:8: Image has no property Colour")},
		{TEXT("NotAPanel"), Header + TEXT("    Begin Object Class=/Script/UMG.TextBlock Name=Title\n      Begin Object Class=/Script/UMG.Image Name=Icon\n      End Object\n    End Object\n  End Object\nEnd Class\n"), TEXT("NotAPanel.asset:4: TextBlock is not a panel")},
		{TEXT("NoSlot"), TEXT("Begin Class Parent=/Script/UMGTests.UMGTestBoundWidget\n  Begin Object Class=/Script/UMG.TextBlock Name=Title\n    Slot.ZOrder=1\n  End Object\nEnd Class\n"), TEXT("NoSlot.asset:3: TextBlock has no Slot")},
	};
	for (const FCase& Case : Cases)
	{
		FErrorLines Errors;
		EXPECT_EQ(LoadWidgetClass(Case.Name, Case.Text), nullptr) << Case.Name;
		ASSERT_EQ(Errors.Lines.Num(), 1) << Case.Name;
		EXPECT_TRUE(Errors.Lines[0].Contains(Case.Message)) << *Errors.Lines[0];
	}
}
