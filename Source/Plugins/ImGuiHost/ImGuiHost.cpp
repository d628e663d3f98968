/*
 * Runs Dear ImGui frames without a renderer, driven by the core ticker while enabled. Each frame
 * opens, lets the draw listeners run, repairs any ImGui stacks they left open and then closes. The
 * ImGui context is made on first use and made current for each frame. Saving and restoring the
 * stack state also works as a pair around any single drawer.
 */
#include "ImGuiHost.h"

#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"

#include <imgui.h>
#include <imgui_internal.h>

DEFINE_LOG_CATEGORY_STATIC(LogImGuiHost, Log, All);

namespace
{
	// ImGui asserts that time passes between frames.
	constexpr float ImGuiHostMinDeltaTime = 1.f / 10000.f;

	// Setting the variable runs the delegate, which creates the host if needed and starts or stops
	// its ticker.
	TAutoConsoleVariable<int32> CVarImGuiEnable(TEXT("ImGui.Enable"), 0,
		TEXT("1 opens a Dear ImGui frame every engine frame, in which the debug windows are drawn (headless: drawn, not shown). 0 runs nothing."),
		FConsoleVariableDelegate::CreateLambda([](IConsoleVariable* Variable) { FImGuiHost::Get().SetEnabled(Variable->GetInt() != 0); }));
}

namespace
{
	FImGuiHost* GImGuiHostInstance = nullptr;

	// The core ticker outlives this library: its frame callback must go before the code does.
	struct FImGuiHostUnloadGuard
	{
		~FImGuiHostUnloadGuard()
		{
			// Tests the pointer rather than calling Get, which would create a host during unload.
			if (GImGuiHostInstance)
			{
				GImGuiHostInstance->SetEnabled(false);
			}
		}
	} GImGuiHostUnloadGuard;
}

FImGuiHost& FImGuiHost::Get()
{
	// Never destroyed: module statics go in an order of their own at exit.
	if (GImGuiHostInstance == nullptr)
	{
		GImGuiHostInstance = new FImGuiHost();
	}
	return *GImGuiHostInstance;
}

FImGuiHost::FImGuiHost()
{
}

FImGuiHost::~FImGuiHost()
{
	// The ticker's callback holds this pointer, so it goes first.
	SetEnabled(false);
	if (Context)
	{
		ImGuiContext* const Previous = ImGui::GetCurrentContext();
		ImGui::DestroyContext(Context);
		// Another owner's context becomes current again; this host's own no longer exists and must
		// not.
		if (Previous != Context)
		{
			ImGui::SetCurrentContext(Previous);
		}
	}
}

void FImGuiHost::SetEnabled(bool bEnable)
{
	// Repeating the current state does nothing, so there is never a second ticker whose handle
	// would be lost.
	if (bEnable == bEnabled)
	{
		return;
	}
	bEnabled = bEnable;
	if (bEnable)
	{
		// A delay of 0 runs the callback on every tick, and returning true keeps it registered.
		TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("ImGuiHost"), 0.f, [this](float DeltaTime) {
			RunFrame(DeltaTime);
			return true;
		});
		UE_LOG(LogImGuiHost, Log, TEXT("ImGui frames on (%.0fx%.0f, no renderer)"), DisplayWidth, DisplayHeight);
	}
	else
	{
		FTSTicker::RemoveTicker(TickerHandle);
		TickerHandle.Reset();
	}
}

void FImGuiHost::CreateContext()
{
	ImGuiContext* const Previous = ImGui::GetCurrentContext();
	Context = ImGui::CreateContext();
	// The library keeps whichever context was current before: this host's is set up, then that
	// one is put back.
	ImGui::SetCurrentContext(Context);
	ImGuiIO& IO = ImGui::GetIO();
	// Nothing of a headless run is kept between runs.
	IO.IniFilename = nullptr;
	IO.LogFilename = nullptr;
	IO.DisplaySize = ImVec2(DisplayWidth, DisplayHeight);
	unsigned char* Pixels = nullptr;
	int Width = 0;
	int Height = 0;
	// Asked for its side effect: it builds the font atlas, which NewFrame needs and no renderer
	// backend does here. The pixels belong to ImGui and are not used.
	IO.Fonts->GetTexDataAsAlpha8(&Pixels, &Width, &Height);
	// Without a previous context, this host's stays current.
	if (Previous)
	{
		ImGui::SetCurrentContext(Previous);
	}
}

// Leaves this host's context current, which BeginFrame relies on when it calls NewFrame.
ImGuiIO& FImGuiHost::GetIO()
{
	if (Context == nullptr)
	{
		CreateContext();
	}
	ImGui::SetCurrentContext(Context);
	return ImGui::GetIO();
}

