// The generator's debug window.
#include "RadudDebugInfo.h"

#include "Game/LevelGen/LevelGenLoadingOverlaySettings.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudDebugCaptureInfo.h"
#include "HAL/PlatformTime.h"

#include <imgui.h>
#include <limits>

namespace
{
	// The drawn map fits a square of this many pixels.
	constexpr float RadudMapDrawSize = 400.f;
	constexpr int32 RadudLocatorListRows = 8;
	constexpr int32 RadudLocatorFilterSize = 256;

	// Process-wide, as the window's other users expect: one filter, one header choice.
	bool GRadudIncludeCsvHeader = true;
	char GRadudLocatorFilter[RadudLocatorFilterSize] = {};

	ImU32 RadudImColor(const FColor& Color)
	{
		return IM_COL32(Color.R, Color.G, Color.B, Color.A);
	}

	ImVec4 RadudImColorVec(const FColor& Color)
	{
		return ImVec4(Color.R / 255.f, Color.G / 255.f, Color.B / 255.f, Color.A / 255.f);
	}

	FColor RadudScaled(const FColor& Color, float Scale, uint8 Alpha)
	{
		auto Channel = [Scale](uint8 Value) { return (uint8)FMath::Clamp(FMath::RoundToInt(Value * Scale), 0, 255); };
		return FColor(Channel(Color.R), Channel(Color.G), Channel(Color.B), Alpha);
	}

	// Map X and Y to the screen: a uniform scale and an offset from the drawing's corner.
	struct FRadudMapTransform
	{
		ImVec2 Origin;
		float Scale = 1.f;
		ImVec2 Offset;

		ImVec2 operator()(const FVector& Point) const
		{
			return ImVec2(Origin.x + Scale * Point.X + Offset.x, Origin.y + Scale * Point.Y + Offset.y);
		}
	};

	// The bounds fill the square, their centre at its centre; without bounds, map units are pixels.
	FRadudMapTransform RadudMapTransform(const FBox& Bounds, const ImVec2& Origin)
	{
		FRadudMapTransform Transform;
		Transform.Origin = Origin;
		const FVector Size = Bounds.GetSize();
		if (!Bounds.IsValid || (Size.X <= 0.f && Size.Y <= 0.f))
		{
			return Transform;
		}
		// A flat axis gets the largest float, so the minimum below takes the other axis's scale;
		// both being flat has already returned.
		const float ScaleX = Size.X > 0.f ? RadudMapDrawSize / Size.X : std::numeric_limits<float>::max();
		const float ScaleY = Size.Y > 0.f ? RadudMapDrawSize / Size.Y : std::numeric_limits<float>::max();
		// The smaller scale lets the longer side fit and keeps the proportions. Bounds of 0 to
		// 2000 by 0 to 1000 give 0.2 and 0.4, so 0.2; the offset is then 0 and 100, and the corner
		// (2000, 1000) lands at (400, 300) from the origin.
		Transform.Scale = FMath::Min(ScaleX, ScaleY);
		const FVector Centre = Bounds.GetCenter();
		const float Half = RadudMapDrawSize / 2.f;
		Transform.Offset = ImVec2(Half - Centre.X * Transform.Scale, Half - Centre.Y * Transform.Scale);
		return Transform;
	}

	// "[%d]" before a line inside an open retry point.
	void RadudTryPrefix(const TArray<int32>& Tries)
	{
		if (Tries.Num() > 0)
		{
			ImGui::Text("[%d]", Tries.Last());
			ImGui::SameLine();
		}
	}

	// True means the node is open and the caller owes an ImGui::TreePop. The text colour is pushed
	// and popped around the node alone, so its contents keep the usual colour.
	bool RadudEventNode(const FRadudDebugEventLine& Line, bool bColoured, ImGuiTreeNodeFlags Flags)
	{
		if (bColoured)
		{
			ImGui::PushStyleColor(ImGuiCol_Text, RadudImColorVec(Line.Color));
		}
		// Keyed by the stream position: labels repeat, positions do not.
		const bool bOpen = ImGui::TreeNodeEx((void*)(intptr_t)Line.Position, Flags, "%s", *Line.Label);
		if (bColoured)
		{
			ImGui::PopStyleColor();
		}
		return bOpen;
	}

