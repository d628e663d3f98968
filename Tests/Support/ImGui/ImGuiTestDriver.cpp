#include "ImGuiTestDriver.h"

#include <imgui_internal.h>

namespace
{
	constexpr float ImGuiTestFrameTime = 1.f / 60.f;
	// Tall, so a long window's items below the fold are still laid out unclipped.
	const ImVec2 ImGuiTestDisplaySize(1280.f, 60000.f);

	// ImGui's log ends with the first window that ends and goes to the clipboard: the text of
	// a frame is what reaches it.
	void ImGuiTestKeepLoggedText(void* UserData, const char* Text)
	{
		*static_cast<FString*>(UserData) += FString(Text);
	}
}

FImGuiTestDriver::FImGuiTestDriver(FImGuiHost& InHost, TFunction<void()> InDraw)
	: Host(InHost)
	, Draw(MoveTemp(InDraw))
{
	ImGuiIO& IO = Host.GetIO();
	SavedDisplaySize = IO.DisplaySize;
	IO.DisplaySize = ImGuiTestDisplaySize;
	IO.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

FImGuiTestDriver::~FImGuiTestDriver()
{
	ImGuiIO& IO = Host.GetIO();
	IO.DisplaySize = SavedDisplaySize;
	IO.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
	IO.MouseDown[0] = false;
}

void FImGuiTestDriver::Frame(bool bLog, int32 AutoOpenDepth)
{
	Host.BeginFrame(ImGuiTestFrameTime);
	ImGuiIO& IO = ImGui::GetIO();
	auto* const SavedClipboardFn = IO.SetClipboardTextFn;
	void* const SavedClipboardData = IO.ClipboardUserData;
	if (bLog)
	{
		ShownText.Reset();
		IO.SetClipboardTextFn = &ImGuiTestKeepLoggedText;
		IO.ClipboardUserData = &ShownText;
		ImGui::LogToClipboard(AutoOpenDepth);
	}
	Draw();
	if (bLog)
	{
		ImGui::LogFinish();
		IO.SetClipboardTextFn = SavedClipboardFn;
		IO.ClipboardUserData = SavedClipboardData;
	}
	Host.EndFrame();
}

bool FImGuiTestDriver::ShowedLine(const FString& Text) const
{
	TArray<FString> Lines;
	ShownText.ParseIntoArrayLines(Lines, false);
	// The log indents nested items and marks tree nodes with "> " and headers with "### ... ###".
	auto Plain = [](FString Line) {
		Line.TrimStartAndEndInline();
		Line.RemoveFromStart(TEXT("> "));
		Line.ReplaceInline(TEXT("] > "), TEXT("] "));
		if (Line.StartsWith(TEXT("### ")) && Line.EndsWith(TEXT(" ###")))
		{
			Line = Line.Mid(4, Line.Len() - 8);
		}
		return Line;
	};
	const FString Want = Text.TrimStartAndEnd();
	return Lines.ContainsByPredicate([&](const FString& Line) { return Plain(Line) == Want; });
}

bool FImGuiTestDriver::FrameShows(const FString& Text)
{
	Frame(true);
	return ShownText.Contains(Text, ESearchCase::CaseSensitive);
}

FImGuiTestDriver::FPath::FPath(const FString& WindowName)
	: Window(WindowName)
	, Seed(ImHashStr(*WindowName))
{
}

FImGuiTestDriver::FPath& FImGuiTestDriver::FPath::Int(int32 Value)
{
	const int Id = Value;
	Seed = ImHashData(&Id, sizeof(Id), Seed);
	return *this;
}

FImGuiTestDriver::FPath& FImGuiTestDriver::FPath::Str(const char* Label)
{
	Seed = ImHashStr(Label, 0, Seed);
	return *this;
}

FImGuiTestDriver::FPath& FImGuiTestDriver::FPath::Ptr(const void* Pointer)
{
	Seed = ImHashData(&Pointer, sizeof(Pointer), Seed);
	return *this;
}

ImGuiWindow* FImGuiTestDriver::FindWindow(const FString& Name) const
{
	Host.GetIO();
	return ImGui::FindWindowByName(*Name);
}

int32 FImGuiTestDriver::CountVertices(const FString& WindowName, ImU32 Colour) const
{
	const ImGuiWindow* Window = FindWindow(WindowName);
	int32 Count = 0;
	for (int32 Index = 0; Window && Index < Window->DrawList->VtxBuffer.Size; ++Index)
	{
		Count += Window->DrawList->VtxBuffer[Index].col == Colour ? 1 : 0;
	}
	return Count;
}

void FImGuiTestDriver::SetOpen(const FPath& Item, bool bOpen)
{
	if (ImGuiWindow* Window = FindWindow(Item.Window))
	{
		Window->StateStorage.SetInt(Item.Id(), bOpen ? 1 : 0);
	}
}

bool FImGuiTestDriver::Locate(const FPath& Item, ImVec2& OutCentre)
{
	ImGuiWindow* Window = FindWindow(Item.Window);
	if (Window == nullptr)
	{
		return false;
	}
	// Every window as large as the display, so nothing is clipped or scrolled away.
	ImGui::SetWindowSize(*Item.Window, ImGuiTestDisplaySize);
	Frame();
	// Navigation keeps the rectangle of the item it sits on: put it there and draw a frame.
	Host.BeginFrame(ImGuiTestFrameTime);
	ImGui::SetFocusID(Item.Id(), Window);
	Draw();
	ImGuiContext& G = *ImGui::GetCurrentContext();
	const bool bAlive = G.NavIdIsAlive && G.NavId == Item.Id();
	Host.EndFrame();
	if (!bAlive)
	{
		return false;
	}
	// Kept relative to where the window's content starts.
	const ImRect Rect = Window->NavRectRel[ImGuiNavLayer_Main];
	const ImVec2 Start = Window->DC.CursorStartPos;
	OutCentre = ImVec2(Start.x + (Rect.Min.x + Rect.Max.x) / 2.f, Start.y + (Rect.Min.y + Rect.Max.y) / 2.f);
	return true;
}

bool FImGuiTestDriver::Click(const FPath& Item)
{
	ImVec2 Centre;
	if (!Locate(Item, Centre))
	{
		return false;
	}
	ImGuiIO& IO = Host.GetIO();
	IO.MousePos = Centre;
	Frame();
	IO.MouseDown[0] = true;
	Frame();
	IO.MouseDown[0] = false;
	Frame();
	IO.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
	return true;
}

bool FImGuiTestDriver::Type(const FPath& Item, const FString& Text)
{
	if (!Click(Item))
	{
		return false;
	}
	Host.GetIO().AddInputCharactersUTF8(*Text);
	Frame();
	return true;
}
