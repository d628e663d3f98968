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
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "Private/ContentAssetLoader.h"
#include "UMGTestWidgets.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// Gathers log lines for as long as it is in scope: the constructor registers it with GLog and
	// the destructor takes it out. Declare it before the load it should watch, and in the loop
	// body, so that each case starts with an empty list.
	class FErrorLines : public FOutputDevice
	{
	public:
		FErrorLines() { GLog->AddOutputDevice(this); }
		virtual ~FErrorLines() override { GLog->RemoveOutputDevice(this); }
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Lower verbosity values are more severe (Fatal is 1, Error 2, Warning 3), so this
			// keeps errors and fatal lines and drops warnings.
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

	// Builds a widget class straight from text, with no file on disk. For the name "BoundWidget"
	// the package is /Game/UITest/BoundWidget, the class BoundWidget_C, and "BoundWidget.asset" is
	// the file name that error messages start with. A refused text gives null.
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
	// Two widgets of one class, so that the checks below can tell a copied tree from a shared one.
	UUMGTestBoundWidget* First = CreateWidget<UUMGTestBoundWidget>(World, Class);
	UUMGTestBoundWidget* Second = CreateWidget<UUMGTestBoundWidget>(World, Class);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	ASSERT_NE(First->Title, nullptr);
	ASSERT_NE(First->Health, nullptr);
	ASSERT_NE(First->Icon, nullptr);
	// The text has no Badge block, yet the class loaded: an optional binding stays null instead of
	// refusing the file.
	EXPECT_EQ(First->Badge, nullptr) << "optional";
	ASSERT_NE(First->Appear, nullptr);
	EXPECT_NE(First->Title, Second->Title) << "each widget its own copy";
	// IsIn walks the chain of outers, so this shows that the copy belongs to its own widget and
	// not to the class it was copied from.
	EXPECT_TRUE(First->Title->IsIn(First));
	EXPECT_EQ(First->Title->GetText().ToString(), FString(TEXT("Ready")));
	EXPECT_FLOAT_EQ(First->Health->GetPercent(), 0.25f);
	// The end time is that of the latest key. The text lists the key at 0.5 before the one at 0,
	// so the next check passes only if loading sorted them.
	EXPECT_FLOAT_EQ(First->Appear->GetEndTime(), 0.5f);
	EXPECT_FLOAT_EQ(First->Appear->Tracks[0].Keys[0].Time, 0.f) << "keys sorted by time";

	UCanvasPanel* Root = Cast<UCanvasPanel>(First->WidgetTree->RootWidget);
	ASSERT_NE(Root, nullptr);
	// Title, Health and Frame. Icon sits inside Frame and so is not a direct child of the canvas.
	ASSERT_EQ(Root->GetChildrenCount(), 3);
	EXPECT_EQ(Root->GetChildAt(0), First->Title) << "children in block order";
	const UCanvasPanelSlot* TitleSlot = Cast<UCanvasPanelSlot>(First->Title->Slot);
	ASSERT_NE(TitleSlot, nullptr);
	EXPECT_EQ(TitleSlot->Parent, Root);
	EXPECT_EQ(TitleSlot->ZOrder, 2);
	// The text sets no anchors, so the slot keeps its point anchors, where Right and Bottom are
	// width and height: Right=200 and Bottom=40 give 200 x 40.
	EXPECT_EQ(TitleSlot->GetSize(), FVector2D(200.f, 40.f));
	const UBorderSlot* IconSlot = Cast<UBorderSlot>(First->Icon->Slot);
	ASSERT_NE(IconSlot, nullptr);
	// FMargin with one argument sets all four sides, matching the four 4s in the text.
	EXPECT_EQ(IconSlot->Padding, FMargin(4.f));
	EXPECT_EQ(First->Icon->GetParent()->GetName(), FString(TEXT("Frame")));
	World->DestroyWorld(false);
}