	// Where a closed node's walk goes on: its end, unless that end was never written.
	int32 RadudJumpTarget(int32 EndPosition, int32 Next)
	{
		// An end of 0 with Next at 58 gives 58, so a walk cannot be sent backwards or stand still.
		return EndPosition > Next ? EndPosition : Next;
	}

	// Describe returns a string by value; the temporary lives until Selectable returns, which is
	// long enough for the drawing call. EndListBox is called only when BeginListBox returned true,
	// as ImGui requires.
	template <typename TValue, typename FDescribe>
	void RadudListBox(const char* Label, const TSet<TValue>& Values, FDescribe Describe)
	{
		if (ImGui::BeginListBox(Label))
		{
			for (const TValue& Value : Values)
			{
				ImGui::Selectable(*Describe(Value));
			}
			ImGui::EndListBox();
		}
	}
}

// Hands out the very variable the checkbox in DrawRoomInfoSection edits, so a write through the
// reference changes the next export started there.
bool& URadudDebugInfo::IncludeCsvHeader()
{
	return GRadudIncludeCsvHeader;
}

FString URadudDebugInfo::GetLocatorFilter()
{
	return FString(GRadudLocatorFilter);
}

void URadudDebugInfo::SetLocatorFilter(const FString& Filter)
{
	FCString::Strncpy(GRadudLocatorFilter, *Filter, RadudLocatorFilterSize);
}

void URadudDebugInfo::DrawDebugWindow(ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings)
{
	if (RecordMode != ERadudDebugRecordMode::Finished)
	{
		return;
	}
	// The seed scopes the widget IDs, so records with different seeds drawn in one window keep
	// separate open states. Every path past this point must reach PopID.
	ImGui::PushID(RandomSeed);
	ImGui::Text("Random seed: %d", RandomSeed);
	if (FinalMap && ImGui::CollapsingHeader("Final map"))
	{
		DrawFinalMapSection(FinalMap, MapIngame, OverlaySettings);
	}
	if (ImGui::CollapsingHeader("Show summary"))
	{
		ImGui::TextUnformatted("Top phase 1 generation tries:");
		for (const FString& Line : DescribeTopTries())
		{
			ImGui::TextUnformatted(*Line);
		}
	}
	if (EventData.Num() > 0 && ImGui::CollapsingHeader("Generation events"))
	{
		DrawEventTree(MapIngame, OverlaySettings);
	}
	if (AllRoomInfos && ImGui::CollapsingHeader("Show all (global) room infos"))
	{
		DrawRoomInfoSection();
	}
	ImGui::PopID();
}

// Walks the same stream as DescribeEvents, but keeps a live ImGui tree: a phase or retry point
// stays open until its end event is met, and a closed one is jumped over. Tries and OpenNodes
// therefore count only nodes that are open this frame.
void URadudDebugInfo::DrawEventTree(ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings)
{
	ImGui::Text("Event data size: %d bytes", EventData.Num());
	// One try counter per opened retry point; nodes opened and not yet closed by their end event.
	TArray<int32> Tries;
	int32 OpenNodes = 0;
	int32 At = 0;
	while (At < EventData.Num() && EventData[At] != RadudDebugEvent::FinalMap)
	{
		FRadudDebugEventLine Line;
		int32 Size = 1;
		if (!ReadEvent(At, Line, Size))
		{
			break;
		}
		int32 Next = At + Size;
		switch (Line.Code)
		{
		case RadudDebugEvent::PhaseStart:
			Tries.Reset();
			if (RadudEventNode(Line, false, ImGuiTreeNodeFlags_DefaultOpen))
			{
				++OpenNodes;
			}
			else
			{
				Next = RadudJumpTarget(Line.EndPosition, Next);
			}
			break;
		case RadudDebugEvent::RetryStart:
			// Drawn before this retry point adds its own counter, so the number shown is the try
			// of the enclosing one.
			RadudTryPrefix(Tries);
			if (RadudEventNode(Line, true, ImGuiTreeNodeFlags_None))
			{
				++OpenNodes;
				Tries.Add(0);
			}
			else
			{
				Next = RadudJumpTarget(Line.EndPosition, Next);
			}
			break;
		case RadudDebugEvent::RetryNext:
			if (Tries.Num() > 0)
			{
				++Tries.Last();
			}
			break;
		case RadudDebugEvent::RetryEnd:
		case RadudDebugEvent::PhaseEnd:
			// A stray end closes nothing it did not open.
			if (OpenNodes > 0)
			{
				ImGui::TreePop();
				--OpenNodes;
			}
			if (Line.Code == RadudDebugEvent::RetryEnd && Tries.Num() > 0)
			{
				Tries.Pop();
			}
			break;
		case RadudDebugEvent::PhaseFailure:
			RadudTryPrefix(Tries);
			ImGui::TextColored(RadudImColorVec(Line.Color), "%s", *Line.Label);
			break;
		default:
			if (Line.Label.IsEmpty())
			{
				break;
			}
			RadudTryPrefix(Tries);
			// The colour is used for codes up to AddRoomConnected, so it depends on the numeric
			// order of the event codes. This node is popped right here and is not counted in
			// OpenNodes.
			if (RadudEventNode(Line, Line.Code <= RadudDebugEvent::AddRoomConnected, ImGuiTreeNodeFlags_None))
			{
				DrawEventDetails(At, Line.Code, MapIngame, OverlaySettings);
				ImGui::TreePop();
			}
			break;
		}
		At = Next;
	}
	// A stream that stops early, or lacks an end event, leaves nodes open; ImGui needs one TreePop
	// for each before the window goes on.
	for (; OpenNodes > 0; --OpenNodes)
	{
		ImGui::TreePop();
	}
	Position = 0;
}

