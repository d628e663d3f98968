// The room overseer's debug recording and window.
#include "Game/Spawning/RoomOverseer.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/LevelGenRoomDoorActor.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "ImGuiHost.h"

#include <atomic>
#include <imgui.h>

namespace RoomOverseerDebugImpl
{
	// Atomic, so that concurrent callers still get different numbers.
	std::atomic<uint64> GImguiIdCounter{ 0 };

	constexpr int32 ListBoxRows = 8;
	constexpr float DoorStepOut = 50.f;

	void SortWithoutCase(TArray<FString>& Lines)
	{
		Lines.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	}

	// Shows the lines in a box eight text rows high; longer lists scroll. EndListBox may be called
	// only when BeginListBox returned true.
	void DrawListBox(const char* Label, const TArray<FString>& Lines)
	{
		const float Height = ImGui::GetTextLineHeightWithSpacing() * ListBoxRows;
		if (ImGui::BeginListBox(Label, ImVec2(0.f, Height)))
		{
			for (const FString& Line : Lines)
			{
				// Drawn unformatted, so a percent sign in a recorded line is not taken for a
				// format specifier.
				ImGui::TextUnformatted(TCHAR_TO_UTF8(*Line));
			}
			ImGui::EndListBox();
		}
	}

	void DrawEvent(const FRoomSpawnDebugEvent& Event)
	{
		switch (Event.Kind)
		{
		case FRoomSpawnDebugEvent::EKind::Line:
			ImGui::TextUnformatted(TCHAR_TO_UTF8(*Event.Text));
			break;
		// Indentation is replayed as events of its own, so each recorded Indent needs a later
		// Unindent, or the rest of the window stays shifted. SpawnRandomCategory records the pair.
		case FRoomSpawnDebugEvent::EKind::Indent:
			ImGui::Indent();
			break;
		case FRoomSpawnDebugEvent::EKind::Unindent:
			ImGui::Unindent();
			break;
		case FRoomSpawnDebugEvent::EKind::GeneratorState:
			// All these nodes share one label; the event's id is what lets ImGui open and close
			// each of them separately.
			if (ImGui::TreeNode(reinterpret_cast<void*>(static_cast<uintptr_t>(Event.Id)), "Generator state"))
			{
				ImGui::Text("Spawner areas: %d, valid categories: %d", Event.Areas.Num(), Event.Categories.Num());
				DrawListBox("Spawners", Event.Areas);
				DrawListBox("Valid categories", Event.Categories);
				DrawListBox("Category spawns", Event.Spawns);
				ImGui::TreePop();
			}
			break;
		}
	}
}

uint64 ARoomOverseer::GetUniqueImguiId()
{
	// Increments before returning, so the first id is 1 and 0 is never handed out until the
	// counter wraps.
	return ++RoomOverseerDebugImpl::GImguiIdCounter;
}

// Spawn calls this once its early checks have passed, so the window keeps the events of the last
// activation that got that far.
void ARoomOverseer::StartDebugRecording()
{
	DebugSummaryText.Empty();
	DebugRecordDepth = 0;
	GenerationEvents.Empty();
}

void ARoomOverseer::RecordDebugEvent(FRoomSpawnDebugEvent::EKind Kind, const FString& Text)
{
	if (CanAddImguiDebug())
	{
		FRoomSpawnDebugEvent& Event = GenerationEvents.AddDefaulted_GetRef();
		Event.Kind = Kind;
		Event.Text = Text;
	}
}

// Opens a recorded operation. Each call needs exactly one EndRecordedOperation on every path,
// which is why SpawnRandomCategory makes its early returns before calling this.
void ARoomOverseer::BeginRecordedOperation(const FString& Line)
{
	++DebugRecordDepth;
	RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, Line);
}

void ARoomOverseer::EndRecordedOperation()
{
	// The snapshot is taken while the operation still counts as open, and shows the state the
	// operation left behind.
	DebugImguiShowGeneratorState();
	--DebugRecordDepth;
}