void FImGuiHost::BeginFrame(float DeltaTime)
{
	// Frames do not nest: each BeginFrame needs its EndFrame before the next.
	check(!bFrameOpen);
	ImGuiIO& IO = GetIO();
	// A delta of 0 becomes 0.0001 seconds.
	IO.DeltaTime = FMath::Max(DeltaTime, ImGuiHostMinDeltaTime);
	ImGui::NewFrame();
	bFrameOpen = true;
}

void FImGuiHost::EndFrame()
{
	check(bFrameOpen);
	// Something drawn since BeginFrame may have switched contexts.
	ImGui::SetCurrentContext(Context);
	ImGui::Render();
	bFrameOpen = false;
	++FrameCount;
}

void FImGuiHost::RunFrame(float DeltaTime)
{
	BeginFrame(DeltaTime);
	const FStackState Saved = SaveStackState();
	DrawDelegate.Broadcast();
	// Must come before EndFrame, because ImGui checks there that windows are balanced.
	RestoreStackState(Saved, TEXT("the ImGui host's draw listeners"));
	EndFrame();
}

// Looks at whichever context is current, so it is also true inside a frame opened by other code.
bool FImGuiHost::IsDrawing()
{
	const ImGuiContext* const Current = ImGui::GetCurrentContext();
	return Current != nullptr && Current->WithinFrameScope;
}

FImGuiHost::FStackState FImGuiHost::SaveStackState()
{
	FStackState State;
	if (!IsDrawing())
	{
		// Outside a frame all counts stay at their defaults, so a save and a restore both made
		// there compare equal.
		return State;
	}
	const ImGuiContext& G = *ImGui::GetCurrentContext();
	const ImGuiWindow* Window = G.CurrentWindow;
	State.Windows = G.CurrentWindowStack.Size;
	// IDs and tree depth belong to the current window, so they compare properly only once the same
	// window is current again.
	State.Ids = Window ? Window->IDStack.Size : 0;
	State.TreeDepth = Window ? Window->DC.TreeDepth : 0;
	State.Groups = G.GroupStack.Size;
	State.Colors = G.ColorStack.Size;
	State.StyleVars = G.StyleVarStack.Size;
	State.Fonts = G.FontStack.Size;
	return State;
}

// Returns true if the stacks match the saved state. Otherwise it records and logs the difference,
// closes what is above the saved sizes and returns false. It only closes: a stack that is now
// smaller than saved is reported but not refilled.
bool FImGuiHost::RestoreStackState(const FStackState& Saved, const FString& Drawer)
{
	const FStackState Now = SaveStackState();
	if (Now == Saved)
	{
		return true;
	}
	++StackErrorCount;
	LastStackError = FString::Printf(TEXT("%s left ImGui's stacks unbalanced: windows %d -> %d, IDs %d -> %d, tree depth %d -> %d, groups %d -> %d, colours %d -> %d, style variables %d -> %d, fonts %d -> %d"),
		*Drawer, Saved.Windows, Now.Windows, Saved.Ids, Now.Ids, Saved.TreeDepth, Now.TreeDepth, Saved.Groups, Now.Groups, Saved.Colors, Now.Colors,
		Saved.StyleVars, Now.StyleVars, Saved.Fonts, Now.Fonts);
	UE_LOG(LogImGuiHost, Error, TEXT("%s"), *LastStackError);

	// What the drawer left open is closed, innermost first, so the frame can end.
	ImGuiContext& G = *ImGui::GetCurrentContext();
	// Windows go first, since the later steps act on the window that was current at the save.
	// Saved 1 and now 3 means two rounds. The last window is ImGui's own fallback, which the end
	// of the frame closes.
	while (G.CurrentWindowStack.Size > Saved.Windows && G.CurrentWindowStack.Size > 1)
	{
		// Closes what was left open inside this window, which End expects to be done.
		ImGui::ErrorCheckEndWindowRecover(nullptr);
		ImGui::End();
	}
	while (G.GroupStack.Size > Saved.Groups)
	{
		ImGui::EndGroup();
	}
	// Trees come before IDs because TreePop also pops the ID its node pushed; the other order
	// would pop that ID twice.
	while (G.CurrentWindow && G.CurrentWindow->DC.TreeDepth > Saved.TreeDepth)
	{
		ImGui::TreePop();
	}
	// The first ID is the window's own and has to stay.
	while (G.CurrentWindow && G.CurrentWindow->IDStack.Size > Saved.Ids && G.CurrentWindow->IDStack.Size > 1)
	{
		ImGui::PopID();
	}
	if (G.ColorStack.Size > Saved.Colors)
	{
		ImGui::PopStyleColor(G.ColorStack.Size - Saved.Colors);
	}
	if (G.StyleVarStack.Size > Saved.StyleVars)
	{
		ImGui::PopStyleVar(G.StyleVarStack.Size - Saved.StyleVars);
	}
	while (G.FontStack.Size > Saved.Fonts)
	{
		ImGui::PopFont();
	}
	return false;
}