// Captures are keyed by the event's position in the stream. Until one exists the node offers only
// a button asking for it, and the details appear once DataCaptureInfo holds a capture for that
// position.
void URadudDebugInfo::DrawEventDetails(int32 EventPosition, uint8 Code, ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings)
{
	URadudDebugCaptureInfo* const* Found = DataCaptureInfo.Find(EventPosition);
	if (Found == nullptr || *Found == nullptr)
	{
		if (ImGui::Button("Capture extended info"))
		{
			RequestCaptureAt(EventPosition);
		}
		return;
	}
	URadudDebugCaptureInfo& Capture = **Found;
	// Several event nodes can be open at once with the same widget labels; the capture's address
	// keeps their IDs apart.
	ImGui::PushID(&Capture);
	DrawCaptureRules(Capture, Code);
	ImGui::Separator();
	ImGui::Checkbox("Show map", &Capture.GuiShowMap);
	if (Capture.GuiShowMap && Capture.CaptureMap)
	{
		// Draws the capture's map, not the final one, through the same section, so the display
		// checkboxes and HoveredRoom are shared with the final map.
		DrawFinalMapSection(Capture.CaptureMap, MapIngame, OverlaySettings);
	}
	ImGui::PopID();
}

// The event code picks the sections: a connected room shows map doors, rooms and room doors, an
// explicit room or a room search only the rooms. Door and locator numbers are resolved in the
// capture's own map, since the same index can mean something else in another map.
void URadudDebugInfo::DrawCaptureRules(const URadudDebugCaptureInfo& Capture, uint8 Code)
{
	const ULevelGenMap* Map = Capture.CaptureMap;
	auto Number = [](int32 Value) { return FString::Printf(TEXT("%d"), Value); };
	if (Code == RadudDebugEvent::AddRoomConnected || Code == RadudDebugEvent::CloseDoors)
	{
		ImGui::Separator();
		for (int32 Index = 0; Index < Capture.CaptureRulesMapDoor.Num(); ++Index)
		{
			const FRadudDebugMapDoorSelectRule& Rule = Capture.CaptureRulesMapDoor[Index];
			// Each rule's node uses the same "rule" ID, so the index is what tells them apart.
			ImGui::PushID(Index);
			if (ImGui::TreeNode("rule", "%s", *DescribeRuleResults(Rule.RuleDescription, Rule.SelectedMapDoors.Num())))
			{
				RadudListBox("Map Doors", Rule.SelectedMapDoors, [Map](int32 Door) { return DescribeMapDoor(Map, Door); });
				ImGui::TreePop();
			}
			ImGui::PopID();
		}
		if (Code == RadudDebugEvent::AddRoomConnected)
		{
			ImGui::Text("Selected map door: %s", *DescribeMapDoor(Map, Capture.SelectedMapDoor));
		}
	}
	if (Code == RadudDebugEvent::AddRoomExplicit || Code == RadudDebugEvent::AddRoomConnected || Code == RadudDebugEvent::FindRooms)
	{
		ImGui::Separator();
		// The map door rules above also use bare indices from 0; without this scope the first rule
		// of each list would share one ID and open together.
		ImGui::PushID("rooms");
		for (int32 Index = 0; Index < Capture.CaptureRulesRoom.Num(); ++Index)
		{
			const FRadudDebugRoomSelectRule& Rule = Capture.CaptureRulesRoom[Index];
			ImGui::PushID(Index);
			if (ImGui::TreeNode("rule", "%s", *DescribeRuleResults(Rule.RuleDescription, Rule.SelectedRooms.Num())))
			{
				RadudListBox("Rooms", Rule.SelectedRooms, [](const FString& Room) { return Room; });
				ImGui::TreePop();
			}
			ImGui::PopID();
		}
		ImGui::PopID();
		ImGui::Text("Selected room: %s", *Capture.SelectedRoom);
	}
	if (Code == RadudDebugEvent::AddRoomConnected)
	{
		ImGui::Separator();
		ImGui::PushID("room doors");
		for (int32 Index = 0; Index < Capture.CaptureRulesRoomDoor.Num(); ++Index)
		{
			const FRadudDebugRoomDoorSelectRule& Rule = Capture.CaptureRulesRoomDoor[Index];
			ImGui::PushID(Index);
			if (ImGui::TreeNode("rule", "%s", *DescribeRuleResults(Rule.RuleDescription, Rule.SelectedRoomDoors.Num())))
			{
				RadudListBox("Room Doors", Rule.SelectedRoomDoors, Number);
				ImGui::TreePop();
			}
			ImGui::PopID();
		}
		ImGui::PopID();
		ImGui::Text("Selected room door: %d", Capture.SelectedRoomDoor);
	}
	if (Code == RadudDebugEvent::FindMapLocators || Code == RadudDebugEvent::AssignMapLocators || Code == RadudDebugEvent::RemoveMapLocators)
	{
		ImGui::Separator();
		ImGui::PushID("locators");
		for (int32 Index = 0; Index < Capture.CaptureRulesLocator.Num(); ++Index)
		{
			const FRadudDebugLocatorSelectRule& Rule = Capture.CaptureRulesLocator[Index];
			ImGui::PushID(Index);
			if (ImGui::TreeNode("rule", "%s", *DescribeRuleResults(Rule.RuleDescription, Rule.SelectedLocators.Num())))
			{
				RadudListBox("Locators", Rule.SelectedLocators, [Map](int32 Locator) { return DescribeLocator(Map, Locator); });
				ImGui::TreePop();
			}
			ImGui::PopID();
		}
		ImGui::PopID();
	}
}