// Stores the areas, valid categories and entries as finished text. The window draws them in later
// frames, when areas may have been destroyed and weights changed, so the event must hold no
// pointers to them.
void ARoomOverseer::DebugImguiShowGeneratorState()
{
	using namespace RoomOverseerDebugImpl;
	if (!CanAddImguiDebug())
	{
		return;
	}
	FRoomSpawnDebugEvent Event;
	Event.Kind = FRoomSpawnDebugEvent::EKind::GeneratorState;
	Event.Id = GetUniqueImguiId();
	for (const ASpawnerSphereActor* Area : ActiveSpawnerAreas)
	{
		if (IsValid(Area))
		{
			const FVector Location = Area->GetAreaLocation();
			Event.Areas.Add(FString::Printf(TEXT("Category: '%s', Pos: (%g, %g, %g), Radius: %g, Actor: %s"), *Area->Category.ToString(), Location.X,
				Location.Y, Location.Z, Area->GetAreaRadius(), *Area->GetName()));
		}
	}
	float Total = 0.f;
	for (const FName& Category : GetValidCategories(Total))
	{
		Event.Categories.Add(FString::Printf(TEXT("Category: '%s', Category weight: %g"), *Category.ToString(), GetCategoryWeight(Category)));
	}
	for (const FCategorySpawnInfo& Entry : CategorySpawns)
	{
		const UClass* Class = Entry.Actor.Get();
		const bool bActorClass = Class != nullptr && Class->IsChildOf(AActor::StaticClass());
		Event.Spawns.Add(FString::Printf(TEXT("Category: '%s', Actor: '%s', Min/Max: %d/%d, Spawn weight: %g (weight for the category: %g)"),
			*Entry.Category.ToString(), bActorClass ? *Class->GetName() : TEXT(""), Entry.MinAmount, Entry.MaxAmount, Entry.Weight,
			GetCategoryWeight(Entry.Category)));
	}
	SortWithoutCase(Event.Areas);
	SortWithoutCase(Event.Categories);
	SortWithoutCase(Event.Spawns);
	// The event is filled as a local and moved in last, so nothing refers into GenerationEvents
	// while the helpers run.
	GenerationEvents.Add(MoveTemp(Event));
}

void ARoomOverseer::DrawGenerationEvents() const
{
	for (const FRoomSpawnDebugEvent& Event : GenerationEvents)
	{
		RoomOverseerDebugImpl::DrawEvent(Event);
	}
}

void ARoomOverseer::DoDebugImgui()
{
	// Outside an ImGui frame there is nothing to draw into.
	if (!FImGuiHost::IsDrawing())
	{
		return;
	}
	if (ImGui::Button("Respawn"))
	{
		// Runs before the events are drawn below, so the same frame already shows the new
		// recording.
		Respawn();
	}
	// The number edited here is what GetNumberOfActivatedRooms returns in single-room play with
	// default spawning allowed. The buttons step by 1, or by 100 with Ctrl held.
	ImGui::InputInt("Simulated rooms spawned count", &DebugRoomsSpawned, 1, 100);
	ImGui::Checkbox("Auto-increase rooms spawned count", &bDebugAutoIncreaseRoomsSpawned);
	ImGui::Checkbox("Teleport player to random door", &bDebugTeleportPlayerToRandomDoor);
	ImGui::Separator();
	if (DebugSummaryText.Len() > 1)
	{
		ImGui::TextUnformatted("DEBUG SUMMARY:");
		ImGui::TextUnformatted("");
		ImGui::TextUnformatted(TCHAR_TO_UTF8(*DebugSummaryText));
		ImGui::TextUnformatted("");
	}
	if (ImGui::TreeNode("Verbose generation events"))
	{
		DrawGenerationEvents();
		ImGui::TreePop();
	}
}

void ARoomOverseer::TeleportPlayerToRandomDoor()
{
	UWorld* World = GetWorld();
	APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	// A client's pawn moves where its host puts it.
	if (!IsCorrectBiome() || Pawn == nullptr || !HasAuthority())
	{
		return;
	}
	TArray<ALevelGenRoomDoorActor*> Doors;
	// Takes doors from the whole world, not just this room.
	for (TActorIterator<ALevelGenRoomDoorActor> It(World); It; ++It)
	{
		Doors.Add(*It);
	}
	// RandomIndexBelow needs at least one element; for 0 it would return -1 and the lookup below
	// would fail.
	if (Doors.Num() == 0)
	{
		return;
	}
	const ALevelGenRoomDoorActor* Door = Doors[RandomIndexBelow(Doors.Num())];
	FRotator Rotation = Door->GetRootComponent() != nullptr ? Door->GetActorRotation() : FRotator::ZeroRotator;
	// Turns the door's direction around and steps along it. A level door at the origin with yaw 90
	// gives yaw 270, so the pawn lands at about (0, -50, 0), facing away from the door.
	Rotation.Yaw += 180.f;
	const FVector Location = Door->GetActorLocation() + RoomOverseerDebugImpl::DoorStepOut * Rotation.Vector();
	// The last argument skips the engine's check for a free spot, so geometry near the door does
	// not refuse the move.
	Pawn->TeleportTo(Location, Rotation, false, true);
	// The controller keeps a rotation of its own; without this the player's view would not turn
	// with the pawn.
	Controller->SetControlRotation(Rotation);
}