// Each text holds one fault, and its error must name the line where that fault stands. The
// expected numbers come from counting lines in the joined strings, so adding a line to Header or
// Bound shifts the numbers in the cases below.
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
		// Exactly one error: the first fault ends the load without a trail of further messages. It
		// is an ASSERT because the next line reads element 0.
		ASSERT_EQ(Errors.Lines.Num(), 1) << Case.Name;
		EXPECT_TRUE(Errors.Lines[0].Contains(Case.Message)) << *Errors.Lines[0];
	}
}

namespace
{
	// Content files of widgets that place widgets of other files, in a content directory of the
	// process's own.
	class FNestedContentWidgetTest : public ::testing::Test
	{
	protected:
		// Points the project's content directory at a temporary one, so that /Game paths resolve
		// to files the test writes. The process id in the name keeps test processes running at the
		// same time apart, and the closing slash is needed because WriteAsset appends to the path
		// directly.
		void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("NestedWidgetTest-%u"), FPlatformProcess::GetCurrentProcessId())) + TEXT("/");
			// Clears what an earlier process with the same id may have left. The arguments allow
			// the directory to be absent and remove it with all it holds.
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
		}

		void TearDown() override
		{
			// The content directory is a setting of the whole process, so later tests would look
			// for their files here if it were not put back.
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		// Writes the file that Load looks for: the name "Gauge" becomes Nested/Gauge.asset,
		// reached as /Game/Nested/Gauge.Gauge_C. Call it before the load that needs the file,
		// including loads started by another file's block.
		void WriteAsset(const FString& Name, const FString& Text)
		{
			const FString File = ContentDir + TEXT("Nested/") + Name + TEXT(".asset");
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
			// ASSERT_TRUE needs a function that returns void, and a failure leaves only this
			// helper; the test that called it runs on.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *File));
		}

		// Loads by object path, as a reference inside another file does. "Frame" becomes
		// /Game/Nested/Frame.Frame_C, where the _C suffix names the class made from the asset.
		static UClass* Load(const FString& Name)
		{
			return LoadClass<UUserWidget>(nullptr, *FString::Printf(TEXT("/Game/Nested/%s.%s_C"), *Name, *Name));
		}

		// A frame whose canvas holds the gauge, a widget of the class Gauge names.
		static FString FrameText(const FString& Gauge)
		{
			return FString::Printf(TEXT("Begin Class Parent=/Script/UMGTests.UMGTestFrameWidget\n"
										"  Begin Object Class=/Script/UMG.CanvasPanel Name=Root\n"
										"    Begin Object Class=%s Name=Gauge\n"
										"      Slot.LayoutData=(Offsets=(Left=40,Top=20,Right=300,Bottom=80))\n"
										"    End Object\n"
										"  End Object\n"
										"End Class\n"),
				*Gauge);
		}

		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST_F(FNestedContentWidgetTest, ABlockOfAnotherFilesClassBecomesAWidgetOfThatClassWithItsOwnTree)
{
	WriteAsset(TEXT("Gauge"), BoundWidgetText);
	// The test loads only Frame itself. The Gauge class is brought in by the path in Frame's
	// block, so Gauge.asset must already be on disk.
	WriteAsset(TEXT("Frame"), FrameText(TEXT("/Game/Nested/Gauge.Gauge_C")));
	UClass* Frame = Load(TEXT("Frame"));
	ASSERT_NE(Frame, nullptr);
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("NestedWidgetMap"));
	UUMGTestFrameWidget* First = CreateWidget<UUMGTestFrameWidget>(World, Frame);
	UUMGTestFrameWidget* Second = CreateWidget<UUMGTestFrameWidget>(World, Frame);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	UUMGTestBoundWidget* Gauge = First->Gauge;
	ASSERT_NE(Gauge, nullptr);
	// Loading Gauge by name afterwards must return the class the nested block used, not a second
	// class built from the same file.
	EXPECT_EQ(Gauge->GetClass(), Load(TEXT("Gauge")));
	EXPECT_TRUE(Gauge->IsInitialized());
	ASSERT_NE(Gauge->Title, nullptr) << "the nested widget binds its own tree";
	EXPECT_EQ(Gauge->Title->GetText().ToString(), FString(TEXT("Ready")));
	EXPECT_TRUE(Gauge->Title->IsIn(Gauge));
	EXPECT_NE(Gauge, Second->Gauge) << "each frame its own gauge";
	// Copying has to go two levels deep: each frame gets its gauge, and each gauge its own title.
	EXPECT_NE(Gauge->Title, Second->Gauge->Title) << "and each gauge its own tree";
	const UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Gauge->Slot);
	ASSERT_NE(Slot, nullptr);
	// Size and place come from the slot in the frame's text, Right=300 and Bottom=80, and not from
	// anything in the gauge's file.
	EXPECT_EQ(Slot->GetSize(), FVector2D(300.f, 80.f));
	EXPECT_EQ(Gauge->GetParent(), First->WidgetTree->RootWidget);
	World->DestroyWorld(false);
}

