/*
 * Draws a table of frame statistics with ImGui from the frames its tracker has recorded.
 * Initialize registers the tracker with the engine, which feeds it, and DrawOverlay with the ImGui
 * host, which calls it back for drawing; Shutdown undoes both. Each draw recomputes its figures
 * from the frames held: DrawMetricRow reads one value per frame through a function pointer, and
 * DrawBucketBar turns the row's bucket counts into a coloured bar.
 */
#include "Game/Debug/CorvainPerformanceOverlay.h"

#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Debug/CorvainPerformanceOverlayTracker.h"
#include "HAL/IConsoleManager.h"
#include "ImGuiHost.h"
#include "Math/Color.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"

#include <imgui.h>

DEFINE_LOG_CATEGORY_STATIC(PerformanceOverlay, Log, All);

namespace
{
// Lower bounds of the green, yellow and red buckets. One 60 Hz frame is about 16.67 ms, so 16 ms
// is green, 17 ms yellow and 18 ms red; for dropped frames 0 is green, 1 yellow and 2 or more red.
const float TimeThresholds[3] = {0.0f, 16.66f, 17.66f};
const float DroppedThresholds[3] = {0.0f, 1.0f, 2.0f};

// This and the next functions share one signature, so that DrawMetricRow can take any of them as
// its Value. The engine's times are in seconds: 0.016 becomes 16 ms.
float FrameTimeMs(const FCorvainPerformanceOverlayFrame& Record)
{
	return static_cast<float>(Record.Frame.TrueDeltaSeconds * 1000.0);
}

float GameThreadMs(const FCorvainPerformanceOverlayFrame& Record)
{
	return static_cast<float>(Record.Frame.GameThreadTimeSeconds * 1000.0);
}

float RenderThreadMs(const FCorvainPerformanceOverlayFrame& Record)
{
	return static_cast<float>(Record.Frame.RenderThreadTimeSeconds * 1000.0);
}

float GPUMs(const FCorvainPerformanceOverlayFrame& Record)
{
	return static_cast<float>(Record.Frame.GPUTimeSeconds * 1000.0);
}

float Dropped(const FCorvainPerformanceOverlayFrame& Record)
{
	return Record.DroppedFrames;
}

// Moves on to the next column itself. A row has to advance six times in all, or the following rows
// shift sideways.
void NumberCell(float Value)
{
	ImGui::Text("%.2f", Value);
	ImGui::NextColumn();
}
}

UCorvainPerformanceOverlay* UCorvainPerformanceOverlay::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance != nullptr ? Instance->GetPerformanceOverlay() : nullptr;
}

void UCorvainPerformanceOverlay::ReadSettings()
{
	if (GConfig != nullptr)
	{
		GConfig->GetBool(TEXT("/Script/Quillark.CorvainPerformanceOverlay"), TEXT("bEnabled"), bEnabled, GGameIni);
	}
	// The option can only switch the overlay on; without it the setting stands.
	if (FParse::Param(FCommandLine::Get(), TEXT("PerfOverlay")))
	{
		bEnabled = true;
	}
}

void UCorvainPerformanceOverlay::Initialize()
{
	// Made even when the overlay is off, but then it is not registered and receives no frames from
	// the engine.
	PerformanceTracker = MakeShared<FCorvainPerformanceOverlayTracker>();
	bInitialized = true;
	if (!bEnabled)
	{
		return;
	}
	if (GEngine != nullptr)
	{
		GEngine->AddPerformanceDataConsumer(PerformanceTracker);
	}
	DrawHandle = FImGuiHost::Get().OnDraw().AddUObject(this, &UCorvainPerformanceOverlay::DrawOverlay);
	// The window is drawn only in the frames the ImGui host opens.
	if (IConsoleVariable* ImGuiEnable = IConsoleManager::Get().FindConsoleVariable(TEXT("ImGui.Enable")))
	{
		ImGuiEnable->Set(1);
	}
}

// Can run twice, as BeginDestroy calls it again after an explicit shutdown: by then the tracker is
// null, the handle reset and bInitialized false, so each block is skipped.
void UCorvainPerformanceOverlay::Shutdown()
{
	if (bInitialized && bEnabled && PerformanceTracker.IsValid())
	{
		UE_LOG(PerformanceOverlay, Log, TEXT("drawn in %d frames, holding the last %d frames"), DrawnFrames, PerformanceTracker->Num());
	}
	if (PerformanceTracker.IsValid() && GEngine != nullptr)
	{
		GEngine->RemovePerformanceDataConsumer(PerformanceTracker);
	}
	PerformanceTracker.Reset();
	if (DrawHandle.IsValid())
	{
		FImGuiHost::Get().OnDraw().Remove(DrawHandle);
		DrawHandle.Reset();
	}
	bInitialized = false;
}

void UCorvainPerformanceOverlay::BeginDestroy()
{
	Shutdown();
	Super::BeginDestroy();
}

