#pragma once

#include "CoreMinimal.h"
#include "ImGuiHost.h"
#include "Templates/Function.h"

#include <imgui.h>

struct ImGuiWindow;

/**
 * Drives a headless ImGui host frame by frame the way a user would: the mouse moved onto an
 * item and clicked across frames, text typed, and what the frames showed read back from
 * ImGui's text log. Items are named by their ID path as ImGui hashes it (a window's name, then
 * the IDs pushed, then the item's own), so a test names them by what the drawing code keys
 * them with. The display is tall enough that nothing a test looks for is clipped.
 */
class FImGuiTestDriver
{
public:
	// Draw runs inside every frame the driver opens.
	FImGuiTestDriver(FImGuiHost& InHost, TFunction<void()> InDraw);
	~FImGuiTestDriver();

	// One frame; with bLog, the text it showed is kept for Shown. While logging, ImGui opens
	// tree nodes (not collapsing headers) up to AutoOpenDepth levels deep.
	void Frame(bool bLog = false, int32 AutoOpenDepth = 0);
	// The text the last logged frame showed, one rendered piece per line.
	const FString& Shown() const { return ShownText; }
	bool ShowedLine(const FString& Text) const;
	// Runs a logged frame; whether it showed Text somewhere.
	bool FrameShows(const FString& Text);

	// The ID of an item by its path inside a window.
	struct FPath
	{
		explicit FPath(const FString& WindowName);
		FPath& Int(int32 Value);
		FPath& Str(const char* Label);
		FPath& Ptr(const void* Pointer);
		ImGuiID Id() const { return Seed; }
		FString Window;
		ImGuiID Seed = 0;
	};

	// Opens (or closes) a tree node or collapsing header for the frames after.
	void SetOpen(const FPath& Item, bool bOpen);
	// Vertices of the colour in what the window drew last frame.
	int32 CountVertices(const FString& WindowName, ImU32 Colour) const;
	// Moves the mouse onto the item and clicks it; false when the item was not drawn.
	bool Click(const FPath& Item);
	// Clicks a text field and types Text into it (after clearing it with backspaces).
	bool Type(const FPath& Item, const FString& Text);

private:
	ImGuiWindow* FindWindow(const FString& Name) const;
	// Where the item is, in screen pixels; false when it was not drawn in a frame.
	bool Locate(const FPath& Item, ImVec2& OutCentre);

	FImGuiHost& Host;
	TFunction<void()> Draw;
	FString ShownText;
	ImVec2 SavedDisplaySize;
};
