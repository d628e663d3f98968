/*
 * Draws the collected spawner reports as ImGui text, one after another with a separator below
 * each, and finds the shared instance through the game state.
 */
#include "Game/Debug/RoomSpawnerDebugActor.h"

#include "CorvainGameState.h"
#include "ImGuiHost.h"

#include <imgui.h>

ARoomSpawnerDebugActor::ARoomSpawnerDebugActor()
{
	Tags.Add(TEXT("Persistent"));
}

void ARoomSpawnerDebugActor::BeginPlay()
{
	Super::BeginPlay();
	bHasAddedImgui = true;
}

ARoomSpawnerDebugActor* ARoomSpawnerDebugActor::Get(const UObject* WorldContext)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContext);
	return GameState != nullptr ? GameState->GetRoomSpawnerDebug() : nullptr;
}

void ARoomSpawnerDebugActor::DoDebugImgui()
{
	// ImGui calls are valid only inside an open frame.
	if (!FImGuiHost::IsDrawing())
	{
		return;
	}
	ImGui::TextUnformatted("Collected debug summaries from room spawners (as they appear):");
	ImGui::TextUnformatted("");
	for (const FString& Report : SpawnerDebugReports)
	{
		// TextUnformatted prints the report as it is, so a percent sign in it is not read as a
		// format.
		ImGui::TextUnformatted(TCHAR_TO_UTF8(*Report));
		ImGui::Separator();
	}
}