TEST_F(FNestedContentWidgetTest, ANestedClassThatIsMissingOrLoadsItselfIsRefusedAtItsLine)
{
	WriteAsset(TEXT("Gauge"), BoundWidgetText);
	// SelfFrame is a loop of one file; LoopA and LoopB name each other and make a loop of two.
	WriteAsset(TEXT("SelfFrame"), FrameText(TEXT("/Game/Nested/SelfFrame.SelfFrame_C")));
	WriteAsset(TEXT("LoopA"), FrameText(TEXT("/Game/Nested/LoopB.LoopB_C")));
	WriteAsset(TEXT("LoopB"), FrameText(TEXT("/Game/Nested/LoopA.LoopA_C")));
	struct FCase
	{
		const TCHAR* Name;
		FString Gauge;
		const TCHAR* Message;
	};
	// An empty Gauge marks a case whose file is already written above; the loop writes the others.
	// NotAClassPath names an asset that exists but leaves out the _C suffix, and OutsideContent
	// tries to step out of /Game with "..".
	const FCase Cases[] = {
		{TEXT("NoSuchFile"), TEXT("/Game/Nested/Missing.Missing_C"), TEXT("NoSuchFile.asset:3: \"/Game/Nested/Missing.Missing_C\" is not a class")},
		{TEXT("NotAClassPath"), TEXT("/Game/Nested/Gauge.Gauge"), TEXT("NotAClassPath.asset:3: \"/Game/Nested/Gauge.Gauge\" is not a class")},
		{TEXT("OutsideContent"), TEXT("/Game/../Nested/Gauge.Gauge_C"), TEXT("OutsideContent.asset:3:")},
		{TEXT("SelfFrame"), FString(), TEXT("SelfFrame.asset: the asset refers to itself while it loads")},
		{TEXT("LoopA"), FString(), TEXT("LoopA.asset: the asset refers to itself while it loads")},
	};
	for (const FCase& Case : Cases)
	{
		if (!Case.Gauge.IsEmpty())
		{
			WriteAsset(Case.Name, FrameText(Case.Gauge));
		}
		FErrorLines Errors;
		EXPECT_EQ(Load(Case.Name), nullptr) << Case.Name;
		// At least one error, since only the first is fixed here. Loading LoopA loads LoopB, which
		// asks for LoopA again; the refusal of that inner request must be the first line, so it
		// names LoopA.asset.
		ASSERT_GE(Errors.Lines.Num(), 1) << Case.Name;
		EXPECT_TRUE(Errors.Lines[0].Contains(Case.Message)) << *Errors.Lines[0];
	}
	// Gauge must still load by name after all the refusals, including the case that named its
	// asset without the suffix.
	EXPECT_EQ(Load(TEXT("Gauge"))->GetName(), FString(TEXT("Gauge_C"))) << "a refused frame leaves the classes it did load";
}