void UCorvainPerformanceOverlay::DrawOverlay()
{
	if (!bEnabled || !PerformanceTracker.IsValid() || !FImGuiHost::IsDrawing())
	{
		return;
	}
	// ImGui's display size is the fallback when there is no game viewport or world to ask.
	FVector2D Display(ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
	if (GEngine != nullptr && GEngine->GameViewport != nullptr && GetWorld() != nullptr)
	{
		GEngine->GameViewport->GetViewportSize(Display);
	}
	const float Width = static_cast<float>(Display.X);
	const float Height = static_cast<float>(Display.Y);
	ImGui::SetNextWindowPos(ImVec2(15.0f, 15.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
	// On a 1920 by 1080 view the window is 1890 wide and 162 high. The first five columns take 144
	// each, and the sixth gets the remaining width for the bar.
	ImGui::SetNextWindowSize(ImVec2(Width - 30.0f, Height * 0.15f), ImGuiCond_Always);
	ImGui::SetNextWindowBgAlpha(0.5f);
	const ImGuiWindowFlags Flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar
		| ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMouseInputs;
	if (ImGui::Begin("Performance Overlay", nullptr, Flags))
	{
		++DrawnFrames;
		ImGui::Columns(6, nullptr, true);
		for (int32 Column = 0; Column < 5; ++Column)
		{
			ImGui::SetColumnWidth(Column, Width * 0.075f);
		}
		const ImVec4 HeaderColour(112.0f / 255.0f, 161.0f / 255.0f, 215.0f / 255.0f, 1.0f);
		// The headers are in the order in which DrawMetricRow fills its cells.
		for (const char* Header : {"Metric", "Min", "Max", "Average", "Total", "% At Target"})
		{
			ImGui::TextColored(HeaderColour, "%s", Header);
			ImGui::NextColumn();
		}
		DrawMetricRow(TEXT("Frame Time"), &FrameTimeMs, TimeThresholds, false);
		DrawMetricRow(TEXT("Game Thread"), &GameThreadMs, TimeThresholds, false);
		DrawMetricRow(TEXT("Render Thread"), &RenderThreadMs, TimeThresholds, false);
		DrawMetricRow(TEXT("GPU"), &GPUMs, TimeThresholds, false);
		DrawMetricRow(TEXT("Dropped Frames"), &Dropped, DroppedThresholds, true);
		ImGui::Columns(1);
	}
	// ImGui needs End after every Begin, even one that returned false, so this stands outside the
	// block.
	ImGui::End();
}

// One pass over the frames for the minimum, maximum, sum and bucket counts; a value reaches the
// last threshold it is not below, and one below the first is not counted.
void UCorvainPerformanceOverlay::DrawMetricRow(const TCHAR* Label, float (*Value)(const FCorvainPerformanceOverlayFrame&), const float (&Thresholds)[3], bool bShowTotal)
{
	const TArray<FCorvainPerformanceOverlayFrame>& Frames = PerformanceTracker->GetFrames();
	float Min = 0.0f;
	float Max = 0.0f;
	float Sum = 0.0f;
	TArray<float>& Counts = BucketCounts;
	Counts.SetNum(3);
	for (float& Count : Counts)
	{
		Count = 0.0f;
	}
	for (int32 Index = 0; Index < Frames.Num(); ++Index)
	{
		const float V = Value(Frames[Index]);
		// The first frame sets both ends; starting from 0 would hold the minimum at 0 for frame
		// times.
		Min = Index == 0 ? V : FMath::Min(Min, V);
		Max = Index == 0 ? V : FMath::Max(Max, V);
		Sum += V;
		// Searched from the highest bucket down, with a break at the first match, so a frame
		// counts once: 17 ms fails 17.66, passes 16.66 and goes to bucket 1.
		for (int32 Bucket = 2; Bucket >= 0; --Bucket)
		{
			if (V >= Thresholds[Bucket])
			{
				Counts[Bucket] += 1.0f;
				break;
			}
		}
	}
	ImGui::TextUnformatted(TCHAR_TO_UTF8(Label));
	ImGui::NextColumn();
	NumberCell(Min);
	NumberCell(Max);
	NumberCell(Frames.Num() > 0 ? Sum / Frames.Num() : 0.0f);
	if (bShowTotal)
	{
		NumberCell(Sum);
	}
	else
	{
		ImGui::TextUnformatted("n/a");
		ImGui::NextColumn();
	}
	// In the order of the thresholds; static, so the array is built once and not for each row.
	static const TArray<FColor> Colours = {FColor(0, 255, 0, 255), FColor(255, 255, 0, 255), FColor(255, 0, 0, 255)};
	DrawBucketBar(Counts, Colours);
	ImGui::NextColumn();
}

void UCorvainPerformanceOverlay::DrawBucketBar(const TArray<float>& Counts, const TArray<FColor>& Colours)
{
	float Total = 0.0f;
	for (float Count : Counts)
	{
		Total += Count;
	}
	// With no counts there is nothing to divide by. The caller still moves to the next column, so
	// the table keeps its shape.
	if (Total <= 0.0f)
	{
		return;
	}
	ImDrawList* DrawList = ImGui::GetWindowDrawList();
	const ImVec2 Start = ImGui::GetCursorScreenPos();
	const float Available = ImGui::GetContentRegionAvail().x;
	float X = Start.x;
	// Each piece starts where the last one ended: counts of 540, 45 and 15 over a width of 1000
	// end at 900, 975 and 1000.
	for (int32 Bucket = 0; Bucket < Counts.Num() && Bucket < Colours.Num(); ++Bucket)
	{
		if (Counts[Bucket] <= 0.0f)
		{
			continue;
		}
		// An empty bucket draws nothing: a bar of one bucket is one rectangle.
		const float Right = X + Available * (Counts[Bucket] / Total);
		const FColor& C = Colours[Bucket];
		DrawList->AddRectFilled(ImVec2(X, Start.y), ImVec2(Right, Start.y + 10.0f), IM_COL32(C.R, C.G, C.B, C.A), 0.0f);
		X = Right;
	}
	// Shapes put in the draw list take no room in the layout, so an invisible item of the bar's
	// size reserves it.
	ImGui::Dummy(ImVec2(Available, 10.0f));
}
