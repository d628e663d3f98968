#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Delegates/Delegate.h"

struct ImGuiContext;
struct ImGuiIO;

DECLARE_MULTICAST_DELEGATE(FImGuiHostDrawDelegate);

/**
 * Hosts Dear ImGui without a screen: one context, a fixed display size, the font atlas built
 * and no renderer (each frame's draw data is produced and dropped). While enabled (console
 * variable "ImGui.Enable", off by default) every engine frame opens one ImGui frame, lets the
 * OnDraw listeners draw into it and closes it; off, nothing is made and nothing runs. Tests
 * open frames themselves (BeginFrame / EndFrame) and set the input through GetIO in between.
 *
 * Drawing code must leave ImGui's stacks as it found them. A caller that draws for others saves
 * the stacks before and restores them after (SaveStackState / RestoreStackState): an unbalanced
 * Begin/End, push/pop or tree node is logged as an error naming the drawer, counted and undone,
 * so the frame still closes. ImGui's own assertions stay on and stop the process.
 * Game thread only.
 */
class IMGUIHOST_API FImGuiHost
{
public:
	static constexpr float DisplayWidth = 1280.f;
	static constexpr float DisplayHeight = 720.f;

	// The process's host, made on first use and kept until the process ends; its frames stop
	// when this library unloads. Cheap: the context is made by the first frame.
	static FImGuiHost& Get();

	FImGuiHost();
	~FImGuiHost();
	FImGuiHost(const FImGuiHost&) = delete;
	FImGuiHost& operator=(const FImGuiHost&) = delete;

	// Opens and closes a frame per engine frame (a core ticker) while enabled.
	void SetEnabled(bool bEnable);
	bool IsEnabled() const { return bEnabled; }

	// The input and settings of the next frame; makes the context on first use.
	ImGuiIO& GetIO();
	ImGuiContext* GetContext() const { return Context; }

	// Makes this host's context current and starts a frame; a zero or negative time counts as
	// a very short frame (ImGui needs time to pass).
	void BeginFrame(float DeltaTime);
	// Ends and renders the open frame; the draw data is dropped.
	void EndFrame();
	// BeginFrame, OnDraw, EndFrame.
	void RunFrame(float DeltaTime);
	bool IsFrameOpen() const { return bFrameOpen; }
	int64 GetFrameCount() const { return FrameCount; }
	FImGuiHostDrawDelegate& OnDraw() { return DrawDelegate; }

	// Whether the current ImGui context has a frame open, so drawing calls are allowed now.
	static bool IsDrawing();

	// ImGui's stacks as a drawer should leave them.
	struct FStackState
	{
		int32 Windows = 0;
		int32 Ids = 0;
		int32 TreeDepth = 0;
		int32 Groups = 0;
		int32 Colors = 0;
		int32 StyleVars = 0;
		int32 Fonts = 0;

		bool operator==(const FStackState& Other) const = default;
	};
	// The stacks now; all zero outside a frame.
	static FStackState SaveStackState();
	// True when the stacks are as saved; otherwise logs an error naming Drawer, counts it and
	// closes what was left open (windows, tree nodes, groups, IDs, colours, style variables, fonts).
	bool RestoreStackState(const FStackState& Saved, const FString& Drawer);
	int32 GetStackErrorCount() const { return StackErrorCount; }
	const FString& GetLastStackError() const { return LastStackError; }

private:
	void CreateContext();

	ImGuiContext* Context = nullptr;
	bool bFrameOpen = false;
	int64 FrameCount = 0;
	FImGuiHostDrawDelegate DrawDelegate;
	FTSTicker::FDelegateHandle TickerHandle;
	bool bEnabled = false;
	int32 StackErrorCount = 0;
	FString LastStackError;
};