void URadudDebugInfo::DrawRoomInfoSection()
{
	ImGui::PushID(AllRoomInfos);
	if (ImGui::Button("Export CSV"))
	{
		ExportRoomInfosCsv(GRadudIncludeCsvHeader);
	}
	ImGui::SameLine();
	ImGui::Checkbox("Include header", &GRadudIncludeCsvHeader);
	for (const FString& Line : DescribeRoomInfos())
	{
		ImGui::TextUnformatted(*Line);
	}
	ImGui::PopID();
}

// Map is used without a check, so callers test it first, as DrawDebugWindow and DrawEventDetails
// do.
void URadudDebugInfo::DrawFinalMapSection(ULevelGenMap* Map, ULevelGenMapIngame* MapIngame, FLevelGenLoadingOverlaySettings& OverlaySettings)
{
	ImGui::Checkbox("Only show graphical representation", &bShowGraphicsOnly);
	ImGui::Checkbox("Show loading status", &bShowLoadingStatus);
	ImGui::Checkbox("Always show loading overlay", &OverlaySettings.bAlwaysShow);
	if (OverlaySettings.bAlwaysShow)
	{
		// Button is true only in the frame of the click, so the request is cleared again when this
		// section is next drawn with the overlay on.
		OverlaySettings.bResetRequested = ImGui::Button("Reset overlay to left side (do this if you can't see it...)");
		ImGui::Text("Room overlay position: %d, %d", (int32)OverlaySettings.Position.X, (int32)OverlaySettings.Position.Y);
	}
	// Cleared first, then set by DrawRoomTree and read by DrawMap, so the tree has to be drawn
	// before the map. With only the graphics shown it stays -1 and no room is highlighted.
	HoveredRoom = -1;
	if (!bShowGraphicsOnly)
	{
		ImGui::TextUnformatted(*DescribeMapCounts(Map));
		ImGui::BeginGroup();
		for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
		{
			// Rooms with parent -1 are the roots; DrawRoomTree reaches their descendants through
			// them.
			if (Map->Rooms[Index].ParentRoom == -1)
			{
				DrawRoomTree(Map, Index);
			}
		}
		ImGui::EndGroup();
		ImGui::SameLine();
	}
	DrawMap(Map, MapIngame);
	if (Map->Rooms.Num() > 0)
	{
		const int32 Last = Map->Rooms.Num() - 1;
		const ULevelGenRoomInfo* LastRoom = Map->Rooms[Last].Room;
		ImGui::Text("Last added room: [%d] %s", Last, LastRoom ? *LastRoom->RoomName : "");
	}
	DrawLocators(Map);
}

