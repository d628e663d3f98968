/*
 * Drives ImGui without a display, through a host that opens and closes its frames, and through the
 * debug menu that draws registered objects inside them. The first tests make hosts of their own;
 * the later ones use the shared host and menu, so they compare counts with a value taken before
 * and undo what they switched on. Drawers may leave ImGui's stacks unbalanced, which the host has
 * to repair and report before the frame ends.
 */
#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "HAL/IConsoleManager.h"
#include "ImGuiHost.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNDebugMenu.h"
#include "ZRNDebugTestDrawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

TEST(ImGuiHost, RunsHeadlessFramesWithTheFontAtlasBuilt)
{
	FImGuiHost Host;
	int32 Draws = 0;
	bool bDrawingInside = false;
	// The callback runs while the frame is open, so it can issue ImGui calls and see IsDrawing
	// answer true.
	Host.OnDraw().AddLambda([&]() {
		++Draws;
		bDrawingInside = FImGuiHost::IsDrawing();
		ImGui::Begin("Probe");
		ImGui::Text("hello");
		ImGui::End();
	});
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Host.RunFrame(0.f);
	}
	EXPECT_EQ(Draws, 3);
	EXPECT_EQ(Host.GetFrameCount(), 3);
	EXPECT_TRUE(bDrawingInside);
	EXPECT_FALSE(FImGuiHost::IsDrawing()) << "no frame is open between engine frames";
	const ImGuiIO& IO = Host.GetIO();
	EXPECT_TRUE(IO.Fonts->IsBuilt());
	EXPECT_EQ(IO.DisplaySize.x, FImGuiHost::DisplayWidth);
	EXPECT_EQ(IO.DisplaySize.y, FImGuiHost::DisplayHeight);
	EXPECT_EQ(IO.IniFilename, nullptr) << "a headless run keeps no window layout file";
	// The single list comes from the one window drawn, "Probe".
	EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 1) << "the frame was rendered and its draw data made";
}

// A drawer that leaves something open is named, counted and undone; the frame still closes,
// so ImGui's own end-of-frame checks never see it.
TEST(ImGuiHost, AHostMadeWhileAnothersContextIsCurrentSetsUpItsOwn)
{
	FImGuiHost First;
	First.RunFrame(0.f);
	// First has already run a frame, so a context exists before this host is made, and Second must
	// not take it for its own.
	FImGuiHost Second;
	const ImGuiIO& SecondIO = Second.GetIO();
	EXPECT_TRUE(SecondIO.Fonts->IsBuilt()) << "its own font atlas, not the other host's";
	EXPECT_EQ(SecondIO.IniFilename, nullptr);
	EXPECT_NE(&SecondIO, &First.GetIO());
	Second.RunFrame(0.f);
	// Switching back to First has to work after Second ran; the counts of 1 and 2 show that frames
	// are counted per host.
	First.RunFrame(0.f);
	EXPECT_EQ(Second.GetFrameCount(), 1);
	EXPECT_EQ(First.GetFrameCount(), 2);
}

TEST(ImGuiHost, UndoesAndReportsWhatADrawerLeftOpen)
{
	struct FUnbalancedCase
	{
		const TCHAR* Name;
		TFunction<void()> Draw;
		// The part of the error text that names the stack and its depth before and after; null
		// marks the balanced case, which must report nothing.
		const TCHAR* Reported;
	};
	const FUnbalancedCase Cases[] = {
		{TEXT("balanced"), [] { ImGui::PushID(1); ImGui::PopID(); }, nullptr},
		{TEXT("window"), [] { ImGui::Begin("Forgotten"); }, TEXT("windows 2 -> 3")},
		{TEXT("id"), [] { ImGui::PushID("x"); ImGui::PushID(2); }, TEXT("IDs 1 -> 3")},
		{TEXT("tree"), [] { ImGui::TreeNodeEx("t", ImGuiTreeNodeFlags_DefaultOpen); }, TEXT("tree depth 0 -> 1")},
		{TEXT("group"), [] { ImGui::BeginGroup(); }, TEXT("groups 0 -> 1")},
		{TEXT("colour"), [] { ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE); }, TEXT("colours 0 -> 1")},
		{TEXT("style"), [] { ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.5f); }, TEXT("style variables 0 -> 1")},
	};
	FImGuiHost Host;
	for (const FUnbalancedCase& Case : Cases)
	{
		const int32 ErrorsBefore = Host.GetStackErrorCount();
		// The frame is opened by hand so that the state can be saved and restored in the middle of
		// it.
		Host.BeginFrame(0.f);
		// Gives each case the same starting point: two windows, ImGui's implicit one and this one,
		// and one entry on the window's ID stack.
		ImGui::Begin("Outer");
		const FImGuiHost::FStackState Saved = FImGuiHost::SaveStackState();
		Case.Draw();
		// Has to run before End below. In the "window" case End would otherwise close "Forgotten"
		// and leave "Outer" open.
		const bool bBalanced = Host.RestoreStackState(Saved, Case.Name);
		EXPECT_TRUE(FImGuiHost::SaveStackState() == Saved) << Case.Name;
		ImGui::End();
		Host.EndFrame();
		EXPECT_EQ(bBalanced, Case.Reported == nullptr) << Case.Name;
		// One error is counted per drawer and not per entry left behind: the "id" case pushes two
		// IDs and still adds one.
		EXPECT_EQ(Host.GetStackErrorCount() - ErrorsBefore, Case.Reported ? 1 : 0) << Case.Name;
		if (Case.Reported)
		{
			EXPECT_TRUE(Host.GetLastStackError().StartsWith(Case.Name)) << *Host.GetLastStackError();
			EXPECT_TRUE(Host.GetLastStackError().Contains(Case.Reported)) << *Host.GetLastStackError();
		}
	}
}

