/*
 * Grows a small map through the generator's own room calls while a debug info object records each
 * step, then times how long drawing that record takes. The recording runs once per call of the
 * benchmark function and stays outside the timed loop. An untimed first frame has to come before
 * the headers are opened, because their open state lives in the ImGui window which that frame
 * creates. The timed frames then all draw the same finished record.
 */
#include "ShippedRoomInfos.h"
#include "Game/LevelGen/LevelGenLoadingOverlaySettings.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "HAL/FileManager.h"
#include "ImGuiHost.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

// One headless ImGui frame of the generator's debug window for a recorded 24-room generation,
// with its final map (room tree, drawing, locator list) and event tree open.
namespace
{
	constexpr int32 WindowBenchRooms = 24;
	const char* const WindowBenchName = "Generator";

	void GrowForWindowBench(ARadudLevelGenActor* Generator)
	{
		using FRooms = URadudRoomSelectRuleBlueprintLibrary;
		int32 Id = 0;
		Generator->AddRoomExplicit({FRooms::PickRooms(Generator, {TEXT("Start_Pod")}, false)}, FTransform::Identity, {}, Id, FLinearColor::White);
		Generator->GlobalPostRoomSelectRules = {FRooms::FilterByMaxRoomCount(Generator)};
		// A failed try uses up one of the 200, so the map may end below 24 rooms; the rooms
		// counter reports what was reached.
		for (int32 Try = 0; Try < 200 && Generator->MapInGeneration->Rooms.Num() < WindowBenchRooms; ++Try)
		{
			Generator->DebugRetryPointStart(TEXT("Grow"), FColor::Cyan, Try);
			const TArray<URadudRoomSelectRule*> Rooms = {FRooms::PickAllRooms(Generator), FRooms::FilterByRoomType(Generator, TEXT("Start"), true),
				FRooms::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(Generator)};
			const bool bAdded = Generator->TryAddRoomConnected({URadudMapDoorSelectRuleBlueprintLibrary::PickAllOpenDoors(Generator)}, Rooms,
				{URadudRoomDoorSelectRuleBlueprintLibrary::PickAllDoors(Generator), URadudRoomDoorSelectRuleBlueprintLibrary::FilterToSelectedMapDoorType(Generator)}, {},
				FColor::White, Id);
			// Closes the retry point opened at the top of this pass, with the outcome, so failed
			// tries are closed too.
			Generator->DebugRetryPointEnd(bAdded);
		}
	}

	URadudDebugInfo* RecordWindowBenchGeneration()
	{
		FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
		ARadudLevelGenActor* Generator = NewObject<ARadudLevelGenActor>(GetTransientPackage());
		// The transient package as outer does not keep an object alive, so the root set holds the
		// generator through garbage collection.
		Generator->AddToRoot();
		Generator->CreateRoomInfos(LoadShippedRoomInfos());
		// The generator's own steps, recorded as a generation would record them; the phase
		// scripts of the generator class are left to the generation benchmarks.
		URadudDebugInfo* Info = NewObject<URadudDebugInfo>(Generator);
		Generator->DebugInfo = Info;
		Generator->SetRandomSeed(5);
		Generator->MapInGeneration = NewObject<ULevelGenMap>(Generator);
		Info->SetRoomInfos(Generator->RoomInfos);
		Info->BeginGeneration(5);
		Info->BeginPhase(1);
		GrowForWindowBench(Generator);
		Info->EndPhase(Generator->MapInGeneration, false, false);
		// Made before EndGeneration, so the map handed over there already has its door locators.
		Generator->MapInGeneration->CreateLocatorsFromDoors();
		Info->EndGeneration(Generator->MapInGeneration);
		return Info;
	}

	void BM_DebugWindowFrame(benchmark::State& State)
	{
		URadudDebugInfo* Info = RecordWindowBenchGeneration();
		FImGuiHost Host;
		FLevelGenLoadingOverlaySettings Overlay;
		auto Frame = [&]() {
			Host.BeginFrame(1.f / 60.f);
			ImGui::Begin(WindowBenchName);
			Info->DrawDebugWindow(nullptr, Overlay);
			ImGui::End();
			Host.EndFrame();
		};
		// FindWindowByName returns null until the window has been begun once.
		Frame();
		// Open the final map and the event tree as a user would have.
		ImGuiWindow* Window = ImGui::FindWindowByName(WindowBenchName);
		const int Seed = Info->GetRandomSeed();
		// Rebuilds the ID that PushID(Seed) yields at the window's root. The labels hashed below
		// must match those the window draws under that ID, or the stored state is never read and
		// the sections stay closed.
		const ImGuiID Seeded = ImHashData(&Seed, sizeof(Seed), Window->ID);
		for (const char* Header : {"Final map", "Generation events"})
		{
			Window->StateStorage.SetInt(ImHashStr(Header, 0, Seeded), 1);
		}
		Window->StateStorage.SetInt(ImHashStr("locators", 0, Seeded), 1);
		for (auto _ : State)
		{
			Frame();
		}
		State.counters["rooms"] = Info->FinalMap->Rooms.Num();
		State.counters["events"] = Info->DescribeEvents().Num();
		// Counts the last frame drawn, not a sum over the iterations.
		State.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
	}
	BENCHMARK(BM_DebugWindowFrame)->Unit(benchmark::kMicrosecond);
}