void URadudDebugInfo::DrawRoomTree(const ULevelGenMap* Map, int32 RoomIndex)
{
	const FLevelGenMapRoomInstance& Room = Map->Rooms[RoomIndex];
	ImGui::PushStyleColor(ImGuiCol_Text, RadudImColorVec(Room.DebugColor));
	// Keyed by the room instance, so the label's "##" is shown, not read as an ID.
	const bool bOpen = ImGui::TreeNodeEx(&Room, ImGuiTreeNodeFlags_DefaultOpen, "%s", *DescribeRoomTreeLabel(Map, RoomIndex));
	ImGui::PopStyleColor();
	// IsItemHovered asks about the last item, so this must follow the node directly, and it runs
	// even for a closed node.
	if (ImGui::IsItemHovered())
	{
		HoveredRoom = RoomIndex;
	}
	if (!bOpen)
	{
		return;
	}
	for (int32 Child = 0; Child < Map->Rooms.Num(); ++Child)
	{
		// A room names its parent; a room that names itself is no child of its own.
		if (Child != RoomIndex && Map->Rooms[Child].ParentRoom == RoomIndex)
		{
			DrawRoomTree(Map, Child);
		}
	}
	ImGui::TreePop();
}

// Paints in layers, as later draw-list calls cover earlier ones: room triangles and the cross on
// the player room, then the loading texts, then the door dots. The hovered room comes from the
// tree drawn earlier in the same frame.
void URadudDebugInfo::DrawMap(const ULevelGenMap* Map, const ULevelGenMapIngame* MapIngame) const
{
	ImDrawList* const DrawList = ImGui::GetWindowDrawList();
	const FRadudMapTransform Transform = RadudMapTransform(Map->MapBounds, ImGui::GetCursorScreenPos());
	const double Now = FPlatformTime::Seconds();
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const FLevelGenMapRoomInstance& Room = Map->Rooms[Index];
		const bool bHovered = Index == HoveredRoom;
		// A room not hovered in the tree gets half of each channel, alpha included, so 200 becomes
		// 100.
		const FColor Outline = bHovered ? Room.DebugColor : FColor(Room.DebugColor.R / 2, Room.DebugColor.G / 2, Room.DebugColor.B / 2, Room.DebugColor.A / 2);
		const float Thickness = bHovered && !bShowLoadingStatus ? 2.f : 1.f;
		FColor Fill(136, 136, 136, 255);
		if (const ALevelGenRoomStreamingActor* Streaming = MapIngame ? MapIngame->GetRoomStreamingActor(Index) : nullptr)
		{
			// The room at DebugPlayerRoom pulses between 0.525 and 0.975 of the status colour,
			// about every 1.57 seconds; the others stay at 0.75.
			const float Scale = Index == DebugPlayerRoom ? 0.75f + 0.225f * FMath::Cos(4.0 * Now) : 0.75f;
			Fill = RadudScaled(Streaming->GetStreamingStatusColor(), Scale, 96);
		}
		const TArray<FVector>& Tris = Room.Collision.Tris;
		for (int32 Vertex = 0; Vertex + 2 < Tris.Num(); Vertex += 3)
		{
			const ImVec2 A = Transform(Tris[Vertex]);
			const ImVec2 B = Transform(Tris[Vertex + 1]);
			const ImVec2 C = Transform(Tris[Vertex + 2]);
			if (bShowLoadingStatus)
			{
				DrawList->AddTriangleFilled(A, B, C, RadudImColor(Fill));
			}
			DrawList->AddTriangle(A, B, C, RadudImColor(Outline), Thickness);
		}
		// The cross marks DebugPlayerRoom while the loading status is off; with it on, the pulsing
		// fill marks the room if it has a streaming actor.
		if (!bShowLoadingStatus && Index == DebugPlayerRoom && Room.Collision.AABB.IsValid)
		{
			const ImVec2 Centre = Transform(Room.Collision.AABB.GetCenter());
			DrawList->AddLine(ImVec2(Centre.x - 7.f, Centre.y - 7.f), ImVec2(Centre.x + 7.f, Centre.y + 7.f), IM_COL32(255, 0, 0, 255), 3.f);
			DrawList->AddLine(ImVec2(Centre.x - 7.f, Centre.y + 7.f), ImVec2(Centre.x + 7.f, Centre.y - 7.f), IM_COL32(255, 0, 0, 255), 3.f);
		}
	}
	if (bShowLoadingStatus)
	{
		// A second pass, so no room's triangles cover another room's text.
		for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
		{
			const FBox& Bounds = Map->Rooms[Index].Collision.AABB;
			const FString Text = DescribeRoomLoadingStatus(ReadRoomLoadingStatus(MapIngame ? MapIngame->GetRoomStreamingActor(Index) : nullptr));
			if (Text.IsEmpty() || !Bounds.IsValid)
			{
				continue;
			}
			const ImVec2 Centre = Transform(Bounds.GetCenter());
			const ImVec2 Size = ImGui::CalcTextSize(*Text);
			DrawList->AddText(ImVec2(Centre.x - Size.x / 2.f, Centre.y - Size.y / 2.f), IM_COL32(255, 255, 255, 255), *Text);
		}
	}
	auto Dots = [&](const TArray<FLevelGenMapDoorInstance>& Doors, ImU32 Color) {
		for (const FLevelGenMapDoorInstance& Door : Doors)
		{
			DrawList->AddCircleFilled(Transform(Door.Transform.GetOrigin()), 3.f, Color);
		}
	};
	Dots(Map->UsedDoors, IM_COL32(0, 221, 0, 255));
	Dots(Map->ClosedDoors, IM_COL32(0, 0, 221, 255));
	Dots(Map->OpenDoors, IM_COL32(0, 0, 221, 255));
	// The drawing takes its square in the layout.
	ImGui::Dummy(ImVec2(RadudMapDrawSize, RadudMapDrawSize));
}

void URadudDebugInfo::DrawLocators(const ULevelGenMap* Map)
{
	// The ID is the fixed first string, so a changing locator count does not fold the node.
	if (!ImGui::TreeNode("locators", "Show locators (%d)", Map->Locators.Num()))
	{
		return;
	}
	ImGui::TextUnformatted("Filter");
	ImGui::SameLine();
	ImGui::InputText("##locator_filter", GRadudLocatorFilter, RadudLocatorFilterSize);
	// Copied after InputText has edited the buffer, so a key typed this frame already filters the
	// list.
	const FString Filter(GRadudLocatorFilter);
	const TArray<FString> Lines = FilterLocators(Map, Filter);
	// The tiny negative width stretches the box to the right edge; the height holds eight rows
	// plus the frame padding.
	const ImVec2 ListSize(-FLT_MIN, RadudLocatorListRows * ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().FramePadding.y * 2.f);
	if (ImGui::BeginListBox("Map Locators", ListSize))
	{
		for (const FString& Line : Lines)
		{
			ImGui::Selectable(*Line);
		}
		ImGui::EndListBox();
	}
	if (!Filter.IsEmpty())
	{
		ImGui::Text("%d hits.", Lines.Num());
	}
	ImGui::TreePop();
}