TEST(ImGuiHost, EngineFramesOpenImGuiFramesOnlyWhileTheConsoleVariableIsSet)
{
	IConsoleVariable* Enable = IConsoleManager::Get().FindConsoleVariable(TEXT("ImGui.Enable"));
	ASSERT_NE(Enable, nullptr);
	EXPECT_EQ(Enable->GetInt(), 0) << "off by default: normal runs pay nothing";
	FImGuiHost& Host = FImGuiHost::Get();
	EXPECT_FALSE(Host.IsEnabled());
	// The shared host may have run frames in other tests, so the checks use the difference from
	// this count.
	const int64 Before = Host.GetFrameCount();
	// Ticking the core ticker stands for an engine frame; with the variable at 0 it opens no ImGui
	// frame.
	FTSTicker::GetCoreTicker().Tick(0.016f);
	EXPECT_EQ(Host.GetFrameCount(), Before);

	Enable->Set(1);
	EXPECT_TRUE(Host.IsEnabled());
	FTSTicker::GetCoreTicker().Tick(0.016f);
	FTSTicker::GetCoreTicker().Tick(0.016f);
	EXPECT_EQ(Host.GetFrameCount(), Before + 2) << "one ImGui frame per engine frame";
	// Also puts the variable back for the tests after this one, which use the same host.
	Enable->Set(0);
	FTSTicker::GetCoreTicker().Tick(0.016f);
	EXPECT_EQ(Host.GetFrameCount(), Before + 2);
	EXPECT_FALSE(Host.IsEnabled());
}

TEST(ZRNDebugMenu, CallsEachRegisteredFunctionByNameInItsOwnWindow)
{
	FZRNDebugMenu& Menu = FZRNDebugMenu::Get();
	FImGuiHost& Host = FImGuiHost::Get();
	// The strong reference keeps the drawer alive while the test uses it.
	TStrongObjectPtr<UZRNDebugTestDrawer> Drawer(NewObject<UZRNDebugTestDrawer>(GetTransientPackage()));
	EXPECT_FALSE(Menu.RegisterImguiFunction(Drawer.Get(), TEXT("NoSuchFunction")));
	EXPECT_FALSE(Menu.RegisterImguiFunction(Drawer.Get(), TEXT("TakesAnArgument"))) << "the menu passes no arguments";
	EXPECT_FALSE(Menu.RegisterImguiFunction(nullptr, TEXT("DoImgui")));
	EXPECT_FALSE(Menu.IsRegistered(Drawer.Get()));
	ASSERT_TRUE(Menu.RegisterImguiFunction(Drawer.Get(), TEXT("DoImgui")));
	// Registering the same function again succeeds but does not add a second call per frame.
	ASSERT_TRUE(Menu.RegisterImguiFunction(Drawer.Get(), TEXT("DoImgui")));

	Menu.DrawImgui();
	EXPECT_EQ(Drawer->Calls, 0) << "nothing is drawn outside a frame";
	// RunFrame is called directly, so the menu draws although the console variable is off.
	Host.RunFrame(0.016f);
	Host.RunFrame(0.016f);
	EXPECT_EQ(Drawer->Calls, 2) << "once per frame, registered twice or not";
	EXPECT_TRUE(Drawer->bInsideItsWindow);

	Menu.UnregisterImgui(Drawer.Get());
	Host.RunFrame(0.016f);
	EXPECT_EQ(Drawer->Calls, 2);

	// A drawer that goes away leaves the menu; one that unbalances the stacks is named.
	UZRNDebugTestDrawer* Unbalanced = NewObject<UZRNDebugTestDrawer>(GetTransientPackage());
	ASSERT_TRUE(Menu.RegisterImguiFunction(Unbalanced, TEXT("DoUnbalancedImgui")));
	const int32 Errors = Host.GetStackErrorCount();
	Host.RunFrame(0.016f);
	EXPECT_EQ(Unbalanced->Calls, 1);
	// The menu restores the stacks after each function it calls and reports under the object's
	// name and the function's, joined by "::".
	EXPECT_EQ(Host.GetStackErrorCount(), Errors + 1);
	EXPECT_TRUE(Host.GetLastStackError().StartsWith(Unbalanced->GetName() + TEXT("::DoUnbalancedImgui"))) << *Host.GetLastStackError();
	Unbalanced->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Host.RunFrame(0.016f);
	EXPECT_FALSE(Menu.IsRegistered(Unbalanced));
	// The count has not moved since the first frame, so the collected drawer was not called again.
	EXPECT_EQ(Host.GetStackErrorCount(), Errors + 1);
}
